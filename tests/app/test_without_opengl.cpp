// The window on a display platform without OpenGL (offscreen, minimal, vnc,
// linuxfb): no OpenGL view is made, the 3D tab shows the label saying why,
// and every other tab, the 3D tab's handlers and the close work as anywhere.
#include "AppTestSupport.h"

#include "app/DataFiles.h"
#include "app/Viewport3D.h"
#include "astro/DateTime.h"
#include "astro/Planets.h"
#include "forecast/KpForecast.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QComboBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

const QString NoOpenGLLine = QStringLiteral("The 3D view needs OpenGL 3.3, which this system does not offer.");

TEST(WithoutOpenGL, RasterOnlyPlatformsAreToldApartFromOpenGLOnes)
{
    struct Case {
        const char* platform;
        bool showsOpenGL;
    };
    const Case cases[] = {
        {"offscreen", false}, {"minimal", false}, {"vnc", false},     {"linuxfb", false},
        {"vkkhrdisplay", false}, {"Offscreen", false}, {"xcb", true}, {"wayland", true},
        {"eglfs", true},      {"windows", true},   {"cocoa", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::PlatformShowsOpenGL(QString::fromLatin1(c.platform)), c.showsOpenGL) << c.platform;
}

// Runs the named test of this program again on the offscreen platform, in a
// process of its own, when this one runs on another platform.
bool RunAgainOffscreen(const char* test)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QString::fromLatin1(test)});
    EXPECT_TRUE(p.waitForFinished(240000)) << "the offscreen run did not end";
    const QByteArray out = p.readAll();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    return true;
}

// The number of different colours in a picture of a widget.
int Colours(QWidget* w)
{
    const QImage img = w->grab().toImage();
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            seen.insert(img.pixel(x, y));
    return int(seen.size());
}

void ClickTab(app::TForm1& w, int index)
{
    QTabBar* bar = w.TabControl1->tabBar();
    ASSERT_TRUE(bar->isTabVisible(index));
    ASSERT_TRUE(bar->isTabEnabled(index)) << "tab " << index;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    ASSERT_EQ(w.TabIndex(), index);
    QCoreApplication::processEvents();
}

// Twenty seconds of the program on a platform without OpenGL: the start-up
// tick, nineteen more ticks (the 15-tick block among them), every tab
// visited, the 3D tab's handlers used, then the close with its files.
TEST(WithoutOpenGL, TheWindowRunsEveryTabAndClosesWithItsFiles)
{
    if (RunAgainOffscreen("WithoutOpenGL.TheWindowRunsEveryTabAndClosesWithItsFiles"))
        return;
    apptest::WindowFixture fx;
    fx.now = QDateTime(QDate(2025, 7, 3), QTime(21, 5, 0), QTimeZone::utc());
    auto w = fx.MakeWindow();
    // The clock is held: the test gives every tick itself.
    w->Timer1->setInterval(24 * 3600 * 1000);
    w->resize(480, 760);
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->StartupStage >= 0; }, 30000));
    w->Timer1->stop();

    // No OpenGL view exists; the 3D tab shows the label with its reason.
    EXPECT_TRUE(w->findChildren<app::Viewport3D*>().isEmpty());
    EXPECT_EQ(w->GlobeView, nullptr);
    ASSERT_NE(w->Viewport3D1, nullptr);
    auto* label = w->Viewport3D1->findChild<QLabel*>(QStringLiteral("Viewport3DError"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().startsWith(NoOpenGLLine + QLatin1Char('\n'))) << label->text().toStdString();
    EXPECT_TRUE(label->text().contains(QStringLiteral("offscreen"))) << label->text().toStdString();

    auto tick = [&] {
        fx.now = fx.now.addSecs(1);
        w->Timer1Timer();
        w->Timer1->stop();
        QCoreApplication::processEvents();
    };
    tick();  // the start-up step and the flight home
    ASSERT_EQ(w->StartupStage, 2);
    EXPECT_TRUE(label->isVisible());
    EXPECT_GT(label->width(), 100);
    EXPECT_GT(label->height(), 100);
    // The flight home runs on the scene alone.
    for (int i = 0; i < 400 && w->SceneAnimationTimer->isActive(); ++i)
        w->StepSceneAnimations();

    // A fresh forecast table, so that the FCST tab opens (no request is sent).
    w->ForecastTimes = forecast::SlotTimes(astro::FromUnixMilliseconds(fx.now.toMSecsSinceEpoch()) - 0.1);
    w->ForecastKp.fill(4.0);
    w->LastForecastTime = astro::FromUnixMilliseconds(fx.now.toMSecsSinceEpoch()) - 0.1;
    w->GetKp3DayButtonClick();
    w->Timer1->stop();
    ASSERT_TRUE(w->TabControl1->isTabEnabled(4));

    // The 3D tab's handlers, with no view to draw into.
    w->SelectBody(astro::MarsIndex);
    EXPECT_EQ(w->SelectedBody, astro::MarsIndex);
    w->Image34->Tag = 0;  // the laser on
    w->ShootWithLaser(w->Viewport3D1->width() / 2.0, w->Viewport3D1->height() / 2.0);
    QTest::mouseClick(w->Viewport3D1, Qt::LeftButton, {}, w->Viewport3D1->rect().center());
    w->FlyToBody(astro::MarsIndex);
    for (int i = 0; i < 400 && w->SceneAnimationTimer->isActive(); ++i)
        w->StepSceneAnimations();
    EXPECT_NE(w->Scene3D->CameraZ->target, w->Scene3D->SphereEarth);
    w->GoHome1();
    for (int i = 0; i < 400 && w->SceneAnimationTimer->isActive(); ++i)
        w->StepSceneAnimations();
    EXPECT_EQ(w->Scene3D->CameraZ->target, w->Scene3D->SphereEarth);

    // Every tab in turn, between the ticks.
    const int tabs[] = {2, 3, 4, 5, 7, 1};
    int t = 1;
    for (int tab : tabs) {
        ClickTab(*w, tab);
        tick();
        tick();
        t += 2;
        QWidget* page = w->TabControl1->widget(tab);
        EXPECT_GT(Colours(page), 8) << "tab " << tab << " is not drawn";
    }
    EXPECT_TRUE(w->StarCatalogLoaded);
    EXPECT_TRUE(w->HelpLoaded);
    EXPECT_FALSE(w->Image6->Image().isNull());   // the sky chart
    EXPECT_FALSE(w->Image59->Image().isNull());  // the Sun and Moon chart
    EXPECT_FALSE(w->Image58->Image().isNull());  // the Kp chart
    EXPECT_GT(w->QuizesListbox->count(), 0);
    while (t < 19) {
        tick();
        ++t;
    }
    // The last tick with the 15-tick block: placement, laser target, ovals.
    w->TickCount15 = 15;
    tick();
    EXPECT_EQ(w->TickCount15, 1);
    EXPECT_TRUE(label->isVisible());

    // The close: settings and stations saved, the scores when the window goes.
    const QDir data(w->DataFolder);
    ASSERT_TRUE(QFile::remove(data.filePath(app::datafiles::SettingsFile)));
    ASSERT_TRUE(QFile::remove(data.filePath(app::datafiles::StationsFile)));
    ASSERT_TRUE(QFile::remove(data.filePath(app::datafiles::ScoresFile)));
    QCoreApplication::postEvent(w->windowHandle(), new QCloseEvent);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 30000)) << "the window did not close";
    EXPECT_TRUE(w->CloseQueryDone);
    EXPECT_EQ(w->Text1->Text(), QStringLiteral("Shutdown"));
    EXPECT_TRUE(QFile::exists(data.filePath(app::datafiles::SettingsFile)));
    EXPECT_TRUE(QFile::exists(data.filePath(app::datafiles::StationsFile)));
    w.reset();
    EXPECT_TRUE(QFile::exists(data.filePath(app::datafiles::ScoresFile)));
}

}  // namespace
