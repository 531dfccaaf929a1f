// The three-day Kp chart of the FCST tab and the Kp dial pictures, painted
// into QImages from plain inputs.
#pragma once

#include "forecast/KpForecast.h"

#include <QImage>
#include <QRectF>
#include <QStringList>

namespace forecast {

// Picture geometry in bitmap pixels.
inline constexpr int ChartWidth = 450;
inline constexpr int ChartHeight = 675;
inline constexpr double PlotLeft = 70, PlotTop = 70, PlotWidth = 320, PlotHeight = 240;
inline constexpr double PlotRight = PlotLeft + PlotWidth, PlotBottom = PlotTop + PlotHeight;
// The night-sky colour of the plot area.
inline constexpr QRgb PlotBackground = 0xFF001837u;

// The x range of slot i (0..23) and the y of a Kp.
double SlotLeft(int slot);
double SlotRight(int slot);
double KpY(double kp);
// The bar of a slot: from the bottom of the plot up to its Kp.
QRectF SlotBar(int slot, double kp);

struct KpChartInput {
    KpTable times{};           // ForecastTimes
    KpTable kp{};              // ForecastKp
    int forecastIndex = -1;    // the slot shown; -1 none
    TDateTime lastForecastTime = 0;
    double kpNow = 0, kpMax3Day = 0, kpMin3Day = 0;
    int stormIntervalCount = 0;
    int presentSlot = -1;      // FindSlotNow of the present moment
};

struct KpChart {
    QImage image;              // ChartWidth x ChartHeight, transparent outside the plot
    QStringList texts;         // every text drawn, in drawing order
};

// Paints the whole chart. Never throws; a failure leaves the part drawn so far.
KpChart DrawKpChart(const KpChartInput& in);

// The Kp dial face: an upper half-ring of coloured segments from green at the
// left through yellow and orange to red at the right.
QImage MakeKpDialFace(int size);
// The dial's needle, pointing straight up from the centre; it is turned by
// Kp x 20 - 90 degrees about the centre.
QImage MakeKpDialNeedle(int size);

}  // namespace forecast
