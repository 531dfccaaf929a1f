// The SKY tab's sky chart in the window: drawing it for the site and the
// moment, the selection texts and targets it writes, picking a star or body
// under the pointer, turning the chart by drag or compass dial, zooming it
// and resetting it. The drawing itself is skyviews::DrawSkyChart.
#include "app/TForm1.h"

#include "app/Icons.h"
#include "app/SkyChartView.h"
#include "astro/Angles.h"
#include "astro/Planets.h"
#include "astro/SkyColor.h"
#include "skyviews/SkyChart.h"
#include "skyviews/SkyProjection.h"

#include <QAccelerometer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace app {

namespace {

// A bitmap coordinate as a whole pixel (ties to even); out of the 32-bit
// range, or NaN, is an error.
std::int32_t CheckedPixel(double v)
{
    const double r = std::nearbyint(v);
    if (!std::isfinite(r) || r > std::numeric_limits<std::int32_t>::max() ||
        r < std::numeric_limits<std::int32_t>::min())
        throw std::range_error("sky chart pixel out of range");
    return static_cast<std::int32_t>(r);
}

QString RotationText(double degrees)
{
    const double r = std::nearbyint(degrees);
    return QStringLiteral(" ") + QString::number(std::isfinite(r) ? static_cast<long long>(r) : 0) +
           QStringLiteral("\u00B0");
}

// The picture size the chart image shows (640 x 640 once a chart was drawn).
QSize ChartBitmapSize(const ImageView& chart)
{
    return chart.Image().isNull() ? QSize(skyviews::SkyChartSize, skyviews::SkyChartSize) : chart.Image().size();
}

}  // namespace

void TForm1::CreateSkyChartControls()
{
    if (SkyView)
        return;
    // The info box: no fill and no sides, its text white at 0.9.
    Rectangle1->SetFill(Qt::transparent);
    Rectangle1->hide();
    Rectangle1->resize(160, 64);
    Text6 = new TextLabel(QStringLiteral("Text6"), Rectangle1);
    Text6->SetColor(Qt::white);
    Text6->SetOpacity(0.9);
    Text6->SetAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image13->SetOpacity(0.4);
    SkyView = new SkyChartView(QStringLiteral("SkyView"), Rectangle2, Image14, Image6, Image65, Image13, Rectangle1,
                               Text6);
    Layout.Add(SkyView, QRectF(0, 0, DesignWidth, DesignHeight), ScaleKind::None, Place::Client);
    connect(SkyView, &SkyChartView::ChartMouseDown, this, [this](Qt::MouseButton b, QPointF pos) {
        Guarded(this, "Sky chart", [this, b, pos] { Image6MouseDown(b, pos); });
    });
    connect(SkyView, &SkyChartView::ChartMouseMove, this, [this](Qt::MouseButtons b, QPointF pos) {
        Guarded(this, "Sky chart", [this, b, pos] { Image6MouseMove(b, pos); });
    });
    connect(SkyView, &SkyChartView::ChartMouseUp, this, [this](Qt::MouseButton b, QPointF pos) {
        Guarded(this, "Sky chart", [this, b, pos] { Image6MouseUp(b, pos); });
    });
    connect(SkyView, &SkyChartView::ChartWheel, this, [this](int delta, QPointF) {
        Guarded(this, "Sky chart", [this, delta] { Image6MouseWheel(delta); });
    });
    // The page the view fills was laid out again: the chart starts over at its size.
    connect(SkyView, &SkyChartView::Resized, this, [this] {
        if (StartupStage >= 0)
            Guarded(this, "Sky chart", [this] { Image12Click(); });
    });

    // The compass dial: invisible, over the rose.
    ArcDial1->SetOpacity(0);
    ArcDial1->setCursor(Qt::OpenHandCursor);
    ArcDial1->raise();
    auto dialValue = [this](QPointF pos) {
        // Counter-clockwise from east, as the pointer stands about the dial's centre.
        const double cx = ArcDial1->width() / 2.0, cy = ArcDial1->height() / 2.0;
        const double v = astro::Modulo(std::atan2(cy - pos.y(), pos.x() - cx) * astro::RadToDeg, 360);
        if (v != ArcDial1Value) {
            ArcDial1Value = v;
            ArcDial1Change();
        }
    };
    connect(ArcDial1, &ImageView::MouseDown, this, [this, dialValue](Qt::MouseButton b, QPointF pos) {
        Guarded(this, "Compass dial", [&] {
            ArcDial1MouseDown(pos);
            if (b == Qt::LeftButton) {
                ArcDial1Pressed = true;
                dialValue(pos);
            }
        });
    });
    connect(ArcDial1, &ImageView::MouseMove, this, [this, dialValue](Qt::MouseButtons b, QPointF pos) {
        if (ArcDial1Pressed && (b & Qt::LeftButton))
            Guarded(this, "Compass dial", [&] { dialValue(pos); });
    });
    connect(ArcDial1, &ImageView::MouseUp, this, [this](Qt::MouseButton, QPointF) { ArcDial1Pressed = false; });
    connect(ArcDial1, &ImageView::Clicked, this, [this] { Guarded(this, "Compass dial", [this] { ArcDial1Click(); }); });

    // The SKY menu's home and zoom icons below its rocket.
    auto icon = [this](const QString& name, IconKind kind, int row) {
        auto* v = new ImageView(name, Menu2);
        v->SetImage(MenuIcon(kind));
        v->setCursor(Qt::PointingHandCursor);
        v->SetOpacity(0.5);
        Layout.Add(v, QRectF(2, 2 + row * 48, 44, 44), ScaleKind::Min);
        return v;
    };
    Image28 = icon(QStringLiteral("Image28"), IconKind::Home, 5);
    Image21 = icon(QStringLiteral("Image21"), IconKind::ZoomIn, 6);
    Image20 = icon(QStringLiteral("Image20"), IconKind::ZoomOut, 7);
    connect(Image28, &ImageView::Clicked, this, [this] { Guarded(this, "Home", [this] { GoHome1(); }); });
    connect(Image21, &ImageView::Clicked, this, [this] { Guarded(this, "Sky zoom", [this] { Image21Click(); }); });
    connect(Image20, &ImageView::Clicked, this, [this] { Guarded(this, "Sky zoom", [this] { Image20Click(); }); });
    connect(Image12, &ImageView::Clicked, this, [this] { Guarded(this, "Sky reset", [this] { Image12Click(); }); });
}

// ------------------------------------------------------------------ the chart

void TForm1::MakeSkyView()
{
    // The picture of the chart before last, to be drawn over.
    QImage chart = std::move(SkyChartSpare);
    SkyChartSpare = QImage();
    bool drawing = false;
    try {
        // The Sun's place and the zenith colour; the level horizon under the rose.
        astro::BodyAzimuthAltitude(astro::SunIndex, SunAzimuth, SunElevation, SiteLatitude, SiteLongitude,
                                   CalcDateTime);
        ColormapColor = astro::SkyColor(SunElevation, SunAzimuth, 90, 0);
        if (!MotionSensor || !MotionSensor->isActive())
            MakeCompassHorizon();
        // The Moon's place, phase and picture.
        double moonAz = 0, moonEl = 0;
        astro::BodyAzimuthAltitude(astro::MoonIndex, moonAz, moonEl, SiteLatitude, SiteLongitude, CalcDateTime);
        GetMoonPhase();
        MakeMoonIcon();

        skyviews::SkyChartInputs in;
        in.SiteLatitude = SiteLatitude;
        in.LocalSiderealDegrees = GMSTDegrees + SiteLongitude;
        in.GMSTDegrees = GMSTDegrees;
        in.SelectedStarHD = SelectedStarHD;
        in.SelectedBody = SelectedBody;
        in.LaserMode = LaserMode;
        in.KpValue = KpValue;
        in.FigureLines = Image52->Tag == 0;
        in.SunElevation = SunElevation;
        in.SunAzimuth = SunAzimuth;
        in.MoonElevation = moonEl;
        in.MoonAzimuth = moonAz;
        in.MoonPicture = Image5->Image();
        in.MoonPhaseName = MoonPhaseName;
        in.ConstellationSphereRadius = Scene3D && Scene3D->Aster ? Scene3D->Aster->scale.x() / 2.0 : 0.0;

        drawing = true;
        const skyviews::SkyChartResult r =
            skyviews::DrawSkyChart(in, astro::StarList, astro::AsterismList, astro::PlanetElements, chart);

        if (r.HighlightedAsterism)
            HighlightedAsterism = *r.HighlightedAsterism;
        if (r.InfoText) {
            // From the bitmap's pixels to the chart's own coordinates.
            const QSize bmp = ChartBitmapSize(*Image6);
            const QSizeF shown = SkyView->ChartRect().size();
            ShowInfo(*r.InfoText, r.InfoPixel.x() / (bmp.width() - 1) * (shown.width() - 1),
                     r.InfoPixel.y() / (bmp.height() - 1) * (shown.height() - 1));
        }
        if (r.SelectionLine)
            RecText5->SetText(*r.SelectionLine);
        if (r.StarTarget) {
            LIDAR.X = r.StarTarget->X;
            LIDAR.Y = r.StarTarget->Y;
            LIDAR.Z = r.StarTarget->Z;
            LIDAR.target = r.StarTarget->Text;
            Text1->SetText(LIDAR.target);
        }
        if (r.BodySelected) {
            BodyIndex = SelectedBody;
            const astro::TOrbital_Elements& b = astro::PlanetElements.at(static_cast<std::size_t>(SelectedBody));
            LIDAR2.X = static_cast<float>(b.X1);
            LIDAR2.Y = static_cast<float>(b.Y1);
            LIDAR2.Z = static_cast<float>(b.Z1);
        }
        RecText6->SetText(r.StatusLine);
        if (!r.SelectionDrawn)
            Rectangle1->hide();
        SkyView->SetNextChartChangingRadius(r.ChangingRadius);
        SkyViewAssign(chart);
    } catch (...) {
        // The part drawn before the failure is still shown.
        if (drawing && !chart.isNull())
            SkyViewAssign(chart);
        Text1->SetText(QStringLiteral("Failed to update Skyview"));
    }
}

void TForm1::SkyViewAssign(const QImage& chart)
{
    // The chart's view repaints when its picture changes. The picture it
    // showed is kept for the next chart.
    QImage shown = Image6->Image();
    Image6->SetImage(chart);
    SkyChartSpare = std::move(shown);
}

void TForm1::ShowInfo(const QString& Msg, double X, double Y)
{
    Text6->SetAlignment(Qt::AlignLeft | Qt::AlignTop);
    const double x = std::isfinite(X) ? X : 0, y = std::isfinite(Y) ? Y : 0;
    Rectangle1->move(CheckedPixel(x), CheckedPixel(y + 8));
    Text6->SetText(Msg);
    SkyView->update();
}

// ------------------------------------------------------------------ picking and rotation

double TForm1::SkyPointerAngle(QPointF pos, QSizeF size)
{
    const double a =
        std::atan2(size.width() / 2.0 - pos.x(), size.height() / 2.0 - pos.y()) * (-180.0 / astro::Pi) + 360.0;
    return astro::Modulo(a, 360);
}

void TForm1::Image6MouseDown(Qt::MouseButton, QPointF pos)
{
    FMouseDown = true;
    Rectangle1->hide();
    Rectangle4->hide();
    SkyView->update();
    FLastX = static_cast<float>(pos.x());
    FLastY = static_cast<float>(pos.y());
    const QSizeF shown = SkyView->ChartRect().size();
    SkyGrabAngle = SkyPointerAngle(pos, shown);

    const QSize bmp = ChartBitmapSize(*Image6);
    const std::int32_t px = CheckedPixel(pos.x() / (shown.width() - 1) * (bmp.width() - 1));
    const std::int32_t py = CheckedPixel(pos.y() / (shown.height() - 1) * (bmp.height() - 1));
    // Inside the horizon circle (radius 237) and a small margin.
    if (std::hypot(px - bmp.width() / 2.0, py - bmp.height() / 2.0) < 240) {
        LaserMode = -1;
        auto rockets = [this](bool visible) {
            Image16->setVisible(visible);
            if (Image17)
                Image17->setVisible(visible);
        };
        rockets(false);
        // The first star of the list within 4 pixels both ways.
        for (astro::TStars s = astro::StarList; s; s = s->Next) {
            if (std::abs(s->X - px) > 4 || std::abs(s->Y - py) > 4)
                continue;
            Rectangle1->show();
            SelectedStarHD = s->Info.hd;
            LaserMode = 1;
            QString page;
            for (const astro::AST_REC* f = astro::AsterismList; f; f = f->Next) {
                if (s->Info.hd < std::numeric_limits<std::int32_t>::min() ||
                    s->Info.hd > std::numeric_limits<std::int32_t>::max() ||
                    !astro::AsterismContainsHD(static_cast<std::int32_t>(s->Info.hd), f->Data))
                    continue;
                SpeakMessage(QString::fromStdString(f->Name_EN));
                page = QString::fromStdString(f->www);
            }
            Image22->SetOpacity(1);
            InfoURL = page;
            break;
        }
        // The first body within 32 pixels both ways; it wins over a star.
        for (int i = 0; i < astro::PlanetCount; ++i) {
            const astro::TOrbital_Elements& b = astro::PlanetElements[static_cast<std::size_t>(i)];
            if (std::abs(b.X - px) > 32 || std::abs(b.Y - py) > 32)
                continue;
            Rectangle1->show();
            SelectedBody = i;
            LaserMode = 2;
            Image22->SetOpacity(1);
            InfoURL = QString::fromStdString(b.www);
            SpeakMessage(QString::fromStdString(b.Name));
            rockets(true);
            break;
        }
    }
    if (StarCatalogLoaded)
        MakeSkyView();
}

void TForm1::Image6MouseMove(Qt::MouseButtons, QPointF pos)
{
    if (!FMouseDown)
        return;
    const double a = SkyPointerAngle(pos, SkyView->ChartRect().size());
    SetSkyRotation(astro::Modulo(Image6->RotationAngle() + (a - SkyGrabAngle), 360));
}

void TForm1::Image6MouseUp(Qt::MouseButton, QPointF) { FMouseDown = false; }

void TForm1::SetSkyRotation(double degrees)
{
    Image6->SetRotationAngle(degrees);
    Image13a->SetRotationAngle(degrees);
    Image65->SetRotationAngle(degrees);
    Image14->SetRotationAngle(degrees);
    Text13->SetText(RotationText(Image13a->RotationAngle()));
    SkyView->update();
}

void TForm1::ArcDial1MouseDown(QPointF pos)
{
    const double cx = ArcDial1->width() / 2.0, cy = ArcDial1->height() / 2.0;
    const double angle = astro::Modulo(std::atan2(cy - pos.y(), cx - pos.x()) * astro::RadToDeg - 180, 360);
    SkyRotation = astro::Modulo(angle - Image13a->RotationAngle(), 360);
}

void TForm1::ArcDial1Click()
{
    RollReference = DeviceRoll;
    PitchReference = DevicePitch;
    TravelBearing = 0;
    Image64->SetRotationAngle(0);
}

void TForm1::ArcDial1Change()
{
    const double angle = astro::Modulo(-ArcDial1Value - SkyRotation, 360);
    Image13a->SetRotationAngle(angle);
    Image6->SetRotationAngle(Image13a->RotationAngle());
    Image65->SetRotationAngle(Image13a->RotationAngle());
    Image14->SetRotationAngle(Image13a->RotationAngle());
    Text13->SetText(RotationText(Image13a->RotationAngle()));
    SkyView->update();
}

// ------------------------------------------------------------------ zoom and reset

void TForm1::Image21Click()
{
    GestureBegun = false;
    Rectangle1->hide();
    Rectangle4->hide();
    SkyZoomGesture.GestureID = GestureZoomId;
    SkyZoomGesture.Distance += 25;
    SkyViewZoom(SkyZoomGesture);
}

void TForm1::Image20Click()
{
    GestureBegun = false;
    Rectangle1->hide();
    Rectangle4->hide();
    SkyZoomGesture.GestureID = GestureZoomId;
    SkyZoomGesture.Distance -= 25;
    SkyViewZoom(SkyZoomGesture);
}

void TForm1::Image6MouseWheel(int wheelDelta) { SkyViewWheelZoom(wheelDelta > 0); }

void TForm1::SkyViewWheelZoom(bool Up)
{
    Rectangle1->hide();
    Rectangle4->hide();
    SkyZoomGesture.GestureID = GestureZoomId;
    SkyZoomGesture.Distance += Up ? 25 : -25;
    SkyViewZoom(SkyZoomGesture);
}

double TForm1::SkyChartMaxSize() const
{
    return std::max(SkyChartMinSize, 8.0 * std::max(Rectangle2->width(), Rectangle2->height()));
}

void TForm1::SkyViewZoom(const SkyGesture& info)
{
    if (info.GestureID != GestureZoomId)
        return;
    if ((info.Flags & (GestureBeginFlag | GestureEndFlag)) == 0) {
        const double d = static_cast<double>(info.Distance) - SkyLastDistance;
        const QRectF old = SkyView->ChartRect();
        const QPointF c = old.center();
        // The size stays within limits: a chart of width 1 or less would
        // divide by zero when a press is read in its pixels.
        const double w = std::clamp(old.width() + d, SkyChartMinSize, SkyChartMaxSize());
        const double h = std::clamp(old.height() + d, SkyChartMinSize, SkyChartMaxSize());
        PlaceSkyChart(QRectF(c.x() - w / 2, c.y() - h / 2, w, h));
    }
    SkyLastDistance = info.Distance;
    SkyZoomGesture.Distance = info.Distance;
    SkyView->update();
}

void TForm1::PlaceSkyChart(const QRectF& rect)
{
    SkyView->SetChartRect(rect);
    const QRect whole = rect.toRect();
    for (ImageView* v : {Image6, Image14, Image65, Image13})
        v->setGeometry(whole);
}

std::vector<Obstacle> TForm1::SkyChartObstacles() const
{
    // The controls over the chart, where the layout puts them on this page
    // (also before the page has placed them itself).
    const QSizeF page = TabItem5->size();
    std::vector<Obstacle> obstacles;
    const auto add = [&](const QWidget* c, bool round = false) {
        if (!c || c->isHidden())
            return;
        const QRectF r = Layout.GeometryOf(c, page, Scale);
        if (!r.isEmpty())
            obstacles.push_back({r.translated(-Rectangle2->pos()), round});
    };
    add(Image13a, true);  // the compass rose with its letters, round in its box
    for (const QWidget* c : std::initializer_list<const QWidget*>{Menu2, RecText1, RecText2, RecText5, Image12,
                                                                  RecText6, Image9, Text4, TimeOfDay2, Text16})
        add(c);
    return obstacles;
}

void TForm1::Image12Click()
{
    GestureBegun = false;
    if (!SkyView)
        return;
    // The chart is a square as wide as the tab, 24 px above the middle. On a
    // page wider than it is high (a desktop window in landscape) that square
    // would run off the top and the bottom, so there it is as high as the
    // page less the slider's strip, centred across.
    const double w = Rectangle2->width(), h = Rectangle2->height();
    const bool landscape = w > h - 48;
    const double preferred = std::clamp(landscape ? h - 48 : w, SkyChartMinSize, SkyChartMaxSize());
    // The horizon's labels must not run under the tab's controls: the chart
    // is made smaller and moved, as little as needed, until the circle of
    // its labels keeps clear of them.
    const double labelsPerSide = skyviews::SkyChartLabelRadius() / skyviews::SkyChartSize;
    const FreeCircle free = LargestFreeCircle(QSizeF(w, h), SkyChartObstacles(), QPointF(w / 2, h / 2 - 24),
                                              preferred * labelsPerSide, 2);
    const double side = std::clamp(free.radius / labelsPerSide, SkyChartMinSize, SkyChartMaxSize());
    PlaceSkyChart(QRectF(free.centre.x() - side / 2, free.centre.y() - side / 2, side, side));
    // The info box scales like the panels of the tab.
    const double s = Scale.ScaleMinLimited;
    Rectangle1->resize(static_cast<int>(std::nearbyint(160 * s)), static_cast<int>(std::nearbyint(64 * s)));
    Text6->resize(Rectangle1->size());
    SkyView->SetInfoTextPixelSize(static_cast<int>(std::nearbyint(13 * s)));
    SkyRotation = 0;
    ArcDial1Value = 0;
    for (ImageView* v : {Image6, Image13a, Image63, Image65, Image14})
        v->SetRotationAngle(0);
    Image63->hide();
    Text13->SetText(RotationText(Image13a->RotationAngle()));
    Image63->SetRotationAngle(Image13a->RotationAngle());
    SkyView->update();
}

}  // namespace app
