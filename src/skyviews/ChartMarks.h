// The many small marks of the sky chart that are drawn anew every second
// and cost the painter most: the faint stars' discs and the constellation
// figures' white lines. Both are laid on the chart's pictures from their
// exact coverage (the part of each pixel they cover, in 255ths), blended as
// Qt's raster engine blends a span of a solid fill, instead of through the
// painter's general path rasteriser; each mark costs a small part of what
// the painter takes for it.
//
// The painter's own marks come out within a few 255ths of the exact
// coverage: it moves every outline point to a grid of 1/64 px first, and it
// cuts curves into straight pieces that depend on where they lie, so that
// its discs of radius 1 differ by up to about 17/255 in a pixel from one
// whole-pixel place to the next.
#pragma once

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRgb>

#include <vector>

namespace skyviews {

// The premultiplied colour the raster engine fills with for Colour (not
// premultiplied) at Opacity: its rounding of both into one 32-bit value.
QRgb SolidFill(QRgb Colour, double Opacity);

// Dest with a span of the premultiplied Fill laid over it at Coverage
// (0-255, source-over), as the raster engine lays it.
QRgb BlendSpan(QRgb Dest, QRgb Fill, unsigned Coverage);

// The pixels of a picture the marks are laid on (none when it can not take them).
struct MarkPixels {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    int width = 0, height = 0;
};

// Smoothed discs of radius 1 px. A coverage mask is kept for every place of
// the centre within its pixel on a grid of 1/64 px (the step of the
// painter's own rasteriser); a disc is laid with the mask of the grid place
// nearest its centre, at most 1/128 px off.
class UnitDiscs {
public:
    // Discs go onto Target, a premultiplied ARGB32 picture that is drawn
    // on with source-over and no clip while the discs are laid (a painter
    // may be open on it). Its pixels are taken here, before any painter
    // begins, so that no later access can make the picture copy them.
    explicit UnitDiscs(QImage& Target);

    // Lays the disc of radius 1 about Centre in Colour at Opacity, where
    // QPainter::drawEllipse(Centre, 1, 1) with smoothing would draw it.
    // Returns false, and draws nothing, when the picture is of another
    // make, the centre or the opacity is not a number or the disc does not
    // lie wholly inside the picture: the caller then draws it with the
    // painter.
    bool Lay(QPointF Centre, QRgb Colour, double Opacity);

private:
    MarkPixels px_;
    // The last colour asked for and its fill.
    QRgb colour_ = 0;
    double opacity_ = -1;
    QRgb fill_ = 0;
};

// Opaque white lines 2 px wide with square ends (QPen(Qt::white, 2)), each
// laid over the ones before as the painter lays them one by one.
class WhiteLines {
public:
    // As UnitDiscs: Target is a premultiplied ARGB32 picture.
    explicit WhiteLines(QImage& Target);

    // Lays the line; false, with nothing drawn, when the picture is of
    // another make, an end is not a number, the two ends are one point or
    // the line does not lie wholly inside the picture: the caller then
    // draws it with the painter.
    bool Lay(const QLineF& Line);

private:
    MarkPixels px_;
    // The signed areas a line's edges leave in the cells of its box, rows
    // of cells_ stride; all zero between lines (each row is cleared as it is
    // read). The first and last cell touched in each row.
    std::vector<double> cells_;
    std::vector<int> first_, last_;
};

}  // namespace skyviews
