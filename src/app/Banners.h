// Pieces of the 3D tab's banners and of the hover feedback: a text that
// stands on a banner strip in the strip's layout units, a float animation of
// one property with a delay, the texts of the space-weather ticker, and the
// table of opacity fades that the pointer triggers over the window's icons.
#pragma once

#include <QAbstractAnimation>
#include <QByteArray>
#include <QColor>
#include <QEasingCurve>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <span>

namespace app {

// Places on the 3D page, in layout units of the 320 x 480 page: the info
// banner strip runs along the foot, the ticker band up the left edge.
constexpr double InfoBannerY = 452, InfoBannerWidth = 320, InfoBannerHeight = 28;
constexpr double TickerBandY = 32, TickerBandWidth = 32, TickerBandHeight = 416;
// Font size of the banner texts, layout units.
constexpr double BannerFontSize = 12;
// The strips' fill ($FF4CB2F9) and opacity.
constexpr unsigned BannerFill = 0xFF4CB2F9;
constexpr double BannerOpacity = 0.4;

// A one-line text on a banner strip. Its position is kept in layout units of
// the strip, which is drawn scaled by the window's vertical scale: one unit
// is `UnitScale` pixels. The text sizes itself to its content. Turned by -90
// degrees about its top-left corner it reads bottom to top: its width then
// runs upward from its position and its height to the right.
class BannerText : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal PositionX READ PositionX WRITE SetPositionX)
    Q_PROPERTY(qreal PositionY READ PositionY WRITE SetPositionY)
public:
    BannerText(const QString& name, QWidget* strip);

    void SetText(const QString& text);
    QString Text() const { return text_; }
    qreal PositionX() const { return x_; }
    qreal PositionY() const { return y_; }
    void SetPositionX(qreal x);
    void SetPositionY(qreal y);
    // Font size in layout units (pixels at scale 1).
    void SetFontSize(qreal size);
    qreal FontSize() const { return fontSize_; }
    void SetUnitScale(qreal pixelsPerUnit);
    qreal UnitScale() const { return scale_; }
    // 0 or -90.
    void SetRotation(int degrees);
    void SetColor(const QColor& c);
    // The text's own size in layout units (before the turn).
    qreal TextWidth() const;
    qreal TextHeight() const;
    // The same in pixels.
    qreal AbsoluteWidth() const { return TextWidth() * scale_; }
    qreal AbsoluteHeight() const { return TextHeight() * scale_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont ScaledFont() const;
    // Measures the text in its font once it or its size changed, so that
    // the moves of an animation only place the text.
    void Measure();
    void Place();

    QString text_;
    qreal x_ = 0, y_ = 0;
    qreal fontSize_ = 12;
    qreal scale_ = 1;
    int rotation_ = 0;
    QColor color_ = Qt::white;
    QFont font_;                  // the font at the present size and scale
    qreal advance_ = 0, lineHeight_ = 0;  // the text's width and a line's height, pixels
};

// A float animation of one property of one object: after `Delay` seconds the
// property runs from `StartValue` to `StopValue` in `Duration` seconds. It is
// a Qt animation, so the application's animation clock drives it and
// setCurrentTime steps it. `Process` is signalled on every frame that sets
// the property (not during the delay); QAbstractAnimation::finished when the
// end is reached. Stop() ends it at once without finishing.
class FloatAnimation : public QAbstractAnimation {
    Q_OBJECT
public:
    FloatAnimation(const QString& name, QObject* target, QByteArray property, QObject* parent);

    double StartValue = 0, StopValue = 0;
    double Duration = 0.2, Delay = 0;  // seconds
    QEasingCurve Easing = QEasingCurve::Linear;

    bool Running() const { return state() == QAbstractAnimation::Running; }
    // Starts from the beginning, also when it is running.
    void Start();
    void Stop() { stop(); }
    // Enabling starts the animation, disabling stops it.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    QObject* Target() const { return target_; }

    int duration() const override;

signals:
    void Process();

protected:
    void updateCurrentTime(int currentTime) override;

private:
    QPointer<QObject> target_;
    QByteArray property_;
    bool enabled_ = false;
};

// The frame rate of the window's animations (banners, fades, flights): 30 steps a
// second read smoothly for texts and fades of this size, and every step
// costs a repaint of what moved. The animations keep their durations and
// easing: a step places each one where its time says. Installed once for
// the application; steps made with setCurrentTime are not affected.
constexpr int AnimationFrameMilliseconds = 33;
void InstallAnimationFrameRate();

// The ticker's text: the note (when there is one) and the rationale, each
// between three blanks.
QString SpaceWeatherTickerText(const QString& note, const QString& rationale);
// What the ticker speaks: the rationale only.
QString SpaceWeatherSpeech(const QString& rationale);

// One row of the hover feedback: the pointer over `control` fades `faded`
// (the control itself when null) to `enter`, and leaving fades it to `leave`,
// in 0.2 s from the present opacity. `skyOverlay` also sets the oval sky
// overlay at once (0.5 on enter, its own opacity on leave); `animated` false
// sets the opacity at once.
struct HoverFade {
    const char* control;
    const char* faded;
    double enter, leave;
    bool skyOverlay = false;
    bool animated = true;
};

constexpr int HoverFadeMilliseconds = 200;

// Every control with hover feedback, by object name. A control created at any
// time gets its fade from this table through the window's hover watcher.
std::span<const HoverFade> HoverFadeTable();
const HoverFade* FindHoverFade(const QString& controlName);

// Watches the pointer entering and leaving every widget of one window and
// reports the controls of the hover table, whenever they were created.
class HoverWatcher : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const HoverFade& row, QWidget* control, bool entered)>;
    HoverWatcher(QWidget* window, Handler handler);
    ~HoverWatcher() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    Handler handler_;
};

}  // namespace app
