/*
 * Computes geocentric positions of the Sun, the Moon and the planets for a moment and turns one of
 * them into azimuth and altitude for a site. The date becomes a day number, SetOrbitalElements
 * writes the elements for that day, and ComputePlanetPositions solves the orbits and fills the
 * apparent data. Horizon then combines RA and DEC with the sidereal angle of the same moment. The
 * work runs on a table passed by reference; the overloads without one hand in the shared
 * PlanetElements and EclipticObliquity. Within a computation the Sun comes first, because its
 * position and mean anomaly feed the bodies after it.
 */
#include "astro/Planets.h"

#include <cmath>
#include <functional>
#include <stdexcept>

#include "astro/Angles.h"

namespace astro {

TPlanetTable PlanetElements{};
double EclipticObliquity = 0.0;
const char* const PlanetLinkHost = "en.m.wikipedia.org";

namespace {

struct FixedFacts {
    const char* Name;
    const char* Path;
    std::uint32_t Color;
    double Diameter;  // km
    double Mv;
};

// The row order must match TPlanetIndex, since one index k addresses this table, the element rows
// in SetOrbitalElements and the planet table alike.
constexpr FixedFacts kFacts[PlanetCount] = {
    {"Sun", "/wiki/Sun", 0xFFFFA500u, 1391400.0, -26.74},
    {"Moon", "/wiki/Moon", 0xFFFFFF00u, 3474.2, -12.9},
    {"Mercury", "/wiki/Mercury_(planet)", 0xFFFF9933u, 4879.4, -2.48},
    {"Venus", "/wiki/Venus", 0xFFF5C85Fu, 12103.6, -4.92},
    {"Mars", "/wiki/Mars", 0xFFFF3333u, 6779.0, -2.94},
    {"Jupiter", "/wiki/Jupiter", 0xFFFF8000u, 139822.0, -2.94},
    {"Saturn", "/wiki/Saturn", 0xFFFFB266u, 116464.0, -0.55},
    {"Uranus", "/wiki/Uranus", 0xFF66B2FFu, 50724.0, 5.38},
    {"Neptune", "/wiki/Neptune", 0xFF4573FFu, 49244.0, 7.67},
    {"Pluto", "/wiki/Pluto", 0xFFF7F666u, 2374.0, 16.3},
};

constexpr double kAU = 149597870.7;     // km
constexpr double kDegPerRad = 180.0 / Pi;

double Rev(double x) { return Modulo(x, 360.0); }
double SinD(double x) { return std::sin(x * DegToRad); }
double CosD(double x) { return std::cos(x * DegToRad); }
double Atan2D(double y, double x) { return std::atan2(y, x) * kDegPerRad; }

// 367y - Trunc(7(y + Trunc((m+9)/12)) / 4) + Trunc(275m/9) + D, and the day fraction.
void CalendarDays(TDateTime t, double& days, double& fraction)
{
    DateParts dp = DecodeDate(t);
    TimeParts tp = DecodeTime(t);
    double y = dp.year, m = dp.month;
    // Trunc((m+9)/12) is 0 in January and February and 1 from March on, so the leap day of a year
    // counts once February is over. For 2000-01-01 the sum is 734000 - 3500 + 30 + 1 = 730531,
    // which DayNumber reduces to 1 and JulianDay, at noon, raises to 2451545.0.
    days = 367.0 * y - std::trunc(7.0 * (y + std::trunc((m + 9.0) / 12.0)) * 0.25) +
           std::trunc(275.0 * m / 9.0) + dp.day;
    // Fraction of the day in [0, 1), for example 0.75 at 18:00.
    fraction = ((tp.second / 60.0 + tp.minute) / 60.0 + tp.hour) / 24.0;
}

// Full apparent angle in degrees of a disc with its diameter in km at a distance in AU; kAU brings
// both to km. The Sun at 1 AU gives 1391400 / 149597870.7 = 0.0093 rad, about 0.533 degrees.
double Fov(double diameter, double distance)
{
    return 2.0 * std::atan(diameter / (2.0 * distance * kAU)) * kDegPerRad;
}

// Eccentric anomaly (degrees) from mean anomaly M (degrees) and eccentricity e.
double Eccentric(double M, double e)
{
    // First-order estimate that serves as the starting value for the iteration below.
    double E0 = M + e * kDegPerRad * SinD(M) * (1.0 + e * CosD(M));
    if (!(E0 > 0.06))
        return E0;
    for (int step = 0; step < 50; ++step) {
        // Newton step on Kepler's equation E - e sin E = M. The angles are in degrees, so the e
        // term carries kDegPerRad, while the derivative 1 - e cos E has no unit and needs no
        // factor.
        double E1 = E0 - (E0 - e * kDegPerRad * SinD(E0) - M) / (1.0 - e * CosD(E0));
        if (!(E1 - E0 >= 0.001))
            return E1;
        E0 = E1;
    }
    // The limit of 50 steps guarantees an end; the last estimate is then returned as it stands.
    return E0;
}

// Rectangular ecliptic (x, y, z) to RA, DEC and distance of date.
void ToEquatorial(TOrbital_Elements& b, double xh, double yh, double zh, double ecl)
{
    // The x axis points to the equinox, which the ecliptic and equatorial frames share, so the
    // turn by the obliquity changes y and z alone.
    double xe = xh;
    double ye = yh * CosD(ecl) - zh * SinD(ecl);
    double ze = yh * SinD(ecl) + zh * CosD(ecl);
    b.RA = Rev(Atan2D(ye, xe));
    // The second argument is a root and so not negative, which keeps DEC within [-90, 90].
    b.DEC = Atan2D(ze, std::sqrt(xe * xe + ye * ye));
    // The distance has the unit of the input vector: AU for the Sun and planets, Earth radii for
    // the Moon, whose caller converts it afterwards.
    b.DISTANCE = std::sqrt(xe * xe + ye * ye + ze * ze);
}

}  // namespace

void InitPlanetLinks()
{
    for (int k = 0; k < PlanetCount; ++k)
        PlanetElements[k].www = PlanetLink(k);
}

std::string PlanetLink(int Index)
{
    if (Index < 0 || Index >= PlanetCount)
        return {};
    return std::string("https://") + PlanetLinkHost + kFacts[Index].Path;
}

std::uint32_t PlanetColor(int Index)
{
    if (Index < 0 || Index >= PlanetCount)
        return 0xFF000000u;
    return kFacts[Index].Color;
}

double DayNumber(TDateTime DateTime)
{
    double days, fraction;
    CalendarDays(DateTime, days, fraction);
    return days - 730530.0 + fraction;
}

double ReduceToRange(double Value, double Range)
{
    return Modulo(Value, Range);
}

void SetOrbitalElements(TPlanetTable& T, double d, double& Obliquity)
{
    // Degrees, falling slowly and linearly with the day number.
    Obliquity = 23.4393 - 3.563e-7 * d;
    struct El {
        double N, i, w, a, e, M;
    };
    // Rows run from the Sun to Neptune, each angle a linear function of d. The Sun's row describes
    // its apparent orbit around the Earth, which lies in the ecliptic, hence N and i of 0. Angles
    // are not reduced here: the Sun's M at d = 1.5 is 357.5254, but at large d it covers many
    // turns, and ComputePlanetPositions wraps it.
    const El el[9] = {
        {0.0, 0.0, 282.9404 + 4.70935e-5 * d, 1.0, 0.016709 - 1.151e-9 * d,
         356.047 + 0.9856002585 * d},
        {125.1228 - 0.0529538083 * d, 5.1454, 318.0634 + 0.1643573223 * d, 60.2666, 0.0549,
         115.3654 + 13.0649929509 * d},
        {48.3313 + 3.24587e-5 * d, 7.0047 + 5.0e-8 * d, 29.1241 + 1.01444e-5 * d, 0.387098,
         0.205635 + 5.59e-10 * d, 168.6562 + 4.0923344368 * d},
        {76.6799 + 2.4659e-5 * d, 3.3946 + 2.75e-8 * d, 54.891 + 1.38374e-5 * d, 0.72333,
         0.006773 - 1.302e-9 * d, 48.0052 + 1.6021302244 * d},
        {49.5574 + 2.11081e-5 * d, 1.8497 - 1.78e-8 * d, 286.5016 + 2.92961e-5 * d, 1.523688,
         0.093405 + 2.516e-9 * d, 18.6021 + 0.5240207766 * d},
        {100.4542 + 2.76854e-5 * d, 1.303 - 1.557e-7 * d, 273.8777 + 1.64505e-5 * d, 5.20256,
         0.048498 + 4.469e-9 * d, 19.895 + 0.0830853001 * d},
        {113.6634 + 2.3898e-5 * d, 2.4886 - 1.081e-7 * d, 339.3939 + 2.97661e-5 * d, 9.55475,
         0.055546 - 9.499e-9 * d, 316.967 + 0.0334442282 * d},
        {74.0005 + 1.3978e-5 * d, 0.7733 + 1.9e-8 * d, 96.6612 + 3.0565e-5 * d,
         19.18171 - 1.55e-8 * d, 0.047318 + 7.45e-9 * d, 142.5905 + 0.011725806 * d},
        {131.7806 + 3.0173e-5 * d, 1.77 - 2.55e-7 * d, 272.8461 - 6.027e-6 * d,
         30.05826 + 3.313e-8 * d, 0.008606 + 2.15e-9 * d, 260.2471 + 0.005995147 * d},
    };
    for (int k = 0; k < PlanetCount; ++k) {
        TOrbital_Elements& b = T[k];
        b.Name = kFacts[k].Name;
        b.DIAMETER = kFacts[k].Diameter;
        b.Color = PlanetColor(k);
        b.Mv = kFacts[k].Mv;
        // el has nine rows for ten bodies; without this test Pluto's index 9 would read past its
        // end.
        if (k < 9) {
            b.N = el[k].N;
            b.i = el[k].i;
            b.w = el[k].w;
            b.a = el[k].a;
            b.e = el[k].e;
            b.M = el[k].M;
        }
    }
}

void SetOrbitalElements(double d)
{
    SetOrbitalElements(PlanetElements, d, EclipticObliquity);
}

void ComputePlanetPositions(TPlanetTable& T, TDateTime DateTime, double& Obliquity)
{
    const double d = DayNumber(DateTime);
    // Must run before anything else reads the table: it replaces elements that an earlier call had
    // reduced, so repeated calls on the same table do not build on each other.
    SetOrbitalElements(T, d, Obliquity);
    const double ecl = Obliquity;

    // The Sun: one-step eccentric anomaly, no iteration.
    TOrbital_Elements& sun = T[SunIndex];
    sun.M = Rev(sun.M);
    // These outlive the block below: xs and ys shift heliocentric positions to geocentric ones,
    // and lonsun is needed for the Moon's phase.
    double xs, ys, lonsun;
    {
        const double e = sun.e, M = sun.M;
        double E = M + e * kDegPerRad * SinD(M) * (1.0 + e * CosD(M));
        // The semi-major axis is 1 AU, so these orbital-plane coordinates come out in AU without
        // scaling.
        double xv = CosD(E) - e;
        double yv = std::sqrt(1.0 - e * e) * SinD(E);
        double v = Atan2D(yv, xv);
        double r = std::sqrt(xv * xv + yv * yv);
        lonsun = v + sun.w;
        xs = r * CosD(lonsun);
        ys = r * SinD(lonsun);
        ToEquatorial(sun, xs, ys, 0.0, ecl);
        // Has to follow ToEquatorial, which stores the true distance r in DISTANCE. The Sun's FOV
        // therefore stays constant over the year, while xs and ys still carry the varying r.
        sun.DISTANCE = sun.a;
        sun.FOV = Fov(sun.DIAMETER, sun.DISTANCE);
    }

    // Taken ahead of the loop because Jupiter's correction needs Saturn's anomaly, and Saturn's
    // own pass, which reduces M in the table, comes later.
    const double Mj = Rev(T[JupiterIndex].M);
    const double Msat = Rev(T[SaturnIndex].M);
    const double Mu = Rev(T[UranusIndex].M);

    for (int k = MoonIndex; k <= NeptuneIndex; ++k) {
        TOrbital_Elements& b = T[k];
        b.M = Rev(b.M);
        b.N = Rev(b.N);
        b.w = Rev(b.w);
        const double E = Eccentric(b.M, b.e);
        // Position in the plane of the orbit with x towards perihelion. The angle v of this vector
        // is the true anomaly, and r has the unit of a.
        const double xv = b.a * (CosD(E) - b.e);
        const double yv = b.a * std::sqrt(1.0 - b.e * b.e) * SinD(E);
        const double v = Atan2D(yv, xv);
        double r = std::sqrt(xv * xv + yv * yv);
        const double vw = v + b.w;
        // Turns the orbital-plane position by the argument of perihelion, the inclination and the
        // node into ecliptic coordinates: heliocentric for planets, geocentric for the Moon.
        double xh = r * (CosD(b.N) * CosD(vw) - SinD(b.N) * SinD(vw) * CosD(b.i));
        double yh = r * (SinD(b.N) * CosD(vw) + CosD(b.N) * SinD(vw) * CosD(b.i));
        double zh = r * SinD(vw) * SinD(b.i);
        // Back to angles, because the periodic corrections below are given in degrees of longitude
        // and latitude.
        double lon = Rev(Atan2D(yh, xh));
        double lat = Atan2D(zh, std::sqrt(xh * xh + yh * yh));

        if (k == MoonIndex) {
            // sun.M was already reduced above. Ls and Lm are the mean longitudes of Sun and Moon,
            // D is the mean elongation and F the Moon's argument of latitude.
            const double Ms = sun.M, ws = sun.w;
            const double Mm = b.M, Nm = b.N, wm = b.w;
            const double Ls = Ms + ws, Lm = Mm + wm + Nm;
            const double D = Lm - Ls, F = Lm - Nm;
            // Perturbations by the Sun in degrees; the first three terms are the evection, the
            // variation and the yearly equation.
            lon += -1.274 * SinD(Mm - 2 * D) + 0.658 * SinD(2 * D) - 0.186 * SinD(Ms) -
                   0.059 * SinD(2 * Mm - 2 * D) - 0.057 * SinD(Mm - 2 * D + Ms) +
                   0.053 * SinD(Mm + 2 * D) + 0.046 * SinD(2 * D - Ms) + 0.041 * SinD(Mm - Ms) -
                   0.035 * SinD(D) - 0.031 * SinD(Mm + Ms) - 0.015 * SinD(2 * F - 2 * D) +
                   0.011 * SinD(Mm - 4 * D);
            lat += -0.173 * SinD(F - 2 * D) - 0.055 * SinD(Mm - F - 2 * D) -
                   0.046 * SinD(Mm + F - 2 * D) + 0.033 * SinD(F + 2 * D) +
                   0.017 * SinD(2 * Mm + F);
            // In Earth radii, so this must come before the conversion of DISTANCE to AU.
            r += -0.58 * CosD(Mm - 2 * D) - 0.46 * CosD(2 * D);
        } else if (k == JupiterIndex) {
            // The first term has the same argument 2Mj - 5Msat - 67.6 as Saturn's first term but
            // the opposite sign: the two planets pull each other in opposite directions, and the
            // lighter Saturn moves more.
            lon += -0.332 * SinD(2 * Mj - 5 * Msat - 67.6) - 0.056 * SinD(2 * Mj - 2 * Msat + 21) +
                   0.042 * SinD(3 * Mj - 5 * Msat + 21) - 0.036 * SinD(Mj - 2 * Msat) +
                   0.022 * CosD(Mj - Msat) + 0.023 * SinD(2 * Mj - 3 * Msat + 52) -
                   0.016 * SinD(Mj - 5 * Msat - 69);
        } else if (k == SaturnIndex) {
            lon += 0.812 * SinD(2 * Mj - 5 * Msat - 67.6) - 0.229 * CosD(2 * Mj - 4 * Msat - 2) +
                   0.119 * SinD(Mj - 2 * Msat - 3) + 0.046 * SinD(2 * Mj - 6 * Msat - 69) +
                   0.014 * SinD(Mj - 3 * Msat + 32);
            lat += -0.020 * CosD(2 * Mj - 4 * Msat - 2) + 0.018 * SinD(2 * Mj - 6 * Msat - 49);
        } else if (k == UranusIndex) {
            lon += 0.040 * SinD(Msat - 2 * Mu + 6) + 0.035 * SinD(Msat - 3 * Mu + 33) -
                   0.015 * SinD(Mj - Mu + 20);
        }

        // Rebuilt from the corrected lon, lat and r; the earlier vector lacks the perturbations.
        xh = r * CosD(lon) * CosD(lat);
        yh = r * SinD(lon) * CosD(lat);
        zh = r * SinD(lat);
        // The Moon's orbit is already centred on the Earth. For the others the Sun's geocentric
        // vector is added; it lies in the ecliptic, so zh stays as it is.
        if (k != MoonIndex) {
            xh += xs;
            yh += ys;
        }
        ToEquatorial(b, xh, yh, zh, ecl);

        if (k == MoonIndex) {
            // Earth radii to AU, which Fov below expects. The divisor is twice kAU, so one Earth
            // radius counts as 12741 / 2 = 6370.5 km; 60.2666 radii become about 0.002566 AU.
            b.DISTANCE = b.DISTANCE * 12741.0 / 299195741.4;
            // Angle between Moon and Sun seen from the Earth; the Sun's latitude is 0, which
            // leaves this short form of the cosine rule.
            const double W = std::acos(CosD(lat) * CosD(lon - lonsun));  // radians, [0, pi]
            const double S = sun.DIAMETER, Mo = b.DIAMETER;
            double FV = std::atan(S * std::sin(W) / (Mo - S * std::cos(W))) * kDegPerRad;
            // atan returns values in (-90, 90), while the phase angle runs up to 180, so a
            // negative result moves up by 180. For W = 60 degrees the quotient is about -1.741, FV
            // goes from -60.1 to 119.9, and Phase becomes about 25 percent.
            if (FV < 0.0)
                FV += 180.0;
            b.Phase = (1.0 + CosD(FV)) * 100.0 / 2.0;
            b.ELONG = Rev(W * kDegPerRad);
        } else {
            b.Phase = 100.0;
            b.ELONG = 0.0;
        }
        b.FOV = Fov(b.DIAMETER, b.DISTANCE);
    }

    // Pluto from its periodic series (ecliptic and equinox of date).
    {
        TOrbital_Elements& p = T[PlutoIndex];
        // Both angles grow linearly with d and drive the whole series; Pluto has no row of orbital
        // elements.
        const double S = Rev(50.03 + 0.033459652 * d);
        const double P = Rev(238.95 + 0.003968789 * d);
        const double lon = 238.9508 + 0.00400703 * d - 19.799 * SinD(P) + 19.848 * CosD(P) +
                           0.897 * SinD(2 * P) - 4.956 * CosD(2 * P) + 0.610 * SinD(3 * P) +
                           1.211 * CosD(3 * P) - 0.341 * SinD(4 * P) - 0.190 * CosD(4 * P) +
                           0.128 * SinD(5 * P) - 0.034 * CosD(5 * P) - 0.038 * SinD(6 * P) +
                           0.031 * CosD(6 * P) + 0.020 * SinD(S - P) - 0.010 * CosD(S - P);
        const double lat = -3.9082 - 5.453 * SinD(P) - 14.975 * CosD(P) + 3.527 * SinD(2 * P) +
                           1.673 * CosD(2 * P) - 1.051 * SinD(3 * P) + 0.328 * CosD(3 * P) +
                           0.179 * SinD(4 * P) - 0.292 * CosD(4 * P) + 0.019 * SinD(5 * P) +
                           0.100 * CosD(5 * P) - 0.031 * SinD(6 * P) - 0.026 * CosD(6 * P) +
                           0.011 * CosD(S - P);
        const double r = 40.72 + 6.68 * SinD(P) + 6.90 * CosD(P) - 1.18 * SinD(2 * P) -
                         0.03 * CosD(2 * P) + 0.15 * SinD(3 * P) - 0.14 * CosD(3 * P);
        // The series is heliocentric, so the Sun's vector is added as for the planets.
        double xh = r * CosD(lon) * CosD(lat) + xs;
        double yh = r * SinD(lon) * CosD(lat) + ys;
        double zh = r * SinD(lat);
        ToEquatorial(p, xh, yh, zh, ecl);
        p.FOV = Fov(p.DIAMETER, p.DISTANCE);
    }
}

void ComputePlanetPositions(TDateTime DateTime)
{
    ComputePlanetPositions(PlanetElements, DateTime, EclipticObliquity);
}

TPlanetTable ComputePlanetTable(TDateTime DateTime)
{
    TPlanetTable t{};
    double ecl = 0.0;
    ComputePlanetPositions(t, DateTime, ecl);
    return t;
}

double JulianDay(TDateTime DateTime)
{
    double days, fraction;
    CalendarDays(DateTime, days, fraction);
    // The same day count as DayNumber with another origin: the Julian day equals DayNumber +
    // 2451543.5.
    return days + 1721013.5 + fraction;
}

double CalcJulianDay(TDateTime DateTime)
{
    return JulianDay(DateTime);
}

double GreenwichSiderealAngle(double JD)
{
    // Julian centuries since 2000-01-01 12:00.
    const double T = (JD - 2451545.0) / 36525.0;
    const double theta = 67310.54841 + 3164400184.812866 * T + 0.093104 * T * T - 6.2e-6 * T * T * T;
    // theta is in seconds of time, and 86400 s / 360 degrees = 240 s per degree. At T = 0 this
    // gives 67310.54841 / 240 = 280.4606 degrees, about 4.895 rad.
    double rad = Modulo(theta * (Pi / 180.0) / 240.0, 2.0 * Pi);
    if (rad < 0.0)
        rad += 2.0 * Pi;
    return rad;
}

double CalcSiderealAngle(double JD)
{
    return GreenwichSiderealAngle(JD);
}

namespace {

void Horizon(double RA, double Dec, double Latitude, double Longitude, TDateTime DateTime,
             double& Azimuth, double& Altitude)
{
    const double g = GreenwichSiderealAngle(JulianDay(DateTime)) * RadToDeg;
    // Local hour angle in degrees, growing westwards; east longitude adds to the Greenwich angle.
    double H = g + Longitude - RA;
    // Subtracting whole turns keeps the sign, so a negative rest gets one more turn: g = 10,
    // Longitude = -75 and RA = 40 give -105, then 255.
    H = H - std::trunc(H / 360.0) * 360.0;
    if (H < 0.0)
        H += 360.0;
    const double h = H * DegToRad, dec = Dec * DegToRad, phi = Latitude * DegToRad;
    // The minus sign on sin(h) makes the angle run from north through east: a body past the
    // meridian has h in (0, 180), a negative first argument and thus an azimuth above 180.
    double az = std::atan2(-std::sin(h) * std::cos(dec),
                           std::cos(phi) * std::sin(dec) - std::sin(phi) * std::cos(dec) * std::cos(h)) *
                RadToDeg;
    double s = std::sin(dec) * std::sin(phi) + std::cos(h) * std::cos(dec) * std::cos(phi);
    // Rounding can push s just beyond 1 for a body at the zenith, where asin would return NaN.
    Altitude = std::asin(std::fmin(1.0, std::fmax(-1.0, s))) * RadToDeg;
    az = az - std::trunc(az / 360.0) * 360.0;
    if (az < 0.0)
        az += 360.0;
    if (az >= 360.0)  // -tiny + 360 rounds to 360
        az = 0.0;
    Azimuth = az;
}

void CheckBody(int Body)
{
    if (Body < 0 || Body >= PlanetCount)
        throw std::out_of_range("planet index out of range");
}

}  // namespace

void BodyAzimuthAltitude(TPlanetTable& Table, int Body, double& Azimuth, double& Altitude,
                         double Latitude, double Longitude, TDateTime DateTime)
{
    // Checked before the computation, so a bad index throws while the table is still unchanged.
    CheckBody(Body);
    // A local variable takes the obliquity, which keeps EclipticObliquity out of this form.
    double ecl = 0.0;
    ComputePlanetPositions(Table, DateTime, ecl);
    Horizon(Table[Body].RA, Table[Body].DEC, Latitude, Longitude, DateTime, Azimuth, Altitude);
}

void BodyAzimuthAltitude(int Body, double& Azimuth, double& Altitude, double Latitude,
                         double Longitude, TDateTime DateTime)
{
    CheckBody(Body);
    ComputePlanetPositions(DateTime);
    Horizon(PlanetElements[Body].RA, PlanetElements[Body].DEC, Latitude, Longitude, DateTime,
            Azimuth, Altitude);
}

void BodyAzimuthAltitude(const TOrbital_Elements& Body, double& Azimuth, double& Altitude,
                         double Latitude, double Longitude, TDateTime DateTime)
{
    const TOrbital_Elements* first = PlanetElements.data();
    // std::less orders unrelated pointers too, where the built-in < gives no specified result. The
    // subtraction below is valid only for a pointer into the table, so the test must come first. A
    // copy of an entry lies outside the table and throws.
    std::less<const TOrbital_Elements*> before;
    if (before(&Body, first) || !before(&Body, first + PlanetCount))
        throw std::out_of_range("not an entry of the planet table");
    // Passes on the index, so RA and DEC are read after the table, and with it Body, has been
    // recomputed.
    BodyAzimuthAltitude(static_cast<int>(&Body - first), Azimuth, Altitude, Latitude, Longitude,
                        DateTime);
}

}  // namespace astro
