// The main window of the program. One class carries the handlers and the
// shared state of the window; its member functions live in one source file
// per area (Form_Startup.cpp, Form_Timer.cpp, Form_Layout.cpp, ...). Handlers
// stay thin and call plain routines of the libraries.
#pragma once

#include "app/AppServices.h"
#include "app/Controls.h"
#include "app/DataFiles.h"
#include "app/Layout.h"
#include "app/SensorReadings.h"
#include "astro/DateTime.h"
#include "astro/Planets.h"
#include "forecast/ForecastDownload.h"
#include "forecast/OvalMeshes.h"
#include "forecast/OvalModel.h"
#include "scene3d/Navigation.h"
#include "scene3d/Scene.h"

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

class QAccelerometer;
class QComboBox;
class QGeoPositionInfoSource;
class QMagnetometer;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QTextBrowser;

namespace app {

class Viewport3D;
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
    QListWidget* QuizesListbox = nullptr;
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
    int HourIndex = 0;  // the hour column picked on a chart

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

    // ---------------------------------------------------------------- 3D globe (Form_Globe.cpp)
    void CreateViewport3D(QWidget* page);
    void PlaceSolarSystem();
    void GotoButtonClick();
    void SetPlanetMaterials();
    // Texture of a material of the 3D scene ("LightMaterialSourceEarth", ...)
    // and visibility of a scene node ("SphereEarth", "Starmap", ...).
    void SetSceneTexture(const QString& material, const QImage& image);
    void SetSceneNodeVisible(const QString& node, bool visible);
    // Loads every map of the scene again (the 3D view's context was made anew).
    void ReloadSceneTextures();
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
    int StoredStationIndex = 1;         // the station choice the settings file held
    // Set when the close begins: from then on the first-show work and the
    // one-time start-up step (flight home, welcome) no longer start, even
    // when the goodbye wait lets their turn come.
    bool ClosingDown = false;

    // ---------------------------------------------------------------- later areas (Form_Pending.cpp)
    void InitMessageFacts();
    void SpeakMessage(const QString& text);
    void ShowInfoText(const QString& text, double seconds, double delay);
    void StartStartupSound();
    // Device sensors (Form_Sensors.cpp): created switched off; any of them
    // may be missing on a machine without it.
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
    void MakeCompass();
    void MakeCompassHorizon();
    void MakeOvalIcon();
    void MakeOvalSkyImage();
    void MakePerezAllskyImage();
    void LoadStarCatalog();
    void MakeSkyView();
    void FreeStarList();
    void FreeAsterismList();
    void GetMoonPhase();
    void LoadHELP();
    void CalcMoonSunElevation();
    void Image12Click();
    void CreateQuiz();
    void FreeQuiz();
    void QuizesListBoxChange();
    QStringList HomeFacts, GoodbyeFacts;  // ten phrases each
    int MoonPhaseIndex = 0;
    QString MoonPhaseName;
    bool SpeechOn() const;
    void SetSpeechOn(bool on);
    const void* HighlightedAsterism = nullptr;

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
// The column (0..23) of the three-day Kp chart that holds a picture pixel
// strictly between its borders, or -1.
int KpChartColumnAt(QPoint pixel);

// The weather map of a site: ".../en/map/weather/69.650,18.955".
QString WeatherMapUrl(double latitude, double longitude);

// The one window of the program.
extern TForm1* Form1;

// Runs f, reporting any exception through the window's status line instead
// of letting it reach the event loop. Returns false when f threw.
bool Guarded(TForm1* form, const char* what, const std::function<void()>& f);

}  // namespace app
