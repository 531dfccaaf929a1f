// Drawing a shape band by band of rows gives exactly the pixels of one call,
// over a picture that is not blank, for the shapes the sky views draw that
// way: smoothed discs at fractional places, rings, polygons and paths.
#include "paint/Painting.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A picture with a different colour in every pixel, so that a blend laid on
// twice, or a row left out, shows.
QImage Backdrop()
{
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qPremultiply(qRgba(x * 2, y * 2, (x + y) % 256, 128 + (x * y) % 128)));
    return image;
}

struct Shape {
    const char* name;
    QRectF box;
    std::function<void(QPainter&)> draw;
};

QImage Drawn(const Shape& s, bool banded)
{
    QImage image = Backdrop();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(0.8);
    if (banded)
        forecast::DrawInRowBands(p, s.box, [&] { s.draw(p); });
    else
        s.draw(p);
    // The painter is left without a clip.
    EXPECT_FALSE(p.hasClipping()) << s.name;
    return image;
}

std::vector<Shape> Shapes()
{
    std::vector<Shape> out;
    auto disc = [](QPointF c, double r, QRgb colour) {
        return Shape{"disc", QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), [=](QPainter& p) {
                         p.setPen(Qt::NoPen);
                         p.setBrush(QColor::fromRgba(colour));
                         p.drawEllipse(c, r, r);
                     }};
    };
    // Radii 1 to 12 (the star and planet discs) at places off the pixel grid.
    for (double r : {1.0, 2.5, 4.0, 6.3, 9.0, 12.0})
        for (QPointF c : {QPointF(48, 48), QPointF(40.37, 51.81), QPointF(55.5, 38.5), QPointF(47.02, 47.98)})
            out.push_back(disc(c, r, 0xFFCCE0FF));
    // A ring with a 4 px line, as round a selected body.
    out.push_back(Shape{"ring", QRectF(20, 20, 52, 52), [](QPainter& p) {
                            p.setPen(QPen(QColor(0, 255, 0), 4));
                            p.setBrush(Qt::NoBrush);
                            p.drawEllipse(QPointF(46.2, 45.7), 24, 24);
                        }});
    // A star polygon filled and outlined, as the Sun's rays.
    out.push_back(Shape{"rays", QRectF(10, 10, 76, 76), [](QPainter& p) {
                            QPolygonF poly;
                            for (int a = 0; a <= 360; a += 15) {
                                const double t = a * M_PI / 180, ray = 30 + (a % 10);
                                poly << QPointF(48.3 + ray * std::sin(t), 47.6 - ray * std::cos(t));
                            }
                            p.setPen(Qt::NoPen);
                            p.setBrush(QColor(255, 165, 0));
                            p.drawPolygon(poly);
                            p.setPen(QPen(Qt::white, 2));
                            p.setBrush(Qt::NoBrush);
                            p.drawPolygon(poly);
                        }});
    // A crescent of two arcs, as the Moon picture's lit part.
    out.push_back(Shape{"crescent", QRectF(30, 30, 32, 32), [](QPainter& p) {
                            const QRectF disc(33.3, 33.3, 29.4, 29.4);
                            QPainterPath lit;
                            lit.moveTo(48, 62.7);
                            lit.arcTo(disc, 270, -180);
                            lit.arcTo(QRectF(48 - 6.1, 33.3, 12.2, 29.4), 90, 180);
                            lit.closeSubpath();
                            p.setPen(Qt::NoPen);
                            p.setBrush(Qt::yellow);
                            p.drawPath(lit);
                        }});
    return out;
}

}  // namespace

TEST(RowBands, EveryShapeComesOutAsFromOneCall)
{
    for (const Shape& s : Shapes()) {
        const QImage once = Drawn(s, false);
        const QImage banded = Drawn(s, true);
        ASSERT_FALSE(once == Backdrop()) << s.name << " drew nothing";
        EXPECT_TRUE(banded == once) << s.name << " at " << s.box.x() << ", " << s.box.y();
    }
}

TEST(RowBands, ShapesTallerThanABandAreDrawnOncePerBand)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // A box of 20 rows, grown by 2 on each side: 24 rows, in bands of 8.
    int calls = 0;
    forecast::DrawInRowBands(p, QRectF(10, 10, 20, 20), [&] {
        ++calls;
        EXPECT_TRUE(p.hasClipping());
        EXPECT_LE(p.clipBoundingRect().height(), forecast::BandRows);
    });
    EXPECT_EQ(calls, 3);
    // A shape of a band's height at most is drawn with one unclipped call.
    calls = 0;
    forecast::DrawInRowBands(p, QRectF(10, 10, 4, 4), [&] {
        ++calls;
        EXPECT_FALSE(p.hasClipping());
    });
    EXPECT_EQ(calls, 1);
}
