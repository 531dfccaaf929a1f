// The rotated-text routine shared by the charts.
#include "paint/Painting.h"

#include "paint/ViewFont.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <cmath>

using namespace forecast;

namespace {

// The box of all pixels painted by one call on a clear picture.
QRect Ink(QPointF at, const QString& text, TextAlign h, TextAlign v, float angle, QFontMetricsF* metrics = nullptr)
{
    QImage img(300, 300, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setFont(ViewFont(18, true));
    p.setPen(Qt::white);
    if (metrics)
        *metrics = QFontMetricsF(p.font());
    DrawRotatedText(p, at, text, h, v, angle);
    p.end();
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 60)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST(DrawRotatedText, LeadingAtAngleZeroPutsTheTopLeftCornerAtThePoint)
{
    QFontMetricsF m(ViewFont(18, true));
    const QRect ink = Ink({100, 100}, QStringLiteral("HH"), TextAlign::Leading, TextAlign::Leading, 0, &m);
    ASSERT_FALSE(ink.isEmpty());
    // "H" starts at its small side bearing and its top is the cap height below the ascent.
    EXPECT_GE(ink.left(), 100);
    EXPECT_LE(ink.left(), 100 + 3);
    const double capTop = 100 + m.ascent() - m.capHeight();
    EXPECT_NEAR(ink.top(), capTop, 1.5);
    EXPECT_NEAR(ink.bottom() + 1, 100 + m.ascent(), 1.5);
    EXPECT_LE(ink.right(), 100 + m.horizontalAdvance(QStringLiteral("HH")));
}

TEST(DrawRotatedText, TrailingEndsTheBoxAtThePoint)
{
    QFontMetricsF m(ViewFont(18, true));
    const QRect ink = Ink({200, 150}, QStringLiteral("HH"), TextAlign::Trailing, TextAlign::Trailing, 0, &m);
    EXPECT_LE(ink.right(), 200);
    EXPECT_GE(ink.right(), 200 - 3);
    EXPECT_NEAR(ink.bottom() + 1, 150 - m.height() + m.ascent(), 1.5);
}

TEST(DrawRotatedText, MinusHalfPiCentredReadsUpwardsAboutThePoint)
{
    QFontMetricsF m(ViewFont(18, true));
    const QString text = QStringLiteral("ELEVATION");
    const QRect ink = Ink({150, 150}, text, TextAlign::Center, TextAlign::Center, float(-M_PI / 2), &m);
    const double w = m.horizontalAdvance(text);
    // Turned upright: tall and narrow, centred on the point along the text.
    EXPECT_NEAR(ink.height(), w, 4);
    EXPECT_LT(ink.width(), m.height());
    EXPECT_NEAR((ink.top() + ink.bottom() + 1) / 2.0, 150, 2);
    // The line's top (the cap side) faces left: the ink lies left of the
    // box's baseline at x = 150 - h/2 + ascent.
    EXPECT_LE(ink.right() + 1, 150 - m.height() / 2 + m.ascent() + 1);
    EXPECT_NEAR(ink.left(), 150 - m.height() / 2 + (m.ascent() - m.capHeight()), 1.5);
}
