// Latitude/longitude <-> Universal Transverse Mercator on 23 reference
// ellipsoids (Snyder's transverse Mercator series, scale factor 0.9996), and
// decimal degrees <-> degrees, minutes, seconds.
//
// Latitudes are degrees north-positive, longitudes degrees east-positive;
// eastings and northings are metres (false easting 500000 m, false northing
// 10000000 m south of the equator). Valid for |latitude| < 84 and within a few
// degrees of the zone's central meridian. All routines are reentrant.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace astro {

// Reference ellipsoids, in table order (Airy = 0 ... WGS84 = 22).
enum class TMapDatum : std::uint8_t {
    Airy, AustralianNational, Bessel1841, Bessel1841Nambia, Clarke1866, Clarke1880, Everest,
    Fischer1960Mercury, Fischer1968, GRS1967, GRS1980, Helmert1906, Hough, International,
    Krassovsky, ModifiedAiry, ModifiedEverest, ModifiedFischer1960, SouthAmerican1969, WGS60,
    WGS66, WGS72, WGS84
};
constexpr int MapDatumCount = 23;

struct TEllipsoid {
    const char* Name;  // display name, e.g. "WGS 84"
    double a;          // semi-major axis, metres
    double b;          // semi-minor axis, metres
};
// Indexed by static_cast<int>(TMapDatum).
extern const std::array<TEllipsoid, MapDatumCount> Ellipsoids;

// An angle as degrees, minutes (0..59) and seconds [0, 60); for non-negative angles.
struct TDegMinSec {
    std::int32_t Degrees = 0;
    std::uint8_t Minutes = 0;
    double Seconds = 0;
};
struct TRealLaLoPoint {
    double Latitude = 0;   // degrees, north-positive
    double Longitude = 0;  // degrees, east-positive
};
struct TLaLoPoint {
    TDegMinSec Latitude;
    TDegMinSec Longitude;
};
struct TUTMPoint {
    std::uint8_t Zone = 0;   // 1..60
    char ZoneLetter = 'Z';   // latitude band 'C'..'X', 'Z' outside -80..80
    double Easting = 0;      // metres
    double Northing = 0;     // metres
};

// Latitude band letter: 8-degree bands open at the bottom, closed at the top
// ('C' (-80,-72] ... 'X' (72,80]); 'Z' above 80, at or below -80, or NaN.
char UTMLetterDesignator(double Latitude);
// Degrees + (Minutes*60 + Seconds)/3600 (for non-negative angles).
double DegMinSecToReal(const TDegMinSec& Value);
// Non-negative degrees to degrees, minutes, seconds (69.6492 -> 69 38' 57.12").
// Throws std::range_error when a part leaves its type (NaN, |x| >= 2^31, or a
// negative x with a fraction of a minute or more).
TDegMinSec RealToDegMinSec(double Degrees);
// Base^Exponent: 1 when Exponent = 0, 0 when Base = 0 and Exponent > 0, else exp(Exponent ln Base).
double RealPower(double Base, double Exponent);
// sin X / cos X, X in radians.
double RealTan(double X);

// Forward conversion on Datum without an object. Zone 1..60 (Norway 32V and
// Svalbard 31X/33X/35X/37X rules applied; longitude 180 counts as -180, zone 1).
// A longitude giving a zone outside 0..255, or NaN input, throws std::range_error.
void RealLaLoToUTMForDatum(TMapDatum Datum, double Latitude, double Longitude,
                           double& UTMNorthing, double& UTMEasting, std::uint8_t& UTMZone,
                           char& UTMZoneLetter);

// Converter bound to one ellipsoid (WGS 84 by default).
class TUTMLaLo {
public:
    explicit TUTMLaLo(TMapDatum Datum = TMapDatum::WGS84);

    TMapDatum RefEllipsoid() const { return FRefEllipsoid; }
    void SetRefEllipsoid(TMapDatum Datum);  // stores Datum and derives the constants

    // Forward: latitude, longitude (degrees) to northing, easting (m), zone, band letter.
    void RealLaLoToUTM(double Latitude, double Longitude, double& UTMNorthing,
                       double& UTMEasting, std::uint8_t& UTMZone, char& UTMZoneLetter) const;
    void LaLoToUTM(const TDegMinSec& Latitude, const TDegMinSec& Longitude, double& UTMNorthing,
                   double& UTMEasting, std::uint8_t& UTMZone, char& UTMZoneLetter) const;
    TUTMPoint RealLaLo2UTM(const TRealLaLoPoint& P) const;
    TUTMPoint LaLo2UTM(const TLaLoPoint& P) const;

    // Inverse: northing, easting (m), zone 1..60 and band letter (letters up to
    // 'M' mean the southern hemisphere) to latitude, longitude (degrees).
    void UTMtoRealLaLo(double UTMNorthing, double UTMEasting, std::uint8_t UTMZone,
                       char UTMZoneLetter, double& Latitude, double& Longitude) const;
    void UTMtoLaLo(double UTMNorthing, double UTMEasting, std::uint8_t UTMZone, char UTMZoneLetter,
                   TDegMinSec& Latitude, TDegMinSec& Longitude) const;
    TRealLaLoPoint UTM2RealLaLo(const TUTMPoint& P) const;
    TLaLoPoint UTM2LaLo(const TUTMPoint& P) const;

private:
    TMapDatum FRefEllipsoid = TMapDatum::WGS84;
    double FSemiMajorAxis = 0;    // a, metres
    double FeccSquared = 0;       // e^2
    double FeccPrimeSquared = 0;  // e'^2 = e^2 / (1 - e^2)
    double Fa = 0;                // a, metres
    double Fe1 = 0;               // e1 = (1 - sqrt(1 - e^2)) / (1 + sqrt(1 - e^2))
    double M1 = 0, M2 = 0, M3 = 0, M4 = 0;      // meridian-arc series coefficients
    double mu1 = 0, mu2 = 0, mu3 = 0, mu4 = 0;  // footpoint-latitude series coefficients
};

}  // namespace astro
