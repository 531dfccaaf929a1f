// Reading the three-day forecast product, the slot table and the Kp texts.
#include "forecast/KpForecast.h"

#include "astro/DateTime.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace forecast;

// Google Test finds this printer by argument-dependent lookup, so it stands in the global
// namespace beside QString; inside the unnamed namespace below it would not be found. Being
// inline, it may be defined alike in several test sources.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Uses EXPECT, not ASSERT, because a function that returns a value cannot hold an ASSERT. If the
// open fails, the failure is recorded and the caller goes on with an empty array.
QByteArray ReadFixture(const char* name)
{
    // The directory macro must expand to a string literal, since it is joined with the next
    // literal at compile time. The file is opened without text mode, so its line ends arrive
    // unchanged.
    QFile f(QStringLiteral(GLIMMERFALL_SOURCE_DIR "/tests/forecast/data/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

const char* const RealIssue = "3-day-forecast-2025-07-03-0030.txt";
const char* const OldFormatIssue = "3-day-forecast-2022-02-18-1230-integer-format.txt";

// Reads the fixture anew on each call, so a test can edit the list it gets without touching
// another test's lines.
QStringList BaseLines() { return SplitLines(ReadFixture(RealIssue)); }

// Returns the first line that begins with the text, case-sensitively. The geomagnetic section
// stands before the solar radiation one, so a row marker such as "21-00UT" gives the row of the
// former. The variants below use the result as an index, so the marker they name must exist in the
// fixture.
int IndexOf(const QStringList& lines, const QString& start)
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(start))
            return i;
    return -1;
}

TDateTime At(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return astro::EncodeDateTime(y, mo, d, h, mi, s, ms);
}

// Kp values of the real issue, by interval row and day.
const double RealKp[8][3] = {{4.67, 2.67, 3.00}, {4.67, 4.00, 2.67}, {4.00, 3.00, 2.33}, {2.67, 2.67, 2.00},
                             {2.33, 1.67, 2.33}, {2.67, 1.67, 2.33}, {3.00, 2.00, 2.33}, {3.67, 2.67, 2.67}};

}  // namespace

// Also fixes the layout of the table: Kp3dx holds day after day, while the product and RealKp go
// interval by interval.
TEST(KpForecastParse, RealIssueGivesItsTableIssueTimeAndRationale)
{
    const ParsedForecast r = ParseThreeDayForecast(BaseLines(), DefaultMonthNames());
    ASSERT_TRUE(r.ThreeDayHappy);
    EXPECT_TRUE(r.IssueTimeRead);
    EXPECT_DOUBLE_EQ(r.fDatetime, At(2025, 7, 3, 0, 30));
    // Day k's eight intervals lie together from index k * 8. Interval 2 of day 1 is Kp3dx[10] and
    // must equal RealKp[2][1], 3.00.
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_DOUBLE_EQ(r.Kp3dx[k * 8 + i], RealKp[i][k]) << "interval " << i << " day " << k;
    // The "Rationale:" label and the blank after it are not part of the result.
    EXPECT_EQ(r.Rationale, QStringLiteral("G1 (Minor) geomagnetic storm levels are likely on 03 Jul due to the "
                                          "arrival of the 28 Jun CME."));
    // Every slot starts 10 ms after its whole hour, from the issue date on.
    for (int j = 0; j < 24; ++j) {
        // For j = 13 this is 3 + 1 = 4 July, hour 5 * 3 = 15, thus 15:00:00.010. The issue time of
        // 00:30 plays no part, only its date.
        const TDateTime expected = At(2025, 7, 3 + j / 8, (j % 8) * 3, 0, 0, 10);
        // Times count in days, so 1e-9 is under a tenth of a millisecond, far finer than the 10 ms
        // offset being checked.
        EXPECT_NEAR(r.Tidx[j], expected, 1e-9) << j;
        // Decoding shows that the start falls in its own hour; a value a little below the whole
        // hour would decode to the hour before.
        const astro::TimeParts t = astro::DecodeTime(r.Tidx[j]);
        EXPECT_EQ(t.millisecond, 10) << j;
        EXPECT_EQ(t.hour, (j % 8) * 3) << j;
    }
}

TEST(KpForecastParse, IssueInTheFormatBeforeNovember2022FailsCleanly)
{
    // Whole-number values stand in other columns: the third day's cells are
    // empty or "(G1)".
    const ParsedForecast r = ParseThreeDayForecast(SplitLines(ReadFixture(OldFormatIssue)), DefaultMonthNames());
    EXPECT_FALSE(r.ThreeDayHappy);
}

TEST(KpForecastParse, CrLfLineEndsReadAsLf)
{
    QByteArray body = ReadFixture(RealIssue);
    // Expects bare LF ends in the fixture. With CRLF there already, this would make "\r\r\n",
    // which splits into an extra empty line.
    body.replace("\n", "\r\n");
    const ParsedForecast crlf = ParseThreeDayForecast(SplitLines(body), DefaultMonthNames());
    const ParsedForecast lf = ParseThreeDayForecast(BaseLines(), DefaultMonthNames());
    ASSERT_TRUE(crlf.ThreeDayHappy);
    // Exact equality is meant here: both parses see the same lines, so not even the last bit may
    // differ.
    EXPECT_EQ(crlf.Kp3dx, lf.Kp3dx);
    EXPECT_EQ(crlf.Tidx, lf.Tidx);
    EXPECT_EQ(crlf.Rationale, lf.Rationale);
}

TEST(KpForecastParse, SplitLines)
{
    // CRLF counts as one break, a lone CR or LF as one each, and the empty line between two breaks
    // is kept. Dropping it would shift the later lines.
    EXPECT_EQ(SplitLines("a\r\nb\rc\n\nd"), (QStringList{"a", "b", "c", "", "d"}));
    // A break at the very end adds no empty last line.
    EXPECT_EQ(SplitLines("a\n"), (QStringList{"a"}));
    EXPECT_TRUE(SplitLines("").isEmpty());
}

// One-line changes of the real issue and what the parse then gives.
struct Variant {
    const char* name;
    // Edits a fresh copy of the real issue's lines in place.
    std::function<void(QStringList&)> change;
    bool happy;
    // Looks at the parsed values; nullptr where the happy flag is all that matters.
    std::function<void(const ParsedForecast&)> check;
};

// Each variant changes the good product in one respect, so an unexpected result points to one rule
// of the parser.
TEST(KpForecastParse, OneLineVariants)
{
    const QString headerA = QString::fromLatin1(HeaderGeomagnetic);
    const QString headerB = QString::fromLatin1(HeaderSolarRadiation);
    // Replaces the whole second line, where the product states its issue time.
    auto issueLine = [](QStringList& l, const char* text) { l[1] = QString::fromLatin1(text); };
    // Overwrites six characters from a column counted from 1, so the text must be six long or the
    // cells to its right move. The three days' cells start at columns 14, 27 and 40; in " 5.33 "
    // at column 14 the digits stand at 15 to 18.
    auto setCell = [](QStringList& l, const char* marker, int column, const char* text) {
        const int i = IndexOf(l, QString::fromLatin1(marker));
        l[i].replace(column - 1, 6, QString::fromLatin1(text));
    };
    // The lambdas capture the headers and helpers by reference, which holds because they are
    // declared earlier in this function and the loop below runs before it ends.
    const std::vector<Variant> variants = {
        {"header A in other letter case", [&](QStringList& l) { l[l.indexOf(headerA)] = headerA.toLower(); }, true,
         nullptr},
        {"header B in upper case", [&](QStringList& l) { l[l.indexOf(headerB)] = headerB.toUpper(); }, true, nullptr},
        {"header A with a trailing blank", [&](QStringList& l) { l[l.indexOf(headerA)] += QLatin1Char(' '); }, false,
         nullptr},
        {"header A after header B",
         [&](QStringList& l) {
             const int a = l.indexOf(headerA);
             // Taking header A out moves header B up by one, so B's index is looked up only
             // afterwards.
             l.removeAt(a);
             l.insert(l.indexOf(headerB) + 1, headerA);
         },
         false, nullptr},
        {"header A on the first line",
         [&](QStringList& l) {
             // Remove before inserting: the other way round, the search would find the new copy on
             // the first line and delete that one.
             l.removeAt(l.indexOf(headerA));
             l.insert(0, headerA);
         },
         false, nullptr},
        {"a row marker only in section B",
         [&](QStringList& l) {
             // The row is copied before its line is removed. It then stands below header B,
             // present in the product but outside the section that is read.
             const QString row = l[IndexOf(l, "21-00UT")];
             l.removeAt(IndexOf(l, "21-00UT"));
             l.insert(l.indexOf(headerB) + 1, row);
         },
         false, nullptr},
        {"a marker line in section B is ignored",
         [&](QStringList& l) { l.insert(l.indexOf(headerB) + 1, "00-03UT       9.00         9.00         9.00"); },
         true,
         [](const ParsedForecast& r) {
             // The first interval of days 0 and 1 keeps its values from section A, not the 9.00 of
             // the inserted line.
             EXPECT_DOUBLE_EQ(r.Kp3dx[0], 4.67);
             EXPECT_DOUBLE_EQ(r.Kp3dx[8], 2.67);
         }},
        {"a duplicate marker: the later line counts",
         [&](QStringList& l) { l.insert(IndexOf(l, "21-00UT") + 1, "00-03UT       5.33         6.00         7.00"); },
         true,
         [](const ParsedForecast& r) {
             // The later line replaces all three days' cells of its interval, at indexes 0, 8 and
             // 16.
             EXPECT_DOUBLE_EQ(r.Kp3dx[0], 5.33);
             EXPECT_DOUBLE_EQ(r.Kp3dx[8], 6.00);
             EXPECT_DOUBLE_EQ(r.Kp3dx[16], 7.00);
         }},
        {"a cell that is no number", [&](QStringList& l) { setCell(l, "09-12UT", 27, " 2.x7 "); }, false, nullptr},
        {"an empty cell", [&](QStringList& l) { setCell(l, "15-18UT", 40, "      "); }, false, nullptr},
        {"a cell of nan", [&](QStringList& l) { setCell(l, "12-15UT", 14, " nan  "); }, false, nullptr},
        {"a cell of inf", [&](QStringList& l) { setCell(l, "12-15UT", 14, " inf  "); }, false, nullptr},
        {"a cell above 9", [&](QStringList& l) { setCell(l, "06-09UT", 14, " 9.33 "); }, false, nullptr},
        {"a negative cell", [&](QStringList& l) { setCell(l, "06-09UT", 14, "-1.00 "); }, false, nullptr},
        {"cells of 0 and 9 are good",
         [&](QStringList& l) {
             // 06-09UT is interval 2, so column 14 lands in Kp3dx[2] and column 27 in Kp3dx[8 +
             // 2]. Both ends of the range 0 to 9 are allowed, and a value without decimals reads
             // if it stands in its cell.
             setCell(l, "06-09UT", 14, " 0    ");
             setCell(l, "06-09UT", 27, " 9.00 ");
         },
         true,
         [](const ParsedForecast& r) {
             EXPECT_DOUBLE_EQ(r.Kp3dx[2], 0.0);
             EXPECT_DOUBLE_EQ(r.Kp3dx[10], 9.0);
         }},
        {"month Sep", [&](QStringList& l) { issueLine(l, ":Issued: 2025 Sep 30 2200 UTC"); }, true,
         [](const ParsedForecast& r) {
             EXPECT_DOUBLE_EQ(r.fDatetime, At(2025, 9, 30, 22, 0));
             // The table starts at midnight of the issue day although the product came out at
             // 22:00, and its second day crosses into October.
             EXPECT_NEAR(r.Tidx[0], At(2025, 9, 30, 0, 0, 0, 10), 1e-9);
             EXPECT_NEAR(r.Tidx[8], At(2025, 10, 1, 0, 0, 0, 10), 1e-9);
         }},
        // Fixed columns: with four month letters the day reads " 3", the hour " 2", the minute "20".
        {"month Sept", [&](QStringList& l) { issueLine(l, ":Issued: 2025 Sept 30 2200 UTC"); }, true,
         [](const ParsedForecast& r) { EXPECT_DOUBLE_EQ(r.fDatetime, At(2025, 9, 3, 2, 20)); }},
        {"month in upper case", [&](QStringList& l) { issueLine(l, ":Issued: 2025 JUL 03 0030 UTC"); }, false, nullptr},
        {"minute 60", [&](QStringList& l) { issueLine(l, ":Issued: 2025 Jul 03 0060 UTC"); }, false, nullptr},
        {"minute 59", [&](QStringList& l) { issueLine(l, ":Issued: 2025 Jul 03 2359 UTC"); }, true,
         [](const ParsedForecast& r) { EXPECT_DOUBLE_EQ(r.fDatetime, At(2025, 7, 3, 23, 59)); }},
        {"hour 24", [&](QStringList& l) { issueLine(l, ":Issued: 2025 Jul 03 2400 UTC"); }, false, nullptr},
        {"day 00", [&](QStringList& l) { issueLine(l, ":Issued: 2025 Jul 00 0030 UTC"); }, false, nullptr},
        {"day past the month's end", [&](QStringList& l) { issueLine(l, ":Issued: 2025 Feb 29 0030 UTC"); }, false,
         nullptr},
        {"letters in the year", [&](QStringList& l) { issueLine(l, ":Issued: 20x5 Jul 03 0030 UTC"); }, false, nullptr},
        {"year 0", [&](QStringList& l) { issueLine(l, ":Issued: 0000 Jul 03 0030 UTC"); }, false, nullptr},
        {"a negative day", [&](QStringList& l) { issueLine(l, ":Issued: 2025 Jul -1 0030 UTC"); }, false, nullptr},
        {"an empty issue field", [&](QStringList& l) { issueLine(l, ":Issued:"); }, false, nullptr},
        {"no Rationale: line",
         [&](QStringList& l) { l[IndexOf(l, "Rationale: G1")].replace("Rationale:", "Reasoning:"); }, true,
         [](const ParsedForecast& r) { EXPECT_TRUE(r.Rationale.isEmpty()); }},
        {"the last Rationale: line of section A counts",
         [&](QStringList& l) { l.insert(l.indexOf(headerB), "Rationale: Later words."); }, true,
         [](const ParsedForecast& r) { EXPECT_EQ(r.Rationale, QStringLiteral("Later words.")); }},
    };
    for (const Variant& v : variants) {
        QStringList lines = BaseLines();
        v.change(lines);
        const ParsedForecast r = ParseThreeDayForecast(lines, DefaultMonthNames());
        EXPECT_EQ(r.ThreeDayHappy, v.happy) << v.name;
        // The values are compared only when the flag came out as expected; otherwise they would
        // add misleading failures.
        if (v.check && r.ThreeDayHappy == v.happy) {
            // Names the variant in failures raised inside the check, which does not know the name
            // itself.
            SCOPED_TRACE(v.name);
            v.check(r);
        }
    }
}

TEST(KpForecastParse, IssueField)
{
    const MonthTable m = DefaultMonthNames();
    // Comparing the optional with a plain time fails when it is empty, so this also proves that a
    // value came back. The trailing blank is optional, as the next case shows.
    EXPECT_EQ(ParseIssueField("2025 Jul 03 0030 ", m), At(2025, 7, 3, 0, 30));
    EXPECT_EQ(ParseIssueField("2024 Feb 29 1230", m), At(2024, 2, 29, 12, 30));
    EXPECT_EQ(ParseIssueField("2025 Sep 01 0000 ", m), At(2025, 9, 1, 0, 0));
    EXPECT_FALSE(ParseIssueField("2025 Jul 03 00", m).has_value());   // no minute
    EXPECT_FALSE(ParseIssueField("2025 jul 03 0030 ", m).has_value());  // case-sensitive
    EXPECT_FALSE(ParseIssueField("2025 Xyz 03 0030 ", m).has_value());
    // Without the month, the three characters in its place are " 03", which is no month name.
    EXPECT_FALSE(ParseIssueField("2025  03 0030 ", m).has_value());
}

// ---------------------------------------------------------------- slot table

TEST(KpForecastSlots, MomentOnTheNextStartBelongsToTheNextSlot)
{
    const KpTable t = SlotTimes(At(2025, 7, 3, 0, 30));
    // Stops at 21 because t[i + 1] is then the start of slot 22, the last slot that can be found.
    // A slot includes its own start and excludes the next one's.
    for (int i = 0; i <= 21; ++i) {
        EXPECT_EQ(FindSlot(t, t[i + 1]), i + 1) << i;
        EXPECT_EQ(FindSlot(t, t[i]), i) << i;
    }
    // On the whole hour (10 ms before the slot start) it is still the slot before.
    EXPECT_EQ(FindSlot(t, At(2025, 7, 3, 3, 0)), 0);
    // Slot 1 starts at 03:00:00.010, so this moment is 1 ms inside it.
    EXPECT_EQ(FindSlot(t, At(2025, 7, 3, 3, 0, 0, 11)), 1);
    EXPECT_EQ(FindSlot(t, At(2025, 7, 3, 0, 0)), -1);  // before the table
    // Slot 23 has no following start time.
    EXPECT_EQ(FindSlot(t, t[23]), -1);
    // 0.05 day is 72 minutes, well within the three hours slot 23 would cover, and still no slot
    // is given.
    EXPECT_EQ(FindSlot(t, t[23] + 0.05), -1);
}

TEST(KpForecastSlots, PresentSlotOnlyWithinThreeHoursOfItsStart)
{
    // Not const, as the test moves one start time below.
    KpTable t = SlotTimes(At(2025, 7, 3, 0, 30));
    EXPECT_EQ(FindSlotNow(t, At(2025, 7, 3, 4, 0)), 1);
    // A gap in the table: slot 1 lasts six hours.
    t[2] = t[3] - 1e-6;
    // Slot 2 now starts about 86 ms before slot 3, which keeps the times ascending and lets slot 1
    // run from 03:00 to nearly 09:00. At 05:00 two hours have passed, so it is present; at 07:00
    // four have, so FindSlotNow gives -1 while FindSlot still gives 1.
    EXPECT_EQ(FindSlotNow(t, At(2025, 7, 3, 5, 0)), 1);
    EXPECT_EQ(FindSlotNow(t, At(2025, 7, 3, 7, 0)), -1);
    EXPECT_EQ(FindSlot(t, At(2025, 7, 3, 7, 0)), 1);
}

TEST(KpForecastSlots, CurrentKpAndStatistics)
{
    const KpTable t = SlotTimes(At(2025, 7, 3, 0, 30));
    KpTable kp{};
    for (int j = 0; j < 24; ++j)
        kp[j] = 1.0 + (j % 5);  // 1..5
    // The highest value sits in slot 23, which FindSlot never returns, so the maximum must come
    // from the whole table. The lowest, in slot 4, replaces a 5.
    kp[23] = 7.0;
    kp[4] = 0.33;
    // 10:00 lies in the slot from 09:00 to 12:00. The Kp values for now, three and six hours on
    // are then those of slots 3, 4 and 5: 4, 0.33 and 1.
    const CurrentKp c = CurrentForecastKp(t, kp, At(2025, 7, 3, 10, 0));  // slot 3
    ASSERT_TRUE(c.Found);
    EXPECT_EQ(c.Index, 3);
    EXPECT_DOUBLE_EQ(c.KpNow, kp[3]);
    EXPECT_DOUBLE_EQ(c.KpNext3h, kp[4]);
    EXPECT_DOUBLE_EQ(c.KpNext6h, kp[5]);
    EXPECT_DOUBLE_EQ(c.KpMin3Day, 0.33);
    EXPECT_DOUBLE_EQ(c.KpMax3Day, 7.0);
    // Kp 5 itself counts as a storm. Slots 9, 14 and 19 hold 5 and slot 23 holds 7, which makes 4.
    int storms = 0;
    for (double v : kp)
        storms += v >= 5 ? 1 : 0;
    EXPECT_EQ(c.StormIntervalCount, storms);
}

// A current slot needs two slots after it for the values three and six hours ahead. Slot 21 still
// has 22 and 23; slot 22 has only one.
TEST(KpForecastSlots, Slot22IsFoundButNotCurrentSlot23Neither)
{
    const KpTable t = SlotTimes(At(2025, 7, 3, 0, 30));
    KpTable kp{};
    kp.fill(2.0);
    kp[10] = 6.0;
    // 0.01 day is 14.4 minutes, safely past the slot's start.
    const TDateTime inSlot22 = t[22] + 0.01;
    EXPECT_EQ(FindSlot(t, inSlot22), 22);
    CurrentKp c = CurrentForecastKp(t, kp, inSlot22);
    EXPECT_FALSE(c.Found);
    EXPECT_DOUBLE_EQ(c.KpMax3Day, 6.0);  // the extremes are still computed
    EXPECT_DOUBLE_EQ(c.KpMin3Day, 2.0);
    const TDateTime inSlot23 = t[23] + 0.01;
    EXPECT_EQ(FindSlot(t, inSlot23), -1);
    c = CurrentForecastKp(t, kp, inSlot23);
    EXPECT_FALSE(c.Found);
    EXPECT_DOUBLE_EQ(c.KpMax3Day, 6.0);
    // Slot 21 is the last current one.
    EXPECT_TRUE(CurrentForecastKp(t, kp, t[21] + 0.01).Found);
    // Wholly in the past or the future.
    EXPECT_FALSE(CurrentForecastKp(t, kp, t[0] - 1).Found);
    EXPECT_FALSE(CurrentForecastKp(t, kp, t[23] + 5).Found);
}

// ---------------------------------------------------------------- texts and colours

TEST(KpTexts, StormScale)
{
    // The function rounds first; the 3D tab shows it only from Kp 5 on.
    EXPECT_EQ(StormScaleText(4.9), QStringLiteral("(G1) Minor geomagnetic storm "));
    // 4.4 rounds to 4, below the storm scale, while 4.9 above rounds to 5 and gets G1.
    EXPECT_EQ(StormScaleText(4.4), QStringLiteral("Normal geomagnetic conditions"));
    EXPECT_EQ(StormScaleText(5.0), QStringLiteral("(G1) Minor geomagnetic storm "));
    // Halves go to the even number: 6.5 becomes 6 and gives G2, 7.5 becomes 8 and gives G4.
    EXPECT_EQ(StormScaleText(6.5), QStringLiteral("(G2) Moderate geomagetic storm "));
    EXPECT_EQ(StormScaleText(7.5), QStringLiteral("(G4) Severe geomagnetic storm "));
    EXPECT_EQ(StormScaleText(7.0), QStringLiteral("(G3) Strong geomagnetic storm "));
    EXPECT_EQ(StormScaleText(9.0), QStringLiteral("(G5) Extreme geomagnetic storm "));
    // 9.5 rounds to 10, which is off the scale and gives an empty text, as NaN does.
    EXPECT_EQ(StormScaleText(9.5), QString());
    EXPECT_EQ(StormScaleText(2.5), QStringLiteral("Quiet to low geomagnetic conditions"));
    EXPECT_EQ(StormScaleText(std::nan("")), QString());
}

TEST(KpTexts, KpColours)
{
    // The second argument becomes the alpha byte of the ARGB colour. Kp is rounded with halves to
    // even here too: 2.5 counts as 2 and is green, 3.5 and 4.5 both count as 4 and are orange, 5.5
    // counts as 6 and is red.
    EXPECT_EQ(KPColor(2.5, 0x80), 0x8000FF00u);
    EXPECT_EQ(KPColor(3.0, 0xFF), 0xFFFFFF00u);
    EXPECT_EQ(KPColor(3.5, 0xFF), 0xFFFFA500u);
    EXPECT_EQ(KPColor(4.5, 0x80), 0x80FFA500u);
    EXPECT_EQ(KPColor(5.0, 0xFF), 0xFFFF4500u);
    EXPECT_EQ(KPColor(5.5, 0xFF), 0xFFFF0000u);
    EXPECT_EQ(KPColor(9.0, 0x80), 0x80FF0000u);
    // Outside 0 to 9 the result is opaque green whatever alpha was asked for. That covers NaN,
    // infinity and 1e300, which no integer type could hold after rounding.
    EXPECT_EQ(KPColor(-1, 0x80), 0xFF00FF00u);
    EXPECT_EQ(KPColor(10, 0x80), 0xFF00FF00u);
    EXPECT_EQ(KPColor(std::nan(""), 0x10), 0xFF00FF00u);
    EXPECT_EQ(KPColor(std::numeric_limits<double>::infinity(), 0x10), 0xFF00FF00u);
    EXPECT_EQ(KPColor(1e300, 0x10), 0xFF00FF00u);
}

TEST(KpTexts, HemisphericPower)
{
    // The power is rounded to whole gigawatts before comparing. RoundKp returns an optional, and
    // dereferencing it relies on these finite, small values.
    const std::pair<double, long long> cases[] = {{0, 5}, {3, 36}, {5, 69}, {6, 99}, {9, 345}};
    for (const auto& [kp, gw] : cases)
        EXPECT_EQ(*RoundKp(KpToHemisphericPower(kp)), gw) << kp;
}

TEST(KpDial, PointerPositions)
{
    // An 80 x 80 face: centre (40, 40).
    EXPECT_DOUBLE_EQ(*DialKp(80, 80, 40, 10), 4.5);
    // The scale runs over the upper half from Kp 0 at the left to 9 at the right, 20 degrees to
    // each Kp.
    EXPECT_NEAR(*DialKp(80, 80, 10, 40), 0.0, 1e-6);
    EXPECT_NEAR(*DialKp(80, 80, 70, 40), 9.0, 1e-6);
    // 20 pixels right of the centre and 20 above it is 45 degrees past the top, so 135 / 20 =
    // 6.75.
    EXPECT_NEAR(*DialKp(80, 80, 60, 20), (45.0 + 90) / 20, 1e-5);
    EXPECT_FALSE(DialKp(80, 80, 41, 41).has_value());  // the centre
    EXPECT_FALSE(DialKp(80, 80, 40, 38).has_value());  // D < 5
    EXPECT_TRUE(DialKp(80, 80, 40, 35).has_value());   // D = 5
    EXPECT_TRUE(DialKp(80, 80, 40, -10).has_value());  // D = 50
    EXPECT_FALSE(DialKp(80, 80, 40, -11).has_value()); // beyond 50
    // About 20.6 pixels from the centre, so the distance is allowed and only the position below
    // the centre rules it out.
    EXPECT_FALSE(DialKp(80, 80, 20, 45).has_value());  // below the centre
}

TEST(KpForecastParse, ProductIssuedAfterTheLatestMomentFails)
{
    // The real issue is dated 2025-07-03 00:30; the same product dated 9999.
    QStringList far = BaseLines();
    // Only the year changes, so the product stays well formed and the limit alone can reject it.
    far[1].replace(QStringLiteral("2025 Jul"), QStringLiteral("9999 Jul"));
    const struct {
        const char* name;
        QStringList lines;
        std::optional<TDateTime> latest;
        bool happy;
    } cases[] = {
        {"no limit", BaseLines(), std::nullopt, true},
        {"issued exactly at the latest moment", BaseLines(), At(2025, 7, 3, 0, 30), true},
        {"issued a minute after it", BaseLines(), At(2025, 7, 3, 0, 29), false},
        {"year 9999 a day after the present", far, At(2025, 7, 4, 10, 0), false},
        {"year 9999 without a limit still reads", far, std::nullopt, true},
    };
    // A product issued exactly at the limit passes and one issued a minute later fails. Without a
    // limit no date is too late.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedForecast r = ParseThreeDayForecast(c.lines, DefaultMonthNames(), c.latest);
        EXPECT_EQ(r.ThreeDayHappy, c.happy);
        EXPECT_EQ(r.IssueTimeRead, c.happy);
        if (!c.happy) {
            // A rejected product must not leave its issue time behind; the field stays at zero.
            EXPECT_DOUBLE_EQ(r.fDatetime, 0);
        }
    }
}
