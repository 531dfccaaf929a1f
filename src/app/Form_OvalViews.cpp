// The auroral oval as seen from the site under the camera: the oval icon of
// the 3D tab with its sky coverage, and the oval overlay of the sky chart.
// The drawings are routines of the sky views library; these members feed
// them the window's state and hand the pictures to their images.
#include "app/TForm1.h"

#include "astro/Planets.h"
#include "astro/SkyColor.h"
#include "astro/Stars.h"
#include "skyviews/OvalViews.h"
#include "skyviews/SkyProjection.h"

#include <exception>

namespace app {

void TForm1::CreateOvalViewControls()
{
    if (Text9)
        return;
    Image10->SetOpacity(0.7);
    // The coverage, white, in the middle of the icon; clicks go to the icon.
    Text9 = new TextLabel(QStringLiteral("Text9"), Image10);
    Text9->SetPointSize(10);
    Text9->SetAlignment(Qt::AlignCenter);
    Text9->setAttribute(Qt::WA_TransparentForMouseEvents);
    Text9->SetText(QStringLiteral("0%"));
    Layout.AddCustom(Text9, QRectF(0, 0, 125, 125), [this](const QSizeF&, const ScaleFactors&) {
        return QRectF(QPointF(0, 0), QSizeF(Image10->size()));
    }, ScaleKind::MinLimited);
    connect(Image10, &ImageView::Clicked, this, [this] { Guarded(this, "Oval icon", [this] { Image10Click(); }); });
}

void TForm1::MakeOvalIcon()
{
    astro::BodyAzimuthAltitude(astro::SunIndex, SunAzimuth, SunElevation, SiteLatitude, SiteLongitude,
                               CalcDateTime);
    ColormapColor = astro::SkyColor(SunElevation, SunAzimuth, 90, 0);
    QImage picture = skyviews::NewTransparentPicture(skyviews::OvalIconSize);
    if (picture.isNull())
        return;  // nothing to paint on: the icon and its coverage stay as they were
    // A failure while painting still shows what was painted and its
    // coverage, then passes on. A painter that cannot begin leaves the
    // icon and its coverage as they were.
    std::exception_ptr failure;
    try {
        skyviews::OvalIconScene scene;
        scene.ZenithColor = ColormapColor;
        scene.SunElevation = SunElevation;
        scene.SunAzimuth = SunAzimuth;
        scene.KpValue = KpValue;
        scene.Oval = &skyviews::OvalSeenFrom(SiteLatitude, Ovals.OvalPointsN, Ovals.OvalPointsS);
        scene.SiteLatitude = SiteLatitude;
        scene.SiteLongitude = SiteLongitude;
        if (!skyviews::PaintOvalIcon(picture, scene))
            return;
        double moonAzimuth = 0, moonElevation = 0;
        astro::BodyAzimuthAltitude(astro::MoonIndex, moonAzimuth, moonElevation, SiteLatitude, SiteLongitude,
                                   CalcDateTime);
        MakeMoonIcon();
        skyviews::PaintOvalIconMoon(picture, Image5->Image(), moonElevation, moonAzimuth);
    } catch (...) {
        failure = std::current_exception();
    }
    const int pixels =
        skyviews::CountColorPixels(picture, skyviews::OvalBandColor, skyviews::OvalCuspColor);
    OvalCoverage = skyviews::OvalCoverageOf(pixels);
    Text9->SetText(skyviews::OvalCoverageText(OvalCoverage).trimmed());
    OvalIconAssign(picture);
    if (failure)
        std::rethrow_exception(failure);
}

void TForm1::OvalIconAssign(const QImage& picture)
{
    Image10->SetImage(picture);
}

void TForm1::MakeOvalSkyImage()
{
    astro::BodyAzimuthAltitude(astro::SunIndex, SunAzimuth, SunElevation, SiteLatitude, SiteLongitude,
                               CalcDateTime);
    OvalSkyOpacity = skyviews::OvalOpacity(SunElevation);
    QImage picture = skyviews::NewTransparentPicture(skyviews::SkyChartSize);
    if (picture.isNull())
        return;  // the overlay keeps its picture
    // A failure while painting still hands over what was painted, then
    // passes on; a painter that cannot begin leaves the overlay's picture.
    std::exception_ptr failure;
    try {
        if (!skyviews::PaintOvalSkyImage(
                picture, skyviews::OvalSeenFrom(SiteLatitude, Ovals.OvalPointsN, Ovals.OvalPointsS), SiteLatitude,
                SiteLongitude))
            return;
    } catch (...) {
        failure = std::current_exception();
    }
    OvalSkyImageAssign(picture);
    if (failure)
        std::rethrow_exception(failure);
}

void TForm1::OvalSkyImageAssign(const QImage& picture)
{
    // The overlay lies over the chart Image6 and is placed and turned with
    // it by the chart's view; here it takes the picture and its opacity.
    Image65->SetImage(picture);
    Image65->SetOpacity(OvalSkyOpacity);
}

void TForm1::Image10Click()
{
    SetTabIndex(2);
    const std::int32_t stars = astro::StarCount();
    const std::int32_t figures = astro::AsterismCount();
    if (stars > 0 && figures > 0)
        ShowStatus(QString::number(figures) + QStringLiteral(" Constellations with ") + QString::number(stars) +
                   QStringLiteral(" Stars"));
}

}  // namespace app
