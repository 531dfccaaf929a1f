/*
 * Paints one square icon per call into an image of its own: a dark translucent disc first, then
 * pale line art picked by the kind. Every coordinate is a fraction of the side, so the drawing
 * keeps its proportions at any size. The pen, the empty brush and the centre are set once before
 * the switch and shared by the cases. The two cases that end in a filled dot change the brush just
 * before it, so no outline gets filled.
 */
#include "app/Icons.h"

#include <QPainter>
#include <QPainterPath>

namespace app {

QImage MenuIcon(IconKind kind, int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves its pixels uninitialised, so the corners outside the disc have to be cleared.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 30, 50, 170));
    p.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
    QPen pen(QColor(230, 240, 255), s * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // Without this the disc's brush would fill the circles and paths below, open ones too.
    p.setBrush(Qt::NoBrush);
    const QPointF c(s / 2, s / 2);
    switch (kind) {
    case IconKind::Info: {
        p.drawLine(QPointF(c.x(), s * 0.45), QPointF(c.x(), s * 0.72));
        p.setBrush(QColor(230, 240, 255));
        p.drawEllipse(QPointF(c.x(), s * 0.3), s * 0.03, s * 0.03);
        break;
    }
    case IconKind::Speaker:
    case IconKind::SpeakerMuted: {
        QPainterPath body;
        body.moveTo(s * 0.25, s * 0.42);
        body.lineTo(s * 0.36, s * 0.42);
        body.lineTo(s * 0.5, s * 0.28);
        body.lineTo(s * 0.5, s * 0.72);
        body.lineTo(s * 0.36, s * 0.58);
        body.lineTo(s * 0.25, s * 0.58);
        body.closeSubpath();
        p.drawPath(body);
        if (kind == IconKind::Speaker) {
            // drawArc counts in sixteenths of a degree, counterclockwise from three o'clock: -50
            // to +50 opens each wave away from the speaker body.
            p.drawArc(QRectF(s * 0.42, s * 0.36, s * 0.2, s * 0.28), -50 * 16, 100 * 16);
            p.drawArc(QRectF(s * 0.4, s * 0.26, s * 0.34, s * 0.48), -50 * 16, 100 * 16);
        } else {
            p.drawLine(QPointF(s * 0.58, s * 0.4), QPointF(s * 0.76, s * 0.6));
            p.drawLine(QPointF(s * 0.76, s * 0.4), QPointF(s * 0.58, s * 0.6));
        }
        break;
    }
    case IconKind::Laser: {
        p.drawEllipse(c, s * 0.2, s * 0.2);
        p.drawLine(QPointF(c.x(), s * 0.18), QPointF(c.x(), s * 0.38));
        p.drawLine(QPointF(c.x(), s * 0.62), QPointF(c.x(), s * 0.82));
        p.drawLine(QPointF(s * 0.18, c.y()), QPointF(s * 0.38, c.y()));
        p.drawLine(QPointF(s * 0.62, c.y()), QPointF(s * 0.82, c.y()));
        break;
    }
    case IconKind::Rocket: {
        QPainterPath r;
        r.moveTo(c.x(), s * 0.18);
        r.cubicTo(s * 0.62, s * 0.3, s * 0.62, s * 0.55, s * 0.58, s * 0.68);
        r.lineTo(s * 0.42, s * 0.68);
        // Mirrors the right flank about the middle (0.62 and 0.38, 0.58 and 0.42), so the two
        // curves must be changed together.
        r.cubicTo(s * 0.38, s * 0.55, s * 0.38, s * 0.3, c.x(), s * 0.18);
        p.drawPath(r);
        p.drawLine(QPointF(s * 0.42, s * 0.62), QPointF(s * 0.32, s * 0.76));
        p.drawLine(QPointF(s * 0.58, s * 0.62), QPointF(s * 0.68, s * 0.76));
        break;
    }
    case IconKind::Now: {
        p.drawEllipse(c, s * 0.28, s * 0.28);
        p.drawLine(c, QPointF(c.x(), s * 0.32));
        p.drawLine(c, QPointF(s * 0.64, s * 0.58));
        break;
    }
    case IconKind::ZoomIn:
    case IconKind::ZoomOut: {
        p.drawLine(QPointF(s * 0.3, c.y()), QPointF(s * 0.7, c.y()));
        if (kind == IconKind::ZoomIn)
            p.drawLine(QPointF(c.x(), s * 0.3), QPointF(c.x(), s * 0.7));
        break;
    }
    case IconKind::Home: {
        QPainterPath h;
        h.moveTo(s * 0.26, s * 0.5);
        h.lineTo(c.x(), s * 0.26);
        h.lineTo(s * 0.74, s * 0.5);
        // Starts a new subpath, so no line joins the eave to the wall.
        h.moveTo(s * 0.33, s * 0.45);
        h.lineTo(s * 0.33, s * 0.74);
        h.lineTo(s * 0.67, s * 0.74);
        h.lineTo(s * 0.67, s * 0.45);
        p.drawPath(h);
        break;
    }
    case IconKind::Globe: {
        p.drawEllipse(c, s * 0.28, s * 0.28);
        p.drawEllipse(c, s * 0.12, s * 0.28);
        p.drawLine(QPointF(s * 0.22, c.y()), QPointF(s * 0.78, c.y()));
        break;
    }
    case IconKind::Quiz: {
        // A question mark: the invitation to the quiz of a body.
        QPainterPath q;
        q.moveTo(s * 0.38, s * 0.38);
        // The arc starts at the left of its box and runs 240 degrees clockwise over the top,
        // ending at about (0.56, 0.46) of the side, where the curve takes over.
        q.arcTo(QRectF(s * 0.38, s * 0.24, s * 0.24, s * 0.24), 180, -240);
        q.cubicTo(s * 0.56, s * 0.5, c.x(), s * 0.52, c.x(), s * 0.6);
        p.drawPath(q);
        p.setBrush(QColor(230, 240, 255));
        p.drawEllipse(QPointF(c.x(), s * 0.72), s * 0.03, s * 0.03);
        break;
    }
    case IconKind::SpaceWeather: {
        // A small sun and the wind it blows.
        const QPointF sun(s * 0.38, s * 0.38);
        p.drawEllipse(sun, s * 0.09, s * 0.09);
        for (int i = 0; i < 8; ++i) {
            QLineF ray = QLineF::fromPolar(s * 0.17, i * 45.0).translated(sun);
            // Moves the inner end out from the sun's centre: each ray covers only 0.13 to 0.17 of
            // the side, about 12.5 to 16.3 pixels at 96.
            ray.setP1(QLineF::fromPolar(s * 0.13, i * 45.0).translated(sun).p2());
            p.drawLine(ray);
        }
        QPainterPath wind;
        wind.moveTo(s * 0.24, s * 0.68);
        wind.cubicTo(s * 0.38, s * 0.58, s * 0.5, s * 0.78, s * 0.76, s * 0.62);
        p.drawPath(wind);
        break;
    }
    case IconKind::Reset: {
        // Runs counterclockwise from 60 to 340 degrees, leaving an 80-degree gap at the right; the
        // short stroke below starts near the 60-degree end.
        p.drawArc(QRectF(s * 0.24, s * 0.24, s * 0.52, s * 0.52), 60 * 16, 280 * 16);
        p.drawLine(QPointF(s * 0.62, s * 0.27), QPointF(s * 0.72, s * 0.2));
        break;
    }
    }
    return img;
}

}  // namespace app
