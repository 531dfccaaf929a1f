// Writes the independent reference table of star places in the sky
// (tests/skyviews/data/star_horizon_reference.csv) from the astronomy-engine
// package: the true azimuth and elevation of four bright stars at three
// sites and moments.
//
// The stars are given by their J2000 places in the Yale Bright Star
// Catalogue (5th revised edition); the package precesses and nutates them to
// the moment, adds aberration, and turns them into horizon coordinates with
// its apparent sidereal time, without refraction. Proper motion is left out.
//
// Columns: site, latitude, longitude (degrees, north and east positive), the
// UT moment (ISO 8601), the star's name and HD number, azimuth (degrees from
// north through east) and elevation (degrees).
//
// Usage: see tests/skyviews/data/README.md.
'use strict';
const A = require('astronomy-engine');

const stars = [
    // name, HD, RA J2000 (h, m, s), Dec J2000 (sign, d, m, s)
    ['Polaris', 8890, [2, 31, 49.09], [1, 89, 15, 50.8]],
    ['Betelgeuse', 39801, [5, 55, 10.31], [1, 7, 24, 25.4]],
    ['Vega', 172167, [18, 36, 56.34], [1, 38, 47, 1.3]],
    ['Dubhe', 95689, [11, 3, 43.67], [1, 61, 45, 3.7]],
];
const cases = [
    ['Tromso', 69.65, 18.96, '2026-01-15T20:00:00Z'],
    ['Fairbanks', 64.8378, -147.7164, '2026-03-15T06:00:00Z'],
    ['Oslo', 59.9139, 10.7522, '2025-09-01T22:30:00Z'],
];

console.log('site,latitude,longitude,utc,star,hd,azimuth,elevation');
for (const [site, lat, lon, utc] of cases) {
    const time = A.MakeTime(new Date(utc));
    const observer = new A.Observer(lat, lon, 0);
    for (const [name, hd, ra, dec] of stars) {
        const raHours = ra[0] + ra[1] / 60 + ra[2] / 3600;
        const decDeg = dec[0] * (dec[1] + dec[2] / 60 + dec[3] / 3600);
        A.DefineStar(A.Body.Star1, raHours, decDeg, 1000);
        const eq = A.Equator(A.Body.Star1, time, observer, true, true);
        const hor = A.Horizon(time, observer, eq.ra, eq.dec, null);
        console.log([site, lat, lon, utc, name, hd, hor.azimuth.toFixed(6), hor.altitude.toFixed(6)].join(','));
    }
}
