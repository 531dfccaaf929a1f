// Areas of the window that are not built yet: speech, info banners, sensors,
// sky views, help pages and the quiz. Each routine keeps its place in the
// start-up and timer sequences.
#include "app/TForm1.h"

namespace app {

void TForm1::InitMessageFacts()
{
    HomeFacts = {QStringLiteral("Home"),
                 QStringLiteral("My location"),
                 QStringLiteral("Back on Earth"),
                 QStringLiteral("Home, under the auroral oval"),
                 QStringLiteral("Home, where the lights dance"),
                 QStringLiteral("Home, the third planet from the Sun"),
                 QStringLiteral("Home, safe and sound"),
                 QStringLiteral("Home, check the sky tonight"),
                 QStringLiteral("Home, look north for the aurora"),
                 QStringLiteral("Home, The Blue Marble")};
    GoodbyeFacts = {QStringLiteral("Bye"),
                    QStringLiteral("Welcome back"),
                    QStringLiteral("Clear skies"),
                    QStringLiteral("See you under the aurora"),
                    QStringLiteral("Good night"),
                    QStringLiteral("I will be back"),
                    QStringLiteral("Keep looking up"),
                    QStringLiteral("Until the next storm"),
                    QStringLiteral("Farewell, Skyfarer"),
                    QStringLiteral("Cu")};
}

bool TForm1::SpeechOn() const { return speechOn_; }
void TForm1::SetSpeechOn(bool on)
{
    speechOn_ = on;
    if (Image24) {
        Image24->setVisible(on);
        Image26->setVisible(on);
        Image15->setVisible(!on);
        Image18->setVisible(!on);
    }
}

void TForm1::SpeakMessage(const QString& text)
{
    if (StartupStage < 2 || !SpeechOn() || !services_.speech)
        return;
    services_.speech->Speak(text);
}

void TForm1::ShowInfoText(const QString& text, double, double)
{
    HintText->SetText(text);
}

void TForm1::StartStartupSound() {}
void TForm1::MakeOvalIcon() {}
void TForm1::MakeOvalSkyImage() {}
void TForm1::MakePerezAllskyImage() {}
void TForm1::LoadStarCatalog() {}
void TForm1::MakeSkyView() {}
void TForm1::FreeStarList() {}
void TForm1::FreeAsterismList() {}
void TForm1::LoadHELP() {}
void TForm1::CalcMoonSunElevation() {}
void TForm1::Image12Click() {}
void TForm1::CreateQuiz() {}
void TForm1::FreeQuiz() {}
void TForm1::QuizesListBoxChange() {}

}  // namespace app
