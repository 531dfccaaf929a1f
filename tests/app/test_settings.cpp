// The settings file "NX4GINIE.txt" and the score file "Scores.txt".
#include "datafiles_test_support.h"

#include "astro/DateTime.h"

#include <QGuiApplication>
#include <QScreen>

using namespace datafiles_test;
namespace df = app::datafiles;

namespace {

// Initialised at namespace scope, so the platform is chosen during start-up, before the test
// bodies make windows.
const bool kOffscreen = UseOffscreenPlatform();

QList<QByteArray> Lines(const QByteArray& text) { return df::SplitLines(text); }

// The default settings with line n (1-based) replaced.
QByteArray SettingsWithLine(int n, const QByteArray& value)
{
    // Tests name lines from 1 while the list counts from 0: n = 8 replaces l[7], the selected
    // star. n must lie between 1 and the number of lines.
    QList<QByteArray> l = Lines(DefaultSettings);
    l[n - 1] = value;
    return df::JoinLines(l);
}

double Dec1966()
{
    // The date is read day first: 10 December 1966 is day 24451, the 2.4451E+0004 expected in the
    // fallback's third line.
    astro::TDateTime t = 0;
    astro::TryParseDate("10.12.1966", t);
    return t;
}

class SettingsTest : public DataFolderTest {
protected:
    // A window started on a folder whose settings file holds `settings`.
    std::unique_ptr<app::TForm1> StartWith(const QByteArray& settings)
    {
        { auto first = MakeWindow(); }
        // The first window is already destroyed here, so nothing it writes on its way out can
        // replace the test's text. Only the second window reads that text.
        PutFile("NX4GINIE.txt", settings);
        return MakeWindow();
    }
};

TEST_F(SettingsTest, UnreadableNumberGivesTheFallbackAndARewrite)
{
    auto w = StartWith(SettingsWithLine(8, "abc"));
    EXPECT_EQ(w->ComboBoxSite->currentIndex(), 1);
    EXPECT_EQ(w->HomeName, "Magnetic NP");
    EXPECT_EQ(w->SelectedStarHD, 8890);
    EXPECT_EQ(w->LaserMode, 1);
    EXPECT_EQ(w->SelectedBody, 0);
    EXPECT_DOUBLE_EQ(w->KpValue, 3.0);
    EXPECT_DOUBLE_EQ(w->KpNow, 3.0);
    EXPECT_DOUBLE_EQ(w->LastForecastTime, Dec1966());
    EXPECT_EQ(w->geometry().topLeft(), QPoint(0, 0));
    // 320 x 480, raised to the layout's minimum size.
    EXPECT_EQ(w->geometry().size(), QSize(320, 480).expandedTo(w->minimumSize()));
    EXPECT_EQ(w->Image34->Tag, 1);
    EXPECT_EQ(w->Image52->Tag, 1);
    EXPECT_TRUE(w->SpeechOn());
    EXPECT_EQ(w->DeviceTokenText, "DeviceToken");
    // The file was rewritten at once in the written forms.
    const QByteArray expected = "1\n3.00\n 2.44510000000000E+0004\n3.00\n3.00\n3.00\n0\n8890\n1\n0\n-1\n0\n0\n" +
                                QByteArray::number(w->width()) + "\n" + QByteArray::number(w->height()) +
                                "\n0\n1\n1\n1\nDeviceToken\n";
    // Width and height in the expected text come from the live window, because the layout's
    // minimum may exceed 320 x 480.
    EXPECT_EQ(File("NX4GINIE.txt"), expected);

    // The fallback also puts the camera at -10.
    double cameraZ = -5;
    // Starting from -5 makes the later -10 proof that the callback ran. It is set only now, so the
    // fallback has to be provoked again through ReadSettings.
    w->SetCameraZPosition = [&cameraZ](double z) { cameraZ = z; };
    PutFile("NX4GINIE.txt", SettingsWithLine(2, "x"));
    w->ReadSettings(FilePath("NX4GINIE.txt"));
    EXPECT_DOUBLE_EQ(cameraZ, -10);
    EXPECT_EQ(File("NX4GINIE.txt"), expected);
    // A file that cannot be opened is replaced the same way.
    PutFile("NX4GINIE.txt", DefaultSettings);
    // The default text was put back first, so finding the fallback text afterwards proves a new
    // write. It goes to NX4GINIE.txt, not to the path that failed to open.
    w->ReadSettings(FilePath("no such file.txt"));
    EXPECT_EQ(w->SelectedStarHD, 8890);
    EXPECT_EQ(File("NX4GINIE.txt"), expected);
}

TEST_F(SettingsTest, FallbackKeepsAnEpochReadBeforeTheError)
{
    // Lines take effect in file order. The epoch at index 15 is already taken when index 16 fails,
    // and the fallback resets the star but leaves the epoch and its pole positions.
    QList<QByteArray> l = Lines(DefaultSettings);
    l[15] = "2";       // epoch
    l[16] = "zero";    // laser tag: not a number
    auto w = StartWith(df::JoinLines(l));
    EXPECT_EQ(w->MagEpochIndex, 2);
    EXPECT_DOUBLE_EQ(w->MagNorthPoleLat, 82.7058);
    EXPECT_DOUBLE_EQ(w->MagSouthPoleLon, 126.0043);
    EXPECT_EQ(w->SelectedStarHD, 8890);
    EXPECT_EQ(Lines(File("NX4GINIE.txt"))[15], "2");
}

TEST_F(SettingsTest, SpeechLineMustBeExactlyOne)
{
    // All four are valid integers, so none may start the fallback; star 12533 surviving shows
    // that. Only 1 means on, so a test for non-zero would fail on 2 and -1.
    const struct { QByteArray line; bool on; } cases[] = {{"1", true}, {"2", false}, {"0", false}, {"-1", false}};
    for (const auto& c : cases) {
        auto w = StartWith(SettingsWithLine(19, c.line));
        EXPECT_EQ(w->SpeechOn(), c.on) << c.line.constData();
        EXPECT_EQ(w->SelectedStarHD, 12533) << "no fallback for " << c.line.constData();
        // The two icons are opposites: Image24 shows while speech is on, Image15 while it is off.
        EXPECT_EQ(w->Image24->isHidden(), !c.on);
        EXPECT_EQ(w->Image15->isHidden(), c.on);
    }
}

TEST_F(SettingsTest, ShortFileIsNoError)
{
    // Five lines are given; the numbers after them read as 0 and the token as empty. The range
    // check then changes the star, since 0 is not allowed there, but lets laser mode 0 stand.
    auto w = StartWith("0\n4.5\n44131.5\n2\n1\n");
    EXPECT_EQ(w->ComboBoxSite->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(w->KpValue, 4.5);
    EXPECT_DOUBLE_EQ(w->LastForecastTime, 44131.5);
    EXPECT_DOUBLE_EQ(w->KpNow, 2);
    EXPECT_DOUBLE_EQ(w->KpNext3h, 1);
    EXPECT_DOUBLE_EQ(w->KpNext6h, 0);
    EXPECT_EQ(w->SelectedStarHD, 8890);  // 0 read, outside the catalogue: the default star
    EXPECT_EQ(w->LaserMode, 0);
    EXPECT_EQ(w->Image34->Tag, 0);
    EXPECT_FALSE(w->SpeechOn());
    EXPECT_EQ(w->DeviceTokenText, "");
    // Not rewritten.
    EXPECT_EQ(File("NX4GINIE.txt"), "0\n4.5\n44131.5\n2\n1\n");
}

TEST_F(SettingsTest, ParseReadsEveryLine)
{
    df::Settings s;
    ASSERT_TRUE(df::ParseSettings(DefaultSettings, s));
    EXPECT_EQ(s.StationIndex, 0);
    EXPECT_DOUBLE_EQ(s.KpValue, 3.0);
    EXPECT_DOUBLE_EQ(s.LastForecastTime, 44131.77801);
    EXPECT_EQ(s.SelectedStarHD, 12533);
    EXPECT_EQ(s.LaserMode, 3);
    EXPECT_EQ(s.ForecastCounter, 639);
    EXPECT_EQ(s.Top, 7);
    EXPECT_EQ(s.Left, 11);
    EXPECT_EQ(s.Width, 320);
    EXPECT_EQ(s.Height, 542);
    EXPECT_EQ(s.MagEpochIndex, 0);
    EXPECT_TRUE(s.SpeechOn);
    EXPECT_EQ(s.DeviceToken, "DeviceToken");
    // Written forms and the default forms read alike.
    df::Settings again;
    ASSERT_TRUE(df::ParseSettings(df::FormatSettings(s), again));
    // The formatted texts are compared, not the values, because writing rounds the Kp numbers to
    // two decimals.
    EXPECT_EQ(df::FormatSettings(again), df::FormatSettings(s));
    // The leading space stands where a minus sign would, and the exponent has four digits:
    // 44131.77801 becomes 4.413... times ten to the fourth.
    EXPECT_EQ(Lines(df::FormatSettings(s))[2], " 4.41317780100000E+0004");
    EXPECT_EQ(Lines(df::FormatSettings(s))[1], "3.00");
}

TEST_F(SettingsTest, KpTextLinesTakeTheLeadingNumber)
{
    const struct { QByteArray line; double kp; } cases[] = {
        {"4.5 ", 4.5}, {"high", 0}, {"", 0}, {" 5.33", 5.33}, {"6.67 (G3)", 6.67}, {"-0.5", -0.5}, {"3.00E+0000", 3}};
    for (const auto& c : cases) {
        df::Settings s;
        ASSERT_TRUE(df::ParseSettings(SettingsWithLine(4, c.line), s)) << c.line.constData();
        EXPECT_DOUBLE_EQ(s.KpNow, c.kp) << c.line.constData();
        EXPECT_EQ(s.SelectedStarHD, 12533);
    }
}

TEST_F(SettingsTest, IntegerLinesRejectWhatIsNoInteger)
{
    // The last value is all digits but exceeds the 32-bit limit of 2147483647, so overflow counts
    // as an error instead of wrapping.
    for (const QByteArray bad : {"3.0", "12x", "abc", "99999999999"}) {
        df::Settings s;
        EXPECT_FALSE(df::ParseSettings(SettingsWithLine(7, bad), s)) << bad.constData();
    }
}

TEST_F(SettingsTest, StationIndexBeyondTheListSelectsTheFirst)
{
    auto w = StartWith(SettingsWithLine(1, "7"));
    EXPECT_EQ(w->ComboBoxSite->currentIndex(), 0);
    EXPECT_EQ(w->HomeName, "My Location");
    auto w2 = StartWith(SettingsWithLine(1, "2"));
    EXPECT_EQ(w2->HomeName, "Magnetic SP");
    EXPECT_DOUBLE_EQ(w2->HomeLatitude, -80.7);
    // -1 is kept, as it is the combo box's own index for no selection; only an index past the end
    // falls back to 0.
    auto w3 = StartWith(SettingsWithLine(1, "-1"));
    EXPECT_EQ(w3->ComboBoxSite->currentIndex(), -1);
}

TEST_F(SettingsTest, ValuesOutsideTheirRangesReadAsDefaults)
{
    // Each value is corrected by itself, unlike a parse error, which resets the whole set. The
    // station goes to -1, not to 0.
    df::Settings s;
    s.SelectedBody = 12;
    s.BodyIndex = -3;
    s.LaserMode = 40;
    s.SelectedStarHD = 0;
    s.StationIndex = -9;
    df::CheckSettingsRanges(s);
    EXPECT_EQ(s.SelectedBody, 0);
    EXPECT_EQ(s.BodyIndex, 0);
    EXPECT_EQ(s.LaserMode, 1);
    EXPECT_EQ(s.SelectedStarHD, 8890);
    EXPECT_EQ(s.StationIndex, -1);
    // These values lie inside the ranges and must pass unchanged: body 9 is accepted, and -1 is
    // valid for both the laser mode and the star.
    df::Settings ok;
    ok.SelectedBody = 9;
    ok.BodyIndex = 1;
    ok.LaserMode = -1;
    ok.SelectedStarHD = -1;
    df::CheckSettingsRanges(ok);
    EXPECT_EQ(ok.SelectedBody, 9);
    EXPECT_EQ(ok.BodyIndex, 1);
    EXPECT_EQ(ok.LaserMode, -1);
    EXPECT_EQ(ok.SelectedStarHD, -1);

    // Both replacements are proper integers, so parsing succeeds and only these two are reset.
    // Laser mode 3 from the file shows that no fallback took place.
    QList<QByteArray> l = Lines(DefaultSettings);
    l[6] = "10";   // selected body
    l[9] = "99";   // body index
    auto w = StartWith(df::JoinLines(l));
    EXPECT_EQ(w->SelectedBody, 0);
    EXPECT_EQ(w->BodyIndex, 0);
    EXPECT_EQ(w->LaserMode, 3);
}

TEST_F(SettingsTest, WindowOffEveryScreenIsMovedOntoOne)
{
    // The second screen starts at x = 1920, so a window at 2000 stays. A window that has to move
    // keeps its size and goes to the first screen's corner.
    const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    EXPECT_EQ(df::PlaceOnScreens(QRect(11, 7, 320, 542), screens), QRect(11, 7, 320, 542));
    EXPECT_EQ(df::PlaceOnScreens(QRect(2000, 100, 320, 542), screens), QRect(2000, 100, 320, 542));
    EXPECT_EQ(df::PlaceOnScreens(QRect(5000, 3000, 320, 542), screens), QRect(0, 0, 320, 542));
    EXPECT_EQ(df::PlaceOnScreens(QRect(-310, 10, 320, 542), screens), QRect(0, 0, 320, 542));  // 10 px showing
    // The rows from 0 to 41 would still show, but a window whose top edge is above the screen
    // could not be dragged back.
    EXPECT_EQ(df::PlaceOnScreens(QRect(100, -500, 320, 542), screens), QRect(0, 0, 320, 542)); // title bar above

    auto w = StartWith(SettingsWithLine(12, "-30000"));
    const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(primary.contains(w->geometry().topLeft())) << w->geometry().y();
}

TEST_F(SettingsTest, ClosingTheWindowWritesTheSettings)
{
    auto w = MakeWindow();
    // More decimals than the file keeps: 5.678 is written as 5.68, and 4 1/3 below as 4.33.
    w->KpValue = 5.678;
    w->KpNow = 4.0 + 1.0 / 3.0;
    w->LastForecastTime = 45841.5;
    w->SelectedStarHD = 48915;
    w->LaserMode = 2;
    w->BodyIndex = 4;
    w->SelectedBody = 5;
    w->ForecastCounter = 17;
    w->MagEpochIndex = 3;
    w->Image34->Tag = 1;
    w->Image52->Tag = 0;
    w->SetSpeechOn(false);
    // Left 40 and top 30 appear in the file as 30, then 40, because the top is stored first.
    w->setGeometry(40, 30, 400, 600);
    // close() writes the file but leaves the object alive, so its text can still be read below.
    w->close();
    EXPECT_EQ(w->Text1->Text(), "Shutdown");
    const QList<QByteArray> l = Lines(File("NX4GINIE.txt"));
    ASSERT_EQ(l.size(), 20);
    EXPECT_EQ(l, (QList<QByteArray>{"0", "5.68", " 4.58415000000000E+0004", "4.33", "3.00", "3.00", "5", "48915",
                                    "2", "4", "17", "30", "40", "400", "600", "3", "1", "0", "0", "DeviceToken"}));
}

TEST_F(SettingsTest, SettingsSurviveARestart)
{
    {
        auto w = MakeWindow();
        // Two decimals survive the written form exactly; a value such as 5.678 would come back
        // changed.
        w->KpValue = 6.33;
        w->SelectedStarHD = 48915;
        w->SetSpeechOn(false);
        w->setGeometry(50, 60, 330, 550);
        w->close();
    }
    auto w = MakeWindow();
    EXPECT_DOUBLE_EQ(w->KpValue, 6.33);
    EXPECT_EQ(w->SelectedStarHD, 48915);
    EXPECT_FALSE(w->SpeechOn());
    EXPECT_EQ(w->geometry(), QRect(50, 60, 330, 550));
}

// ---------------------------------------------------------------- scores

TEST_F(SettingsTest, BadScoreLineGivesZerosAndKeepsTheSelection)
{
    { auto w = MakeWindow(); }
    // The fourth pair is bad. The three good pairs before it are dropped as well, while the index
    // 4 from the first line stays.
    PutFile("Scores.txt", "4\n1 10\n2 20\n3 30\nx 40\n5 50\n");
    auto w = MakeWindow();
    EXPECT_EQ(w->QuizIndex, 4);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(w->QuizDone[size_t(i)], 0);
        EXPECT_EQ(w->QuizScores[size_t(i)], 0);
    }
    QByteArray expected = "4\n";
    for (int i = 0; i < 11; ++i)
        expected += "0 0\n";
    // The file is rewritten at once with eleven pairs, although only five were given.
    EXPECT_EQ(File("Scores.txt"), expected);
}

TEST_F(SettingsTest, ScoresRoundTripAndShortFileReadsAsZeros)
{
    {
        auto w = MakeWindow();
        for (int i = 0; i < 11; ++i) {
            // Quiz i stands on list line i + 1, after the index: quiz 3 gives 1 and 7, found at
            // [4], and quiz 10 gives 0 and 0 at [11].
            w->QuizDone[size_t(i)] = i % 2;
            w->QuizScores[size_t(i)] = 10 - i;
        }
        w->QuizIndex = 7;
    }  // the destroyed window writes the scores
    EXPECT_EQ(Lines(File("Scores.txt"))[0], "7");
    EXPECT_EQ(Lines(File("Scores.txt"))[4], "1 7");
    EXPECT_EQ(Lines(File("Scores.txt"))[11], "0 0");
    {
        auto w = MakeWindow();
        EXPECT_EQ(w->QuizIndex, 7);
        EXPECT_EQ(w->QuizDone[3], 1);
        EXPECT_EQ(w->QuizDone[4], 0);
        EXPECT_EQ(w->QuizScores[0], 10);
        EXPECT_EQ(w->QuizScores[3], 7);
    }
    df::Scores s;
    // Filled with 5 so that the 0 expected in Done[1] can only come from the parser clearing
    // entries the short text lacks.
    s.Done.fill(5);
    bool indexRead = false;
    EXPECT_TRUE(df::ParseScores("2\n1 1\n", s, indexRead));
    EXPECT_TRUE(indexRead);
    EXPECT_EQ(s.QuizIndex, 2);
    EXPECT_EQ(s.Done[0], 1);
    EXPECT_EQ(s.Done[1], 0);
    EXPECT_EQ(s.Score[10], 0);
}

TEST_F(SettingsTest, QuizIndexOutsideItsRangeReadsAsTheAuroraQuiz)
{
    { auto w = MakeWindow(); }
    // mid(2) cuts off the default's one-digit index and its line break, leaving the pairs intact.
    // 42 is beyond the entries 0 to 10 and reads as 10.
    PutFile("Scores.txt", "42\n" + DefaultScores.mid(2));
    auto w = MakeWindow();
    EXPECT_EQ(w->QuizIndex, 10);
}

}  // namespace
