// The 3D tab's banners: the info banner at the foot of the view, where a text
// rises into place and scrolls out to the left, and the space-weather ticker
// at the left edge, where the forecaster's words slide in and scroll down.
// Also the ready fade of the SUN tab's background and the opacity fades of
// the icons under the pointer. Everything runs on the GUI thread as Qt
// animations; banner positions are layout units (pixels / Scale.ScaleY).
#include "app/TForm1.h"

#include "app/Icons.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QVariantAnimation>

#include <utility>

namespace app {

namespace {

const QString HoverFadeName = QStringLiteral("HoverFade");

// Fades the opacity of `target` to `to` in 0.2 s from where it stands (or
// sets it at once). A control without an opacity of its own is faded through
// an opacity effect. A new fade replaces the one running on the same target.
void FadeOpacity(QObject* target, double to, bool animated)
{
    QObject* holder = target;
    if (!target->property("opacity").isValid()) {
        auto* w = qobject_cast<QWidget*>(target);
        if (!w)
            return;
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(w);
            w->setGraphicsEffect(effect);
        }
        holder = effect;
    }
    auto* fade = holder->findChild<QPropertyAnimation*>(HoverFadeName, Qt::FindDirectChildrenOnly);
    if (fade)
        fade->stop();
    if (!animated) {
        holder->setProperty("opacity", to);
        return;
    }
    if (!fade) {
        fade = new QPropertyAnimation(holder, "opacity", holder);
        fade->setObjectName(HoverFadeName);
        fade->setDuration(HoverFadeMilliseconds);
        fade->setEasingCurve(QEasingCurve::Linear);
    }
    fade->setStartValue(holder->property("opacity").toDouble());
    fade->setEndValue(to);
    fade->start();
}

}  // namespace

void TForm1::CreateBanners()
{
    InstallAnimationFrameRate();
    // The banner button at the foot of the ticker band, where the info line
    // Text1 and the info banner also stand.
    Image45 = new ImageView(QStringLiteral("Image45"), TabItem1);
    Image45->SetImage(MenuIcon(IconKind::SpaceWeather));
    Image45->SetOpacity(0.5);
    Image45->setCursor(Qt::PointingHandCursor);
    Layout.Add(Image45, QRectF(0, TickerBandY + TickerBandHeight, TickerBandWidth, TickerBandWidth), ScaleKind::Y,
               Place::Bottom);
    connect(Image45, &ImageView::Clicked, this, [this] { Guarded(this, "Space weather", [this] { Image45Click(); }); });
    connect(Text17, &TextLabel::Clicked, this, [this] { Guarded(this, "Space weather", [this] { Text17Click(); }); });

    // The info banner.
    Text7 = new BannerText(QStringLiteral("Text7"), Rectangle13);
    Text7->SetFontSize(BannerFontSize);
    Text7->SetUnitScale(Scale.ScaleY);
    FloatInfoTextY = new FloatAnimation(QStringLiteral("FloatInfoTextY"), Text7, "PositionY", this);
    FloatInfoTextY->Duration = 0.5;
    FloatInfoTextX = new FloatAnimation(QStringLiteral("FloatInfoTextX"), Text7, "PositionX", this);
    FloatInfoTextX->Delay = 3.0;
    FloatInfoTextX->Duration = 10.0;
    connect(FloatInfoTextY, &QAbstractAnimation::finished, this,
            [this] { Guarded(this, "Info banner", [this] { FloatInfoTextYFinish(); }); });
    connect(FloatInfoTextX, &QAbstractAnimation::finished, this,
            [this] { Guarded(this, "Info banner", [this] { FloatInfoTextXFinish(); }); });

    // The space-weather ticker.
    Text11 = new BannerText(QStringLiteral("Text11"), Rectangle3);
    Text11->SetFontSize(BannerFontSize);
    Text11->SetRotation(-90);
    Text11->SetUnitScale(Scale.ScaleY);
    FloatAnimationTextX = new FloatAnimation(QStringLiteral("FloatAnimationTextX"), Text11, "PositionX", this);
    FloatAnimationTextX->Duration = 0.5;
    FloatAnimationTextY = new FloatAnimation(QStringLiteral("FloatAnimationTextY"), Text11, "PositionY", this);
    FloatAnimationTextY->Delay = 3.0;
    FloatAnimationTextY->Duration = 20.0;
    connect(FloatAnimationTextX, &FloatAnimation::Process, this,
            [this] { Guarded(this, "Space weather", [this] { FloatAnimationTextXProcess(); }); });
    connect(FloatAnimationTextY, &FloatAnimation::Process, this,
            [this] { Guarded(this, "Space weather", [this] { FloatAnimationTextYProcess(); }); });
    connect(FloatAnimationTextX, &QAbstractAnimation::finished, this,
            [this] { Guarded(this, "Space weather", [this] { FloatAnimationTextXFinish(); }); });
    connect(FloatAnimationTextY, &QAbstractAnimation::finished, this,
            [this] { Guarded(this, "Space weather", [this] { FloatAnimationTextYFinish(); }); });

    // The strips lie above the view's other overlays.
    Rectangle3->raise();
    Rectangle13->raise();

    // The SUN tab's background fades in when its picture is ready.
    FloatAnimationPerez = new FloatAnimation(QStringLiteral("FloatAnimationPerez"), Image66, "opacity", this);
    FloatAnimationPerez->StartValue = 0;
    FloatAnimationPerez->StopValue = 1;
    FloatAnimationPerez->Duration = 0.5;
    FloatAnimationPerez->Easing = QEasingCurve::InOutQuad;
    connect(FloatAnimationPerez, &QAbstractAnimation::finished, this,
            [this] { Guarded(this, "SUN background", [this] { FloatAnimationPerezFinish(); }); });

    HoverWatch = new HoverWatcher(this, [this](const HoverFade& row, QWidget* control, bool entered) {
        Guarded(this, "Hover", [&] { HoverFadeChange(row, control, entered); });
    });
}

// ---------------------------------------------------------------- info banner

void TForm1::ShowInfoText(const QString& Msg, double ScrollDuration, double DropDuration)
{
    if (FloatInfoTextY->Running())
        return;
    // A text resting or scrolling gives way to the new one, which starts from
    // the rise; the old scroll must not hide the banner under it.
    FloatInfoTextX->Stop();
    Rectangle13->show();
    Image45->hide();
    Text1->SetOpacity(0);
    const double s = Scale.ScaleY;
    Text7->SetText(Msg);
    Text7->SetPositionY(0);
    Text7->SetPositionX(8 / s);
    FloatInfoTextX->Duration = ScrollDuration;
    FloatInfoTextY->Duration = DropDuration;
    FloatInfoTextY->StartValue = Text7->AbsoluteHeight();
    FloatInfoTextY->StopValue = (InfoBannerHeight / 2 - Text7->FontSize() / 2) / s;
    FloatInfoTextY->Start();
}

void TForm1::FloatInfoTextYFinish()
{
    FloatInfoTextY->Stop();
    FloatInfoTextX->StartValue = 0;
    FloatInfoTextX->StopValue = -Text7->TextWidth();
    FloatInfoTextX->Start();  // it moves after its 3 s delay
}

void TForm1::FloatInfoTextXFinish()
{
    FloatInfoTextX->Stop();
    Text1->SetOpacity(0.8);
    Image45->show();
    Rectangle13->hide();
    if (!InfoTextAfterThis.isEmpty()) {
        const QString next = std::exchange(InfoTextAfterThis, QString());
        ShowInfoText(next, 6.0, 0.5);
    }
}

// ---------------------------------------------------------------- space-weather ticker

void TForm1::ShowSpaceWeatherTicker()
{
    if (ForecastRationale.isEmpty() && ForecastNote.isEmpty())
        return;
    // A scroll in progress starts over with the slide-in.
    FloatAnimationTextY->Stop();
    Rectangle3->show();
    Text10->hide();
    Image45->hide();
    // The band is as high as the 3D view: the text starts at its foot.
    const double s = Scale.ScaleY;
    Text11->SetPositionY(Rectangle3->height() / s);
    Text11->SetText(SpaceWeatherTickerText(ForecastNote, ForecastRationale));
    SpeakMessage(SpaceWeatherSpeech(ForecastRationale), SpeechSource::Ticker);
    // The turned text's height is its thickness across the band: it slides in
    // from the left until it stands 2 units left of the band's centre.
    FloatAnimationTextX->StartValue = -Text11->TextHeight();
    FloatAnimationTextX->StopValue = (TickerBandWidth - Text11->TextHeight()) / 2 - 2;
    FloatAnimationTextX->Start();
}

void TForm1::FloatAnimationTextXProcess()
{
    Rectangle3->show();
    Text10->hide();
    Image45->hide();
}

void TForm1::FloatAnimationTextYProcess() { FloatAnimationTextXProcess(); }

void TForm1::FloatAnimationTextXFinish()
{
    FloatAnimationTextX->Stop();
    const double foot = Rectangle3->height() / Scale.ScaleY;
    FloatAnimationTextY->StartValue = foot;
    FloatAnimationTextY->StopValue = Text11->TextWidth() + foot;
    FloatAnimationTextY->Start();
}

void TForm1::FloatAnimationTextYFinish()
{
    FloatAnimationTextY->Stop();
    Text10->show();
    Image45->show();
    Rectangle3->hide();
}

void TForm1::Image45Click()
{
    if (!FloatAnimationTextX->Running())
        ShowSpaceWeatherTicker();
}

void TForm1::Text17Click()
{
    if (ForecastValid)
        Image45Click();
}

void TForm1::FloatAnimationPerezFinish() { FloatAnimationPerez->SetEnabled(false); }

// ---------------------------------------------------------------- hover fades

void TForm1::HoverFadeChange(const HoverFade& row, QWidget* control, bool entered)
{
    if (row.skyOverlay && Image65)
        Image65->SetOpacity(entered ? 0.5 : OvalSkyOpacity);
    QObject* faded = row.faded ? findChild<QWidget*>(QLatin1String(row.faded)) : control;
    if (faded)
        FadeOpacity(faded, entered ? row.enter : row.leave, row.animated);
}

void TForm1::SceneNodeHover(const scene3d::Node* node)
{
    if (!Scene3D || !Scene3D->Ball2)
        return;
    const bool over = node && node == Scene3D->Ball2;
    if (over == Ball2Hovered)
        return;
    Ball2Hovered = over;
    const HoverFade* row = FindHoverFade(QStringLiteral("Ball2"));
    if (!row)
        return;
    // The marker is a node of the 3D scene, not a control: a variant
    // animation sets its opacity and repaints the view.
    auto* fade = findChild<QVariantAnimation*>(QStringLiteral("Ball2HoverFade"), Qt::FindDirectChildrenOnly);
    if (!fade) {
        fade = new QVariantAnimation(this);
        fade->setObjectName(QStringLiteral("Ball2HoverFade"));
        fade->setDuration(HoverFadeMilliseconds);
        fade->setEasingCurve(QEasingCurve::Linear);
        connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            if (Scene3D && Scene3D->Ball2)
                Scene3D->Ball2->opacity = v.toFloat();
            SceneChanged();
        });
    }
    fade->stop();
    fade->setStartValue(static_cast<double>(Scene3D->Ball2->opacity));
    fade->setEndValue(over ? row->enter : row->leave);
    fade->start();
}

}  // namespace app
