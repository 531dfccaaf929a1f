// Program start-up in stages: window creation, first show, and the one-time
// start-up step run by the first tick of the main timer.
#include "app/TForm1.h"

#include "astro/Planets.h"
#include "astro/SkyColor.h"

#include <QApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <clocale>
#include <cmath>

namespace app {

TForm1* Form1 = nullptr;

TimeSlider::TimeSlider(const QString& name, QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setObjectName(name);
    setRange(0, 86399);
    setPageStep(900);
    setSingleStep(900);
    setTickInterval(900);
    connect(this, &QSlider::sliderReleased, this, &TimeSlider::Chosen);
    connect(this, &QSlider::actionTriggered, this, [this](int action) {
        // A click on the track or a key moves the thumb at once; the value is
        // read once the move is done.
        if (action != QAbstractSlider::SliderMove && !isSliderDown())
            QMetaObject::invokeMethod(this, &TimeSlider::Chosen, Qt::QueuedConnection);
    });
}

void TimeSlider::SetValue(int v)
{
    QSignalBlocker block(this);
    setValue(v);
}

TForm1::TForm1(AppServices services, QWidget* parent) : QWidget(parent), services_(std::move(services))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Glimmerfall"));
    if (!Form1)
        Form1 = this;
    CreateControls();
    Guarded(this, "FormCreate", [this] { FormCreate(); });
}

TForm1::~TForm1()
{
    Guarded(this, "FormDestroy", [this] { FormDestroy(); });
    if (Form1 == this)
        Form1 = nullptr;
}

int TForm1::UtcOffsetHoursAt(const QTimeZone& zone, const QDateTime& utc)
{
    const int seconds = zone.isValid() ? zone.offsetFromUtc(utc) : 0;
    return seconds / 3600;  // hours part, truncated toward zero
}

void TForm1::UpdateUtClock()
{
    const QDateTime now = services_.nowUtc ? services_.nowUtc() : QDateTime::currentDateTimeUtc();
    UtcOffsetHours = UtcOffsetHoursAt(services_.timeZone, now);
    // The present moment comes from the UTC clock itself, so the repeated
    // hour at the end of daylight-saving time cannot shift it.
    CalcDateTime = astro::FromUnixMilliseconds(now.toMSecsSinceEpoch());
}

void TForm1::InstallEnglishFormat()
{
    // Numbers in texts and files never follow the system locale.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

void TForm1::FormCreate()
{
    // 2. Application events.
    qApp->installEventFilter(this);
    QTimer::singleShot(0, this, [this] { Guarded(this, "Application event", [this] { HandleAppEvent(AppEvent::FinishedLaunching); }); });
    connect(qApp, &QCoreApplication::aboutToQuit, this,
            [this] { Guarded(this, "Application event", [this] { HandleAppEvent(AppEvent::WillTerminate); }); });
    // 3. Screen scale.
    ScreenScale = 1.0;
    if (QScreen* s = QGuiApplication::primaryScreen())
        ScreenScale = s->devicePixelRatio();
    // 4.-5.
    InfoURL = QStringLiteral("https://en.m.wikipedia.org/wiki/Aurora");
    ScratchMemo.clear();
    ScratchMemo << QStringLiteral("START");
    // 6.-7.
    InstallEnglishFormat();
    // (The random generator of Qt is seeded from the system.)
    // 8.
    InitMessageFacts();
    // 9.
    StartupStage = -1;
    ZoomStep = 1.0f;
    MagEpochIndex = 0;
    // 10.
    const char* months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        MonthNames[i + 1] = QString::fromLatin1(months[i]);
    // 11.-16.
    GestureActive = GestureBegun = ForecastValid = StarCatalogLoaded = HelpLoaded = false;
    KpSource = 0;
    LaserMode = SelectedBody = -1;
    SelectedStarHD = -1;
    MagNorthPoleLat = 83.9858;
    MagNorthPoleLon = -84.5341;
    MagSouthPoleLat = -74.4459;
    MagSouthPoleLon = 125.2976;
    DeviceRoll = DevicePitch = HorizonRotation = TravelBearing = RollReference = PitchReference = 0;
    DeviceTokenText = QStringLiteral("DeviceToken");
    OvalRadius = 0.515;
    MarkerRadius = 0.515;
    SiteMarkerRadius = 0.53;
    SiteHaloRadius = 0.61;
    KpValue = KpNow = KpNext3h = KpNext6h = 3.0;
    // 17.
    astro::TryParseDate("10.12.1966", LastForecastTime);
    // 18.-19.
    if (QuizPanel)
        QuizPanel->hide();
    if (QuestionLabel)
        QuestionLabel->hide();
    CreateQuiz();
    // 20.-23.
    UpdateUtClock();
    astro::InitPlanetLinks();
    ComputeMoment();
    TimeOfDay1->SetValue(astro::SecondOfTheDay(CalcDateTime));
    TimeOfDay2->SetValue(TimeOfDay1->Value());
    // 24.
    Text1->SetText(QStringLiteral("Read settings ..."));
    InitDataFiles();
    // 25.
    if (SpeechOn())
        StartStartupSound();
    // 26.-28.
    ForecastCounter = -1;
    MapDatum = 22;
    astro::InitSkyCoefficients();
    // 29. The sky overlays lie exactly on the chart.
    Image14->setGeometry(Image6->geometry());
    Image65->setGeometry(Image6->geometry());
    // 30.-33.
    SensorAltitude = -1;
    QuizesListBoxChange();
    TabControl1->setTabPosition(QTabWidget::North);
}

void TForm1::FormActivate()
{
    if (StartupStage >= 0 || ClosingDown)
        return;
    StartupStage = 0;
    // Whatever fails below, the clock starts: its first tick runs the
    // start-up step.
    struct StartTimer {
        QTimer* t;
        ~StartTimer() { t->start(); }
    } startTimer{Timer1};
    Viewport3D1->setUpdatesEnabled(false);
    LoadTextures();
    SetPlanetMaterials();
    PlaceSolarSystem();
    Viewport3D1->setUpdatesEnabled(true);
    TabControl1->setTabEnabled(4, false);  // "FCST" until a forecast is valid
    TabControl1->setTabVisible(7, true);
    SetSceneNodeVisible(QStringLiteral("Ball4"), false);
    amenu->show();
    Image7->show();
    Image9->show();
    Image10->show();
    Image13->show();
    CreateSensors();
    MakeCompass();
    MakeCompassHorizon();
    FormResize();
}

void TForm1::InitializeDisplays()
{
    Text1->SetText(QStringLiteral("Initializes"));
    LoadStarkovCoefficients();
    MakeMagRotationMatrices();
    TickCount15 = 13;
    TickCountHour = 3595;
    DownloadCount = 0;
    // The laser's star sphere shows the figures; with the laser off the
    // star catalogue is built when the SKY tab is first opened.
    const bool laserOn = Image34->Tag == 0;
    SetSceneNodeVisible(QStringLiteral("Aster"), laserOn);
    SetSceneNodeVisible(QStringLiteral("Starmap"), !laserOn);
    if (laserOn && !StarCatalogLoaded)
        LoadStarCatalog();
    MakeOvals();
    StopLocationSensor();
    MakeOvalIcon();
    MakeOvalSkyImage();
    MakePerezAllskyImage();
    ForecastChange();
}

void TForm1::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The first-show work (textures, scene, first layout) runs once the
    // window is on the screen, so the user sees it at once.
    if (StartupStage < 0 && !activateQueued_) {
        activateQueued_ = true;
        if (QWindow* handle = windowHandle())
            handle->installEventFilter(this);
        // Platforms that never report the window exposed still get started.
        QTimer::singleShot(500, this, [this] { QueueFormActivate(); });
    }
}

void TForm1::QueueFormActivate()
{
    if (activateRun_)
        return;
    activateRun_ = true;
    if (QWindow* handle = windowHandle())
        handle->removeEventFilter(this);
    QMetaObject::invokeMethod(this, [this] { Guarded(this, "FormActivate", [this] { FormActivate(); }); },
                              Qt::QueuedConnection);
}

bool Guarded(TForm1* form, const char* what, const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& ex) {
        if (form)
            form->ReportTickError(QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(ex.what())));
    } catch (...) {
        if (form)
            form->ReportTickError(QStringLiteral("%1 failed").arg(QLatin1String(what)));
    }
    return false;
}

}  // namespace app
