// The fish-eye projection of the sky views: the sky chart, the oval icon and
// the oval overlay, and the all-sky colour image all place a direction of the
// sky on their picture with this one routine.
//
// Conventions (pixels, y growing downwards):
//   - a direction is an elevation El and an azimuth Az in degrees, the
//     azimuth counted from north through east;
//   - the zenith (El = 90) lies at the centre (cx, cy), the horizon (El = 0)
//     on the circle of radius R about it;
//   - r = R (1 - El/90), x = cx + r sin Az, y = cy - r cos Az:
//     north is up and east to the right (azimuth 90 lies at x = cx + r);
//   - Directions below the horizon project outside the circle (r > R). A
//     picture that wants them on its rim clamps the elevation to 0 before it
//     calls (the oval icon does; the sky chart does not).
//   - A NaN elevation or azimuth gives a NaN point: callers guard before any
//     conversion to whole pixels.
//
// Pure functions, any thread.
#pragma once

#include <QPointF>

namespace skyviews {

// The sky chart's frame, shared by the chart, the oval overlay and the
// all-sky colour image: a 640 x 640 picture, centre (320, 320), horizon
// radius 640 / 2.7 (237.037 pixels).
inline constexpr int SkyChartSize = 640;
inline constexpr double SkyChartCentre = SkyChartSize / 2.0;
inline constexpr double SkyChartRadius = SkyChartSize / 2.7;

// Distance from the centre of a direction at Elevation (degrees) for a
// horizon radius HorizonRadius: HorizonRadius (1 - Elevation/90).
double SkyRadiusOf(double Elevation, double HorizonRadius);

// The picture point of (Elevation, Azimuth), degrees, for a picture whose
// zenith lies at Centre and whose horizon circle has radius HorizonRadius.
QPointF ProjectSky(double Elevation, double Azimuth, QPointF Centre, double HorizonRadius);

// The same in the sky chart's frame (SkyChartCentre, SkyChartRadius).
QPointF ProjectSkyChart(double Elevation, double Azimuth);

}  // namespace skyviews
