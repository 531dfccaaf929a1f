// The window's oval icon and oval overlay when their painting goes wrong:
// a painter that cannot begin leaves icon, coverage and overlay as they
// were; a failure while the oval's polygons are painted is swallowed; any
// other failure still counts, shows and hands over what was painted, and
// then passes on.
#include "AppTestSupport.h"

#include "skyviews/OvalViews.h"
#include "../skyviews/OvalPaintFaults.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

using apptest::WindowFixture;
using skyviews::OvalPaintStep;
using namespace ovalfaults;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QImage Marker()
{
    QImage m(4, 4, QImage::Format_ARGB32);
    m.fill(0xFF0000FFu);
    return m;
}

// The window (not shown: the drawings need no screen) with the ovals built for Kp 5 at the window's moment (25 December
// 2026, 21:05 UT: night in northern Norway, under the oval), the site there.
struct OvalFailures : ::testing::Test {
    WindowFixture fx;
    std::unique_ptr<app::TForm1> w = fx.MakeWindow();

    void SetUp() override
    {
        w->Timer1->stop();
        w->UpdateUtClock();
        w->ComputeMoment();
        w->LoadStarkovCoefficients();
        w->MakeMagRotationMatrices();
        w->KpValue = 5.0;
        w->MakeOvals();
        w->SiteLatitude = 69.65;
        w->SiteLongitude = 18.96;
        // What the views showed before.
        w->Image10->SetImage(Marker());
        w->Text9->SetText(QStringLiteral("77%"));
        w->OvalCoverage = 77.0;
        w->Image65->SetImage(Marker());
        w->Image65->SetOpacity(0.9);
    }
};

}  // namespace

TEST_F(OvalFailures, IconPainterThatCannotBeginChangesNothing)
{
    FaultAt fault(UnpaintableAt(OvalPaintStep::IconBegin));
    EXPECT_NO_THROW(w->MakeOvalIcon());
    EXPECT_EQ(w->Image10->Image(), Marker());
    EXPECT_EQ(w->Text9->Text(), QStringLiteral("77%"));
    EXPECT_EQ(w->OvalCoverage, 77.0);
}

TEST_F(OvalFailures, IconPolygonFailureIsSwallowedAndTheIconShowsNoOval)
{
    {
        FaultAt fault(ThrowAt(OvalPaintStep::IconPolygons));
        EXPECT_NO_THROW(w->MakeOvalIcon());
    }
    const QImage icon = w->Image10->Image();
    ASSERT_EQ(icon.size(), QSize(250, 250));
    EXPECT_EQ(OvalPixels(icon), 0);
    EXPECT_EQ(w->Text9->Text(), QStringLiteral("0%"));
    EXPECT_EQ(w->OvalCoverage, 0.0);
    // The rim (6 pixels wide on the 62.5-pixel circle) is drawn all the same.
    EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32).pixel(125, 62), 0xFFFFFFFFu);
    // Without the failure the same site shows the oval overhead.
    w->MakeOvalIcon();
    EXPECT_GT(OvalPixels(w->Image10->Image()), 1000);
}

TEST_F(OvalFailures, IconFailureAfterTheOvalCountsAndShowsItThenPassesOn)
{
    {
        FaultAt fault(ThrowAt(OvalPaintStep::IconSun));
        EXPECT_THROW(w->MakeOvalIcon(), std::runtime_error);
    }
    const QImage icon = w->Image10->Image();
    ASSERT_EQ(icon.size(), QSize(250, 250));
    const int n = OvalPixels(icon);
    ASSERT_GT(n, 1000);
    // The share of the disc of radius 62.5 pixels, in whole percent.
    const double percent = n / (std::numbers::pi * 62.5 * 62.5) * 100;
    EXPECT_NEAR(w->OvalCoverage, percent, 1e-9);
    EXPECT_EQ(w->Text9->Text(), QString::number(static_cast<int>(std::nearbyint(percent))) + QLatin1Char('%'));
}

TEST_F(OvalFailures, OverlayPainterThatCannotBeginKeepsThePicture)
{
    FaultAt fault(UnpaintableAt(OvalPaintStep::SkyBegin));
    EXPECT_NO_THROW(w->MakeOvalSkyImage());
    EXPECT_EQ(w->Image65->Image(), Marker());
    EXPECT_DOUBLE_EQ(w->Image65->Opacity(), 0.9);
    // The opacity of the night is worked out, but not applied.
    EXPECT_DOUBLE_EQ(w->OvalSkyOpacity, 0.4);
}

TEST_F(OvalFailures, OverlayPolygonFailureIsSwallowed)
{
    FaultAt fault(ThrowAt(OvalPaintStep::SkyPolygons));
    EXPECT_NO_THROW(w->MakeOvalSkyImage());
    const QImage overlay = w->Image65->Image();
    ASSERT_EQ(overlay.size(), QSize(640, 640));
    EXPECT_EQ(Matching(overlay, [](QRgb c) { return qAlpha(c) != 0; }), 0);
    EXPECT_DOUBLE_EQ(w->Image65->Opacity(), 0.4);
}

TEST_F(OvalFailures, OverlayFailureAfterThePainterBeganHandsOverThePictureThenPassesOn)
{
    {
        FaultAt fault(ThrowAt(OvalPaintStep::SkyProjection));
        EXPECT_THROW(w->MakeOvalSkyImage(), std::runtime_error);
    }
    EXPECT_EQ(w->Image65->Image().size(), QSize(640, 640));
    EXPECT_DOUBLE_EQ(w->Image65->Opacity(), 0.4);
}
