// The oval icon of the 3D tab and the oval overlay of the SKY tab in the
// window: what the members compute and hand to their images.
#include "AppTestSupport.h"

#include "astro/Planets.h"
#include "astro/SkyColor.h"
#include "astro/Stars.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using apptest::WindowFixture;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

void ShowAndSettle(app::TForm1& w)
{
    w.resize(320, 529);
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.StartupStage >= 0; }, 30000));
    w.Timer1->stop();
}

// The ovals of the window built for its moment and Kp.
void BuildOvals(app::TForm1& w, double kp)
{
    w.UpdateUtClock();
    w.ComputeMoment();
    w.LoadStarkovCoefficients();
    w.MakeMagRotationMatrices();
    w.KpValue = kp;
    w.MakeOvals();
}

int Percent(const QString& text)
{
    EXPECT_TRUE(text.endsWith(QLatin1Char('%'))) << text.toStdString();
    return text.chopped(1).toInt();
}

}  // namespace

TEST(OvalIconOfTheWindow, SitsInTheTopLeftCornerAtHalfSizeWithItsCoverageInTheMiddle)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->SetTabIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(w->Image10->geometry(), QRect(0, 0, 125, 125));
    EXPECT_DOUBLE_EQ(w->Image10->Opacity(), 0.7);
    ASSERT_NE(w->Text9, nullptr);
    EXPECT_EQ(w->Text9->parentWidget(), w->Image10);
    EXPECT_EQ(w->Text9->geometry(), QRect(0, 0, 125, 125));
    EXPECT_TRUE(w->Text9->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The site and clock lines stand right of the icon.
    EXPECT_GE(w->Text2->geometry().left(), w->Image10->geometry().right());
    EXPECT_GE(w->Text3->geometry().left(), w->Image10->geometry().right());
}

TEST(OvalIconOfTheWindow, BeforeTheFirstOvalBuildShowsTheSkyAndZeroPercent)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->UpdateUtClock();
    w->MakeOvalIcon();
    EXPECT_EQ(w->Image10->Image().size(), QSize(250, 250));
    EXPECT_EQ(w->Text9->Text(), "0%");
    EXPECT_EQ(w->OvalCoverage, 0.0);
    // The Sun's place and the zenith colour are the scratch values left behind.
    double az = 0, el = 0;
    astro::BodyAzimuthAltitude(astro::SunIndex, az, el, w->SiteLatitude, w->SiteLongitude, w->CalcDateTime);
    EXPECT_DOUBLE_EQ(w->SunElevation, el);
    EXPECT_DOUBLE_EQ(w->SunAzimuth, az);
    EXPECT_EQ(w->ColormapColor, astro::SkyColor(el, az, 90, 0));
}

TEST(OvalIconOfTheWindow, SiteUnderTheOvalShowsItsCoverage)
{
    WindowFixture fx;  // 21:05 UT, close to magnetic midnight in northern Norway
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->SiteLatitude = 69.65;
    w->SiteLongitude = 18.96;
    BuildOvals(*w, 5.0);
    w->MakeOvalIcon();
    const int shown = Percent(w->Text9->Text());
    EXPECT_GT(w->OvalCoverage, 0.0);
    EXPECT_LT(w->OvalCoverage, 100.0);
    EXPECT_EQ(shown, static_cast<int>(std::nearbyint(w->OvalCoverage)));
    // Far from both ovals, on the equator: nothing of the oval, "0%".
    w->SiteLatitude = 0;
    w->SiteLongitude = 0;
    w->MakeOvalIcon();
    EXPECT_EQ(w->Text9->Text(), "0%");
}

TEST(OvalIconOfTheWindow, ClickOpensTheSkyTabAndNamesTheCatalogue)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->StartupStage = 2;
    w->SetTabIndex(1);
    emit w->Image10->Clicked();
    EXPECT_EQ(w->TabIndex(), 2);
    const QString counts = QString::number(astro::AsterismCount()) + QStringLiteral(" Constellations with ") +
                           QString::number(astro::StarCount()) + QStringLiteral(" Stars");
    ASSERT_GT(astro::StarCount(), 0);
    EXPECT_EQ(w->Text1->Text(), counts);
}

TEST(OvalOverlayOfTheWindow, PictureInTheChartsFrameAtTheSunsOpacity)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->SiteLatitude = 69.65;
    w->SiteLongitude = 18.96;
    BuildOvals(*w, 5.0);
    w->MakeOvalSkyImage();
    EXPECT_EQ(w->Image65->Image().size(), QSize(640, 640));
    // A December night: the Sun deep below the horizon.
    EXPECT_LT(w->SunElevation, -6);
    EXPECT_DOUBLE_EQ(w->OvalSkyOpacity, 0.4);
    EXPECT_DOUBLE_EQ(w->Image65->Opacity(), 0.4);
    // The zenith of the chart lies in the oval.
    EXPECT_EQ(w->Image65->Image().convertToFormat(QImage::Format_ARGB32).pixel(320, 320), 0xFF008000u);

    // Daytime on the far side of the globe: faint, and no oval in sight.
    w->SiteLatitude = -10;
    w->SiteLongitude = -135;
    w->MakeOvalSkyImage();
    EXPECT_GT(w->SunElevation, 0);
    EXPECT_DOUBLE_EQ(w->OvalSkyOpacity, 0.1);
    EXPECT_DOUBLE_EQ(w->Image65->Opacity(), 0.1);
    const QImage overlay = w->Image65->Image().convertToFormat(QImage::Format_ARGB32);
    int drawn = 0;
    for (int y = 0; y < overlay.height(); ++y)
        for (int x = 0; x < overlay.width(); ++x)
            drawn += qAlpha(overlay.pixel(x, y)) != 0;
    EXPECT_EQ(drawn, 0);
}
