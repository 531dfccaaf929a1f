// The SKY tab's chart in the window: the layered view, the texts the chart
// writes, picking, drag rotation, the compass dial, zoom and reset.
#include "AppTestSupport.h"

#include "app/SkyChartView.h"
#include "astro/Planets.h"
#include "astro/Stars.h"

#include <QApplication>
#include <QBackingStore>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using apptest::WindowFixture;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

constexpr long long PolarisHD = 8890;

struct SkyWindow {
    WindowFixture fx;
    std::unique_ptr<app::TForm1> w = fx.MakeWindow();

    SkyWindow()
    {
        w->resize(320, 529);
        w->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->StartupStage >= 0; }, 30000));
        w->Timer1->stop();
        w->SetTabIndex(2);
        QApplication::processEvents();
        w->LoadStarCatalog();
        w->StartupStage = 2;  // spoken messages on
        w->Timer1->stop();
    }
    ~SkyWindow() { w->StartupStage = 2; }

    QSizeF Shown() const { return w->SkyView->ChartRect().size(); }
    // The chart's own coordinates of a bitmap pixel.
    QPointF AtPixel(double px, double py) const
    {
        return {px * (Shown().width() - 1) / 639.0, py * (Shown().height() - 1) / 639.0};
    }
    // Clears every stored position (as if all lay below the horizon).
    static void ClearPositions()
    {
        for (astro::TStars s = astro::StarList; s; s = s->Next)
            s->X = s->Y = 0;
        for (auto& b : astro::PlanetElements)
            b.X = b.Y = 0;
    }
};

astro::Stars_rec* NthStar(int n)
{
    astro::TStars s = astro::StarList;
    for (int i = 0; s && i < n; ++i)
        s = s->Next;
    return s;
}

}  // namespace

TEST(SkyChartWindow, LayersShareTheChartsFrame)
{
    SkyWindow s;
    auto& w = *s.w;
    ASSERT_NE(w.SkyView, nullptr);
    EXPECT_EQ(w.SkyView->geometry(), w.Rectangle2->rect());
    // After the reset: a square on the page (its size and place follow the
    // controls around it, test_layout_texts.cpp).
    const QRectF r = w.SkyView->ChartRect();
    const double pw = w.Rectangle2->width(), ph = w.Rectangle2->height();
    EXPECT_DOUBLE_EQ(r.height(), r.width());
    EXPECT_GT(r.width(), pw / 2);
    EXPECT_GE(r.left(), 0);
    EXPECT_LE(r.right(), pw);
    EXPECT_GE(r.top(), 0);
    EXPECT_LE(r.bottom(), ph);
    // The holders are never shown themselves; the ring moves with the chart.
    EXPECT_TRUE(w.Image6->isHidden());
    EXPECT_TRUE(w.Image14->isHidden());
    EXPECT_TRUE(w.Image65->isHidden());
    EXPECT_EQ(w.Image13->geometry(), r.toRect());

    w.MakeSkyView();
    EXPECT_EQ(w.Image6->Image().size(), QSize(640, 640));
    EXPECT_TRUE(w.RecText6->Text().startsWith("Sun "));
    EXPECT_TRUE(w.RecText6->Text().contains(" - Moon "));

    // The view paints the layers turned with the chart: a red all-sky
    // picture turned by 90 degrees still covers the view's centre of the chart.
    QImage red(640, 640, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    w.Image14->SetImage(red);
    w.Image6->SetImage(QImage());
    QImage grabbed = w.SkyView->grab().toImage();
    const QPoint c = r.center().toPoint();
    EXPECT_EQ(QColor(grabbed.pixel(c)).red(), 255);
}

TEST(SkyChartWindow, PolarisNearTheCentreAtTheNorthPole)
{
    SkyWindow s;
    auto& w = *s.w;
    w.SiteLatitude = 90;
    w.MakeSkyView();
    int found = 0;
    for (astro::TStars st = astro::StarList; st; st = st->Next) {
        if (st->Info.hd != PolarisHD)
            continue;
        ++found;
        // Declination 89.264: 0.74 degrees from the zenith, 1.9 pixels.
        EXPECT_LE(std::hypot(st->X - 320, st->Y - 320), 3.0);
    }
    EXPECT_GE(found, 1);
}

TEST(SkyChartWindow, SelectedPolarisWritesItsTextsAndShowsTheBox)
{
    SkyWindow s;
    auto& w = *s.w;
    w.SiteLatitude = 69.65;
    w.SelectedStarHD = PolarisHD;
    w.LaserMode = 1;
    w.Rectangle1->show();
    w.MakeSkyView();
    EXPECT_FALSE(w.Rectangle1->isHidden());
    EXPECT_TRUE(w.RecText5->Text().startsWith("Alp UMi  m+2.0 AZ ")) << w.RecText5->Text().toStdString();
    EXPECT_TRUE(w.Text1->Text().startsWith("Alp UMi  m+2.0 RA 02h31'48\" DEC 89.3°"));
    EXPECT_EQ(w.LIDAR.target, w.Text1->Text());
    EXPECT_EQ(w.Text6->Text(), QStringLiteral("Ursa Minor \rLittle Bear"));
    ASSERT_NE(w.HighlightedFigure(), nullptr);
    EXPECT_EQ(w.HighlightedFigure()->Name_EN, "Little Bear");
    // The box stands 8 pixels below the star, in the chart's own coordinates.
    const astro::Stars_rec* polaris = nullptr;
    for (astro::TStars st = astro::StarList; st; st = st->Next)
        if (st->Info.hd == PolarisHD)
            polaris = st;
    ASSERT_NE(polaris, nullptr);
    const double scale = (s.Shown().width() - 1) / 639.0;
    EXPECT_NEAR(w.Rectangle1->x(), polaris->X * scale, 1.0);
    EXPECT_NEAR(w.Rectangle1->y(), polaris->Y * scale + 8, 1.0);

    // A selected body below the horizon: only the line, the box hidden.
    // At a pole a body's elevation is its declination: the pole where Mars
    // stands below the horizon at this moment.
    w.SiteLatitude = astro::PlanetElements[4].DEC > 0 ? -90 : 90;
    w.SelectedBody = 4;
    w.LaserMode = 2;
    w.BodyIndex = 0;
    w.MakeSkyView();
    const QString line = w.RecText5->Text();
    EXPECT_TRUE(line.startsWith("Mars m")) << line.toStdString();
    EXPECT_TRUE(line.contains(" EL -")) << line.toStdString();
    EXPECT_TRUE(w.Rectangle1->isHidden());
    EXPECT_EQ(w.BodyIndex, 4);
    EXPECT_FLOAT_EQ(w.LIDAR2.X, static_cast<float>(astro::PlanetElements[4].X1));
}

TEST(SkyChartWindow, PickingWindowsAndPriorities)
{
    SkyWindow s;
    auto& w = *s.w;
    w.MakeSkyView();
    astro::Stars_rec* first = NthStar(10);
    astro::Stars_rec* later = NthStar(200);
    ASSERT_TRUE(first && later);
    ASSERT_NE(first->Info.hd, later->Info.hd);

    // Two stars within 4 pixels: the earlier in the list wins.
    SkyWindow::ClearPositions();
    first->X = 400, first->Y = 300;
    later->X = 402, later->Y = 300;
    w.Image6MouseDown(Qt::LeftButton, s.AtPixel(404, 304));
    EXPECT_EQ(w.LaserMode, 1);
    EXPECT_EQ(w.SelectedStarHD, first->Info.hd);

    // 5 pixels off the first, 3 off the later one: the later one.
    SkyWindow::ClearPositions();
    first->X = 400, first->Y = 300;
    later->X = 402, later->Y = 300;
    w.Image6MouseDown(Qt::LeftButton, s.AtPixel(405, 300));
    EXPECT_EQ(w.SelectedStarHD, later->Info.hd);
    w.Image6MouseUp(Qt::LeftButton, {});

    // A star and a body 30 pixels away: the body wins, both are spoken.
    s.fx.speech->spoken.clear();
    SkyWindow::ClearPositions();
    first->X = 400, first->Y = 300;
    astro::PlanetElements[5].X = 430;
    astro::PlanetElements[5].Y = 268;
    w.Image6MouseDown(Qt::LeftButton, s.AtPixel(400, 300));
    EXPECT_EQ(w.LaserMode, 2);
    EXPECT_EQ(w.SelectedBody, 5);
    EXPECT_EQ(w.SelectedStarHD, first->Info.hd);
    ASSERT_FALSE(s.fx.speech->spoken.isEmpty());
    EXPECT_EQ(s.fx.speech->spoken.last(), "Jupiter");
    EXPECT_GE(s.fx.speech->spoken.size(), 2);  // the star's figure name came first
    EXPECT_EQ(w.InfoURL, QString::fromStdString(astro::PlanetElements[5].www));
    EXPECT_TRUE(w.Image16->isVisibleTo(w.Image16->parentWidget()));

    // 33 pixels is out of a body's reach: nothing is found, the selection is cleared.
    SkyWindow::ClearPositions();
    astro::PlanetElements[5].X = 433;
    astro::PlanetElements[5].Y = 300;
    const QString line = w.RecText5->Text();
    w.Image6MouseDown(Qt::LeftButton, s.AtPixel(400, 300));
    EXPECT_EQ(w.LaserMode, -1);
    EXPECT_TRUE(w.Rectangle1->isHidden());
    EXPECT_EQ(w.RecText5->Text(), line);
    EXPECT_TRUE(w.Image16->isHidden());

    // Exactly 240 pixels from the centre nothing is picked and the selection
    // stays; at 239 it is cleared first.
    w.LaserMode = 1;
    SkyWindow::ClearPositions();
    w.Image6MouseDown(Qt::LeftButton, s.AtPixel(560, 320));
    EXPECT_EQ(w.LaserMode, 1);
    SkyWindow::ClearPositions();
    w.Image6MouseDown(Qt::LeftButton, s.AtPixel(559, 320));
    EXPECT_EQ(w.LaserMode, -1);
}

TEST(SkyChartWindow, PointerAngles)
{
    const QSizeF sz(200, 200);
    // Straight up is 0, which the reduction into 0..360 writes as 360.
    EXPECT_DOUBLE_EQ(std::fmod(app::TForm1::SkyPointerAngle({100, 50}, sz), 360), 0);
    EXPECT_DOUBLE_EQ(app::TForm1::SkyPointerAngle({150, 100}, sz), 90);
    EXPECT_DOUBLE_EQ(app::TForm1::SkyPointerAngle({100, 150}, sz), 180);
    EXPECT_DOUBLE_EQ(app::TForm1::SkyPointerAngle({50, 100}, sz), 270);
    EXPECT_NEAR(app::TForm1::SkyPointerAngle({150, 50}, sz), 45, 1e-9);
}

TEST(SkyChartWindow, DragTurnsTheChartUnderThePointer)
{
    SkyWindow s;
    auto& w = *s.w;
    const QRectF r = w.SkyView->ChartRect();
    const QPoint c = r.center().toPoint();
    // Press 60 pixels above the centre (outside the horizon circle is fine too).
    QTest::mousePress(w.SkyView, Qt::LeftButton, {}, c + QPoint(0, -60));
    EXPECT_TRUE(w.FMouseDown);
    auto move = [&](QPoint p) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), w.SkyView->mapToGlobal(QPointF(p)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.SkyView, &e);
    };
    move(c + QPoint(60, 0));
    EXPECT_NEAR(w.Image6->RotationAngle(), 90, 1e-6);
    EXPECT_NEAR(w.Image14->RotationAngle(), 90, 1e-6);
    EXPECT_NEAR(w.Image65->RotationAngle(), 90, 1e-6);
    EXPECT_NEAR(w.Image13a->RotationAngle(), 90, 1e-6);
    EXPECT_EQ(w.Text13->Text(), " 90°");
    // The grabbed point is under the pointer again: the same place adds nothing.
    move(c + QPoint(60, 0));
    EXPECT_NEAR(w.Image6->RotationAngle(), 90, 1e-6);
    move(c + QPoint(0, 60));
    EXPECT_NEAR(w.Image6->RotationAngle(), 180, 1e-6);
    move(c + QPoint(-60, 0));
    EXPECT_NEAR(w.Image6->RotationAngle(), 270, 1e-6);
    QTest::mouseRelease(w.SkyView, Qt::LeftButton, {}, c + QPoint(-60, 0));
    EXPECT_FALSE(w.FMouseDown);
    // Moves without a press do nothing.
    move(c + QPoint(0, -60));
    EXPECT_NEAR(w.Image6->RotationAngle(), 270, 1e-6);
    // The turned chart is read back through the same turn: the pixel under a
    // screen point 50 pixels right of the centre lies 50 pixels below the
    // centre of the chart turned by 270 degrees.
    const QPointF back = w.SkyView->ViewToChart(QPointF(c) + QPointF(50, 0));
    EXPECT_NEAR(back.x(), r.width() / 2 + (c.x() - r.center().x()), 1e-6);
    EXPECT_NEAR(back.y(), r.height() / 2 + 50 + (c.y() - r.center().y()), 1e-6);
}

TEST(SkyChartWindow, CompassDialTurnsTheChartFromWhereItStands)
{
    SkyWindow s;
    auto& w = *s.w;
    w.Image6->SetRotationAngle(30);
    w.Image13a->SetRotationAngle(30);
    const QPoint c = w.ArcDial1->rect().center();
    QTest::mousePress(w.ArcDial1, Qt::LeftButton, {}, c + QPoint(0, -40));
    // Grabbing does not make the chart jump.
    EXPECT_NEAR(w.Image13a->RotationAngle(), 30, 1e-6);
    EXPECT_NEAR(w.Image6->RotationAngle(), 30, 1e-6);
    QMouseEvent e(QEvent::MouseMove, QPointF(c + QPoint(40, 0)), w.ArcDial1->mapToGlobal(QPointF(c + QPoint(40, 0))),
                  Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.ArcDial1, &e);
    // A quarter turn clockwise of the pointer turns the chart a quarter clockwise.
    EXPECT_NEAR(w.Image13a->RotationAngle(), 120, 1.5);
    EXPECT_NEAR(w.Image6->RotationAngle(), w.Image13a->RotationAngle(), 1e-9);
    EXPECT_NEAR(w.Image65->RotationAngle(), w.Image13a->RotationAngle(), 1e-9);
    EXPECT_NEAR(w.Image14->RotationAngle(), w.Image13a->RotationAngle(), 1e-9);

    // A click on the dial makes the present attitude the level reference.
    w.DeviceRoll = 3;
    w.DevicePitch = -2;
    w.TravelBearing = 77;
    w.Image64->SetRotationAngle(77);
    QTest::mouseRelease(w.ArcDial1, Qt::LeftButton, {}, c + QPoint(40, 0));
    EXPECT_EQ(w.RollReference, 3);
    EXPECT_EQ(w.PitchReference, -2);
    EXPECT_EQ(w.TravelBearing, 0);
    EXPECT_EQ(w.Image64->RotationAngle(), 0);
}

TEST(SkyChartWindow, ZoomStepsAboutTheCentreAndReset)
{
    SkyWindow s;
    auto& w = *s.w;
    const QRectF r0 = w.SkyView->ChartRect();
    // The globe's pinch leaves its own last distance: the chart's steps stay 25.
    w.FLastDistance = 480;
    w.Image21Click();
    QRectF r = w.SkyView->ChartRect();
    EXPECT_DOUBLE_EQ(r.width(), r0.width() + 25);
    EXPECT_DOUBLE_EQ(r.height(), r0.height() + 25);
    EXPECT_DOUBLE_EQ(r.center().x(), r0.center().x());
    EXPECT_DOUBLE_EQ(r.center().y(), r0.center().y());
    EXPECT_EQ(w.FLastDistance, 480);
    EXPECT_EQ(w.Image13->geometry(), r.toRect());
    w.Image20Click();
    w.Image20Click();
    r = w.SkyView->ChartRect();
    EXPECT_DOUBLE_EQ(r.width(), r0.width() - 25);
    EXPECT_DOUBLE_EQ(r.center().y(), r0.center().y());
    // The wheel: up zooms in, down out.
    w.Image6MouseWheel(120);
    EXPECT_DOUBLE_EQ(w.SkyView->ChartRect().width(), r0.width());
    w.Image6MouseWheel(-120);
    EXPECT_DOUBLE_EQ(w.SkyView->ChartRect().width(), r0.width() - 25);
    // Zooming out keeps the chart at its least size, where a press can still
    // be read in its pixels; the next step in grows it again at once.
    for (int i = 0; i < 40; ++i)
        w.Image20Click();
    EXPECT_DOUBLE_EQ(w.SkyView->ChartRect().width(), app::TForm1::SkyChartMinSize);
    w.Image21Click();
    EXPECT_DOUBLE_EQ(w.SkyView->ChartRect().width(), app::TForm1::SkyChartMinSize + 25);
    // Begin and end flags of a gesture move nothing.
    app::TForm1::SkyGesture g;
    g.GestureID = app::TForm1::GestureZoomId;
    g.Flags = app::TForm1::GestureBeginFlag;
    g.Distance = w.SkyZoomGesture.Distance + 500;
    w.SkyViewZoom(g);
    EXPECT_DOUBLE_EQ(w.SkyView->ChartRect().width(), app::TForm1::SkyChartMinSize + 25);

    // Reset: the page-wide square, no turn anywhere, " 0°".
    w.Image6->SetRotationAngle(123);
    w.Image13a->SetRotationAngle(123);
    w.Image14->SetRotationAngle(123);
    w.Image65->SetRotationAngle(123);
    w.Text13->SetText(" 123°");
    w.SkyRotation = 44;
    w.Image12Click();
    EXPECT_EQ(w.SkyView->ChartRect(), r0);
    EXPECT_EQ(w.Text13->Text(), " 0°");
    for (app::ImageView* v : {w.Image6, w.Image13a, w.Image63, w.Image65, w.Image14})
        EXPECT_EQ(v->RotationAngle(), 0) << v->objectName().toStdString();
    EXPECT_EQ(w.SkyRotation, 0);
    EXPECT_EQ(w.ArcDial1Value, 0);
    EXPECT_TRUE(w.Image63->isHidden());
}

TEST(SkyChartWindow, AFailureStillShowsThePartDrawnAndReportsIt)
{
    SkyWindow s;
    auto& w = *s.w;
    w.Image6->SetImage(QImage());
    // A star whose right ascension cannot be written as hours: its target text fails.
    astro::Stars_rec* star = NthStar(3);
    ASSERT_NE(star, nullptr);
    star->Info.ar = -100000;
    w.SelectedStarHD = star->Info.hd;
    w.LaserMode = 1;
    w.MakeSkyView();
    EXPECT_EQ(w.Text1->Text(), "Failed to update Skyview");
    EXPECT_EQ(w.Image6->Image().size(), QSize(640, 640));
    astro::BuildStarList();
}

TEST(SkyChartWindow, MenuIconsZoomAndFlyHome)
{
    SkyWindow s;
    auto& w = *s.w;
    ASSERT_TRUE(w.Image20 && w.Image21 && w.Image28);
    EXPECT_EQ(w.Image20->parentWidget(), w.Menu2);
    const double before = w.SkyView->ChartRect().width();
    QTest::mouseClick(w.Image21, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(w.SkyView->ChartRect().width(), before + 25);
    QTest::mouseClick(w.Image20, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(w.SkyView->ChartRect().width(), before);
    w.SiteLatitude = 10;
    w.SiteLongitude = 10;
    QTest::mouseClick(w.Image28, Qt::LeftButton);
    EXPECT_EQ(w.SiteLatitude, w.HomeLatitude);
    EXPECT_EQ(w.SiteLongitude, w.HomeLongitude);
}

TEST(SkyChartWindow, ResetFitsTheChartOnAPortraitAndALandscapePage)
{
    SkyWindow s;
    auto& w = *s.w;
    // Portrait: a square as wide as the page would run its labels under the
    // menu column and the turned status line, so the square is narrower
    // (how far its labels keep clear is measured in test_layout_texts.cpp).
    w.Image12Click();
    QRectF r = w.SkyView->ChartRect();
    const double pw = w.Rectangle2->width(), ph = w.Rectangle2->height();
    ASSERT_LE(pw, ph - 48);
    EXPECT_LT(r.width(), pw);
    EXPECT_DOUBLE_EQ(r.height(), r.width());
    EXPECT_GE(r.left(), 0);
    EXPECT_LE(r.right(), pw);

    // Landscape: the page-wide square would run off the page; the chart is as
    // high as the page less the slider's strip, centred across.
    w.resize(1280, 800);
    QApplication::processEvents();
    w.Image12Click();
    r = w.SkyView->ChartRect();
    const double lw = w.Rectangle2->width(), lh = w.Rectangle2->height();
    ASSERT_GT(lw, lh - 48);
    EXPECT_DOUBLE_EQ(r.width(), lh - 48);
    EXPECT_DOUBLE_EQ(r.height(), lh - 48);
    EXPECT_DOUBLE_EQ(r.top(), 0);
    EXPECT_DOUBLE_EQ(r.center().x(), lw / 2);
    EXPECT_GE(r.top(), 0);
    EXPECT_LE(r.bottom(), lh);
}

TEST(SkyChartWindow, ResetIconStandsAtTheLeftEndOfTheSelectionLine)
{
    SkyWindow s;
    auto& w = *s.w;
    ASSERT_NE(w.Image12, nullptr);
    // Not in the menu column any more, but on the line, just left of its text.
    EXPECT_NE(w.Image12->parentWidget(), w.Menu2);
    EXPECT_EQ(w.Image12->parentWidget(), w.RecText5->parentWidget());
    const QRect icon = w.Image12->geometry(), line = w.RecText5->geometry();
    EXPECT_LE(icon.right(), line.left());
    EXPECT_LE(line.left() - icon.right(), 8);
    EXPECT_GE(icon.bottom(), line.top());
    EXPECT_LE(icon.top(), line.top() + 8);
    // The menu column keeps no gap where the icon was: the rocket follows the now icon.
    EXPECT_EQ(w.Image17->geometry().top() - w.Image30->geometry().top(),
              w.Image30->geometry().top() - w.Image52->geometry().top());
    // A click on it resets the zoomed and turned chart.
    const QRectF r0 = w.SkyView->ChartRect();
    w.Image21Click();
    w.Image6->SetRotationAngle(40);
    ASSERT_NE(w.SkyView->ChartRect(), r0);
    QTest::mouseClick(w.Image12, Qt::LeftButton);
    EXPECT_EQ(w.SkyView->ChartRect(), r0);
    EXPECT_EQ(w.Image6->RotationAngle(), 0);
}

// A new picture in one of the chart's layers repaints only the chart's part
// of the page; what the window sends to the screen must still be what a
// repaint of the whole window shows, also with the chart turned (its corners then reach
// beyond its unturned frame).
TEST(SkyChartWindow, TheScreenShowsEachNewLayerPictureAsAWholeRepaintWould)
{
    SkyWindow s;
    auto& w = *s.w;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.SetSkyRotation(37);
    w.MakeSkyView();
    auto settle = [&] {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QTest::qWait(20);
        }
    };
    auto screenAndWhole = [&](const char* when) {
        settle();
        // What the window's backing store holds is what goes to the screen
        // (read there, and not from the screen, which other windows may cover).
        QBackingStore* store = w.backingStore();
        ASSERT_NE(store, nullptr);
        QPaintDevice* device = store->paintDevice();
        ASSERT_NE(device, nullptr);
        if (device->devType() != QInternal::Image)
            GTEST_SKIP() << "the backing store is no picture on this platform";
        const QImage screen = static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
        const QImage whole = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect page(w.SkyView->mapTo(&w, QPoint(0, 0)), w.SkyView->size());
        ASSERT_TRUE(screen.rect().contains(page)) << when;
        ASSERT_TRUE(whole.rect().contains(page)) << when;
        int differing = 0;
        for (int y = page.top(); y <= page.bottom(); ++y)
            for (int x = page.left(); x <= page.right(); ++x)
                differing += screen.pixel(x, y) != whole.pixel(x, y);
        EXPECT_EQ(differing, 0) << when;
    };
    screenAndWhole("after the first chart");

    QImage red(640, 640, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    w.Image14->SetImage(red);
    screenAndWhole("after a red all-sky picture");
    QImage blue(640, 640, QImage::Format_ARGB32_Premultiplied);
    blue.fill(Qt::blue);
    w.Image14->SetImage(blue);
    screenAndWhole("after a blue all-sky picture");

    // The next second's chart, with a star selected.
    w.CalcDateTime += 1.0 / 86400;
    w.SelectedStarHD = PolarisHD;
    w.LaserMode = 1;
    w.MakeSkyView();
    screenAndWhole("after the next chart");

    // Without the chart the centre shows the colour image as it is now:
    // blue, then blue at half strength, then green.
    w.Image6->SetImage(QImage());
    auto centre = [&] {
        const QImage view = w.SkyView->grab().toImage();
        return QColor(view.pixel(w.SkyView->ChartRect().center().toPoint()));
    };
    const QColor full = centre();
    EXPECT_EQ(full.blue(), 255);
    EXPECT_EQ(full.red(), 0);
    w.Image14->SetOpacity(0.5);
    const QColor half = centre();
    EXPECT_NEAR(half.blue(), 128, 40);
    QImage green(640, 640, QImage::Format_ARGB32_Premultiplied);
    green.fill(Qt::green);
    w.Image14->SetImage(green);
    EXPECT_GT(centre().green(), 90);
    EXPECT_LT(centre().blue(), 60);
    screenAndWhole("after a green all-sky picture at half strength");
}

// The chart is drawn into the picture it showed before; a picture someone
// took from the chart image keeps what it showed.
TEST(SkyChartWindow, APictureTakenFromTheChartKeepsItsPixels)
{
    SkyWindow s;
    auto& w = *s.w;
    w.MakeSkyView();
    w.CalcDateTime += 0.05;
    w.MakeSkyView();
    const QImage taken = w.Image6->Image();
    const QImage pixels = taken.copy();
    for (int i = 0; i < 3; ++i) {
        w.CalcDateTime += 0.05;  // the sky turns by 18 degrees each time
        w.MakeSkyView();
        EXPECT_FALSE(w.Image6->Image() == pixels) << i;
    }
    EXPECT_TRUE(taken == pixels);
}
