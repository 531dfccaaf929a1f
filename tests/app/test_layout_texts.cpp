// Texts of the window that must stay readable at every size: the site line
// with a three-digit longitude, and the SKY tab's turned Sun and Moon status
// beside the compass.
#include "AppTestSupport.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using apptest::ShowAndSettle;
using apptest::WindowFixture;

TEST(LayoutTexts, ALongSiteLineIsSetSmallerInsteadOfWrapping)
{
    app::TextLabel label(QStringLiteral("Text2"));
    label.SetPointSize(9);
    label.resize(144, 16);
    label.SetShrinkToFit(true);
    label.SetText(QStringLiteral("N69°39'00\" E18°57'36\""));
    const qreal shortSize = label.DrawnPointSize();
    label.SetText(QStringLiteral("S33°52'12\" E151°12'36\""));
    QFont f = label.font();
    f.setPointSizeF(9);
    if (QFontMetricsF(f).horizontalAdvance(label.Text()) <= 143)
        GTEST_SKIP() << "this machine's font sets the long line in 144 px at 9 pt";
    EXPECT_LT(label.DrawnPointSize(), 9);
    f.setPointSizeF(label.DrawnPointSize());
    EXPECT_LE(QFontMetricsF(f).horizontalAdvance(label.Text()), 143.5);
    EXPECT_LE(shortSize, 9);
    // A label without the switch keeps its size.
    app::TextLabel plain(QStringLiteral("plain"));
    plain.SetPointSize(9);
    plain.resize(144, 16);
    plain.SetText(label.Text());
    EXPECT_EQ(plain.DrawnPointSize(), 9);
}

TEST(LayoutTexts, SkyStatusRunsBetweenTheCompassAndTheSlider)
{
    for (const QSize size : {QSize(320, 529), QSize(1280, 800), QSize(800, 1200)}) {
        WindowFixture fx;
        auto w = fx.MakeWindow();
        w->resize(size);
        ShowAndSettle(*w);
        w->Timer1Timer();
        w->SetTabIndex(2);
        const QRect status = w->RecText6->geometry();
        const QRect compass = w->Image13a->geometry();
        const QRect slider = w->TimeOfDay2->geometry();
        EXPECT_GT(status.top(), compass.bottom()) << size.width() << 'x' << size.height();
        EXPECT_LT(status.bottom(), slider.top()) << size.width() << 'x' << size.height();
        EXPECT_GT(status.height(), 200) << size.width() << 'x' << size.height();
    }
}
