/*
 * Paints one day's Sun and Moon elevations into a single picture and, for a click, decides which
 * body was meant. DrawSunMoonElevationChart prepares a transparent image and turns whatever the
 * painting throws into a flag; PaintChart does the drawing and fills the result as it goes, so an
 * interrupted chart keeps its earlier parts. The vertical scale is fixed first, because ground,
 * grid, curves, symbols and dark limits take their y from it. Drawing order is stacking order:
 * later shapes lie over earlier ones.
 */
#include "skyviews/ElevationChart.h"

#include "astro/Angles.h"
#include "astro/DateTime.h"
#include "astro/NumberFormat.h"
#include "astro/Planets.h"
#include "paint/Painting.h"
#include "paint/ViewFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace skyviews {

namespace {

constexpr QRgb White = 0xFFFFFFFFu;
constexpr QRgb Black = 0xFF000000u;
constexpr QRgb Orange = 0xFFFFA500u;
constexpr QRgb Yellow = 0xFFFFFF00u;
constexpr QRgb Brown = 0xFFA52A2Au;
constexpr QRgb Red = 0xFFFF0000u;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// "hh:mm" of a moment or a time of day.
QString HourMinute(double t) { return Q(astro::FormatHourMinute(t)); }

// Elevations and azimuths in the chart's texts: 4 significant digits, 1 decimal.
QString Degrees(double v) { return Q(astro::FormatFixed(v, 4, 1)); }

// Shape helpers on the painter p_ of the base class. Those that change pen, brush or opacity do so
// between save and restore, so no setting leaks into the next shape or text. The colours used here
// are opaque; how strongly a shape shows comes from its opacity argument.
class Canvas : public forecast::ChartTexts {
public:
    using ChartTexts::ChartTexts;

    void Line(QPointF a, QPointF b, QRgb colour, double width, double opacity,
              Qt::PenStyle style = Qt::SolidLine)
    {
        p_.save();
        p_.setOpacity(opacity);
        p_.setPen(Pen(colour, width, style));
        p_.drawLine(a, b);
        p_.restore();
    }
    void FillRect(const QRectF& r, QRgb colour, double opacity)
    {
        p_.save();
        p_.setOpacity(opacity);
        p_.fillRect(r, QColor::fromRgba(colour));
        p_.restore();
    }
    void OutlineRect(const QRectF& r, QRgb colour, double width, double opacity)
    {
        p_.save();
        p_.setOpacity(opacity);
        p_.setPen(Pen(colour, width, Qt::SolidLine));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(r);
        p_.restore();
    }
    void FillPolygon(const QPolygonF& poly, QRgb colour, double opacity)
    {
        p_.save();
        p_.setOpacity(opacity);
        p_.setPen(Qt::NoPen);
        p_.setBrush(QColor::fromRgba(colour));
        p_.drawPolygon(poly);
        p_.restore();
    }
    void OutlinePolygon(const QPolygonF& poly, QRgb colour, double width, double opacity)
    {
        p_.save();
        p_.setOpacity(opacity);
        p_.setPen(Pen(colour, width, Qt::SolidLine));
        p_.setBrush(Qt::NoBrush);
        p_.drawPolygon(poly);
        p_.restore();
    }
    // An arc about c; angles in degrees, clockwise on the screen from the x axis.
    void Arc(QPointF c, double radius, double start, double sweep, QRgb colour, double width, double opacity)
    {
        QPainterPath path;
        const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
        // Qt counts arc angles anticlockwise, hence both minus signs: start 45 and sweep 120 are
        // passed as -45 and -120, which runs through the bottom of the circle. Without arcMoveTo,
        // arcTo would join the arc to the empty path's origin (0, 0) by a line.
        path.arcMoveTo(box, -start);
        path.arcTo(box, -start, -sweep);
        p_.save();
        p_.setOpacity(opacity);
        p_.setPen(Pen(colour, width, Qt::SolidLine));
        p_.setBrush(Qt::NoBrush);
        p_.drawPath(path);
        p_.restore();
    }
    void FillEllipse(const QRectF& box, QRgb colour, double opacity)
    {
        p_.save();
        p_.setOpacity(opacity);
        p_.setPen(Qt::NoPen);
        p_.setBrush(QColor::fromRgba(colour));
        p_.drawEllipse(box);
        p_.restore();
    }
    void Circle(QPointF c, double radius, QRgb colour, double width)
    {
        // No opacity is set here: the ring takes the painter's current one, which the other
        // helpers put back after use.
        p_.save();
        p_.setPen(Pen(colour, width, Qt::SolidLine));
        p_.setBrush(Qt::NoBrush);
        p_.drawEllipse(c, radius, radius);
        p_.restore();
    }
    void Picture(const QRectF& box, const QImage& image)
    {
        if (!image.isNull())
            p_.drawImage(box, image);
    }

private:
    static QPen Pen(QRgb colour, double width, Qt::PenStyle style)
    {
        // Flat caps end a stroke exactly at its end points, so grid lines stop at the frame and
        // ticks keep their length. Miter joins keep the frame's corners and the tips of the rays
        // pointed.
        return QPen(QBrush(QColor::fromRgba(colour)), width, style, Qt::FlatCap, Qt::MiterJoin);
    }
};

// Works from the whole day to the single hour: scale and curves first, then the symbols at the
// marked hour, then texts and table from positions computed for that hour. The painter must
// already be open on the chart's image.
void PaintChart(QPainter& painter, ElevationChart& out, const ElevationChartInput& in)
{
    const SunMoonTables& t = in.tables;
    Canvas c(painter, out.texts);
    const ElevationScale scale = ElevationScaleFor(t.MinElevation);
    auto y = [&scale](double e) { return scale.Y(e); };

    c.SetFontSize(18);

    // The ground: the band below the horizon.
    const double y0 = y(0), yb = y(scale.Bottom);
    // Bottom is at most -10, so the horizon lies above the foot of the frame. With Bottom -40 the
    // span is 130, y0 is 70 + 240 x 90 / 130 = 236.2 and yb is 310.
    if (y0 >= ElevationPlotTop && y0 <= ElevationPlotBottom && yb >= ElevationPlotTop && yb <= ElevationPlotBottom)
        c.FillRect(QRectF(QPointF(ElevationPlotLeft, y0), QPointF(ElevationPlotRight, yb)), Brown, 0.5);

    c.OutlineRect(QRectF(ElevationPlotLeft, ElevationPlotTop, ElevationPlotWidth, ElevationPlotHeight), White, 3,
                  1.0);

    // The elevation scale with its grid.
    for (int e = scale.Bottom; e <= 90; ++e) {
        // Counting by remainder ties the lines to 0 and not to Bottom: with Bottom -70 and a step
        // of 40 they fall at -40, 0, 40 and 80. The remainder of a negative multiple is also 0, so
        // the test works below the horizon.
        if (e % scale.LabelStep != 0)
            continue;
        const double ye = y(e);
        c.Line({ElevationPlotLeft, ye}, {ElevationPlotLeft - 5, ye}, White, 3, 1.0);
        const QString label = ElevationLabel(e);
        // Centred three quarters of its own width left of the frame, a label ends a quarter of its
        // width short of the frame, whatever the font.
        c.Centred({ElevationPlotLeft - 0.75 * c.TextWidth(label), ye}, label);
        if (e == 0)
            c.Line({ElevationPlotLeft, ye}, {ElevationPlotRight, ye}, White, 4, 0.3);
        else
            c.Line({ElevationPlotLeft, ye}, {ElevationPlotRight, ye}, White, 3, 0.2);
    }

    // The hour scale and the two curves, the Sun's over the Moon's.
    for (int i = 0; i < HourCount; ++i) {
        // Hour 24 is the frame's right edge, x 70 + 320 = 390; a later table entry would fall
        // outside the plot.
        if (i > 24)
            continue;
        const double x = HourX(i);
        if (i % 2 == 0)
            c.Line({x, ElevationPlotBottom}, {x, ElevationPlotBottom + 5}, White, 3, 1.0);
        // Multiples of 6 are even too, so the 10 pixel tick here covers the 5 pixel one just
        // drawn.
        if (i % 6 == 0) {
            c.Line({x, ElevationPlotBottom}, {x, ElevationPlotBottom + 10}, White, 3, 1.0);
            c.Centred({x, 330}, HourMinute(t.HourTime.at(i)));
            c.Line({x, ElevationPlotBottom}, {x, ElevationPlotTop}, White, 3, 0.2);
        }
        // Each segment needs the next hour's value, so the last one starts at hour 23: 25 values
        // give 24 segments.
        if (i < 24) {
            const double x1 = HourX(i + 1);
            c.Line({x, y(t.MoonElevationTable.at(i))}, {x1, y(t.MoonElevationTable.at(i + 1))}, Yellow, 6, 0.5);
            c.Line({x, y(t.SunElevationTable.at(i))}, {x1, y(t.SunElevationTable.at(i + 1))}, Orange, 6, 0.5);
        }
    }

    // The marked hour.
    const int hour = t.HourIndex;
    const double xh = HourX(hour);
    const double ys = y(t.SunElevationTable.at(hour));
    const double ym = y(t.MoonElevationTable.at(hour));

    // A click picks the curve nearer to it; a tie goes to the Moon.
    if (in.clickY != 0) {
        // Only the height of the click counts, measured against both curves at the marked hour.
        // With the Sun at y 200 and the Moon at y 120, a click at 150 is 50 from the Sun and 30
        // from the Moon, so the Moon is picked.
        const double clicked = in.clickY;
        const bool moon = std::fabs(ym - clicked) <= std::fabs(ys - clicked);
        out.pickedBody = moon ? astro::MoonIndex : astro::SunIndex;
        const double elevation = moon ? t.MoonElevationTable.at(hour) : t.SunElevationTable.at(hour);
        // The elevation spoken is the value of the hourly table, the one the curve is drawn from;
        // the information table further down computes its own for the same hour.
        out.announcement = QString::fromLatin1(moon ? "Moon elevation " : "Sun elevation ") + Degrees(elevation) +
                           QStringLiteral(" degrees at ") + QString::number(hour) + QStringLiteral(" UT");
        // Drawn before the symbols, yet not hidden by the Sun: at Kp 9 the longest ray reaches 0.7
        // x 9 + 15 = 21.3 pixels, inside the ring's 24.
        c.Circle({xh, moon ? ym : ys}, 24, Red, 2);
    }

    // The Sun symbol, whatever the Sun's elevation: a disc inside rays that
    // grow with Kp, and a face.
    QPolygonF disc, rays;
    for (int k = 0; k <= 24; ++k) {
        const double a = 15.0 * k;
        // The angles are multiples of 15, so their remainder by 10 alternates between 0 and 5 and
        // makes short and long rays in turn. With Kp 3 the radii are 12.1 and 17.1; the last
        // point, at 360 degrees, repeats the first and closes the shape.
        const double r = 0.7 * in.kpValue + 10 + (static_cast<long long>(std::nearbyint(a)) % 10);
        const double s = std::sin(a * astro::DegToRad), co = std::cos(a * astro::DegToRad);
        disc << QPointF(xh + 10 * s, ys - 10 * co);
        rays << QPointF(xh + r * s, ys - r * co);
    }
    // Both shapes are filled before either is outlined, so the disc's fill
    // never covers the rays' outline where the two meet.
    c.FillPolygon(rays, Orange, 0.7);
    c.FillPolygon(disc, Orange, 1.0);
    c.OutlinePolygon(rays, White, 2, 0.9);
    c.OutlinePolygon(disc, White, 2, 0.9);
    c.Arc({xh, ys}, 5, 45, 120, Black, 2, 0.7);
    c.FillEllipse(QRectF(QPointF(xh - 5, ys - 5), QPointF(xh - 1, ys - 1)), Black, 0.7);
    c.FillEllipse(QRectF(QPointF(xh + 1, ys - 5), QPointF(xh + 5, ys - 1)), Black, 0.7);

    c.Picture(QRectF(QPointF(xh - 17, ym - 17), QPointF(xh + 17, ym + 17)), in.moonPicture);

    // Titles.
    c.Centred({230, 24}, QStringLiteral("Sun and Moon Elevation"));
    c.Centred({230, 358}, QStringLiteral("UNIVERSAL TIME (UT)"));
    c.Centred({230, 50}, in.siteLine);
    // Set only after the line has been drawn, so it stays false when the painting stops earlier;
    // an empty site line also sets it.
    out.siteLineDrawn = true;
    c.Rotated({ElevationPlotLeft - 2 * c.TextWidth(QStringLiteral("G5")), 190}, QStringLiteral("ELEVATION (DEG.)"),
              -astro::Pi / 2);

    // Positions at the marked hour, from a private planet table.
    astro::TPlanetTable table{};
    const TDateTime when = t.HourTime.at(hour);
    double sunAz = 0, sunEl = 0, moonAz = 0, moonEl = 0;
    astro::BodyAzimuthAltitude(table, astro::SunIndex, sunAz, sunEl, in.siteLatitude, in.siteLongitude, when);
    astro::BodyAzimuthAltitude(table, astro::MoonIndex, moonAz, moonEl, in.siteLatitude, in.siteLongitude, when);
    const double moonPhase = table[astro::MoonIndex].Phase;

    c.SetFontSize(16);
    c.Centred({230, 378}, Q(astro::FormatLongDate(t.HourTime.at(0))));
    c.Centred({230, 396}, QLatin1Char('-') + Q(TwilightName(sunEl)) + QLatin1Char('-'));

    // The dark period: the Sun below -10 degrees. Each limit is drawn only
    // when the day has it.
    if (t.DarkLimitFound) {
        c.Line({ElevationPlotLeft, y(DarkLimitElevation)}, {ElevationPlotRight, y(DarkLimitElevation)}, Orange, 2,
               0.7, Qt::DotLine);
        // Turns a time of day into x by its share of an hour column: 21600 seconds are 6 columns
        // of 13.33 pixels, which gives 70 + 80 = 150.
        auto limitX = [](double timeOfDay) {
            return ElevationPlotLeft + HourColumnWidth * astro::SecondOfTheDay(timeOfDay) / 3600.0;
        };
        const std::optional<double> limits[2] = {t.SunRiseMinus10Time, t.SunSetMinus10Time};
        const QString names[2] = {QStringLiteral("T1"), QStringLiteral("T2")};
        for (const auto& limit : limits)
            if (limit)
                c.Line({limitX(*limit), y0}, {limitX(*limit), ElevationPlotBottom}, Orange, 2, 0.7, Qt::DotLine);
        // A second pass, so that both names lie over both dotted lines. A limit the day lacks gets
        // neither line nor name, and the caption shows "-" for its time.
        for (int k = 0; k < 2; ++k) {
            if (!limits[k])
                continue;
            const double x = limitX(*limits[k]);
            c.Centred({x, ElevationPlotBottom - c.TextHeight()}, names[k]);
            c.Line({x, ElevationPlotBottom}, {x, ElevationPlotBottom - 5}, White, 2, 1.0);
        }
        auto timeText = [](const std::optional<double>& v) { return v ? HourMinute(*v) : QStringLiteral("-"); };
        c.Rotated({ElevationPlotRight + c.TextWidth(QStringLiteral("G5")), 190},
                  QString::fromUtf8("-10\u00B0 @ T1 ") + timeText(t.SunRiseMinus10Time) + QStringLiteral(" T2 ") +
                      timeText(t.SunSetMinus10Time),
                  -astro::Pi / 2);
    }

    // The information table.
    c.SetFontSize(18);
    const QString deg = QString::fromUtf8("\u00B0");
    // With the Sun at or below the horizon the estimate is not called at all, since its air mass
    // term breaks down a few degrees below it.
    const QString irradiance =
        sunEl <= 0 ? QStringLiteral("-")
                   : Q(astro::FormatFixed(IrradianceEstimate(sunEl), 4, 0)) + QString::fromUtf8(" W/m\u00B2");
    const QString rows[9][2] = {
        {QStringLiteral("Period"), Q(DayPhaseName(t, sunEl, when))},
        {QStringLiteral("Time"), Q(astro::FormatLongTime(when)) + QStringLiteral(" UT")},
        {QStringLiteral("Irradiance"), irradiance},
        {QStringLiteral("Sun"), QStringLiteral("EL ") + Degrees(sunEl) + deg + QStringLiteral(" AZ ") + Degrees(sunAz) + deg},
        {QStringLiteral("- Rise"), Q(t.SunRiseText)},
        {QStringLiteral("- Set"), Q(t.SunSetText)},
        {QStringLiteral("Moon (") + Q(astro::FormatFixed(moonPhase, 4, 0)) + QStringLiteral("%)"),
         QStringLiteral("EL ") + Degrees(moonEl) + deg + QStringLiteral(" AZ ") + Degrees(moonAz) + deg},
        {QStringLiteral("- Rise"), Q(t.MoonRiseText)},
        {QStringLiteral("- Set"), Q(t.MoonSetText)},
    };
    // Values start at x 190; a label too wide for its column ("Moon (100%)"
    // in the shipped typeface) pushes its own value one blank further right.
    for (int r = 0; r < 9; ++r) {
        // Rows are 1.3 times the 18 pixel font apart, 23.4 pixels: the first is at y 422 and the
        // ninth at 609.2, within the picture's 675.
        const double row = 422 + r * 1.3 * 18;
        c.FromLeft(70, row, rows[r][0]);
        const double valueX = std::max(190.0, 70 + c.TextWidth(rows[r][0] + QLatin1Char(' ')));
        c.FromLeft(valueX, row, rows[r][1]);
    }
}

}  // namespace

ElevationScale ElevationScaleFor(double MinElevation)
{
    // Infinities are refused as well as NaN; neither could be turned into an integer below.
    if (!std::isfinite(MinElevation))
        throw std::domain_error("ElevationScaleFor: elevation is not a number");
    // Half as much again as the minimum leaves room under the curves: -25 gives -37.5, rounded to
    // -38, cut towards zero to -30, and less 10 makes a bottom of -40. The floor of -1000 keeps
    // the product within the integer's range.
    const long long rounded = static_cast<long long>(std::nearbyint(1.5 * std::fmax(-1000.0, MinElevation)));
    long long bottom = (rounded / 10) * 10 - 10;
    if (bottom < -90)
        bottom = -90;
    // A day whose minimum is well above the horizon would otherwise lose the horizon line: 20
    // gives 30 - 10 = 20, replaced here by -10.
    if (bottom >= 0)
        bottom = -10;
    ElevationScale s;
    s.Bottom = static_cast<int>(bottom);
    s.Span = 90 - s.Bottom;
    const int tens = s.Span / 10;
    // The span is a multiple of 10, so the division is exact: 130 gives 13 and a step of 20, 160
    // gives 16 and a step of 40.
    s.LabelStep = tens < 7 ? 10 : tens < 16 ? 20 : 40;
    return s;
}

QString ElevationLabel(int elevation)
{
    // A blank stands in for the minus sign, so the two-digit labels of the scale have three
    // characters on either side of the horizon.
    if (elevation > 0)
        return QLatin1Char(' ') + QString::number(elevation);
    if (elevation < 0)
        return QLatin1Char('-') + QString::number(std::abs(elevation));
    return QStringLiteral("  0");
}

double IrradianceEstimate(double elevation)
{
    // The model works on the zenith angle. An elevation of 30 degrees gives z 60, an air mass of
    // about 1.99 and roughly 842 W/m^2.
    const double z = 90.0 - elevation;
    // The base of the power equals the elevation plus 6.07995; below about -6.08 degrees it turns
    // negative and the result is NaN.
    const double airMass = 1.0 / (std::cos(z * astro::DegToRad) + 0.50572 * std::pow(96.07995 - z, -1.6364));
    return 1488.3 * std::pow(0.7, std::pow(airMass, 0.678));
}

ElevationChart DrawSunMoonElevationChart(const ElevationChartInput& in)
{
    ElevationChart chart;
    // Equal extremes mean there is no curve to show, and the result keeps its null image. A NaN
    // minimum passes this test, but ElevationScaleFor then throws and the chart comes back as
    // failed.
    if (in.tables.MaxElevation == in.tables.MinElevation)
        return chart;
    chart.image = QImage(ElevationChartWidth, ElevationChartHeight, QImage::Format_ARGB32_Premultiplied);
    if (chart.image.isNull())
        return chart;
    // A new QImage has undefined pixels, so it must be cleared before anything translucent is
    // painted on it.
    chart.image.fill(Qt::transparent);
    QPainter p(&chart.image);
    if (!p.isActive())
        return chart;
    // Set before painting starts: a chart that fails half way counts as both drawn and failed.
    chart.drawn = true;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    try {
        PaintChart(p, chart, in);
    } catch (...) {
        chart.failed = true;  // the part drawn so far is kept
    }
    // Closes the painter before the image is handed back, so the caller never gets one that is
    // still being painted on.
    p.end();
    return chart;
}

}  // namespace skyviews
