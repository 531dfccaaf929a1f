#include "skyviews/MoonPicture.h"

#include "astro/Planets.h"
#include "paint/Painting.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace skyviews {

astro::TDateTime ReferenceNewMoon()
{
    return astro::EncodeDateTime(2000, 1, 6, 18, 14, 0);
}

double SynodicMonth(double JD)
{
    const double C = (JD - 2451545.0) / 36525.0;
    return 29.5305888531 + 0.00000021621 * C - 0.000000000364 * C * C;
}

MoonPhase MoonPhaseOfAge(double Age, double Period)
{
    const double P = Period, a = Age;
    MoonPhase out;
    out.age = a;
    out.period = P;
    out.index = a > P / 2 ? 2 : 1;
    // Tested in this order; a later match overwrites an earlier one.
    if (a >= 0 && a <= 1)
        out.name = QStringLiteral("New");
    if (a > 1 && a < P / 4 - 1)
        out.name = QStringLiteral("Waxing Crescent");
    if (a >= P / 4 - 1 && a <= P / 4 + 1)
        out.name = QStringLiteral("First Quarter");
    if (a > P / 4 + 1 && a < P / 2 - 1)
        out.name = QStringLiteral("Waxing Gibbous");
    if (a >= P / 2 - 1 && a <= P / 2 + 1)
        out.name = QStringLiteral("Full");
    if (a > P / 2 + 1 && a < 3 * P / 4 - 1)
        out.name = QStringLiteral("Waning Gibbous");
    if (a >= 3 * P / 4 - 1 && a <= 3 * P / 4 + 1)
        out.name = QStringLiteral("Third Quarter");
    if (a > 3 * P / 4 + 1 && a < P - 1)
        out.name = QStringLiteral("Waning Crescent");
    if (a >= P - 1 && a <= P)
        out.name = QStringLiteral("New");
    return out;
}

MoonPhase GetMoonPhase(astro::TDateTime T)
{
    const double P = SynodicMonth(astro::CalcJulianDay(T));
    const double t = (T - ReferenceNewMoon()) * astro::SecondsPerDay;
    const double Ps = P * astro::SecondsPerDay;
    // Remainder with the sign of t, then brought into 0..Ps.
    double m = t - std::trunc(t / Ps) * Ps;
    if (m < 0)
        m += Ps;
    return MoonPhaseOfAge(m / Ps * P, P);
}

namespace {

constexpr double IconCentre = MoonIconSize / 2.0;  // 24.5
constexpr double DiscRadius = 0.6 * IconCentre;    // 14.7
constexpr QRgb Yellow = 0xFFFFFF00u;

QRectF DiscBox() { return QRectF(IconCentre - DiscRadius, IconCentre - DiscRadius, 2 * DiscRadius, 2 * DiscRadius); }

// The part every picture shares: the dark disc at half opacity and its 3 px
// yellow ring, drawn once. A picture starts as a copy of it, so only the lit
// part is rasterised each time; the pixels are those of drawing all three
// in turn.
QImage DrawIconBase()
{
    QImage image(MoonIconSize, MoonIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    forecast::DrawInRowBands(p, QRectF(image.rect()), [&] {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.setOpacity(0.5);
        p.drawEllipse(DiscBox());
        p.setOpacity(1.0);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QBrush(QColor::fromRgb(Yellow)), 3));
        p.drawEllipse(DiscBox());
    });
    p.end();
    return image;
}

const QImage& IconBase()
{
    static const QImage base = DrawIconBase();
    return base;
}

}  // namespace

QImage MakeMoonIcon(double LitFraction, int PhaseIndex, double SiteLatitude)
{
    QImage image = IconBase().copy();
    const double c = IconCentre, R = DiscRadius;
    double w = 2 * R * std::fabs(LitFraction - 0.5);
    if (LitFraction > 0.5)
        w = -w;
    // The lit part, one closed outline: the left half of the disc from the
    // bottom through the left to the top, then back down along the half
    // ellipse of horizontal radius w (through the left when w > 0, the right
    // when w < 0). Qt counts angles anticlockwise from 3 o'clock.
    if (std::isfinite(w)) {
        const QRectF disc = DiscBox();
        QPainterPath lit;
        lit.moveTo(c, c + R);
        lit.arcTo(disc, 270, -180);
        const double hw = std::fabs(w);
        if (hw > 1e-9)
            lit.arcTo(QRectF(c - hw, c - R, 2 * hw, 2 * R), 90, w > 0 ? 180 : -180);
        else
            lit.lineTo(c, c + R);
        lit.closeSubpath();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgb(Yellow));
        forecast::DrawInRowBands(p, disc, [&] { p.drawPath(lit); });
    }
    if (PhaseIndex == 1)
        image = image.mirrored(true, false);
    if (SiteLatitude < 0)
        image = image.mirrored(true, false);
    return image;
}

}  // namespace skyviews
