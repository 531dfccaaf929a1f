// The colours of the sky: the all-sky colour image under the sky chart
// (Image14) and the sky-brightness background of the SUN tab's elevation
// chart (Image66). Each request copies its inputs and hands them to a worker,
// which computes the grid and paints the picture (src/skyviews/SkyColours.h)
// without touching the window; only showing the picture runs on the GUI
// thread, and only for the newest request of its kind.
#include "app/TForm1.h"

#include "skyviews/ElevationChart.h"
#include "skyviews/SkyColours.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

namespace app {

namespace {

// What a worker hands back: the picture, or failed when the work stopped at
// an error.
struct SkyPicture {
    QImage image;
    bool failed = false;
};

// Runs `work` through `runner` (Qt's global thread pool when empty) and calls
// `shown` with its result on the GUI thread. The worker owns only `work` and
// the promise of its result; the watcher that takes the result belongs to the
// window, so a worker that finishes after the window is gone reports to
// nobody.
void StartSkyColourJob(TForm1& form, const std::function<void(std::function<void()>)>& runner,
                       std::function<SkyPicture()> work, std::function<void(const SkyPicture&)> shown)
{
    auto promise = std::make_shared<QPromise<SkyPicture>>();
    auto* watcher = new QFutureWatcher<SkyPicture>(&form);
    QObject::connect(watcher, &QFutureWatcherBase::finished, &form, [watcher, shown = std::move(shown)] {
        const QFuture<SkyPicture> future = watcher->future();
        watcher->deleteLater();
        if (future.resultCount() > 0)
            shown(future.result());
    });
    watcher->setFuture(promise->future());
    promise->start();
    std::function<void()> job = [promise, work = std::move(work)] {
        SkyPicture result;
        try {
            result = work();
        } catch (...) {
            result = SkyPicture{QImage(), true};
        }
        promise->addResult(std::move(result));
        promise->finish();
    };
    if (runner)
        runner(std::move(job));
    else
        QThreadPool::globalInstance()->start(std::move(job));
}

}  // namespace

// ---------------------------------------------------------------- all-sky colour image

void TForm1::MakePerezAllskyImage()
{
    const unsigned request = ++AllskyRequest;
    const double latitude = SiteLatitude, longitude = SiteLongitude;
    const TDateTime moment = CalcDateTime;
    StartSkyColourJob(
        *this, SkyColourRunner,
        [latitude, longitude, moment] {
            return SkyPicture{skyviews::AllskyColormapDraw(skyviews::AllskyColormapProc(latitude, longitude, moment))};
        },
        [this, request](const SkyPicture& result) {
            // A worker that failed leaves the picture shown before.
            if (!result.failed)
                Guarded(this, "All-sky image", [&] { AllskyColormapAssign(result.image, request); });
        });
}

bool TForm1::AllskyColormapAssign(const QImage& picture, unsigned request)
{
    if (request != AllskyRequest)
        return false;  // a newer picture is on its way
    Image14->SetImage(picture);
    // The colours lie under the chart as it is placed and turned now.
    Image14->setGeometry(Image6->geometry());
    Image14->SetRotationAngle(Image6->RotationAngle());
    ReleaseStartupHeap();
    return true;
}

// ---------------------------------------------------------------- sky-brightness background

void TForm1::MakePerezAllsky()
{
    const unsigned request = ++PerezRequest;
    const double latitude = SiteLatitude, longitude = SiteLongitude;
    const TDateTime day = HourTime[0];
    const double minElevation = SunMoon.MinElevation;
    StartSkyColourJob(
        *this, SkyColourRunner,
        [latitude, longitude, day, minElevation] {
            const skyviews::PerezColormap grid = skyviews::PerezColormapProc(latitude, longitude, day);
            skyviews::ElevationScale scale;
            try {
                scale = skyviews::ElevationScaleFor(minElevation);
            } catch (...) {
                // No scale to draw on (the tables failed): an empty picture
                // is shown, as far as the drawing got.
                QImage empty(static_cast<int>(skyviews::ElevationPlotWidth),
                             static_cast<int>(skyviews::ElevationPlotHeight), QImage::Format_ARGB32_Premultiplied);
                empty.fill(Qt::transparent);
                return SkyPicture{empty};
            }
            return SkyPicture{skyviews::PerezColormapDraw(grid, scale)};
        },
        [this, request](const SkyPicture& result) {
            if (!result.failed)
                Guarded(this, "SUN background", [&] { PerezColormapAssign(result.image, request); });
        });
}

bool TForm1::PerezColormapAssign(const QImage& picture, unsigned request)
{
    if (request != PerezRequest)
        return false;  // a newer background is on its way
    Image66->SetImage(picture);
    Image66->stackUnder(Image59);  // the chart's curves and texts stay on top
    Image58->Tag = 0;              // the Kp chart's click has been answered
    FloatAnimationPerez->SetEnabled(true);
    ReleaseStartupHeap();
    return true;
}

}  // namespace app
