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

#include <algorithm>

namespace forecast {

// A solid pen with flat caps and mitred joins: its lines end exactly at
// their end points, so lengths drawn come out as given.
QPen FlatPen(QColor colour, double width);

// Qt's raster engine hands a fill of more than about a hundred spans (runs
// of pixels on one row) to its worker threads in parts. For a shape of a
// few dozen pixels, waking them costs more processor time than the fill.
// Draw runs Draw once per band of at most BandRows rows of Box (in the
// painter's device pixels), clipped to the band: the shape is rasterised
// whole every time and only the band's pixels are kept, so the pixels come
// out the same as from one unclipped call. The painter must have no clip
// and no transformation; it is left unclipped. Shapes no taller than a band
// are drawn with one call.
constexpr int BandRows = 8;
template <class Draw>
void DrawInRowBands(QPainter& p, const QRectF& Box, Draw draw)
{
    // The box grown by the edge smoothing and a pixel to spare.
    const QRect box = Box.toAlignedRect().adjusted(-2, -2, 2, 2);
    if (box.height() <= BandRows || !box.isValid()) {
        draw();
        return;
    }
    for (int y = box.top(); y <= box.bottom(); y += BandRows) {
        p.setClipRect(QRect(box.left(), y, box.width(), std::min(BandRows, box.bottom() - y + 1)));
        draw();
    }
    p.setClipping(false);
}

// A smoothed disc of radius up to this many pixels makes fewer spans than
// the raster engine hands to its worker threads, wherever it lies on the
// pixel grid: a 9.5 px disc has at most a few dozen edge pixels and a run
// per row (no disc of radius 9.5 at 50000 random places was handed over).
// The star discs (at most 9 px) are therefore drawn with one call, which
// rasterises them once instead of once per band.
constexpr double SingleCallDiscRadius = 9.5;

// Fills the disc of radius R about C with the painter's brush (and pen):
// with one call up to SingleCallDiscRadius, in bands of rows above it. The
// pixels are the same either way; the painter must have no clip and no
// transformation.
inline void FillDisc(QPainter& p, QPointF C, double R)
{
    if (R <= SingleCallDiscRadius) {
        p.drawEllipse(C, R, R);
        return;
    }
    DrawInRowBands(p, QRectF(C.x() - R, C.y() - R, 2 * R, 2 * R), [&] { p.drawEllipse(C, R, R); });
}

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
