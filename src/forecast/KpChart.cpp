/*
 * Draws the Kp chart of 24 three-hour slots, and the face and needle of a Kp dial, as separate
 * images. DrawKpChart prepares the image and painter, and PaintChart then draws from back to
 * front, so the order of its steps decides what covers what. Its text goes through ChartPainter,
 * which is given the chart's text list along with the painter. Bars, outlines and slot edges share
 * the geometry helpers, which keeps a highlighted slot exactly over its first drawing.
 */
#include "forecast/KpChart.h"

#include "astro/Angles.h"
#include "astro/DateTime.h"
#include "astro/NumberFormat.h"
#include "paint/Painting.h"
#include "paint/ViewFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace forecast {

namespace {

constexpr double SlotWidth = PlotWidth / 24.0;
constexpr double KpStep = 24.0;  // pixels per Kp unit
constexpr double ThreeHours = 3.0 / 24.0;

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString TwoDigitsQ(int v) { return Q(astro::TwoDigits(static_cast<std::uint16_t>(v))); }

// "ddd": the short English day name.
QString ShortDayName(TDateTime t) { return QString::fromLatin1(astro::LongDayName(astro::DayOfWeek(t))).left(3); }

QString RoundedText(double v)
{
    const auto r = RoundKp(v);
    return r ? QString::number(*r) : QStringLiteral("NAN");
}

// The square cap extends a line by half its width at both ends, and the miter join keeps the
// corners of bars and frames sharp.
QPen SquarePen(QColor c, double width)
{
    return QPen(QBrush(c), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// Each shape method saves and restores the painter, so its pen, brush and opacity do not leak into
// the text or shapes drawn next.
class ChartPainter : public ChartTexts {
public:
    using ChartTexts::ChartTexts;

    void Line(QPointF a, QPointF b, QColor c, double width, double opacity = 1.0)
    {
        p_.save();
        p_.setOpacity(opacity);
        p_.setPen(SquarePen(c, width));
        p_.drawLine(a, b);
        p_.restore();
    }
    void Bar(const QRectF& r, QRgb fill, QRgb outline, double width)
    {
        p_.save();
        p_.setPen(SquarePen(QColor::fromRgba(outline), width));
        p_.setBrush(QColor::fromRgba(fill));
        p_.drawRect(r);
        p_.restore();
    }
    void Outline(const QRectF& r, QRgb colour, double width)
    {
        p_.save();
        p_.setPen(SquarePen(QColor::fromRgba(colour), width));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(r);
        p_.restore();
    }

};

void PaintChart(QPainter& p, QStringList& log, const KpChartInput& in)
{
    ChartPainter c(p, log);
    // Bold 18 pixels, and the night sky of the plot.
    c.SetFontSize(18);
    p.fillRect(QRectF(PlotLeft, PlotTop, PlotWidth, PlotHeight), QColor::fromRgba(PlotBackground));
    // Day ticks, day names, day lines and the bars.
    for (int i = 0; i <= 24; ++i) {
        // The loop visits 25 slot edges, not 24 slots; edge 24 is the right side of the plot.
        const double x = PlotLeft + i * SlotWidth;
        if (i % 2 == 0)
            c.Line({x, PlotBottom}, {x, PlotBottom + 5}, Qt::white, 3);
        if (i % 8 == 0) {
            c.Line({x, PlotBottom}, {x, PlotBottom + 10}, Qt::white, 3);
            // Edge 24 has no slot of its own. Half a day after slot 23 is well inside the next
            // day: a start at 21:00 gives 09:00, and so the next day's name.
            const TDateTime t = i == 24 ? in.times[23] + 0.5 : in.times[i];
            c.Centred({x, 330}, ShortDayName(t));
            c.Line({x, PlotBottom}, {x, PlotTop}, Qt::white, 3, 0.2);
        }
        // Half transparent here; the present slots are painted again in full colour further down.
        if (i <= 23)
            c.Bar(SlotBar(i, in.kp[i]), KPColor(in.kp[i], 0x80), 0xFF000000u, 2);
    }
    // The white frame of the plot.
    c.Outline(QRectF(PlotLeft, PlotTop, PlotWidth, PlotHeight), 0xFFFFFFFFu, 3);
    // The titles above and below.
    c.Centred({230, 24}, QStringLiteral("NOAA-SWPC Activity Report"));
    c.Centred({230, 358}, QStringLiteral("UNIVERSAL TIME (UT)"));
    c.Centred({230, 50}, QStringLiteral("Day one: ") + ShortDayName(in.times[0]) + QLatin1Char(' ') +
                             Q(astro::FormatLongDate(in.times[0])));
    // The Kp axis with the storm levels.
    for (int k = 0; k <= 10; ++k) {
        const double y = PlotBottom - KpStep * k;
        c.Line({PlotLeft, y}, {PlotLeft - 5, y}, Qt::white, 3);
        if (k % 2 == 0) {
            const QString label = QString::number(k);
            // The offset is counted in label widths, so the wider "10" moves further left than the
            // single digits.
            c.Centred({PlotLeft - 1.5 * c.TextWidth(label), y}, label);
            c.Line({PlotLeft, y}, {PlotRight, y}, Qt::white, 3, 0.2);
        }
        if (k == 5)
            c.Line({PlotLeft, y}, {PlotRight, y}, QColor::fromRgba(0xFFFF0000u), 3, 0.8);
        // Kp 5 to 9 map to G1 to G5, so 7 is labelled G3; the line at 10 gets no level.
        if (k >= 5 && k <= 9) {
            const QString level = QStringLiteral("G") + QString::number(k - 4);
            c.Centred({PlotLeft + c.TextWidth(level), y}, level);
        }
    }
    // The Kp axis title, reading upwards.
    c.Rotated({PlotLeft - 2 * c.TextWidth(QStringLiteral("10")), 190}, QStringLiteral("Kp INDEX"),
              -astro::Pi / 2);
    // The slot shown, the summary table and the present slots.
    const int idx = in.forecastIndex;
    // With no valid slot to show, the chart ends here: bars and axes stay, but the table and the
    // present slots are left out.
    if (idx < 0 || idx > 23)
        return;
    const TDateTime t = in.times[idx];
    c.SetFontSize(16);
    c.Centred({230, 378}, Q(astro::FormatLongDate(t)));
    // The end hour is read from the time three hours later, so a slot that reaches midnight takes
    // it from the next day.
    c.Centred({230, 396}, TwoDigitsQ(astro::DecodeTime(t).hour) + QLatin1Char('-') +
                              TwoDigitsQ(astro::DecodeTime(t + ThreeHours).hour) + QStringLiteral("UT Kp=") +
                              Q(astro::FormatFixed(in.kp[idx], 4, 2)));
    c.SetFontSize(18);
    const QString rows[7][2] = {
        {QStringLiteral("Hemispherical Power"), RoundedText(KpToHemisphericPower(in.kp[idx])) + QStringLiteral(" GW")},
        {QStringLiteral("Time issued"), Q(astro::FormatHourMinute(in.lastForecastTime))},
        {QStringLiteral("Kp Now"), RoundedText(in.kpNow)},
        {QStringLiteral("Maximum Kp"), RoundedText(in.kpMax3Day)},
        {QStringLiteral("Minimum  Kp"), RoundedText(in.kpMin3Day)},
        {QStringLiteral("Number of storms"), QString::number(in.stormIntervalCount)},
        {QStringLiteral("Storm hours"), QString::number(3LL * in.stormIntervalCount)},
    };
    for (int r = 0; r < 7; ++r) {
        const double y = 422 + r * 1.3 * 18;
        c.FromLeft(70, y, rows[r][0]);
        c.FromLeft(300, y, rows[r][1]);
    }
    const int n = in.presentSlot;
    // A negative presentSlot means none. Up to three slots are repainted from right to left, so
    // the earlier bar's outline lies on top at a shared edge; those past 23 are skipped, so 22
    // repaints 23 and 22.
    if (n >= 0)
        for (int s = n + 2; s >= n; --s)
            if (s <= 23)
                c.Bar(SlotBar(s, in.kp[s]), KPColor(in.kp[s], 0xFF), 0xFF000000u, 2);
    // Drawn last, or the opaque bars above would cover it.
    c.Outline(SlotBar(idx, in.kp[idx]), in.kp[idx] <= 3 ? 0xFFFF0000u : 0xFFFFFF00u, 3);
}

}  // namespace

double SlotLeft(int slot) { return PlotLeft + slot * SlotWidth; }
double SlotRight(int slot) { return PlotLeft + (slot + 1) * SlotWidth; }
double KpY(double kp) { return PlotBottom - kp * KpStep; }

QRectF SlotBar(int slot, double kp)
{
    // Kp 0 gives a bar of height 0. A negative kp puts the first corner below PlotBottom, and
    // normalized() swaps the edges to keep the height positive.
    return QRectF(QPointF(SlotLeft(slot), KpY(kp)), QPointF(SlotRight(slot), PlotBottom)).normalized();
}

// Does not pass on exceptions from the drawing: the caller gets a null image, an empty one or a
// partly drawn one, with the texts logged up to then.
KpChart DrawKpChart(const KpChartInput& in)
{
    KpChart chart;
    chart.image = QImage(ChartWidth, ChartHeight, QImage::Format_ARGB32_Premultiplied);
    if (chart.image.isNull())
        return chart;
    // A new QImage holds undefined pixels until it is filled.
    chart.image.fill(Qt::transparent);
    QPainter p(&chart.image);
    if (!p.isActive())
        return chart;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    try {
        PaintChart(p, chart.texts, in);
    } catch (...) {
        // The part drawn so far is kept.
    }
    // The return value is made before p is destroyed, so the painter has to let go of the image
    // here.
    p.end();
    return chart;
}

namespace {

// A clear square picture for a dial part.
QImage ClearSquare(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

}  // namespace

QImage MakeKpDialFace(int size)
{
    QImage img = ClearSquare(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    const double outer = size * 0.47, inner = size * 0.30;
    // Nine segments of 20 degrees, Kp 0 at the left to Kp 9 at the right.
    for (int k = 0; k < 9; ++k) {
        // One degree is left free at both ends of a segment, a gap of two between neighbours: k =
        // 0 runs from 179 down to 161, k = 1 from 159 to 141.
        const double a0 = 180.0 - k * 20.0 - 1.0;   // degrees, counterclockwise from east
        const double span = -18.0;
        QPainterPath path;
        const QRectF ro(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer);
        const QRectF ri(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner);
        path.arcMoveTo(ro, a0);
        path.arcTo(ro, a0, span);
        // Runs back along the inner circle with the opposite span; arcTo joins the two arcs with a
        // straight edge, and closing the path adds the other.
        path.arcTo(ri, a0 + span, -span);
        path.closeSubpath();
        p.fillPath(path, QColor::fromRgba(KPColor(k, 0xFF)));
    }
    p.setPen(QPen(QColor(255, 255, 255, 160), std::max(1.0, size / 80.0)));
    p.setBrush(QColor(20, 30, 50, 220));
    const double hub = size * 0.07;
    p.drawEllipse(c, hub, hub);
    return img;
}

// The needle points straight up, which is Kp 4.5 on the face. Its pivot is the image centre, so a
// clockwise turn of (Kp - 4.5) * 20 degrees sets it: Kp 9 takes 90 degrees.
QImage MakeKpDialNeedle(int size)
{
    QImage img = ClearSquare(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    const double len = size * 0.45, w = std::max(1.5, size / 22.0);
    QPainterPath needle;
    needle.moveTo(c.x() - w, c.y());
    needle.lineTo(c.x(), c.y() - len);
    needle.lineTo(c.x() + w, c.y());
    needle.closeSubpath();
    p.setPen(QPen(QColor(0, 0, 0, 200), 1));
    p.setBrush(Qt::white);
    p.drawPath(needle);
    p.setBrush(Qt::white);
    // Drawn after the needle to cover its flat base.
    p.drawEllipse(c, w * 1.2, w * 1.2);
    return img;
}

}  // namespace forecast
