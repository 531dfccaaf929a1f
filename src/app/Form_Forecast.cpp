// The three-day Kp forecast: the hourly check and download, the forecast
// table and the Kp in force, and the Kp chart.
#include "app/TForm1.h"

#include "astro/NumberFormat.h"
#include "forecast/KpChart.h"
#include "forecast/KpForecast.h"

#include <QEvent>

#include <algorithm>
#include <cmath>
#include <functional>

namespace app {

namespace {

// Face and needle are drawn at this size, and SetKpFromDial converts pointer positions to the same
// units, so all three have to share it.
constexpr int DialImageSize = 80;

}  // namespace

TDateTime TForm1::ForecastNowUt() const
{
    // A clock supplied by the services replaces the system's UTC clock. The forecast's age checks
    // and slot lookups go through here, so they agree on the present.
    const QDateTime now = services_.nowUtc ? services_.nowUtc() : QDateTime::currentDateTimeUtc();
    return astro::FromUnixMilliseconds(now.toMSecsSinceEpoch());
}

// ---------------------------------------------------------------- hourly check and download

void TForm1::GetKp3DayButtonClick()
{
    // Cleared first and set again only when the stored table is accepted or a new one has been
    // applied; a download that fails leaves it false.
    ForecastValid = false;
    const TDateTime now = ForecastNowUt();
    // A forecast more than a day in the future (a clock set wrong once, a
    // damaged settings file) is no forecast of now: it is fetched again.
    // A damaged cache holds no forecast, however fresh the stored time.
    if (ForecastCacheDamaged || now - LastForecastTime > 0.5 || LastForecastTime - now > 1.0) {
        Download3DayAnonymeousNOAA();
        return;
    }
    // The table in memory stays in force.
    Text17->SetText(QStringLiteral("3-day forecast is up to date"));
    TabControl1->setTabEnabled(4, true);
    Make3DayKpPlot();
    ForecastValid = true;
    // The argument false returns to live time without speaking "Now".
    Image29Click(false);
}

void TForm1::Download3DayAnonymeousNOAA()
{
    // Created on the first request and kept as a child of the form. Connecting it only here means
    // each finished download is handled once, however often one is requested.
    if (!ForecastDownloader) {
        ForecastDownloader = new forecast::ForecastDownload(this);
        connect(ForecastDownloader, &forecast::ForecastDownload::finished, this,
                [this](const forecast::DownloadOutcome& o) {
                    Guarded(this, "Forecast", [this, &o] { ForecastDownloadFinished(o); });
                });
    }
    // A download under way is left to finish; its result serves this request as well.
    if (ForecastDownloader->Running())
        return;
    forecast::DownloadSettings s;
    s.baseUrl = services_.forecastBaseUrl;
    s.connectTimeoutMs = services_.forecastConnectTimeoutMs;
    s.responseTimeoutMs = services_.forecastResponseTimeoutMs;
    s.deadlineMs = services_.forecastDeadlineMs;
    // No product can have been issued more than a day after the present.
    s.latestIssueTime = ForecastNowUt() + 1.0;
    s.dataFolder = DataFolder;
    // Months count from 1 to 12, so entry 0 is not filled.
    for (int i = 1; i <= 12; ++i)
        s.months[i] = MonthNames[i];
    ForecastDownloader->Start(s);
}

void TForm1::ForecastDownloadFinished(const forecast::DownloadOutcome& outcome)
{
    switch (outcome.result) {
    case forecast::DownloadResult::Unreachable:
        return;  // the service could not be reached: nothing is reported
    case forecast::DownloadResult::HeadRejected:
    case forecast::DownloadResult::GetFailed:
        // A refused or failed request runs through the same path as a real result, with an empty
        // forecast, so the status text is set in one place.
        ApplyForecastBody(forecast::ParsedForecast{});
        return;
    case forecast::DownloadResult::Parsed:
        ApplyForecastBody(outcome.forecast);
        return;
    }
}

void TForm1::ApplyForecastBody(const forecast::ParsedForecast& body)
{
    // Counts failed results too, so the number shown in the status text can skip values.
    DownloadCount += 1;
    if (body.ThreeDayHappy) {
        // The table is stored first because GetCurrentKp3Day works on these members, not on the
        // body. It in turn sets KpValue, which ForecastChange then shows.
        ForecastTimes = body.Tidx;
        ForecastKp = body.Kp3dx;
        ForecastCacheDamaged = false;
        if (GetCurrentKp3Day()) {
            TabControl1->setTabEnabled(4, true);
            Make3DayKpPlot();
            ForecastChange();
            // Reached only when the present lies within the new table; otherwise the stored time
            // keeps its old value and still decides the next age check.
            LastForecastTime = body.fDatetime;
            ForecastStatusText = QStringLiteral("Forecast data valid #") + QString::number(DownloadCount);
        }
    } else {
        ForecastStatusText = QStringLiteral("No valid forcast");
    }
    Text17->SetText(ForecastStatusText);
    update();
    // A failed result ends here, before the cache files are written, so the last good table stays
    // both on disk and in memory.
    if (!body.ThreeDayHappy) {
        ForecastValid = false;
        setWindowTitle(QStringLiteral("Failed"));
        return;
    }
    // Added in a wider type so that the largest int cannot overflow. The counter reaches 525600
    // and then goes back to 0.
    const long long next = static_cast<long long>(ForecastCounter) + 1;
    ForecastCounter = next > 525600 ? 0 : static_cast<int>(next);
    ForecastRationale = body.Rationale;
    ForecastValid = true;
    ++ForecastCacheWrites;
    // Written after the counter and the rationale have taken their new values.
    WriteForecastFiles();
    Image29Click(false);
}

// ---------------------------------------------------------------- table and Kp in force

int TForm1::Find3DKpIndex(TDateTime t) const { return forecast::FindSlot(ForecastTimes, t); }

int TForm1::Find3DKpIndexNow() const { return forecast::FindSlotNow(ForecastTimes, ForecastNowUt()); }

bool TForm1::GetCurrentKp3Day()
{
    const forecast::CurrentKp c = forecast::CurrentForecastKp(ForecastTimes, ForecastKp, ForecastNowUt());
    // The lowest and highest Kp are taken over even when no slot holds the present. The fields
    // further down change only when one is found, so they keep their earlier values otherwise.
    KpMin3Day = c.KpMin3Day;
    KpMax3Day = c.KpMax3Day;
    if (!c.Found)
        return false;
    KpNow = c.KpNow;
    KpNext3h = c.KpNext3h;
    KpNext6h = c.KpNext6h;
    ForecastIndex = c.Index;
    StormIntervalCount = c.StormIntervalCount;
    // KpValue is what the dials and labels show; SetKpFromDial writes to it as well.
    KpValue = KpNow;
    return true;
}

void TForm1::ForecastChange() { KpIndexChange(); }

void TForm1::KpIndexChange()
{
    const QString s = QString::fromStdString(astro::FormatFixed(KpValue, 4, 1));
    // Each Kp step turns the needle by 20 degrees: Kp 0 gives -90, 4.5 points straight at 0 and 9
    // gives +90.
    const qreal angle = static_cast<float>(KpValue * 20 - 90);
    // Each control is tested because this can run before all of them have been created.
    if (Image8)
        Image8->SetRotationAngle(angle);
    if (Image11)
        Image11->SetRotationAngle(angle);
    // Below Kp 5 the storm text is emptied, so an earlier storm does not stay on show.
    if (Text10)
        Text10->SetText(KpValue >= 5 ? StormScaleText(KpValue) : QString());
    if (Text5)
        Text5->SetText(QStringLiteral("Kp = ") + s);
    if (Text4)
        Text4->SetText(QStringLiteral("Kp = ") + s);
}

QString TForm1::StormScaleText(double kp) const { return forecast::StormScaleText(kp); }

QRgb TForm1::KPColor(double kpIndex, std::uint8_t alpha) { return forecast::KPColor(kpIndex, alpha); }

// ---------------------------------------------------------------- Kp dials

void TForm1::CreateForecastControls()
{
    // Text5 doubles as the mark that the controls exist; a second call would otherwise add more
    // labels and connect the dials twice.
    if (Text5)
        return;
    auto makeText = [](const QString& name, QWidget* parent) {
        auto* t = new TextLabel(name, parent);
        t->SetPointSize(9);
        t->SetAlignment(Qt::AlignCenter);
        return t;
    };
    Text5 = makeText(QStringLiteral("Text5"), TabItem1);
    Layout.Add(Text5, QRectF(106, 398, 88, 16), ScaleKind::MinLimited, Place::Bottom);
    Text4 = makeText(QStringLiteral("Text4"), TabItem5);
    Layout.Add(Text4, QRectF(106, 398, 88, 16), ScaleKind::MinLimited, Place::Bottom);
    const QImage face = forecast::MakeKpDialFace(DialImageSize);
    const QImage needle = forecast::MakeKpDialNeedle(DialImageSize);
    Image7->SetImage(face);
    Image9->SetImage(face);
    Image8->SetImage(needle);
    Image11->SetImage(needle);
    // Only the two faces are connected. The needles, Image8 and Image11, just turn in
    // KpIndexChange, which moves both together whichever dial is used.
    for (ImageView* dial : {Image7, Image9}) {
        connect(dial, &ImageView::MouseDown, this, [this, dial](Qt::MouseButton b, QPointF pos) {
            Guarded(this, "Kp dial", [&] { KpDialDown(dial, b, pos); });
        });
        connect(dial, &ImageView::MouseMove, this, [this, dial](Qt::MouseButtons b, QPointF pos) {
            Guarded(this, "Kp dial", [&] { KpDialMove(dial, b, pos); });
        });
        connect(dial, &ImageView::MouseUp, this, [this, dial](Qt::MouseButton b, QPointF pos) {
            Guarded(this, "Kp dial", [&] { KpDialUp(dial, b, pos); });
        });
    }
    // Sets the needles and labels to the present KpValue, so they do not stay blank until the next
    // change.
    KpIndexChange();
}

void TForm1::KpDialDown(ImageView*, Qt::MouseButton, QPointF)
{
    // Pressing a dial stops the live clock.
    Timer1->stop();
}

// Turns a pointer position into a Kp and shows it. A position that gives no Kp returns false and
// leaves the value alone, but the clock is stopped in either case.
bool TForm1::SetKpFromDial(ImageView* face, QPointF pos)
{
    Timer1->stop();
    // The dial works in its own 80 x 80 units, whatever its size on the screen.
    const double scale = face->width() > 0 ? face->width() / static_cast<double>(DialImageSize) : 1.0;
    const auto kp = forecast::DialKp(static_cast<float>(DialImageSize), static_cast<float>(DialImageSize),
                                     static_cast<float>(pos.x() / scale), static_cast<float>(pos.y() / scale));
    if (!kp)
        return false;
    // 2 marks a Kp set by hand on a dial; Image29Click puts it back to 0 for live time.
    KpSource = 2;
    KpValue = *kp;
    KpIndexChange();
    return true;
}

void TForm1::KpDialMove(ImageView* face, Qt::MouseButtons buttons, QPointF pos)
{
    if (buttons & Qt::LeftButton)
        SetKpFromDial(face, pos);
}

void TForm1::KpDialUp(ImageView* face, Qt::MouseButton, QPointF pos)
{
    // While dragging, only needles and labels follow. The displays are updated and the value is
    // spoken once, on release, and only if the release gave a Kp.
    if (!SetKpFromDial(face, pos))
        return;
    UpdateDisplaysNoTimer();
    SpeakMessage(QStringLiteral("Kp ") + QString::fromStdString(astro::FormatFixed(KpValue, 4, 1)));
    FormResize();
}

// ---------------------------------------------------------------- Kp chart

void TForm1::Make3DayKpPlot()
{
    try {
        forecast::KpChartInput in;
        in.times = ForecastTimes;
        in.kp = ForecastKp;
        in.forecastIndex = ForecastIndex;
        in.lastForecastTime = LastForecastTime;
        in.kpNow = KpNow;
        in.kpMax3Day = KpMax3Day;
        in.kpMin3Day = KpMin3Day;
        in.stormIntervalCount = StormIntervalCount;
        // Worked out afresh from the clock, while ForecastIndex dates from the last successful
        // GetCurrentKp3Day; the two can differ once a slot has passed.
        in.presentSlot = Find3DKpIndexNow();
        const forecast::KpChart chart = forecast::DrawKpChart(in);
        // An empty drawing is not handed on, so the earlier chart stays, just as it does after an
        // exception.
        if (!chart.image.isNull())
            Image58->SetImage(chart.image);
    } catch (...) {
        // The chart keeps its last picture.
    }
}

// ---------------------------------------------------------------- live time

void TForm1::Image29Click(bool fromUser)
{
    GestureBegun = false;
    KpSource = 0;
    ForecastChange();
    HintText->hide();
    TickCount15 = 15;
    if (fromUser)
        SpeakMessage(QStringLiteral("Now"));
    // Starts the clock again, which pressing or dragging a dial had stopped.
    Timer1->start();
}

void TForm1::Image30Click() { Image29Click(true); }

}  // namespace app
