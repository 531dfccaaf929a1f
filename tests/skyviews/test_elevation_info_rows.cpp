// The information table under the elevation chart, read at a moment whose
// Sun and Moon places and rise and set times come from the independent
// reference tables: every label, every value, the titles and the places of
// the rows.
#include "skyviews/ElevationChart.h"

#include "../astro/csv_table.h"
#include "astro/DateTime.h"

#include <QColor>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace skyviews;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

// Fairbanks on 12 April 2025 at 16:30:46 UT, a moment of the ephemeris
// reference table. The Sun rises at 14:25 and sets at 05:16 UT (last
// crossings of the UT day), the Moon rises at 04:12 and sets at 14:13 UT;
// the rise and set reference table holds these to the tenth of a second.
constexpr double kLat = 64.8378, kLon = -147.7164;

struct Reference {
    astro::TDateTime moment = 0;
    double sunEl = 0, sunAz = 0, moonEl = 0, moonAz = 0, moonLit = 0;
    double sunRise = 0, sunSet = 0, moonRise = 0, moonSet = 0;  // minutes after 00:00 UT
};

// Elevation and azimuth from a right ascension, declination and Greenwich
// sidereal angle, written out by hand.
void Horizon(double ra, double dec, double gmst, double& el, double& az)
{
    const double ha = (gmst + kLon - ra) * kDeg, d = dec * kDeg, p = kLat * kDeg;
    el = std::asin(std::sin(d) * std::sin(p) + std::cos(d) * std::cos(p) * std::cos(ha)) / kDeg;
    az = std::atan2(-std::sin(ha) * std::cos(d), std::cos(p) * std::sin(d) - std::sin(p) * std::cos(d) * std::cos(ha)) /
         kDeg;
    if (az < 0)
        az += 360;
}

bool LoadReference(Reference& r)
{
    testdata::Table eph, rs;
    if (!testdata::ReadTable(GLIMMERFALL_SOURCE_DIR "/tests/astro/data/ephemeris_reference.csv", eph) ||
        !testdata::ReadTable(GLIMMERFALL_SOURCE_DIR "/tests/skyviews/data/rise_set_reference.csv", rs))
        return false;
    auto cell = [](const testdata::Table& t, const std::vector<std::string>& row, const char* name) {
        return testdata::Num(row.at(static_cast<std::size_t>(t.Column(name))));
    };
    bool found = false;
    for (const auto& row : eph.rows) {
        if (row[0] != "2025" || row[1] != "4" || row[2] != "12" || row[3] != "16" || row[4] != "30" || row[5] != "46")
            continue;
        r.moment = astro::EncodeDateTime(2025, 4, 12, 16, 30, 46);
        const double gmst = cell(eph, row, "gmst_deg");
        const double sRa = cell(eph, row, "Sun_ra"), sDec = cell(eph, row, "Sun_dec");
        const double mRa = cell(eph, row, "Moon_ra"), mDec = cell(eph, row, "Moon_dec");
        Horizon(sRa, sDec, gmst, r.sunEl, r.sunAz);
        Horizon(mRa, mDec, gmst, r.moonEl, r.moonAz);
        // Lit fraction from the elongation (the Moon is 400 times nearer
        // than the Sun, so the phase angle is 180 degrees minus it).
        const double cosE = std::sin(sDec * kDeg) * std::sin(mDec * kDeg) +
                            std::cos(sDec * kDeg) * std::cos(mDec * kDeg) * std::cos((sRa - mRa) * kDeg);
        r.moonLit = 50 * (1 - cosE);
        found = true;
    }
    if (!found)
        return false;
    for (const auto& row : rs.rows) {
        if (row[0] != "Fairbanks" || row[3] != "2025" || row[4] != "4" || row[5] != "12")
            continue;
        r.sunRise = cell(rs, row, "sun_rise");
        r.sunSet = cell(rs, row, "sun_set");
        r.moonRise = cell(rs, row, "moon_rise");
        r.moonSet = cell(rs, row, "moon_set");
        return true;
    }
    return false;
}

// Minutes after 00:00 of an "hh:mm UT" text; -1 when it has another form.
double Minutes(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d\\d):(\\d\\d) UT$"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

// "EL 12.3° AZ 95.1°": the two numbers, or false for another form.
bool Position(const QString& text, double& el, double& az)
{
    static const QRegularExpression re(QString::fromUtf8("^EL (-?\\d+\\.\\d)\u00B0 AZ (\\d+\\.\\d)\u00B0$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    el = m.captured(1).toDouble();
    az = m.captured(2).toDouble();
    return true;
}

class InfoRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadReference(ref));
        CalcSunMoonTables(in.tables, ref.moment, kLat, kLon);
        // Minute 990 of the day: 16.5 hours, rounded half to even to column 16.
        ASSERT_EQ(in.tables.HourIndex, 16);
        // The marked column stands for the reference moment itself.
        in.tables.HourTime[16] = ref.moment;
        in.kpValue = 3;
        in.siteLatitude = kLat;
        in.siteLongitude = kLon;
        in.siteLine = QStringLiteral("N64 W147 test site");
        chart = DrawSunMoonElevationChart(in);
        ASSERT_TRUE(chart.drawn);
        ASSERT_FALSE(chart.failed);
        ASSERT_GE(chart.texts.size(), 18);
        table = chart.texts.mid(chart.texts.size() - 18);
    }
    // Label and value of row r.
    QString Label(int r) const { return table[2 * r]; }
    QString Value(int r) const { return table[2 * r + 1]; }
    Reference ref;
    ElevationChartInput in;
    ElevationChart chart;
    QStringList table;
};

}  // namespace

TEST_F(InfoRows, LabelsInOrder)
{
    // The Moon is nearly full: about 99.9 % lit, written without decimals.
    ASSERT_GT(ref.moonLit, 99.5);
    const QStringList labels = {"Period", "Time", "Irradiance", "Sun", "- Rise", "- Set",
                                "Moon (100%)", "- Rise", "- Set"};
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(Label(r), labels[r]) << "row " << r;
}

TEST_F(InfoRows, PeriodTimeAndIrradiance)
{
    // The Sun at 12.26 degrees: daytime.
    EXPECT_EQ(Value(0), QStringLiteral("Daytime"));
    EXPECT_EQ(Value(1), QStringLiteral("16:30:46 UT"));
    // Meinel's clear-sky model with the Kasten and Young air mass, by hand
    // for the reference elevation: about 544 W/m².
    const double z = 90 - ref.sunEl;
    const double am = 1 / (std::cos(z * kDeg) + 0.50572 * std::pow(96.07995 - z, -1.6364));
    const double watts = 1488.3 * std::pow(0.7, std::pow(am, 0.678));
    static const QRegularExpression re(QString::fromUtf8("^(\\d+) W/m\u00B2$"));
    const auto m = re.match(Value(2));
    ASSERT_TRUE(m.hasMatch()) << Value(2).toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), watts, 2.0);
}

TEST_F(InfoRows, SunAndMoonPlaces)
{
    double el = 0, az = 0;
    ASSERT_TRUE(Position(Value(3), el, az)) << Value(3).toStdString();
    EXPECT_NEAR(el, ref.sunEl, 0.1);    // 12.26
    EXPECT_NEAR(az, ref.sunAz, 0.1);    // 95.06
    ASSERT_TRUE(Position(Value(6), el, az)) << Value(6).toStdString();
    EXPECT_NEAR(el, ref.moonEl, 0.15);  // -14.43
    EXPECT_NEAR(az, ref.moonAz, 0.15);  // 278.60
}

TEST_F(InfoRows, RiseAndSetTimes)
{
    // The texts cut the minutes; the Moon's table is sampled coarsely.
    EXPECT_NEAR(Minutes(Value(4)), ref.sunRise, 2.0) << Value(4).toStdString();   // 14:25
    EXPECT_NEAR(Minutes(Value(5)), ref.sunSet, 2.0) << Value(5).toStdString();    // 05:16
    EXPECT_NEAR(Minutes(Value(7)), ref.moonRise, 5.0) << Value(7).toStdString();  // 04:12
    EXPECT_NEAR(Minutes(Value(8)), ref.moonSet, 5.0) << Value(8).toStdString();   // 14:13
}

TEST_F(InfoRows, TitlesDateAndTwilight)
{
    for (const char* title : {"Sun and Moon Elevation", "UNIVERSAL TIME (UT)", "ELEVATION (DEG.)", "12.04.2025",
                              "-Day-"})
        EXPECT_TRUE(chart.texts.contains(QString::fromLatin1(title))) << title;
    EXPECT_TRUE(chart.texts.contains(in.siteLine));
}

TEST_F(InfoRows, TextsStandOnTheirRows)
{
    // Rows from y 422, 23.4 apart; labels from x 70, values from x 190.
    // The ink of each row is centred on its row.
    const QImage img = chart.image.convertToFormat(QImage::Format_ARGB32);
    auto inkCentre = [&img](int x0, int x1, double row, double& centre) {
        double sum = 0;
        int n = 0;
        for (int y = int(row - 11); y <= int(row + 11); ++y)
            for (int x = x0; x < x1; ++x)
                if (qAlpha(img.pixel(x, y)) > 128) {
                    sum += y;
                    ++n;
                }
        centre = n > 0 ? sum / n : -1;
        return n;
    };
    for (int r = 0; r < 9; ++r) {
        const double row = 422 + r * 23.4;
        double c = 0;
        EXPECT_GT(inkCentre(70, 180, row, c), 20) << "label of row " << r;
        EXPECT_NEAR(c, row, 4) << "label of row " << r;
        EXPECT_GT(inkCentre(200, 440, row, c), 20) << "value of row " << r;
        EXPECT_NEAR(c, row, 4) << "value of row " << r;
        // Nothing left of the labels.
        EXPECT_EQ(inkCentre(0, 66, row, c), 0) << "row " << r;
    }
    // The titles: ink about y 24 and y 358 in the middle of the picture.
    for (double y : {24.0, 358.0}) {
        double c = 0;
        EXPECT_GT(inkCentre(150, 310, y, c), 50) << y;
        EXPECT_NEAR(c, y, 4) << y;
    }
}
