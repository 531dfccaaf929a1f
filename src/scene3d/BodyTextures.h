// Surface maps of the bodies: the ones shipped in the resources, and drawn
// maps of the moons that have no free map (Io, Europa, Callisto, Triton).
#pragma once

#include "scene3d/Scene.h"

#include <QImage>
#include <QString>

namespace scene3d {

// An equirectangular map (w x h, north up, longitude 0 in the centre) of
// "IO", "Europa", "Callisto" or "Triton", drawn from seamless 3D noise on the
// sphere; a null image for any other name.
QImage ProceduralMoonTexture(const QString& body, int w = 128, int h = 64);

// Loads the shipped maps from folder `dir` (":/textures/bodies/" in the
// program) into the materials of the Sun, the Moon, Mercury .. Saturn, the
// rings, Ganymede and Titan, and draws the maps of Io, Europa, Callisto and
// Triton. A file that cannot be read leaves its material untextured.
void LoadBodyTextures(Scene& scene, const QString& dir);

}  // namespace scene3d
