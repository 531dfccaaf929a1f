// Writes the independent reference table of rise, set and dark-limit times
// (tests/skyviews/data/rise_set_reference.csv) from the astronomy-engine package.
//
// The elevations follow the program's own definitions: geometric geocentric
// positions (no light time, no aberration, no parallax, no refraction),
// referred to the mean equator and equinox of date, turned into elevation with
// the Greenwich mean sidereal time. The Sun rises and sets where its elevation
// crosses -0.833 degrees, the Moon where its elevation crosses 0; the dark
// period is bounded by the Sun's crossings of -10 degrees.
//
// For every site and every day of the year the table holds, for each of the
// three thresholds, the LAST upward and the LAST downward crossing between
// 00:00 and 24:04 UT of that day (minutes after 00:00, so values up to 1444),
// the body's rate of change of elevation there (degrees per minute), the
// number of crossings in that span, the elevation at 00:00, and the smallest
// and largest elevation sampled over the span (every 2 minutes).
//
// Usage: see tests/skyviews/data/README.md.
'use strict';
const A = require('astronomy-engine');

const sites = [
    ['Tromso', 69.6492, 18.9553],
    ['Longyearbyen', 78.2232, 15.6469],
    ['Fairbanks', 64.8378, -147.7164],
    ['Reykjavik', 64.1466, -21.9426],
    ['McMurdo', -77.8460, 166.6760],
];
const year = Number(process.argv[2] || 2025);

const d2r = Math.PI / 180;

// J2000 equatorial vector -> mean equator and equinox of date (precession and
// nutation, then nutation taken out again), as in make_ephemeris_table.js.
function meanOfDate(time, vec) {
    const t = A.RotateVector(A.Rotation_EQJ_EQD(time), vec);
    const tilt = A.e_tilt(time);
    const oblm = tilt.mobl * d2r, oblt = tilt.tobl * d2r, psi = tilt.dpsi / 3600 * d2r;
    const cobm = Math.cos(oblm), sobm = Math.sin(oblm);
    const cobt = Math.cos(oblt), sobt = Math.sin(oblt);
    const cpsi = Math.cos(psi), spsi = Math.sin(psi);
    const xx = cpsi, yx = -spsi * cobm, zx = -spsi * sobm;
    const xy = spsi * cobt, yy = cpsi * cobm * cobt + sobm * sobt, zy = cpsi * sobm * cobt - cobm * sobt;
    const xz = spsi * sobt, yz = cpsi * cobm * sobt - sobm * cobt, zz = cpsi * sobm * sobt + cobm * cobt;
    const undo = new A.RotationMatrix([[xx, yx, zx], [xy, yy, zy], [xz, yz, zz]]);
    return A.RotateVector(undo, t);
}

// Geometric geocentric elevation (degrees) of the Sun or the Moon at a UTC
// moment given in milliseconds since 1970.
function elevation(body, ms, lat, lon) {
    const time = A.MakeTime(new Date(ms));
    let v;
    if (body === 'Moon') {
        v = A.GeoMoon(time);
    } else {
        const e = A.HelioVector(A.Body.Earth, time);
        v = new A.Vector(-e.x, -e.y, -e.z, time);
    }
    const m = meanOfDate(time, v);
    const r = Math.hypot(m.x, m.y, m.z);
    const ra = Math.atan2(m.y, m.x);
    const dec = Math.asin(m.z / r);
    const gmst = (A.SiderealTime(time) - A.e_tilt(time).ee / 3600) * 15 * d2r;
    const ha = gmst + lon * d2r - ra;
    const sinEl = Math.sin(lat * d2r) * Math.sin(dec) + Math.cos(lat * d2r) * Math.cos(dec) * Math.cos(ha);
    return Math.asin(Math.max(-1, Math.min(1, sinEl))) / d2r;
}

const StepMinutes = 2;
const SpanMinutes = 24 * 60 + 4;

// Last upward and downward crossings of each threshold over one day's span.
function crossings(body, dayMs, lat, lon, thresholds) {
    const f = (min) => elevation(body, dayMs + min * 60000, lat, lon);
    const out = thresholds.map(() => ({rise: null, riseRate: null, set: null, setRate: null, count: 0}));
    let m0 = 0, e0 = f(0);
    const el0 = e0;
    let lo = e0, hi = e0;
    for (let m1 = StepMinutes; m1 <= SpanMinutes; m1 += StepMinutes) {
        const e1 = f(m1);
        lo = Math.min(lo, e1);
        hi = Math.max(hi, e1);
        thresholds.forEach((h, k) => {
            if ((e0 - h) * (e1 - h) > 0 || e0 === e1)
                return;
            // Bisection to a tenth of a second.
            let a = m0, b = m1, ea = e0;
            while (b - a > 0.1 / 60) {
                const c = (a + b) / 2, ec = f(c);
                if ((ea - h) * (ec - h) <= 0) {
                    b = c;
                } else {
                    a = c;
                    ea = ec;
                }
            }
            const t = (a + b) / 2;
            const rate = (f(t + 0.5) - f(t - 0.5));  // degrees per minute
            const o = out[k];
            o.count += 1;
            if (e1 > e0) {
                o.rise = t;
                o.riseRate = rate;
            } else {
                o.set = t;
                o.setRate = rate;
            }
        });
        m0 = m1;
        e0 = e1;
    }
    return {el0, lo, hi, out};
}

const fmt = (v, d) => (v === null ? '' : v.toFixed(d));

console.log('# Last rise and set (minutes after 00:00 UT, up to 24:04) of the Sun at -0.833 deg and ' +
            '-10 deg and the Moon at 0 deg; geometric geocentric elevation, mean equinox of date; ' +
            'astronomy-engine ' + (process.env.AE_VERSION || ''));
const header = ['site', 'lat', 'lon', 'year', 'month', 'day', 'sun_el0'];
for (const n of ['sun', 'sun10', 'moon'])
    header.push(n + '_rise', n + '_rise_rate', n + '_set', n + '_set_rate', n + '_count');
header.push('moon_el0', 'sun_min', 'sun_max', 'moon_min', 'moon_max');
console.log(header.join(','));
for (const [name, lat, lon] of sites) {
    for (let dayMs = Date.UTC(year, 0, 1); dayMs < Date.UTC(year + 1, 0, 1); dayMs += 86400000) {
        const date = new Date(dayMs);
        const sun = crossings('Sun', dayMs, lat, lon, [-0.833, -10]);
        const moon = crossings('Moon', dayMs, lat, lon, [0]);
        const row = [name, lat, lon, date.getUTCFullYear(), date.getUTCMonth() + 1, date.getUTCDate(),
                     sun.el0.toFixed(4)];
        for (const o of [sun.out[0], sun.out[1], moon.out[0]])
            row.push(fmt(o.rise, 3), fmt(o.riseRate, 4), fmt(o.set, 3), fmt(o.setRate, 4), o.count);
        row.push(moon.el0.toFixed(4), sun.lo.toFixed(4), sun.hi.toFixed(4), moon.lo.toFixed(4),
                 moon.hi.toFixed(4));
        console.log(row.join(','));
    }
}
