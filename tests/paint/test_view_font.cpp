// The drawings use the typeface the program carries, not whatever the system
// has, so pictures come out the same on every machine.
#include "paint/ViewFont.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

TEST(ViewFont, ShippedFacesAreInTheLibrary)
{
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/fonts/DejaVuSans.ttf")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/fonts/DejaVuSans-Bold.ttf")));
    EXPECT_EQ(forecast::ViewFontFamily(), QStringLiteral("DejaVu Sans"));
}

TEST(ViewFont, SizedInPixels)
{
    const QFont f = forecast::ViewFont(20, true);
    EXPECT_EQ(f.pixelSize(), 20);
    EXPECT_TRUE(f.bold());
    EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("DejaVu Sans"));
    // DejaVu Sans's digits are 0.636 em wide: 12.72 px at 20 px.
    EXPECT_NEAR(QFontMetricsF(forecast::ViewFont(20)).horizontalAdvance(QStringLiteral("0")), 12.72, 0.05);
}
