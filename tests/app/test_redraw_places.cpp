// The places of the window that redraw a fixed set of views: the tab
// entries, the hourly and 15-tick blocks of the main timer, the SKY tab's
// redraw on every tick, the flight home, the end of a globe drag and the
// full redisplay for a picked moment. Each case draws every view for one
// moment, site and Kp, moves the input, runs the place and checks which
// views now show something else (a fingerprint of each picture, the values
// of the oval table, the bodies' places in the scene).
#include "AppTestSupport.h"

#include "astro/DateTime.h"

#include <QCoreApplication>
#include <QFutureWatcherBase>
#include <QHash>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <map>
#include <set>
#include <string>
#include <vector>

using apptest::WindowFixture;

namespace {

// The views a place may redraw.
enum class View { Ovals, Placement, OvalIcon, OvalOverlay, AllskyColours, SkyChart, ElevationChart, KpChart };

const char* Name(View v)
{
    switch (v) {
    case View::Ovals: return "oval table";
    case View::Placement: return "placement of the bodies";
    case View::OvalIcon: return "oval icon Image10";
    case View::OvalOverlay: return "oval overlay Image65";
    case View::AllskyColours: return "all-sky colours Image14";
    case View::SkyChart: return "sky chart Image6";
    case View::ElevationChart: return "elevation chart Image59";
    case View::KpChart: return "Kp chart Image58";
    }
    return "?";
}

const View AllViews[] = {View::Ovals,         View::Placement, View::OvalIcon,       View::OvalOverlay,
                         View::AllskyColours, View::SkyChart,  View::ElevationChart, View::KpChart};

size_t Fingerprint(const QImage& img)
{
    if (img.isNull())
        return 0;
    return qHashBits(img.constBits(), static_cast<size_t>(img.sizeInBytes()));
}

// Tromsø, Christmas night 2026 at 21:05 UT with Kp 3; the input moves to
// 00:35 UT the next day, Kp 6, and a site at 66 N 10 E.
const double kLatA = 69.6492, kLonA = 18.9553;
const double kLatB = 66.0, kLonB = 10.0;

class RedrawPlace;

struct PlaceCase {
    const char* name;
    int tab;                                  // the tab shown when the place runs (5 before a tab entry)
    std::function<void(RedrawPlace&)> run;    // moves what only this place moves, then runs it
    std::set<View> redrawn;                   // views that must show the new input
    std::set<View> kept;                      // views the place leaves alone
};

// ctest's test list shows the case by its name, not as the struct's bytes.
void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class RedrawPlace : public ::testing::TestWithParam<PlaceCase> {
public:
    void SetUp() override
    {
        w = fx.MakeWindow();
        w->SkyColourRunner = [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
        w->resize(320, 529);
        w->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->StartupStage >= 0; }, 30000));
        w->Timer1->stop();
        // The start-up tick: first drawings and the flight home.
        w->Timer1Timer();
        w->Timer1->stop();
        w->SceneAnimationTimer->stop();
        ASSERT_EQ(w->StartupStage, 2);
        RunSkyJobs();
        if (!w->StarCatalogLoaded)
            w->LoadStarCatalog();
        ASSERT_TRUE(w->StarCatalogLoaded);
        // A forecast in force for the FCST tab's chart.
        for (int k = 0; k < 24; ++k) {
            w->ForecastTimes[k] = astro::EncodeDate(2026, 12, 24) + k * 0.125;
            w->ForecastKp[k] = 2 + (k % 4);
        }
        w->LastForecastTime = astro::EncodeDate(2026, 12, 24);
        w->TabControl1->setTabEnabled(4, true);
    }
    void TearDown() override
    {
        RunSkyJobs();
        w.reset();
    }

    // Runs the sky-colour jobs the window handed out and delivers their
    // results to the window (only those: no other queued work runs).
    void RunSkyJobs()
    {
        while (!jobs.empty()) {
            auto pending = std::move(jobs);
            jobs.clear();
            for (auto& job : pending)
                job();
        }
        QList<QPointer<QFutureWatcherBase>> watchers;
        for (auto* watcher : w->findChildren<QFutureWatcherBase*>())
            watchers << watcher;
        for (const auto& watcher : watchers)
            if (watcher)
                QCoreApplication::sendPostedEvents(watcher, 0);
    }

    // Every view drawn for the window's present input.
    void DrawEverything()
    {
        w->ComputeMoment();
        w->MakeOvals();
        w->PlaceSolarSystem();
        w->MakeOvalIcon();
        w->MakeOvalSkyImage();
        w->MakePerezAllskyImage();
        w->MakeSkyView();
        w->CalcMoonSunElevation();
        w->Make3DayKpPlot();
        RunSkyJobs();
    }

    std::map<View, size_t> Snapshot() const
    {
        std::map<View, size_t> s;
        size_t ovals = 0;
        for (const auto& p : w->Ovals.OvalPointsN)
            ovals = qHashMulti(ovals, p.latitude, p.Longitude);
        s[View::Ovals] = ovals;
        size_t placed = 0;
        for (const scene3d::Node* n : {w->Scene3D->Moon, w->Scene3D->Mars, w->Scene3D->Jupiter})
            placed = qHashMulti(placed, n->position.x(), n->position.y(), n->position.z());
        s[View::Placement] = placed;
        s[View::OvalIcon] = Fingerprint(w->Image10->Image());
        s[View::OvalOverlay] = Fingerprint(w->Image65->Image());
        s[View::AllskyColours] = Fingerprint(w->Image14->Image());
        s[View::SkyChart] = Fingerprint(w->Image6->Image());
        s[View::ElevationChart] = Fingerprint(w->Image59->Image());
        s[View::KpChart] = Fingerprint(w->Image58->Image());
        return s;
    }

    // The moment, the site and the Kp of the second input (the main timer
    // takes the moment from the clock, the others from CalcDateTime).
    void MoveInput()
    {
        fx.now = fx.now.addSecs(3 * 3600 + 30 * 60);
        w->CalcDateTime = astro::EncodeDateTime(2026, 12, 26, 0, 35, 9);
        w->SiteLatitude = kLatB;
        w->SiteLongitude = kLonB;
        w->KpValue = 6;
        for (int k = 0; k < 24; ++k)
            w->ForecastKp[k] = 7 - (k % 3);
    }

    WindowFixture fx;
    std::unique_ptr<app::TForm1> w;
    std::vector<std::function<void()>> jobs;
};

// The main timer's tick with the blocks due that the case asks for.
void Tick(RedrawPlace& t, int count15, int countHour)
{
    t.w->TickCount15 = count15;
    t.w->TickCountHour = countHour;
    t.w->Timer1Timer();
    t.w->Timer1->stop();
}

void EnterTab(RedrawPlace& t, int tab) { t.w->SetTabIndex(tab); }

}  // namespace

TEST_P(RedrawPlace, RedrawsItsViewsForTheNewInput)
{
    const PlaceCase& c = GetParam();
    // A tab that redraws nothing on entry, then the case's tab.
    w->SetTabIndex(5);
    if (c.tab != 5)
        w->SetTabIndex(c.tab);
    w->SiteLatitude = kLatA;
    w->SiteLongitude = kLonA;
    w->CalcDateTime = astro::EncodeDateTime(2026, 12, 25, 21, 5, 9);
    w->KpValue = 3;
    DrawEverything();
    const auto before = Snapshot();
    for (View v : AllViews)
        ASSERT_NE(before.at(v), 0u) << Name(v) << " was not drawn for the first input";

    MoveInput();
    c.run(*this);
    RunSkyJobs();
    const auto after = Snapshot();
    for (View v : c.redrawn)
        EXPECT_NE(after.at(v), before.at(v)) << c.name << ": " << Name(v) << " not redrawn";
    for (View v : c.kept)
        EXPECT_EQ(after.at(v), before.at(v)) << c.name << ": " << Name(v) << " redrawn";
}

namespace {

using V = View;

const PlaceCase kCases[] = {
    // Entering a tab.
    {"tab1", 5, [](RedrawPlace& t) { EnterTab(t, 1); }, {V::Ovals, V::OvalIcon},
     {V::OvalOverlay, V::AllskyColours, V::SkyChart, V::ElevationChart, V::KpChart}},
    {"tab2", 5, [](RedrawPlace& t) { EnterTab(t, 2); }, {V::SkyChart, V::OvalOverlay, V::AllskyColours},
     {V::Ovals, V::OvalIcon, V::ElevationChart, V::KpChart}},
    {"tab0", 5, [](RedrawPlace& t) { EnterTab(t, 0); }, {V::SkyChart, V::OvalOverlay, V::AllskyColours},
     {V::Ovals, V::OvalIcon, V::ElevationChart}},
    {"tab3", 5, [](RedrawPlace& t) { EnterTab(t, 3); }, {V::ElevationChart},
     {V::Ovals, V::OvalIcon, V::OvalOverlay, V::AllskyColours, V::SkyChart, V::KpChart}},
    {"tab4", 5,
     [](RedrawPlace& t) {
         t.w->ForecastValid = true;
         EnterTab(t, 4);
     },
     {V::KpChart}, {V::Ovals, V::OvalIcon, V::OvalOverlay, V::AllskyColours, V::SkyChart, V::ElevationChart}},
    // The main timer on the 3D tab: the 15-tick block, the hourly block.
    {"tick15", 1, [](RedrawPlace& t) { Tick(t, 15, 100); },
     {V::Placement, V::Ovals, V::OvalIcon, V::OvalOverlay, V::AllskyColours}, {V::SkyChart, V::ElevationChart}},
    {"hourly", 1, [](RedrawPlace& t) { Tick(t, 5, 3600); }, {V::OvalIcon, V::OvalOverlay, V::AllskyColours},
     {V::Ovals, V::Placement, V::SkyChart, V::ElevationChart}},
    {"plain tick on 3D", 1, [](RedrawPlace& t) { Tick(t, 5, 100); }, {},
     {V::Ovals, V::Placement, V::OvalIcon, V::OvalOverlay, V::AllskyColours, V::SkyChart}},
    // The SKY tab's chart follows every tick, but not during a gesture.
    {"plain tick on SKY", 2, [](RedrawPlace& t) { Tick(t, 5, 100); }, {V::SkyChart},
     {V::Ovals, V::Placement, V::OvalIcon, V::OvalOverlay, V::AllskyColours}},
    {"tick during a gesture", 2,
     [](RedrawPlace& t) {
         t.w->GestureBegun = true;
         Tick(t, 5, 100);
     },
     {}, {V::SkyChart}},
    // The flight home, from the home icon of each tab.
    {"home icon 3D", 1,
     [](RedrawPlace& t) {
         t.w->HomeLatitude = 63.0;
         t.w->HomeLongitude = -150.0;
         QTest::mouseClick(t.w->Image1, Qt::LeftButton);
         t.w->SceneAnimationTimer->stop();
     },
     {V::OvalIcon}, {V::OvalOverlay, V::AllskyColours, V::SkyChart}},
    {"home icon SKY", 2,
     [](RedrawPlace& t) {
         t.w->HomeLatitude = 63.0;
         t.w->HomeLongitude = -150.0;
         QTest::mouseClick(t.w->Image28, Qt::LeftButton);
         t.w->SceneAnimationTimer->stop();
     },
     {V::OvalIcon, V::OvalOverlay, V::SkyChart, V::AllskyColours}, {V::Ovals}},
    // The full redisplay of a picked moment, on the SKY tab.
    {"picked moment", 2, [](RedrawPlace& t) { t.w->UpdateDisplaysNoTimer(); },
     {V::Placement, V::Ovals, V::OvalIcon, V::OvalOverlay, V::AllskyColours, V::SkyChart}, {V::ElevationChart}},
};

std::string CaseName(const ::testing::TestParamInfo<PlaceCase>& info)
{
    std::string s;
    for (const char* p = info.param.name; *p; ++p)
        s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return s;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Places, RedrawPlace, ::testing::ValuesIn(kCases), CaseName);

// The end of a drag of the globe redraws the oval icon for the site the
// drag has turned to; the drag itself does not.
TEST(RedrawAtDragEnd, OvalIconFollowsTheSiteWhenTheDragEnds)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    w->SkyColourRunner = [](std::function<void()>) {};
    w->resize(320, 529);
    apptest::ShowAndSettle(*w);
    w->Timer1Timer();
    w->Timer1->stop();
    w->SceneAnimationTimer->stop();
    w->Scene3D->StepAnimations(1.5);   // landed over the home station
    w->SetTabIndex(1);
    w->MakeOvals();
    w->MakeOvalIcon();
    const double lon = w->SiteLongitude;
    const size_t before = Fingerprint(w->Image10->Image());
    // A press on empty space beside the globe, dragged 60 pixels sideways.
    w->Scene3D->CameraZ->position.setZ(-9);
    const QPointF from(20, 60), to(80, 60);
    w->Viewport3DMouseDown(Qt::LeftButton, from);
    ASSERT_FALSE(w->PressOnBody);
    w->Viewport3DMouseMove(Qt::LeftButton, QPointF(50, 60));
    w->Viewport3DMouseMove(Qt::LeftButton, to);
    ASSERT_NE(w->SiteLongitude, lon);
    EXPECT_EQ(Fingerprint(w->Image10->Image()), before);
    w->Viewport3D1MouseUp(Qt::LeftButton, to);
    EXPECT_NE(Fingerprint(w->Image10->Image()), before);
}
