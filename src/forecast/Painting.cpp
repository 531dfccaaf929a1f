/*
 * Draws one line of text turned about an anchor point. DrawRotatedText measures the text and lets
 * BoxStart place the unturned box around the origin, while the two flag helpers align the text
 * inside that box.
 */
#include "forecast/Painting.h"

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
    // The translation has to come before the rotation: the box is given relative to the origin,
    // which must first lie on At. In the other order the anchor itself would swing round the old
    // origin.
    Canvas.translate(At);
    Canvas.rotate(static_cast<double>(Angle) * astro::RadToDeg);
    Canvas.setOpacity(1.0);
    Canvas.drawText(box, HorizontalFlag(HAlign) | VerticalFlag(VAlign) | Qt::TextDontClip | Qt::TextSingleLine,
                    Text);
    Canvas.restore();
}

}  // namespace forecast
