// The SKY tab's compass pictures: the compass rose and the level-horizon
// disc under it. Both are 250 x 250 pictures (centre (125, 125), transparent
// background) that the window shows at half size.
#pragma once

#include "astro/Angles.h"

#include <QImage>
#include <QPainter>
#include <QRgb>

namespace skyviews {

inline constexpr int CompassImageSize = 250;
inline constexpr double CompassCentre = CompassImageSize / 2.0;
// Radius of the rose's ring: a quarter of the picture's width.
inline constexpr double CompassRingRadius = CompassImageSize / 4.0;
// Radius of the horizon disc: a quarter of the width, less 3 pixels.
inline constexpr double HorizonDiscRadius = CompassImageSize / 4.0 - 3.0;
inline constexpr QRgb CompassGroundColor = 0xFFA52A2Au;  // brown

// The compass rose: a white ring, eight ticks outwards from it (the
// cardinal ones labelled "N", "E", "S", "W"; the diagonal ones two thirds as
// long and unlabelled), and two needles about the centre, the north one red
// and pointing up, the south one white and pointing down, with an empty band
// between their bases as high as the label font's line.
QImage DrawCompassRose();

// The two outlines of the horizon disc: its 360 rim points (one a degree,
// point k at (59.5 sin k, 59.5 cos k) about the centre, y up) sorted into
// sky and ground by the device's attitude, each at its unturned place on the
// picture, in the order of k. Pitch (radians) turns the rim before it is
// sorted; Roll (radians) moves the level line: a rim point is sky when its
// turned height lies above -(Roll in degrees / 90) x 59.5.
struct HorizonOutlines {
    astro::TPolygon sky, ground;
};
HorizonOutlines SplitHorizonDisc(double Pitch, double Roll);

// The level-horizon disc for the attitude (Pitch, Roll), radians from the
// level reference: the ground part in brown (filled at opacity 0.6,
// outlined at 0.8), then the sky part over it in SkyColour (filled at 0.8,
// outlined at 0.5), each only when its outline holds more than 4 points.
// Outlines are 8 pixels wide.
QImage DrawCompassHorizon(QRgb SkyColour, double Pitch, double Roll);

// The rose's eight ticks outside the circle of `radius` about the point
// (centre, centre) of a picture, in white with flat caps 6 px wide: the
// cardinal ones a quarter of the diagonal of a "W" (bold 28 px) long and
// labelled N, E, S, W three tick lengths out, the diagonal ones two thirds
// of that and unlabelled. Used by the compass rose and the oval icon.
void DrawRoseTicks(QPainter& p, double centre, double radius);

}  // namespace skyviews
