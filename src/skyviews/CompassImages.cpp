#include "skyviews/CompassImages.h"

#include "forecast/ViewFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <cmath>

namespace skyviews {

namespace {

QImage TransparentPicture()
{
    QImage image(CompassImageSize, CompassImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Flat caps: a tick ends exactly where its length says.
QPen FlatPen(QColor colour, double width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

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

QPolygonF ToPolygon(const astro::TPolygon& points)
{
    QPolygonF out;
    out.reserve(static_cast<int>(points.size()));
    for (const astro::TPointF& q : points)
        out << QPointF(q.X, q.Y);
    return out;
}

// Fills and outlines a part of the horizon disc: its last point is replaced
// by its first, which closes the outline.
void PaintDiscPart(QPainter& p, astro::TPolygon points, QColor colour, double fillOpacity,
                   double outlineOpacity)
{
    if (points.size() <= 4)
        return;
    points.back() = points.front();
    const QPolygonF poly = ToPolygon(points);
    p.setOpacity(fillOpacity);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(poly);
    p.setOpacity(outlineOpacity);
    p.setPen(FlatPen(colour, 8));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(poly);
}

}  // namespace

QImage DrawCompassRose()
{
    QImage image = TransparentPicture();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    OutlineRing(p);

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
        p.drawLine(OnBearing(bearing, CompassRingRadius), OnBearing(bearing, CompassRingRadius + length));
        if (!cardinal)
            continue;
        const QPointF at = OnBearing(bearing, CompassRingRadius + 3 * length);
        p.setPen(Qt::white);
        p.drawText(QRectF(at.x() - tw, at.y() - th, 2 * tw, 2 * th), Qt::AlignCenter | Qt::TextSingleLine,
                   QString::fromLatin1(Labels[i]));
    }

    // The ring once more, over the inner ends of the ticks.
    OutlineRing(p);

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
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    HorizonOutlines parts = SplitHorizonDisc(Pitch, Roll);
    // Ground first, the sky over it.
    PaintDiscPart(p, std::move(parts.ground), QColor::fromRgba(CompassGroundColor), 0.6, 0.8);
    PaintDiscPart(p, std::move(parts.sky), QColor::fromRgba(SkyColour), 0.8, 0.5);
    return image;
}

}  // namespace skyviews
