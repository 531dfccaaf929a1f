#include "skyviews/CompassImages.h"

#include "paint/Painting.h"
#include "paint/ViewFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <cmath>
#include <functional>

namespace skyviews {

namespace {

QImage TransparentPicture()
{
    QImage image(CompassImageSize, CompassImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Flat caps: a tick ends exactly where its length says.
using forecast::FlatPen;

QPointF OnBearing(double bearingDegrees, double radius)
{
    const double a = bearingDegrees * astro::DegToRad;
    return QPointF(CompassCentre + radius * std::sin(a), CompassCentre - radius * std::cos(a));
}

void OutlineRing(QPainter& p)
{
    QPolygonF ring;
    for (int k = 0; k < 36; ++k)
        ring << OnBearing(k * 10.0, CompassRingRadius);
    p.setPen(FlatPen(Qt::white, 6));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(ring);
}

using forecast::ToQPolygon;

// The rim point's bearing k (whole degrees, clockwise from up).
int RimBearing(QPointF p)
{
    const double k = std::atan2(p.x() - CompassCentre, CompassCentre - p.y()) * astro::RadToDeg;
    return static_cast<int>(std::lround(astro::Modulo(k, 360.0))) % 360;
}

// The outline of a closed part of the disc drawn with arcs of the rim
// circle where the polygon runs along the rim (neighbouring rim points, 1
// or 2 degrees apart) and straight lines elsewhere. A chord of 2 degrees
// lies within 0.01 pixel of its arc, so the stroke is the polygon's; an arc
// strokes in a fraction of the time of 360 short segments.
QPainterPath RimOutline(const QPolygonF& poly)
{
    QPainterPath path;
    const int n = poly.size();
    if (n == 0)
        return path;
    const QRectF rim(CompassCentre - HorizonDiscRadius, CompassCentre - HorizonDiscRadius,
                     2 * HorizonDiscRadius, 2 * HorizonDiscRadius);
    path.moveTo(poly[0]);
    int runStart = -1, runEnd = -1;  // bearings of the arc being collected
    auto flush = [&] {
        if (runStart < 0)
            return;
        const int sweep = (runEnd - runStart + 360) % 360;
        // Qt counts anticlockwise from 3 o'clock; bearings run clockwise from 12.
        path.arcTo(rim, 90.0 - runStart, -(sweep == 0 ? 360 : sweep));
        runStart = runEnd = -1;
    };
    for (int i = 1; i < n; ++i) {
        const QPointF a = poly[i - 1], b = poly[i];
        if (a == b)
            continue;
        const int ka = RimBearing(a), kb = RimBearing(b);
        const int step = (kb - ka + 360) % 360;
        if (step == 1 || step == 2) {
            if (runStart < 0)
                runStart = ka;
            runEnd = kb;
        } else {
            flush();
            path.lineTo(b);
        }
    }
    flush();
    path.closeSubpath();
    return path;
}

// Paints with `draw` opaquely into the scratch layer and lays the layer over
// the picture at `opacity`: the same pixels as painting translucently
// straight onto the picture, but the raster engine is many times faster at
// opaque antialiased shapes and at one translucent copy.
void PaintAtOpacity(QPainter& picture, QImage& scratch, double opacity,
                    const std::function<void(QPainter&)>& draw)
{
    const QRect area(56, 56, 138, 138);  // the disc and its 8-pixel outline
    scratch.fill(Qt::transparent);
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    picture.setOpacity(opacity);
    picture.drawImage(area, scratch, area);
}

// Fills and outlines a part of the horizon disc: its last point is replaced
// by its first, which closes the outline.
void PaintDiscPart(QPainter& picture, QImage& scratch, astro::TPolygon points, QColor colour,
                   double fillOpacity, double outlineOpacity)
{
    if (points.size() <= 4)
        return;
    points.back() = points.front();
    const QPolygonF poly = ToQPolygon(points);
    PaintAtOpacity(picture, scratch, fillOpacity, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPolygon(poly);
    });
    const QPainterPath outline = RimOutline(poly);
    PaintAtOpacity(picture, scratch, outlineOpacity, [&](QPainter& p) {
        p.setPen(FlatPen(colour, 8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(outline);
    });
}

}  // namespace

void DrawRoseTicks(QPainter& p, double centre, double radius)
{
    const auto on = [centre](double bearingDegrees, double r) {
        const double a = bearingDegrees * astro::DegToRad;
        return QPointF(centre + r * std::sin(a), centre - r * std::cos(a));
    };
    p.setFont(forecast::ViewFont(28, true));
    const QFontMetricsF metrics(p.font());
    const double tw = metrics.horizontalAdvance(QStringLiteral("W"));
    const double th = metrics.height();
    const double q = std::sqrt(tw * tw + th * th) / 4.0;

    static const char* const Labels[] = {"N", "", "E", "", "S", "", "W", ""};
    for (int i = 0; i < 8; ++i) {
        const double bearing = i * 45.0;
        const bool cardinal = i % 2 == 0;
        const double length = cardinal ? q : q / 1.5;
        p.setPen(FlatPen(Qt::white, 6));
        p.drawLine(on(bearing, radius), on(bearing, radius + length));
        if (!cardinal)
            continue;
        const QPointF at = on(bearing, radius + 3 * length);
        p.setPen(Qt::white);
        p.drawText(QRectF(at.x() - tw, at.y() - th, 2 * tw, 2 * th), Qt::AlignCenter | Qt::TextSingleLine,
                   QString::fromLatin1(Labels[i]));
    }
}

QImage DrawCompassRose()
{
    QImage image = TransparentPicture();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    OutlineRing(p);

    DrawRoseTicks(p, CompassCentre, CompassRingRadius);

    // The ring once more, over the inner ends of the ticks.
    OutlineRing(p);

    // The needles stand apart by the height of a line of the labels' font.
    const double th = QFontMetricsF(forecast::ViewFont(28, true)).height();
    const double c = CompassCentre;
    const QPolygonF north{QPointF(c - 12, c - th / 2), QPointF(c, c - 22 - th / 2), QPointF(c + 12, c - th / 2),
                          QPointF(c - 12, c - th / 2)};
    const QPolygonF south{QPointF(c - 12, c + th / 2), QPointF(c, c + 22 + th / 2), QPointF(c + 12, c + th / 2),
                          QPointF(c - 12, c + th / 2)};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x00, 0x00));
    p.drawPolygon(north);
    p.setBrush(Qt::white);
    p.drawPolygon(south);
    return image;
}

HorizonOutlines SplitHorizonDisc(double Pitch, double Roll)
{
    astro::TPolygon rim(360), turned;
    for (int k = 0; k < 360; ++k) {
        const double a = k * astro::DegToRad;
        rim[k] = {static_cast<float>(HorizonDiscRadius * std::sin(a)),
                  static_cast<float>(HorizonDiscRadius * std::cos(a))};
    }
    turned = rim;
    astro::RotatePolygon(turned, Pitch);
    const double level = -(Roll * astro::RadToDeg) / 90.0 * HorizonDiscRadius;

    HorizonOutlines out;
    for (int k = 0; k < 360; ++k) {
        const astro::TPointF onPicture{static_cast<float>(CompassCentre + rim[k].X),
                                       static_cast<float>(CompassCentre - rim[k].Y)};
        (turned[k].Y > level ? out.sky : out.ground).push_back(onPicture);
    }
    return out;
}

QImage DrawCompassHorizon(QRgb SkyColour, double Pitch, double Roll)
{
    QImage image = TransparentPicture();
    QImage scratch = TransparentPicture();
    QPainter p(&image);
    HorizonOutlines parts = SplitHorizonDisc(Pitch, Roll);
    // Ground first, the sky over it.
    PaintDiscPart(p, scratch, std::move(parts.ground), QColor::fromRgba(CompassGroundColor), 0.6, 0.8);
    PaintDiscPart(p, scratch, std::move(parts.sky), QColor::fromRgba(SkyColour), 0.8, 0.5);
    return image;
}

}  // namespace skyviews
