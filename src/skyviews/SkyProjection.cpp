/*
 * Maps sky directions to picture points on a linear scale: each degree of elevation moves a point
 * HorizonRadius / 90 towards the centre.
 */
#include "skyviews/SkyProjection.h"

#include "astro/Angles.h"

#include <cmath>

namespace skyviews {

double SkyRadiusOf(double Elevation, double HorizonRadius)
{
    return HorizonRadius * (1.0 - Elevation / 90.0);
}

QPointF ProjectSky(double Elevation, double Azimuth, QPointF Centre, double HorizonRadius)
{
    const double r = SkyRadiusOf(Elevation, HorizonRadius);
    const double a = Azimuth * astro::DegToRad;
    // On the chart, elevation 45 and azimuth 90 give r = 118.52 and the point (438.52, 320).
    return QPointF(Centre.x() + r * std::sin(a), Centre.y() - r * std::cos(a));
}

QPointF ProjectSkyChart(double Elevation, double Azimuth)
{
    return ProjectSky(Elevation, Azimuth, QPointF(SkyChartCentre, SkyChartCentre), SkyChartRadius);
}

}  // namespace skyviews
