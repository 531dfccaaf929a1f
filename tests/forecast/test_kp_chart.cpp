// The three-day Kp chart, rendered offscreen.
#include "forecast/KpChart.h"

#include "astro/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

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

int MidX(int slot) { return static_cast<int>((SlotLeft(slot) + SlotRight(slot)) / 2); }

QRgb At(const KpChart& c, int x, int y) { return c.image.pixel(x, y); }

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
        // A row wholly under the 3-pixel outline of the bar's top edge.
        const int top = static_cast<int>(std::floor(KpY(kp) - 0.5));
        EXPECT_EQ(At(c, MidX(3), top), colour) << kp;
        EXPECT_EQ(At(c, static_cast<int>(SlotLeft(3)), 300), colour) << kp;  // left side
    }
}

TEST(KpChart, BarOfKp10ReachesTheFrameTopAndHigherValuesAreNotClipped)
{
    KpChartInput in = BaseInput();
    in.kp[3] = 10.0;   // opaque green: 10 has no colour of its own
    in.kp[5] = 9.0;
    in.kp[7] = 12.0;
    const KpChart c = DrawKpChart(in);
    EXPECT_EQ(At(c, MidX(3), 73), 0xFF00FF00u);
    EXPECT_EQ(At(c, MidX(5), 73), PlotBackground);  // Kp 9 ends 24 px lower
    EXPECT_NE(At(c, MidX(5), 100), PlotBackground);
    EXPECT_EQ(At(c, MidX(7), 40), 0xFF00FF00u);     // above the frame
    EXPECT_EQ(qAlpha(At(c, MidX(3), 40)), 0);
}

TEST(KpChart, BarsAreHalfTransparentPresentSlotsOpaque)
{
    KpChartInput in = BaseInput();
    in.forecastIndex = 5;
    in.presentSlot = 22;
    const KpChart c = DrawKpChart(in);
    const int y = static_cast<int>(KpY(1.0));
    // Half-transparent green over the night sky.
    const QRgb half = At(c, MidX(21), y);
    EXPECT_EQ(qAlpha(half), 255);
    EXPECT_NEAR(qGreen(half), (255 + 0x18) / 2, 3);
    EXPECT_NEAR(qBlue(half), 0x37 / 2, 3);
    EXPECT_EQ(At(c, MidX(22), y), 0xFF00FF00u);
    EXPECT_EQ(At(c, MidX(23), y), 0xFF00FF00u);
    EXPECT_EQ(At(c, MidX(0), y), half);

    in.presentSlot = 10;
    const KpChart d = DrawKpChart(in);
    for (int s : {10, 11, 12})
        EXPECT_EQ(At(d, MidX(s), y), 0xFF00FF00u) << s;
    EXPECT_EQ(At(d, MidX(13), y), half);
    EXPECT_EQ(At(d, MidX(9), y), half);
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
