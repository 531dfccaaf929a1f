// The SKY tab's compass pictures and the Moon's phase and picture in the
// window: what the members hand to their images.
#include "AppTestSupport.h"

#include "astro/DateTime.h"
#include "astro/Planets.h"
#include "astro/SkyColor.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using apptest::WindowFixture;

// Kept at global scope, the namespace of QString, because GoogleTest finds it by
// argument-dependent lookup; inside the unnamed namespace below it would be missed, and failed
// comparisons would not print as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Fixes the window at 320 x 529 before the shared helper shows it, so the geometry does not depend
// on a stored or default size. The inner call must stay qualified: without apptest:: it would call
// itself.
void ShowAndSettle(app::TForm1& w)
{
    w.resize(320, 529);
    apptest::ShowAndSettle(w);
}

// QImage::pixel() returns the stored value of a premultiplied image, so a translucent pixel would
// not match a plain 0xAARRGGBB literal; converting first undoes that.
QRgb Straight(const QImage& image, int x, int y)
{
    return image.convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

// Allows 2 steps per channel and ignores alpha: against 0xFFA52A2A a red of 163 to 167 passes, 168
// fails.
bool SameColour(QRgb c, QRgb want)
{
    return std::abs(qRed(c) - qRed(want)) <= 2 && std::abs(qGreen(c) - qGreen(want)) <= 2 &&
           std::abs(qBlue(c) - qBlue(want)) <= 2;
}

}  // namespace

TEST(Compass, FirstShowDrawsTheRoseAndTheHorizonAtHalfSize)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->SetTabIndex(2);
    QApplication::processEvents();
    EXPECT_EQ(w->Image13a->Image().size(), QSize(250, 250));
    EXPECT_EQ(w->Image62->Image().size(), QSize(250, 250));
    EXPECT_EQ(w->Image13a->size(), QSize(125, 125));
    EXPECT_EQ(w->Image62->geometry(), w->Image13a->geometry());
    EXPECT_DOUBLE_EQ(w->Image13a->Opacity(), 0.7);
    // The rose's north needle is red; the rotation text sits in its centre.
    EXPECT_EQ(Straight(w->Image13a->Image(), 125, 95), 0xFFFF0000u);
    EXPECT_EQ(w->Text13->Text(), " 0°");
    EXPECT_EQ(w->Text13->geometry().center(), w->Image13a->geometry().center());
}

TEST(Compass, HorizonSkyTakesTheZenithColourOfTheSun)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->SunElevation = 30;
    w->SunAzimuth = 180;
    w->MakeCompassHorizon();
    // Looks straight up (90), where the viewing azimuth makes no difference.
    const QRgb zenith = astro::SkyColor(30, 180, 90, 0);
    EXPECT_EQ(w->ColormapColor, zenith);
    // The 250-pixel picture has its centre at (125, 125). Rows 95 and 155 lie 30 pixels above and
    // below it, so a level horizon puts the first in the sky and the second on the ground.
    EXPECT_TRUE(SameColour(Straight(w->Image62->Image(), 125, 95), zenith));
    EXPECT_TRUE(SameColour(Straight(w->Image62->Image(), 125, 155), 0xFFA52A2Au));
}

TEST(Compass, HorizonFollowsTheAttitudeFromItsReference)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    // Rolled a quarter turn, but that is the reference: level.
    w->DeviceRoll = w->RollReference = 1.5707963267948966;
    w->MakeCompassHorizon();
    EXPECT_TRUE(SameColour(Straight(w->Image62->Image(), 125, 155), 0xFFA52A2Au));
    // A quarter turn from the reference: all sky.
    w->RollReference = 0;
    // Only the reference changed: the roll is still a quarter turn, so the difference goes from 0
    // to that quarter turn and the point that was ground must now be sky.
    w->MakeCompassHorizon();
    const QRgb lower = Straight(w->Image62->Image(), 125, 155);
    EXPECT_TRUE(SameColour(lower, w->ColormapColor));
}

TEST(MoonPhaseOfTheWindow, TheTickNamesThePhaseOfTheMoment)
{
    // Published moments (UT): first quarter 2024-01-18 03:53, full Moon
    // 2024-01-25 17:54, last quarter 2024-02-02 23:18.
    const struct {
        QDateTime now;
        int index;
        const char* name;
    } cases[] = {
        {QDateTime(QDate(2024, 1, 18), QTime(3, 53), QTimeZone::utc()), 1, "First Quarter"},
        {QDateTime(QDate(2024, 2, 2), QTime(23, 18), QTimeZone::utc()), 2, "Third Quarter"},
        {QDateTime(QDate(2024, 1, 25), QTime(17, 54), QTimeZone::utc()), 0, "Full"},
    };
    for (const auto& c : cases) {
        WindowFixture fx;
        // The clock has to be set before the window is made, hence a new fixture and window for
        // each row.
        fx.now = c.now;
        auto w = fx.MakeWindow();
        ShowAndSettle(*w);
        w->Timer1Timer();
        w->Timer1->stop();
        EXPECT_EQ(w->MoonPhaseName, QString::fromLatin1(c.name)) << c.name;
        // The 0 in the "Full" row means the index is not checked; only the name is.
        if (c.index != 0) {
            EXPECT_EQ(w->MoonPhaseIndex, c.index) << c.name;
        }
    }
}

TEST(MoonPhaseOfTheWindow, MoonPictureLitOnTheRightWhenWaxingSeenFromTheNorth)
{
    WindowFixture fx;
    fx.now = QDateTime(QDate(2024, 1, 18), QTime(3, 53), QTimeZone::utc());  // first quarter
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->CalcDateTime = astro::EncodeDateTime(2024, 1, 18, 3, 53, 0);
    // Positions are computed for the same moment the window holds, before the phase is asked for.
    astro::ComputePlanetPositions(w->CalcDateTime);
    w->GetMoonPhase();
    ASSERT_EQ(w->MoonPhaseIndex, 1);
    const struct {
        double latitude;
        bool litRight;
    } cases[] = {{69.65, true}, {-33.9, false}};
    for (const auto& c : cases) {
        w->SiteLatitude = c.latitude;
        w->MakeMoonIcon();
        const QImage& m = w->Image5->Image();
        ASSERT_EQ(m.size(), QSize(49, 49));
        // Column 24 is the middle of the 49-pixel picture, so these are columns 32 and 16 on the
        // middle row. South of the equator the lit side changes from right to left.
        const QRgb right = Straight(m, 24 + 8, 24), left = Straight(m, 24 - 8, 24);
        EXPECT_EQ(c.litRight ? right : left, 0xFFFFFF00u) << c.latitude;
        EXPECT_EQ(qRed(c.litRight ? left : right), 0) << c.latitude;
    }
    EXPECT_TRUE(w->Image5->isHidden());
}
