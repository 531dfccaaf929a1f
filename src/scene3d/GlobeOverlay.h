// The overlay that the Earth sphere draws with every frame: the marker
// spheres moved to their places and thin lines from the Earth's centre to the
// home station, the geomagnetic poles, the subsolar point and the pinned
// point; with the constellation sphere shown, the laser beam and the picked
// star's figure, or the green line to the selected body.
#pragma once

#include "scene3d/Navigation.h"
#include "scene3d/Scene.h"

#include <cstdint>
#include <vector>

namespace scene3d {

// One node of a constellation figure: HD 0 lifts the pen; RA and DEC are
// degrees times 100000.
struct FigureNode {
    std::int64_t HD = 0;
    std::int64_t RA = 0, DEC = 0;
    bool Found = false;
};

struct OverlayInputs {
    int StartupStage = 0;
    double HomeLatitude = 0, HomeLongitude = 0;
    double MagNorthPoleLat = 0, MagNorthPoleLon = 0, MagSouthPoleLat = 0, MagSouthPoleLon = 0;
    double SunRA = 0, SunDEC = 0, GMSTDegrees = 0;
    double SiteLatitude = 0, SiteLongitude = 0;
    double PinLatitude = 0, PinLongitude = 0;
    double MarkerRadius = 0.515, SiteMarkerRadius = 0.53, SiteHaloRadius = 0.61;
    double ZoomStep = 1;
    int LaserMode = -1;
    TLidar LIDAR, LIDAR2;
    QVector3D CameraTargetPos;
    std::vector<FigureNode> HighlightedAsterism;
    int Image34Tag = 1;          // 0 while the laser is on
    bool RocketVisible = false;  // Image16 shown
};

// Line colours, ARGB.
constexpr std::uint32_t OverlayRed = 0xFFFF0000, OverlayYellow = 0xFFFFFF00, OverlaySkyBlue = 0xFF87CEEB,
                        OverlayGreen = 0xFF00FF00;

// Moves the markers and fills SphereEarth's lines (in the Earth's own frame).
// Does nothing before the first timer tick (stage 0 or less).
void SphereEarthRender(Scene& scene, const OverlayInputs& in);

}  // namespace scene3d
