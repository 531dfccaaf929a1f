// Damaged or hostile data files: a stored window size beyond the screen, a
// stations file that can't be read, a damaged texture, files with a
// byte-order mark, and the warnings that stay readable after start-up.
#include "AppTestSupport.h"
#include "datafiles_test_support.h"

#include "scene3d/Scene.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>

#include <unistd.h>

using namespace datafiles_test;
namespace df = app::datafiles;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const bool kOffscreen = UseOffscreenPlatform();

class DamagedFilesTest : public DataFolderTest {
protected:
    // The default settings with some lines replaced (1-based line numbers).
    static QByteArray SettingsWith(std::initializer_list<std::pair<int, QByteArray>> lines)
    {
        QList<QByteArray> l = DefaultSettings.split('\n');
        for (const auto& [n, v] : lines)
            l[n - 1] = v;
        return l.join('\n');
    }
    void ShowAndStart(app::TForm1& w)
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.StartupStage >= 0; }, 30000));
        w.Timer1->stop();
        w.Timer1Timer();  // the start-up tick
        ASSERT_EQ(w.StartupStage, 2);
    }
};

// ---------------------------------------------------------------- window size

TEST(WindowBounds, SizeFitsTheScreenItOverlapsMost)
{
    const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
    const QSize minimum(320, 529);
    const struct {
        const char* name;
        int left, top, width, height;
        QRect expected;
    } cases[] = {
        {"fits as it is", 10, 20, 640, 700, QRect(10, 20, 640, 700)},
        {"40000 x 40000 from the first screen", 0, 0, 40000, 40000, QRect(0, 0, 1280, 1024)},
        {"from the left of the first screen over the second", -100, 0, 3000, 3000, QRect(-100, 0, 1920, 1080)},
        {"32767 x 32767 on the second screen", 1300, 10, 32767, 32767, QRect(1300, 10, 1920, 1080)},
        {"the int range", 0, 0, 2147483647, 2147483647, QRect(0, 0, 1280, 1024)},
        {"off every screen: the first one's size", -50000, -50000, 40000, 40000, QRect(-50000, -50000, 1280, 1024)},
        {"at least the minimum", 0, 0, 10, 0, QRect(0, 0, 320, 529)},
        {"negative sizes", 0, 0, -5, -2147483647, QRect(0, 0, 320, 529)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(df::FitToScreens(c.left, c.top, c.width, c.height, screens, minimum), c.expected);
    }
    // A screen smaller than the minimum still gets the minimum size.
    EXPECT_EQ(df::FitToScreens(0, 0, 1000, 1000, {QRect(0, 0, 300, 400)}, minimum), QRect(0, 0, 320, 529));
    // A position at the end of the int range stays a valid rectangle.
    const QRect far = df::FitToScreens(2147483647, 2147483647, 100000, 100000, screens, minimum);
    EXPECT_TRUE(far.isValid());
    EXPECT_EQ(far.size(), QSize(1280, 1024));
}

TEST_F(DamagedFilesTest, StoredSizeBeyondTheScreenOpensAWindowThatFits)
{
    { auto w = MakeWindow(); }
    const QByteArray stored = SettingsWith({{12, "0"}, {13, "0"}, {14, "40000"}, {15, "40000"}});
    PutFile("NX4GINIE.txt", stored);
    auto w = MakeWindow();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(w->width(), screen.width());
    EXPECT_LE(w->height(), screen.height());
    EXPECT_GE(w->width(), 320);
    EXPECT_GE(w->height(), 529);
    // The file keeps what it holds until the close writes the size in force.
    EXPECT_EQ(File("NX4GINIE.txt"), stored);
    w->close();
    const QList<QByteArray> lines = File("NX4GINIE.txt").split('\n');
    EXPECT_EQ(lines[13], QByteArray::number(w->width()));
    EXPECT_EQ(lines[14], QByteArray::number(w->height()));
}

// ---------------------------------------------------------------- stations

TEST_F(DamagedFilesTest, UnreadableStationsFileIsLeftAloneAtClose)
{
    // Kinds of stations files that exist but can't be read; the stored choice
    // (station 4) is not in the built-in list.
    enum class Kind { Directory, BrokenLink, NoReadPermission };
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {{"a directory", Kind::Directory},
                 {"a link to nothing", Kind::BrokenLink},
                 {"a file without read permission", Kind::NoReadPermission}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir fresh;
        root.swap(fresh);
        { auto w = MakeWindow(); }
        const QString path = FilePath("NX4GLOCA.txt");
        const QString target = FilePath("elsewhere.txt");
        ASSERT_TRUE(QFile::remove(path));
        const QByteArray own = DefaultStations + "Tromso\n69.6492\n18.9553\n100.0\n-7.5\n"
                                                 "Alta\n69.9689\n23.2716\n10.0\n-8.0\n";
        switch (c.kind) {
        case Kind::Directory: ASSERT_TRUE(QDir().mkpath(path)); break;
        case Kind::BrokenLink: ASSERT_TRUE(QFile::link(target, path)); break;
        case Kind::NoReadPermission:
            if (geteuid() == 0)
                continue;  // the superuser reads any file
            PutFile("NX4GLOCA.txt", own);
            ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
            break;
        }
        PutFile("NX4GINIE.txt", SettingsWith({{1, "4"}}));
        auto w = MakeWindow();
        EXPECT_EQ(w->ComboBoxSite->count(), 3);  // the built-in stations
        EXPECT_TRUE(w->StationsFallback);
        w->close();
        w.reset();
        switch (c.kind) {
        case Kind::Directory:
            EXPECT_TRUE(QFileInfo(path).isDir());
            EXPECT_TRUE(QDir(path).isEmpty());
            break;
        case Kind::BrokenLink:
            EXPECT_EQ(QFileInfo(path).symLinkTarget(), target);
            EXPECT_FALSE(QFileInfo::exists(target));
            break;
        case Kind::NoReadPermission:
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            EXPECT_EQ(File("NX4GLOCA.txt"), own);
            break;
        }
        // The settings keep the choice made for the user's own list.
        EXPECT_EQ(File("NX4GINIE.txt").split('\n').value(0), "4");
    }
}

TEST_F(DamagedFilesTest, StationListChangedOverTheBuiltInsIsWritten)
{
    // A stations file that can't be read: the built-in stations stand in, the
    // user changes them, and the close writes the list now in force.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads any file";
    { auto w = MakeWindow(); }
    const QString path = FilePath("NX4GLOCA.txt");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    auto w = MakeWindow();
    ASSERT_TRUE(w->StationsFallback);
    w->SiteLatitude = 60.5;
    w->SiteLongitude = 10.25;
    w->Ball2DblClick();  // the user sets the first station to the site marker
    w->close();
    // The list in force now is the user's: it is saved, and so is its choice.
    EXPECT_TRUE(ReadBytes(path).startsWith("My Location\n60.500000 \n10.250000 \n"))
        << ReadBytes(path).toStdString();
    EXPECT_EQ(File("NX4GINIE.txt").split('\n').value(0), "0");
}

TEST_F(DamagedFilesTest, StationListChangedOverALinkIsNotWrittenThroughIt)
{
    { auto w = MakeWindow(); }
    const QString path = FilePath("NX4GLOCA.txt");
    const QString target = FilePath("elsewhere.txt");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(target, path));
    auto w = MakeWindow();
    ASSERT_TRUE(w->StationsFallback);
    w->SiteLatitude = 60.5;
    w->SiteLongitude = 10.25;
    w->Ball2DblClick();
    w->close();
    // The link stays a link to nothing, and the user is told.
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(w->Text1->Text(), "Stations not saved");
    EXPECT_EQ(w->RecText5->Text(), "Stations not saved");
    // The other files are written as always.
    EXPECT_EQ(File("NX4GINIE.txt").split('\n').value(0), "0");
}

// ---------------------------------------------------------------- textures

TEST_F(DamagedFilesTest, DamagedTextureIsReplacedByTheBuiltInOne)
{
    { auto w = MakeWindow(); }
    PutFile("EarthMap_2048x1024.png", "\x89PNG\r\n\x1a\n damaged on the way");
    auto w = MakeWindow();
    w->LoadTextures();
    const QImage builtIn(df::TextureResource(QStringLiteral("EarthMap_2048x1024")));
    ASSERT_FALSE(builtIn.isNull());
    const QImage file(FilePath("EarthMap_2048x1024.png"));
    ASSERT_FALSE(file.isNull());  // rewritten from the built-in copy
    EXPECT_EQ(file.size(), QSize(2048, 1024));
    EXPECT_EQ(file.convertToFormat(QImage::Format_RGB32), builtIn.convertToFormat(QImage::Format_RGB32));
    // And the Earth wears it.
    ASSERT_TRUE(w->Scene3D);
    const auto earth = w->Scene3D->FindMaterial(QStringLiteral("LightMaterialSourceEarth"));
    ASSERT_TRUE(earth);
    EXPECT_TRUE(earth->HasTexture());
}

// ---------------------------------------------------------------- byte-order mark

TEST_F(DamagedFilesTest, SettingsAndScoresWithAByteOrderMarkKeepTheirValues)
{
    { auto w = MakeWindow(); }
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray settings = bom + SettingsWith({{1, "2"}, {2, "5.25"}, {8, "8890"}});
    const QByteArray scores = bom + "7\n1 8\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n1 9\n";
    PutFile("NX4GINIE.txt", settings);
    PutFile("Scores.txt", scores);
    auto w = MakeWindow();
    EXPECT_EQ(w->ComboBoxSite->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(w->KpValue, 5.25);
    EXPECT_EQ(w->SelectedStarHD, 8890);
    EXPECT_EQ(w->QuizIndex, 7);
    EXPECT_EQ(w->QuizDone[0], 1);
    EXPECT_EQ(w->QuizScores[0], 8);
    EXPECT_EQ(w->QuizDone[10], 1);
    EXPECT_EQ(w->QuizScores[10], 9);
    // Read, not replaced by the fallback values.
    EXPECT_EQ(File("NX4GINIE.txt"), settings);
    EXPECT_EQ(File("Scores.txt"), scores);
}

// ---------------------------------------------------------------- warnings

TEST_F(DamagedFilesTest, StationsWarningStaysReadableAfterStartUp)
{
    { auto w = MakeWindow(); }
    ASSERT_TRUE(QFile::remove(FilePath("NX4GLOCA.txt")));
    ASSERT_TRUE(QDir().mkpath(FilePath("NX4GLOCA.txt")));
    auto w = MakeWindow();
    ShowAndStart(*w);
    EXPECT_EQ(w->Text1->Text(), df::StationsNotReadableText);
    EXPECT_EQ(w->RecText5->Text(), df::StationsNotReadableText);
    // Other texts come and go; the next 15-tick block shows it again.
    w->HandleAppEvent(app::AppEvent::BecameActive);
    EXPECT_EQ(w->Text1->Text(), "Application active");
    for (int i = 0; i < 3; ++i)
        w->Timer1Timer();
    EXPECT_EQ(w->Text1->Text(), df::StationsNotReadableText);
    w->close();
}

TEST_F(DamagedFilesTest, FolderWarningStaysWhileTheFolderCannotBeWritten)
{
    // A plain file where the folder should be.
    WriteBytes(Folder(), "in the way");
    auto w = MakeWindow();
    ShowAndStart(*w);
    EXPECT_EQ(w->Text1->Text(), df::FolderNotWritableText);
    // Once the folder can be written, the warning is not shown again.
    ASSERT_TRUE(QFile::remove(Folder()));
    ASSERT_TRUE(QDir().mkpath(Folder()));
    w->ShowStatus(QStringLiteral("something else"));
    for (int i = 0; i < 3; ++i)
        w->Timer1Timer();
    EXPECT_EQ(w->Text1->Text(), "something else");
    w->close();
}

TEST_F(DamagedFilesTest, NoWarningWhenTheFilesAreFine)
{
    { auto w = MakeWindow(); }
    auto w = MakeWindow();
    EXPECT_TRUE(w->StandingWarnings().isEmpty());
    ShowAndStart(*w);
    EXPECT_NE(w->Text1->Text(), df::StationsNotReadableText);
    EXPECT_NE(w->Text1->Text(), df::FolderNotWritableText);
    w->close();
}

}  // namespace

// ---------------------------------------------------------------- a map too large to load

namespace {

std::uint32_t Crc32(const QByteArray& data)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (char b : data)
        c = table[(c ^ std::uint8_t(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void AppendBigEndian(QByteArray& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((v >> shift) & 0xFF);
}

void AppendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    AppendBigEndian(png, std::uint32_t(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    png += body;
    AppendBigEndian(png, Crc32(body));
}

// A valid black 8-bit RGB PNG of the given size, built without holding its
// pixels: every row is filter byte 0 and zero samples, so the image data is
// one literal zero and then back-references of 258 bytes at distance 1 in a
// fixed-Huffman deflate block (16384 x 8192 comes to about 2.5 MB).
QByteArray BlackPng(std::uint32_t width, std::uint32_t height, bool gray = false)
{
    const std::uint64_t raw = std::uint64_t(height) * (1 + (gray ? 1ull : 3ull) * width);
    QByteArray z;
    z += char(0x78);
    z += char(0x01);
    std::uint32_t bits = 0;
    int count = 0;
    auto put = [&](std::uint32_t code, int length) {  // Huffman codes go most significant bit first
        for (int i = length - 1; i >= 0; --i) {
            bits |= ((code >> i) & 1u) << count;
            if (++count == 8) {
                z += char(bits);
                bits = 0;
                count = 0;
            }
        }
    };
    put(1, 1);           // the final block
    put(0b10, 2);        // fixed Huffman codes (type 1, written low bit first)
    put(0x30, 8);        // literal 0
    std::uint64_t left = raw - 1;
    for (; left >= 258; left -= 258) {
        put(0xC5, 8);    // length 258 (code 285)
        put(0, 5);       // distance 1 (code 0)
    }
    for (; left > 0; --left)
        put(0x30, 8);
    put(0, 7);           // end of block
    if (count > 0)
        z += char(bits);
    // Adler-32 of zeros: a stays 1, b counts the bytes.
    AppendBigEndian(z, std::uint32_t((raw % 65521) << 16 | 1));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    AppendBigEndian(ihdr, width);
    AppendBigEndian(ihdr, height);
    ihdr += char(8);  // bit depth
    ihdr += char(gray ? 0 : 2);  // grey or RGB
    ihdr += QByteArray(3, '\0');
    AppendChunk(png, "IHDR", ihdr);
    AppendChunk(png, "IDAT", z);
    AppendChunk(png, "IEND", QByteArray());
    return png;
}

}  // namespace

TEST(LargeMapFixture, TheGeneratedPngIsAValidImage)
{
    // The generator, checked where the decoder can hold the picture.
    for (const bool gray : {false, true})
        for (const QSize size : {QSize(64, 32), QSize(300, 7)}) {
            QImage image = QImage::fromData(BlackPng(std::uint32_t(size.width()), std::uint32_t(size.height()), gray), "PNG");
            ASSERT_FALSE(image.isNull()) << size.width() << (gray ? " grey" : " RGB");
            EXPECT_EQ(image.size(), size);
            EXPECT_EQ(image.pixel(size.width() - 1, size.height() - 1), qRgb(0, 0, 0));
        }
}

TEST_F(DamagedFilesTest, MapTooLargeToLoadStaysAndTheBuiltInIsWorn)
{
    { auto w = MakeWindow(); w->LoadTextures(); }
    const QByteArray large = BlackPng(16384, 8192);
    EXPECT_LT(large.size(), 4 * 1024 * 1024);
    PutFile("EarthMap_2048x1024.png", large);
    auto w = MakeWindow();
    ShowAndStart(*w);  // the first show loads the textures
    // The user's map is left as it is.
    EXPECT_EQ(File("EarthMap_2048x1024.png"), large);
    // The Earth wears the built-in map this run, and the user can read why.
    ASSERT_TRUE(w->Scene3D);
    const auto earth = w->Scene3D->FindMaterial(QStringLiteral("LightMaterialSourceEarth"));
    ASSERT_TRUE(earth);
    EXPECT_TRUE(earth->HasTexture());
    const QString text = QStringLiteral("EarthMap_2048x1024.png too large, using the built-in map");
    EXPECT_EQ(w->Text1->Text(), text);
    EXPECT_EQ(w->RecText5->Text(), text);
    w->close();
    w.reset();
    EXPECT_EQ(File("EarthMap_2048x1024.png"), large);
}

TEST(ImageFiles, TheHeaderTellsAMapTooLargeFromADamagedOne)
{
    QTemporaryDir dir;
    auto put = [&](const char* name, const QByteArray& data) {
        const QString path = QDir(dir.path()).filePath(QLatin1String(name));
        WriteBytes(path, data);
        return path;
    };
    const QByteArray good = BlackPng(64, 32);
    EXPECT_EQ(df::CheckImageFile(put("good.png", good)), df::ImageFileKind::Readable);
    EXPECT_EQ(df::CheckImageFile(put("large.png", BlackPng(16384, 8192))), df::ImageFileKind::TooLarge);
    // Only the header is looked at: a file cut after it still counts as large.
    EXPECT_EQ(df::CheckImageFile(put("cut.png", BlackPng(16384, 8192).left(60))), df::ImageFileKind::TooLarge);
    EXPECT_EQ(df::CheckImageFile(put("text.png", "not a picture at all")), df::ImageFileKind::Damaged);
    EXPECT_EQ(df::CheckImageFile(put("empty.png", "")), df::ImageFileKind::Damaged);
    EXPECT_EQ(df::CheckImageFile(put("signature.png", good.left(12))), df::ImageFileKind::Damaged);
    // Within the limit: 4096 x 4096 x 4 bytes is 64 MB.
    EXPECT_EQ(df::CheckImageFile(put("4k.png", BlackPng(4096, 4096))), df::ImageFileKind::Readable);
    // A grey map decodes to one byte a pixel: 8192 x 8192 is 64 MB and loads,
    // 16384 x 16384 is 256 MB and does not.
    EXPECT_EQ(df::CheckImageFile(put("grey8k.png", BlackPng(8192, 8192, true).left(60))), df::ImageFileKind::Readable);
    EXPECT_EQ(df::CheckImageFile(put("grey16k.png", BlackPng(16384, 16384, true).left(60))), df::ImageFileKind::TooLarge);
}

// A map the user can't read is no damaged map: it is left as it is, the
// built-in map stands in, and the user is told.
TEST_F(DamagedFilesTest, MapThatCannotBeReadIsKeptAndTold)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads any file";
    { auto w = MakeWindow(); w->LoadTextures(); }
    const QByteArray map = BlackPng(64, 32);
    PutFile("EarthMap_2048x1024.png", map);
    ASSERT_TRUE(QFile::setPermissions(FilePath("EarthMap_2048x1024.png"), QFileDevice::WriteOwner));
    EXPECT_EQ(df::CheckImageFile(FilePath("EarthMap_2048x1024.png")), df::ImageFileKind::Unreadable);
    auto w = MakeWindow();
    ShowAndStart(*w);
    EXPECT_EQ(w->Text1->Text(), QStringLiteral("EarthMap_2048x1024.png not readable - using built-in map"));
    w->close();
    w.reset();
    ASSERT_TRUE(QFile::setPermissions(FilePath("EarthMap_2048x1024.png"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(File("EarthMap_2048x1024.png"), map);
}

// ---------------------------------------------------------------- files the close can't write

namespace {

QByteArray StationLine(const QByteArray& stations, int line) { return stations.split('\n').value(line); }

}  // namespace

TEST_F(DamagedFilesTest, FileInTheWayOfTheCloseIsToldAtStartAndAtClose)
{
    // A folder in place of the file: no write can replace it, whoever runs
    // the program (this case also runs as the superuser).
    const struct {
        const char* file;
        const char* atStart;
        const char* atClose;  // empty: the close writes everything
    } cases[] = {
        {"NX4GINIE.txt", "Settings not writable - changes will not be saved", "Settings not saved"},
        {"Scores.txt", "Scores not writable - changes will not be saved", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir fresh;
        root.swap(fresh);
        { auto w = MakeWindow(); }
        ASSERT_TRUE(QFile::remove(FilePath(c.file)));
        ASSERT_TRUE(QDir().mkpath(FilePath(c.file)));
        auto w = MakeWindow();
        ShowAndStart(*w);
        EXPECT_EQ(w->Text1->Text(), c.atStart);
        EXPECT_EQ(w->RecText5->Text(), c.atStart);
        // The user moves the first station; the close saves what it can.
        w->SiteLatitude = 61.5;
        w->SiteLongitude = 11.25;
        w->Ball2DblClick();
        w->close();
        if (*c.atClose)
            EXPECT_EQ(w->Text1->Text(), c.atClose);
        else
            EXPECT_NE(w->Text1->Text().right(9), "not saved");
        w.reset();
        EXPECT_TRUE(QFileInfo(FilePath(c.file)).isDir());
        EXPECT_TRUE(QDir(FilePath(c.file)).isEmpty());
        EXPECT_EQ(StationLine(File("NX4GLOCA.txt"), 1), "61.500000 ");
        EXPECT_EQ(StationLine(File("NX4GLOCA.txt"), 2), "11.250000 ");
    }
}

// The start-up warning also reaches the info banner: once the start-up hint
// has risen, rested 3 s and scrolled out in 6 s, the warning rises in its
// place, and after its own turn the strip goes.
TEST_F(DamagedFilesTest, StartUpWarningFollowsTheHintInTheInfoBanner)
{
    { auto w = MakeWindow(); }
    ASSERT_TRUE(QFile::remove(FilePath("NX4GINIE.txt")));
    ASSERT_TRUE(QDir().mkpath(FilePath("NX4GINIE.txt")));
    auto w = MakeWindow();
    ShowAndStart(*w);
    const QString warning = QStringLiteral("Settings not writable - changes will not be saved");
    ASSERT_EQ(w->Text1->Text(), warning);
    EXPECT_TRUE(w->Text7->Text().startsWith(QStringLiteral("Hint: ")));
    const auto advance = [&](int ms) { apptest::AdvanceAnimations(*w, ms); };
    // The hint: 0.5 s rise, 3 s rest, 6 s scroll.
    advance(9400);
    EXPECT_TRUE(w->Text7->Text().startsWith(QStringLiteral("Hint: ")));
    advance(200);
    EXPECT_EQ(w->Text7->Text(), warning);
    EXPECT_FALSE(w->Rectangle13->isHidden());
    // The warning's own turn, then the strip goes and stays gone.
    advance(9500);
    EXPECT_TRUE(w->Rectangle13->isHidden());
    advance(1000);
    EXPECT_TRUE(w->Rectangle13->isHidden());
    w->close();
}

TEST_F(DamagedFilesTest, ReadOnlyFolderOrSettingsFileIsToldAndKeptAsItIs)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes any file";
    const struct {
        const char* name;
        bool folder;  // the folder read-only, else only the settings file
        const char* atStart;
        const char* atClose;
    } cases[] = {
        {"folder at 555", true, "Data folder not writable - changes will not be saved", "Stations, Settings not saved"},
        {"settings at 444", false, "Settings not writable - changes will not be saved", "Settings not saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir fresh;
        root.swap(fresh);
        { auto w = MakeWindow(); w->LoadTextures(); }
        const QByteArray settings = SettingsWith({{2, "5.25"}});
        PutFile("NX4GINIE.txt", settings);
        const QByteArray stations = File("NX4GLOCA.txt");
        const QByteArray scores = File("Scores.txt");
        const QString locked = c.folder ? Folder() : FilePath("NX4GINIE.txt");
        const auto mode = c.folder ? QFileDevice::Permissions(0x5555) : QFileDevice::Permissions(0x4444);
        ASSERT_TRUE(QFile::setPermissions(locked, mode));
        auto w = MakeWindow();
        ShowAndStart(*w);
        EXPECT_DOUBLE_EQ(w->KpValue, 5.25);  // read as always
        EXPECT_EQ(w->Text1->Text(), c.atStart);
        EXPECT_EQ(w->RecText5->Text(), c.atStart);
        w->SiteLatitude = 61.5;
        w->SiteLongitude = 11.25;
        w->Ball2DblClick();
        w->QuizScores[2] = 7;
        w->close();
        EXPECT_EQ(w->Text1->Text(), c.atClose);
        w.reset();
        QFile::setPermissions(locked, QFileDevice::Permissions(c.folder ? 0x7700 : 0x6600));
        EXPECT_EQ(File("NX4GINIE.txt"), settings);
        if (c.folder) {
            EXPECT_EQ(File("NX4GLOCA.txt"), stations);
            EXPECT_EQ(File("Scores.txt"), scores);
        } else {
            // The other files are written as always.
            EXPECT_EQ(StationLine(File("NX4GLOCA.txt"), 1), "61.500000 ");
            EXPECT_EQ(File("Scores.txt").split('\n').value(3), "0 7");
        }
    }
}

// ---------------------------------------------------------------- links in place of the files

TEST_F(DamagedFilesTest, LinksInPlaceOfTheFilesAreNeverWrittenThrough)
{
    const struct {
        const char* file;
        const char* warning;
    } cases[] = {
        {"NX4GINIE.txt", "Settings not readable - using built-in settings"},
        {"Scores.txt", "Scores not readable - using built-in scores"},
        {"NX4GFCST.txt", "Forecast cache not readable - using built-in forecast"},
        {"3_SFX_96k.mp3", "Sounds not readable - using built-in sounds"},
        {"EarthMapNight_2048x1024.png", "EarthMapNight_2048x1024.png not readable - using built-in map"},
        {"ICON64x64.png", nullptr},  // only written, never read
        {"web12com.html", "Help page not readable - using built-in page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir fresh;
        root.swap(fresh);
        { auto w = MakeWindow(); }
        // A link to nothing, outside the folder, in place of the file.
        const QString path = FilePath(c.file);
        const QString target = QDir(root.path()).filePath(QStringLiteral("outside/") + c.file);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(target, path));
        auto w = MakeWindow();
        ShowAndStart(*w);
        w->ShowHelpPage();
        if (c.warning)
            EXPECT_TRUE(w->StandingWarnings().contains(c.warning)) << w->StandingWarnings().join("; ").toStdString();
        else
            EXPECT_TRUE(w->StandingWarnings().isEmpty()) << w->StandingWarnings().join("; ").toStdString();
        w->QuizScores[1] = 4;
        w->KpValue = 6.5;
        w->close();
        const QStringList sounds(w->SoundFiles.begin(), w->SoundFiles.end());
        w.reset();
        EXPECT_TRUE(QFileInfo(path).isSymLink());
        EXPECT_EQ(QFileInfo(path).symLinkTarget(), target);
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_TRUE(QDir(QFileInfo(target).path()).isEmpty());
        // The built-in sound plays in place of the link.
        EXPECT_EQ(sounds.value(3).startsWith(QLatin1String(":/")), QLatin1String(c.file) == "3_SFX_96k.mp3");
        // The other files are written as always.
        if (QLatin1String(c.file) != "NX4GINIE.txt") {
            EXPECT_EQ(File("NX4GINIE.txt").split('\n').value(1), "6.50");
        }
        if (QLatin1String(c.file) != "Scores.txt") {
            EXPECT_EQ(File("Scores.txt").split('\n').value(2), "0 4");
        }
    }
}

TEST_F(DamagedFilesTest, LinksToGoodFilesAreNeitherReadNorWritten)
{
    { auto w = MakeWindow(); }
    const QString outside = QDir(root.path()).filePath("kept-settings.txt");
    const QByteArray own = SettingsWith({{2, "7.25"}});
    WriteBytes(outside, own);
    ASSERT_TRUE(QFile::remove(FilePath("NX4GINIE.txt")));
    ASSERT_TRUE(QFile::link(outside, FilePath("NX4GINIE.txt")));
    // A sound file moved out of the folder and linked back: the built-in
    // sound plays instead.
    const QString sound = QDir(root.path()).filePath("kept-sound.mp3");
    ASSERT_TRUE(QFile::rename(FilePath("5_SFX_96k.mp3"), sound));
    ASSERT_TRUE(QFile::link(sound, FilePath("5_SFX_96k.mp3")));
    // So does a stations file with a fourth station.
    const QString stations = QDir(root.path()).filePath("kept-stations.txt");
    const QByteArray ownStations = DefaultStations + "Alta\n69.9689\n23.2716\n10.0\n-8.0\n";
    WriteBytes(stations, ownStations);
    ASSERT_TRUE(QFile::remove(FilePath("NX4GLOCA.txt")));
    ASSERT_TRUE(QFile::link(stations, FilePath("NX4GLOCA.txt")));
    auto w = MakeWindow();
    EXPECT_EQ(w->ComboBoxSite->count(), 3);  // the built-in stations
    EXPECT_DOUBLE_EQ(w->KpValue, 3.0);  // the built-in settings
    EXPECT_EQ(w->SoundFiles[5], df::SoundResource(5));
    EXPECT_EQ(w->SoundFiles[4], FilePath("4_SFX_96k.mp3"));
    EXPECT_TRUE(w->StandingWarnings().contains("Sounds not readable - using built-in sounds"));
    w->KpValue = 6.5;
    w->close();
    EXPECT_EQ(w->Text1->Text(), "Settings not saved");
    w.reset();
    EXPECT_EQ(ReadBytes(outside), own);
    EXPECT_EQ(ReadBytes(stations), ownStations);
    EXPECT_TRUE(QFileInfo(FilePath("NX4GLOCA.txt")).isSymLink());
}

// ---------------------------------------------------------------- a help page too large

TEST_F(DamagedFilesTest, HelpPageTooLargeIsNotReadAndTheBuiltInOneIsShown)
{
    { auto w = MakeWindow(); }
    // Just over the limit; the bulk is a comment, cheap to show even when
    // the limit is missing, so that the test stays quick either way.
    QByteArray page = "<html><body><p>Mine</p><!--";
    page += QByteArray(int(df::HelpPageSizeLimit) - page.size() - 20 + 1, 'x');
    page += "--></body></html>\n\n\n";
    ASSERT_GT(page.size(), df::HelpPageSizeLimit);
    PutFile("web12com.html", page);
    auto w = MakeWindow();
    ShowAndStart(*w);
    w->ShowHelpPage();
    EXPECT_EQ(w->WebBrowser1->source(), QUrl(QStringLiteral("qrc:/help/web12com.html")));
    EXPECT_FALSE(w->WebBrowser1->toPlainText().contains("Mine"));
    const QString text = QStringLiteral("web12com.html too large, using the built-in page");
    EXPECT_EQ(w->Text1->Text(), text);
    EXPECT_TRUE(w->StandingWarnings().contains(text));
    w->close();
    w.reset();
    EXPECT_EQ(File("web12com.html"), page);  // left as it is
    // A page of a sane size is shown from the folder as before.
    const QByteArray small = "<html><body><p>Mine</p></body></html>\n";
    PutFile("web12com.html", small);
    auto again = MakeWindow();
    again->ShowHelpPage();
    EXPECT_EQ(again->WebBrowser1->source(), QUrl::fromLocalFile(FilePath("web12com.html")));
    EXPECT_TRUE(again->WebBrowser1->toPlainText().contains("Mine"));
    again->close();
}

// A help page written anew leaves a link in place of a figure as it is.
TEST_F(DamagedFilesTest, HelpFiguresAreNeverWrittenThroughALink)
{
    { auto w = MakeWindow(); }
    QFile::remove(FilePath("web12com.html"));
    const QString link = FilePath("Figure3k.png");
    const QString target = QDir(root.path()).filePath(QStringLiteral("outside/Figure3k.png"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(target, link));
    auto w = MakeWindow();
    w->ShowHelpPage();
    EXPECT_EQ(w->WebBrowser1->source(), QUrl::fromLocalFile(FilePath("web12com.html")));
    EXPECT_TRUE(QFileInfo::exists(FilePath("Figure4k.png")));  // the others are written
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(target));
    w->close();
}
