// Angle routines used by the auroral oval code: the astronomy library's.
#pragma once

#include "astro/Angles.h"

namespace forecast::ovalangles {

using astro::ArcCosine;
using astro::ArcTan2XY;
using astro::LatLonToXYZ;

}  // namespace forecast::ovalangles
