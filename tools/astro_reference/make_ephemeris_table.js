// Writes the independent reference table for the planet-table accuracy test
// (tests/astro/data/ephemeris_reference.csv) from the astronomy-engine package.
//
// Reference values are geocentric and geometric (no light time, no aberration),
// referred to the MEAN equator and equinox of date (precession applied,
// nutation removed), which is the frame the program's method works in.
// GMST is astronomy-engine's apparent sidereal time minus its equation of the
// equinoxes. Moments are UT (astronomy-engine applies its own Delta T).
//
// Usage: see tests/astro/data/README.md.
'use strict';
const A = require('astronomy-engine');

const bodies = [A.Body.Sun, A.Body.Moon, A.Body.Mercury, A.Body.Venus, A.Body.Mars,
                A.Body.Jupiter, A.Body.Saturn, A.Body.Uranus, A.Body.Neptune, A.Body.Pluto];

// Deterministic moments: a fixed linear congruential generator.
let seed = 20261231;
function rnd() {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
}

// J2000 equatorial vector -> mean equator and equinox of date: the package's
// precession + nutation rotation, followed by the inverse of its nutation
// rotation (built exactly as the package builds it, true of date -> mean of date).
function meanOfDate(time, vec) {
    const t = A.RotateVector(A.Rotation_EQJ_EQD(time), vec);
    const tilt = A.e_tilt(time);
    const d2r = Math.PI / 180;
    const oblm = tilt.mobl * d2r, oblt = tilt.tobl * d2r, psi = tilt.dpsi / 3600 * d2r;
    const cobm = Math.cos(oblm), sobm = Math.sin(oblm);
    const cobt = Math.cos(oblt), sobt = Math.sin(oblt);
    const cpsi = Math.cos(psi), spsi = Math.sin(psi);
    const xx = cpsi, yx = -spsi * cobm, zx = -spsi * sobm;
    const xy = spsi * cobt, yy = cpsi * cobm * cobt + sobm * sobt, zy = cpsi * sobm * cobt - cobm * sobt;
    const xz = spsi * sobt, yz = cpsi * cobm * sobt - sobm * cobt, zz = cpsi * sobm * sobt + cobm * cobt;
    const undo = new A.RotationMatrix([[xx, yx, zx], [xy, yy, zy], [xz, yz, zz]]);
    const m = A.RotateVector(undo, t);
    return [m.x, m.y, m.z];
}

function radec(v) {
    const r = Math.hypot(v[0], v[1], v[2]);
    let ra = Math.atan2(v[1], v[0]) * 180 / Math.PI;
    if (ra < 0) ra += 360;
    const dec = Math.asin(v[2] / r) * 180 / Math.PI;
    return [ra, dec, r];
}

const start = Date.UTC(1900, 2, 1);   // 1900-03-01
const end = Date.UTC(2100, 1, 28);    // 2100-02-28
const count = Number(process.argv[2] || 400);
const header = ['year', 'month', 'day', 'hour', 'minute', 'second', 'gmst_deg'];
for (const b of bodies) header.push(b + '_ra', b + '_dec', b + '_dist');
console.log('# Geocentric geometric positions, mean equator and equinox of date; astronomy-engine ' +
            (process.env.AE_VERSION || ''));
console.log(header.join(','));
for (let k = 0; k < count; ++k) {
    let ms = start + rnd() * (end - start);
    ms = Math.floor(ms / 1000) * 1000;  // whole seconds
    const date = new Date(ms);
    const time = A.MakeTime(date);
    // e_tilt().ee is the equation of the equinoxes in seconds of time.
    const gmstHours = A.SiderealTime(time) - A.e_tilt(time).ee / 3600;
    let gmst = (gmstHours * 15) % 360;
    if (gmst < 0) gmst += 360;
    const row = [date.getUTCFullYear(), date.getUTCMonth() + 1, date.getUTCDate(),
                 date.getUTCHours(), date.getUTCMinutes(), date.getUTCSeconds(), gmst.toFixed(9)];
    const earth = A.HelioVector(A.Body.Earth, time);
    for (const b of bodies) {
        let v;
        if (b === A.Body.Moon) {
            v = A.GeoMoon(time);
        } else if (b === A.Body.Sun) {
            v = {x: -earth.x, y: -earth.y, z: -earth.z};
        } else {
            const h = A.HelioVector(b, time);
            v = {x: h.x - earth.x, y: h.y - earth.y, z: h.z - earth.z};
        }
        const [ra, dec, r] = radec(meanOfDate(time, v));
        row.push(ra.toFixed(7), dec.toFixed(7), r.toPrecision(10));
    }
    console.log(row.join(','));
}
