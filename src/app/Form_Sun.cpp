// The SUN tab: the Sun and Moon tables of the day shown, the elevation chart
// and a click on one of its hours.
#include "app/TForm1.h"

#include "skyviews/ElevationChart.h"

namespace app {

void TForm1::CalcMoonSunElevation()
{
    try {
        skyviews::CalcSunMoonTables(SunMoon, CalcDateTime, SiteLatitude, SiteLongitude);
        // The sky-brightness background is made again for a new site line or
        // after a click on the Kp chart picked another day.
        if (Text2->Text() != Image59Hint || Image58->Tag == 1) {
            QImage clear(static_cast<int>(skyviews::ElevationPlotWidth), static_cast<int>(skyviews::ElevationPlotHeight),
                         QImage::Format_ARGB32_Premultiplied);
            clear.fill(Qt::transparent);
            Image66->SetImage(clear);
            MakePerezAllsky();
        }
        MakeSunMoonElevationplot();
    } catch (...) {
        Text1->SetText(QStringLiteral("Failed to Calculate Moon Sun Elevation"));
    }
}

void TForm1::MakeSunMoonElevationplot()
{
    skyviews::ElevationChartInput in;
    in.tables = SunMoon;
    in.kpValue = KpValue;
    in.siteLatitude = SiteLatitude;
    in.siteLongitude = SiteLongitude;
    if (const auto* moon = findChild<ImageView*>(QStringLiteral("Image5")))
        in.moonPicture = moon->Image();
    in.siteLine = Text2->Text();
    in.clickY = Image59->Tag;
    const skyviews::ElevationChart chart = skyviews::DrawSunMoonElevationChart(in);
    if (!chart.drawn)
        return;
    if (chart.pickedBody >= 0) {
        Image67->SetOpacity(1);
        SpeakMessage(chart.announcement);
        Image59->Tag = 0;
    }
    if (chart.siteLineDrawn)
        Image59Hint = in.siteLine;
    Image59->SetImage(chart.image);
    if (chart.failed)
        Text1->SetText(QStringLiteral("Failed to make Moon Sun Elevation - Perez"));
}

void TForm1::Image59MouseDown(Qt::MouseButton, QPointF pos)
{
    using namespace skyviews;
    Timer1->stop();
    const std::optional<QPoint> pixel = ChartPixelOfClick(*Image59, pos);
    if (!pixel)
        return;
    const int x = pixel->x(), y = pixel->y();
    Image59->Tag = y;
    // The plot frame and 5 pixels beyond its right edge, so that hour 24 can be picked.
    if (y < ElevationPlotTop || y > ElevationPlotBottom || x < ElevationPlotLeft || x > ElevationPlotRight + 5)
        return;
    const int i = HourColumnAt(x, ElevationPlotLeft, ElevationPlotWidth);
    if (i >= 0) {
        HourIndex = i;
        CalcDateTime = HourTime[i];
        if (ForecastValid) {
            ForecastIndex = Find3DKpIndex(CalcDateTime);
            if (ForecastIndex >= 0)
                KpValue = ForecastKp[static_cast<std::size_t>(ForecastIndex)];
        }
        UpdateDisplaysNoTimer();
        KpIndexChange();
        KpSource = 3;
        const int seconds = astro::SecondOfTheDay(CalcDateTime);
        TimeOfDay1->SetValue(seconds);
        TimeOfDay2->SetValue(seconds);
    }
    MakeSunMoonElevationplot();
}

}  // namespace app
