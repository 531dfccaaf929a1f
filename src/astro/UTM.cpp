/*
 * Converts between geographic and UTM coordinates with power series whose coefficients depend only
 * on the ellipsoid. Derive computes those coefficients from a table row; the free function does so
 * on every call, while TUTMLaLo keeps them as fields until SetRefEllipsoid replaces them. Both
 * forward routes end in Forward, which settles the zone before projecting; the inverse needs that
 * zone and letter to undo the offsets. The variants taking degrees, minutes and seconds or point
 * structs only repackage values around the decimal routines.
 */
#include "astro/UTM.h"

#include <cmath>
#include <stdexcept>

namespace astro {

// Derive indexes these rows by enum value, so their order must follow TMapDatum. A missing row
// would still compile and leave a zero-filled one at the end, whose eccentricity is 0/0.
const std::array<TEllipsoid, MapDatumCount> Ellipsoids = {{
    {"Airy", 6377563, 6356257},
    {"Australian National", 6378160, 6356775},
    {"Bessel 1841", 6377397, 6356079},
    {"Bessel 1841 (Nambia) ", 6377484, 6356166},
    {"Clarke 1866", 6378206, 6356583},
    {"Clarke 1880", 6378249, 6356515},
    {"Everest", 6377276, 6356075},
    {"Fischer 1960(Mercury)", 6378166, 6356784},
    {"Fischer 1968", 6378150, 6356768},
    {"GRS 1967", 6378160, 6356775},
    {"GRS 1980", 6378137, 6356752},
    {"Helmert 1906", 6378200, 6356818},
    {"Hough", 6378270, 6356794},
    {"International", 6378388, 6356912},
    {"Krassovsky", 6378245, 6356863},
    {"Modified Airy", 6377340, 6356034},
    {"Modified Everest", 6377304, 6356103},
    {"Modified Fischer 1960", 6378155, 6356773},
    {"South American 1969", 6378160, 6356775},
    {"WGS 60", 6378165, 6356783},
    {"WGS 66", 6378145, 6356760},
    {"WGS 72", 6378135, 6356751},
    {"WGS 84", 6378137, 6356752},
}};

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg2Rad = kPi / 180.0;
constexpr double kRad2Deg = 180.0 / kPi;
// Forward multiplies by this scale and the inverse divides by it; with two different values a
// point would not come back to its start.
constexpr double kK0 = 0.9996;

// RealLaLoToUTM fills this struct by position from the class fields, so a member added or moved
// here must be added or moved there; all are doubles, so the compiler accepts a wrong order.
struct Constants {
    double a, eccSquared, eccPrimeSquared, e1, M1, M2, M3, M4, mu1, mu2, mu3, mu4;
};

Constants Derive(TMapDatum d)
{
    const TEllipsoid& el = Ellipsoids.at(static_cast<std::size_t>(d));
    Constants c{};
    const double a = el.a, b = el.b;
    c.a = a;
    const double e2 = (a * a - b * b) / (a * a);
    const double e4 = e2 * e2, e6 = e4 * e2;
    c.eccSquared = e2;
    c.eccPrimeSquared = e2 / (1.0 - e2);
    const double s = std::sqrt(1.0 - e2);
    const double e1 = (1.0 - s) / (1.0 + s);
    c.e1 = e1;
    c.M1 = 1.0 - e2 / 4.0 - 3.0 * e4 / 64.0 - 5.0 * e6 / 256.0;
    c.M2 = 3.0 * e2 / 8.0 + 3.0 * e4 / 32.0 + 45.0 * e6 / 1024.0;
    c.M3 = 15.0 * e4 / 256.0 + 45.0 * e6 / 1024.0;
    c.M4 = 35.0 * e6 / 3072.0;
    c.mu1 = a * c.M1;
    c.mu2 = 3.0 * e1 / 2.0 - 27.0 * e1 * e1 * e1 / 32.0;
    c.mu3 = 21.0 * e1 * e1 / 16.0 - 55.0 * e1 * e1 * e1 * e1 / 32.0;
    c.mu4 = 151.0 * e1 * e1 * e1 / 96.0;
    return c;
}

// Every check comes before the first store, so a throw leaves the caller's four outputs as they
// were.
void Forward(const Constants& c, double Lat, double Long, double& UTMNorthing, double& UTMEasting,
             std::uint8_t& UTMZone, char& UTMZoneLetter)
{
    if (!std::isfinite(Lat) || !std::isfinite(Long))
        throw std::range_error("UTM: latitude or longitude is not a number");
    // Unchanged, 180 would give trunc(360 / 6) + 1 = 61 below, where 10.75 gives trunc(31.79) + 1
    // = 32.
    if (Long == 180.0)
        Long = -180.0;  // the antimeridian belongs to zone 1
    const double z = std::trunc((Long + 180.0) / 6.0) + 1.0;
    // Tested before the cast, which is undefined for a value that does not fit. The limit is that
    // of the 8-bit result, not 60: longitude 200 gives zone 64 and passes.
    if (!(z >= 0.0 && z <= 255.0))
        throw std::range_error("UTM zone out of range");
    int zone = static_cast<int>(z);
    UTMZoneLetter = UTMLetterDesignator(Lat);

    // Svalbard uses only the odd zones 31 to 37, widened: 78 N, 10 E is zone 32 by the formula and
    // becomes 33. The excluded edges need no rule, as longitude 0 already gives 31 and 42 gives
    // 38.
    if (Lat > 72.0 && Lat < 84.0 && Long > 0.0 && Long < 42.0) {
        if (Long < 9.0)
            zone = 31;
        else if (Long < 21.0)
            zone = 33;
        else if (Long < 33.0)
            zone = 35;
        else
            zone = 37;
    } else if (Lat > 56.0 && Lat <= 64.0 && Long > 3.0 && Long <= 12.0) {
        // Zone 32 is widened to the west here: 60.4 N, 5.3 E is zone 31 by the formula and becomes
        // 32.
        zone = 32;
    }
    UTMZone = static_cast<std::uint8_t>(zone);

    // The central meridian, 9 degrees for zone 32. It must come from the zone left by the
    // exceptions above, because the inverse rebuilds it from the returned zone.
    const double lon0 = (zone - 1) * 6.0 - 177.0;
    const double phi = Lat * kDeg2Rad, lam = Long * kDeg2Rad, lam0 = lon0 * kDeg2Rad;
    const double e2 = c.eccSquared, ep2 = c.eccPrimeSquared, a = c.a;
    const double sp = std::sin(phi), cp = std::cos(phi), tp = std::tan(phi);
    const double N = a / std::sqrt(1.0 - e2 * sp * sp);
    const double T = tp * tp;
    const double C = ep2 * cp * cp;
    const double A = cp * (lam - lam0);
    const double M = a * (c.M1 * phi - c.M2 * std::sin(2.0 * phi) + c.M3 * std::sin(4.0 * phi) -
                          c.M4 * std::sin(6.0 * phi));
    const double A2 = A * A, A3 = A2 * A, A4 = A3 * A, A5 = A4 * A, A6 = A5 * A;

    UTMEasting = kK0 * N *
                     (A + (1.0 - T + C) * A3 / 6.0 +
                      (5.0 - 18.0 * T + T * T + 72.0 * C - 58.0 * ep2) * A5 / 120.0) +
                 500000.0;
    UTMNorthing = kK0 * (M + N * tp *
                                 (A2 / 2.0 + (5.0 - T + 9.0 * C + 4.0 * C * C) * A4 / 24.0 +
                                  (61.0 - 58.0 * T + T * T + 600.0 * C - 330.0 * ep2) * A6 / 720.0));
    // Latitude 0 is not shifted: it keeps northing 0 although its band letter is 'M', a pair that
    // UTMtoRealLaLo has to recognise.
    if (Lat < 0.0)
        UTMNorthing += 10000000.0;
}

}  // namespace

char UTMLetterDesignator(double Latitude)
{
    static const char kBands[] = "CDEFGHJKLMNPQRSTUVWX";
    if (!(Latitude > -80.0 && Latitude <= 80.0))
        return 'Z';
    // Band k covers (-80 + 8k, -72 + 8k].
    int k = static_cast<int>(std::ceil((Latitude + 80.0) / 8.0)) - 1;
    if (k < 0)
        k = 0;
    if (k > 19)
        k = 19;
    // Latitude 60 gives ceil(17.5) - 1 = 17, 'V'; 72 gives 18, 'W', as a band includes its upper
    // edge.
    return kBands[k];
}

double DegMinSecToReal(const TDegMinSec& Value)
{
    return Value.Degrees + (Value.Minutes * 60.0 + Value.Seconds) / 3600.0;
}

TDegMinSec RealToDegMinSec(double Degrees)
{
    const double whole = std::trunc(Degrees);
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0))
        throw std::range_error("degrees out of range");
    TDegMinSec r;
    r.Degrees = static_cast<std::int32_t>(whole);
    // For 10.755 this is 0.755 * 3600 = 2718, which splits into trunc(45.3) = 45 minutes and 18
    // seconds.
    const double s = (Degrees - whole) * 3600.0;
    const double m = std::trunc(s / 60.0);
    // A negative angle leaves a negative remainder: -0.5 gives -30 minutes and throws, while -0.01
    // truncates to minus zero, passes, and returns -36 seconds.
    if (!(m >= 0.0 && m <= 255.0))
        throw std::range_error("minutes out of range");
    r.Minutes = static_cast<std::uint8_t>(m);
    r.Seconds = s - r.Minutes * 60.0;
    return r;
}

double RealPower(double Base, double Exponent)
{
    // Tested first, so 0 to the power 0 is 1. Past both tests a negative Base gives NaN, as the
    // logarithm does.
    if (Exponent == 0.0)
        return 1.0;
    if (Base == 0.0 && Exponent > 0.0)
        return 0.0;
    return std::exp(Exponent * std::log(Base));
}

double RealTan(double X)
{
    return std::sin(X) / std::cos(X);
}

void RealLaLoToUTMForDatum(TMapDatum Datum, double Latitude, double Longitude,
                           double& UTMNorthing, double& UTMEasting, std::uint8_t& UTMZone,
                           char& UTMZoneLetter)
{
    Forward(Derive(Datum), Latitude, Longitude, UTMNorthing, UTMEasting, UTMZone, UTMZoneLetter);
}

TUTMLaLo::TUTMLaLo(TMapDatum Datum)
{
    SetRefEllipsoid(Datum);
}

void TUTMLaLo::SetRefEllipsoid(TMapDatum Datum)
{
    // Derive runs before the first assignment, so a datum it rejects with an exception leaves the
    // former ellipsoid and its constants in place together.
    const Constants c = Derive(Datum);
    FRefEllipsoid = Datum;
    FSemiMajorAxis = c.a;
    Fa = c.a;
    FeccSquared = c.eccSquared;
    FeccPrimeSquared = c.eccPrimeSquared;
    Fe1 = c.e1;
    M1 = c.M1;
    M2 = c.M2;
    M3 = c.M3;
    M4 = c.M4;
    mu1 = c.mu1;
    mu2 = c.mu2;
    mu3 = c.mu3;
    mu4 = c.mu4;
}

void TUTMLaLo::RealLaLoToUTM(double Latitude, double Longitude, double& UTMNorthing,
                             double& UTMEasting, std::uint8_t& UTMZone, char& UTMZoneLetter) const
{
    const Constants c{Fa, FeccSquared, FeccPrimeSquared, Fe1, M1, M2, M3, M4, mu1, mu2, mu3, mu4};
    Forward(c, Latitude, Longitude, UTMNorthing, UTMEasting, UTMZone, UTMZoneLetter);
}

void TUTMLaLo::LaLoToUTM(const TDegMinSec& Latitude, const TDegMinSec& Longitude,
                         double& UTMNorthing, double& UTMEasting, std::uint8_t& UTMZone,
                         char& UTMZoneLetter) const
{
    RealLaLoToUTM(DegMinSecToReal(Latitude), DegMinSecToReal(Longitude), UTMNorthing, UTMEasting,
                  UTMZone, UTMZoneLetter);
}

TUTMPoint TUTMLaLo::RealLaLo2UTM(const TRealLaLoPoint& P) const
{
    TUTMPoint u;
    RealLaLoToUTM(P.Latitude, P.Longitude, u.Northing, u.Easting, u.Zone, u.ZoneLetter);
    return u;
}

TUTMPoint TUTMLaLo::LaLo2UTM(const TLaLoPoint& P) const
{
    TUTMPoint u;
    LaLoToUTM(P.Latitude, P.Longitude, u.Northing, u.Easting, u.Zone, u.ZoneLetter);
    return u;
}

void TUTMLaLo::UTMtoRealLaLo(double UTMNorthing, double UTMEasting, std::uint8_t UTMZone,
                             char UTMZoneLetter, double& Latitude, double& Longitude) const
{
    const double e2 = FeccSquared, ep2 = FeccPrimeSquared, a = Fa;
    double y = UTMNorthing;
    // Takes off the southern offset: 'M' with 9000000 becomes -1000000. Northing 0 is exempt
    // because Forward returns the equator as 'M' with 0, and shifting that would move it 10000 km
    // south.
    if (UTMZoneLetter <= 'M' && y != 0.0)
        y -= 10000000.0;
    const double x = UTMEasting - 500000.0;
    const double lon0 = (UTMZone - 1) * 6.0 - 177.0;

    const double mu = (y / kK0) / mu1;
    // The footpoint latitude: the one on the central meridian whose arc from the equator has the
    // length y / kK0. The series below correct it for the distance from that meridian.
    const double phi1 = mu + mu2 * std::sin(2.0 * mu) + mu3 * std::sin(4.0 * mu) +
                        mu4 * std::sin(6.0 * mu);
    const double s1 = std::sin(phi1), c1 = std::cos(phi1), t1 = std::tan(phi1);
    const double N1 = a / std::sqrt(1.0 - e2 * s1 * s1);
    const double T1 = t1 * t1;
    const double C1 = ep2 * c1 * c1;
    const double R1 = a * (1.0 - e2) / RealPower(1.0 - e2 * s1 * s1, 1.5);
    // An easting of 500000 makes D 0, so the result is then exactly phi1 and lon0.
    const double D = x / (N1 * kK0);
    const double D2 = D * D, D3 = D2 * D, D4 = D3 * D, D5 = D4 * D, D6 = D5 * D;

    const double phi =
        phi1 - (N1 * t1 / R1) *
                   (D2 / 2.0 - (5.0 + 3.0 * T1 + 10.0 * C1 - 4.0 * C1 * C1 - 9.0 * ep2) * D4 / 24.0 +
                    (61.0 + 90.0 * T1 + 298.0 * C1 + 45.0 * T1 * T1 - 252.0 * ep2 - 3.0 * C1 * C1) *
                        D6 / 720.0);
    Latitude = phi * kRad2Deg;
    const double dl = (D - (1.0 + 2.0 * T1 + C1) * D3 / 6.0 +
                       (5.0 - 2.0 * C1 + 28.0 * T1 - 3.0 * C1 * C1 + 8.0 * ep2 + 24.0 * T1 * T1) *
                           D5 / 120.0) /
                      c1;
    Longitude = lon0 + dl * kRad2Deg;
}

void TUTMLaLo::UTMtoLaLo(double UTMNorthing, double UTMEasting, std::uint8_t UTMZone,
                         char UTMZoneLetter, TDegMinSec& Latitude, TDegMinSec& Longitude) const
{
    double la, lo;
    UTMtoRealLaLo(UTMNorthing, UTMEasting, UTMZone, UTMZoneLetter, la, lo);
    // When the longitude does not fit and throws, Latitude already holds its new value.
    Latitude = RealToDegMinSec(la);
    Longitude = RealToDegMinSec(lo);
}

TRealLaLoPoint TUTMLaLo::UTM2RealLaLo(const TUTMPoint& P) const
{
    TRealLaLoPoint r;
    UTMtoRealLaLo(P.Northing, P.Easting, P.Zone, P.ZoneLetter, r.Latitude, r.Longitude);
    return r;
}

TLaLoPoint TUTMLaLo::UTM2LaLo(const TUTMPoint& P) const
{
    TLaLoPoint r;
    UTMtoLaLo(P.Northing, P.Easting, P.Zone, P.ZoneLetter, r.Latitude, r.Longitude);
    return r;
}

}  // namespace astro
