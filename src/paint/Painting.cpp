/*
 * Holds the text, pen and polygon helpers that the charts draw with. The level texts of ChartTexts
 * are measured in the painter's current font, boxed and drawn by Text, while Rotated goes through
 * DrawRotatedText; both ways append the string to the shared log. A new font size therefore has to
 * be set before measuring or drawing.
 */
#include "paint/Painting.h"

#include "paint/ViewFont.h"

#include "astro/Angles.h"

#include <QFontMetricsF>
#include <QRectF>

namespace forecast {

namespace {

// Offset of the box's near edge from the anchor for a box of size `extent`.
double BoxStart(TextAlign align, double extent)
{
    switch (align) {
    case TextAlign::Leading: return 0;
    case TextAlign::Trailing: return -extent;
    case TextAlign::Center: break;
    }
    // A box 40 wide centred on its anchor starts at -20; Trailing would give -40 and Leading 0.
    return -extent / 2;
}

Qt::Alignment HorizontalFlag(TextAlign align)
{
    switch (align) {
    case TextAlign::Leading: return Qt::AlignLeft;
    case TextAlign::Trailing: return Qt::AlignRight;
    case TextAlign::Center: break;
    }
    return Qt::AlignHCenter;
}

Qt::Alignment VerticalFlag(TextAlign align)
{
    switch (align) {
    case TextAlign::Leading: return Qt::AlignTop;
    case TextAlign::Trailing: return Qt::AlignBottom;
    case TextAlign::Center: break;
    }
    return Qt::AlignVCenter;
}

}  // namespace

void DrawRotatedText(QPainter& Canvas, QPointF At, const QString& Text, TextAlign HAlign, TextAlign VAlign,
                     float Angle)
{
    const QFontMetricsF metrics(Canvas.font());
    const double w = metrics.horizontalAdvance(Text), h = metrics.height();
    const QRectF box(BoxStart(HAlign, w), BoxStart(VAlign, h), w, h);
    Canvas.save();
    Canvas.translate(At);
    Canvas.rotate(static_cast<double>(Angle) * astro::RadToDeg);
    // The text comes out fully opaque whatever opacity the caller had set; restore brings that
    // opacity back together with the transformation.
    Canvas.setOpacity(1.0);
    Canvas.drawText(box, HorizontalFlag(HAlign) | VerticalFlag(VAlign) | Qt::TextDontClip | Qt::TextSingleLine,
                    Text);
    Canvas.restore();
}

QPen FlatPen(QColor colour, double width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QPolygonF ToQPolygon(const astro::TPolygon& points)
{
    QPolygonF out;
    out.reserve(static_cast<qsizetype>(points.size()));
    for (const astro::TPointF& q : points)
        out << QPointF(q.X, q.Y);
    return out;
}

void ChartTexts::SetFontSize(int px) { p_.setFont(ViewFont(px, true)); }

double ChartTexts::TextWidth(const QString& s) const { return QFontMetricsF(p_.font()).horizontalAdvance(s); }

double ChartTexts::TextHeight() const { return QFontMetricsF(p_.font()).height(); }

void ChartTexts::Centred(QPointF c, const QString& s)
{
    const double w = TextWidth(s), h = TextHeight();
    Text(QRectF(c.x() - w / 2, c.y() - h / 2, w, h), s);
}

void ChartTexts::FromLeft(double x, double y, const QString& s)
{
    const double w = TextWidth(s), h = TextHeight();
    Text(QRectF(x, y - h / 2, w, h), s);
}

void ChartTexts::Rotated(QPointF at, const QString& s, double angle)
{
    // DrawRotatedText writes in the pen it finds, so white is set first. This happens outside its
    // save and restore, so the painter's pen stays white afterwards.
    p_.setPen(Qt::white);
    DrawRotatedText(p_, at, s, TextAlign::Center, TextAlign::Center, static_cast<float>(angle));
    // This path bypasses Text, which does its own logging, so the string is noted here.
    log_ << s;
}

void ChartTexts::Text(const QRectF& box, const QString& s)
{
    p_.setPen(Qt::white);
    p_.drawText(box, Qt::AlignCenter | Qt::TextDontClip | Qt::TextSingleLine, s);
    log_ << s;
}

}  // namespace forecast
