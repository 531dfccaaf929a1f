/*
 * Gives the scene's materials their surface maps, from image files for most bodies and from
 * computed noise for four moons. A computed map evaluates a colour function at each pixel's point
 * on the unit sphere, so its left and right edges meet without a seam. The colour functions layer
 * blends driven by Fbm, a sum of noise octaves, and by Spots, a distance to scattered points. Both
 * rest on Hash and keep no random state, so the same body and size give the same picture each
 * time.
 */
#include "scene3d/BodyTextures.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace scene3d {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::uint32_t Hash(int x, int y, int z, std::uint32_t seed)
{
    // The casts to unsigned make negative cell coordinates and overflowing products wrap in a
    // defined way. The shifts below fold high bits into the low ones, which are the bits Lattice
    // keeps.
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^
                      (static_cast<std::uint32_t>(y) * 0xd8163841u) ^ (static_cast<std::uint32_t>(z) * 0xcb1ab31fu);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Keeps the low 24 bits and divides by their largest value, so both 0 and 1 can occur.
double Lattice(int x, int y, int z, std::uint32_t seed) { return (Hash(x, y, z, seed) & 0xFFFFFF) / double(0xFFFFFF); }

// Maps 0 to 0 and 1 to 1 with zero slope at both ends, so the noise shows no creases at cell
// borders; 0.25 becomes about 0.156.
double Smooth(double t) { return t * t * (3 - 2 * t); }

// Value noise in [0, 1].
double Noise(double x, double y, double z, std::uint32_t seed)
{
    // floor is needed because a plain cast rounds towards zero: -0.3 must fall in cell -1 with
    // fraction 0.7, not in cell 0 with fraction -0.3.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y)),
              iz = static_cast<int>(std::floor(z));
    const double fx = Smooth(x - ix), fy = Smooth(y - iy), fz = Smooth(z - iz);
    auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    // The eight cell corners are blended along x into c[j][k], where j steps in y and k in z; the
    // return then blends along y and last along z.
    double c[2][2];
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 2; ++k)
            c[j][k] = lerp(Lattice(ix, iy + j, iz + k, seed), Lattice(ix + 1, iy + j, iz + k, seed), fx);
    return lerp(lerp(c[0][0], c[1][0], fy), lerp(c[0][1], c[1][1], fy), fz);
}

double Fbm(double x, double y, double z, int octaves, std::uint32_t seed)
{
    // Each octave has half the weight of the one before and about twice the frequency. Dividing by
    // the summed weights, 0.875 for three octaves, keeps the result in 0..1. At least one octave
    // is required, or the division is 0 by 0.
    double sum = 0, amp = 0.5, norm = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * Noise(x * f, y * f, z * f, seed + 97u * i);
        norm += amp;
        amp *= 0.5;
        f *= 2.03;
    }
    return sum / norm;
}

// Worley-like spots: distance to the nearest random point of a cell grid, 0..1.
double Spots(double x, double y, double z, std::uint32_t seed)
{
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y)),
              iz = static_cast<int>(std::floor(z));
    double best = 10;
    // The 27 cells around the point are enough: a point two cells away is at least 1 away along
    // that axis, and the result is capped at 1 anyway.
    for (int a = -1; a <= 1; ++a)
        for (int b = -1; b <= 1; ++b)
            for (int c = -1; c <= 1; ++c) {
                const int cx = ix + a, cy = iy + b, cz = iz + c;
                // Three neighbouring seeds give the point independent x, y and z offsets within
                // its cell.
                const double px = cx + Lattice(cx, cy, cz, seed), py = cy + Lattice(cx, cy, cz, seed + 1),
                             pz = cz + Lattice(cx, cy, cz, seed + 2);
                const double d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y) + (pz - z) * (pz - z));
                best = std::min(best, d);
            }
    return std::min(1.0, best);
}

QRgb Mix(QRgb a, QRgb b, double t)
{
    // The clamp lets callers pass weights computed outside 0..1; 0 gives a and 1 gives b.
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

QRgb Shade(QRgb c, double k)
{
    // Clamped per channel, since a factor above 1 could push a bright channel past 255.
    auto ch = [k](int x) { return std::clamp(static_cast<int>(std::lround(x * k)), 0, 255); };
    return qRgb(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)));
}

QRgb IoColor(double x, double y, double z)
{
    const double base = Fbm(x * 2.5, y * 2.5, z * 2.5, 5, 11);
    QRgb c = Mix(qRgb(222, 200, 95), qRgb(238, 226, 160), base);
    const double rust = Fbm(x * 1.5 + 7, y * 1.5, z * 1.5, 4, 23);
    // Noise of 0.5 or less leaves the colour alone; 0.6 gives a weight of 0.3, and the cap of 0.8
    // keeps some of the base visible.
    c = Mix(c, qRgb(190, 120, 50), std::clamp((rust - 0.5) * 3, 0.0, 0.8));
    const double white = Fbm(x * 4, y * 4, z * 4, 4, 31);
    c = Mix(c, qRgb(245, 240, 215), std::clamp((white - 0.6) * 4, 0.0, 0.7));
    // Volcanic vents: dark spots with reddish rims.
    const double v = Spots(x * 6, y * 6, z * 6, 41);
    // The vent is darkest at its centre and reaches the ground colour at 0.09. The rim starts
    // there at weight 0.5 and fades to nothing at 0.22.
    if (v < 0.09)
        c = Mix(qRgb(40, 25, 15), c, v / 0.09);
    else if (v < 0.22)
        c = Mix(c, qRgb(200, 90, 40), (0.22 - v) / 0.13 * 0.5);
    // Reddish polar regions.
    c = Mix(c, qRgb(150, 110, 70), std::clamp((std::fabs(y) - 0.65) * 2.5, 0.0, 0.6));
    return c;
}

QRgb EuropaColor(double x, double y, double z)
{
    const double base = Fbm(x * 3, y * 3, z * 3, 5, 51);
    QRgb c = Mix(qRgb(214, 200, 180), qRgb(240, 235, 225), base);
    const double mottle = Fbm(x * 1.6, y * 1.6, z * 1.6, 4, 57);
    c = Mix(c, qRgb(170, 130, 95), std::clamp((mottle - 0.52) * 3.5, 0.0, 0.7));
    // Lineae: thin bands where a warped noise crosses one half.
    for (int k = 0; k < 3; ++k) {
        // The passes run at scales 3, 5.2 and 7.4 with their own seeds and x shifts, so the three
        // sets of bands do not follow each other.
        const double f = 3.0 + 2.2 * k;
        const double n = Fbm(x * f + 13 * k, y * f, z * f, 3, 61 + k);
        const double d = std::fabs(n - 0.5);
        // The weight falls linearly from 0.85 on the crossing itself to 0 at the band's edge; a
        // distance of 0.006 gives 0.425.
        if (d < 0.012)
            c = Mix(c, qRgb(140, 95, 65), (0.012 - d) / 0.012 * 0.85);
    }
    return c;
}

QRgb CallistoColor(double x, double y, double z)
{
    const double base = Fbm(x * 3, y * 3, z * 3, 5, 71);
    QRgb c = Mix(qRgb(70, 62, 52), qRgb(120, 108, 92), base);
    // Many small bright craters and a few large ones.
    const double small = Spots(x * 14, y * 14, z * 14, 81);
    // Spots measures in cells, so the size on the unit sphere is the limit divided by the scale:
    // 0.12 / 14 is about 0.009 here, against 0.15 / 4, about 0.038, for the large craters. Those
    // are drawn later and cover the small ones.
    if (small < 0.12)
        c = Mix(qRgb(215, 210, 200), c, small / 0.12);
    const double big = Spots(x * 4, y * 4, z * 4, 91);
    if (big < 0.15)
        c = Mix(qRgb(190, 185, 175), c, big / 0.15);
    else if (big < 0.35)
        c = Mix(c, qRgb(150, 140, 125), (0.35 - big) / 0.2 * 0.35);
    return c;
}

QRgb TritonColor(double x, double y, double z)
{
    const double base = Fbm(x * 3, y * 3, z * 3, 5, 101);
    QRgb c = Mix(qRgb(190, 165, 150), qRgb(225, 210, 200), base);
    // Cantaloupe terrain: cells of darker rims.
    const double cells = Spots(x * 9, y * 9, z * 9, 111);
    c = Shade(c, 0.82 + 0.25 * cells);
    // The bright southern polar cap with dark streaks (Y points down: south is +y).
    const double cap = std::clamp((y - 0.25) * 3.0, 0.0, 1.0);
    // The cap begins at y = 0.25 and reaches full strength near y = 0.58.
    c = Mix(c, qRgb(238, 225, 215), cap * 0.8);
    // The smaller factor on y makes the noise change four times more slowly that way, which draws
    // its patches out into streaks.
    const double streak = Fbm(x * 8, y * 2, z * 8, 3, 121);
    // Scaling by cap fades the streaks towards the cap's edge: a streak value of 0.78 gives a
    // weight of 0.3 under the full cap and 0.15 at half.
    if (cap > 0.2 && streak > 0.68)
        c = Mix(c, qRgb(120, 90, 80), (streak - 0.68) * 3 * cap);
    return c;
}

}  // namespace

QImage ProceduralMoonTexture(const QString& body, int w, int h)
{
    QRgb (*f)(double, double, double) = nullptr;
    if (body == QLatin1String("IO"))
        f = IoColor;
    else if (body == QLatin1String("Europa"))
        f = EuropaColor;
    else if (body == QLatin1String("Callisto"))
        f = CallistoColor;
    else if (body == QLatin1String("Triton"))
        f = TritonColor;
    // An unknown name and an empty size both end here, before the divisions by w and h.
    if (!f || w <= 0 || h <= 0)
        return {};
    QImage img(w, h, QImage::Format_RGB32);
    for (int j = 0; j < h; ++j) {
        // Pixel centres are sampled, hence the half: with 64 rows the first lies at about 88.6
        // degrees north, and no row falls exactly on a pole.
        const double lat = kPi / 2 - (j + 0.5) / h * kPi;
        // Format_RGB32 stores one 32-bit QRgb per pixel, which is what makes this cast valid.
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(j));
        for (int i = 0; i < w; ++i) {
            const double lon = (i + 0.5) / w * 2 * kPi - kPi;
            // Same frame as the globe's: Y down.
            const double x = -std::cos(lat) * std::cos(lon), y = -std::sin(lat), z = -std::cos(lat) * std::sin(lon);
            row[i] = f(x, y, z);
        }
    }
    return img;
}

void LoadBodyTextures(Scene& scene, const QString& dir)
{
    const std::pair<const char*, const char*> files[] = {
        {"TextureMaterialSourceSun", "sun_1024x512.jpg"},
        {"LightMaterialSourceMoon", "moon_1024x512.jpg"},
        {"LightMaterialSourceMercury", "mercury_1024x512.jpg"},
        {"LightMaterialSourceVenus", "venus_1024x512.jpg"},
        {"LightMaterialSourceMars", "mars_1024x512.jpg"},
        {"LightMaterialSourceJupiter", "jupiter_1024x512.jpg"},
        {"LightMaterialSourceSaturn", "saturn_1024x512.jpg"},
        {"LightMaterialSourceRings", "saturn_rings_radial_256x1.png"},
        {"LightMaterialSourceCanymede", "ganymede_512x256.png"},
        {"LightMaterialSourceTitan", "titan_512x256.png"},
    };
    QString folder = dir;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    for (const auto& [material, file] : files) {
        auto m = scene.FindMaterial(QString::fromLatin1(material));
        // An unreadable file gives a null image of width 0, which passes the size test below
        // unscaled and is rejected before SetTexture.
        QImage img(folder + QString::fromLatin1(file));
        // The bodies never cover more than a few hundred pixels of the view:
        // maps of 512 x 256 keep them sharp at a quarter of the memory.
        if (img.width() > 512)
            img = img.scaled(512, 256, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (m && !img.isNull())
            m->SetTexture(img);
    }
    // These spellings serve twice, as the ending of the material name and as the key
    // ProceduralMoonTexture compares exactly, so "IO" must stay in capitals.
    for (const char* moon : {"IO", "Europa", "Callisto", "Triton"}) {
        const QString name = QString::fromLatin1(moon);
        if (auto m = scene.FindMaterial(QStringLiteral("LightMaterialSource") + name))
            m->SetTexture(ProceduralMoonTexture(name));
    }
}

}  // namespace scene3d
