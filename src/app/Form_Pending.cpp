// Areas of the window that are not built yet: info banners, sensors, sky
// views, help pages and the quiz. Each routine keeps its place in the
// start-up and timer sequences.
#include "app/TForm1.h"


namespace app {

void TForm1::ShowInfoText(const QString& text, double, double)
{
    HintText->SetText(text);
}

void TForm1::MakeOvalIcon() {}
void TForm1::MakeOvalSkyImage() {}
void TForm1::MakePerezAllskyImage() {}
void TForm1::MakeSkyView() {}
void TForm1::CalcMoonSunElevation() {}
void TForm1::Image12Click() {}

}  // namespace app
