// The colours of the clear sky in two pictures:
//   - the all-sky colour image that lies under the fish-eye sky chart: the
//     sky's colour over the whole sky for one position of the Sun, in the
//     chart's projection (SkyProjection.h);
//   - the sky-brightness background of the elevation chart's plot frame: the
//     sky's colour in the direction of the Sun, from the horizon up to the
//     zenith, through the UT day, on the chart's own elevation scale.
//
// Both are a grid of SkyColor cells (astro/SkyColor.h) painted as filled
// cells into a QImage. The Sun's positions come from the planet routines that
// fill their own table, and nothing here reads or writes shared state, so a
// worker thread may run all of it. astro::InitSkyCoefficients must have run
// before the first grid is computed.
#pragma once

#include "astro/DateTime.h"
#include "skyviews/ElevationChart.h"

#include <QImage>

#include <array>
#include <cstdint>

namespace skyviews {

using astro::TDateTime;

// Size of one grid cell, degrees of elevation and (all-sky) of azimuth.
inline constexpr double SkyColourCellDegrees = 3.0;

// ---------------------------------------------------------------- all-sky colour image

// Azimuth cells j = 0..120 (azimuth 3j, so the last one overlaps the first)
// and elevation cells i = 0..30 (elevation 3i, the last one at the zenith).
inline constexpr int AllskyAzimuthCells = 121;
inline constexpr int AllskyElevationCells = 31;

struct AllskyColormap {
    double SunElevation = 0, SunAzimuth = 0;  // degrees, the Sun the colours are for
    // Cell (j, i) at [i * AllskyAzimuthCells + j]: SkyColor of the sky at
    // elevation 3i and azimuth 3j, the cell's lower and left corner.
    std::array<std::uint32_t, AllskyAzimuthCells * AllskyElevationCells> Cells{};
    std::uint32_t Cell(int j, int i) const { return Cells[static_cast<std::size_t>(i * AllskyAzimuthCells + j)]; }
};

// The grid for the Sun at SunElevation, SunAzimuth (degrees).
AllskyColormap AllskyColormapGrid(double SunElevation, double SunAzimuth);

// The Sun's position from the site (degrees, north and east positive) at
// Moment (UT), then the grid for it.
AllskyColormap AllskyColormapProc(double Latitude, double Longitude, TDateTime Moment);

// The grid in the sky chart's projection: a SkyChartSize x SkyChartSize
// picture, transparent outside the horizon circle. Ring i runs from
// elevation 3i to 3i + 3, cell j from azimuth 3j to 3j + 3; the ring at the
// zenith has a negative inner radius and so repaints a disc of radius R/30
// about the centre in the zenith's colour. Cells are filled without
// antialiasing, so that neighbouring cells tile without hairline gaps.
QImage AllskyColormapDraw(const AllskyColormap& grid);

// ---------------------------------------------------------------- sky-brightness background

// Columns i = 0..89, one every 16 minutes of the UT day; rows j = 0..29,
// row j covering elevations 3j to 3j + 3.
inline constexpr int PerezColumns = 90;
inline constexpr int PerezRows = 30;

struct PerezColormap {
    // Cell (i, j) at [i * PerezRows + j]: SkyColor of the sky at elevation 3j
    // in the Sun's azimuth at moment i of the day.
    std::array<std::uint32_t, PerezColumns * PerezRows> Cells{};
    std::uint32_t Cell(int i, int j) const { return Cells[static_cast<std::size_t>(i * PerezRows + j)]; }
};

// The grid of the UT day that contains DayStart (its whole days are taken),
// for the site (degrees, north and east positive).
PerezColormap PerezColormapProc(double Latitude, double Longitude, TDateTime DayStart);

// The grid on the elevation chart's scale: an ElevationPlotWidth x
// ElevationPlotHeight picture of the plot frame, 90 degrees at its top and
// Scale.Bottom at its foot. Column i spans x = (320/90) i to (320/90)(i + 1);
// the rows cover elevations 0 to 90, so the part below elevation 0 stays
// transparent. Cells are filled without antialiasing, so that neighbouring
// cells tile without hairline gaps.
QImage PerezColormapDraw(const PerezColormap& grid, const ElevationScale& Scale);

}  // namespace skyviews
