/*
 * Computes the colours of the clear sky as grids of cells and paints them as polygons on
 * transparent pictures. Each picture takes two steps: a grid function asks astro::SkyColor for one
 * colour per cell, and a draw function reads the cells back and places their corners. The all-sky
 * grid holds the Sun still and varies the viewing direction, while the brightness grid moves the
 * Sun through the day and looks along its azimuth. Neither draw function computes colours, so a
 * grid can be kept and drawn again.
 */
#include "skyviews/SkyColours.h"

#include "astro/Planets.h"
#include "astro/SkyColor.h"
#include "skyviews/SkyProjection.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace skyviews {

namespace {

// A painter for cells of one colour each: no pen, no antialiasing (cells
// sharing an edge then cover every pixel exactly once).
void PrepareCellPainter(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
}

void FillCell(QPainter& p, const QPolygonF& cell, std::uint32_t colour)
{
    if (qAlpha(colour) == 0)
        return;  // a colour that could not be computed leaves the cell empty
    // fromRgba keeps the colour's own alpha; the QColor constructor taking a QRgb would make it
    // opaque.
    p.setBrush(QColor::fromRgba(colour));
    p.drawPolygon(cell);
}

QImage TransparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the cells don't cover the whole picture, so it must
    // be cleared first.
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

// ---------------------------------------------------------------- all-sky colour image

AllskyColormap AllskyColormapGrid(double SunElevation, double SunAzimuth)
{
    AllskyColormap grid;
    grid.SunElevation = SunElevation;
    grid.SunAzimuth = SunAzimuth;
    // Elevation is the outer index, as Cell(j, i) expects: elevation 45, azimuth 90 is i = 15, j =
    // 30, stored at 15 x 121 + 30 = 1845.
    for (int i = 0; i < AllskyElevationCells; ++i)
        for (int j = 0; j < AllskyAzimuthCells; ++j)
            grid.Cells[static_cast<std::size_t>(i * AllskyAzimuthCells + j)] =
                astro::SkyColor(SunElevation, SunAzimuth, SkyColourCellDegrees * i, SkyColourCellDegrees * j);
    return grid;
}

AllskyColormap AllskyColormapProc(double Latitude, double Longitude, TDateTime Moment)
{
    astro::TPlanetTable table;
    double azimuth = 0, elevation = 0;
    astro::BodyAzimuthAltitude(table, astro::SunIndex, azimuth, elevation, Latitude, Longitude, Moment);
    // The order changes here: the planet routine fills azimuth first, the grid takes elevation
    // first.
    return AllskyColormapGrid(elevation, azimuth);
}

QImage AllskyColormapDraw(const AllskyColormap& grid)
{
    QImage image = TransparentImage(SkyChartSize, SkyChartSize);
    QPainter p(&image);
    if (!p.isActive())
        return image;
    PrepareCellPainter(p);
    QPolygonF cell(5);
    for (int i = 0; i < AllskyElevationCells; ++i) {
        const double lower = SkyColourCellDegrees * i, upper = lower + SkyColourCellDegrees;
        for (int j = 0; j < AllskyAzimuthCells; ++j) {
            const double a = SkyColourCellDegrees * j, b = a + SkyColourCellDegrees;
            // The edges are straight chords, not arcs; over 3 degrees the outermost one misses the
            // horizon circle by at most 237.04 x (1 - cos 1.5°), about 0.08 pixel.
            cell[0] = ProjectSkyChart(lower, a);
            cell[1] = ProjectSkyChart(lower, b);
            cell[2] = ProjectSkyChart(upper, b);
            cell[3] = ProjectSkyChart(upper, a);
            cell[4] = cell[0];
            FillCell(p, cell, grid.Cell(j, i));
        }
    }
    return image;
}

// ---------------------------------------------------------------- sky-brightness background

PerezColormap PerezColormapProc(double Latitude, double Longitude, TDateTime DayStart)
{
    PerezColormap grid;
    const TDateTime day0 = std::trunc(DayStart);
    astro::TPlanetTable table;
    // The Sun is placed once per column and serves all its rows. The cast avoids integer division,
    // which would put every column at midnight; column 45 falls at 12:00.
    for (int i = 0; i < PerezColumns; ++i) {
        double azimuth = 0, elevation = 0;
        astro::BodyAzimuthAltitude(table, astro::SunIndex, azimuth, elevation, Latitude, Longitude,
                                   day0 + i / static_cast<double>(PerezColumns));
        for (int j = 0; j < PerezRows; ++j)
            grid.Cells[static_cast<std::size_t>(i * PerezRows + j)] =
                astro::SkyColor(elevation, azimuth, SkyColourCellDegrees * j, azimuth);
    }
    return grid;
}

QImage PerezColormapDraw(const PerezColormap& grid, const ElevationScale& Scale)
{
    const int width = static_cast<int>(ElevationPlotWidth), height = static_cast<int>(ElevationPlotHeight);
    QImage image = TransparentImage(width, height);
    QPainter p(&image);
    if (!p.isActive())
        return image;
    PrepareCellPainter(p);
    const double columnWidth = ElevationPlotWidth / PerezColumns;
    QPolygonF cell(5);
    for (int i = 0; i < PerezColumns; ++i) {
        // x1 repeats the expression that gives the next column's x0, so the fractional edges agree
        // exactly.
        const double x0 = columnWidth * i, x1 = columnWidth * (i + 1);
        for (int j = 0; j < PerezRows; ++j) {
            const double y0 = Scale.FrameY(SkyColourCellDegrees * j);
            const double y1 = Scale.FrameY(SkyColourCellDegrees * (j + 1));
            cell[0] = QPointF(x0, y0);
            cell[1] = QPointF(x1, y0);
            cell[2] = QPointF(x1, y1);
            cell[3] = QPointF(x0, y1);
            cell[4] = cell[0];
            FillCell(p, cell, grid.Cell(i, j));
        }
    }
    return image;
}

}  // namespace skyviews
