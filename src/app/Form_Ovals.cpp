// The auroral ovals on the globe.
#include "app/TForm1.h"

namespace app {

void TForm1::LoadStarkovCoefficients() { forecast::LoadStarkovCoefficients(Ovals); }

void TForm1::MakeMagRotationMatrices() { forecast::MakeMagRotationMatrices(Ovals); }

void TForm1::MakeOvals()
{
    forecast::MakeOvals(Ovals, OvalMeshes, KpValue, SunRA, GMSTDegrees, OvalRadius);
    SceneChanged();
}

}  // namespace app
