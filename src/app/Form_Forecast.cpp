// The three-day Kp forecast: the hourly check and download, the forecast
// table and the Kp in force, and the Kp chart.
#include "app/TForm1.h"

namespace app {

void TForm1::GetKp3DayButtonClick() {}
bool TForm1::GetCurrentKp3Day() { return false; }
int TForm1::Find3DKpIndex(TDateTime) const { return -1; }
void TForm1::ForecastChange() {}
void TForm1::KpIndexChange() {}
void TForm1::Make3DayKpPlot() {}

void TForm1::Image29Click(bool fromUser)
{
    GestureBegun = false;
    KpSource = 0;
    ForecastChange();
    HintText->hide();
    TickCount15 = 15;
    if (fromUser)
        SpeakMessage(QStringLiteral("Now"));
    Timer1->start();
}

void TForm1::Image30Click() { Image29Click(true); }

}  // namespace app
