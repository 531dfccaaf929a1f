// Texts of the window that must stay readable at every size: the site line
// with a three-digit longitude, and the SKY tab's turned Sun and Moon status
// beside the compass.
#include "AppTestSupport.h"

#include "app/Layout.h"
#include "app/SkyChartView.h"
#include "astro/Planets.h"
#include "skyviews/SkyChart.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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

namespace {

// The farthest distance from a picture's centre of a pixel that is not
// fully transparent (to the pixel's outer corner), in the picture's pixels.
double FarthestInk(const QImage& picture)
{
    const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    const double cx = img.width() / 2.0, cy = img.height() / 2.0;
    double far = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(line[x]) > 0) {
                const double dx = std::max(std::fabs(x - cx), std::fabs(x + 1 - cx));
                const double dy = std::max(std::fabs(y - cy), std::fabs(y + 1 - cy));
                far = std::max(far, std::hypot(dx, dy));
            }
    }
    return far;
}

// How far from the centre the drawn labels and marks of the horizon reach,
// measured on a chart with nothing in the sky but one selected planet (so
// that the yellow pointer is drawn too): chart pixels.
double MeasuredChartLabelRadius()
{
    skyviews::SkyChartInputs in;
    in.SiteLatitude = 90;  // at the pole the elevation is the declination
    in.LocalSiderealDegrees = 0;
    in.SunElevation = in.MoonElevation = -45;
    in.LaserMode = 2;
    in.SelectedBody = 2;
    astro::TPlanetTable planets{};
    for (auto& p : planets)
        p.DEC = -45;
    planets[2].DEC = 30;
    planets[2].RA = 135;  // azimuth 45: the pointer stands on a diagonal
    QImage chart;
    skyviews::DrawSkyChart(in, nullptr, nullptr, planets, chart);
    return FarthestInk(chart);
}

}  // namespace

// The SKY tab's chart, as placed at each window size: the circle that its
// horizon labels and marks fill (measured on a drawn chart) keeps clear of
// every control of the tab, the turned Sun and Moon status line above all.
TEST(LayoutTexts, SkyChartLabelsKeepClearOfTheTabsControls)
{
    const double labelRadius = MeasuredChartLabelRadius();
    std::printf("[ clearance ] drawn labels reach %.1f of 640 chart pixels from the centre\n", labelRadius);
    // 237 pixels of horizon plus the labels outside it.
    ASSERT_GT(labelRadius, 250);
    ASSERT_LT(labelRadius, 320);
    const QSize sizes[] = {{320, 529}, {360, 700}, {480, 640}, {640, 1000}, {800, 1200},
                           {1024, 768}, {1280, 800}, {1920, 1080}, {700, 529}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        WindowFixture fx;
        auto w = fx.MakeWindow();
        w->resize(size);
        ShowAndSettle(*w);
        w->Timer1Timer();
        w->Timer1->stop();
        w->SetTabIndex(2);
        QWidget* page = w->TabItem5;
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->isVisible() && w->width() == size.width() &&
                                                 w->height() == size.height(); }, 30000));
        QApplication::processEvents();
        const QRectF frame = w->SkyView->ChartRect();
        ASSERT_DOUBLE_EQ(frame.width(), frame.height());
        const QPointF centre = frame.center() + QPointF(w->SkyView->mapTo(page, QPoint(0, 0)));
        const double radius = labelRadius * frame.width() / 640.0;

        // The compass rose, round: its drawn letters reach this far from its centre.
        const QRect compassBox = w->Image13a->geometry();
        const double compassReach = FarthestInk(w->Image13a->Image()) * compassBox.width() /
                                    static_cast<double>(w->Image13a->Image().width());
        const QPointF compassCentre = QRectF(compassBox).center();
        double least = std::hypot(centre.x() - compassCentre.x(), centre.y() - compassCentre.y()) - compassReach -
                       radius;
        EXPECT_GT(least, 0) << "compass";
        std::vector<QWidget*> controls = {w->RecText1, w->RecText2, w->RecText5, w->Image12, w->RecText6,
                                          w->Image9,   w->Text4,    w->TimeOfDay2, w->Text16};
        for (QWidget* icon : w->Menu2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            controls.push_back(icon);
        double statusClear = 0;
        for (QWidget* c : controls) {
            if (!c->isVisible())
                continue;
            const QRectF r(c->mapTo(page, QPoint(0, 0)), QSizeF(c->size()));
            const double dx = std::max({r.left() - centre.x(), 0.0, centre.x() - r.right()});
            const double dy = std::max({r.top() - centre.y(), 0.0, centre.y() - r.bottom()});
            const double clear = std::hypot(dx, dy) - radius;
            EXPECT_GT(clear, 0) << c->objectName().toStdString();
            least = std::min(least, clear);
            if (c == w->RecText6)
                statusClear = clear;
        }
        // The labels stay on the page.
        EXPECT_GE(centre.x() - radius, 0);
        EXPECT_LE(centre.x() + radius, page->width());
        EXPECT_GE(centre.y() - radius, 0);
        EXPECT_LE(centre.y() + radius, page->height());
        std::printf("[ clearance ] %dx%d: chart %.0f px, status line %.1f px, nearest control %.1f px\n",
                    size.width(), size.height(), frame.width(), statusClear, least);
    }
}

// ---------------------------------------------------------------- the largest free circle

TEST(LargestFreeCircle, KeepsClearOfRoundObstaclesAndLiesNearestThePreferredCentre)
{
    const struct {
        const char* name;
        QSizeF page;
        std::vector<app::Obstacle> obstacles;
        QPointF preferred;
        double maxRadius, gap;
        QPointF centre;
        double radius, centreTolerance, radiusTolerance;
    } cases[] = {
        // A disc of radius 50 fills the left square of a 200 x 100 page: the
        // right square holds a circle of radius 50 that touches the disc.
        {"round obstacle", {200, 100}, {{QRectF(0, 0, 100, 100), true}}, {50, 50}, 50, 0, {150, 50}, 50, 1, 0.5},
        // With a gap of 10: 200 - x = x - 50 - 50 - 10 gives x = 155, r = 45.
        {"round obstacle and gap", {200, 100}, {{QRectF(0, 0, 100, 100), true}}, {50, 50}, 50, 10, {155, 50}, 45, 3, 1.5},
        // No obstacle: every centre from x = 50 to 250 on the middle line holds
        // the whole radius; the one nearest the preferred centre is taken.
        {"nearest at the left", {300, 100}, {}, {30, 10}, 50, 0, {50, 50}, 50, 0.01, 0.01},
        {"nearest at the right", {300, 100}, {}, {290, 95}, 50, 0, {250, 50}, 50, 0.01, 0.01},
        {"nearest in the middle", {300, 100}, {}, {131, 2}, 50, 0, {130, 50}, 50, 1.01, 0.01},
        {"preferred fits", {300, 100}, {}, {151, 50}, 50, 0, {151, 50}, 50, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const app::FreeCircle f = app::LargestFreeCircle(c.page, c.obstacles, c.preferred, c.maxRadius, c.gap);
        EXPECT_NEAR(f.radius, c.radius, c.radiusTolerance);
        EXPECT_NEAR(f.centre.x(), c.centre.x(), c.centreTolerance);
        EXPECT_NEAR(f.centre.y(), c.centre.y(), c.centreTolerance);
    }
}
