// The window driven the way a user or a device drives it: the rocket icons
// clicked with the mouse, the motion sensor and the location sensor
// reporting through the sources the window listens to, the start-up hint of
// the first tick and the banner button kept hidden while the ticker runs.
#include "AppTestSupport.h"

#include "astro/Planets.h"
#include "scene3d/Scene.h"

#include <QAbstractAnimation>
#include <QAccelerometer>
#include <QGeoPositionInfoSource>
#include <QPointer>
#include <QSensorBackend>
#include <QSensorManager>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <vector>

using apptest::WindowFixture;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Moves every running animation of the window on by `ms` in steps of 10 ms,
// so that an animation started by another one's end starts on time.
void Advance(app::TForm1& w, int ms)
{
    apptest::AdvanceAnimations(w, ms);
}

using apptest::Click;

// ---------------------------------------------------------------- a motion sensor double

// An accelerometer of this test: the window's own QAccelerometer is bound to
// it by its identifier, and its readings reach the window through Qt's
// sensor framework as a device's would.
constexpr char TestAccelerometerId[] = "glimmerfall.test.accelerometer";

class TestAccelerometer : public QSensorBackend {
public:
    explicit TestAccelerometer(QSensor* sensor) : QSensorBackend(sensor)
    {
        setReading<QAccelerometerReading>(&reading_);
        addDataRate(10, 10);
    }
    ~TestAccelerometer() override
    {
        if (Current == this)
            Current = nullptr;
    }
    void start() override { Current = this; }
    void stop() override
    {
        if (Current == this)
            Current = nullptr;
    }
    void Report(double x, double y, double z)
    {
        reading_.setX(x);
        reading_.setY(y);
        reading_.setZ(z);
        reading_.setTimestamp(++stamp_);
        newReadingAvailable();
    }
    static inline TestAccelerometer* Current = nullptr;

private:
    QAccelerometerReading reading_;
    quint64 stamp_ = 0;
};

class TestAccelerometerFactory : public QSensorBackendFactory {
public:
    QSensorBackend* createBackend(QSensor* sensor) override { return new TestAccelerometer(sensor); }
};

void RegisterTestAccelerometer()
{
    static TestAccelerometerFactory factory;
    if (!QSensorManager::isBackendRegistered(QAccelerometer::sensorType, TestAccelerometerId))
        QSensorManager::registerBackend(QAccelerometer::sensorType, TestAccelerometerId, &factory);
}

// ---------------------------------------------------------------- a location sensor double

class TestPositionSource : public QGeoPositionInfoSource {
public:
    explicit TestPositionSource(QObject* parent) : QGeoPositionInfoSource(parent) {}
    void Report(double latitude, double longitude)
    {
        emit positionUpdated(QGeoPositionInfo(QGeoCoordinate(latitude, longitude),
                                              QDateTime(QDate(2026, 12, 25), QTime(21, 5, 9), QTimeZone::utc())));
    }
    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return SatellitePositioningMethods; }
    int minimumUpdateInterval() const override { return 100; }
    Error error() const override { return NoError; }
    void startUpdates() override {}
    void stopUpdates() override {}
    void requestUpdate(int) override {}
};

// The window shown at the design size 320 x 480 of its pages (ScaleY 1),
// before its first tick.
void ShowAtDesignSize(app::TForm1& w)
{
    apptest::ShowAndSettle(w);
    const int tabBar = w.height() - w.TabItem1->height();
    w.resize(320, tabBar + 480);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.TabItem1->height() == 480 && w.width() == 320; }, 30000));
}

const QString StartupHint = QStringLiteral("Hint: Rotate and zoom to click on planets or star signs with the laser");

}  // namespace

// ---------------------------------------------------------------- rocket icons

TEST(RocketIcons, ClickOnThe3DRocketLaunchesTheFlightToTheSelectedBody)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAtDesignSize(*w);
    w->StartupStage = 2;
    w->SetTabIndex(1);
    w->SpeechDelays->UseSteppedClock();
    w->SaturnMouseDown();
    ASSERT_FALSE(w->Image16->isHidden());
    fx.sound->played.clear();
    Click(w->Image16);
    scene3d::Scene& s = *w->Scene3D;
    EXPECT_EQ(s.CameraZ->target, s.Saturn);
    EXPECT_TRUE(w->Image16->isHidden());
    EXPECT_TRUE(w->Image17->isHidden());
    EXPECT_EQ(w->Text2->Text(), QStringLiteral("Saturn"));
    EXPECT_EQ(w->QuizIndex, astro::SaturnIndex);
    EXPECT_EQ(fx.sound->played.size(), 1);  // the arrival's effect
    s.StepAnimations(1.01);
    EXPECT_FLOAT_EQ(s.DummyX->rotationAngle.x(), -25);
    EXPECT_FLOAT_EQ(s.CameraZ->position.z(), -30);
}

TEST(RocketIcons, ClickOnTheSkyRocketGoesToThe3DTabAndFlies)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAtDesignSize(*w);
    w->StartupStage = 2;
    w->SpeechDelays->UseSteppedClock();
    w->MoonMouseDown();
    w->SetTabIndex(2);
    QApplication::processEvents();
    Click(w->Image17);
    EXPECT_EQ(w->TabIndex(), 1);
    scene3d::Scene& s = *w->Scene3D;
    EXPECT_EQ(s.CameraZ->target, s.Moon);
    EXPECT_EQ(w->QuizIndex, astro::MoonIndex);
    s.StepAnimations(1.01);
    EXPECT_FLOAT_EQ(s.CameraZ->position.z(), -5);
}

// ---------------------------------------------------------------- device sensors

TEST(SensorSources, AccelerometerReadingsReachTheHorizonThroughThePollTimer)
{
    RegisterTestAccelerometer();
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAtDesignSize(*w);
    ASSERT_NE(w->MotionSensor, nullptr);
    ASSERT_NE(w->Image51, nullptr);
    w->SetTabIndex(2);  // the poll reads the sensors on the SKY tab
    // Nothing in the program switches a sensor on; here it is done by hand.
    w->MotionSensor->setIdentifier(TestAccelerometerId);
    ASSERT_TRUE(w->MotionSensor->start());
    ASSERT_TRUE(w->MotionSensor->isActive());
    ASSERT_NE(TestAccelerometer::Current, nullptr);
    // Standing on its lower edge: gravity along +Y.
    TestAccelerometer::Current->Report(0, 9.81, 0);
    EXPECT_EQ(w->AccelY, 0.0);
    EXPECT_TRUE(w->Image51->isHidden());

    // One poll, delivered through the timer's own signal.
    ASSERT_TRUE(QMetaObject::invokeMethod(w->Timer2, "timeout", Qt::DirectConnection));
    EXPECT_TRUE(w->Timer2->isActive());  // the poll starts the timer again
    w->Timer2->stop();
    constexpr double pi = std::numbers::pi;
    // Accelerations smoothed with a = 2/3 from 0; roll -pi/2 smoothed with a = 1/3.
    EXPECT_NEAR(w->AccelX, 0.0, 1e-12);
    EXPECT_NEAR(w->AccelY, 2.0 / 3 * 9.81, 1e-9);
    EXPECT_NEAR(w->AccelZ, 0.0, 1e-12);
    EXPECT_NEAR(w->DeviceRoll, -pi / 6, 1e-9);
    EXPECT_NEAR(w->DevicePitch, 0.0, 1e-12);
    EXPECT_FALSE(w->Image51->isHidden());

    // A second poll: 2/3 x 9.81 + 1/3 x 2/3 x 9.81 = 8/9 x 9.81; the roll
    // -pi/2 / 3 + 2/3 x -pi/6 = -5 pi / 18.
    ASSERT_TRUE(QMetaObject::invokeMethod(w->Timer2, "timeout", Qt::DirectConnection));
    w->Timer2->stop();
    EXPECT_NEAR(w->AccelY, 8.0 / 9 * 9.81, 1e-9);
    EXPECT_NEAR(w->DeviceRoll, -5 * pi / 18, 1e-9);
    w->MotionSensor->stop();
}

TEST(SensorSources, LocationFixesMoveTheFirstStationAndShowTheCourse)
{
    WindowFixture fx;
    app::AppServices services = fx.Services();
    QPointer<TestPositionSource> source;
    services.locationSource = [&source](QObject* parent) {
        auto* s = new TestPositionSource(parent);
        source = s;
        return s;
    };
    auto w = std::make_unique<app::TForm1>(services);
    ShowAtDesignSize(*w);
    ASSERT_TRUE(source);
    ASSERT_EQ(w->LocationSensor, source.data());
    w->StartupStage = 2;
    ASSERT_TRUE(w->StationList);
    // Eastwards along the equator across the central meridian (21 E) of
    // UTM zone 34: the grid bearing of the track is exactly 90 degrees.
    source->Report(0, 20.999);
    source->Report(0, 21.0);
    EXPECT_EQ(w->LocationFixCount, 2);
    EXPECT_TRUE(w->Image64->isHidden()) << "two fixes never show a course";
    source->Report(0, 21.001);
    EXPECT_EQ(w->LocationFixCount, 3);
    EXPECT_DOUBLE_EQ(w->StationList->latitude, 0.0);
    EXPECT_DOUBLE_EQ(w->StationList->Longitude, 21.001);
    // 21.001 degrees = 21 degrees 0 minutes 3.6 seconds, shown as 04.
    EXPECT_EQ(w->Text2->Text(), QString::fromUtf8("N00\u00B000'00\" E21\u00B000'04\""));
    EXPECT_EQ(w->RecText1->Text(), w->Text2->Text());
    EXPECT_FALSE(w->Image64->isHidden());
    EXPECT_NEAR(w->TravelBearing, 90.0, 1e-6);
    EXPECT_NEAR(w->Image64->RotationAngle(), 90.0, 1e-6);
}

// ---------------------------------------------------------------- start-up hint

TEST(StartupHint, TheFirstTickShowsTheHintForItsRiseRestAndSixSecondScroll)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAtDesignSize(*w);
    ASSERT_EQ(w->StartupStage, 0);
    ASSERT_TRUE(w->Rectangle13->isHidden());
    fx.speech->spoken.clear();
    w->Timer1Timer();
    w->Timer1->stop();
    ASSERT_EQ(w->StartupStage, 2);
    // The welcome is spoken directly; the flight home of the same tick stays
    // silent because the stage was 1 then.
    EXPECT_EQ(fx.speech->spoken, QStringList{QStringLiteral("Welcome to Glimmerfall, Skyfarer")});
    EXPECT_EQ(w->Text7->Text(), StartupHint);
    EXPECT_FALSE(w->Rectangle13->isHidden());
    EXPECT_TRUE(w->Image45->isHidden());
    EXPECT_DOUBLE_EQ(w->Text1->Opacity(), 0.0);
    EXPECT_TRUE(w->FloatInfoTextY->Running());
    EXPECT_DOUBLE_EQ(w->FloatInfoTextY->Duration, 0.5);
    EXPECT_DOUBLE_EQ(w->FloatInfoTextX->Duration, 6.0);
    // Rise 0.5 s: resting at 28 / 2 - 12 / 2 = 8.
    Advance(*w, 500);
    EXPECT_DOUBLE_EQ(w->Text7->PositionY(), 8.0);
    // 0.5 + 3 + 6 s: still on the strip just before, gone just after.
    Advance(*w, 8900);
    EXPECT_FALSE(w->Rectangle13->isHidden());
    EXPECT_LT(w->Text7->PositionX(), 0.0);
    Advance(*w, 200);
    EXPECT_TRUE(w->Rectangle13->isHidden());
    EXPECT_FALSE(w->Image45->isHidden());
    EXPECT_DOUBLE_EQ(w->Text1->Opacity(), 0.8);
}

// ---------------------------------------------------------------- the banner button during the ticker

TEST(TickerFrames, AnInfoBannerEndingDuringTheTickerLeavesTheButtonHidden)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAtDesignSize(*w);
    w->Timer1Timer();
    w->Timer1->stop();
    Advance(*w, 10000);  // the start-up hint has run out
    ASSERT_TRUE(w->Rectangle13->isHidden());
    ASSERT_FALSE(w->Image45->isHidden());
    w->SetTabIndex(1);
    QApplication::processEvents();
    w->ForecastRationale = QStringLiteral("Minor storms are likely.");
    Click(w->Image45);
    ASSERT_TRUE(w->FloatAnimationTextX->Running());
    Advance(*w, 500);
    ASSERT_TRUE(w->FloatAnimationTextY->Running());
    // An info banner that runs out while the ticker scrolls shows the
    // button again at its end; the ticker's next frames hide it.
    w->ShowInfoText(QStringLiteral("Rocket ready to launch!"), 3.0, 0.5);
    int waited = 0;
    while (w->FloatInfoTextX->Running() || w->FloatInfoTextY->Running()) {
        ASSERT_LT(waited, 10000);
        Advance(*w, 10);
        waited += 10;
    }
    ASSERT_TRUE(w->Rectangle13->isHidden());
    ASSERT_TRUE(w->FloatAnimationTextY->Running());
    Advance(*w, 200);
    EXPECT_TRUE(w->Image45->isHidden());
    EXPECT_TRUE(w->Text10->isHidden());
    EXPECT_FALSE(w->Rectangle3->isHidden());
    // When the ticker ends the button comes back.
    Advance(*w, 20000);
    EXPECT_TRUE(w->Rectangle3->isHidden());
    EXPECT_FALSE(w->Image45->isHidden());
}
