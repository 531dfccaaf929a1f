// The three-day Kp chart, rendered offscreen.
#include "forecast/KpChart.h"

#include "astro/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace forecast;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

KpChartInput BaseInput()
{
    KpChartInput in;
    in.times = SlotTimes(astro::EncodeDateTime(2025, 7, 3, 0, 30, 0));  // a Thursday
    in.kp.fill(2.0);
    in.forecastIndex = -1;
    in.presentSlot = -1;
    in.lastForecastTime = astro::EncodeDateTime(2025, 7, 3, 0, 30, 0);
    return in;
}

// Picture geometry worked from the chart's numbers alone: the plot frame
// spans x 70..390 and y 70..310, slot i spans x 70 + i x 40/3 to
// 70 + (i + 1) x 40/3, and Kp k stands at y = 310 - 24 k.
// The pixel column in the middle of slot i: 70 + (i + 0.5) x 40/3, truncated.
constexpr int SlotMiddle[24] = {76,  90,  103, 116, 130, 143, 156, 170, 183, 196, 210, 223,
                                236, 250, 263, 276, 290, 303, 316, 330, 343, 356, 370, 383};

QRgb At(const KpChart& c, int x, int y) { return c.image.pixel(x, y); }

bool IsInk(QRgb p) { return qAlpha(p) > 160 && qRed(p) > 160 && qGreen(p) > 160 && qBlue(p) > 160; }

// The bounding box of the white text pixels inside a region.
QRect InkBox(const QImage& img, const QRect& region)
{
    QRect box;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (IsInk(img.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Centres of the runs of columns that hold text in a band of rows, runs
// closer than `gap` columns being one.
std::vector<double> InkRunCentres(const QImage& img, int top, int bottom, int gap = 6)
{
    std::vector<double> centres;
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x) {
        bool ink = false;
        for (int y = top; y <= bottom && !ink; ++y)
            ink = IsInk(img.pixel(x, y));
        if (!ink)
            continue;
        if (first >= 0 && x - last > gap) {
            centres.push_back((first + last) / 2.0);
            first = -1;
        }
        if (first < 0)
            first = x;
        last = x;
    }
    if (first >= 0)
        centres.push_back((first + last) / 2.0);
    return centres;
}

}  // namespace

TEST(KpChart, PictureSizeAndPlotArea)
{
    const KpChart c = DrawKpChart(BaseInput());
    ASSERT_EQ(c.image.size(), QSize(450, 675));
    EXPECT_EQ(At(c, 300, 150), PlotBackground);  // inside the plot, above the bars
    EXPECT_EQ(qAlpha(At(c, 440, 660)), 0);       // outside stays transparent
    EXPECT_EQ(At(c, 230, 70), 0xFFFFFFFFu);  // the white frame at the top
}

TEST(KpChart, SelectedSlotOutlineRedUpToKp3YellowAbove)
{
    const std::pair<double, QRgb> cases[] = {{3.0, 0xFFFF0000u}, {3.01, 0xFFFFFF00u}, {1.0, 0xFFFF0000u},
                                             {7.0, 0xFFFFFF00u}};
    for (const auto& [kp, colour] : cases) {
        KpChartInput in = BaseInput();
        in.forecastIndex = 3;
        in.kp[3] = kp;
        const KpChart c = DrawKpChart(in);
        // A row wholly under the 3-pixel outline of the bar's top edge,
        // y = 310 - 24 Kp rounded down (237.76 for Kp 3.01), and the left
        // side at x = 70 + 3 x 40/3 = 110.
        const int top = kp == 3.0 ? 238 : kp == 3.01 ? 237 : kp == 1.0 ? 286 : 142;
        EXPECT_EQ(At(c, SlotMiddle[3], top), colour) << kp;
        EXPECT_EQ(At(c, 110, 300), colour) << kp;
    }
}

TEST(KpChart, BarOfKp10ReachesTheFrameTopAndHigherValuesAreNotClipped)
{
    KpChartInput in = BaseInput();
    in.kp[3] = 10.0;   // opaque green: 10 has no colour of its own
    in.kp[5] = 9.0;
    in.kp[7] = 12.0;
    const KpChart c = DrawKpChart(in);
    EXPECT_EQ(At(c, 116, 73), 0xFF00FF00u);           // slot 3 up to y 70
    EXPECT_EQ(At(c, 143, 73), PlotBackground);        // slot 5: Kp 9 ends at y 94
    EXPECT_NE(At(c, 143, 100), PlotBackground);
    EXPECT_EQ(At(c, 170, 40), 0xFF00FF00u);           // slot 7: Kp 12 reaches y 22, above the frame
    EXPECT_EQ(qAlpha(At(c, 116, 40)), 0);
}

TEST(KpChart, BarsAreHalfTransparentPresentSlotsOpaque)
{
    KpChartInput in = BaseInput();
    in.forecastIndex = 5;
    in.presentSlot = 22;
    const KpChart c = DrawKpChart(in);
    const int y = 286;  // Kp 1, inside every bar of Kp 2
    // Half-transparent green over the night sky.
    const QRgb half = At(c, SlotMiddle[21], y);
    EXPECT_EQ(qAlpha(half), 255);
    EXPECT_NEAR(qGreen(half), (255 + 0x18) / 2, 3);
    EXPECT_NEAR(qBlue(half), 0x37 / 2, 3);
    EXPECT_EQ(At(c, SlotMiddle[22], y), 0xFF00FF00u);
    EXPECT_EQ(At(c, SlotMiddle[23], y), 0xFF00FF00u);
    EXPECT_EQ(At(c, SlotMiddle[0], y), half);

    in.presentSlot = 10;
    const KpChart d = DrawKpChart(in);
    for (int s : {10, 11, 12})
        EXPECT_EQ(At(d, SlotMiddle[s], y), 0xFF00FF00u) << s;
    EXPECT_EQ(At(d, SlotMiddle[13], y), half);
    EXPECT_EQ(At(d, SlotMiddle[9], y), half);
}

TEST(KpChart, TextsOfTheAxesAndTitles)
{
    const KpChart c = DrawKpChart(BaseInput());
    const QStringList& t = c.texts;
    EXPECT_EQ(t.mid(0, 4), (QStringList{"Thu", "Fri", "Sat", "Sun"}));  // the right end: the day after
    for (const char* s : {"NOAA-SWPC Activity Report", "UNIVERSAL TIME (UT)", "Day one: Thu 03.07.2025", "0", "2",
                          "4", "6", "8", "10", "G1", "G2", "G3", "G4", "G5", "Kp INDEX"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(s))) << s;
    EXPECT_FALSE(t.contains(QStringLiteral("1")));
    // Without a selected slot: no slot texts, table, highlight or outline.
    EXPECT_FALSE(t.contains(QStringLiteral("Hemispherical Power")));
    EXPECT_FALSE(t.contains(QStringLiteral("Time issued")));
}

TEST(KpChart, SlotTextsAndSummaryTable)
{
    KpChartInput in = BaseInput();
    in.kp[23] = 5.0;
    in.kp[2] = 6.0;
    in.forecastIndex = 23;
    in.lastForecastTime = astro::EncodeDateTime(2025, 7, 2, 12, 5, 0);
    in.kpNow = 2.5;
    in.kpMax3Day = 6.0;
    in.kpMin3Day = 2.0;
    in.stormIntervalCount = 2;
    const KpChart c = DrawKpChart(in);
    const QStringList expected = {"05.07.2025", "21-00UT Kp=5.00", "Hemispherical Power", "69 GW", "Time issued",
                                  "12:05", "Kp Now", "2", "Maximum Kp", "6", "Minimum  Kp", "2",
                                  "Number of storms", "2", "Storm hours", "6"};
    ASSERT_GE(c.texts.size(), expected.size());
    EXPECT_EQ(c.texts.mid(c.texts.size() - expected.size()), expected);
}

TEST(KpChart, HemisphericPowerRow)
{
    const std::pair<double, const char*> cases[] = {{0, "5 GW"}, {3, "36 GW"}, {5, "69 GW"}, {6, "99 GW"},
                                                    {9, "345 GW"}};
    for (const auto& [kp, text] : cases) {
        KpChartInput in = BaseInput();
        in.forecastIndex = 0;
        in.kp[0] = kp;
        const KpChart c = DrawKpChart(in);
        const int row = c.texts.indexOf(QStringLiteral("Hemispherical Power"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(c.texts.value(row + 1), QString::fromLatin1(text)) << kp;
    }
}

TEST(KpChart, PlotFrameSlotEdgesAndKpScaleAtFixedPixels)
{
    KpChartInput in = BaseInput();
    in.kp[6] = 3.0;
    in.kp[7] = 1.0;
    const KpChart c = DrawKpChart(in);
    // The white frame, 3 pixels wide, on x 70 and 390 and y 70 and 310.
    for (QPoint p : {QPoint(230, 70), QPoint(130, 310), QPoint(70, 100), QPoint(390, 100)})
        EXPECT_EQ(At(c, p.x(), p.y()), 0xFFFFFFFFu) << p.x() << "," << p.y();
    EXPECT_EQ(qAlpha(At(c, 230, 66)), 0);           // above the frame
    EXPECT_EQ(qAlpha(At(c, 395, 150)), 0);          // right of it
    EXPECT_EQ(At(c, 230, 74), PlotBackground);      // just inside
    // Slot edges on whole pixels, 40 pixels apart every third slot: the
    // black outlines of neighbouring Kp 2 bars.
    // Each outline, 2 pixels wide on x, covers exactly the pixel columns
    // x - 1 and x.
    for (int x : {110, 150, 190, 230, 270, 310, 350}) {
        EXPECT_EQ(At(c, x - 1, 290), 0xFF000000u) << x;
        EXPECT_EQ(At(c, x, 290), 0xFF000000u) << x;
        EXPECT_NE(At(c, x - 2, 290), 0xFF000000u) << x;  // inside the bar on the left
        EXPECT_NE(At(c, x + 1, 290), 0xFF000000u) << x;  // inside the bar on the right
    }
    // Kp 3 of slot 6 ends at y = 310 - 72 = 238, Kp 1 of slot 7 at 286.
    EXPECT_EQ(At(c, 156, 238), 0xFF000000u);
    EXPECT_EQ(At(c, 156, 234), PlotBackground);
    EXPECT_NE(At(c, 156, 245), PlotBackground);
    EXPECT_EQ(At(c, 170, 286), 0xFF000000u);
    EXPECT_EQ(At(c, 170, 281), PlotBackground);
}

TEST(KpChart, TitlesAndDayNamesStandWhereTheyAreCentred)
{
    const QImage img = DrawKpChart(BaseInput()).image;
    // The title centred on (230, 24), the first day on (230, 50) and the axis
    // name on (230, 358): each text's ink centred on x 230 and near its y
    // (bold 18 px: capitals about 13 px high, some letters below the line).
    struct Line { int y; int top, bottom; } lines[] = {{24, 8, 37}, {50, 38, 62}, {358, 343, 372}};
    for (const Line& l : lines) {
        const QRect box = InkBox(img, QRect(0, l.top, 450, l.bottom - l.top + 1));
        ASSERT_FALSE(box.isEmpty()) << l.y;
        EXPECT_NEAR((box.left() + box.right()) / 2.0, 230, 2) << l.y;
        EXPECT_NEAR((box.top() + box.bottom()) / 2.0, l.y, 3) << l.y;
        EXPECT_GT(box.width(), 150) << l.y;
    }
    // Day names centred on the day lines x = 70, 70 + 8 x 40/3, 70 + 16 x 40/3,
    // 390, and on y 330 (between the ticks, which end at y 320, and the axis
    // name).
    const QRect dayBand = InkBox(img, QRect(0, 322, 450, 27));
    ASSERT_FALSE(dayBand.isEmpty());
    EXPECT_NEAR((dayBand.top() + dayBand.bottom()) / 2.0, 330, 3);
    const std::vector<double> days = InkRunCentres(img, 322, 348);
    ASSERT_EQ(days.size(), 4u);
    const double at[] = {70, 176.67, 283.33, 390};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(days[static_cast<size_t>(i)], at[i], 2) << i;
}

TEST(KpChart, TableColumnsStartAt70And300)
{
    KpChartInput in = BaseInput();
    in.forecastIndex = 5;
    const QImage img = DrawKpChart(in).image;
    // Seven rows from y 422, 23.4 apart; labels from x 70, values from x 300.
    for (int r = 0; r < 7; ++r) {
        const double y = 422 + 23.4 * r;
        const int top = static_cast<int>(y) - 9, bottom = static_cast<int>(y) + 8;
        const QRect label = InkBox(img, QRect(0, top, 290, bottom - top + 1));
        const QRect value = InkBox(img, QRect(290, top, 160, bottom - top + 1));
        ASSERT_FALSE(label.isEmpty()) << r;
        ASSERT_FALSE(value.isEmpty()) << r;
        EXPECT_GE(label.left(), 70) << r;
        EXPECT_LE(label.left(), 73) << r;
        EXPECT_GE(value.left(), 300) << r;
        EXPECT_LE(value.left(), 303) << r;
        EXPECT_NEAR((label.top() + label.bottom()) / 2.0, y, 3) << r;
        EXPECT_NEAR((value.top() + value.bottom()) / 2.0, y, 3) << r;
    }
    // The slot's date and hours centred on (230, 378) and (230, 396).
    for (int y : {378, 396}) {
        const QRect box = InkBox(img, QRect(0, y - 7, 450, 14));
        ASSERT_FALSE(box.isEmpty()) << y;
        EXPECT_NEAR((box.left() + box.right()) / 2.0, 230, 2) << y;
    }
}

TEST(KpChart, KpAxisTitleReadsUpwardsLeftOfTheNumbers)
{
    const QImage img = DrawKpChart(BaseInput()).image;
    // "Kp INDEX" turned a quarter left, centred on (70 - 2 w, 190), w being
    // the width of "10" in bold 18 px: two DejaVu Sans Bold digits of
    // 1425/2048 em are 25.05 px, so the centre lies at x 19.9. Left of x 42
    // nothing else is drawn between the numbers' rows.
    const QRect box = InkBox(img, QRect(0, 100, 42, 180));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GT(box.height(), 3 * box.width());  // standing, not lying
    EXPECT_NEAR((box.top() + box.bottom()) / 2.0, 190, 2);
    EXPECT_NEAR((box.left() + box.right()) / 2.0, 19.9, 3);
    // Read upwards, the letters' tops point left and "Kp" stands at the
    // bottom, the tail of its "p" reaching right beyond the capitals, where
    // "EX" at the top has none.
    auto rightmost = [&](int top, int bottom) { return InkBox(img, QRect(0, top, 42, bottom - top + 1)).right(); };
    EXPECT_GT(rightmost(box.bottom() - 24, box.bottom()), rightmost(box.top(), box.top() + 24) + 2);
}

TEST(KpDialPictures, FaceAndNeedle)
{
    const QImage face = MakeKpDialFace(80);
    ASSERT_EQ(face.size(), QSize(80, 80));
    // Left end green, top yellow-to-orange, right end red, lower half empty.
    EXPECT_EQ(face.pixel(8, 38), 0xFF00FF00u);
    EXPECT_EQ(face.pixel(72, 38), 0xFFFF0000u);
    EXPECT_EQ(qAlpha(face.pixel(40, 70)), 0);
    const QImage needle = MakeKpDialNeedle(80);
    EXPECT_GT(qAlpha(needle.pixel(40, 15)), 0);  // points up
    EXPECT_EQ(qAlpha(needle.pixel(40, 70)), 0);
}
