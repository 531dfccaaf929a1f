// Painting helpers shared by the charts of the forecast and the sky views.
#pragma once

#include "astro/Angles.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace forecast {

// A solid pen with flat caps and mitred joins: its lines end exactly at
// their end points, so lengths drawn come out as given.
QPen FlatPen(QColor colour, double width);

// The points of a polygon of the astronomy routines as a Qt polygon.
QPolygonF ToQPolygon(const astro::TPolygon& points);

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

// The texts of the charts: white, in the bold shipped face at a pixel
// size, placed by their box (as wide as the text, as high as a line of the
// font). Every text drawn is also noted in `log`, so tests can read what a
// chart wrote. The charts derive their own painters from it.
class ChartTexts {
public:
    ChartTexts(QPainter& p, QStringList& log) : p_(p), log_(log) {}

    void SetFontSize(int px);
    double TextWidth(const QString& s) const;
    double TextHeight() const;
    // White text centred both ways on c.
    void Centred(QPointF c, const QString& s);
    // White text whose box starts at x, centred vertically on y.
    void FromLeft(double x, double y, const QString& s);
    // White text centred on `at` and turned by `angle` radians about it.
    void Rotated(QPointF at, const QString& s, double angle);

protected:
    // White text centred in its box, on one line, never clipped.
    void Text(const QRectF& box, const QString& s);

    QPainter& p_;
    QStringList& log_;
};

}  // namespace forecast
