#!/usr/bin/env python3
"""Writes the independent UTM reference tables of the astronomy tests from
GeographicLib's command-line tools (Debian package geographiclib-tools):

  tests/astro/data/utm_reference_tm.csv     exact transverse Mercator
      (TransverseMercatorProj, k0 = 0.9996) on each of the program's 23
      ellipsoids, with a and b exactly as the program's ellipsoid table holds them;
  tests/astro/data/utm_reference_wgs84.csv  GeoConvert's UTM (zone, hemisphere,
      easting, northing) on the defining WGS 84 ellipsoid (f = 1/298.257223563).

Points are pseudo-random with a fixed seed, within 3 degrees of their zone's
central meridian. Usage: see tests/astro/data/README.md.
"""
import random
import subprocess
import sys
from pathlib import Path

# The program's ellipsoid table (name, a, b in metres), in TMapDatum order.
ELLIPSOIDS = [
    ("Airy", 6377563, 6356257), ("Australian National", 6378160, 6356775),
    ("Bessel 1841", 6377397, 6356079), ("Bessel 1841 (Nambia) ", 6377484, 6356166),
    ("Clarke 1866", 6378206, 6356583), ("Clarke 1880", 6378249, 6356515),
    ("Everest", 6377276, 6356075), ("Fischer 1960(Mercury)", 6378166, 6356784),
    ("Fischer 1968", 6378150, 6356768), ("GRS 1967", 6378160, 6356775),
    ("GRS 1980", 6378137, 6356752), ("Helmert 1906", 6378200, 6356818),
    ("Hough", 6378270, 6356794), ("International", 6378388, 6356912),
    ("Krassovsky", 6378245, 6356863), ("Modified Airy", 6377340, 6356034),
    ("Modified Everest", 6377304, 6356103), ("Modified Fischer 1960", 6378155, 6356773),
    ("South American 1969", 6378160, 6356775), ("WGS 60", 6378165, 6356783),
    ("WGS 66", 6378145, 6356760), ("WGS 72", 6378135, 6356751), ("WGS 84", 6378137, 6356752),
]


def special(lat, lon):
    return (56 < lat <= 64 and 3 < lon <= 12) or (72 < lat < 84 and 0 < lon < 42)


def points(rng, n):
    out = []
    while len(out) < n:
        zone = rng.randint(1, 60)
        cm = (zone - 1) * 6 - 177
        lat = round(rng.uniform(-79.9, 83.9), 6)
        dlon = round(rng.uniform(-3.0, 3.0), 6)
        lon = cm + dlon
        if lon <= -180 or lon >= 180 or special(lat, lon):
            continue
        out.append((lat, lon, zone, dlon))
    return out


def run(cmd, lines):
    res = subprocess.run(cmd, input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True)
    return res.stdout.strip().splitlines()


def main(outdir):
    outdir = Path(outdir)
    rng = random.Random(20261231)
    with open(outdir / "utm_reference_tm.csv", "w") as f:
        f.write("# Exact transverse Mercator (GeographicLib TransverseMercatorProj, k0 0.9996) "
                "on the program's ellipsoids\n")
        f.write("datum,latitude,longitude,zone,easting,northing\n")
        for k, (name, a, b) in enumerate(ELLIPSOIDS):
            pts = points(rng, 400 if name == "WGS 84" else 40)
            # The zone edges (3 degrees off the central meridian), where the series is weakest.
            pts += [(float(lat), (zone - 1) * 6 - 177 + off, zone, off)
                    for lat in range(-78, 84, 6) for off in (-2.9999, 2.9999) for zone in (2, 59)]
            fl = (a - b) / a
            res = run(["TransverseMercatorProj", "-k", "0.9996", "-l", "0", "-e", str(a),
                       repr(fl), "-p", "6"], [f"{lat} {dlon}" for lat, _, _, dlon in pts])
            for (lat, lon, zone, _), line in zip(pts, res):
                x, y = (float(v) for v in line.split()[:2])
                north = y + (10000000.0 if lat < 0 else 0.0)
                f.write(f"{k},{lat:.6f},{lon:.6f},{zone},{x + 500000.0:.6f},{north:.6f}\n")
    with open(outdir / "utm_reference_wgs84.csv", "w") as f:
        f.write("# GeographicLib GeoConvert -u on WGS 84 (a 6378137, f 1/298.257223563)\n")
        f.write("latitude,longitude,zone,hemisphere,easting,northing\n")
        pts = points(rng, 200)
        # A few points inside the Norway and Svalbard zones too.
        pts += [(60.5, 7.25, 32, 0), (61.9, 10.1, 32, 0), (78.2, 15.6, 33, 0),
                (79.1, 26.0, 35, 0), (75.3, 37.4, 37, 0), (77.0, 4.5, 31, 0)]
        res = run(["GeoConvert", "-u", "-p", "6"], [f"{lat} {lon}" for lat, lon, _, _ in pts])
        for (lat, lon, _, _), line in zip(pts, res):
            zh, e, n = line.split()
            f.write(f"{lat:.6f},{lon:.6f},{int(zh[:-1])},{zh[-1]},{e},{n}\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "tests/astro/data")
