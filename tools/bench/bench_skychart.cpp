// Speed of the SKY tab: drawing the fish-eye chart (redrawn every second
// while the tab is shown), the window's MakeSkyView around it, and painting
// the whole tab at 1280 x 800 with its layered sky view.
#include "app/SkyChartView.h"
#include "app/TForm1.h"
#include "astro/Planets.h"
#include "astro/Stars.h"
#include "skyviews/MoonPicture.h"
#include "skyviews/SkyChart.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const double kLatitude = 69.6492, kLongitude = 18.9553;

void BM_DrawSkyChart(benchmark::State& state)
{
    // The lists are built before the loop and reach DrawSkyChart through the globals StarList and
    // AsterismList.
    astro::BuildStarList();
    astro::BuildAsterismList();
    astro::TDateTime t = astro::EncodeDateTime(2026, 1, 15, 20, 0, 0);
    skyviews::SkyChartInputs in;
    in.SiteLatitude = kLatitude;
    in.SelectedStarHD = 8890;  // Polaris, with its ring, pointer and texts
    in.LaserMode = 1;
    in.KpValue = 3;
    in.MoonPicture = skyviews::MakeMoonIcon(0.6, 1, kLatitude);
    in.MoonPhaseName = QStringLiteral("Waxing Gibbous");
    // Kept across iterations, so DrawSkyChart gets the same image object back each time.
    QImage chart;
    for (auto _ : state) {
        // Refreshes the global PlanetElements that is passed to DrawSkyChart below, so the planet
        // computation is part of the measured time.
        astro::ComputePlanetPositions(t);
        // The factor is 180 / pi, turning radians into degrees.
        in.GMSTDegrees = astro::GreenwichSiderealAngle(astro::JulianDay(t)) * 57.29577951308232;
        // East longitude is added without wrapping, so the sum can pass 360: 350 + 18.9553 gives
        // 368.9553.
        in.LocalSiderealDegrees = in.GMSTDegrees + kLongitude;
        // The Sun and Moon directions are fixed inputs and do not follow t.
        in.SunElevation = -0.5;
        in.SunAzimuth = 200;
        in.MoonElevation = 20;
        in.MoonAzimuth = 120;
        skyviews::SkyChartResult r =
            skyviews::DrawSkyChart(in, astro::StarList, astro::AsterismList, astro::PlanetElements, chart);
        benchmark::DoNotOptimize(r.SelectionDrawn);
        t += 1.0 / 86400;  // the next second
    }
}
BENCHMARK(BM_DrawSkyChart)->Unit(benchmark::kMillisecond);

// A window showing the SKY tab at 1280 x 800 (tab bar included).
struct SkyTab {
    // Declared before form, so it is destroyed after it and the folder exists for as long as the
    // window does.
    QTemporaryDir documents;
    std::unique_ptr<app::TForm1> form;
    SkyTab()
    {
        app::AppServices s;
        // A fixed clock gives the window the same moment in every run.
        s.nowUtc = [] { return QDateTime(QDate(2026, 1, 15), QTime(20, 0, 0), QTimeZone::utc()); };
        s.timeZone = QTimeZone::utc();
        s.documentsRoot = documents.path();
        s.goodbyeDelaySeconds = 0;
        // Points at this machine, so the results do not depend on a forecast server.
        s.forecastBaseUrl = QStringLiteral("http://127.0.0.1:9");
        form = std::make_unique<app::TForm1>(s);
        form->resize(1280, 800);
        form->show();
        QElapsedTimer clock;
        clock.start();
        // Startup advances through the event loop, so events are pumped until the stage is no
        // longer negative, for at most five seconds.
        while (form->StartupStage < 0 && clock.elapsed() < 5000)
            QApplication::processEvents();
        // Stopped so that its periodic redraws cannot fall into the measured loops.
        form->Timer1->stop();
        form->SetTabIndex(2);
        QApplication::processEvents();
        form->LoadStarCatalog();
        form->SelectedStarHD = 8890;
        form->LaserMode = 1;
        // Leaves a chart in Image6, which PaintSkyTab picks up even when BM_MakeSkyView has not
        // run.
        form->MakeSkyView();
        QApplication::processEvents();
    }
};

// The window is created on first use, which must come after QApplication exists. All window
// benchmarks share it, so changes made by one remain for the next.
SkyTab& Tab()
{
    static SkyTab tab;
    return tab;
}

void BM_MakeSkyView(benchmark::State& state)
{
    app::TForm1& f = *Tab().form;
    for (auto _ : state) {
        f.MakeSkyView();
        f.CalcDateTime += 1.0 / 86400;
    }
}
BENCHMARK(BM_MakeSkyView)->Unit(benchmark::kMillisecond);

// One repaint of the SKY tab after a new chart (its layers composed anew),
// straight and turned.
void PaintSkyTab(benchmark::State& state, double rotation)
{
    app::TForm1& f = *Tab().form;
    // The three layers get the same angle so they stay aligned. It is set on every call because
    // the shared window keeps the angle of the previous benchmark.
    f.Image6->SetRotationAngle(rotation);
    f.Image14->SetRotationAngle(rotation);
    f.Image65->SetRotationAngle(rotation);
    QImage allSky(640, 640, QImage::Format_ARGB32_Premultiplied);
    allSky.fill(QColor(0, 24, 55));
    f.Image14->SetImage(allSky);
    QImage oval(640, 640, QImage::Format_ARGB32_Premultiplied);
    // Fully transparent, so the layer adds no colour but is still handed to the view.
    oval.fill(Qt::transparent);
    f.Image65->SetImage(oval);
    f.Image65->SetOpacity(0.4);
    QImage target(f.TabItem5->size(), QImage::Format_ARGB32_Premultiplied);
    const QImage chart = f.Image6->Image();
    for (auto _ : state) {
        f.Image6->SetImage(chart);  // as the timer's redraw hands it over
        // Paints straight into the image within this call, so the time does not depend on the
        // screen's refresh.
        f.TabItem5->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["width"] = target.width();
    state.counters["height"] = target.height();
}
void BM_PaintSkyTab1280x800(benchmark::State& state) { PaintSkyTab(state, 0); }
void BM_PaintSkyTab1280x800Turned(benchmark::State& state) { PaintSkyTab(state, 37); }
BENCHMARK(BM_PaintSkyTab1280x800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintSkyTab1280x800Turned)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The static holder would otherwise destroy the window after main returns, when app is already
    // gone. Widgets must be destroyed while QApplication still exists.
    Tab().form.reset();
    benchmark::Shutdown();
    return 0;
}
