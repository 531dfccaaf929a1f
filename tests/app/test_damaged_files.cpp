// Damaged or hostile data files: a stored window size beyond the screen, a
// stations file that can't be read, a damaged texture, files with a
// byte-order mark, and the warnings that stay readable after start-up.
#include "datafiles_test_support.h"

#include "scene3d/Scene.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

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
    { auto w = MakeWindow(); }
    const QString path = FilePath("NX4GLOCA.txt");
    const QString target = FilePath("elsewhere.txt");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(target, path));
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
    const QByteArray scores = bom + "7\n1 80\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n2 90\n";
    PutFile("NX4GINIE.txt", settings);
    PutFile("Scores.txt", scores);
    auto w = MakeWindow();
    EXPECT_EQ(w->ComboBoxSite->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(w->KpValue, 5.25);
    EXPECT_EQ(w->SelectedStarHD, 8890);
    EXPECT_EQ(w->QuizIndex, 7);
    EXPECT_EQ(w->QuizDone[0], 1);
    EXPECT_EQ(w->QuizScores[0], 80);
    EXPECT_EQ(w->QuizScores[10], 90);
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
