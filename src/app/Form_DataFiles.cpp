// The data folder, its files, the textures and the observing stations. The
// file formats live in DataFiles.cpp; these handlers move values between the
// files and the window.
#include "app/TForm1.h"

#include "astro/Angles.h"
#include "astro/NumberFormat.h"
#include "forecast/OvalModel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QScreen>

#include <stdexcept>

namespace app {

namespace df = datafiles;

namespace {

bool ReadWhole(const QString& path, QByteArray& out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A byte-order mark (as some editors save) is not part of the first value.
    out = df::WithoutByteOrderMark(f.readAll());
    return true;
}

// The resource behind a file of the data folder.
QString ResourceOf(const QString& fileName)
{
    if (fileName == df::ScoresFile)
        return df::DefaultTextResource(QStringLiteral("SCORE"));
    return df::DefaultTextResource(QFileInfo(fileName).completeBaseName());
}


}  // namespace

QString TForm1::DataFilePath(const QString& fileName) const
{
    const QString path = QDir(DataFolder).filePath(fileName);
    // A link in place of the file is not read: the built-in copy stands in.
    if (df::EntryExists(path) && !df::IsLink(path))
        return path;
    const QString res = ResourceOf(fileName);
    return res.isEmpty() ? path : res;
}

void TForm1::InitDataFiles()
{
    DataFolder = df::DataFolderPath(services_.documentsRoot);
    DataFolderReady = df::EnsureFolder(DataFolder);
    bool complete = DataFolderReady;
    const QDir dir(DataFolder);
    if (DataFolderReady) {
        for (const QString& name : {df::SettingsFile, df::StationsFile, df::ForecastFile})
            complete &= df::CopyTextDefault(ResourceOf(name), dir.filePath(name));
    }
    FileWarnings.clear();
    LinkedFiles.clear();
    NotSaved.clear();
    bool soundLinked = false;
    for (int n = 0; n < df::SoundCount; ++n) {
        SoundFiles[size_t(n)] = df::SoundFilePath(DataFolder, n);
        if (DataFolderReady)
            complete &= df::CopyBinaryDefault(df::SoundResource(n), SoundFiles[size_t(n)]);
        const bool linked = df::IsLink(SoundFiles[size_t(n)]);
        soundLinked |= linked;
        if (linked || !QFileInfo::exists(SoundFiles[size_t(n)]))
            SoundFiles[size_t(n)] = df::SoundResource(n);
    }
    if (DataFolderReady)
        complete &= df::CopyTextDefault(ResourceOf(df::ScoresFile), dir.filePath(df::ScoresFile));
    MediaPlayerFile = SoundFiles[0];
    setWindowIcon(QIcon(df::TextureResource(QStringLiteral("MAINICON"))));
    DataFolderIncomplete = !complete;
    if (!complete)
        ShowStatus(df::FolderNotWritableText);
    // Links in place of the files: never read nor written; the built-in
    // copies stand in and the user is told.
    if (soundLinked)
        AddFileWarning(df::NotReadableText(QStringLiteral("Sounds"), QStringLiteral("sounds")));
    const struct {
        const QString& file;
        const char* what;
        const char* builtIn;
    } linkable[] = {{df::SettingsFile, "Settings", "settings"},
                    {df::ForecastFile, "Forecast cache", "forecast"},
                    {df::ScoresFile, "Scores", "scores"}};
    for (const auto& l : linkable) {
        if (df::IsLink(dir.filePath(l.file))) {
            LinkedFiles << l.file;
            AddFileWarning(df::NotReadableText(QLatin1String(l.what), QLatin1String(l.builtIn)));
        }
    }

    if (ComboBoxSite && !ComboBoxSite->property("glimmerfall_connected").toBool()) {
        ComboBoxSite->setProperty("glimmerfall_connected", true);
        connect(ComboBoxSite, &QComboBox::currentIndexChanged, this,
                [this](int) { Guarded(this, "Station", [this] { ComboSiteBoxChange(); }); });
    }

    // The settings reader selects a station of the list read first. A
    // stations file that exists but cannot be read is the user's: the
    // built-in stations stand in for this run and the file is left alone.
    StationsFallback = false;
    StationsChanged = false;
    try {
        if (df::IsLink(dir.filePath(df::StationsFile)))
            throw std::runtime_error("a link in place of the stations");
        ReadStations(DataFilePath(df::StationsFile));
    } catch (const std::exception&) {
        ReadStations(ResourceOf(df::StationsFile));
        StationsFallback = true;
        ShowStatus(df::StationsNotReadableText);
    }
    ReadSettings(DataFilePath(df::SettingsFile));
    ReadForecastFile(DataFilePath(df::ForecastFile));
    ReadScoreSettings(DataFilePath(df::ScoresFile));
    ReadMessageFile(dir.filePath(df::MessageFile));
    if (LinkedFiles.contains(df::ForecastFile))
        ForecastCacheDamaged = true;  // the built-in table is no forecast of now
    // Every warning at once, the files' own among them; the start-up tick
    // shows them again once its texts are done.
    if (const QStringList warnings = StandingWarnings(); !warnings.isEmpty())
        ShowStatus(warnings.join(QStringLiteral("; ")));
}

void TForm1::AddFileWarning(const QString& text)
{
    if (!FileWarnings.contains(text))
        FileWarnings << text;
}

void TForm1::LoadTextures()
{
    struct Texture {
        const char* file;
        const char* resource;
        const char* material;
        const char* node;
        bool visible;
    };
    static const Texture textures[] = {
        {"EarthMap_2048x1024.png", "EarthMap_2048x1024", "LightMaterialSourceEarth", "SphereEarth", true},
        {"EarthMapNight_2048x1024.png", "EarthMapNight_2048x1024", "LightMaterialSourceCities", "Night", true},
        {"TychoII_2048x1024.png", "TychoII_2048x1024", "TextureMaterialSourceStars", "Starmap", true},
        {"Asterism_2048x1024.png", "Asterism_2048x1024", "TextureMaterialSourceAster", "Aster", false},
        {"ICON64x64.png", "MAINICON", nullptr, nullptr, false},
    };
    DataFolderReady = df::EnsureFolder(DataFolder);
    const QDir dir(DataFolder);
    for (const Texture& t : textures) {
        const QString path = dir.filePath(QLatin1String(t.file));
        const QString resource = df::TextureResource(QLatin1String(t.resource));
        // A map written from the resource just now is used as decoded, not
        // decoded again from the new file.
        QImage image;
        if (DataFolderReady)
            df::CopyImageDefault(resource, path, t.material ? &image : nullptr);
        if (!t.material)
            continue;  // the icon is only written
        try {
            if (!image.isNull()) {
                // Decoded from the resource while writing the file.
            } else if (df::IsLink(path)) {
                AddFileWarning(df::NotReadableText(QLatin1String(t.file), QStringLiteral("map")));
                image = QImage(resource);
            } else if (!QFileInfo::exists(path)) {
                image = QImage(resource);
            } else {
                df::ImageFileKind kind = df::CheckImageFile(path);
                if (kind == df::ImageFileKind::Readable) {
                    image = df::DecodeImageFile(path);
                    if (image.isNull())
                        kind = df::ImageFileKind::Damaged;  // its data is damaged
                }
                if (kind == df::ImageFileKind::Unreadable) {
                    // The user's map stays as it is; the built-in one is worn.
                    AddFileWarning(df::NotReadableText(QLatin1String(t.file), QStringLiteral("map")));
                    image = QImage(resource);
                } else if (kind == df::ImageFileKind::TooLarge) {
                    // The user's map stays; the built-in one is worn this run.
                    AddFileWarning(df::TooLargeText(QLatin1String(t.file), QStringLiteral("map")));
                    image = QImage(resource);
                } else if (kind == df::ImageFileKind::Damaged) {
                    // A file that is no image of its format gives way to the
                    // built-in map, which also repairs the file, as for a
                    // missing one.
                    image = QImage(resource);
                    if (DataFolderReady)
                        df::WriteImageAtomically(path, image);
                }
            }
            if (image.isNull())
                continue;
            SetSceneTexture(QLatin1String(t.material), image);
            SetSceneNodeVisible(QLatin1String(t.node), t.visible);
        } catch (...) {
            // A texture that cannot be loaded leaves its material bare.
        }
    }
}

// ---------------------------------------------------------------- settings and scores

void TForm1::WriteSettings()
{
    if (!df::EnsureFolder(DataFolder)) {
        NoteNotSaved(QStringLiteral("Settings"));
        return;
    }
    df::Settings s;
    s.StationIndex = ComboBoxSite ? ComboBoxSite->currentIndex() : 0;
    // The choice stored for the user's own list stays while the built-in
    // stations merely stand in for it.
    if (StationsFallback && !StationsChanged)
        s.StationIndex = StoredStationIndex;
    s.KpValue = KpValue;
    s.LastForecastTime = LastForecastTime;
    s.KpNow = KpNow;
    s.KpNext3h = KpNext3h;
    s.KpNext6h = KpNext6h;
    s.SelectedBody = SelectedBody;
    s.SelectedStarHD = static_cast<std::int32_t>(SelectedStarHD);
    s.LaserMode = LaserMode;
    s.BodyIndex = BodyIndex;
    s.ForecastCounter = ForecastCounter;
    const QRect g = geometry();
    s.Top = g.top();
    s.Left = g.left();
    s.Width = g.width();
    s.Height = g.height();
    s.MagEpochIndex = MagEpochIndex;
    s.LaserTag3D = Image34 ? Image34->Tag : 1;
    s.LaserTagSky = Image52 ? Image52->Tag : 1;
    s.SpeechOn = SpeechOn();
    s.DeviceToken = DeviceTokenText;
    if (!df::WriteFileAtomically(QDir(DataFolder).filePath(df::SettingsFile), df::FormatSettings(s)))
        NoteNotSaved(QStringLiteral("Settings"));
}

void TForm1::NoteNotSaved(const QString& what)
{
    if (!NotSaved.contains(what))
        NotSaved << what;
}

void TForm1::ReadSettings(const QString& path)
{
    QByteArray text;
    df::Settings s;
    bool ok = ReadWhole(path, text) && df::ParseSettings(text, s);
    // The epoch takes effect as soon as its line is read, even when a later
    // line fails.
    if (s.MagEpochIndex) {
        MagEpochIndex = *s.MagEpochIndex;
        forecast::SetMagEpoch(Ovals, MagEpochIndex);
    }
    int station = 1;
    if (ok) {
        df::CheckSettingsRanges(s);
        const int count = ComboBoxSite->count();
        station = s.StationIndex > count - 1 ? 0 : s.StationIndex;
    } else {
        s = df::FallbackSettings();
    }
    StoredStationIndex = s.StationIndex;
    {
        QSignalBlocker block(ComboBoxSite);
        ComboBoxSite->setCurrentIndex(station < ComboBoxSite->count() ? station : ComboBoxSite->currentIndex());
    }
    ComboSiteBoxChange();
    KpValue = s.KpValue;
    LastForecastTime = s.LastForecastTime;
    KpNow = s.KpNow;
    KpNext3h = s.KpNext3h;
    KpNext6h = s.KpNext6h;
    SelectedBody = s.SelectedBody;
    SelectedStarHD = s.SelectedStarHD;
    LaserMode = s.LaserMode;
    BodyIndex = s.BodyIndex;
    ForecastCounter = s.ForecastCounter;
    Image34->Tag = s.LaserTag3D;
    Image52->Tag = s.LaserTagSky;
    SetSpeechOn(s.SpeechOn);
    DeviceTokenText = s.DeviceToken;
    // The window bounds, no larger than the screen and kept on it. A size
    // beyond the screen would make the 3D view's first frame fail; the file
    // keeps its value until the next close writes the size in force.
    QList<QRect> screens;
    for (QScreen* sc : QGuiApplication::screens())
        screens.append(sc->availableGeometry());
    setGeometry(df::PlaceOnScreens(df::FitToScreens(s.Left, s.Top, s.Width, s.Height, screens, minimumSize()), screens));
    if (!ok) {
        // The rewritten file holds the values now in force.
        if (SetCameraZPosition)
            SetCameraZPosition(-10);
        WriteSettings();
    }
}

void TForm1::WriteScoreSettings()
{
    if (!df::EnsureFolder(DataFolder)) {
        NoteNotSaved(QStringLiteral("Scores"));
        return;
    }
    df::Scores s;
    s.QuizIndex = QuizIndex;
    for (size_t i = 0; i < 11; ++i) {
        s.Done[i] = QuizDone[i];
        s.Score[i] = QuizScores[i];
    }
    if (!df::WriteFileAtomically(QDir(DataFolder).filePath(df::ScoresFile), df::FormatScores(s)))
        NoteNotSaved(QStringLiteral("Scores"));
}

void TForm1::ReadScoreSettings(const QString& path)
{
    QByteArray text;
    df::Scores s;
    bool indexRead = false;
    const bool ok = ReadWhole(path, text) && df::ParseScores(text, s, indexRead);
    if (indexRead) {
        QuizIndex = (s.QuizIndex >= 0 && s.QuizIndex <= 10) ? s.QuizIndex : 10;
        if (QuizesListbox && QuizIndex < QuizesListbox->count()) {
            QSignalBlocker block(QuizesListbox);
            QuizesListbox->setCurrentIndex(QuizIndex);
        }
        QuizesListBoxChange();
    }
    if (ok) {
        for (size_t i = 0; i < 11; ++i) {
            QuizDone[i] = s.Done[i];
            QuizScores[i] = s.Score[i];
        }
    } else {
        QuizDone.fill(0);
        QuizScores.fill(0);
        WriteScoreSettings();
    }
}

// ---------------------------------------------------------------- forecast cache and message

void TForm1::WriteForecastFiles()
{
    try {
        if (!df::EnsureFolder(DataFolder))
            return;
        if (!ForecastValid)
            return;
        const QDir dir(DataFolder);
        if (!df::WriteFileAtomically(dir.filePath(df::ForecastFile), df::FormatForecastCache(ForecastTimes, ForecastKp)))
            return;
        df::WriteFileAtomically(dir.filePath(df::MessageFile),
                                df::FormatMessage(ForecastCounter, ForecastRationale, ForecastNote));
    } catch (...) {
    }
}

void TForm1::ReadForecastFile(const QString& path)
{
    QByteArray text;
    bool ok = ReadWhole(path, text);
    ok = ok && df::ParseForecastCache(text, ForecastTimes, ForecastKp);
    // Slot times that do not increase (a cut-short or edited cache) are no
    // forecast: the values stay as read, and the hourly check downloads.
    ForecastCacheDamaged = !ok || !df::SlotTimesIncrease(ForecastTimes);
}

void TForm1::ReadMessageFile(const QString& path)
{
    QByteArray text;
    if (QFileInfo::exists(path) && !df::IsLink(path) && ReadWhole(path, text)) {
        std::int32_t counter = ForecastCounter;
        df::ParseMessage(text, counter, ForecastRationale, ForecastNote);
        ForecastCounter = counter;
    }
}

// ---------------------------------------------------------------- stations

void TForm1::FreeStationList()
{
    // Unlink node by node, so a long list is not freed recursively.
    while (StationList)
        StationList = std::move(StationList->Next);
}

void TForm1::ReadStations(const QString& path)
{
    FreeStationList();
    QSignalBlocker block(ComboBoxSite);
    ComboBoxSite->clear();
    QByteArray text;
    if (!ReadWhole(path, text))
        throw std::runtime_error("cannot read the stations");
    StationList = df::ParseStations(text);
    for (const df::Station_rec* s = StationList.get(); s; s = s->Next.get())
        ComboBoxSite->addItem(s->Name);
}

void TForm1::WriteStations()
{
    // The built-in stations standing in for an unreadable file never
    // replace it, unless the user has changed the list.
    if (StationsFallback && !StationsChanged)
        return;
    if (!df::EnsureFolder(DataFolder)) {
        NoteNotSaved(QStringLiteral("Stations"));
        return;
    }
    if (df::TStation sel = df::FindStation(StationList.get(), ComboBoxSite->currentIndex() + 1);
        sel && CameraZPosition) {
        sel->ViewAltitude = df::ViewAltitudeForCamera(CameraZPosition());
        HomeCameraZ = sel->ViewAltitude;
    }
    if (!df::WriteFileAtomically(QDir(DataFolder).filePath(df::StationsFile), df::FormatStations(StationList.get())))
        NoteNotSaved(QStringLiteral("Stations"));
}

void TForm1::SaveButtonClick()
{
    NotSaved.clear();
    WriteStations();
    WriteSettings();
    if (NotSaved.isEmpty())
        Text1->SetText(QStringLiteral("Settings saved"));
    else
        ShowStatus(df::NotSavedText(NotSaved));
}

void TForm1::ComboSiteBoxChange()
{
    if (Edit10 && !Edit10->isHidden())
        return;  // a rename is in progress
    const int item = ComboBoxSite->currentIndex();
    df::TStation s = df::FindStation(StationList.get(), item + 1);
    if (!s)
        return;
    HomeName = s->Name;
    ComboBoxSite->setItemText(item, s->Name);
    HomeLatitude = s->latitude;
    HomeLongitude = s->Longitude;
    HomeAltitude = s->Altitude;
    HomeViewAltitude = s->ViewAltitude;
    HomeCameraZ = s->ViewAltitude;
}

void TForm1::ComboBoxSiteDblClick()
{
    if (ComboBoxSite->currentIndex() < 3) {
        Text1->SetText(QStringLiteral("Read Only!"));
        return;
    }
    if (!Edit10) {
        Edit10 = new QLineEdit(ComboBoxSite->parentWidget());
        Edit10->setObjectName(QStringLiteral("Edit10"));
    }
    Edit10->setText(ComboBoxSite->currentText());
    Edit10->setGeometry(0, 0, ComboBoxSite->width(), ComboBoxSite->height());
    Edit10->show();
    Edit10->setFocus();
    ComboBoxSite->hide();
}

void TForm1::UpdateSiteNames()
{
    if (!Edit10)
        return;
    const int item = ComboBoxSite->currentIndex();
    if (item < 0)
        return;
    QStringList items;
    for (int i = 0; i < ComboBoxSite->count(); ++i)
        items << ComboBoxSite->itemText(i);
    items[item] = Edit10->text().trimmed();
    QSignalBlocker block(ComboBoxSite);
    ComboBoxSite->clear();
    ComboBoxSite->addItems(items);
    ComboBoxSite->setCurrentIndex(item);
}

void TForm1::Ball2Click()
{
    if (!CameraZPosition || !(CameraZPosition() > -2.0 * ZoomStep - 5.0))
        return;  // only when the camera is near
    PinLatitude = SiteLatitude;
    PinLongitude = SiteLongitude;
    double x = 0, y = 0, z = 0;
    astro::LatLonToXYZ(x, y, z, PinLatitude, PinLongitude, MarkerRadius);
    if (PlacePinMarker)
        PlacePinMarker(x, y, z);
    SetSceneNodeVisible(QStringLiteral("Ball5"), true);
    Image2->SetOpacity(1);
    InfoURL = QStringLiteral("https://nominatim.openstreetmap.org/ui/reverse.html?format=html&lat=") +
              QString::fromStdString(astro::FormatFixed(PinLatitude, 4, 5)) + QStringLiteral("&lon=") +
              QString::fromStdString(astro::FormatFixed(PinLongitude, 4, 5)) + QStringLiteral("&zoom=10");
}

void TForm1::Ball2DblClick()
{
    if (!StationList)
        return;
    StationList->latitude = SiteLatitude;
    StationList->Longitude = SiteLongitude;
    StationsChanged = true;
    {
        QSignalBlocker block(ComboBoxSite);
        ComboBoxSite->setCurrentIndex(0);
    }
    ComboSiteBoxChange();
}

void TForm1::MagEpochChange()
{
    if (StartupStage < 1)
        return;
    forecast::SetMagEpoch(Ovals, MagEpochIndex);
    MakeMagRotationMatrices();
    if (df::TStation n = df::FindStation(StationList.get(), 2)) {
        n->latitude = MagNorthPoleLat;
        n->Longitude = MagNorthPoleLon;
    }
    if (df::TStation s = df::FindStation(StationList.get(), 3)) {
        s->latitude = MagSouthPoleLat;
        s->Longitude = MagSouthPoleLon;
    }
    StationsChanged = true;
    ComboSiteBoxChange();
    TickCount15 = 15;
    SceneChanged();
}

void TForm1::Image32Click() { TabControl2->setCurrentIndex(0); }
void TForm1::ListBoxItem16Click() { TabControl2->setCurrentIndex(1); }

void TForm1::NumberEntryKeyFilter(QChar& key)
{
    const char16_t c = key.unicode();
    const bool allowed = c == u'\b' || c == u'+' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9');
    if (!allowed)
        key = QChar();
}

}  // namespace app
