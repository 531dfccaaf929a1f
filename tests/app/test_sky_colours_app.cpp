// The sky colours in the window: the all-sky image and the SUN tab's
// background are computed by workers that the test holds back and lets go in
// a chosen order, and only the newest request's picture is shown.
#include "AppTestSupport.h"

#include "astro/DateTime.h"
#include "astro/Planets.h"

#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

using apptest::WindowFixture;

namespace {

// Runs each job on Qt's thread pool, but only once the test lets it go.
class HeldRunner {
public:
    std::function<void(std::function<void()>)> Runner()
    {
        return [state = state_](std::function<void()> job) {
            auto gate = std::make_shared<QSemaphore>(0);
            state->gates.push_back(gate);
            QThreadPool::globalInstance()->start([state, gate, job = std::move(job)] {
                gate->acquire();
                job();
                ++state->finished;
            });
        };
    }
    int Jobs() const { return static_cast<int>(state_->gates.size()); }
    int Finished() const { return state_->finished; }
    void Release(int job) { state_->gates.at(static_cast<std::size_t>(job))->release(); }
    // Lets every job go and waits until all have run.
    void Drain()
    {
        for (auto& g : state_->gates)
            if (g->available() == 0)
                g->release();
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    struct State {
        std::vector<std::shared_ptr<QSemaphore>> gates;
        std::atomic<int> finished{0};
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Tromsø on the March equinox: the Sun at about 20 degrees at 11:00 UT and
// 19 degrees below the horizon at 23:00 UT.
const double kLat = 69.6492, kLon = 18.9553;
const astro::TDateTime kDay = astro::EncodeDateTime(2026, 3, 20, 11, 0, 0);
const astro::TDateTime kNight = astro::EncodeDateTime(2026, 3, 20, 23, 0, 0);

QRgb Zenith(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32).pixel(320, 320); }
// The zenith is blue by day (0xFF1B4888 for the Sun at 20 degrees) and
// nearly black at night (0xFF061425 for any Sun below -11 degrees).
bool DaySky(const QImage& image) { return !image.isNull() && qBlue(Zenith(image)) > 110; }
bool NightSky(const QImage& image) { return !image.isNull() && qBlue(Zenith(image)) < 60; }

class SkyColoursWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = fx.MakeWindow();
        w->SkyColourRunner = held.Runner();
        w->SiteLatitude = kLat;
        w->SiteLongitude = kLon;
    }
    void TearDown() override
    {
        held.Drain();
        QCoreApplication::processEvents();
    }
    // Lets job `i` go and waits until its result has reached the window.
    void Finish(int i)
    {
        const int before = held.Finished();
        held.Release(i);
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.Finished() > before; }, 30000));
        // The result reaches the window through its event queue.
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
    }
    WindowFixture fx;
    HeldRunner held;
    std::unique_ptr<app::TForm1> w;
};

}  // namespace

TEST_F(SkyColoursWindow, TheNewerAllskyRequestIsShownWhenTheOlderFinishesLast)
{
    w->CalcDateTime = kDay;
    w->MakePerezAllskyImage();
    w->CalcDateTime = kNight;
    w->MakePerezAllskyImage();
    ASSERT_EQ(held.Jobs(), 2);

    Finish(1);
    EXPECT_TRUE(NightSky(w->Image14->Image()));
    Finish(0);  // the day picture comes late and is dropped
    EXPECT_TRUE(NightSky(w->Image14->Image()));
}

TEST_F(SkyColoursWindow, AnOlderAllskyResultIsNotShownBeforeTheNewerOne)
{
    w->CalcDateTime = kNight;
    w->MakePerezAllskyImage();
    w->CalcDateTime = kDay;
    w->MakePerezAllskyImage();

    Finish(0);
    EXPECT_TRUE(w->Image14->Image().isNull());
    Finish(1);
    EXPECT_TRUE(DaySky(w->Image14->Image()));
}

TEST_F(SkyColoursWindow, AllskyWorkerUsesTheSiteAndMomentOfItsRequest)
{
    w->CalcDateTime = kDay;
    w->MakePerezAllskyImage();
    // The window moves on before the worker runs.
    w->CalcDateTime = kNight;
    w->SiteLatitude = -70;
    Finish(0);
    EXPECT_TRUE(DaySky(w->Image14->Image()));
}

TEST_F(SkyColoursWindow, AllskyPictureTakesTheChartsPlaceAndTurn)
{
    w->Image6->setGeometry(10, 64, 300, 300);
    w->Image6->SetRotationAngle(90);
    w->CalcDateTime = kDay;
    w->MakePerezAllskyImage();
    Finish(0);
    EXPECT_EQ(w->Image14->geometry(), QRect(10, 64, 300, 300));
    EXPECT_DOUBLE_EQ(w->Image14->RotationAngle(), 90);
    EXPECT_EQ(w->Image14->Image().size(), QSize(640, 640));
}

TEST_F(SkyColoursWindow, WorkersLeaveTheSharedPlanetTableAlone)
{
    const astro::TDateTime shown = astro::EncodeDateTime(2026, 1, 5, 3, 0, 0);
    astro::ComputePlanetPositions(shown);
    const astro::TPlanetTable before = astro::PlanetElements;
    w->CalcDateTime = kDay;
    w->HourTime[0] = astro::EncodeDate(2026, 3, 20);
    w->SunMoon.MinElevation = -19;
    w->MakePerezAllskyImage();
    w->MakePerezAllsky();
    Finish(0);
    Finish(1);
    ASSERT_TRUE(DaySky(w->Image14->Image()));
    for (int b = 0; b < astro::PlanetCount; ++b) {
        EXPECT_EQ(astro::PlanetElements[b].RA, before[b].RA) << b;
        EXPECT_EQ(astro::PlanetElements[b].DEC, before[b].DEC) << b;
        EXPECT_EQ(astro::PlanetElements[b].M, before[b].M) << b;
    }
}

TEST_F(SkyColoursWindow, BackgroundIsShownOnTheChartScaleAndFadesIn)
{
    w->HourTime[0] = astro::EncodeDate(2026, 3, 20);
    w->SunMoon.MinElevation = -35;  // scale bottom -60: elevation 0 at y 144
    w->Image58->Tag = 1;            // a click on the Kp chart asked for it
    w->MakePerezAllsky();
    Finish(0);
    const QImage image = w->Image66->Image();
    ASSERT_EQ(image.size(), QSize(320, 240));
    EXPECT_EQ(qAlpha(image.pixel(160, 143)), 255);
    EXPECT_EQ(qAlpha(image.pixel(160, 144)), 0);
    EXPECT_EQ(w->Image58->Tag, 0);
    EXPECT_TRUE(w->FloatAnimationPerez->Enabled());
    EXPECT_LT(w->Image66->Opacity(), 0.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->FloatAnimationPerez->Running(); }, 30000));
    EXPECT_DOUBLE_EQ(w->Image66->Opacity(), 1.0);
    EXPECT_FALSE(w->FloatAnimationPerez->Enabled());
}

TEST_F(SkyColoursWindow, TheNewerBackgroundIsShownWhenTheOlderFinishesLast)
{
    // First the polar night at 85 N (one colour per row), then the equinox
    // at Tromsø with its bright midday columns.
    w->SiteLatitude = 85;
    w->HourTime[0] = astro::EncodeDate(2025, 12, 21);
    w->SunMoon.MinElevation = -40;
    w->MakePerezAllsky();
    w->SiteLatitude = kLat;
    w->HourTime[0] = astro::EncodeDate(2026, 3, 20);
    w->SunMoon.MinElevation = -35;
    w->Image58->Tag = 1;
    w->MakePerezAllsky();

    Finish(0);  // older: dropped, the click flag stays for the newer picture
    EXPECT_TRUE(w->Image66->Image().isNull());
    EXPECT_EQ(w->Image58->Tag, 1);
    Finish(1);
    const QImage shown = w->Image66->Image().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(shown.isNull());
    EXPECT_NE(shown.pixel(2, 100), shown.pixel(160, 100));  // midnight and noon differ
    EXPECT_EQ(w->Image58->Tag, 0);
}

TEST_F(SkyColoursWindow, ClosingTheWindowWithAWorkerRunningIsClean)
{
    w->CalcDateTime = kDay;
    w->HourTime[0] = astro::EncodeDate(2026, 3, 20);
    w->SunMoon.MinElevation = -35;
    w->MakePerezAllskyImage();
    w->MakePerezAllsky();
    w->close();
    w.reset();
    // The workers finish after the window has gone; their results reach nobody.
    held.Drain();
    for (int k = 0; k < 5; ++k)
        QCoreApplication::processEvents();
    EXPECT_EQ(held.Finished(), 2);
}
