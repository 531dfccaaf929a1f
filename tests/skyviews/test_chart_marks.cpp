// The sky chart's marks laid from their exact coverage. The faint stars'
// discs: each pixel takes the part of it the disc covers, worked out by hand
// for two places; they look like the painter's own (no pixel further from
// them than the painter's own discs differ from place to place). The white
// figure lines: the coverage of two lines worked out by hand, and many
// lines over each other within a rounding step of the painter's. The colour
// is laid as the painter lays a span of a fill, and nothing is drawn where
// a mark does not fit.
#include "skyviews/ChartMarks.h"

#include <QImage>
#include <QLineF>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// A picture with a different colour in every pixel, partly transparent.
QImage Backdrop()
{
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qPremultiply(qRgba(x * 2, y * 2, (x + y) % 256, (x * 7 + y * 3) % 256)));
    return image;
}

QImage Clear()
{
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

struct Disc {
    QPointF c;
    QRgb colour;
    double opacity;
};

// Star colours of the chart (opaque) and one that is not.
const QRgb Colours[] = {0xFFFFFFFFu, 0xFF9BB0FFu, 0xFFFFD2A1u, 0xFFFFCC6Fu, 0xFFCAD7FFu, 0x80FF4000u};

std::vector<Disc> RandomDiscs(std::mt19937& g, int n)
{
    std::uniform_int_distribution<int> whole(3, 91), colour(0, 5);
    std::uniform_real_distribution<double> frac(0.0, 1.0);
    std::vector<Disc> out;
    for (int k = 0; k < n; ++k)
        out.push_back({QPointF(whole(g) + frac(g), whole(g) + frac(g)), Colours[colour(g)], k % 3 == 0 ? 1.0 : 0.8});
    return out;
}

QImage ByPainter(QImage image, const std::vector<Disc>& discs)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const Disc& d : discs) {
        p.setOpacity(d.opacity);
        p.setBrush(QColor::fromRgba(d.colour));
        p.drawEllipse(d.c, 1.0, 1.0);
    }
    return image;
}

QImage ByMasks(QImage image, const std::vector<Disc>& discs)
{
    skyviews::UnitDiscs laid(image);
    for (const Disc& d : discs)
        EXPECT_TRUE(laid.Lay(d.c, d.colour, d.opacity)) << d.c.x() << ", " << d.c.y();
    return image;
}

int LargestChannelDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) -
                                                 static_cast<int>((rb[x] >> shift) & 0xFF)));
    }
    return worst;
}

// The coverage of the pixels about (x, y) of a white disc laid on a clear
// picture: its alpha.
int CoverageAt(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }

}  // namespace

TEST(UnitDiscs, EachPixelTakesThePartOfItTheDiscCovers)
{
    // Centred on a pixel's centre: that pixel lies wholly inside (its
    // corners are 0.71 px out). A side neighbour holds 0.4566 of the disc:
    // the strip 0.5 < x < 0.866 whole (0.366) and the cap beyond it,
    // pi/2 - 0.866 x 0.5 - pi/3 = 0.0906; a corner neighbour 0.0788. In
    // 255ths: 255, 116 and 20; the nine add up to pi.
    QImage centred = Clear();
    ASSERT_TRUE(skyviews::UnitDiscs(centred).Lay(QPointF(40.5, 40.5), 0xFFFFFFFFu, 1.0));
    const int expected[3][3] = {{20, 116, 20}, {116, 255, 116}, {20, 116, 20}};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_EQ(CoverageAt(centred, 40 + dx, 40 + dy), expected[dy + 1][dx + 1]) << dx << ", " << dy;
    EXPECT_EQ(CoverageAt(centred, 38, 40), 0);
    EXPECT_EQ(CoverageAt(centred, 40, 42), 0);

    // Centred on a pixel corner: four quarter discs, pi/4 = 0.785 each (200).
    QImage corner = Clear();
    ASSERT_TRUE(skyviews::UnitDiscs(corner).Lay(QPointF(40, 40), 0xFFFFFFFFu, 1.0));
    for (int y = 38; y <= 41; ++y)
        for (int x = 38; x <= 41; ++x)
            EXPECT_EQ(CoverageAt(corner, x, y), (x == 39 || x == 40) && (y == 39 || y == 40) ? 200 : 0) << x << ", " << y;

    // A centre within 1/128 px of the next pixel's edge is laid as on that
    // edge: the four quarter discs about (41, 40); and the mask kept for
    // the edge is the edge's own (a disc 1/64 px below a pixel corner is
    // still split evenly between its left and right columns).
    QImage carried = Clear();
    ASSERT_TRUE(skyviews::UnitDiscs(carried).Lay(QPointF(40.9999, 40.0), 0xFFFFFFFFu, 1.0));
    for (int y = 39; y <= 40; ++y)
        for (int x = 39; x <= 42; ++x)
            EXPECT_EQ(CoverageAt(carried, x, y), x == 40 || x == 41 ? 200 : 0) << x << ", " << y;
    QImage below = Clear();
    ASSERT_TRUE(skyviews::UnitDiscs(below).Lay(QPointF(50.0, 40.0 + 1.0 / 64), 0xFFFFFFFFu, 1.0));
    for (int y = 38; y <= 41; ++y) {
        EXPECT_EQ(CoverageAt(below, 49, y), CoverageAt(below, 50, y)) << y;
        EXPECT_EQ(CoverageAt(below, 48, y), 0) << y;
        EXPECT_EQ(CoverageAt(below, 51, y), 0) << y;
    }
    EXPECT_GT(CoverageAt(below, 50, 40), 190);

    // Anywhere, the pixels hold the disc's area, pi, to the rounding of each.
    std::mt19937 g(3);
    std::uniform_real_distribution<double> place(10, 80);
    for (int k = 0; k < 200; ++k) {
        QImage image = Clear();
        const QPointF c(place(g), place(g));
        ASSERT_TRUE(skyviews::UnitDiscs(image).Lay(c, 0xFFFFFFFFu, 1.0));
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += CoverageAt(image, x, y) / 255.0;
        EXPECT_NEAR(sum, M_PI, 16 * 0.5 / 255) << c.x() << ", " << c.y();
    }
}

TEST(UnitDiscs, SpansAreBlendedAsThePainterBlendsThem)
{
    // A box over part of one pixel, filled smoothly by the painter, covers
    // that pixel by the box's area: its coverage is read from white on a
    // clear pixel, then the same box in a colour, at an opacity, over a
    // coloured pixel must come out as Blend gives it.
    const QImage backdrop = Backdrop();
    int checked = 0;
    for (double part : {0.1, 0.25, 0.5, 0.73, 0.9, 1.0})
        for (QRgb colour : Colours)
            for (double opacity : {1.0, 0.8, 0.35}) {
                const QRectF box(0, 0, part, 1);
                QImage white(1, 1, QImage::Format_ARGB32_Premultiplied);
                white.fill(Qt::transparent);
                {
                    QPainter p(&white);
                    p.setRenderHint(QPainter::Antialiasing);
                    p.fillRect(box, Qt::white);
                }
                const unsigned coverage = static_cast<unsigned>(qAlpha(white.pixel(0, 0)));
                for (QPoint at : {QPoint(3, 5), QPoint(40, 11), QPoint(90, 90), QPoint(17, 60)}) {
                    QImage pixel = backdrop.copy(QRect(at, QSize(1, 1)));
                    const QRgb before = *reinterpret_cast<const QRgb*>(pixel.constScanLine(0));
                    {
                        QPainter p(&pixel);
                        p.setRenderHint(QPainter::Antialiasing);
                        p.setOpacity(opacity);
                        p.fillRect(box, QColor::fromRgba(colour));
                    }
                    const QRgb painted = *reinterpret_cast<const QRgb*>(pixel.constScanLine(0));
                    EXPECT_EQ(skyviews::BlendSpan(before, skyviews::SolidFill(colour, opacity),
                                                         coverage),
                              painted)
                        << "part " << part << " colour " << std::hex << colour << " opacity " << opacity;
                    ++checked;
                }
            }
    EXPECT_EQ(checked, 6 * 6 * 3 * 4);
    // An opaque colour at full opacity fills with itself.
    EXPECT_EQ(skyviews::SolidFill(0xFF9BB0FFu, 1.0), 0xFF9BB0FFu);
}

TEST(UnitDiscs, TheyLookLikeThePaintersDiscs)
{
    // How far the painter's discs of radius 1 with the same place within
    // the pixel differ from each other at whole-pixel moves.
    int painterSpread = 0;
    for (double f : {0.0, 0.27, 0.5, 0.625, 0.81})
        for (int move = 1; move <= 40; ++move) {
            const QImage here = ByPainter(Clear(), {{QPointF(10 + f, 10 + f), 0xFFFFFFFFu, 1.0}});
            const QImage there = ByPainter(Clear(), {{QPointF(10 + move + f, 10 + move + f), 0xFFFFFFFFu, 1.0}});
            QImage moved = Clear();
            QPainter(&moved).drawImage(QPoint(-move, -move), there);
            painterSpread = std::max(painterSpread, LargestChannelDifference(here, moved));
        }
    EXPECT_GT(painterSpread, 0);
    // Many discs on a coloured picture, also over each other.
    std::mt19937 g(12);
    int worst = 0;
    for (int round = 0; round < 30; ++round) {
        const std::vector<Disc> discs = RandomDiscs(g, 150);
        const QImage painted = ByPainter(Backdrop(), discs);
        ASSERT_FALSE(painted == Backdrop());
        worst = std::max(worst, LargestChannelDifference(ByMasks(Backdrop(), discs), painted));
    }
    EXPECT_LE(worst, painterSpread + 2) << "the painter's own spread is " << painterSpread;
}

TEST(UnitDiscs, DiscsThatDoNotFitAreLeftToThePainter)
{
    QImage image = Backdrop();
    skyviews::UnitDiscs laid(image);
    const double nan = std::nan("");
    for (QPointF c : {QPointF(1.9, 40), QPointF(40, 1.2), QPointF(93.2, 40), QPointF(40, 93.0), QPointF(-5, -5),
                      QPointF(nan, 40), QPointF(40, INFINITY)})
        EXPECT_FALSE(laid.Lay(c, 0xFFFFFFFFu, 0.8)) << c.x() << ", " << c.y();
    EXPECT_FALSE(laid.Lay(QPointF(40, 40), 0xFFFFFFFFu, nan));
    EXPECT_TRUE(image == Backdrop());
    // The nearest places that fit (the disc's mask reaches two pixels out).
    EXPECT_TRUE(laid.Lay(QPointF(2.0, 2.0), 0xFFFFFFFFu, 0.8));
    EXPECT_TRUE(laid.Lay(QPointF(92.99, 92.99), 0xFFFFFFFFu, 0.8));

    // A picture of another make is not drawn on.
    QImage rgb(32, 32, QImage::Format_RGB32);
    rgb.fill(Qt::black);
    const QImage before = rgb;
    skyviews::UnitDiscs onRgb(rgb);
    EXPECT_FALSE(onRgb.Lay(QPointF(16.3, 16.7), 0xFFFFFFFFu, 0.8));
    EXPECT_TRUE(rgb == before);
}

namespace {

QImage LinesByPainter(QImage image, const std::vector<QLineF>& lines)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    for (const QLineF& l : lines)
        p.drawLine(l);
    return image;
}

// Laid where they fit, as the chart lays them: the rest by the painter.
QImage LinesLaid(QImage image, const std::vector<QLineF>& lines, int* byPainter = nullptr)
{
    skyviews::WhiteLines laid(image);
    for (const QLineF& l : lines) {
        if (laid.Lay(l))
            continue;
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(l);
        if (byPainter)
            ++*byPainter;
    }
    return image;
}

}  // namespace

TEST(WhiteLines, EachPixelTakesThePartOfItTheLineCovers)
{
    // Level at y = 20.5 from x = 10 to 30: the pen's outline runs from
    // x = 9 to 31 (square ends) and y = 19.5 to 21.5, so rows 19 and 21 are
    // half covered (127.5, to even: 128) and row 20 whole, columns 9 to 30.
    QImage level = LinesLaid(Clear(), {QLineF(10, 20.5, 30, 20.5)});
    for (int x = 7; x <= 32; ++x) {
        const bool inside = x >= 9 && x <= 30;
        EXPECT_EQ(CoverageAt(level, x, 18), 0) << x;
        EXPECT_EQ(CoverageAt(level, x, 19), inside ? 128 : 0) << x;
        EXPECT_EQ(CoverageAt(level, x, 20), inside ? 255 : 0) << x;
        EXPECT_EQ(CoverageAt(level, x, 21), inside ? 128 : 0) << x;
        EXPECT_EQ(CoverageAt(level, x, 22), 0) << x;
    }
    // Upright on a pixel edge, x = 50, from y = 10 to 40: columns 49 and 50
    // whole from row 9 to row 40.
    QImage upright = LinesLaid(Clear(), {QLineF(50, 10, 50, 40)});
    for (int y = 8; y <= 41; ++y)
        for (int x = 48; x <= 51; ++x)
            EXPECT_EQ(CoverageAt(upright, x, y), (x == 49 || x == 50) && y >= 9 && y <= 40 ? 255 : 0) << x << ", " << y;
    // At any slant the pixels hold the outline's area, 2 x (length + 2).
    std::mt19937 g(5);
    std::uniform_real_distribution<double> place(20, 76), turn(0, 2 * M_PI), span(0.5, 18);
    for (int k = 0; k < 100; ++k) {
        const QPointF a(place(g), place(g));
        const double t = turn(g), l = span(g);
        QImage image = LinesLaid(Clear(), {QLineF(a, a + QPointF(l * std::cos(t), l * std::sin(t)))});
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += CoverageAt(image, x, y) / 255.0;
        EXPECT_NEAR(sum, 2 * (l + 2), 0.5 / 255 * 4 * (l + 6)) << a.x() << ", " << a.y() << " turn " << t;
    }
}

TEST(WhiteLines, TheyComeOutAsThePaintersLinesToAFewSteps)
{
    // Figure-like strokes: many slanted lines from shared points, on a clear
    // layer and on a coloured picture. The painter moves each corner of a
    // line's outline to 1/64 px and counts 256ths of a pixel. (Its fast path
    // for plain pens can also put the square end of a nearly upright or
    // level line up to a pixel row off; such lines are left out here, the
    // hand-worked ones above show where their ends belong.)
    std::mt19937 g(9);
    std::uniform_real_distribution<double> place(10, 86), step(3, 20);
    std::bernoulli_distribution flip(0.5);
    int worst = 0;
    for (int round = 0; round < 30; ++round) {
        std::vector<QLineF> lines;
        QPointF at(place(g), place(g));
        for (int k = 0; k < 40; ++k) {
            QPointF next = at + QPointF(flip(g) ? step(g) : -step(g), flip(g) ? step(g) : -step(g));
            // Back from the edges by a mirror step.
            if (next.x() < 5 || next.x() > 90)
                next.setX(2 * at.x() - next.x());
            if (next.y() < 5 || next.y() > 90)
                next.setY(2 * at.y() - next.y());
            lines.emplace_back(at, next);
            at = next;
        }
        for (const QImage& start : {Clear(), Backdrop()}) {
            const QImage painted = LinesByPainter(start, lines);
            ASSERT_FALSE(painted == start);
            int byPainter = 0;
            worst = std::max(worst, LargestChannelDifference(LinesLaid(start, lines, &byPainter), painted));
            EXPECT_EQ(byPainter, 0);
        }
    }
    EXPECT_LE(worst, 10);
}

TEST(WhiteLines, LinesThatDoNotFitAreLeftToThePainter)
{
    QImage image = Backdrop();
    skyviews::WhiteLines laid(image);
    const double nan = std::nan("");
    for (QLineF l : {QLineF(0.5, 40, 30, 40), QLineF(40, 40, 40, 95.5), QLineF(40, 40, 40, 40), QLineF(nan, 4, 50, 50),
                     QLineF(10, 10, 50, INFINITY), QLineF(-400, -400, 500, 500)})
        EXPECT_FALSE(laid.Lay(l)) << l.x1() << ", " << l.y1() << " - " << l.x2() << ", " << l.y2();
    EXPECT_TRUE(image == Backdrop());
    QImage rgb(32, 32, QImage::Format_RGB32);
    rgb.fill(Qt::black);
    const QImage before = rgb;
    EXPECT_FALSE(skyviews::WhiteLines(rgb).Lay(QLineF(5, 5, 20, 20)));
    EXPECT_TRUE(rgb == before);
}
