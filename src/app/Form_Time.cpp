// Choosing a moment: the time-of-day sliders of the 3D and SKY tabs and the
// columns of the three-day Kp chart. Each stops the live clock, shows the
// chosen moment everywhere and takes the forecast Kp of that moment; the now
// icons (Form_Forecast.cpp) return to live time.
#include "app/TForm1.h"

#include "astro/Angles.h"
#include "astro/NumberFormat.h"
#include "forecast/KpChart.h"

#include <cmath>

namespace app {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// "hh:mm" of a moment.
QString HourMinuteText(TDateTime t) { return Q(astro::FormatHourMinute(t)); }

}  // namespace

std::optional<QPoint> ChartPixelOfClick(const ImageView& view, QPointF pos)
{
    const QImage& image = view.Image();
    if (image.isNull())
        return std::nullopt;
    // The control shows the picture fitted into it; a click is read in the
    // picture's own pixels: x = Round((X - left) / (shown width - 1) * (width - 1)).
    const QRectF shown = view.ImageRect();
    if (shown.width() <= 1 || shown.height() <= 1)
        return std::nullopt;
    const double x = (pos.x() - shown.left()) / (shown.width() - 1) * (image.width() - 1);
    const double y = (pos.y() - shown.top()) / (shown.height() - 1) * (image.height() - 1);
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6)
        return std::nullopt;
    return QPoint(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
}

int HourColumnAt(int x, double plotLeft, double plotWidth)
{
    for (int i = 0; i <= 24; ++i) {
        // Borders at left + i * width/24, worked out so that whole-pixel
        // borders (every third one on a 320-pixel plot) come out exact: a
        // click exactly on a border between two columns picks neither.
        const double left = plotLeft + (i * plotWidth) / 24.0;
        const double right = plotLeft + ((i + 1) * plotWidth) / 24.0;
        if (left < x && x < right)
            return i;
    }
    return -1;
}

int KpChartColumnAt(QPoint pixel)
{
    using namespace forecast;
    if (pixel.y() < PlotTop || pixel.y() > PlotTop + PlotHeight || pixel.x() < PlotLeft ||
        pixel.x() > PlotLeft + PlotWidth)
        return -1;
    return HourColumnAt(pixel.x(), PlotLeft, PlotWidth);
}

QString TForm1::TimeOfDayText(int sliderValue) const
{
    return HourMinuteText(astro::DateOf(CalcDateTime) + sliderValue / 86400.0);
}

// While the thumb is dragged the slider reports the move before it takes the
// new value, so the clock text follows the thumb's position, not the value.
void TForm1::TimeOfDay1Tracking() { Text15->SetText(TimeOfDayText(TimeOfDay1->sliderPosition())); }
void TForm1::TimeOfDay2Tracking() { Text16->SetText(TimeOfDayText(TimeOfDay2->sliderPosition())); }

void TForm1::TimeOfDay2Click(const QObject* sender)
{
    if (sender == TimeOfDay2)
        TimeOfDay1->SetValue(TimeOfDay2->Value());
    TimeOfDay1Click(sender);
}

void TForm1::TimeOfDay1Click(const QObject* sender)
{
    Timer1->stop();
    if (sender == TimeOfDay1)
        TimeOfDay2->SetValue(TimeOfDay1->Value());
    const TDateTime t = astro::DateOf(CalcDateTime) + TimeOfDay1->Value() / 86400.0;
    Text15->SetText(HourMinuteText(t));
    Text16->SetText(Text15->Text());
    CalcDateTime = t;
    if (ForecastValid) {
        ForecastIndex = Find3DKpIndex(t);
        if (ForecastIndex >= 0)
            KpValue = ForecastKp[static_cast<std::size_t>(ForecastIndex)];
    }
    UpdateDisplaysNoTimer();
    KpIndexChange();
    SpeakMessage(Text15->Text() + QStringLiteral(" UT"));
    FormResize();
    KpSource = 3;
}

void TForm1::Image58MouseDown(Qt::MouseButton, QPointF pos)
{
    Timer1->stop();
    const std::optional<QPoint> pixel = ChartPixelOfClick(*Image58, pos);
    if (!pixel)
        return;
    if (pixel->y() < forecast::PlotTop || pixel->y() > forecast::PlotTop + forecast::PlotHeight ||
        pixel->x() < forecast::PlotLeft || pixel->x() > forecast::PlotLeft + forecast::PlotWidth)
        return;  // outside the plot only the live clock stops
    const int i = KpChartColumnAt(*pixel);
    // Column 24 starts at the plot's right edge and so is never hit.
    if (i >= 0 && i < 24) {
        const auto slot = static_cast<std::size_t>(i);
        HourIndex = i;
        ForecastIndex = i;
        CalcDateTime = ForecastTimes[slot];
        KpValue = ForecastKp[slot];
        KpSource = 3;
        KpIndexChange();
        Image58->Tag = 1;
        UpdateDisplaysNoTimer();
        Image68->SetOpacity(1);
        TimeOfDay1->SetValue(astro::SecondOfTheDay(CalcDateTime));
        TimeOfDay2->SetValue(astro::SecondOfTheDay(CalcDateTime));
        const astro::TimeParts p = astro::DecodeTime(CalcDateTime);
        SpeakMessage(QStringLiteral(" Kp is") + Q(astro::FormatFixed(KpValue, 4, 1)) + QStringLiteral("at ") +
                     QString::fromLatin1(astro::LongDayName(astro::DayOfWeek(CalcDateTime))) +
                     QLatin1Char(' ') + QString::number(p.hour) + QStringLiteral(" UT"));
    }
    Make3DayKpPlot();
}

void TForm1::ConnectTimeControls()
{
    connect(TimeOfDay1, &QSlider::sliderMoved, this,
            [this] { Guarded(this, "TimeOfDay1", [this] { TimeOfDay1Tracking(); }); });
    connect(TimeOfDay2, &QSlider::sliderMoved, this,
            [this] { Guarded(this, "TimeOfDay2", [this] { TimeOfDay2Tracking(); }); });
    // A click on the track or the end of a drag chooses the moment.
    connect(TimeOfDay1, &TimeSlider::Chosen, this,
            [this] { Guarded(this, "TimeOfDay1", [this] { TimeOfDay1Click(TimeOfDay1); }); });
    connect(TimeOfDay2, &TimeSlider::Chosen, this,
            [this] { Guarded(this, "TimeOfDay2", [this] { TimeOfDay2Click(TimeOfDay2); }); });
    connect(Image58, &ImageView::MouseDown, this, [this](Qt::MouseButton b, QPointF pos) {
        Guarded(this, "Image58", [&] { Image58MouseDown(b, pos); });
    });
}

}  // namespace app
