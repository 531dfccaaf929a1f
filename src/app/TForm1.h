// The main window of the program. One class carries the handlers and the
// shared state of the window; its member functions live in one source file
// per area (Form_Startup.cpp, Form_Timer.cpp, Form_Layout.cpp, ...). Handlers
// stay thin and call plain routines of the libraries.
#pragma once

#include "app/AppServices.h"
#include "app/Banners.h"
#include "app/Controls.h"
#include "app/DataFiles.h"
#include "app/DelayedCalls.h"
#include "app/Layout.h"
#include "app/SensorReadings.h"
#include "astro/DateTime.h"
#include "astro/Planets.h"
#include "astro/Stars.h"
#include "forecast/ForecastDownload.h"
#include "forecast/OvalMeshes.h"
#include "forecast/OvalModel.h"
#include "quiz/HardCodedQuizManager.h"
#include "quiz/QuizGame.h"
#include "scene3d/GlobeOverlay.h"
#include "scene3d/Navigation.h"
#include "scene3d/Scene.h"
#include "skyviews/SunMoonTables.h"

#include <QElapsedTimer>
#include <QGeoPositionInfo>
#include <QPointer>
#include <QSlider>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAccelerometer;
class QComboBox;
class QGeoPositionInfoSource;
class QMagnetometer;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTextBrowser;

namespace app {

class Viewport3D;
class SkyChartView;
using astro::TDateTime;

// A slider of the time of day that tells whether its thumb is held down.
class TimeSlider : public QSlider {
    Q_OBJECT
public:
    explicit TimeSlider(const QString& name, QWidget* parent = nullptr);
    bool ThumbHeld() const { return isSliderDown() || heldForTest_; }
    void SetHeldForTest(bool held) { heldForTest_ = held; }
    int Value() const { return value(); }
    // Sets the value without reporting it as the user's choice.
    void SetValue(int v);

signals:
    // The user chose a value: a click on the track, a key, or the end of a drag.
    void Chosen();

private:
    bool heldForTest_ = false;
};

// Application events the window reacts to (ordinals as used by the status texts).
enum class AppEvent { FinishedLaunching = 0, BecameActive, WillBecomeInactive, EnteredBackground,
                      WillBecomeForeground, WillTerminate, LowMemory, Other };

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(AppServices services, QWidget* parent = nullptr);
    ~TForm1() override;

    AppServices& Services() { return services_; }

    // ---------------------------------------------------------------- start-up (Form_Startup.cpp)
    void FormCreate();
    void FormActivate();
    void InitializeDisplays();
    // The UT clock: UtcOffsetHours and CalcDateTime from the present moment.
    void UpdateUtClock();
    // Hours part of the zone's offset from UTC at the given moment (UTC+5:30 -> 5).
    static int UtcOffsetHoursAt(const QTimeZone& zone, const QDateTime& utc);
    // The process-wide number and date format is fixed ("." decimals,
    // "dd.mm.yy", "hh:nn:ss"); this installs the C locale for numbers.
    static void InstallEnglishFormat();

    int StartupStage = -1;
    // Start-up memory: the free heap is given back to the system after the
    // tick that follows start-up and as each of the two start-up sky
    // pictures arrives from its worker (three times in all).
    int HeapReleases = 0;
    void ReleaseStartupHeap();
    TDateTime CalcDateTime = 0;   // the moment every view shows (UT)
    int UtcOffsetHours = 0;
    double SunRA = 0, SunDEC = 0; // degrees
    double JulianDateNow = 0;
    double GMSTDegrees = 0;       // Greenwich sidereal angle, degrees
    double SolarTimeAngle = 0;    // apparent solar time angle at the site, degrees
    double ScreenScale = 1.0;
    float ZoomStep = 1.0f;
    QString InfoURL;
    QStringList ScratchMemo;      // pages already opened in this run ("START" first)
    std::array<QString, 13> MonthNames;  // [1..12]
    bool GestureActive = false, GestureBegun = false;
    bool StarCatalogLoaded = false, HelpLoaded = false;
    int LaserMode = -1, SelectedBody = -1;
    long long SelectedStarHD = -1;
    int BodyIndex = 0;
    double DeviceRoll = 0, DevicePitch = 0, HorizonRotation = 0, TravelBearing = 0,
           RollReference = 0, PitchReference = 0;
    QString DeviceTokenText;
    double OvalRadius = 0.515, MarkerRadius = 0.515, SiteMarkerRadius = 0.53, SiteHaloRadius = 0.61;
    double SensorAltitude = -1;
    int MapDatum = 22;            // WGS84

    // ---------------------------------------------------------------- main timer (Form_Timer.cpp)
    void Timer1Timer();
    void UpdateDisplaysNoTimer();
    void Tick();
    // The moment block of a tick: planet table, Moon phase, sidereal and solar time.
    void ComputeMoment();
    void UpdateClockTexts();
    void RefreshLaserTarget();
    // Info line of a body of the planet table: name, magnitude, RA, DEC and
    // phase (the Moon) or distance.
    static QString BodyInfoText(const astro::TOrbital_Elements& body, int index);
    QString UTClockText;
    int TickCount15 = 0;
    int TickCountHour = 0;
    int DownloadCount = 0;
    QTimer* Timer1 = nullptr;     // 1000 ms main timer
    QTimer* Timer2 = nullptr;     // 100 ms, never enabled
    // Called when a tick or the start-up step fails (the error is reported in
    // the status line and the clock keeps running).
    void ReportTickError(const QString& what);
    // A tick failed and none has succeeded since: its report stays in the
    // status line, not rewritten by the next failing ticks.
    bool TickFailing = false;

    // ---------------------------------------------------------------- layout and tabs (Form_Layout.cpp)
    void CreateControls();
    void FormResize();
    void TabControl1Change();
    int TabIndex() const;
    void SetTabIndex(int index);
    ScaleFactors Scale;
    DesignLayout Layout;
    QTabWidget* TabControl1 = nullptr;
    QTabWidget* TabControl2 = nullptr;  // settings pages
    // Pages, by tab index: 0 TabItem3 (settings, hidden), 1 TabItem1 "3D",
    // 2 TabItem5 "SKY", 3 TabItem7 "SUN", 4 TabItem6 "FCST", 5 TabItem8 "QUIZ",
    // 6 TabItem2 "x" (hidden), 7 TabItem4 "?".
    QWidget *TabItem3 = nullptr, *TabItem1 = nullptr, *TabItem5 = nullptr, *TabItem7 = nullptr,
            *TabItem6 = nullptr, *TabItem8 = nullptr, *TabItem2 = nullptr, *TabItem4 = nullptr;
    // 3D tab
    QWidget* Viewport3D1 = nullptr;
    QWidget* amenu = nullptr;
    TextLabel *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text10 = nullptr, *Text15 = nullptr;
    TextLabel* HintText = nullptr;
    ImageView *Image10 = nullptr, *Image19 = nullptr, *Image7 = nullptr, *Image8 = nullptr;
    ImageView *Image2 = nullptr, *Image16 = nullptr, *Image24 = nullptr, *Image15 = nullptr,
              *Image29 = nullptr, *Image34 = nullptr, *Image1 = nullptr, *Image3 = nullptr,
              *Image4 = nullptr;
    Panel *Rectangle3 = nullptr, *Rectangle5 = nullptr, *Rectangle13 = nullptr;
    TimeSlider* TimeOfDay1 = nullptr;
    // SKY tab
    QWidget* Menu2 = nullptr;
    ImageView *Image6 = nullptr, *Image14 = nullptr, *Image65 = nullptr, *Image13 = nullptr,
              *Image13a = nullptr, *Image9 = nullptr, *Image11 = nullptr, *Image12 = nullptr,
              *Image22 = nullptr, *Image26 = nullptr, *Image18 = nullptr, *Image30 = nullptr,
              *Image52 = nullptr, *Image62 = nullptr, *Image63 = nullptr, *Image64 = nullptr,
              *ArcDial1 = nullptr;
    TextLabel *RecText1 = nullptr, *RecText2 = nullptr, *RecText3 = nullptr, *RecText4 = nullptr,
              *RecText5 = nullptr, *RecText6 = nullptr, *Text16 = nullptr;
    Panel *Rectangle1 = nullptr, *Rectangle2 = nullptr, *Rectangle4 = nullptr, *Rectangle6 = nullptr;
    TimeSlider* TimeOfDay2 = nullptr;
    // SUN tab
    ImageView *Image59 = nullptr, *Image66 = nullptr, *Image67 = nullptr;
    Panel* Rectangle9 = nullptr;
    // FCST tab
    ImageView *Image58 = nullptr, *Image68 = nullptr;
    Panel* Rectangle10 = nullptr;
    TextLabel* Text17 = nullptr;
    // QUIZ tab
    QWidget* ScaledLayout1 = nullptr;
    QWidget* QuizPanel = nullptr;
    TextLabel* QuestionLabel = nullptr;
    QComboBox* QuizesListbox = nullptr;  // the quiz selector
    QProgressBar* QuizProgressBar = nullptr;
    // "?" tab
    TextLabel* Label56 = nullptr;
    QTextBrowser* WebBrowser1 = nullptr;
    // settings page
    QComboBox* ComboBoxSite = nullptr;

    // ---------------------------------------------------------------- events, status, shutdown (Form_Events.cpp)
    void ShowStatus(const QString& msg);
    bool HandleAppEvent(AppEvent event);
    // The hardware back key (key code 137).
    void FormKeyUp(int& key);
    // Returns whether the window may close (always true once the goodbye is done).
    bool FormCloseQuery();
    void FormDestroy();
    void DelaySeconds(int seconds);
    bool CloseQueryDone = false;
    std::function<bool()> VirtualKeyboardVisible;  // no on-screen keyboard by default

    // ---------------------------------------------------------------- data files and stations (Form_DataFiles.cpp)
    void InitDataFiles();
    void LoadTextures();
    void SaveButtonClick();
    void WriteScoreSettings();
    void FreeStationList();
    void ComboSiteBoxChange();
    // The forecast cache "NX4GFCST.txt" and "Message.txt".
    void WriteForecastFiles();
    void ReadForecastFile(const QString& path);
    void ReadMessageFile(const QString& path);
    // The settings file "NX4GINIE.txt" and the score file "Scores.txt".
    void WriteSettings();
    void ReadSettings(const QString& path);
    void ReadScoreSettings(const QString& path);
    // The stations file "NX4GLOCA.txt", the station choice and the site marker.
    void ReadStations(const QString& path);
    void WriteStations();
    void ComboBoxSiteDblClick();
    void UpdateSiteNames();
    void Ball2Click();
    void Ball2DblClick();
    void MagEpochChange();
    void Image32Click();
    void ListBoxItem16Click();
    // Number entry: clears the key unless it is Backspace, "+", "-", "." or a digit.
    static void NumberEntryKeyFilter(QChar& key);
    void Edit7KeyDown(QChar& key) { NumberEntryKeyFilter(key); }
    void Edit8KeyDown(QChar& key) { NumberEntryKeyFilter(key); }
    void Edit9KeyDown(QChar& key) { NumberEntryKeyFilter(key); }
    // The file of the data folder, or the built-in default when the folder
    // could not provide it.
    QString DataFilePath(const QString& fileName) const;
    QString DataFolder;           // the data folder "GlimmerfallR"
    bool DataFolderReady = false; // the folder exists (or could be created)
    std::array<QString, datafiles::SoundCount> SoundFiles;  // [0] the start-up sound
    QString MediaPlayerFile;      // the file the media player plays next
    std::unique_ptr<datafiles::Station_rec> StationList;  // in file order
    QLineEdit* Edit10 = nullptr;  // in-place rename of a station
    double SiteLatitude = 69.6492, SiteLongitude = 18.9553;  // the site under the camera
    double HomeLatitude = 69.6492, HomeLongitude = 18.9553, HomeAltitude = 0, HomeViewAltitude = 0;
    double HomeCameraZ = -25;     // camera distance of the flight home
    double PinLatitude = 0, PinLongitude = 0;  // the pinned point
    QString HomeName;
    std::array<int, 11> QuizScores{}, QuizDone{};
    int QuizIndex = 10;
    // The camera's position along Z (negative), read and set through the 3D
    // view while it has a camera; the pin sphere's place in the Earth's frame.
    std::function<double()> CameraZPosition;
    std::function<void(double)> SetCameraZPosition;
    std::function<void(double x, double y, double z)> PlacePinMarker;

    // ---------------------------------------------------------------- forecast and Kp (Form_Forecast.cpp)
    void GetKp3DayButtonClick();
    bool GetCurrentKp3Day();
    int Find3DKpIndex(TDateTime t) const;
    void ForecastChange();
    void KpIndexChange();
    void Make3DayKpPlot();
    void Image29Click(bool fromUser);
    void Image30Click();
    double KpValue = 3.0, KpNow = 3.0, KpNext3h = 3.0, KpNext6h = 3.0;
    int KpSource = 0;
    bool ForecastValid = false;
    int ForecastIndex = 0;
    int ForecastCounter = -1;
    TDateTime LastForecastTime = 0;
    std::array<double, 24> ForecastTimes{}, ForecastKp{};
    QString ForecastStatusText;
    QString ForecastRationale, ForecastNote;
    // The slot of the present moment while it began at most 3 hours ago, or -1.
    int Find3DKpIndexNow() const;
    // Starts the download of the forecast (one at a time); its outcome is
    // installed by ApplyForecastBody.
    void Download3DayAnonymeousNOAA();
    void ForecastDownloadFinished(const forecast::DownloadOutcome& outcome);
    void ApplyForecastBody(const forecast::ParsedForecast& body);
    QString StormScaleText(double kp) const;
    static QRgb KPColor(double kpIndex, std::uint8_t alpha);
    // The "Kp = " texts and the dial pictures and handlers.
    void CreateForecastControls();
    void KpDialDown(ImageView* face, Qt::MouseButton button, QPointF pos);
    // Sets the Kp from a pointer position on a dial face (stops the live clock).
    bool SetKpFromDial(ImageView* face, QPointF pos);
    void KpDialMove(ImageView* face, Qt::MouseButtons buttons, QPointF pos);
    void KpDialUp(ImageView* face, Qt::MouseButton button, QPointF pos);
    // The present moment in UT.
    TDateTime ForecastNowUt() const;
    double KpMin3Day = 0, KpMax3Day = 0;
    int StormIntervalCount = 0;
    TextLabel *Text5 = nullptr, *Text4 = nullptr;  // "Kp = " under the 3D and SKY dials
    forecast::ForecastDownload* ForecastDownloader = nullptr;
    int ForecastCacheWrites = 0;  // forecast cache rewrites asked for by a download

    // ---------------------------------------------------------------- time selection (Form_Time.cpp)
    // "hh:mm" of the present UT day at a slider value (seconds of the day).
    QString TimeOfDayText(int sliderValue) const;
    void TimeOfDay1Tracking();
    void TimeOfDay2Tracking();
    // sender: the slider the user moved, or another caller.
    void TimeOfDay1Click(const QObject* sender);
    void TimeOfDay2Click(const QObject* sender);
    // A press on the three-day Kp chart picks the slot of its column.
    void Image58MouseDown(Qt::MouseButton button, QPointF pos);
    void ConnectTimeControls();
    // HourIndex, the hour column picked on a chart, belongs to the SUN tab's tables.

    // ---------------------------------------------------------------- help page (Form_Help.cpp)
    // Writes the help page and its figures into the data folder on the first
    // visit of the "?" tab (never over an existing page) and shows it.
    void LoadHELP();
    void ShowHelpPage();
    // The help view has its first page: it takes the place of the waiting text.
    void WebBrowser1DidFinishLoad();
    void ConnectHelpControls();

    // ---------------------------------------------------------------- web links (Form_Links.cpp)
    // The info icons: check the page of InfoURL, then open it once a run.
    void Image2Click();
    void Image22Click();
    void Image67Click();  // the weather map of the site
    void Image68Click();  // the forecast agency's home page
    void yrClick();
    void Image61Click();
    // The answer of the check of a page: opens it (once a run) or reports
    // "No Internet" and switches the info icons off.
    void LinkChecked(const QString& url, bool ok);
    void OpenURL(const QString& url);
    void ConnectLinkControls();

    // ---------------------------------------------------------------- auroral ovals (Form_Ovals.cpp)
    void LoadStarkovCoefficients();
    void MakeMagRotationMatrices();
    void MakeOvals();
    // The oval model's state (coefficients, poles, matrices, oval points) and
    // the meshes it builds for the globe.
    forecast::OvalState Ovals;
    forecast::OvalMeshes OvalMeshes;
    double& MagNorthPoleLat = Ovals.MagNorthPoleLat;
    double& MagNorthPoleLon = Ovals.MagNorthPoleLon;
    double& MagSouthPoleLat = Ovals.MagSouthPoleLat;
    double& MagSouthPoleLon = Ovals.MagSouthPoleLon;
    std::int32_t& MagEpochIndex = Ovals.MagEpochIndex;

    // ---------------------------------------------------------------- the oval from the site (Form_OvalViews.cpp)
    // The oval icon Image10 (an aurora compass of the site under the camera,
    // with the share of the sky the oval covers in Text9) and the oval
    // overlay Image65 of the sky chart; MakeOvalIcon and MakeOvalSkyImage
    // draw them (declared with the other views further down).
    void CreateOvalViewControls();
    void OvalIconAssign(const QImage& picture);
    void OvalSkyImageAssign(const QImage& picture);
    // The oval icon opens the SKY tab.
    void Image10Click();
    double OvalCoverage = 0;      // percent of the icon's sky disc the oval covers
    TextLabel* Text9 = nullptr;   // "N%" in the middle of Image10

    // ---------------------------------------------------------------- 3D globe (Form_Globe.cpp)
    void CreateViewport3D(QWidget* page);
    // Something in the 3D scene changed: the view draws a new frame.
    void SceneChanged();
    void PlaceSolarSystem();
    void GotoButtonClick();
    void SetPlanetMaterials();
    // Texture of a material of the 3D scene ("LightMaterialSourceEarth", ...)
    // and visibility of a scene node ("SphereEarth", "Starmap", ...).
    void SetSceneTexture(const QString& material, const QImage& image);
    void SetSceneNodeVisible(const QString& node, bool visible);
    // Navigation of the camera rig (pixel positions in the viewport).
    void Viewport3DMouseDown(Qt::MouseButton button, QPointF pos);
    void Viewport3DMouseMove(Qt::MouseButtons buttons, QPointF pos);
    void Viewport3D1MouseUp(Qt::MouseButton button, QPointF pos);
    void Viewport3DMouseWheel(int wheelDelta);
    void ZoomCamera(bool zoomIn);
    void Image3Click();
    void Image4Click();
    // The home icons: back from a visited body, then the flight home.
    void GoHome1();
    // A gesture event: id 259 zoom (pinch), 260 pan; flags GestureBeginFlag,
    // GestureEndFlag; location in viewport pixels; distance of the fingers.
    static constexpr int GestureZoomId = 259, GesturePanId = 260;
    static constexpr int GestureBeginFlag = 1, GestureEndFlag = 2;
    void ViewPortGesture(int gestureId, int flags, QPointF location, int distance, bool& handled);
    scene3d::TLatLonString Convert2DegMinSec(double latitude, double Longitude) const;
    void EnableBodyHitTest();
    void DisableBodyHitTest();
    // The render event of the Earth sphere: markers and overlay lines.
    void SphereEarthRender();
    // Steps the rig animations by the time passed since the last step.
    void StepSceneAnimations();
    // The nearest hit-testable body under a viewport pixel.
    scene3d::Node* PickSceneNode(QPointF pos) const;
    std::unique_ptr<scene3d::Scene> Scene3D;  // the scene of Viewport3D1
    Viewport3D* GlobeView = nullptr;         // Viewport3D1 when OpenGL 3.3 is available
    QTimer* SceneAnimationTimer = nullptr;
    QElapsedTimer SceneAnimationClock;
    scene3d::TLidar LIDAR, LIDAR2;             // star and body targets of the laser
    QPointF FDown, MDown;                      // last drag position; press position
    bool VMouseDown = false;                   // a button is held over the viewport
    std::int32_t FLastDistance = 0;            // previous pinch distance
    QVector3D CameraTargetPos;                 // absolute position of the camera's target

    // ---------------------------------------------------------------- file warnings and the stations in force (Form_Warnings.cpp)
    // The warnings about the data files whose cause still holds ("Data folder
    // not writable ...", "Stations not readable ..."), in that order.
    QStringList StandingWarnings() const;
    // Shows the standing warnings in the status line once start-up is done
    // (the start-up texts would replace them at once before that).
    void ShowStandingWarnings();
    bool DataFolderIncomplete = false;  // the folder could not be created or filled at start
    bool StationsFallback = false;      // the built-in stations stand in for an unreadable file
    bool StationsChanged = false;       // the user changed the station list in this run
    // Warnings about files of the folder that are not read this run (a link
    // in place of the file, a map or help page too large), their built-in
    // copies standing in; each text once, in the order they were found.
    QStringList FileWarnings;
    void AddFileWarning(const QString& text);
    // Notes a file the writers could not save ("Settings", "Stations", "Scores").
    void NoteNotSaved(const QString& what);
    // The files whose built-in copy stands in because the entry is a link;
    // their "not writable" warning would say the same again.
    QStringList LinkedFiles;
    // The files the close could not write ("Settings", "Stations").
    QStringList NotSaved;
    // The forecast cache is no forecast (a value that is not a number, slot
    // times that do not increase, a link): the hourly check downloads again
    // until a download has replaced the table.
    bool ForecastCacheDamaged = false;
    int StoredStationIndex = 1;         // the station choice the settings file held
    // Set when the close begins: from then on the first-show work and the
    // one-time start-up step (flight home, welcome) no longer start, even
    // when the goodbye wait lets their turn come.
    bool ClosingDown = false;

    // ---------------------------------------------------------------- banners and hover fades (Form_Banners.cpp)
    // The info banner Rectangle13 at the foot of the 3D view, the space-weather
    // ticker band Rectangle3 at its left edge, the ready fade of the SUN tab's
    // background, and the opacity fades of the icons under the pointer.
    // Banner positions are layout units: pixels divided by Scale.ScaleY.
    void CreateBanners();
    // Shows Msg in the info banner: it rises in DropDuration seconds, rests
    // 3 s and scrolls out to the left in ScrollDuration seconds. A call while
    // the text rises is ignored; a call while it rests or scrolls starts over.
    void ShowInfoText(const QString& Msg, double ScrollDuration, double DropDuration);
    void FloatInfoTextYFinish();
    void FloatInfoTextXFinish();
    // A text the info banner shows once the one it shows now has scrolled
    // out (the start-up warnings, after the start-up hint); empty for none.
    QString InfoTextAfterThis;
    // Slides the note and the forecaster's rationale into the band and speaks
    // the rationale; nothing happens when both are empty.
    void ShowSpaceWeatherTicker();
    void FloatAnimationTextXProcess();
    void FloatAnimationTextYProcess();
    void FloatAnimationTextXFinish();
    void FloatAnimationTextYFinish();
    // The banner button of the 3D tab and the forecast status line of the FCST tab.
    void Image45Click();
    void Text17Click();
    void FloatAnimationPerezFinish();
    // The pointer entered or left a control of the hover table (by its name);
    // the site marker Ball2 of the 3D scene is reported by the 3D view.
    void HoverFadeChange(const HoverFade& row, QWidget* control, bool entered);
    void SceneNodeHover(const scene3d::Node* node);
    ImageView* Image45 = nullptr;                 // the banner button (starts the ticker)
    BannerText *Text7 = nullptr, *Text11 = nullptr;  // info banner text, ticker text
    FloatAnimation *FloatInfoTextY = nullptr, *FloatInfoTextX = nullptr;
    FloatAnimation *FloatAnimationTextX = nullptr, *FloatAnimationTextY = nullptr;
    FloatAnimation* FloatAnimationPerez = nullptr;  // fades Image66 in; the SUN tab's background enables it
    HoverWatcher* HoverWatch = nullptr;
    double OvalSkyOpacity = 0.4;                    // opacity of the oval sky overlay Image65
    bool Ball2Hovered = false;

    // ---------------------------------------------------------------- SUN tab (Form_Sun.cpp)
    // The Sun and Moon tables of the UT day of CalcDateTime at the site, the
    // elevation chart drawn from them into Image59, and the chart's click.
    void CalcMoonSunElevation();
    void MakeSunMoonElevationplot();
    void Image59MouseDown(Qt::MouseButton button, QPointF pos);
    skyviews::SunMoonTables SunMoon;
    int& HourIndex = SunMoon.HourIndex;   // the hour column picked on a chart
    std::array<TDateTime, skyviews::HourCount>& HourTime = SunMoon.HourTime;
    QString Image59Hint;          // the site line the chart was last drawn for

    // ---------------------------------------------------------------- sky colours (Form_SkyColours.cpp)
    // The all-sky colour image under the sky chart (Image14, started by
    // MakePerezAllskyImage) and the SUN tab's sky-brightness background
    // (Image66, started by MakePerezAllsky). A request copies the site, the
    // moment (for the background: HourTime[0] and MinElevation) and hands
    // them to a worker that computes and paints the picture; the window only
    // shows it. Only the newest request of each kind is shown: a picture that
    // arrives after a newer request was made is dropped. A worker still
    // running when the window goes away reports to nobody.
    // Shows the picture of request `request` unless a newer one was made;
    // returns whether it was shown.
    bool AllskyColormapAssign(const QImage& picture, unsigned request);
    bool PerezColormapAssign(const QImage& picture, unsigned request);
    unsigned AllskyRequest = 0, PerezRequest = 0;  // the newest request of each kind
    // Runs a worker's job; empty: on Qt's global thread pool. Tests put a
    // runner here that holds jobs back.
    std::function<void(std::function<void()> job)> SkyColourRunner;

    // ---------------------------------------------------------------- compass and Moon pictures (Form_Compass.cpp)
    // The SKY tab's compass: the rose in Image13a (with Text13, the chart's
    // rotation, in its centre) over the level-horizon disc in Image62; both
    // are 250 x 250 pictures shown at half size.
    void CreateCompassControls();
    void MakeCompass();
    void CompassAssign(const QImage& picture);
    // The horizon disc in the zenith colour of the Sun at SunElevation,
    // SunAzimuth (written into ColormapColor), split by the device attitude
    // from its level reference.
    void MakeCompassHorizon();
    void CompassHorizonAssign(const QImage& picture);
    struct HorizonInputs {
        QRgb colour = 0;
        double pitch = 0, roll = 0;
    } HorizonDrawnFor;  // what the horizon picture in Image62 shows
    // MoonPhaseIndex and MoonPhaseName for CalcDateTime.
    void GetMoonPhase();
    // The Moon picture in Image5 from the Moon's lit fraction in the planet
    // table, MoonPhaseIndex and the site's hemisphere.
    void MakeMoonIcon();
    TextLabel* Text13 = nullptr;  // the chart's rotation, " 0°"
    ImageView* Image5 = nullptr;  // holder of the Moon picture, never shown
    int MoonPhaseIndex = 0;       // 1 waxing, 2 waning
    QString MoonPhaseName;
    // Scratch values shared by the sky drawings: the Sun's place from the
    // last drawing that computed it, and the zenith colour of the sky.
    double SunElevation = 0, SunAzimuth = 0;
    QRgb ColormapColor = 0;

    // ---------------------------------------------------------------- star catalogue (Form_Catalogue.cpp)
    // Builds the star list, then the figure list (astro/Stars.h). With both
    // non-empty it sets StarCatalogLoaded and shows the figure and star counts
    // ("89 Constellations with 764 Stars") in the status lines.
    void LoadStarCatalog();
    // Free the lists (at close). The highlighted figure is an index, so
    // nothing is left pointing into a freed list.
    void FreeStarList();
    void FreeAsterismList();
    // The figure that holds the selected star: a 0-based index into
    // astro::AsterismList, -1 for none. Set by the sky chart and the laser.
    int HighlightedAsterism = -1;
    // The highlighted figure, or null when there is none or the list is not built.
    const astro::AST_REC* HighlightedFigure() const;
    // A copy of the highlighted figure's nodes for the globe overlay; empty when none.
    std::vector<scene3d::FigureNode> HighlightedFigureNodes() const;

    // ---------------------------------------------------------------- sky chart (Form_SkyChart.cpp)
    // The SKY tab's fish-eye chart (MakeSkyView and Image12Click are declared
    // with the later areas below), its picking, rotation, zoom and reset, the
    // compass dial ArcDial1 and the SKY menu's zoom and home icons.
    //
    // One view, SkyView, draws the tab's sky layers under the chart's frame:
    // Image14 (all-sky colour), Image6 (chart), Image65 (oval overlay) turn
    // with the chart; Image13 (compass ring) moves with it for size and place
    // only; the info box Rectangle1 with Text6 is a child of Image6. These
    // are holders that are never shown themselves: hand a new picture to one
    // with SetImage and its opacity with SetOpacity, and the view repaints.
    // Their own geometry and rotation are kept in step with the chart but
    // are not read by the view; the chart's frame is SkyView->ChartRect() and
    // Image6->RotationAngle().
    void CreateSkyChartControls();
    void SkyViewAssign(const QImage& chart);
    // The chart picture shown before the present one: the next chart is
    // drawn into it when no one else holds it any more.
    QImage SkyChartSpare;
    // Places the info box at (X, Y + 8) in the chart's own coordinates with the text Msg.
    void ShowInfo(const QString& Msg, double X, double Y);
    // Pointer on the chart, in the chart's own coordinates.
    void Image6MouseDown(Qt::MouseButton button, QPointF pos);
    void Image6MouseMove(Qt::MouseButtons buttons, QPointF pos);
    void Image6MouseUp(Qt::MouseButton button, QPointF pos);
    void Image6MouseWheel(int wheelDelta);
    void Image20Click();  // zoom out
    void Image21Click();  // zoom in
    // A zoom step of the chart: width and height grow by the change of the
    // gesture's distance since the last step, about the chart's centre.
    struct SkyGesture {
        int GestureID = 0;
        int Flags = 0;       // GestureBeginFlag, GestureEndFlag
        std::int32_t Distance = 0;
    };
    void SkyViewZoom(const SkyGesture& info);
    void SkyViewWheelZoom(bool Up);
    // The compass dial: press, click and change of its value.
    void ArcDial1MouseDown(QPointF pos);
    void ArcDial1Click();
    void ArcDial1Change();
    // The angle of a point about the centre of a W x H control, clockwise
    // from straight up, degrees in 0..360 (straight up comes out as 360).
    static double SkyPointerAngle(QPointF pos, QSizeF size);
    // The chart's size is held between these (pixels).
    static constexpr double SkyChartMinSize = 100;
    double SkyChartMaxSize() const;
    // Sets the chart's frame and gives the ring picture its size and place.
    void PlaceSkyChart(const QRectF& rect);
    // The controls of the SKY tab that the chart's labels keep clear of.
    std::vector<Obstacle> SkyChartObstacles() const;
    void SetSkyRotation(double degrees);
    SkyChartView* SkyView = nullptr;
    ImageView *Image20 = nullptr, *Image21 = nullptr, *Image28 = nullptr;
    TextLabel* Text6 = nullptr;     // the info box's text
    bool FMouseDown = false;        // a press on the chart is held
    float FLastX = 0, FLastY = 0;   // the press position
    double SkyGrabAngle = 0;        // pointer angle at the press, degrees
    SkyGesture SkyZoomGesture;
    std::int32_t SkyLastDistance = 0;  // the chart's own last zoom distance
    double SkyRotation = 0;         // grab offset of the compass dial, degrees
    double ArcDial1Value = 0;       // the dial's angle, counter-clockwise from east
    bool ArcDial1Pressed = false;

    // ---------------------------------------------------------------- exploring the scene (Form_Explore.cpp)
    // Body selection: a press on the Sun, the Moon or a planet (its shell)
    // selects the body: info line, page link, green line, rocket icons and
    // the spoken name. A press on a moon of a planet only names it.
    void SunMouseDown();
    void MoonMouseDown();
    void MercuryMouseDown();
    void VenusMouseDown();
    void MarsMouseDown();
    void JupiterMouseDown();
    void SaturnMouseDown();
    void UranusMouseDown();
    void NeptuneMouseDown();
    void PlutoMouseDown();
    void TitanMouseDown();
    void CanymedeMouseDown();
    void CallistoMouseDown();
    void EuropaMouseDown();
    void IOMouseDown();
    void TritonMouseDown();
    // Selects planet-table entry index (0..9).
    void SelectBody(int index);
    // A press that lands on a node taking hits: true when the node is a body
    // or a moon of a planet (its handler has run; the press is not a drag).
    bool PressSceneBody(scene3d::Node* node);
    // The laser pointer: the laser icons of the 3D and SKY menus, the shot at
    // a viewport point (logical pixels) and the star target by HD number.
    void Image34Click();
    void Image52Click();
    void ShootWithLaser(double X, double Y);
    // A tap on the viewport fires at the last press position.
    void Viewport3D1Tap();
    // The star's laser point and info line; false (outputs untouched) when
    // no star has this HD number.
    bool GetStarInfo(std::int32_t HD, double& X, double& Y, double& Z, QString& Text) const;
    // The fly-to mode: the rocket icons of the 3D and SKY menus and the ten
    // flights, one a body.
    void Image16Click();
    void Image17Click();
    void SunDblClick();
    void MoonDblClick();
    void atmMercuryDblClick();
    void atmVenusDblClick();
    void atmMarsDblClick();
    void atmJupiterDblClick();
    void atmSaturnDblClick();
    void atmUranusDblClick();
    void atmNeptuneDblClick();
    void atmPlutoDblClick();
    void FlyToBody(int index);
    // The quiz of index 0..10 becomes the selected one (QuizIndex and the selector).
    void SelectQuiz(int index);
    void CreateExploreControls();
    ImageView* Image17 = nullptr;  // the SKY menu's rocket icon
    bool PressOnBody = false;      // the last press landed on a body, not on the view

    // ---------------------------------------------------------------- speech and sound (Form_Speech.cpp)
    // The phrase tables, ten phrases each; body phrases begin with the body's name.
    void InitMessageFacts();
    QStringList HomeFacts, GoodbyeFacts;
    QStringList SunFacts, MoonFacts, MercuryFacts, VenusFacts, MarsFacts, JupiterFacts, SaturnFacts,
                UranusFacts, NeptuneFacts, PlutoFacts;
    // A phrase of a table, entry 0..9 with equal chance.
    static QString RandomFact(const QStringList& facts);
    // The four ways to speak: at once while running (stage 2), after 3 s with
    // a sound, the quiz icon and the banner, after 1 s, and after 250 ms even
    // with speech off.
    void SpeakMessage(const QString& text, SpeechSource source = SpeechSource::Other);
    void SpeakMessage2(const QString& text);
    void SpeakMessage3(const QString& text);
    void SpeakMessage4(const QString& text);
    // The speech switch: on while the speaker icons show.
    bool SpeechOn() const;
    void SetSpeechOn(bool on);
    void Image24Click();  // 3D menu: speech off
    void Image26Click();  // SKY menu: speech off
    void Image15Click();  // 3D menu: speech on
    void Image18Click();  // SKY menu: speech on
    // Plays SoundFiles[0] through the media player.
    void StartStartupSound();
    // Plays SoundFiles[n] through the media player.
    void PlaySoundFile(int n);
    void CreateSpeechControls();
    // The spoken texts' delays, owned by the window.
    DelayedCalls* SpeechDelays = nullptr;

    // ---------------------------------------------------------------- device sensors (Form_Sensors.cpp)
    // Created switched off; any of them may be missing on a machine without it.
    void CreateSensors();
    void StopLocationSensor();
    void FreeSensors();
    // The 100 ms sensor poll: smoothed accelerations, headings, roll and pitch.
    void Timer2Timer();
    // A new fix of the location sensor: the first station moves there and
    // the course over ground follows the last three fixes.
    void LocationSensor1LocationChanged(double latitude, double longitude);
    QGeoPositionInfoSource* LocationSensor = nullptr;
    QAccelerometer* MotionSensor = nullptr;
    QMagnetometer* OrientationSensor = nullptr;  // the three-axis compass
    bool LocationSensorActive = false;
    QGeoPositionInfo LastSensorPosition;
    double AccelX = 0, AccelY = 0, AccelZ = 0;
    double HeadingX = 0, HeadingY = 0, HeadingZ = 0;
    double SensorSpeed = 0, SensorHeading = 0;
    UtmTrack UTMTrack;                        // the last three fixes in UTM
    int& LocationFixCount = UTMTrack.count;
    ImageView* Image51 = nullptr;             // level mark on the compass horizon

    // ---------------------------------------------------------------- sky views
    // The oval icon and the chart's oval overlay (Form_OvalViews.cpp), the
    // sky's colours behind the sky chart and the elevation chart
    // (Form_SkyColours.cpp), the sky chart and its reset (Form_SkyChart.cpp).
    void MakeOvalIcon();
    void MakeOvalSkyImage();
    void MakePerezAllskyImage();
    void MakeSkyView();
    void MakePerezAllsky();
    void Image12Click();

    // ---------------------------------------------------------------- quiz (Form_Quiz.cpp)
    // The controls of the QUIZ tab (called while the window's controls are made).
    void CreateQuizControls();
    void CreateQuiz();
    void FreeQuiz();
    void QuizesListBoxChange();
    void StartQuizButtonClick();
    // An answer button was clicked: it is judged at once, and after the
    // pause the next question or the result follows.
    void AltButtonClick(QPushButton* sender);
    void QuizCheckAnswerBody(QPushButton* sender);
    void QuizNextStepBody();
    void ShowNextQuestion();
    void ShowQuizResult();
    // The quiz invitation icon opens the QUIZ tab.
    void Image19Click();
    void Text7Click();
    std::unique_ptr<quiz::THardCodedQuizManager> HardCodedQuizManager;
    quiz::TQuizManager* UsedQuizManager = nullptr;  // the bank the tab uses (HardCodedQuizManager)
    std::unique_ptr<quiz::TQuizGame> QuizGame;
    TextLabel *Quiztitle = nullptr, *Resultpanel = nullptr;
    QPushButton* StartQuizButton = nullptr;
    QPushButton *Alt1Button = nullptr, *Alt2Button = nullptr, *Alt3Button = nullptr, *Alt4Button = nullptr;
    Panel *LED1 = nullptr, *LED2 = nullptr, *LED3 = nullptr, *LED4 = nullptr;  // judgement lamps
    // The pause between an answer and the next step, on a single-shot timer
    // of the window. Every Start begins a new game generation; a step left
    // over from an earlier generation does nothing.
    QTimer* QuizStepTimer = nullptr;
    int QuizPauseMs = 1000;
    unsigned QuizGeneration = 0;
    bool QuizJudging = false;     // an answer is shown judged until the next step
    int QuizPlayedIndex = -1;     // bank index of the quiz being played

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppServices services_;
    void QueueFormActivate();
    bool inResize_ = false;
    int lastAppState_ = Qt::ApplicationActive;
    bool activateQueued_ = false;
    bool activateRun_ = false;
    bool speechOn_ = true;
};

// The pixel of a view's picture under a point of the view (the picture is
// shown fitted into the view), rounded half to even; none without a picture.
std::optional<QPoint> ChartPixelOfClick(const ImageView& view, QPointF pos);
// The hour column 0..24 of a plot of 24 columns from plotLeft, plotWidth
// wide, that holds x strictly between its borders, or -1.
int HourColumnAt(int x, double plotLeft, double plotWidth);
// The column (0..23) of the three-day Kp chart that holds a picture pixel
// strictly between its borders, or -1.
int KpChartColumnAt(QPoint pixel);

// The help page's file name in the data folder.
extern const QString HelpPageFile;

// The weather map of a site: ".../en/map/weather/69.650,18.955".
QString WeatherMapUrl(double latitude, double longitude);

// The one window of the program.
extern TForm1* Form1;

// Runs f, reporting any exception through the window's status line instead
// of letting it reach the event loop. Returns false when f threw.
bool Guarded(TForm1* form, const char* what, const std::function<void()>& f);
// Runs f; when it throws, returns false with the failure's text ("what: ...")
// in `failure`, reporting nothing.
bool RunCaught(const char* what, QString& failure, const std::function<void()>& f);

}  // namespace app
