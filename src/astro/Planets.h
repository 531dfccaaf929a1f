// The planet table: geocentric positions of the Sun, the Moon, the planets and
// Pluto from mean orbital elements (Schlyter's low-precision method), with the
// Julian day, the Greenwich mean sidereal angle and horizon coordinates.
//
// Positions are geocentric, referred to the equator and equinox of date, without
// nutation or aberration. Times are astro::TDateTime (days since 1899-12-30, UT);
// the method holds from March 1900 to February 2100.
//
// Threads: the shared table `PlanetElements` belongs to the GUI thread. Worker
// threads use the table-returning forms (ComputePlanetTable, the TPlanetTable&
// overloads), which touch no shared state.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "astro/DateTime.h"

namespace astro {

// One body's mean elements for a moment and its apparent geocentric data.
struct TOrbital_Elements {
    std::string Name;     // "Sun", "Moon", "Mercury" ... "Pluto"; set on every computation
    std::string www;      // https address of the body's encyclopedia page (InitPlanetLinks)
    double N = 0;         // longitude of the ascending node, degrees [0, 360] after a computation
    double i = 0;         // inclination to the ecliptic, degrees
    double w = 0;         // argument of perihelion (Moon: perigee), degrees [0, 360]
    double a = 0;         // semi-major axis: AU; Moon: Earth radii
    double e = 0;         // eccentricity, 0..1
    double M = 0;         // mean anomaly, degrees [0, 360]
    double RA = 0;        // geocentric right ascension, degrees [0, 360], equinox of date
    double DEC = 0;       // geocentric declination, degrees [-90, 90], equator of date
    double DIAMETER = 0;  // true diameter, km (fixed per body)
    double DISTANCE = 0;  // geocentric distance, AU (the Sun: always exactly 1.0)
    double FOV = 0;       // apparent diameter, degrees
    double Phase = 0;     // illuminated fraction, percent 0..100 (Moon only; planets 100, Sun/Pluto 0)
    double ELONG = 0;     // Moon only: elongation from the Sun, degrees [0, 180]; others 0
    double sR = 0;        // 3D scene display radius, written by the scene
    std::int32_t X = 0;   // sky-chart pixel position, written by the sky chart
    std::int32_t Y = 0;   // sky-chart pixel position, written by the sky chart
    std::uint32_t Color = 0;  // drawing colour, 32-bit ARGB
    double X1 = 0;        // 3D scene position, written by the scene
    double Y1 = 0;
    double Z1 = 0;
    double Mv = 0;        // visual magnitude (fixed per body)
};

// Indices of the planet table.
enum TPlanetIndex : int {
    SunIndex = 0, MoonIndex = 1, MercuryIndex = 2, VenusIndex = 3, MarsIndex = 4,
    JupiterIndex = 5, SaturnIndex = 6, UranusIndex = 7, NeptuneIndex = 8, PlutoIndex = 9
};
constexpr int PlanetCount = 10;
using TPlanetTable = std::array<TOrbital_Elements, PlanetCount>;

// The shared planet table (GUI thread): Sun, Moon, Mercury ... Neptune, Pluto.
extern TPlanetTable PlanetElements;
// Obliquity of the ecliptic of the last table computation, degrees.
extern double EclipticObliquity;

// Host of the body pages, e.g. "en.m.wikipedia.org".
extern const char* const PlanetLinkHost;
// Sets `www` of all ten entries of PlanetElements (once, at start-up).
void InitPlanetLinks();
// "https://" + host + page path of body Index 0..9; empty text for other indices.
std::string PlanetLink(int Index);
// Drawing colour (ARGB) of body Index 0..9; 0xFF000000 for any other index.
std::uint32_t PlanetColor(int Index);

// Day number d of a UT moment: 0 at 1999-12-31 00:00, 1.5 at 2000-01-01 12:00
// (milliseconds ignored).
double DayNumber(TDateTime DateTime);
// Same routine as Modulo (Angles.h): Value reduced into [0, Range].
double ReduceToRange(double Value, double Range);

// Writes obliquity and, per entry, Name, N, i, w, a, e, M, DIAMETER, Color, Mv
// for day number d (Pluto: Name, DIAMETER, Color, Mv only). Leaves www and the
// computed fields alone. First form: the shared table and EclipticObliquity.
void SetOrbitalElements(double d);
void SetOrbitalElements(TPlanetTable& Table, double d, double& Obliquity);

// Recomputes the shared table PlanetElements (and EclipticObliquity) for
// DateTime (UT). GUI thread only.
void ComputePlanetPositions(TDateTime DateTime);
// Same computation into a caller's table (its www and display fields are kept);
// Obliquity receives the obliquity of the ecliptic in degrees. Thread-safe.
void ComputePlanetPositions(TPlanetTable& Table, TDateTime DateTime, double& Obliquity);
// Value-returning form: a fresh table for DateTime (www empty, display fields 0).
// Thread-safe; the shared table is not read or written.
TPlanetTable ComputePlanetTable(TDateTime DateTime);

// Julian day of a UT moment (2000-01-01 12:00 -> 2451545.0; ms ignored).
double JulianDay(TDateTime DateTime);
double CalcJulianDay(TDateTime DateTime);  // same routine
// Greenwich mean sidereal angle (IAU 1982) of Julian day JD (UT), radians in [0, 2pi].
double GreenwichSiderealAngle(double JD);
double CalcSiderealAngle(double JD);  // same routine

// Azimuth (degrees from north through east, [0, 360)) and geometric elevation
// (degrees, [-90, 90]) of table entry Body (0..9) from the site Latitude,
// Longitude (degrees, north/east positive) at DateTime (UT). No refraction or
// parallax. Recomputes the shared table for DateTime first (GUI thread only).
// Body outside 0..9 throws std::out_of_range.
void BodyAzimuthAltitude(int Body, double& Azimuth, double& Altitude, double Latitude,
                         double Longitude, TDateTime DateTime);
// Same, with `Body` an entry of PlanetElements (GUI thread only).
void BodyAzimuthAltitude(const TOrbital_Elements& Body, double& Azimuth, double& Altitude,
                         double Latitude, double Longitude, TDateTime DateTime);
// Worker-thread form: recomputes the caller's own Table for DateTime and takes
// entry Body from it; the shared table is not touched.
void BodyAzimuthAltitude(TPlanetTable& Table, int Body, double& Azimuth, double& Altitude,
                         double Latitude, double Longitude, TDateTime DateTime);

}  // namespace astro
