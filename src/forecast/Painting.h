// Painting helpers shared by the charts of the forecast and the sky views.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QString>

namespace forecast {

// Where a text box lies against its anchor point, along one axis: centred on
// it, starting at it (Leading: the box's left or top edge on the point) or
// ending at it (Trailing).
enum class TextAlign { Center, Leading, Trailing };

// Writes Text in the painter's font and pen colour, turned by Angle radians
// about At (positive turns clockwise on the screen, so -pi/2 reads upwards).
// The unturned text box is as wide as the text and as high as a line of the
// font; HAlign and VAlign place it against At before it is turned. The
// painter's transformation is left as it was.
void DrawRotatedText(QPainter& Canvas, QPointF At, const QString& Text, TextAlign HAlign, TextAlign VAlign,
                     float Angle);

}  // namespace forecast
