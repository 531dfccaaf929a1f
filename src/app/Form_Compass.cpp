// The SKY tab's compass pictures and the Moon's phase and picture. The
// drawings are routines of the sky views library; these members only feed
// them the window's state and hand the pictures to their images.
#include "app/TForm1.h"

#include "astro/Planets.h"
#include "astro/SkyColor.h"
#include "skyviews/CompassImages.h"
#include "skyviews/MoonPicture.h"

namespace app {

void TForm1::CreateCompassControls()
{
    if (Text13)
        return;
    // The rose is seen through at 0.7 over the horizon disc.
    Image13a->SetOpacity(0.7);
    // The chart's rotation, white, in the middle of the rose, between the
    // needles; the dial above it takes the pointer.
    Text13 = new TextLabel(QStringLiteral("Text13"), TabItem5);
    Text13->SetPointSize(8);
    Text13->SetAlignment(Qt::AlignCenter);
    Text13->setAttribute(Qt::WA_TransparentForMouseEvents);
    Text13->SetText(QStringLiteral(" 0°"));
    Layout.Add(Text13, QRectF(2, 2, 125, 125), ScaleKind::MinLimited);
    Text13->stackUnder(ArcDial1);
    // The Moon picture's holder on the 3D tab: the sky chart, the oval icon
    // and the elevation chart copy its picture; it is never shown itself.
    Image5 = new ImageView(QStringLiteral("Image5"), TabItem1);
    Image5->setGeometry(0, 0, skyviews::MoonIconSize, skyviews::MoonIconSize);
    Image5->hide();
}

void TForm1::MakeCompass()
{
    CompassAssign(skyviews::DrawCompassRose());
}

void TForm1::CompassAssign(const QImage& picture)
{
    Image13a->SetImage(picture);
}

void TForm1::MakeCompassHorizon()
{
    ColormapColor = astro::SkyColor(SunElevation, SunAzimuth, 90, 0);
    const double pitch = DevicePitch - PitchReference, roll = DeviceRoll - RollReference;
    // The sky chart asks for the horizon every second; the picture is drawn
    // again only when its colour or the attitude changed.
    if (!Image62->Image().isNull() && HorizonDrawnFor.colour == ColormapColor && HorizonDrawnFor.pitch == pitch &&
        HorizonDrawnFor.roll == roll)
        return;
    HorizonDrawnFor = {ColormapColor, pitch, roll};
    CompassHorizonAssign(skyviews::DrawCompassHorizon(ColormapColor, pitch, roll));
}

void TForm1::CompassHorizonAssign(const QImage& picture)
{
    Image62->SetImage(picture);
}

void TForm1::GetMoonPhase()
{
    const skyviews::MoonPhase phase = skyviews::GetMoonPhase(CalcDateTime);
    MoonPhaseIndex = phase.index;
    MoonPhaseName = phase.name;
}

void TForm1::MakeMoonIcon()
{
    const double lit = astro::PlanetElements[astro::MoonIndex].Phase / 100.0;
    Image5->SetImage(skyviews::MakeMoonIcon(lit, MoonPhaseIndex, SiteLatitude));
}

}  // namespace app
