/*
 * Turns the text forecast product into a 24-slot Kp table and answers questions about it. The
 * lines from SplitLines go to ParseThreeDayForecast, which reads the issue time, the rationale and
 * the cells, and derives the slot start times from the issue date. Those two tables are then the
 * input for finding the slot of a moment and for the current Kp with its statistics. The last
 * functions work on single values: a Kp becomes a text, a colour or a power, and a pointer
 * position becomes a Kp.
 */
#include "forecast/KpForecast.h"

#include "astro/Angles.h"
#include "astro/NumberFormat.h"

#include <cmath>
#include <limits>

namespace forecast {

namespace {

constexpr const char* RowMarkers[8] = {"00-03UT", "03-06UT", "06-09UT", "09-12UT",
                                       "12-15UT", "15-18UT", "18-21UT", "21-00UT"};
// 1-based columns of the three days' cells in a row line, six characters each.
constexpr int CellColumn[3] = {14, 27, 40};
constexpr int CellWidth = 6;

// Compares whole lines, ignoring case but not blanks, so a header followed by a trailing blank is
// not found.
int FirstLineEqual(const QStringList& lines, const QString& text)
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The last line in [from, to) that contains `text` (case-sensitive), or -1.
int LastLineContaining(const QStringList& lines, int from, int to, const QString& text)
{
    int hit = -1;
    for (int i = from; i < to && i < lines.size(); ++i)
        if (lines[i].contains(text, Qt::CaseSensitive))
            hit = i;
    return hit;
}

// A field read as an integer and held in 16 bits unsigned (a negative value
// wraps to a large one).
std::optional<std::uint16_t> ReadWord(const QString& text)
{
    long long v = 0;
    if (!astro::TryParseInt(text.trimmed().toStdString(), v))
        return std::nullopt;
    // The narrowing below keeps only the low 16 bits: "-1" becomes 65535 and so fails the upper
    // limits for day, hour and minute.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(v)));
}

}  // namespace

MonthTable DefaultMonthNames()
{
    MonthTable m;
    const char* names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        m[i + 1] = QString::fromLatin1(names[i]);
    return m;
}

QStringList SplitLines(const QByteArray& body)
{
    QStringList lines;
    const QString text = QString::fromLatin1(body);
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << text.mid(start, i - start);
            // CR LF counts as one line end. Without this skip it would add an empty line and shift
            // the second line, where the issue field is read.
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

std::optional<TDateTime> ParseIssueField(const QString& field, const MonthTable& months)
{
    const auto year = ReadWord(field.mid(0, 4));
    const QString monthText = field.mid(5, 3);
    int month = 0;
    // Every name contains an empty text, so without this test a field that ends too early would
    // match December.
    if (!monthText.isEmpty())
        for (int i = 1; i <= 12; ++i)
            if (months[i].contains(monthText, Qt::CaseSensitive))
                month = i;
    const auto day = ReadWord(field.mid(9, 2));
    const auto hour = ReadWord(field.mid(12, 2));
    const auto minute = ReadWord(field.mid(14, 2));
    if (!year || !day || !hour || !minute || month == 0)
        return std::nullopt;
    // Coarse limits only: day 0 or 31 April passes here and is left to the encoders below.
    if (*year == 0 || *day > 31 || *hour > 24 || *minute > 60)
        return std::nullopt;
    TDateTime date = 0;
    double fraction = 0;
    if (!astro::TryEncodeDate(*year, month, *day, date))
        return std::nullopt;
    if (!astro::TryEncodeTime(*hour, *minute, 0, 0, fraction))
        return std::nullopt;
    // Whole days plus a fraction of a day: 0030 adds 30 / 1440, about 0.0208.
    return date + fraction;
}

KpTable SlotTimes(TDateTime issue)
{
    KpTable t{};
    const TDateTime day = astro::DateOf(issue);
    for (int j = 0; j < 24; ++j) {
        // Slot 23 starts 248,400,010 ms after midnight of the issue date, which is 21:00:00.010 on
        // the third day.
        const long long ms = 10LL + static_cast<long long>(j) * 3 * 3600 * 1000;
        t[j] = day + static_cast<double>(ms) / astro::MillisecondsPerDay;
    }
    return t;
}

ParsedForecast ParseThreeDayForecast(const QStringList& lines, const MonthTable& months,
                                     std::optional<TDateTime> latestIssue)
{
    ParsedForecast r;
    const int iA = FirstLineEqual(lines, QString::fromLatin1(HeaderGeomagnetic));
    const int iB = FirstLineEqual(lines, QString::fromLatin1(HeaderSolarRadiation));
    // The lower limit of 1 also guarantees that lines[1], read next, exists.
    if (iA < 1 || iB < 1 || iA >= iB)
        return r;
    const QString field = lines[1].mid(9, 17);
    if (field.isEmpty())
        return r;

    // Issue time.
    // A product dated after the latest moment it can have been issued (a
    // damaged field, a year of 9999) would count as fresh for ever: it is
    // read like one whose issue time can't be read.
    if (const auto issue = ParseIssueField(field, months); issue && !(latestIssue && *issue > *latestIssue)) {
        r.fDatetime = *issue;
        r.IssueTimeRead = true;
    }

    // Rationale: from the last "Rationale:" line of section A to the line
    // before section B.
    const int rat = LastLineContaining(lines, iA, iB, QStringLiteral("Rationale:"));
    if (rat >= 1) {
        QString text;
        for (int i = rat; i < iB; ++i)
            text += QLatin1Char(' ') + lines[i];
        // Each line was joined with a leading blank, so a label at the start of its line takes 11
        // characters, blank included, and is cut off here.
        r.Rationale = text.mid(11).trimmed();
    }

    // The eight interval rows of section A.
    int rows[8];
    // One missing row ends the read. The issue time and rationale found so far stay in the result,
    // while both tables remain zero.
    for (int i = 0; i < 8; ++i) {
        rows[i] = LastLineContaining(lines, iA, iB, QString::fromLatin1(RowMarkers[i]));
        if (rows[i] < 0)
            return r;
    }
    bool cellsGood = true;
    for (int i = 0; i < 8 && cellsGood; ++i) {
        for (int k = 0; k < 3; ++k) {
            const QString cell = lines[rows[i]].mid(CellColumn[k] - 1, CellWidth).trimmed();
            double v = 0;
            // The finite test is needed because NaN would pass both range comparisons.
            if (!astro::TryParseReal(cell.toStdString(), v) || !std::isfinite(v) || v < 0 || v > 9) {
                // Kp3dx is only partly filled from here on, so ThreeDayHappy must be checked
                // before the table is used.
                cellsGood = false;
                break;
            }
            // Rows are intervals and columns are days: the 06-09UT row (i = 2) under the second
            // day (k = 1) fills slot 10.
            r.Kp3dx[k * 8 + i] = v;
        }
    }
    r.Tidx = SlotTimes(r.fDatetime);
    // A table whose issue time can't be read would carry slot times of
    // 1899-12-30 and replace a good one: it is not usable.
    r.ThreeDayHappy = cellsGood && r.IssueTimeRead;
    return r;
}

int FindSlot(const KpTable& times, TDateTime t)
{
    int hit = -1;
    // A table of equal times, such as a zeroed one, matches nothing and gives -1.
    for (int i = 0; i <= 22; ++i)
        if (times[i] <= t && t < times[i + 1])
            hit = i;
    return hit;
}

int FindSlotNow(const KpTable& times, TDateTime now)
{
    const int i = FindSlot(times, now);
    if (i < 0)
        return -1;
    // Times are in days, so 0.125 becomes 180 minutes. SlotTimes spaces its slots by just that
    // much; the limit matters for a table with wider gaps.
    if ((now - times[i]) * 24 * 60 <= 180)
        return i;
    return -1;
}

CurrentKp CurrentForecastKp(const KpTable& times, const KpTable& kp, TDateTime now)
{
    CurrentKp r;
    // Slot 23 is taken in advance, since the loop stops at 22 to be able to read times[j + 1].
    r.KpMin3Day = r.KpMax3Day = kp[23];
    int count = kp[23] >= 5 ? 1 : 0;
    // Three days, far beyond the 180-minute limit below, stands for no slot found.
    double age = 3.0;
    bool found = false;
    int idx = -1;
    for (int j = 0; j <= 22; ++j) {
        if (times[j] <= now && now < times[j + 1]) {
            idx = j;
            age = now - times[j];
            found = true;
        }
        // The unrounded value decides, so 4.67 does not count.
        if (kp[j] >= 5)
            ++count;
        if (kp[j] < r.KpMin3Day)
            r.KpMin3Day = kp[j];
        if (kp[j] > r.KpMax3Day)
            r.KpMax3Day = kp[j];
    }
    // KpNext6h needs slot idx + 2, so slot 22 is refused even when it is in force. On this return
    // the minimum and maximum are filled but the storm count stays 0.
    if (age * 24 * 60 > 180 || !found || idx + 2 > 23)
        return r;
    r.Found = true;
    r.Index = idx;
    r.KpNow = kp[idx];
    r.KpNext3h = kp[idx + 1];
    r.KpNext6h = kp[idx + 2];
    r.StormIntervalCount = count;
    return r;
}

std::optional<long long> RoundKp(double kp)
{
    if (!std::isfinite(kp))
        return std::nullopt;
    // With the default rounding mode 4.5 gives 4 and 5.5 gives 6. The limits below lie inside the
    // 64-bit range, so the cast is defined.
    const double r = std::nearbyint(kp);
    if (r < -9.0e18 || r > 9.0e18)
        return std::nullopt;
    return static_cast<long long>(r);
}

QString StormScaleText(double kp)
{
    const auto r = RoundKp(kp);
    if (!r)
        return QString();
    // The rounded value picks the text: 4.4 is still normal, 4.67 is already G1, and 9.6 rounds to
    // 10 and gives an empty text.
    switch (*r) {
    case 0: case 1: case 2: case 3: return QStringLiteral("Quiet to low geomagnetic conditions");
    case 4: return QStringLiteral("Normal geomagnetic conditions");
    case 5: return QStringLiteral("(G1) Minor geomagnetic storm ");
    case 6: return QStringLiteral("(G2) Moderate geomagetic storm ");
    case 7: return QStringLiteral("(G3) Strong geomagnetic storm ");
    case 8: return QStringLiteral("(G4) Severe geomagnetic storm ");
    case 9: return QStringLiteral("(G5) Extreme geomagnetic storm ");
    default: return QString();
    }
}

QRgb KPColor(double kpIndex, std::uint8_t alpha)
{
    const auto r = RoundKp(kpIndex);
    QRgb rgb = 0;
    if (!r)
        return 0xFF00FF00u;
    switch (*r) {
    case 0: case 1: case 2: rgb = 0x00FF00u; break;
    case 3: rgb = 0xFFFF00u; break;
    case 4: rgb = 0xFFA500u; break;
    case 5: rgb = 0xFF4500u; break;
    case 6: case 7: case 8: case 9: rgb = 0xFF0000u; break;
    default: return 0xFF00FF00u;
    }
    // Alpha goes into the top byte: Kp 5 with alpha 0x80 gives 0x80FF4500.
    return (static_cast<QRgb>(alpha) << 24) | rgb;
}

double KpToHemisphericPower(double kp)
{
    // The two curves nearly meet at the switch, both giving about 69.4 at Kp 5. Kp 0 gives 4.67
    // and Kp 9 about 345.
    if (kp <= 5)
        return 38.66 * std::exp(0.1967 * kp) - 33.99;
    return 4.592 * std::exp(0.4731 * kp) + 20.47;
}

std::optional<double> DialKp(float width, float height, float x, float y)
{
    const float cx = width / 2.0f;
    const float cy = height / 2.0f;
    const float d = std::sqrt((x - cx) * (x - cx) + (cy - y) * (cy - y));
    // y grows downwards, hence cy - y. The lower limit also keeps d from being zero in the
    // division, and the negated form turns away NaN.
    if (!(d >= 5.0f && d <= 50.0f && cy - y >= 0.0f))
        return std::nullopt;
    // The angle is measured from straight up, negative to the left. On a 100 x 100 face the point
    // (80, 10) has d = 50 and sine 0.6, so 36.87 degrees and Kp 6.34.
    const float angle = static_cast<float>(astro::ArcSine((x - cx) / d) * 57.29577951308232);
    return (static_cast<double>(angle) + 90.0) / 20.0;
}

}  // namespace forecast
