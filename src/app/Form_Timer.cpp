// The one-second main timer and the full redisplay for a picked moment.
#include "app/TForm1.h"
#include "app/Process.h"

#include "astro/Angles.h"
#include "astro/NumberFormat.h"
#include "astro/Planets.h"

#include <QApplication>

#include <limits>
#include <stdexcept>

namespace app {

void TForm1::Timer1Timer()
{
    // A held slider of the visible tab pauses the clock; the timer stays on.
    const int tab = TabIndex();
    if ((tab == 1 && TimeOfDay1->ThumbHeld()) || (tab == 2 && TimeOfDay2->ThumbHeld()))
        return;
    // No tick overlaps the next while this one runs.
    Timer1->stop();
    QString failure;
    const bool ok = RunCaught("Timer", failure, [this] {
        // The one-time start-up step.
        if (StartupStage == 0 && !ClosingDown) {
            InitializeDisplays();
            StartupStage = 1;
            GotoButtonClick();
            if (SpeechOn() && services_.speech)
                services_.speech->Speak(QStringLiteral("Welcome to Glimmerfall, Skyfarer"));
            ShowInfoText(QStringLiteral("Hint: Rotate and zoom to click on planets or star signs with the laser"), 6.0, 0.5);
            StartupStage = 2;
            ShowStandingWarnings();
            // A file the close can't write, or one not read this run: the
            // banner tells it too, once the hint has scrolled out.
            InfoTextAfterThis = StandingWarnings().join(QStringLiteral("; "));
        } else if (StartupStage == 2 && HeapReleases == 0) {
            // The tick after start-up: the first show and the start-up
            // drawings are done and their scratch memory is free.
            ReleaseStartupHeap();
        }
        // The present moment in UT and the time sliders.
        UpdateUtClock();
        TimeOfDay1->SetValue(astro::SecondOfTheDay(CalcDateTime));
        TimeOfDay2->SetValue(TimeOfDay1->Value());
        // The Kp of the forecast slot of this moment.
        if (ForecastValid) {
            const int i = Find3DKpIndex(CalcDateTime);
            if (i >= 0) {
                ForecastIndex = i;
                KpValue = ForecastKp[i];
                KpIndexChange();
            }
        }
        ComputeMoment();
        // Every 15 ticks, first half: the bodies placed, the laser target refreshed.
        if (TickCount15 >= 15) {
            // A warning whose cause still holds comes back after other texts.
            ShowStandingWarnings();
            PlaceSolarSystem();
            if (TabIndex() == 1)
                RefreshLaserTarget();
        }
        // The clock texts and, without a valid forecast, its status text.
        UpdateClockTexts();
        if (!ForecastValid)
            Text17->SetText(ForecastStatusText);
        // Hourly: check the forecast, redraw the oval pictures.
        if (TickCountHour >= 3600) {
            GetKp3DayButtonClick();
            MakeOvalIcon();
            MakeOvalSkyImage();
            MakePerezAllskyImage();
            TickCountHour = 0;
        }
        TickCountHour += 1;
        // Every 15 ticks, second half: the Kp of the present slot, the ovals and
        // the sky images.
        if (TickCount15 >= 15) {
            if (GetCurrentKp3Day())
                ForecastChange();
            MakeOvals();
            MakeOvalIcon();
            MakeOvalSkyImage();
            MakePerezAllskyImage();
            TickCount15 = 0;
        }
        // The sky chart follows the clock while its tab shows.
        if (StarCatalogLoaded && TabIndex() == 2 && !GestureBegun)
            MakeSkyView();
        TickCount15 += 1;
        // The rocket hint, once per run.
        if (Image16 && !Image16->isHidden() && Image16->Tag == 0) {
            ShowInfoText(QStringLiteral("Rocket ready to launch!"), 3.0, 0.5);
            Image16->Tag = 1;
        }
    });
    // The clock keeps running even after a failed tick. The failure is
    // reported once, and stays readable in the status line while the next
    // ticks fail too; a tick that succeeds ends the failure.
    if (ok) {
        TickFailing = false;
    } else if (!TickFailing) {
        TickFailing = true;
        ReportTickError(failure);
    }
    Timer1->start();
}

void TForm1::ReportTickError(const QString& what)
{
    if (Text1)
        ShowStatus(what);
}

void TForm1::ComputeMoment()
{
    astro::ComputePlanetPositions(CalcDateTime);
    GetMoonPhase();
    SunRA = astro::PlanetElements[astro::SunIndex].RA;
    SunDEC = astro::PlanetElements[astro::SunIndex].DEC;
    JulianDateNow = astro::CalcJulianDay(CalcDateTime);
    GMSTDegrees = astro::CalcSiderealAngle(JulianDateNow) * 57.29577951308232;
    SolarTimeAngle = astro::Modulo(GMSTDegrees + SiteLongitude - SunRA + 180, 360);
}

void TForm1::UpdateClockTexts()
{
    UTClockText = QString::fromStdString(astro::FormatDateTime(CalcDateTime)) + QStringLiteral(" UT");
    const QString solar = QString::fromStdString(astro::FormatHMS(SolarTimeAngle));
    Text3->SetText(UTClockText + QLatin1Char('\n') + solar + QStringLiteral(" AST"));
    RecText2->SetText(Text3->Text());
    Text15->SetText(QString::fromStdString(astro::FormatHourMinute(CalcDateTime)));
    Text16->SetText(Text15->Text());
}

void TForm1::RefreshLaserTarget()
{
    switch (LaserMode) {
    case 1: {
        // The star target moves with the turning sky. A star no longer in
        // the catalogue leaves the target where it was.
        if (!StarCatalogLoaded || Image34->Tag != 0)
            break;
        if (SelectedStarHD < std::numeric_limits<std::int32_t>::min() ||
            SelectedStarHD > std::numeric_limits<std::int32_t>::max())
            throw std::out_of_range("star HD number outside the 32-bit range");
        double x = LIDAR.X, y = LIDAR.Y, z = LIDAR.Z;
        GetStarInfo(static_cast<std::int32_t>(SelectedStarHD), x, y, z, LIDAR.target);
        LIDAR.X = static_cast<float>(x);
        LIDAR.Y = static_cast<float>(y);
        LIDAR.Z = static_cast<float>(z);
        Text1->SetText(LIDAR.target);
        break;
    }
    case 2: {
        if (BodyIndex < 0 || BodyIndex >= astro::PlanetCount)
            throw std::out_of_range("body index out of range");
        const astro::TOrbital_Elements& b = astro::PlanetElements[static_cast<size_t>(BodyIndex)];
        double x = 0, y = 0, z = 0;
        astro::LatLonToXYZ(x, y, z, b.DEC, astro::Modulo(b.RA - GMSTDegrees, 360), b.sR);
        LIDAR2.X = static_cast<float>(x);
        LIDAR2.Y = static_cast<float>(y);
        LIDAR2.Z = static_cast<float>(z);
        Text1->SetText(BodyInfoText(b, BodyIndex));
        break;
    }
    default: break;
    }
}

QString TForm1::BodyInfoText(const astro::TOrbital_Elements& b, int index)
{
    const std::string mag = (b.Mv > 0 ? "+" : "") + astro::FormatFixed(b.Mv, 3, 1);
    const std::string last = index == astro::MoonIndex ? astro::FormatFixed(b.Phase, 4, 1) + "%"
                                                       : astro::FormatFixed(b.DISTANCE, 4, 2) + "AU";
    return QString::fromStdString(b.Name + " " + "m" + mag + " " + astro::FormatRA(b.RA) + " DEC " +
                                  astro::FormatFixed(b.DEC, 4, 1)) +
           QStringLiteral("\u00B0") + QLatin1Char(' ') + QString::fromStdString(last);
}

void TForm1::UpdateDisplaysNoTimer()
{
    ComputeMoment();
    UpdateClockTexts();
    PlaceSolarSystem();
    if (TabIndex() == 1)
        RefreshLaserTarget();
    if (!ForecastValid)
        Text17->SetText(ForecastStatusText);
    MakeOvals();
    MakeOvalIcon();
    MakeOvalSkyImage();
    MakePerezAllskyImage();
    if (StarCatalogLoaded && TabIndex() == 2 && !GestureBegun)
        MakeSkyView();
}

void TForm1::Tick() { QApplication::processEvents(); }

void TForm1::ReleaseStartupHeap()
{
    if (HeapReleases >= 3)
        return;  // later pictures come one at a time and free little
    ++HeapReleases;
    ReleaseFreeHeap();
}

}  // namespace app
