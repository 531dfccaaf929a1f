// The fish-eye sky chart of the SKY tab: the whole sky above a site as a
// 640 x 640 picture (the frame of SkyProjection.h) with the horizon, compass
// spokes and elevation rings, the constellation figures, the catalogue stars,
// the planets, the Sun symbol, the Moon picture and the marks of the selected
// star or body.
//
// Drawing order: horizon, spokes with labels, rings with labels, north and
// south marks, figures, stars (a selected star's ring and pointer in list
// order), planet discs with a selected body's ring and pointer, Sun symbol,
// Moon picture. The background is transparent: the all-sky colour image lies
// behind the chart.
//
// Horizontal coordinates of the catalogue and the planet table come from the
// local sidereal angle and the site latitude alone (no precession, nutation,
// proper motion or refraction).
//
// GUI thread: DrawSkyChart writes the pixel positions into the star list and
// the planet table it is given.
#pragma once

#include "astro/Planets.h"
#include "astro/Stars.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <optional>

namespace skyviews {

// Azimuth (degrees from north through east, -180..180) and elevation
// (degrees) of a right ascension and declination (degrees) for the local
// sidereal angle Lst (degrees) and the site latitude (degrees):
// HA = Lst - RA, Az = atan2(-sin HA cos Dec, cos phi sin Dec - sin phi cos Dec cos HA),
// El = asin(sin Dec sin phi + cos HA cos Dec cos phi).
struct HorizonPlace {
    double Azimuth = 0, Elevation = 0;
};
HorizonPlace SkyChartHorizon(double RA, double Dec, double Lst, double Latitude);

// The radius about the chart's centre, in chart pixels, within which the
// labels and marks round the horizon lie whichever way the chart is turned.
double SkyChartLabelRadius();


// Disc radius in pixels of a star of magnitude Magnitude:
// 20 x 10^(-(m + 1) / 2.5), at most 3, times 3, at least 1 (1 to 9 pixels).
double StarDiscRadius(double Magnitude);

// The number texts of the selection lines: one decimal, "+" before a
// magnitude above 0 ("+0.5", "-1.5", "0.0"), "°" after an angle.
QString SkyMagnitudeText(double Magnitude);
QString SkyAngleText(double Degrees);

// What the chart is drawn for.
struct SkyChartInputs {
    double SiteLatitude = 0;              // degrees, north positive
    double LocalSiderealDegrees = 0;      // GMSTDegrees + SiteLongitude, not reduced
    double GMSTDegrees = 0;               // for the star's place on the 3D constellation sphere
    std::int64_t SelectedStarHD = -1;
    int SelectedBody = -1;
    int LaserMode = -1;                   // -1 nothing, 1 star, 2 body
    double KpValue = 0;                   // the Sun's rays grow with it
    bool FigureLines = true;              // the figure-line switch is on (Image52's tag 0)
    double SunElevation = 0, SunAzimuth = 0;
    double MoonElevation = 0, MoonAzimuth = 0;
    QImage MoonPicture;                   // the Moon picture (MoonPicture.h); none draws no Moon
    double ConstellationSphereRadius = 0; // half the X scale of the 3D constellation sphere
    QString MoonPhaseName;
};

// The star target of the laser: its text and its place on the 3D
// constellation sphere.
struct SkyStarTarget {
    QString Text;
    float X = 0, Y = 0, Z = 0;
};

// What the chart writes besides its picture.
struct SkyChartResult {
    // A selected object was drawn above the horizon (the info box stays shown).
    bool SelectionDrawn = false;
    // The selection line, when a selected object wrote it.
    std::optional<QString> SelectionLine;
    // The info box text and the chart pixel of the selected object.
    std::optional<QString> InfoText;
    QPointF InfoPixel;
    // Index in the figure list of the last figure holding the selected star.
    std::optional<int> HighlightedAsterism;
    // Written while LaserMode is 1 and the selected star is in the list.
    std::optional<SkyStarTarget> StarTarget;
    // The selected body was met (LaserMode 2): BodyIndex and the body target follow it.
    bool BodySelected = false;
    // "Sun up - Night - Moon down - Full".
    QString StatusLine;
    // The radius about the chart's centre, in chart pixels, outside which
    // the chart shows the fixed grid alone: everything drawn over it (stars,
    // figures and bodies above the horizon, the selection marks, the
    // pointer, the Sun symbol and the Moon picture) lies inside. Infinite
    // when a place was not a number.
    double ChangingRadius = 0;
};

// Draws the chart for In into Chart (made anew: 640 x 640, transparent),
// writes X and Y of every node of Stars and every entry of Planets (rounded
// pixel positions, 0 and 0 at or below the horizon) and returns the texts
// and targets of the selection. Figures is the head of the figure list (null
// draws none). Should a step throw, Chart keeps what was drawn before it.
SkyChartResult DrawSkyChart(const SkyChartInputs& In, astro::TStars Stars, const astro::AST_REC* Figures,
                            astro::TPlanetTable& Planets, QImage& Chart);

}  // namespace skyviews
