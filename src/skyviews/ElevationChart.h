// The Sun and Moon elevation chart of the SUN tab: the elevations of both
// bodies over the UT day of the tables, the marked hour with the Sun symbol
// and the Moon picture, the dark period below -10 degrees and an information
// table, painted into a QImage.
#pragma once

#include "skyviews/SunMoonTables.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace skyviews {

// Picture size in bitmap pixels.
inline constexpr int ElevationChartWidth = 450;
inline constexpr int ElevationChartHeight = 675;
// The plot frame. The chart leaves it transparent above the horizon, so a
// sky-brightness picture of the frame's size can lie under it.
inline constexpr double ElevationPlotLeft = 70, ElevationPlotTop = 70;
inline constexpr double ElevationPlotWidth = 320, ElevationPlotHeight = 240;
inline constexpr double ElevationPlotRight = ElevationPlotLeft + ElevationPlotWidth;
inline constexpr double ElevationPlotBottom = ElevationPlotTop + ElevationPlotHeight;
// Width of one hour column.
inline constexpr double HourColumnWidth = ElevationPlotWidth / 24.0;

// The vertical scale: 90 degrees at the top of the frame, Bottom at its foot.
struct ElevationScale {
    int Bottom = -10;    // a multiple of 10 in -90 .. -10
    int Span = 100;      // 90 - Bottom
    int LabelStep = 20;  // degrees between labelled grid lines
    // y of an elevation inside the frame, 0 at 90 degrees and
    // ElevationPlotHeight at Bottom.
    double FrameY(double elevation) const { return ElevationPlotHeight * (90.0 - elevation) / Span; }
    // y of an elevation in the chart.
    double Y(double elevation) const { return ElevationPlotTop + FrameY(elevation); }
};

// The scale for the smallest hourly elevation of the day: the bottom is
// (Round(1.5 x MinElevation) div 10) x 10 - 10, at least -90, and -10 when
// that is not negative. Labels every 20 degrees for spans up to 150 and every
// 40 above (10 below a span of 70, which the bottom never allows).
// A NaN throws std::domain_error.
ElevationScale ElevationScaleFor(double MinElevation);

// The label of a scale line: " 20", "-40", "  0".
QString ElevationLabel(int elevation);

// x of hour i (0..24) on the chart.
inline constexpr double HourX(double i) { return ElevationPlotLeft + i * HourColumnWidth; }

// Clear-sky irradiance (W/m^2) for a Sun elevation in degrees: Meinel's
// model with the Kasten and Young air mass.
double IrradianceEstimate(double elevation);

struct ElevationChartInput {
    SunMoonTables tables;
    double kpValue = 3.0;                  // grows the Sun symbol's rays
    double siteLatitude = 0, siteLongitude = 0;
    QImage moonPicture;                    // drawn at the Moon's place; none when null
    QString siteLine;                      // the site line written under the title
    int clickY = 0;                        // bitmap y of a click to announce; 0 none
};

struct ElevationChart {
    bool drawn = false;        // false: nothing was drawn (flat tables or no canvas)
    bool failed = false;       // painting stopped at an error; `image` holds the part drawn
    bool siteLineDrawn = false;
    QImage image;              // ElevationChartWidth x ElevationChartHeight
    QStringList texts;         // every text drawn, in drawing order
    int pickedBody = -1;       // a click's choice: 0 the Sun, 1 the Moon
    QString announcement;      // the spoken text of a click, empty without one
};

// Paints the whole chart. Never throws.
ElevationChart DrawSunMoonElevationChart(const ElevationChartInput& in);

}  // namespace skyviews
