// Speed of the sky colours: each grid with its picture as a worker makes it,
// and the step that shows a finished picture in the window (GUI thread).
#include "app/SkyChartView.h"
#include "app/TForm1.h"
#include "astro/DateTime.h"
#include "astro/SkyColor.h"
#include "skyviews/SkyColours.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const double kLatitude = 69.6492, kLongitude = 18.9553;
const astro::TDateTime kMoment = astro::EncodeDateTime(2026, 3, 20, 17, 40, 0);

void BM_AllskyColormapGrid(benchmark::State& state)
{
    for (auto _ : state) {
        skyviews::AllskyColormap grid = skyviews::AllskyColormapProc(kLatitude, kLongitude, kMoment);
        benchmark::DoNotOptimize(grid.Cells.data());
    }
}
BENCHMARK(BM_AllskyColormapGrid)->Unit(benchmark::kMillisecond);

void BM_AllskyColormapDraw(benchmark::State& state)
{
    const skyviews::AllskyColormap grid = skyviews::AllskyColormapProc(kLatitude, kLongitude, kMoment);
    for (auto _ : state) {
        QImage image = skyviews::AllskyColormapDraw(grid);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_AllskyColormapDraw)->Unit(benchmark::kMillisecond);

void BM_PerezColormapGrid(benchmark::State& state)
{
    for (auto _ : state) {
        skyviews::PerezColormap grid = skyviews::PerezColormapProc(kLatitude, kLongitude, astro::DateOf(kMoment));
        benchmark::DoNotOptimize(grid.Cells.data());
    }
}
BENCHMARK(BM_PerezColormapGrid)->Unit(benchmark::kMillisecond);

void BM_PerezColormapDraw(benchmark::State& state)
{
    const skyviews::PerezColormap grid = skyviews::PerezColormapProc(kLatitude, kLongitude, astro::DateOf(kMoment));
    const skyviews::ElevationScale scale = skyviews::ElevationScaleFor(-35);
    for (auto _ : state) {
        QImage image = skyviews::PerezColormapDraw(grid, scale);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PerezColormapDraw)->Unit(benchmark::kMillisecond);

// The GUI-thread steps: a finished picture handed to its view and the view
// painting it, in a window of 640 x 1000.
struct ShownWindow {
    QTemporaryDir documents;
    std::unique_ptr<app::TForm1> form;
    ShownWindow()
    {
        app::AppServices services;
        services.documentsRoot = documents.path();
        services.timeZone = QTimeZone::utc();
        services.goodbyeDelaySeconds = 0;
        services.forecastBaseUrl = QStringLiteral("http://127.0.0.1:9");
        form = std::make_unique<app::TForm1>(services);
        form->resize(640, 1000);
        form->show();
        Settle();
    }
    // Lets the window be laid out, exposed and painted once.
    static void Settle()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300)
            QApplication::processEvents();
    }
};

void BM_AllskyColormapAssign(benchmark::State& state)
{
    ShownWindow window;
    app::TForm1& w = *window.form;
    w.SetTabIndex(2);
    ShownWindow::Settle();
    const QImage picture = skyviews::AllskyColormapDraw(skyviews::AllskyColormapProc(kLatitude, kLongitude, kMoment));
    // The colours are held by Image14 and shown by the tab's layered view,
    // which lays them under the chart and the oval when it paints.
    app::SkyChartView* view = w.SkyView;
    if (!view || !view->isVisible() || view->width() < 100) {
        state.SkipWithError("the SKY tab's view is not shown");
        return;
    }
    // The view paints into a picture of its own size, as it would on screen.
    QImage screen(view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        w.AllskyColormapAssign(picture, w.AllskyRequest);
        screen.fill(Qt::black);
        view->render(&screen);
    }
    state.counters["view_px"] = view->width();
}
BENCHMARK(BM_AllskyColormapAssign)->Unit(benchmark::kMillisecond);

void BM_PerezColormapAssign(benchmark::State& state)
{
    ShownWindow window;
    app::TForm1& w = *window.form;
    w.SetTabIndex(3);
    ShownWindow::Settle();
    const QImage picture = skyviews::PerezColormapDraw(
        skyviews::PerezColormapProc(kLatitude, kLongitude, astro::DateOf(kMoment)), skyviews::ElevationScaleFor(-35));
    if (!w.Image66->isVisible() || w.Image66->width() < 100)
        state.SkipWithError("the SUN tab's views are not shown");
    QImage screen(w.Image66->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        w.PerezColormapAssign(picture, w.PerezRequest);
        screen.fill(Qt::black);
        w.Image66->render(&screen);
    }
    state.counters["view_px"] = w.Image66->width();
}
BENCHMARK(BM_PerezColormapAssign)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    astro::InitSkyCoefficients();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
