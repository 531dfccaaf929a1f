// The data folder: first start, defaults copied only when missing, textures,
// the atomic writer and a folder that cannot be created.
#include "datafiles_test_support.h"

#include <QFileInfo>
#include <QImage>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace datafiles_test;
namespace df = app::datafiles;

namespace {

// Runs during static initialisation, ahead of any test body, so the platform choice is made before
// the first window exists.
const bool kOffscreen = UseOffscreenPlatform();

// Rebuilds the expected cache text slot by slot instead of reading it from the application. Each
// slot gives a time line and a bare integer Kp line, 48 lines in total. For k = 9 the day digit is
// 1 + 9 / 8 = 2 and the fraction is times[1], giving "44132.125000".
QByteArray DefaultForecastCache()
{
    const int kp[24] = {2, 2, 4, 2, 4, 2, 3, 2, 3, 3, 3, 2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2};
    const char* times[8] = {"000000", "125000", "250000", "375000", "500000", "625000", "750000", "875000"};
    QByteArray out;
    for (int k = 0; k < 24; ++k)
        out += "4413" + QByteArray::number(1 + k / 8) + "." + times[k % 8] + "\n" + QByteArray::number(kp[k]) + "\n";
    return out;
}

// Hidden and system entries are listed so that a leftover dot file or a dangling link would show
// up in a comparison. Subfolders are not listed. The plain QString sort gives the same order as
// QMap keys, which several tests compare against directly.
QStringList FolderEntries(const QString& folder)
{
    QStringList l = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    l.sort();
    return l;
}

// Tests the owner's write bit, not whether the current process may write. Files copied out of Qt
// resources can inherit read-only permissions, which would block later saves.
bool UserWritable(const QString& path)
{
    return QFileInfo(path).permissions().testFlag(QFileDevice::WriteOwner);
}

// The 19 names come in numeric order, not sorted: as strings "10_SFX_96k.mp3" precedes
// "1_SFX_96k.mp3", because '0' sorts before '_'. Sort the list before comparing it with
// FolderEntries.
QStringList TextAndSoundFiles()
{
    QStringList l = {"NX4GINIE.txt", "NX4GLOCA.txt", "NX4GFCST.txt", "Scores.txt"};
    for (int n = 0; n < 15; ++n)
        l << QString::number(n) + "_SFX_96k.mp3";
    return l;
}

// Adds nothing to the fixture; it gives these tests their own suite name. GoogleTest does not let
// TEST and TEST_F share a suite, so the tests without a fixture further down use other names.
class DataFilesTest : public DataFolderTest {};

TEST_F(DataFilesTest, FirstStartCreatesExactlyTheDefaultFiles)
{
    // Guards the premise: with a folder left from an earlier run, the checks below could pass
    // without anything having been created.
    ASSERT_FALSE(QFileInfo::exists(Folder()));
    auto w = MakeWindow();
    QStringList expected = TextAndSoundFiles();
    expected.sort();
    EXPECT_EQ(FolderEntries(Folder()), expected);  // no "Message.txt", no textures yet

    EXPECT_EQ(File("NX4GINIE.txt"), DefaultSettings);
    EXPECT_EQ(df::SplitLines(File("NX4GINIE.txt")).size(), 22);
    EXPECT_EQ(File("NX4GLOCA.txt"), DefaultStations);
    EXPECT_EQ(df::SplitLines(File("NX4GLOCA.txt")).size(), 15);
    EXPECT_EQ(File("NX4GFCST.txt"), DefaultForecastCache());
    EXPECT_EQ(df::SplitLines(File("NX4GFCST.txt")).size(), 48);
    EXPECT_EQ(File("Scores.txt"), DefaultScores);

    // Collects the contents, not the names, so one effect copied under two numbers makes the set
    // smaller than 15.
    QSet<QByteArray> sounds;
    for (int n = 0; n < 15; ++n) {
        const QString name = QString::number(n) + "_SFX_96k.mp3";
        const QByteArray bytes = File(name);
        // The source file has no "_96k" in its name; the suffix belongs to the copy in the data
        // folder.
        EXPECT_EQ(bytes, ReadBytes(QStringLiteral(GLIMMERFALL_SOURCE_DIR "/resources/sounds/%1_SFX.mp3").arg(n)));
        // Two empty arrays would pass the equality check above, so a minimum size is needed as
        // well. It also matters for the header check below, which indexes the first two bytes.
        EXPECT_GT(bytes.size(), 5000) << name.toStdString();
        // An MP3 stream: an ID3 tag or a frame sync word.
        EXPECT_TRUE(bytes.startsWith("ID3") || (uchar(bytes[0]) == 0xFF && (uchar(bytes[1]) & 0xE0) == 0xE0));
        sounds.insert(bytes);
        EXPECT_EQ(w->SoundFiles[size_t(n)], FilePath(name));
    }
    EXPECT_EQ(sounds.size(), 15);  // fifteen distinct effects
    EXPECT_EQ(w->MediaPlayerFile, FilePath("0_SFX_96k.mp3"));
    for (const QString& name : TextAndSoundFiles())
        EXPECT_TRUE(UserWritable(FilePath(name))) << name.toStdString();
}

TEST_F(DataFilesTest, FirstStartReadsTheDefaults)
{
    auto w = MakeWindow();
    EXPECT_EQ(w->ComboBoxSite->count(), 3);
    EXPECT_EQ(w->ComboBoxSite->currentIndex(), 0);
    EXPECT_EQ(w->HomeName, "My Location");
    EXPECT_DOUBLE_EQ(w->HomeLatitude, 78.0);
    EXPECT_DOUBLE_EQ(w->HomeLongitude, 15.0);
    EXPECT_DOUBLE_EQ(w->HomeCameraZ, -25.0);
    // This stored time falls between slot 6 (44131.75) and slot 7 (44131.875) of the default
    // cache.
    EXPECT_DOUBLE_EQ(w->LastForecastTime, 44131.778010);
    EXPECT_EQ(w->SelectedStarHD, 12533);
    EXPECT_EQ(w->LaserMode, 3);
    EXPECT_EQ(w->ForecastCounter, -1);  // the stored 639 never survives the start
    EXPECT_EQ(w->geometry(), QRect(11, 7, 320, 542));
    EXPECT_EQ(w->Image34->Tag, 0);
    EXPECT_TRUE(w->SpeechOn());
    EXPECT_EQ(w->DeviceTokenText, "DeviceToken");
    EXPECT_DOUBLE_EQ(w->ForecastTimes[0], 44131.0);
    EXPECT_DOUBLE_EQ(w->ForecastTimes[23], 44133.875);
    EXPECT_DOUBLE_EQ(w->ForecastKp[2], 4.0);
    // The cached slots are loaded but do not count as a valid forecast, so WriteForecastFiles
    // would write nothing at this point.
    EXPECT_FALSE(w->ForecastValid);
}

TEST_F(DataFilesTest, DeletedStationsFileAloneIsRestored)
{
    { auto w = MakeWindow(); }
    // A changed settings file must survive the next start as it is.
    PutFile("NX4GINIE.txt", "2\n4.00\n");
    // Taken after the settings file was changed and before the stations file is removed, so it
    // holds the edited settings and also the key of the file that must come back.
    QMap<QString, QByteArray> before;
    for (const QString& name : FolderEntries(Folder()))
        before[name] = File(name);
    ASSERT_TRUE(QFile::remove(FilePath("NX4GLOCA.txt")));
    auto w = MakeWindow();
    EXPECT_EQ(File("NX4GLOCA.txt"), DefaultStations);
    EXPECT_EQ(w->ComboBoxSite->count(), 3);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // The stations file has already been compared with the defaults above; the other files
        // must be byte for byte what they were before the second start.
        if (it.key() != "NX4GLOCA.txt") {
            EXPECT_EQ(File(it.key()), it.value()) << it.key().toStdString();
        }
    }
    EXPECT_EQ(FolderEntries(Folder()), before.keys());
    // The window is destroyed after the comparisons, so whatever it writes on the way out cannot
    // affect them.
    w.reset();
}

TEST_F(DataFilesTest, TexturesAreWrittenOnFirstShowAndNeverOverwritten)
{
    auto w = MakeWindow();
    // Constructing the window leaves the textures out, as the first-start test checks; this call
    // is what puts them in the folder.
    w->LoadTextures();
    const struct { const char* name; int width, height; } images[] = {
        {"EarthMap_2048x1024.png", 2048, 1024}, {"EarthMapNight_2048x1024.png", 2048, 1024},
        {"TychoII_2048x1024.png", 2048, 1024}, {"Asterism_2048x1024.png", 2048, 1024},
        {"ICON64x64.png", 64, 64}};
    for (const auto& im : images) {
        const QString path = FilePath(im.name);
        ASSERT_TRUE(File(im.name).startsWith("\x89PNG")) << im.name;
        // Decoding the file catches a truncated or wrong image that the signature check alone
        // would let through.
        const QImage img(path);
        EXPECT_EQ(img.size(), QSize(im.width, im.height)) << im.name;
        EXPECT_TRUE(UserWritable(path));
    }
    EXPECT_FALSE(QFileInfo::exists(FilePath("Message.txt")));
    // An existing texture that decodes is kept as it is, even when it differs
    // from the built-in one (a damaged one: see test_damaged_files.cpp).
    QImage own(8, 4, QImage::Format_RGB32);
    // At 8 by 4 pixels this image cannot be mistaken for the built-in 2048 by 1024 one, so a size
    // check that replaced it would be noticed.
    own.fill(Qt::darkCyan);
    ASSERT_TRUE(own.save(FilePath("TychoII_2048x1024.png"), "PNG"));
    // Read back after saving, so the later comparison is with the exact encoded bytes and not just
    // the same pixels.
    const QByteArray ownBytes = File("TychoII_2048x1024.png");
    w->LoadTextures();
    EXPECT_EQ(File("TychoII_2048x1024.png"), ownBytes);
    EXPECT_FALSE(w->windowIcon().isNull());
}

TEST_F(DataFilesTest, StarMapPutsStarsWhereTheSkyHasThem)
{
    // Right ascension runs along x like east longitude on the Earth map
    // (0h in the centre), declination +90 at the top.
    const QImage sky(QStringLiteral(GLIMMERFALL_SOURCE_DIR "/resources/textures/TychoII_2048x1024.png"));
    ASSERT_EQ(sky.size(), QSize(2048, 1024));
    auto brightness = [&](double ra, double dec) {
        // Sirius at 101.287, -16.716 lands on x = 281.287 / 360 * 2048 = 1600 and y = 106.716 /
        // 180 * 1024 = 607. The modulo handles right ascensions from 180 degrees up: Vega gives
        // 2612, which wraps to 564.
        const int x = int((ra + 180.0) / 360.0 * 2048) % 2048, y = int((90.0 - dec) / 180.0 * 1024);
        int best = 0;
        // Takes the brightest pixel of a 5 by 5 block, so a star drawn a pixel or two off still
        // counts. Columns wrap round the map edge, with 2048 added to keep the index from going
        // negative; rows are clamped because the map does not wrap at the poles. The sum of the
        // channels is at most 765.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QColor c = sky.pixelColor((x + dx + 2048) % 2048, std::clamp(y + dy, 0, 1023));
                best = std::max(best, c.red() + c.green() + c.blue());
            }
        return best;
    };
    EXPECT_GT(brightness(101.287, -16.716), 600);  // Sirius
    EXPECT_GT(brightness(279.234, 38.784), 500);   // Vega
    EXPECT_GT(brightness(37.95, 89.264), 300);     // Polaris
    // Where a mirrored or shifted map would put Sirius, it is not.
    const int sirius = brightness(101.287, -16.716);
    // The three probes stand for a map mirrored left to right, one shifted by half its width and
    // one turned upside down.
    EXPECT_LT(brightness(360 - 101.287, -16.716), sirius / 2);
    EXPECT_LT(brightness(101.287 + 180, -16.716), sirius / 2);
    EXPECT_LT(brightness(101.287, 16.716), sirius / 2);
    // Sirius is white-blue, Betelgeuse (B-V 1.85) orange.
    const QColor betelgeuse = sky.pixelColor(int((88.793 + 180) / 360 * 2048), int((90 - 7.407) / 180 * 1024));
    EXPECT_GT(betelgeuse.red(), betelgeuse.blue());
}

TEST_F(DataFilesTest, AtomicWriterKeepsThePreviousFileWhenAWriteFails)
{
    // The fixture does not create the folder, and without a window nothing else here does, so the
    // writer tests make it themselves.
    ASSERT_TRUE(QDir().mkpath(Folder()));
    const QString path = FilePath("NX4GINIE.txt");
    ASSERT_TRUE(df::WriteFileAtomically(path, "old content\n"));
    // A write cut off half-way (as by a crash or a full disk) is never seen.
    df::SetWriteFaultForTesting([](const QString&) { return true; });
    EXPECT_FALSE(df::WriteFileAtomically(path, QByteArray(100000, 'x')));
    // The fault hook is process-wide state. Left in place it would also make the later writes
    // here, and those of following tests, fail.
    df::SetWriteFaultForTesting({});
    EXPECT_EQ(ReadBytes(path), "old content\n");
    EXPECT_EQ(FolderEntries(Folder()), QStringList{"NX4GINIE.txt"});  // no temporary left behind
    // A target that cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(FilePath("blocked")));
    // A directory holds the target name, so the finished data cannot be put in place; the writer
    // must report this and leave the directory standing.
    EXPECT_FALSE(df::WriteFileAtomically(FilePath("blocked"), "x"));
    EXPECT_TRUE(QFileInfo(FilePath("blocked")).isDir());
    EXPECT_TRUE(df::WriteFileAtomically(path, "new\n"));
    EXPECT_EQ(ReadBytes(path), "new\n");
}

TEST_F(DataFilesTest, ProcessKilledInTheMiddleOfAWriteLeavesThePreviousFile)
{
    ASSERT_TRUE(QDir().mkpath(Folder()));
    const QString path = FilePath("NX4GLOCA.txt");
    ASSERT_TRUE(df::WriteFileAtomically(path, DefaultStations));
    // The child gets its own copy of the process memory, so the hook it installs does not exist in
    // the parent and needs no reset there.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed with half of a large file written.
        df::SetWriteFaultForTesting([](const QString&) {
            ::kill(::getpid(), SIGKILL);
            return false;
        });
        df::WriteFileAtomically(path, QByteArray(1 << 20, 'x'));
        // If the kill did not happen, _exit would end the child without running the rest of the
        // test suite a second time, and the WIFSIGNALED check in the parent would then fail.
        _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(ReadBytes(path), DefaultStations);
    // The window still reads the stations.
    auto w = MakeWindow();
    EXPECT_EQ(w->ComboBoxSite->count(), 3);
}

TEST_F(DataFilesTest, FailedWritesOnCloseLoseNothing)
{
    auto w = MakeWindow();
    w->KpValue = 7;
    // Needed for the test to mean anything: WriteForecastFiles skips an invalid forecast, so no
    // write would be attempted and nothing could fail.
    w->ForecastValid = true;
    QMap<QString, QByteArray> before;
    for (const QString& name : FolderEntries(Folder()))
        before[name] = File(name);
    df::SetWriteFaultForTesting([](const QString&) { return true; });
    w->WriteForecastFiles();
    w->close();  // writes stations and settings
    w.reset();   // writes the scores
    df::SetWriteFaultForTesting({});
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(File(it.key()), it.value()) << it.key().toStdString();
    // Comparing names as well as contents shows that the failed writes left no temporary file and
    // no partial "Message.txt", which did not exist before.
    EXPECT_EQ(FolderEntries(Folder()), before.keys());
}

TEST_F(DataFilesTest, FolderThatCannotBeCreatedRunsOnTheDefaults)
{
    // A plain file where the folder should be.
    WriteBytes(Folder(), "in the way");
    auto w = MakeWindow();
    EXPECT_TRUE(QFileInfo(Folder()).isFile());
    EXPECT_FALSE(w->DataFolderReady);
    EXPECT_EQ(w->ComboBoxSite->count(), 3);
    EXPECT_EQ(w->HomeName, "My Location");
    EXPECT_EQ(w->SelectedStarHD, 12533);  // the default settings, not the fallback
    EXPECT_DOUBLE_EQ(w->ForecastKp[2], 4.0);
    EXPECT_TRUE(w->Text1->Text().contains("built-in defaults")) << w->Text1->Text().toStdString();
    // The ":/" prefix is a Qt resource path: with no copies on disk the sound comes from the
    // program itself.
    EXPECT_TRUE(w->MediaPlayerFile.startsWith(":/"));
    w->LoadTextures();  // no crash, nothing written
    w->close();
    w.reset();
    // Checked after closing and destroying the window, so the saves on exit are covered too.
    EXPECT_EQ(ReadBytes(Folder()), "in the way");
}

TEST_F(DataFilesTest, UnreadableStationsFileRunsOnTheBuiltInStations)
{
    { auto w = MakeWindow(); }
    // Removing the file is not enough, since a missing stations file is simply restored at the
    // next start. Something unreadable has to occupy the name; unlike cleared permission bits, a
    // directory also fails to read for root.
    ASSERT_TRUE(QFile::remove(FilePath("NX4GLOCA.txt")));
    ASSERT_TRUE(QDir().mkpath(FilePath("NX4GLOCA.txt")));  // a folder cannot be read as a file
    auto w = MakeWindow();
    EXPECT_EQ(w->ComboBoxSite->count(), 3);
    EXPECT_EQ(w->HomeName, "My Location");
    EXPECT_TRUE(w->Text1->Text().contains("built-in")) << w->Text1->Text().toStdString();
}

// ---------------------------------------------------------------- forecast cache and message file

TEST_F(DataFilesTest, ForecastCacheRoundTripsTheTwentyFourSlots)
{
    std::array<double, 24> times{}, kp{};
    for (int k = 0; k < 24; ++k) {
        // Slots are an eighth of a day, three hours, apart, a step that binary floating point
        // holds exactly.
        times[k] = 45841.0 + k * 0.125 + 0.01 / 86400.0 * 0;  // whole slot hours
        // Adds the thirds of k to k % 9 to get fractional values: k = 4 gives 4.333 and k = 8
        // gives 8.667, the largest, still inside the range the parser accepts.
        kp[k] = (k % 9) + k / 3.0 - std::floor(k / 3.0);
    }
    kp[5] = 6.67;
    const QByteArray text = df::FormatForecastCache(times, kp);
    const QList<QByteArray> lines = df::SplitLines(text);
    ASSERT_EQ(lines.size(), 48);
    EXPECT_EQ(lines[0], "45841.000000");
    EXPECT_EQ(lines[2], "45841.125000");
    EXPECT_EQ(lines[11], " 6.67000000000000E+0000");
    for (int k = 0; k < 24; ++k)
        EXPECT_EQ(lines[2 * k + 1].size(), 23);
    std::array<double, 24> t2{}, k2{};
    ASSERT_TRUE(df::ParseForecastCache(text, t2, k2));
    for (int k = 0; k < 24; ++k) {
        // Times are written with six decimals, so rounding can move them by half a unit in the
        // last place; the Kp form keeps 14 decimals and allows a much tighter bound.
        EXPECT_NEAR(t2[k], times[k], 5e-7);
        EXPECT_NEAR(k2[k], kp[k], 1e-12);
    }
}

TEST_F(DataFilesTest, ForecastCacheReadingKeepsWhatItRead)
{
    // Bare integers read the same as the exponent form.
    std::array<double, 24> t{}, k{};
    ASSERT_TRUE(df::ParseForecastCache("44131.0\n3\n44131.125\n 3.00000000000000E+0000\n", t, k));
    EXPECT_DOUBLE_EQ(k[0], 3.0);
    EXPECT_DOUBLE_EQ(k[1], 3.0);
    EXPECT_DOUBLE_EQ(t[1], 44131.125);
    // Truncated after 30 lines: 15 pairs, the rest 0.
    QList<QByteArray> lines = df::SplitLines(DefaultForecastCache()).mid(0, 30);
    // The 9 is a marker: afterwards a 0 shows a slot the parser cleared, and a 9 one it left
    // alone.
    t.fill(9);
    k.fill(9);
    EXPECT_TRUE(df::ParseForecastCache(df::JoinLines(lines), t, k));
    EXPECT_DOUBLE_EQ(t[14], 44132.75);
    EXPECT_DOUBLE_EQ(t[15], 0);
    EXPECT_DOUBLE_EQ(k[23], 0);
    // A value that is not a number stops the reading; later slots keep theirs.
    t.fill(9);
    k.fill(9);
    // A bad value is treated differently from a short text: the call fails, the time already read
    // for slot 1 stays stored, and the remaining slots keep their old contents instead of becoming
    // 0.
    EXPECT_FALSE(df::ParseForecastCache("44131\n2\n44131.125\nhigh\n44131.25\n4\n", t, k));
    EXPECT_DOUBLE_EQ(t[1], 44131.125);
    EXPECT_DOUBLE_EQ(k[1], 9);
    EXPECT_DOUBLE_EQ(t[2], 9);
    // So does a Kp the oval model cannot take, or a time that is no date.
    const char* bad[] = {"nan", "inf", "-1", "9.5", "1e300"};
    for (const char* v : bad) {
        t.fill(9);
        k.fill(9);
        const QByteArray kpCase = QByteArray("44131\n2\n44131.125\n") + v + "\n";
        EXPECT_FALSE(df::ParseForecastCache(kpCase, t, k)) << v;
        EXPECT_DOUBLE_EQ(k[0], 2) << v;
        EXPECT_DOUBLE_EQ(k[1], 9) << v;
    }
    t.fill(9);
    k.fill(9);
    EXPECT_FALSE(df::ParseForecastCache("44131\n2\n1e300\n3\n", t, k));
    // The impossible time is refused before it is stored, unlike the good time in front of a bad
    // Kp above.
    EXPECT_DOUBLE_EQ(t[1], 9);
}

TEST(DataFilesForecast, SlotTimesMustIncrease)
{
    std::array<double, 24> t{};
    for (int k = 0; k < 24; ++k)
        t[size_t(k)] = 46389.0 + k * 0.125;
    EXPECT_TRUE(df::SlotTimesIncrease(t));
    // The order must be strict: slot 23 set to 46391.75 equals slot 22 and is refused. A 0 in slot
    // 15 is what ParseForecastCache leaves after 15 pairs. Comparisons with NaN are false, so a
    // check that looks just for a decrease would let it through.
    const struct {
        const char* name;
        int slot;
        double value;
    } cases[] = {
        {"the last slot equal to the one before", 23, 46389.0 + 22 * 0.125},
        {"the second slot before the first", 1, 46388.5},
        {"a slot of 0 after the others (a cut-short cache)", 15, 0},
        {"a slot that is no number", 7, std::nan("")},
    };
    for (const auto& c : cases) {
        auto bad = t;
        bad[size_t(c.slot)] = c.value;
        EXPECT_FALSE(df::SlotTimesIncrease(bad)) << c.name;
    }
}

TEST_F(DataFilesTest, ForecastFilesAreWrittenOnlyForAValidForecast)
{
    auto w = MakeWindow();
    const QByteArray cache = File("NX4GFCST.txt");
    w->ForecastValid = false;
    // Changes the data in memory, so an unwanted write would show up as a difference in the cache
    // file.
    w->ForecastKp.fill(5);
    w->WriteForecastFiles();
    EXPECT_EQ(File("NX4GFCST.txt"), cache);
    EXPECT_FALSE(QFileInfo::exists(FilePath("Message.txt")));

    w->ForecastValid = true;
    w->ForecastCounter = 12;
    // The message file holds one item per line (counter, rationale, note), so the line break
    // inside the rationale has to become a space or the note would be read from the wrong line.
    w->ForecastRationale = "Quiet to unsettled levels are expected.\nG1 storms are likely on day two.";
    w->ForecastNote = "note";
    w->WriteForecastFiles();
    EXPECT_EQ(File("Message.txt"),
              "12\nQuiet to unsettled levels are expected. G1 storms are likely on day two.\nnote\n");
    EXPECT_EQ(df::SplitLines(File("NX4GFCST.txt"))[1], " 5.00000000000000E+0000");

    // Cleared so that the values checked below can have come from the file alone.
    w->ForecastCounter = 0;
    w->ForecastRationale.clear();
    w->ForecastNote.clear();
    w->ReadMessageFile(FilePath("Message.txt"));
    EXPECT_EQ(w->ForecastCounter, 12);
    EXPECT_EQ(w->ForecastRationale, "Quiet to unsettled levels are expected. G1 storms are likely on day two.");
    EXPECT_EQ(w->ForecastNote, "note");
}

TEST_F(DataFilesTest, MessageFileWhoseFirstLineIsNoNumberChangesNothing)
{
    std::int32_t counter = 4;
    QString rationale = "r", note = "n";
    // Failure must leave all three outputs as they were, even though the second and third lines
    // are usable text.
    EXPECT_FALSE(df::ParseMessage("abc\nnew\nnewer\n", counter, rationale, note));
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(rationale, "r");
    EXPECT_EQ(note, "n");
    // A space after the number is accepted, and a missing third line empties the note instead of
    // keeping the old "n".
    EXPECT_TRUE(df::ParseMessage("7 \nonly the first line\n", counter, rationale, note));
    EXPECT_EQ(counter, 7);
    EXPECT_EQ(rationale, "only the first line");
    EXPECT_EQ(note, "");
}

TEST_F(DataFilesTest, CachedForecastSurvivesARestart)
{
    {
        auto w = MakeWindow();
        // Kp runs from 1 to 3 in thirds, so the restart is also tested with values that are not
        // whole numbers.
        for (int k = 0; k < 24; ++k) {
            w->ForecastTimes[k] = 45841.0 + k * 0.125;
            w->ForecastKp[k] = 1 + (k % 7) / 3.0;
        }
        w->ForecastValid = true;
        w->ForecastCounter = 3;
        w->ForecastRationale = "Active";
        w->WriteForecastFiles();
    }
    auto w = MakeWindow();
    // Times, Kp values and rationale come back from disk, but the validity flag and the counter do
    // not: the 3 written above is reset to -1.
    EXPECT_FALSE(w->ForecastValid);
    EXPECT_EQ(w->ForecastCounter, -1);
    EXPECT_EQ(w->ForecastRationale, "Active");
    for (int k = 0; k < 24; ++k) {
        EXPECT_NEAR(w->ForecastTimes[k], 45841.0 + k * 0.125, 5e-7);
        EXPECT_NEAR(w->ForecastKp[k], 1 + (k % 7) / 3.0, 1e-12);
    }
}

// ---------------------------------------------------------------- text lines

TEST(DataFilesLines, SplitAcceptsEveryLineBreak)
{
    // "\r\n" counts as one break, not two, and a last line without a break is still a line.
    EXPECT_EQ(df::SplitLines("a\r\nb\rc\nd"), (QList<QByteArray>{"a", "b", "c", "d"}));
    // A break ends a line and does not start another, so three breaks give three lines with no
    // extra empty one at the end.
    EXPECT_EQ(df::SplitLines("a\n\n\n"), (QList<QByteArray>{"a", "", ""}));
    EXPECT_EQ(df::SplitLines(""), QList<QByteArray>{});
    // Splitting and joining turns mixed line endings into "\n" and keeps the empty third line.
    EXPECT_EQ(df::JoinLines(df::SplitLines("x\r\ny\r\n\r\n")), "x\ny\n\n");
}

}  // namespace

// Covers what may stand at a target path before it is replaced; any symbolic link is refused,
// whatever it points to.
TEST(DataFilesEntries, OnlyAMissingOrWritableFileCanBeReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("file.txt"), folder = dir.filePath("folder");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x\n");
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(file, dir.filePath("link-to-file")));
    // A dangling link is the subtle case: QFileInfo::exists follows links and reports false, so an
    // existence check alone would take this entry for a missing file.
    ASSERT_TRUE(QFile::link(dir.filePath("nothing"), dir.filePath("link-to-nothing")));
    ASSERT_TRUE(QFile::link(folder, dir.filePath("link-to-folder")));
    const struct {
        const char* name;
        bool replaceable;
    } cases[] = {{"missing.txt", true},       {"file.txt", true},         {"folder", false},
                 {"link-to-file", false},     {"link-to-nothing", false}, {"link-to-folder", false}};
    for (const auto& c : cases)
        EXPECT_EQ(df::EntryReplaceable(dir.filePath(c.name)), c.replaceable) << c.name;
}
