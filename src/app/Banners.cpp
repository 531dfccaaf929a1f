#include "app/Banners.h"

#include "paint/ViewFont.h"

#include <QAnimationDriver>
#include <QApplication>
#include <QBasicTimer>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

// ---------------------------------------------------------------- banner text

BannerText::BannerText(const QString& name, QWidget* strip) : QWidget(strip)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Measure();
    Place();
}

void BannerText::SetText(const QString& text)
{
    text_ = text;
    Measure();
    Place();
    update();
}

void BannerText::SetPositionX(qreal x)
{
    x_ = x;
    Place();
}

void BannerText::SetPositionY(qreal y)
{
    y_ = y;
    Place();
}

void BannerText::SetFontSize(qreal size)
{
    fontSize_ = size;
    Measure();
    Place();
    update();
}

void BannerText::SetUnitScale(qreal pixelsPerUnit)
{
    if (!(pixelsPerUnit > 0))
        return;
    scale_ = pixelsPerUnit;
    Measure();
    Place();
    update();
}

void BannerText::SetRotation(int degrees)
{
    rotation_ = degrees;
    Place();
    update();
}

void BannerText::SetColor(const QColor& c)
{
    color_ = c;
    update();
}

QFont BannerText::ScaledFont() const
{
    const double px = std::nearbyint(fontSize_ * scale_);
    return forecast::ViewFont(static_cast<int>(std::max(1.0, px)));
}

void BannerText::Measure()
{
    font_ = ScaledFont();
    const QFontMetricsF fm(font_);
    advance_ = fm.horizontalAdvance(text_);
    lineHeight_ = fm.height();
}

qreal BannerText::TextWidth() const { return advance_ / scale_; }

qreal BannerText::TextHeight() const { return lineHeight_ / scale_; }

void BannerText::Place()
{
    const double w = std::max(1.0, std::ceil(advance_));
    const double h = std::max(1.0, std::ceil(lineHeight_));
    const double px = x_ * scale_, py = y_ * scale_;
    // Far-away positions are clamped so that the pixel geometry stays an int.
    auto pixel = [](double v) { return static_cast<int>(std::nearbyint(std::clamp(v, -1e7, 1e7))); };
    if (rotation_ == -90)
        setGeometry(pixel(px), pixel(py - w), static_cast<int>(h), static_cast<int>(w));
    else
        setGeometry(pixel(px), pixel(py), static_cast<int>(w), static_cast<int>(h));
}

void BannerText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The strip's opacity applies to what it holds.
    const QVariant stripOpacity = parentWidget() ? parentWidget()->property("opacity") : QVariant();
    p.setOpacity(stripOpacity.isValid() ? stripOpacity.toDouble() : 1.0);
    p.setFont(font_);
    p.setPen(color_);
    if (rotation_ == -90) {
        p.translate(0, height());
        p.rotate(-90);
        p.drawText(QRectF(0, 0, height(), width()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text_);
    } else {
        p.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text_);
    }
}

// ---------------------------------------------------------------- float animation

FloatAnimation::FloatAnimation(const QString& name, QObject* target, QByteArray property, QObject* parent)
    : QAbstractAnimation(parent), target_(target), property_(std::move(property))
{
    setObjectName(name);
}

int FloatAnimation::duration() const
{
    const double ms = std::nearbyint((std::max(0.0, Delay) + std::max(0.0, Duration)) * 1000.0);
    return std::isfinite(ms) ? static_cast<int>(std::min(ms, 2.0e9)) : 0;
}

void FloatAnimation::Start()
{
    if (state() != QAbstractAnimation::Stopped)
        stop();
    start();
}

void FloatAnimation::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    if (enabled)
        Start();
    else
        stop();
}

void FloatAnimation::updateCurrentTime(int currentTime)
{
    const double delayMs = std::max(0.0, Delay) * 1000.0;
    if (currentTime < delayMs)
        return;
    const double durationMs = std::max(0.0, Duration) * 1000.0;
    const double progress = durationMs > 0 ? std::clamp((currentTime - delayMs) / durationMs, 0.0, 1.0) : 1.0;
    const double value = StartValue + (StopValue - StartValue) * Easing.valueForProgress(progress);
    if (target_)
        target_->setProperty(property_.constData(), value);
    emit Process();
}

// ---------------------------------------------------------------- frame rate

namespace {

// Drives the application's animations from a timer of its own interval in
// place of the framework's 60 Hz one. The animation clock stays the
// driver's elapsed time, so each step sets the value for the moment it runs.
class FrameRateDriver : public QAnimationDriver {
public:
    explicit FrameRateDriver(QObject* parent) : QAnimationDriver(parent) {}

protected:
    void start() override
    {
        QAnimationDriver::start();
        timer_.start(AnimationFrameMilliseconds, Qt::PreciseTimer, this);
    }
    void stop() override
    {
        timer_.stop();
        QAnimationDriver::stop();
    }
    void timerEvent(QTimerEvent* e) override
    {
        if (e->timerId() == timer_.timerId())
            advance();
        else
            QAnimationDriver::timerEvent(e);
    }

private:
    QBasicTimer timer_;
};

}  // namespace

void InstallAnimationFrameRate()
{
    // One driver for the rest of the process. It is never taken back: taking
    // it back while animations still run (as the application ends) would
    // restart the framework's own driver at a moment it cannot start.
    static FrameRateDriver* installed = nullptr;
    if (!qApp || installed)
        return;
    installed = new FrameRateDriver(nullptr);
    installed->install();
}

// ---------------------------------------------------------------- ticker texts

QString SpaceWeatherTickerText(const QString& note, const QString& rationale)
{
    const QString gap = QStringLiteral("   ");
    if (!note.isEmpty())
        return gap + note + gap + rationale + gap;
    return gap + rationale + gap;
}

QString SpaceWeatherSpeech(const QString& rationale) { return QStringLiteral("Space weather forecast.  ") + rationale; }

// ---------------------------------------------------------------- hover fades

namespace {

// One line per control: the pointer's opacity targets on entering and leaving.
constexpr std::array<HoverFade, 29> HoverFades{{
    {"Image1", nullptr, 1.0, 0.5},                    // 3D menu, fly home
    {"Image2", nullptr, 1.0, 0.5},                    // 3D menu, info page
    {"Image3", nullptr, 1.0, 0.5},                    // zoom in
    {"Image4", nullptr, 1.0, 0.5},                    // zoom out
    {"Ball2", nullptr, 0.8, 0.4},                     // site marker on the globe
    {"Image10", nullptr, 1.0, 0.7},                   // oval icon
    {"Image12", nullptr, 1.0, 0.5, true},             // sky reset
    {"Image20", nullptr, 1.0, 0.5},                   // sky zoom out
    {"Image21", nullptr, 1.0, 0.5},                   // sky zoom in
    {"Image22", nullptr, 1.0, 0.5},                   // SKY menu, info page
    {"Image24", nullptr, 1.0, 0.5},                   // 3D menu, speech on
    {"Image26", nullptr, 1.0, 0.5},                   // SKY menu, speech on
    {"Image15", nullptr, 1.0, 0.5},                   // 3D menu, speech off
    {"Image18", nullptr, 1.0, 0.5},                   // SKY menu, speech off
    {"Image34", nullptr, 1.0, 0.5},                   // 3D menu, laser
    {"Image52", nullptr, 1.0, 0.5},                   // SKY menu, laser
    {"Image7", nullptr, 1.0, 0.6},                    // 3D Kp dial
    {"Image9", nullptr, 1.0, 0.6},                    // SKY Kp dial
    {"Image45", nullptr, 1.0, 0.5},                   // space-weather button
    {"ArcDial1", "Image13a", 1.0, 0.7, true},         // sky rotation dial: the compass rose
    {"Image28", nullptr, 1.0, 0.5},                   // SKY menu, fly home
    {"Image67", nullptr, 1.0, 0.5},                   // SUN tab, weather map
    {"Image68", nullptr, 1.0, 0.5},                   // FCST tab, agency page
    {"Image29", nullptr, 1.0, 0.5},                   // 3D "Now"
    {"Image30", nullptr, 1.0, 0.5},                   // SKY "Now"
    {"Image16", nullptr, 1.0, 0.5},                   // 3D menu, rocket
    {"Image17", nullptr, 1.0, 0.5},                   // SKY menu, rocket
    {"Image19", nullptr, 1.0, 0.5},                   // quiz invitation
    {"Text17", nullptr, 1.0, 0.8, false, false},      // forecast status line, at once
}};

}  // namespace

std::span<const HoverFade> HoverFadeTable() { return HoverFades; }

const HoverFade* FindHoverFade(const QString& controlName)
{
    if (controlName.isEmpty())
        return nullptr;
    for (const HoverFade& row : HoverFades)
        if (controlName == QLatin1String(row.control))
            return &row;
    return nullptr;
}

HoverWatcher::HoverWatcher(QWidget* window, Handler handler) : QObject(window), window_(window), handler_(std::move(handler))
{
    qApp->installEventFilter(this);
}

HoverWatcher::~HoverWatcher()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool HoverWatcher::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::Leave)
        return false;
    if (!watched->isWidgetType() || !window_)
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() != window_)
        return false;
    if (const HoverFade* row = FindHoverFade(w->objectName()))
        handler_(*row, w, type == QEvent::Enter);
    return false;
}

}  // namespace app
