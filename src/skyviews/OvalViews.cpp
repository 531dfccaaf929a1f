/*
 * Turns an oval given as latitudes and longitudes into what a site sees of it, and paints that as
 * a small sky icon or as an overlay for the sky chart. Points pass through three stages: direction
 * from the site, place on the sky disc, then polygons cut out by fixed point numbers, so their
 * count and order must survive each stage. The icon helpers share one painter whose pen, brush and
 * opacity carry over, and therefore each sets what it needs. The icon's Moon is a separate pass
 * with its own painter, run after the icon to lie over it.
 */
#include "skyviews/OvalViews.h"

#include "skyviews/CompassImages.h"

#include "astro/Angles.h"
#include "paint/Painting.h"
#include "paint/ViewFont.h"
#include "skyviews/SkyProjection.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>

#include <cmath>

namespace skyviews {

// Hook called at the named steps of both paintings when it is set; empty by default. It may change
// the picture or throw. A throw at a polygon step is absorbed by PaintOvalPolygons and costs only
// the oval, while one at another step leaves the painting function.
std::function<void(OvalPaintStep, QImage&)> OvalPaintFault;

namespace {

void AtStep(OvalPaintStep step, QImage& Picture)
{
    if (OvalPaintFault)
        OvalPaintFault(step, Picture);
}

struct Vec3 {
    double x, y, z;
};

// Earth-centred position of (Latitude, Longitude) on the ellipsoid of the
// WGS 84 flattening scaled to the radius A.
Vec3 OnEllipsoid(double Latitude, double Longitude, double A)
{
    constexpr double f = EarthFlattening;
    // Square of the first eccentricity, from the flattening f.
    constexpr double e2 = f * (2.0 - f);
    const double phi = Latitude * astro::DegToRad, lam = Longitude * astro::DegToRad;
    const double s = std::sin(phi), c = std::cos(phi);
    const double w = 1.0 / std::sqrt(1.0 - e2 * s * s);
    // The height above the ellipsoid is zero. On the equator at longitude 0 this gives (A, 0, 0);
    // at a pole w is 1 / (1 - f), so z comes to A (1 - f), the shorter half axis.
    return {A * w * c * std::cos(lam), A * w * c * std::sin(lam), A * (1.0 - f) * (1.0 - f) * w * s};
}

using forecast::FlatPen;

QPointF IconPoint(double Elevation, double Azimuth)
{
    return ProjectSky(Elevation, Azimuth, QPointF(OvalIconCentre, OvalIconCentre), OvalIconRadius);
}

QPointF OnIconBearing(double bearingDegrees, double radius)
{
    // Bearings run clockwise from the top, and y grows downwards on the picture, hence the minus
    // before the cosine: bearing 0 is straight up and 90 is to the right.
    const double a = bearingDegrees * astro::DegToRad;
    return QPointF(OvalIconCentre + radius * std::sin(a), OvalIconCentre - radius * std::cos(a));
}

// The sky disc: 36 corners, one every 10 degrees on the 62.5-pixel circle.
QPolygonF IconDisc()
{
    // The first corner is not repeated, as drawPolygon closes the outline itself. Between corners
    // the edge runs slightly inside the circle, at 62.5 x cos 5 degrees = 62.26 pixels.
    QPolygonF disc;
    disc.reserve(36);
    for (int k = 0; k < 36; ++k)
        disc << OnIconBearing(k * 10.0, OvalIconRadius);
    return disc;
}

void OutlineDisc(QPainter& p, const QPolygonF& disc)
{
    // The disc is filled at 0.8 just before the first call, so full opacity has to be set again
    // for the rim.
    p.setOpacity(1.0);
    p.setPen(FlatPen(Qt::white, 6));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(disc);
}

// The compass rose about the disc: a tick every 45 degrees outwards from the
// rim, the cardinal ones labelled and as long as a quarter of the diagonal of
// a "W", the others two thirds of that.
void PaintRose(QPainter& p)
{
    p.setOpacity(1.0);
    DrawRoseTicks(p, OvalIconCentre, OvalIconRadius);
}

// Band, then both cusps, filled without outline; Outline (when set) strokes
// each polygon just before it is filled. Overlapping parts of a polygon (an
// oval partly below the horizon folds along the rim) stay filled.
void PaintOvalPolygons(QPainter& p, const OvalPolygons& polys, const QPen* Outline, OvalPaintStep step,
                       QImage& Picture)
{
    // The step hook is inside the try as well. After an error part way through, polygons already
    // painted remain and the painter stays open for the rim and the Sun.
    try {
        AtStep(step, Picture);
        p.setOpacity(1.0);
        const std::pair<const QPolygonF*, QRgb> parts[] = {
            {&polys.Band, OvalBandColor}, {&polys.CuspA, OvalCuspColor}, {&polys.CuspB, OvalCuspColor}};
        for (const auto& [poly, colour] : parts) {
            // The fill that follows covers the inner half of this stroke, so a 4 pixel pen shows
            // about 2 pixels outside the polygon.
            if (Outline) {
                p.setPen(*Outline);
                p.setBrush(Qt::NoBrush);
                p.drawPolygon(*poly, Qt::WindingFill);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(colour));
            p.drawPolygon(*poly, Qt::WindingFill);
        }
    } catch (...) {
        // The oval is left out of this picture; the rest is still drawn.
    }
}

// The Sun at (sx, sy): 24 rays alternately KpValue + 14 and KpValue + 19
// long around an orange disc of radius 14 with white outlines, and a face.
void PaintSun(QPainter& p, QPointF at, double KpValue)
{
    QPolygonF disc, rays;
    disc.reserve(25);
    rays.reserve(25);
    for (int k = 0; k <= 24; ++k) {
        const double theta = k * 15.0;
        const double a = theta * astro::DegToRad;
        // Multiples of 15 leave 0 or 5 as remainder by 10 in turn; with KpValue 3 the rays reach
        // 17 and 22 pixels from the centre. The 25th point repeats the first.
        const double rho = KpValue + 14.0 + static_cast<int>(std::nearbyint(theta)) % 10;
        disc << QPointF(at.x() + 14.0 * std::sin(a), at.y() - 14.0 * std::cos(a));
        rays << QPointF(at.x() + rho * std::sin(a), at.y() - rho * std::cos(a));
    }
    const QPen white = FlatPen(Qt::white, 2);
    const QColor orange = QColor::fromRgba(SunFaceColor);
    // Both shapes are filled before either is outlined; otherwise the disc's fill could cover
    // parts of the rays' outline.
    p.setPen(Qt::NoPen);
    p.setBrush(orange);
    p.setOpacity(0.7);
    p.drawPolygon(rays);
    p.setOpacity(1.0);
    p.drawPolygon(disc);
    p.setPen(white);
    p.setBrush(Qt::NoBrush);
    p.setOpacity(0.9);
    p.drawPolygon(rays);
    p.drawPolygon(disc);
    // The smile: an arc of radius 7 from 45 degrees clockwise past the
    // bottom to 165 degrees (0 at three o'clock), then the eyes.
    p.setOpacity(0.7);
    p.setPen(FlatPen(Qt::black, 2));
    // Qt takes sixteenths of a degree and counts anticlockwise, hence the factor 16 and the minus
    // signs.
    p.drawArc(QRectF(at.x() - 7, at.y() - 7, 14, 14), -45 * 16, -120 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(at.x() - 6, at.y() - 6, 4, 4));
    p.drawEllipse(QRectF(at.x() + 2, at.y() - 6, 4, 4));
}

}  // namespace

// ---------------------------------------------------------------- site projection

SkyDirection OvalPointDirection(double Latitude, double Longitude, double SiteLatitude, double SiteLongitude)
{
    const Vec3 p = OnEllipsoid(Latitude, Longitude, OvalShellRadius);
    const Vec3 s = OnEllipsoid(SiteLatitude, SiteLongitude, SiteEllipsoidRadius);
    // The line of sight from the site to the point, still in Earth-centred axes; the three sums
    // below turn it into the site's own south, east and up. For a site at latitude 0 and longitude
    // 0 they reduce to south = -d.z, east = d.y and up = d.x.
    const Vec3 d{p.x - s.x, p.y - s.y, p.z - s.z};
    const double phi = SiteLatitude * astro::DegToRad, lam = SiteLongitude * astro::DegToRad;
    const double sp = std::sin(phi), cp = std::cos(phi), sl = std::sin(lam), cl = std::cos(lam);
    const double south = sp * cl * d.x + sp * sl * d.y - cp * d.z;
    const double east = -sl * d.x + cl * d.y;
    const double up = cp * cl * d.x + cp * sl * d.y + sp * d.z;
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    SkyDirection out;
    // Rounding can push the quotient just past 1 for a point overhead, outside the arcsine's
    // domain, hence the clamp.
    out.Elevation = astro::ArcSine(std::clamp(up / length, -1.0, 1.0)) * astro::RadToDeg;
    // Measured from north (minus south) towards east, whatever the quadrant.
    double az = std::atan2(east, -south) * astro::RadToDeg;
    // atan2 gives -180 to 180, so west comes out as -90 and becomes 270.
    if (az < 0)
        az += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which is brought back to 0 to keep
    // the range below 360.
    if (az >= 360.0)
        az -= 360.0;
    out.Azimuth = az;
    return out;
}

const std::vector<forecast::TOvalPoint>& OvalSeenFrom(double SiteLatitude,
                                                      const std::vector<forecast::TOvalPoint>& OvalPointsN,
                                                      const std::vector<forecast::TOvalPoint>& OvalPointsS)
{
    // The result refers to one of the two arguments, so the chosen vector must outlive its use. A
    // site exactly on the equator gets the southern oval.
    return SiteLatitude > 0 ? OvalPointsN : OvalPointsS;
}

ProjectedOval ProjectOval(const std::vector<forecast::TOvalPoint>& Oval, double SiteLatitude, double SiteLongitude,
                          QPointF Centre, double HorizonRadius)
{
    ProjectedOval out;
    out.Points.reserve(static_cast<int>(Oval.size()));
    double highest = 0;
    for (const forecast::TOvalPoint& q : Oval) {
        SkyDirection dir = OvalPointDirection(q.latitude, q.Longitude, SiteLatitude, SiteLongitude);
        // Starting from 0 makes the test strict: an oval that only touches the horizon does not
        // count as above it.
        if (dir.Elevation > highest) {
            highest = dir.Elevation;
            out.AboveHorizon = true;
        }
        // Points below the horizon move to the rim at their own azimuth instead of being dropped,
        // because MakeOvalPolygons finds its corners by number.
        if (dir.Elevation < 0)
            dir.Elevation = 0;
        out.Points << ProjectSky(dir.Elevation, dir.Azimuth, Centre, HorizonRadius);
    }
    return out;
}

OvalPolygons MakeOvalPolygons(const QPolygonF& Projected)
{
    OvalPolygons out;
    out.CuspA = QPolygonF(41);
    out.CuspB = QPolygonF(41);
    out.Band = QPolygonF(407);
    // With another number of points the fixed indices below would not fit; the polygons are then
    // returned at full size with their points at (0, 0).
    if (Projected.size() != forecast::OvalPointCount)
        return out;
    const QPolygonF& p = Projected;
    // The points form two rows of 241, p[0]..p[240] and p[241]..p[481]. Each polygon runs forward
    // along the first row and back along the second, so the outline does not cross over between
    // them.
    for (int k = 0; k < 20; ++k) {
        out.CuspA[k] = p[k];              // p[0]..p[19]
        out.CuspA[20 + k] = p[260 - k];   // p[260]..p[241]
        out.CuspB[k] = p[221 + k];        // p[221]..p[240]
        out.CuspB[20 + k] = p[481 - k];   // p[481]..p[462]
    }
    out.CuspA[40] = p[0];
    out.CuspB[40] = p[221];
    // The band shares its end edges, p[19] to p[260] and p[221] to p[462], with the two cusps, so
    // no gap opens between them.
    for (int k = 0; k < 203; ++k) {
        out.Band[k] = p[19 + k];          // p[19]..p[221]
        out.Band[203 + k] = p[462 - k];   // p[462]..p[260]
    }
    out.Band[406] = p[19];
    return out;
}

// ---------------------------------------------------------------- colours

int CountColorPixels(const QImage& Picture, QRgb ColorA, QRgb ColorB)
{
    if (Picture.isNull())
        return 0;
    const QImage argb = Picture.format() == QImage::Format_ARGB32_Premultiplied ||
                                Picture.format() == QImage::Format_ARGB32
                            ? Picture
                            : Picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool premultiplied = argb.format() == QImage::Format_ARGB32_Premultiplied;
    int count = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // Premultiplied pixels are brought back to plain colour before comparing. The match is
            // exact, alpha included, so edge pixels blended by antialiasing usually do not count.
            const QRgb c = premultiplied ? qUnpremultiply(row[x]) : row[x];
            if (c == ColorA || c == ColorB)
                ++count;
        }
    }
    return count;
}

// ---------------------------------------------------------------- oval icon

QImage NewTransparentPicture(int Size)
{
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    // A null image, as after a failed allocation, is returned unchanged; PaintOvalIcon then
    // reports false because no painter can open on it.
    if (!image.isNull())
        image.fill(Qt::transparent);
    return image;
}

bool PaintOvalIcon(QImage& Picture, const OvalIconScene& Scene)
{
    // Runs before the painter opens, so a hook that replaces the picture here affects whether
    // begin succeeds.
    AtStep(OvalPaintStep::IconBegin, Picture);
    QPainter p;
    if (!p.begin(&Picture))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QPolygonF disc = IconDisc();
    p.setOpacity(0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(Scene.ZenithColor));
    p.drawPolygon(disc);
    OutlineDisc(p, disc);

    PaintRose(p);

    // A missing oval and an empty one are treated alike: the icon is completed without it.
    if (Scene.Oval && !Scene.Oval->empty()) {
        const ProjectedOval projected =
            ProjectOval(*Scene.Oval, Scene.SiteLatitude, Scene.SiteLongitude,
                        QPointF(OvalIconCentre, OvalIconCentre), OvalIconRadius);
        const OvalPolygons polys = MakeOvalPolygons(projected.Points);
        // An oval wholly below the horizon has its points moved to the rim and could still fill
        // part of the disc, hence this test.
        if (projected.AboveHorizon)
            PaintOvalPolygons(p, polys, nullptr, OvalPaintStep::IconPolygons, Picture);
    }

    // The rim over the oval.
    OutlineDisc(p, disc);

    AtStep(OvalPaintStep::IconSun, Picture);
    if (Scene.SunElevation > -1)
        PaintSun(p, IconPoint(Scene.SunElevation, Scene.SunAzimuth), Scene.KpValue);
    return true;
}

void PaintOvalIconMoon(QImage& Picture, const QImage& MoonPicture, double MoonElevation, double MoonAzimuth)
{
    // Written as a negated comparison so that a NaN elevation also leaves the Moon out.
    if (!(MoonElevation > -1) || MoonPicture.isNull())
        return;
    QPainter p(&Picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF at = IconPoint(MoonElevation, MoonAzimuth);
    // The source leaves out the last row and column, so a 49 pixel Moon picture fills the 48 pixel
    // box at its own scale.
    p.drawImage(QRectF(at.x() - 24, at.y() - 24, 48, 48), MoonPicture,
                QRectF(0, 0, MoonPicture.width() - 1, MoonPicture.height() - 1));
}

double OvalCoverageOf(int Pixels)
{
    // Share of the sky disc in percent: with radius 62.5 the disc has about 12272 pixels, so 6136
    // give 50.
    return Pixels / (OvalIconRadius * astro::Pi * OvalIconRadius) * 100.0;
}

QString OvalCoverageText(double Coverage)
{
    // Halves go to the even neighbour in the default rounding mode, 12.5 to 12. The finite test
    // must come before the cast, which is undefined for NaN or infinity.
    const double rounded = std::nearbyint(Coverage);
    if (!std::isfinite(rounded))
        return QStringLiteral("0%");
    return QString::number(static_cast<long long>(rounded)) + QLatin1Char('%');
}

// ---------------------------------------------------------------- oval overlay

double OvalOpacity(double SunElevation)
{
    if (SunElevation > 0)
        return 0.1;
    if (SunElevation < -6)
        return 0.4;
    // Meets both fixed values without a jump: 0.1 at 0 degrees, 0.25 at -3 and 0.4 at -6.
    return 0.1 - 0.05 * SunElevation;
}

bool PaintOvalSkyImage(QImage& Picture, const std::vector<forecast::TOvalPoint>& Oval, double SiteLatitude,
                       double SiteLongitude)
{
    AtStep(OvalPaintStep::SkyBegin, Picture);
    QPainter p;
    if (!p.begin(&Picture))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    AtStep(OvalPaintStep::SkyProjection, Picture);
    // An empty oval, like one below the horizon further down, still counts as success and adds
    // nothing to the picture; false means only that the painter could not open.
    if (Oval.empty())
        return true;
    const ProjectedOval projected = ProjectOval(Oval, SiteLatitude, SiteLongitude,
                                                QPointF(SkyChartCentre, SkyChartCentre), SkyChartRadius);
    const OvalPolygons polys = MakeOvalPolygons(projected.Points);
    if (!projected.AboveHorizon)
        return true;
    const QPen grey = FlatPen(QColor::fromRgba(OvalOutlineColor), 4);
    PaintOvalPolygons(p, polys, &grey, OvalPaintStep::SkyPolygons, Picture);
    return true;
}

}  // namespace skyviews
