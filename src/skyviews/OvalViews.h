// The auroral oval as seen from a site on the ground: the oval icon (an
// aurora compass with the share of the sky that the oval covers) and the
// oval overlay of the sky chart.
//
// Both project the oval points of the oval build (forecast/OvalModel.h:
// [i] the equatorward and [241 + i] the poleward edge at magnetic local time
// 12 - i/10 hours) from a glowing shell 110 km above the ground into the
// fish-eye frame of SkyProjection.h, and paint three polygons: the band in
// green and the two dayside cusps in red.
//
// The routines paint into pictures they are given; they take the oval points
// and the Moon picture as plain values. Any thread (each call has its own
// painter), although the window calls them on the GUI thread.
#pragma once

#include "forecast/OvalModel.h"

#include <QImage>
#include <QPolygonF>
#include <QRgb>
#include <QString>

#include <functional>
#include <vector>

namespace skyviews {

// ---------------------------------------------------------------- site projection

// The ellipsoid (WGS 84 flattening) scaled to the site's radius and to the
// radius of the glowing shell, km.
inline constexpr double EarthFlattening = 0.0033528106647474805;  // 1/298.257223563
inline constexpr double SiteEllipsoidRadius = 6371.0;
inline constexpr double OvalShellRadius = 6481.0;  // 110 km above the site's radius

// Direction of the sky in degrees: elevation above the horizon, azimuth from
// north through east in [0, 360).
struct SkyDirection {
    double Elevation = 0;
    double Azimuth = 0;
};

// Where a point of the oval shell at (Latitude, Longitude) stands in the sky
// of the site (SiteLatitude, SiteLongitude), all geographic degrees. The
// elevation is not clamped (negative below the horizon); the zenith has
// azimuth 0.
SkyDirection OvalPointDirection(double Latitude, double Longitude, double SiteLatitude, double SiteLongitude);

// The oval points of the hemisphere the site sees: the northern ones for a
// site north of the equator, otherwise the southern ones (a site on the
// equator sees the southern oval).
const std::vector<forecast::TOvalPoint>& OvalSeenFrom(double SiteLatitude,
                                                      const std::vector<forecast::TOvalPoint>& OvalPointsN,
                                                      const std::vector<forecast::TOvalPoint>& OvalPointsS);

// Every oval point projected from the site into a fish-eye picture whose
// zenith lies at Centre and whose horizon has radius HorizonRadius. Points
// below the horizon lie on the horizon circle. AboveHorizon tells whether
// some point stands above the horizon (only then is the oval painted).
struct ProjectedOval {
    QPolygonF Points;
    bool AboveHorizon = false;
};
ProjectedOval ProjectOval(const std::vector<forecast::TOvalPoint>& Oval, double SiteLatitude, double SiteLongitude,
                          QPointF Centre, double HorizonRadius);

// The three polygons of a projected oval of 482 points p:
//   cusp A (41 corners): p[0]..p[19], p[260] down to p[241], p[0];
//   cusp B (41 corners): p[221]..p[240], p[481] down to p[462], p[221];
//   band (407 corners):  p[19]..p[221], p[462] down to p[260], p[19].
// With any other number of points every corner lies at (0, 0).
struct OvalPolygons {
    QPolygonF CuspA, CuspB, Band;
};
OvalPolygons MakeOvalPolygons(const QPolygonF& Projected);

// ---------------------------------------------------------------- colours

inline constexpr QRgb OvalBandColor = 0xFF008000u;     // green
inline constexpr QRgb OvalCuspColor = 0xFFFF0000u;     // red
inline constexpr QRgb OvalOutlineColor = 0xFFA9A9A9u;  // dark grey, the overlay's outline
inline constexpr QRgb SunFaceColor = 0xFFFFA500u;      // orange

// Pixels of Picture whose colour (ARGB, unpremultiplied) is exactly ColorA
// or ColorB; 0 for a null picture.
int CountColorPixels(const QImage& Picture, QRgb ColorA, QRgb ColorB);

// ---------------------------------------------------------------- oval icon

inline constexpr int OvalIconSize = 250;
inline constexpr double OvalIconCentre = OvalIconSize / 2.0;
inline constexpr double OvalIconRadius = 62.5;  // the sky disc

// What the icon shows.
struct OvalIconScene {
    QRgb ZenithColor = 0;               // the disc's fill (the clear sky at the zenith)
    double SunElevation = -90, SunAzimuth = 0;
    double KpValue = 0;                 // lengthens the Sun's rays
    const std::vector<forecast::TOvalPoint>* Oval = nullptr;  // the hemisphere's points, may be empty
    double SiteLatitude = 0, SiteLongitude = 0;
};

// A new picture of Size x Size pixels, transparent; null when it cannot be
// made.
QImage NewTransparentPicture(int Size);

// Paints the icon onto Picture (250 x 250, transparent) and returns true;
// false, with nothing painted, when no painter can begin on Picture. The
// sky disc filled
// at 0.8 and outlined in white 6 pixels wide, the compass rose with its
// labels "N", "E", "S", "W", the oval's band and cusps (when some point is
// above the horizon; a failure while painting them is swallowed), the rim
// again over the oval, and the Sun with its rays and face when it stands
// higher than 1 degree below the horizon. Points below the horizon lie on
// the rim; the Sun is not clamped.
bool PaintOvalIcon(QImage& Picture, const OvalIconScene& Scene);

// Paints the Moon picture, 48 x 48 and smoothly scaled, centred on the
// Moon's place when it stands higher than 1 degree below the horizon.
void PaintOvalIconMoon(QImage& Picture, const QImage& MoonPicture, double MoonElevation, double MoonAzimuth);

// The share of the sky disc (pi x 62.5^2 pixels) that Pixels oval pixels
// cover, percent.
double OvalCoverageOf(int Pixels);
// The coverage as shown: whole percent, rounded half to even, then "%".
QString OvalCoverageText(double Coverage);

// ---------------------------------------------------------------- oval overlay of the sky chart

// Opacity of the overlay for the Sun's elevation (degrees): 0.1 in
// daylight, 0.4 from 6 degrees below the horizon on, linear between.
double OvalOpacity(double SunElevation);

// Paints the oval onto Picture (640 x 640, transparent) in the sky chart's
// frame (SkyProjection.h) and returns true; false, with nothing painted,
// when no painter can begin on Picture. The band, then cusp A and cusp B,
// each outlined in grey 4 pixels wide and filled over it, only when some
// point is above the horizon (a failure while painting them is swallowed).
// Nothing else is drawn; points below the horizon lie on the horizon circle.
bool PaintOvalSkyImage(QImage& Picture, const std::vector<forecast::TOvalPoint>& Oval, double SiteLatitude,
                       double SiteLongitude);

// ---------------------------------------------------------------- failures of the painting

// The places in the two drawings where their painting can go wrong.
enum class OvalPaintStep {
    IconBegin,     // the icon's painter is about to begin on the picture
    IconPolygons,  // the icon's band and cusps (a failure there is swallowed)
    IconSun,       // the icon's Sun, after the oval and the rim
    SkyBegin,      // the overlay's painter is about to begin on the picture
    SkyProjection, // the overlay's painter has begun; the oval is projected next
    SkyPolygons,   // the overlay's band and cusps (a failure there is swallowed)
};
// Empty in the program. Tests put a function here that is called at each
// step with the picture: one that throws stands for a failure at that step,
// one that leaves the picture unpaintable before a painter begins stands for
// a painter that cannot begin.
extern std::function<void(OvalPaintStep, QImage& Picture)> OvalPaintFault;

}  // namespace skyviews
