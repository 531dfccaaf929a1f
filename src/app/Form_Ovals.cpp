// The auroral ovals on the globe.
#include "app/TForm1.h"

namespace app {

void TForm1::LoadStarkovCoefficients() {}
void TForm1::MakeMagRotationMatrices() {}
void TForm1::MakeOvals() {}

}  // namespace app
