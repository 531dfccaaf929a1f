// A scene set up for a UT moment as the window sets it up: planet table,
// sidereal angle, placement, overlay inputs, and the textures the
// program carries.
#pragma once

#include "astro/Angles.h"
#include "astro/DateTime.h"
#include "astro/Planets.h"
#include "scene3d/BodyTextures.h"
#include "scene3d/GlobeOverlay.h"
#include "scene3d/Navigation.h"
#include "scene3d/Placement.h"
#include "scene3d/Scene.h"

#include <QImage>
#include <QString>

#include <memory>

namespace scene3d_test {

// A texture the program carries in its resources.
inline QString ProgramTexture(const char* name)
{
    return QStringLiteral(GLIMMERFALL_SOURCE_DIR "/resources/textures/") + QString::fromLatin1(name);
}

struct MomentScene {
    std::unique_ptr<scene3d::Scene> scene = std::make_unique<scene3d::Scene>();
    scene3d::OverlayInputs overlay;
    astro::TPlanetTable table{};
    double gmst = 0;

    // y-m-d h:m UT; textures: Earth day/night maps and the body maps.
    void SetMoment(int year, int month, int day, int hour, int minute)
    {
        const astro::TDateTime t = astro::EncodeDateTime(year, month, day, hour, minute, 0);
        double obliquity = 0;
        astro::ComputePlanetPositions(table, t, obliquity);
        gmst = astro::CalcSiderealAngle(astro::CalcJulianDay(t)) * astro::RadToDeg;
        const auto& sun = table[astro::SunIndex];
        scene3d::PlaceSolarSystem(*scene, table, sun.RA, sun.DEC, gmst, t);
        overlay.StartupStage = 2;
        overlay.SunRA = sun.RA;
        overlay.SunDEC = sun.DEC;
        overlay.GMSTDegrees = gmst;
        overlay.HomeLatitude = overlay.SiteLatitude = 69.6492;
        overlay.HomeLongitude = overlay.SiteLongitude = 18.9553;
        overlay.MagNorthPoleLat = 83.9858;
        overlay.MagNorthPoleLon = -84.5341;
        overlay.MagSouthPoleLat = -74.4459;
        overlay.MagSouthPoleLon = 125.2976;
        scene->SphereEarth->onRender = [this](scene3d::Node&) { scene3d::SphereEarthRender(*scene, overlay); };
    }
    void LoadTextures()
    {
        scene->FindMaterial(QStringLiteral("LightMaterialSourceEarth"))
            ->SetTexture(QImage(ProgramTexture("EarthMap_2048x1024.jpg")));
        scene->FindMaterial(QStringLiteral("LightMaterialSourceCities"))
            ->SetTexture(QImage(ProgramTexture("EarthMapNight_2048x1024.jpg")));
        scene3d::LoadBodyTextures(*scene, QStringLiteral(GLIMMERFALL_SOURCE_DIR "/resources/textures/bodies"));
    }
    // The camera straight above (lat, lon) at distance z, without a flight.
    void LookAt(double lat, double lon, double z)
    {
        const scene3d::RigAngles a = scene3d::HomeFlightAngles(lat, lon);
        scene->DummyX->rotationAngle.setX(float(a.x));
        scene->DummyY->rotationAngle.setY(float(a.y));
        scene->CameraZ->position.setZ(float(z));
        scene->UpdateTransforms();
    }
};

}  // namespace scene3d_test
