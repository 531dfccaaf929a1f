// Draws three images of the program's resources:
//  - TychoII_2048x1024.png: the star sky, equirectangular (right ascension
//    along x in the same sense as east longitude on the Earth map, 0h in the
//    centre; declination +90 at the top), soft dots sized by magnitude and
//    tinted by colour index, on black;
//  - Asterism_2048x1024.png: the same sky with the constellation figures as
//    thin lines;
//  - MAINICON.png: the 64 x 64 program icon, an aurora over a globe.
// The sky maps use the frame of the globe texture, so a star at right
// ascension a and declination d lands where a point of longitude a and
// latitude d of the Earth map would on a sphere (seen from inside).
//
// Usage: maketextures <bsc5 catalog> <figures tsv> <output folder>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int W = 2048, H = 1024;
constexpr double Pi = 3.14159265358979323846;

struct Star {
    long hd = 0;
    double ra = 0, dec = 0;  // degrees, J2000
    double vmag = 0, bv = 0;
};

bool field(const QByteArray& line, int from, int to, double& out)
{
    // Byte positions are 1-based and inclusive.
    if (line.size() < to)
        return false;
    const QByteArray t = line.mid(from - 1, to - from + 1).trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    out = t.toDouble(&ok);
    return ok;
}

std::vector<Star> readCatalog(const QString& path)
{
    std::vector<Star> stars;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return stars;
    }
    while (!f.atEnd()) {
        const QByteArray line = f.readLine();
        double hd, rh, rm, rs, dd, dm, ds, v, bv = 0;
        if (!field(line, 76, 77, rh) || !field(line, 78, 79, rm) || !field(line, 80, 83, rs) ||
            !field(line, 85, 86, dd) || !field(line, 87, 88, dm) || !field(line, 89, 90, ds) ||
            !field(line, 103, 107, v))
            continue;
        if (!field(line, 110, 114, bv))
            bv = 0.6;
        Star s;
        s.hd = field(line, 26, 31, hd) ? long(hd) : 0;
        s.ra = (rh + rm / 60.0 + rs / 3600.0) * 15.0;
        s.dec = dd + dm / 60.0 + ds / 3600.0;
        if (line.at(83) == '-')
            s.dec = -s.dec;
        s.vmag = v;
        s.bv = bv;
        stars.push_back(s);
    }
    return stars;
}

QPointF mapPoint(double ra, double dec)
{
    double x = (ra + 180.0) / 360.0 * W;
    x = std::fmod(x, double(W));
    if (x < 0)
        x += W;
    return {x, (90.0 - dec) / 180.0 * H};
}

// Star colour from the B-V colour index.
QColor starColor(double bv)
{
    struct Stop { double bv; int r, g, b; };
    static const Stop stops[] = {{-0.40, 150, 172, 255}, {-0.10, 180, 198, 255}, {0.10, 215, 224, 255},
                                 {0.35, 248, 246, 255}, {0.60, 255, 242, 222}, {0.90, 255, 224, 184},
                                 {1.30, 255, 200, 140}, {1.80, 255, 170, 100}, {2.50, 255, 140, 80}};
    const int n = int(sizeof stops / sizeof stops[0]);
    if (bv <= stops[0].bv)
        return QColor(stops[0].r, stops[0].g, stops[0].b);
    for (int i = 1; i < n; ++i) {
        if (bv <= stops[i].bv) {
            const double t = (bv - stops[i - 1].bv) / (stops[i].bv - stops[i - 1].bv);
            auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
            return QColor(mix(stops[i - 1].r, stops[i].r), mix(stops[i - 1].g, stops[i].g),
                          mix(stops[i - 1].b, stops[i].b));
        }
    }
    return QColor(stops[n - 1].r, stops[n - 1].g, stops[n - 1].b);
}

void drawStars(QImage& img, std::vector<Star> stars)
{
    // Faint stars first, so the bright ones stay on top.
    std::sort(stars.begin(), stars.end(), [](const Star& a, const Star& b) { return a.vmag > b.vmag; });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    for (const Star& s : stars) {
        const double flux = std::pow(10.0, -0.4 * (s.vmag - 6.5));  // 1 at magnitude 6.5
        const double r = std::clamp(0.9 * std::pow(flux, 0.22), 0.9, 6.0);
        const double peak = std::clamp(0.30 + 0.11 * std::sqrt(flux), 0.30, 1.0);
        // Wider in x towards the poles, so a dot stays round on the sphere.
        const double stretch = std::min(1.0 / std::max(std::cos(s.dec * Pi / 180.0), 0.05), 12.0);
        const QPointF c = mapPoint(s.ra, s.dec);
        QColor col = starColor(s.bv);
        for (double dx : {-double(W), 0.0, double(W)}) {
            const QPointF at(c.x() + dx, c.y());
            if (at.x() + r * stretch < 0 || at.x() - r * stretch > W)
                continue;
            p.save();
            p.translate(at);
            p.scale(stretch, 1.0);
            QRadialGradient g(QPointF(0, 0), r);
            QColor inner = col, mid = col, outer = col;
            inner.setAlphaF(peak);
            mid.setAlphaF(peak * 0.35);
            outer.setAlphaF(0);
            g.setColorAt(0.0, inner);
            g.setColorAt(0.35, inner);
            g.setColorAt(0.6, mid);
            g.setColorAt(1.0, outer);
            p.setBrush(g);
            p.drawEllipse(QPointF(0, 0), r, r);
            p.restore();
        }
    }
}

// Unit vector of a direction of the sky.
void toVector(double ra, double dec, double v[3])
{
    const double a = ra * Pi / 180.0, d = dec * Pi / 180.0;
    v[0] = std::cos(d) * std::cos(a);
    v[1] = std::cos(d) * std::sin(a);
    v[2] = std::sin(d);
}

void fromVector(const double v[3], double& ra, double& dec)
{
    dec = std::asin(std::clamp(v[2], -1.0, 1.0)) * 180.0 / Pi;
    ra = std::atan2(v[1], v[0]) * 180.0 / Pi;
    if (ra < 0)
        ra += 360.0;
}

// A figure segment as a great-circle arc, cut where it crosses the map's edge.
void drawSegment(QPainter& p, const Star& a, const Star& b)
{
    double va[3], vb[3];
    toVector(a.ra, a.dec, va);
    toVector(b.ra, b.dec, vb);
    const double dot = std::clamp(va[0] * vb[0] + va[1] * vb[1] + va[2] * vb[2], -1.0, 1.0);
    const double angle = std::acos(dot);
    const int steps = std::max(2, int(std::ceil(angle * 180.0 / Pi / 0.25)));
    std::vector<QPointF> pts;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        double w0 = 1 - t, w1 = t;
        if (angle > 1e-9) {
            w0 = std::sin((1 - t) * angle) / std::sin(angle);
            w1 = std::sin(t * angle) / std::sin(angle);
        }
        double v[3] = {w0 * va[0] + w1 * vb[0], w0 * va[1] + w1 * vb[1], w0 * va[2] + w1 * vb[2]};
        double ra, dec;
        fromVector(v, ra, dec);
        pts.push_back(mapPoint(ra, dec));
    }
    // Keep the polyline continuous across the edge and draw it once more
    // shifted by a whole map width.
    for (size_t i = 1; i < pts.size(); ++i) {
        while (pts[i].x() - pts[i - 1].x() > W / 2.0)
            pts[i].rx() -= W;
        while (pts[i].x() - pts[i - 1].x() < -W / 2.0)
            pts[i].rx() += W;
    }
    QPainterPath path;
    path.moveTo(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i]);
    for (double dx : {-double(W), 0.0, double(W)})
        p.drawPath(path.translated(dx, 0));
}

int drawFigures(QImage& img, const std::vector<Star>& stars, const QString& path)
{
    QHash<long, Star> byHd;
    for (const Star& s : stars)
        if (s.hd > 0)
            byHd.insert(s.hd, s);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return -1;
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 160, 230, 190), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    int segments = 0, missing = 0;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
            continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() < 3)
            continue;
        long prev = 0;
        for (const QString& tok : cols[2].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const long hd = tok.toLong();
            if (hd != 0 && !byHd.contains(hd)) {
                ++missing;
                prev = 0;
                continue;
            }
            if (hd != 0 && prev != 0) {
                drawSegment(p, byHd.value(prev), byHd.value(hd));
                ++segments;
            }
            prev = hd;
        }
    }
    if (missing)
        std::fprintf(stderr, "%d figure stars not in the catalogue\n", missing);
    return segments;
}

QImage drawIcon()
{
    const int S = 64;
    QImage img(S, S, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Night sky in a rounded square.
    QLinearGradient sky(0, 0, 0, S);
    sky.setColorAt(0, QColor(6, 10, 32));
    sky.setColorAt(1, QColor(14, 28, 64));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(1, 1, S - 2, S - 2), 12, 12);
    p.setClipPath([&] { QPainterPath c; c.addRoundedRect(QRectF(1, 1, S - 2, S - 2), 12, 12); return c; }());
    // A few stars.
    const QPointF starPts[] = {{9, 9}, {20, 5}, {47, 8}, {56, 15}, {33, 4}, {12, 22}, {52, 27}};
    p.setBrush(QColor(255, 255, 255, 200));
    for (const QPointF& s : starPts)
        p.drawEllipse(s, 0.8, 0.8);
    // Aurora: curtains of green fading to violet at the top.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (int band = 0; band < 3; ++band) {
        QPainterPath curtain;
        const double base = 34 - band * 5.0;
        curtain.moveTo(0, base + 6);
        for (int x = 0; x <= S; x += 2)
            curtain.lineTo(x, base + 5 * std::sin((x + band * 11) * 0.13) + 3 * std::sin(x * 0.31));
        for (int x = S; x >= 0; x -= 2)
            curtain.lineTo(x, base - 16 + 4 * std::sin((x + band * 7) * 0.11));
        curtain.closeSubpath();
        QLinearGradient g(0, base + 6, 0, base - 20);
        g.setColorAt(0.0, QColor(40, 255, 120, 210 - band * 40));
        g.setColorAt(0.55, QColor(30, 200, 140, 120 - band * 25));
        g.setColorAt(1.0, QColor(150, 60, 200, 0));
        p.setBrush(g);
        p.drawPath(curtain);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The globe, its top rising into the picture.
    QRadialGradient globe(QPointF(26, 52), 34);
    globe.setColorAt(0, QColor(70, 140, 230));
    globe.setColorAt(0.7, QColor(25, 70, 160));
    globe.setColorAt(1, QColor(8, 25, 70));
    p.setBrush(globe);
    p.drawEllipse(QPointF(32, 78), 38, 38);
    // Land masses, roughly.
    p.setBrush(QColor(60, 140, 80));
    QPainterPath land;
    land.moveTo(14, 50);
    land.cubicTo(20, 44, 30, 46, 34, 49);
    land.cubicTo(38, 52, 30, 56, 24, 58);
    land.cubicTo(18, 60, 12, 56, 14, 50);
    land.moveTo(40, 46);
    land.cubicTo(46, 43, 54, 46, 56, 51);
    land.cubicTo(52, 54, 44, 53, 40, 46);
    p.drawPath(land);
    // Thin bright limb.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(140, 200, 255, 160), 1.2));
    p.drawEllipse(QPointF(32, 78), 38, 38);
    return img;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: maketextures <catalog> <figures.tsv> <output folder>\n");
        return 2;
    }
    const std::vector<Star> stars = readCatalog(QString::fromLocal8Bit(argv[1]));
    if (stars.empty())
        return 1;
    const QDir out(QString::fromLocal8Bit(argv[3]));

    QImage sky(W, H, QImage::Format_RGB32);
    sky.fill(Qt::black);
    drawStars(sky, stars);
    if (!sky.save(out.filePath(QStringLiteral("TychoII_2048x1024.png")), "PNG", 9))
        return 1;

    QImage aster(W, H, QImage::Format_RGB32);
    aster.fill(Qt::black);
    const int segments = drawFigures(aster, stars, QString::fromLocal8Bit(argv[2]));
    if (segments < 0)
        return 1;
    drawStars(aster, stars);
    if (!aster.save(out.filePath(QStringLiteral("Asterism_2048x1024.png")), "PNG", 9))
        return 1;

    if (!drawIcon().save(out.filePath(QStringLiteral("MAINICON.png")), "PNG", 9))
        return 1;
    std::printf("%zu stars, %d figure segments\n", stars.size(), segments);
    return 0;
}
