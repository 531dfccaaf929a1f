// Layout of the window: the tab control with its pages, every control at its
// design place, scaling to the real size, and the refresh of a tab entered.
#include "app/TForm1.h"

#include "skyviews/ElevationChart.h"

#include "app/Icons.h"

#include <QAccelerometer>
#include <QComboBox>
#include <QMagnetometer>
#include <QListWidget>
#include <QProgressBar>
#include <QResizeEvent>
#include <QTabBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cmath>

namespace app {

namespace {

// The page is made without a parent. Its later addTab call hands it to the tab widget, which then
// owns and deletes it.
QWidget* MakePage(const QString& name)
{
    auto* w = new QWidget;
    w->setObjectName(name);
    // A plain child widget does not paint its own background. Without this flag the black Window
    // colour set below would have no effect.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::black);
    w->setPalette(pal);
    return w;
}

// The view belongs to its parent but has no size or position yet. The caller must also register it
// with Layout, as the callers below do.
ImageView* MakeIconView(const QString& name, IconKind kind, QWidget* parent)
{
    auto* v = new ImageView(name, parent);
    v->SetImage(MenuIcon(kind));
    v->setCursor(Qt::PointingHandCursor);
    return v;
}

}  // namespace

// Gives -1 while the tab control does not exist, so code running early in startup can compare the
// result with a tab number without a null check.
int TForm1::TabIndex() const { return TabControl1 ? TabControl1->currentIndex() : -1; }

// Needs the tab control to exist. A real change of index emits currentChanged and so also runs
// TabControl1Change; setting the index that is already current does nothing.
void TForm1::SetTabIndex(int index) { TabControl1->setCurrentIndex(index); }

// Builds the whole window once, page by page. Controls are created here, but their places are only
// recorded in Layout as design rectangles or as functions; real geometry comes when FormResize
// applies them. The functions passed to AddCustom therefore run later and read the sizes of other
// controls as they stand at that moment. Creation order matters too: among children of one parent,
// a later one lies above an earlier one.
void TForm1::CreateControls()
{
    // The tab height set here feeds the tab bar's size hint. FormResize measures that hint to
    // split the window between tabs and page, so a change here also moves the minimum window
    // height.
    setStyleSheet(QStringLiteral(
        "TForm1, QTabWidget::pane { background: black; border: 0; }"
        "QTabBar::tab { height: 49px; min-width: 20px; padding: 0 4px; color: #dde6ff;"
        "  background: #0d1424; border: 0; font-weight: bold; }"
        "QTabBar::tab:selected { background: #1f3b66; color: white; }"
        "QTabBar::tab:disabled { color: #556; }"
        "QSlider::groove:horizontal { height: 4px; background: #345; border-radius: 2px; }"
        "QSlider::handle:horizontal { width: 16px; margin: -7px 0; border-radius: 8px; background: #9cf; }"
        "QListWidget { background: #0d1424; color: #dde6ff; border: 1px solid #1f3b66; border-radius: 4px; }"
        "QListWidget::item:selected { background: #1f3b66; color: white; }"
        "QProgressBar { background: #0d1424; border: 1px solid #1f3b66; border-radius: 4px; color: #dde6ff;"
        "  text-align: center; }"
        "QProgressBar::chunk { background: #3f7fd0; border-radius: 3px; }"
        "QTextBrowser { background: black; color: #dde6ff; border: 0; }"));
    auto* box = new QVBoxLayout(this);
    // With no margins the tab control is as wide as the window, which lets the menus below align
    // themselves to its right edge.
    box->setContentsMargins(0, 0, 0, 0);
    TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setDocumentMode(true);
    TabControl1->tabBar()->setExpanding(true);
    TabControl1->tabBar()->setUsesScrollButtons(false);
    TabControl1->tabBar()->setElideMode(Qt::ElideNone);
    box->addWidget(TabControl1);

    TabItem3 = MakePage(QStringLiteral("TabItem3"));
    TabItem1 = MakePage(QStringLiteral("TabItem1"));
    TabItem5 = MakePage(QStringLiteral("TabItem5"));
    TabItem7 = MakePage(QStringLiteral("TabItem7"));
    TabItem6 = MakePage(QStringLiteral("TabItem6"));
    TabItem8 = MakePage(QStringLiteral("TabItem8"));
    TabItem2 = MakePage(QStringLiteral("TabItem2"));
    TabItem4 = MakePage(QStringLiteral("TabItem4"));
    // The order of these calls fixes the tab numbers used as plain integers elsewhere: 0 Settings,
    // 1 3D, 2 SKY, 3 SUN, 4 FCST, 5 QUIZ, 6 x, 7 "?". Inserting or moving a page means changing
    // TabControl1Change and the SKY test in GotoButtonClick as well.
    TabControl1->addTab(TabItem3, QStringLiteral("Settings"));
    TabControl1->addTab(TabItem1, QStringLiteral("3D"));
    TabControl1->addTab(TabItem5, QStringLiteral("SKY"));
    TabControl1->addTab(TabItem7, QStringLiteral("SUN"));
    TabControl1->addTab(TabItem6, QStringLiteral("FCST"));
    TabControl1->addTab(TabItem8, QStringLiteral("QUIZ"));
    TabControl1->addTab(TabItem2, QStringLiteral("x"));
    TabControl1->addTab(TabItem4, QStringLiteral("?"));
    // A page that is not current gets its real size only when it is first
    // shown: its controls are placed again then.
    for (QWidget* page : {TabItem3, TabItem1, TabItem5, TabItem7, TabItem6, TabItem8, TabItem2, TabItem4})
        page->installEventFilter(this);
    // A hidden tab keeps its index, so hiding 0 and 6 does not shift the others. FCST, tab 4,
    // stays visible but starts disabled, and TabControl1Change checks that state before it plots.
    TabControl1->setTabVisible(0, false);
    TabControl1->setTabVisible(6, false);
    TabControl1->setTabEnabled(4, false);
    // Selected before the signal is connected, so this first change does not run
    // TabControl1Change, which uses icons and labels created further down.
    TabControl1->setCurrentIndex(1);
    connect(TabControl1, &QTabWidget::currentChanged, this,
            [this](int) { Guarded(this, "Tab change", [this] { TabControl1Change(); }); });

    using SK = ScaleKind;
    using PL = Place;
    auto text = [](const QString& n, QWidget* parent, qreal pt, Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop) {
        auto* t = new TextLabel(n, parent);
        t->SetPointSize(pt);
        t->SetAlignment(a);
        return t;
    };

    // ---- 3D tab
    CreateViewport3D(TabItem1);
    // Viewport3D1 is set by CreateViewport3D, either to the OpenGL view or to the label that
    // replaces it. Being the first child of the page, it lies beneath the texts, icons and banners
    // that follow.
    Layout.Add(Viewport3D1, QRectF(0, 0, DesignWidth, DesignHeight), SK::None, PL::Client);
    Text2 = text(QStringLiteral("Text2"), TabItem1, 9);
    Text2->SetShrinkToFit(true);  // a three-digit longitude still fits the line
    Layout.Add(Text2, QRectF(128, 4, 144, 16), SK::MinLimited);
    Text3 = text(QStringLiteral("Text3"), TabItem1, 9);
    Layout.Add(Text3, QRectF(128, 20, 144, 32), SK::MinLimited);
    // The info line runs along the foot of the view, right of the banner
    // button Image45; the info banner covers both while it shows.
    Text1 = text(QStringLiteral("Text1"), TabItem1, 8, Qt::AlignLeft | Qt::AlignVCenter);
    Text1->SetColor(QColor(0xFF, 0xE0, 0x80));
    Text1->SetOpacity(0.8);
    Layout.Add(Text1, QRectF(TickerBandWidth + 4, 448, DesignWidth - TickerBandWidth - 4, 32), SK::MinLimited,
               PL::Bottom);
    // The oval icon in the top-left corner, 125 x 125 (half its picture's
    // size); the site and clock lines stand beside it as on the SKY tab.
    Image10 = new ImageView(QStringLiteral("Image10"), TabItem1);
    Layout.Add(Image10, QRectF(0, 0, 125, 125), SK::MinLimited);
    Image19 = new ImageView(QStringLiteral("Image19"), TabItem1);
    Image19->hide();
    // Centred across the window and set half its own height below the two text lines. At scale 1
    // in a window 320 wide, with texts 16 and 32 high, x is 160 - 32 = 128 and y is 16 + 32 + 32 =
    // 80.
    Layout.AddCustom(Image19, QRectF(0, 0, 64, 64), [this](const QSizeF&, const ScaleFactors& f) {
        const double s = f.ScaleMinLimited;
        const double w = 64 * s, h = 64 * s;
        return QRectF(width() / 2.0 - w / 2, Text2->height() + Text3->height() + h / 2, w, h);
    });
    // The space-weather ticker band: as high as the view, its text in units
    // of the vertical scale.
    Rectangle3 = new Panel(QStringLiteral("Rectangle3"), QColor::fromRgba(BannerFill), TabItem1);
    Rectangle3->SetOpacity(BannerOpacity);
    Rectangle3->hide();
    Layout.AddCustom(Rectangle3, QRectF(0, TickerBandY, TickerBandWidth, TickerBandHeight),
                     [this](const QSizeF&, const ScaleFactors& f) {
                         // The ticker text does not exist yet when this function is registered,
                         // hence the null test. Its scale is refreshed here so that the text and
                         // the band grow together.
                         if (Text11)
                             Text11->SetUnitScale(f.ScaleY);
                         return QRectF(0, 0, TickerBandWidth * f.ScaleY, Viewport3D1->height());
                     }, SK::Y);
    Text10 = text(QStringLiteral("Text10"), TabItem1, 12, Qt::AlignCenter);
    Text10->SetRotation(-90);
    Layout.AddCustom(Text10, QRectF(0, 0, 20, 300), [this](const QSizeF&, const ScaleFactors& f) {
        // The rotated text is centred on the viewport's height.
        Text10->SetPointSize(12 * f.ScaleY);
        // The label takes 80 % of the view's height and splits the rest above and below. A view
        // 480 high gives a length of 384 starting at 48.
        const double len = Viewport3D1->height() * 0.8;
        return QRectF(0, (Viewport3D1->height() - len) / 2, 20 * f.ScaleY, len);
    });
    Rectangle5 = new Panel(QStringLiteral("Rectangle5"), QColor(10, 20, 40, 150), TabItem1);
    Rectangle5->hide();
    Layout.Add(Rectangle5, QRectF(24, 84, 200, 60), SK::MinLimited);
    HintText = text(QStringLiteral("HintText"), TabItem1, 10, Qt::AlignCenter);
    HintText->hide();
    Layout.Add(HintText, QRectF(30, 200, 240, 60), SK::MinLimited);
    Image7 = new ImageView(QStringLiteral("Image7"), TabItem1);  // Kp dial face
    Layout.Add(Image7, QRectF(110, 318, 80, 80), SK::MinLimited, PL::Bottom);
    Image8 = new ImageView(QStringLiteral("Image8"), TabItem1);  // Kp dial needle
    // The needle covers the dial face exactly. Letting the mouse through means a click on the dial
    // reaches Image7 underneath.
    Image8->setAttribute(Qt::WA_TransparentForMouseEvents);
    Layout.Add(Image8, QRectF(110, 318, 80, 80), SK::MinLimited, PL::Bottom);
    TimeOfDay1 = new TimeSlider(QStringLiteral("TimeOfDay1"), TabItem1);
    Layout.Add(TimeOfDay1, QRectF(24, 416, 200, 24), SK::MinLimited, PL::Bottom);
    Text15 = text(QStringLiteral("Text15"), TabItem1, 10);
    Layout.Add(Text15, QRectF(228, 418, 44, 20), SK::MinLimited, PL::Bottom);
    // The info banner strip along the foot of the view.
    Rectangle13 = new Panel(QStringLiteral("Rectangle13"), QColor::fromRgba(BannerFill), TabItem1);
    Rectangle13->SetOpacity(BannerOpacity);
    Rectangle13->hide();
    Layout.AddCustom(Rectangle13, QRectF(0, InfoBannerY, InfoBannerWidth, InfoBannerHeight),
                     [this](const QSizeF&, const ScaleFactors& f) {
                         if (Text7)
                             Text7->SetUnitScale(f.ScaleY);
                         // Height follows the vertical scale while width and foot come from the
                         // view itself, so the strip stays on the bottom edge at any window shape.
                         const double h = InfoBannerHeight * f.ScaleY;
                         return QRectF(0, Viewport3D1->height() - h, Viewport3D1->width(), h);
                     }, SK::Y);
    amenu = new QWidget(TabItem1);
    amenu->setObjectName(QStringLiteral("amenu"));
    Layout.AddCustom(amenu, QRectF(270, 0, 50, 330), [this](const QSizeF&, const ScaleFactors& f) {
        // The column keeps its shape by using the smaller scale and is then pushed to the right
        // edge. At a scale of 1.5 in a window 480 wide, it is 75 wide and starts at x 405.
        const double w = 50 * f.ScaleMin, h = 330 * f.ScaleMin;
        return QRectF(TabControl1->width() - w, 0, w, h);
    });
    Image2 = MakeIconView(QStringLiteral("Image2"), IconKind::Info, amenu);
    Image24 = MakeIconView(QStringLiteral("Image24"), IconKind::Speaker, amenu);
    Image15 = MakeIconView(QStringLiteral("Image15"), IconKind::SpeakerMuted, amenu);
    Image15->hide();
    Image34 = MakeIconView(QStringLiteral("Image34"), IconKind::Laser, amenu);
    // The same value the Earth's render hook in CreateViewport3D assumes while this icon does not
    // exist, so frames drawn before and after its creation agree.
    Image34->Tag = 1;
    // The clicks of Image1, Image3 and Image4 are connected by a queued call made in
    // CreateViewport3D. They must exist before control returns to the event loop, because that
    // call skips an icon that is still null.
    Image1 = MakeIconView(QStringLiteral("Image1"), IconKind::Home, amenu);
    Image3 = MakeIconView(QStringLiteral("Image3"), IconKind::ZoomIn, amenu);
    Image4 = MakeIconView(QStringLiteral("Image4"), IconKind::ZoomOut, amenu);
    Image16 = MakeIconView(QStringLiteral("Image16"), IconKind::Rocket, amenu);
    Image16->hide();
    {
        // The icon column: 32 x 32 icons at X 10.
        const std::pair<ImageView*, double> icons[] = {{Image2, 10},  {Image24, 55}, {Image15, 55},
                                                       {Image34, 100}, {Image1, 145}, {Image3, 190},
                                                       {Image4, 235}, {Image16, 285}};
        // Image24 and Image15 share the place at y 55 and act as one switch, with Image15 hidden
        // at the start. Image16, also hidden at first, keeps full opacity; its visibility is
        // passed to the globe overlay as RocketVisible.
        for (const auto& [icon, y] : icons) {
            Layout.Add(icon, QRectF(10, y, 32, 32), SK::Min);
            if (icon != Image16)
                icon->SetOpacity(0.5);
        }
    }
    // The 3D tab's now icon sits beside its time slider.
    Image29 = MakeIconView(QStringLiteral("Image29"), IconKind::Now, TabItem1);
    Image29->SetOpacity(0.5);
    Layout.Add(Image29, QRectF(274, 412, 32, 32), SK::MinLimited, PL::Bottom);

    // ---- SKY tab
    Rectangle2 = new Panel(QStringLiteral("Rectangle2"), Qt::black, TabItem5);
    Layout.Add(Rectangle2, QRectF(0, 0, DesignWidth, DesignHeight), SK::None, PL::Client);
    // Four layers of one picture, listed from bottom to top. The two upper ones let the mouse
    // through, so presses over the chart arrive at Image6.
    Image14 = new ImageView(QStringLiteral("Image14"), Rectangle2);  // all-sky colour
    Image6 = new ImageView(QStringLiteral("Image6"), Rectangle2);    // sky chart
    Image65 = new ImageView(QStringLiteral("Image65"), Rectangle2);  // oval overlay
    Image65->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image13 = new ImageView(QStringLiteral("Image13"), Rectangle2);  // compass ring
    Image13->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (ImageView* v : {Image14, Image6, Image65, Image13}) {
        Layout.AddCustom(v, QRectF(0, 64, 320, 284), [](const QSizeF& page, const ScaleFactors&) {
            // The chart keeps its aspect and fills the page below the compass.
            const double top = 64 * std::min(1.0, page.height() / DesignHeight);
            // The top offset shrinks on a page lower than the design height but does not grow
            // beyond 64, and 70 is kept free at the foot. A page 700 high, at or above design
            // height, gives top 64 and height 566. The lower bound of 1 keeps the rectangle valid
            // on a page that has almost no height yet.
            return QRectF(0, top, page.width(), std::max(1.0, page.height() - top - 70));
        });
    }
    Image62 = new ImageView(QStringLiteral("Image62"), TabItem5);
    Image13a = new ImageView(QStringLiteral("Image13a"), TabItem5);
    Image63 = new ImageView(QStringLiteral("Image63"), TabItem5);
    Image64 = new ImageView(QStringLiteral("Image64"), TabItem5);
    ArcDial1 = new ImageView(QStringLiteral("ArcDial1"), TabItem5);
    // The compass stack in the top-left corner: 125 x 125, half its pictures' size.
    for (ImageView* v : {Image62, Image13a, Image63, Image64, ArcDial1})
        Layout.Add(v, QRectF(2, 2, 125, 125), SK::MinLimited);
    RecText1 = text(QStringLiteral("RecText1"), TabItem5, 9);
    RecText1->SetShrinkToFit(true);
    Layout.Add(RecText1, QRectF(128, 4, 144, 16), SK::MinLimited);
    RecText2 = text(QStringLiteral("RecText2"), TabItem5, 9);
    Layout.Add(RecText2, QRectF(128, 20, 144, 32), SK::MinLimited);
    // The selection line, with the chart's reset icon at its left end.
    Image12 = MakeIconView(QStringLiteral("Image12"), IconKind::Reset, TabItem5);
    Image12->SetOpacity(0.5);
    Layout.Add(Image12, QRectF(128, 52, 22, 22), SK::MinLimited);
    RecText5 = text(QStringLiteral("RecText5"), TabItem5, 8);
    RecText5->SetColor(QColor(0xFF, 0xE0, 0x80));
    Layout.Add(RecText5, QRectF(152, 50, 120, 34), SK::MinLimited);  // room for a second line
    RecText4 = text(QStringLiteral("RecText4"), TabItem5, 8);
    Layout.Add(RecText4, QRectF(8, 360, 200, 16), SK::MinLimited, PL::Bottom);
    RecText6 = text(QStringLiteral("Rectext6"), TabItem5, 12, Qt::AlignCenter);
    RecText6->SetRotation(-90);
    Layout.AddCustom(RecText6, QRectF(0, 0, 20, 300), [this](const QSizeF& page, const ScaleFactors& f) {
        RecText6->SetPointSize(12 * f.ScaleY);
        // Between the compass at the top left and the time slider at the
        // foot, so a long status never runs into the compass's labels; room
        // for a second line when the Sun and Moon status is longer than that.
        const double top = (2 + 125 + 6) * f.ScaleMinLimited;
        const double bottom = page.height() - 64 * f.ScaleY;
        return QRectF(0, top, 40 * f.ScaleY, std::max(1.0, bottom - top));
    });
    Rectangle1 = new Panel(QStringLiteral("Rectangle1"), QColor(10, 20, 40, 180), TabItem5);
    Rectangle1->hide();  // the info box of the sky chart, placed by the chart
    Rectangle4 = new Panel(QStringLiteral("Rectangle4"), QColor(10, 20, 40, 180), TabItem5);
    Rectangle4->hide();
    Layout.Add(Rectangle4, QRectF(8, 376, 200, 40), SK::MinLimited, PL::Bottom);
    Rectangle6 = new Panel(QStringLiteral("Rectangle6"), QColor(10, 20, 40, 120), TabItem5);
    Rectangle6->hide();
    Layout.Add(Rectangle6, QRectF(8, 300, 120, 40), SK::MinLimited, PL::Bottom);
    Image9 = new ImageView(QStringLiteral("Image9"), TabItem5);  // SKY Kp dial
    Layout.Add(Image9, QRectF(110, 318, 80, 80), SK::MinLimited, PL::Bottom);
    Image11 = new ImageView(QStringLiteral("Image11"), TabItem5);
    // Same pairing as Image7 and Image8: the upper picture leaves clicks to Image9.
    Image11->setAttribute(Qt::WA_TransparentForMouseEvents);
    Layout.Add(Image11, QRectF(110, 318, 80, 80), SK::MinLimited, PL::Bottom);
    TimeOfDay2 = new TimeSlider(QStringLiteral("TimeOfDay2"), TabItem5);
    Layout.Add(TimeOfDay2, QRectF(24, 416, 200, 24), SK::MinLimited, PL::Bottom);
    Text16 = text(QStringLiteral("Text16"), TabItem5, 10);
    Layout.Add(Text16, QRectF(228, 418, 44, 20), SK::MinLimited, PL::Bottom);
    Menu2 = new QWidget(TabItem5);
    Menu2->setObjectName(QStringLiteral("Menu2"));
    // Four icons, the rocket of the fly-to mode, home, zoom in and zoom out.
    Layout.AddCustom(Menu2, QRectF(272, 0, 48, 8 * 48), [this](const QSizeF&, const ScaleFactors& f) {
        const double w = 48 * f.ScaleMin, h = 8 * 48 * f.ScaleMin;
        return QRectF(TabControl1->width() - w, 0, w, h);
    });
    Image22 = MakeIconView(QStringLiteral("Image22"), IconKind::Info, Menu2);
    Image26 = MakeIconView(QStringLiteral("Image26"), IconKind::Speaker, Menu2);
    Image18 = MakeIconView(QStringLiteral("Image18"), IconKind::SpeakerMuted, Menu2);
    Image18->hide();
    Image52 = MakeIconView(QStringLiteral("Image52"), IconKind::Laser, Menu2);
    Image30 = MakeIconView(QStringLiteral("Image30"), IconKind::Now, Menu2);
    {
        ImageView* icons[] = {Image22, Image26, Image52, Image30};
        // Slots are 48 apart, giving y 2, 50, 98 and 146. Image18 is added separately below
        // because it shares the second slot with Image26 and is hidden at first.
        for (int i = 0; i < 4; ++i) {
            Layout.Add(icons[i], QRectF(2, 2 + i * 48, 44, 44), SK::Min);
            icons[i]->SetOpacity(0.5);
        }
        Image18->SetOpacity(0.5);
        Layout.Add(Image18, QRectF(2, 2 + 48, 44, 44), SK::Min);
    }

    // ---- SUN tab
    Image59 = new ImageView(QStringLiteral("Image59"), TabItem7);
    Layout.Add(Image59, QRectF(0, 0, DesignWidth, DesignHeight), SK::None, PL::Client);
    Image66 = new ImageView(QStringLiteral("Image66"), TabItem7);
    // Image59 beneath must receive the presses, since its MouseDown signal, connected below,
    // drives the chart.
    Image66->setAttribute(Qt::WA_TransparentForMouseEvents);
    Layout.AddCustom(Image66, QRectF(0, 0, 1, 1), [this](const QSizeF&, const ScaleFactors&) {
        // Over the chart's plot frame, where the chart is shown: fitted into
        // Image59 with its aspect kept, centred.
        using namespace skyviews;
        const QSizeF chart = QSizeF(ElevationChartWidth, ElevationChartHeight).scaled(QSizeF(Image59->size()),
                                                                                      Qt::KeepAspectRatio);
        const QPointF origin(Image59->x() + (Image59->width() - chart.width()) / 2,
                             Image59->y() + (Image59->height() - chart.height()) / 2);
        // One factor serves both axes because the fit keeps the aspect. If Image59 is wider than
        // the chart's shape, the spare width is split evenly by origin and the plot offsets are
        // added after it, so this overlay stays on the plot frame.
        const double k = chart.width() / ElevationChartWidth;
        return QRectF(origin.x() + ElevationPlotLeft * k, origin.y() + ElevationPlotTop * k, ElevationPlotWidth * k,
                      ElevationPlotHeight * k);
    });
    Rectangle9 = new Panel(QStringLiteral("Rectangle9"), QColor(0, 0, 0, 0), TabItem7);
    Layout.AddCustom(Rectangle9, QRectF(272, 0, 48, 48), [this](const QSizeF&, const ScaleFactors& f) {
        const double w = 48 * f.ScaleMin;
        return QRectF(TabControl1->width() - w, 0, w, w);
    });
    Image67 = MakeIconView(QStringLiteral("Image67"), IconKind::Globe, Rectangle9);
    Layout.Add(Image67, QRectF(2, 2, 44, 44), SK::Min);
    connect(Image59, &ImageView::MouseDown, this, [this](Qt::MouseButton b, QPointF pos) {
        Guarded(this, "Elevation chart", [this, b, pos] { Image59MouseDown(b, pos); });
    });

    // ---- FCST tab
    Image58 = new ImageView(QStringLiteral("Image58"), TabItem6);
    Layout.Add(Image58, QRectF(0, 0, DesignWidth, DesignHeight), SK::None, PL::Client);
    Rectangle10 = new Panel(QStringLiteral("Rectangle10"), QColor(0, 0, 0, 0), TabItem6);
    Layout.AddCustom(Rectangle10, QRectF(272, 0, 48, 48), [this](const QSizeF&, const ScaleFactors& f) {
        const double w = 48 * f.ScaleMin;
        return QRectF(TabControl1->width() - w, 0, w, w);
    });
    Image68 = MakeIconView(QStringLiteral("Image68"), IconKind::Info, Rectangle10);
    Layout.Add(Image68, QRectF(2, 2, 44, 44), SK::Min);
    Text17 = text(QStringLiteral("Text17"), TabItem6, 8, Qt::AlignCenter);
    Text17->SetColor(QColor(0xB0, 0xFF, 0xB0));
    Layout.AddCustom(Text17, QRectF(10, 448, 300, 28), [](const QSizeF& page, const ScaleFactors& f) {
        // The status line runs across the foot of the page.
        const double h = 28 * f.ScaleMinLimited;
        return QRectF(10, page.height() - 4 * f.ScaleMinLimited - h, page.width() - 20, h);
    }, SK::MinLimited);
    CreateForecastControls();
    CreateCompassControls();
    CreateOvalViewControls();
    CreateSkyChartControls();

    // ---- QUIZ tab
    CreateQuizControls();

    // ---- "?" tab
    Label56 = text(QStringLiteral("Label56"), TabItem4, 10, Qt::AlignCenter);
    Label56->SetText(QStringLiteral("Loads information ..."));
    Layout.Add(Label56, QRectF(20, 200, 280, 40), SK::MinLimited);
    WebBrowser1 = new QTextBrowser(TabItem4);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // Starting hidden is what makes the first load visible: WebBrowser1DidFinishLoad returns at
    // once if the browser already shows, and otherwise swaps Label56 for it.
    WebBrowser1->hide();
    Layout.Add(WebBrowser1, QRectF(0, 0, DesignWidth, DesignHeight), SK::None, PL::Client);

    // ---- settings page
    TabControl2 = new QTabWidget(TabItem3);
    TabControl2->setObjectName(QStringLiteral("TabControl2"));
    TabControl2->addTab(new QWidget, QStringLiteral("Station"));
    TabControl2->addTab(new QWidget, QStringLiteral("About"));
    Layout.Add(TabControl2, QRectF(0, 0, DesignWidth, DesignHeight), SK::None, PL::Client);
    // Parented to the Station page, so both addTab calls must come first. Its geometry is fixed
    // and not registered with Layout, so Layout.Apply does not scale it.
    ComboBoxSite = new QComboBox(TabControl2->widget(0));
    ComboBoxSite->setObjectName(QStringLiteral("ComboBoxSite"));
    ComboBoxSite->setGeometry(10, 10, 300, 30);

    // ---- banners of the 3D tab, the SUN background's fade, hover fades
    CreateBanners();

    // ---- timers
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Milliseconds, so one tick a second once started. Neither timer is started in this method.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Ten ticks a second while running. TabControl1Change stops it on pages other than Settings
    // and SKY.
    Timer2->setInterval(100);

    // Now icons.
    connect(Image29, &ImageView::Clicked, this, [this] { Guarded(this, "Now", [this] { Image29Click(true); }); });
    connect(Image30, &ImageView::Clicked, this, [this] { Guarded(this, "Now", [this] { Image30Click(); }); });
    ConnectTimeControls();
    ConnectLinkControls();
    // Must follow the creation of WebBrowser1, whose signals it connects, and precede the first
    // help page, whose sourceChanged signal reveals the browser.
    ConnectHelpControls();
    // Speech switches and the delays of spoken texts.
    CreateSpeechControls();
    // Laser, rocket icons and the SKY menu's rocket.
    CreateExploreControls();

    setMinimumSize(MinimumClientSize(TabBarHeight));
    // Kept last because the resize event leads to FormResize, which places the registered controls
    // and uses the tab bar, so they must all exist by then.
    resize(DesignWidth, TabBarHeight + DesignHeight);
}

// Turns the window's size into scale factors and places the controls with them. A window below the
// design size is first enlarged, which can re-enter this method through resizeEvent; the inResize_
// flag makes the inner call return early and leaves the work to the outer one.
void TForm1::FormResize()
{
    // Reset before the early returns, so during early startup Scale holds its defaults. A nested
    // call resets it too, which does no harm because the outer call computes it again afterwards.
    Scale = ScaleFactors{};
    if (StartupStage < 0)
        return;
    if (inResize_)
        return;
    inResize_ = true;
    // Clears the flag on each way out, exceptions included. If it stayed set, later resizes would
    // return above without placing anything.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{inResize_};
    const int tabHeight = TabControl1->tabBar()->sizeHint().height();
    // The design height applies to the page alone, so the tab bar's measured height is added. A
    // bar of 49 over a page of 480 would need 529.
    const int minHeight = static_cast<int>(std::nearbyint(tabHeight + static_cast<double>(DesignHeight)));
    int w = width(), h = height();
    if (w < DesignWidth)
        w = DesignWidth;
    if (h < minHeight)
        h = minHeight;
    if (w != width() || h != height())
        resize(w, h);
    // Uses the enlarged w and h and leaves out the tab bar, so the factors describe the page area
    // and are computed from no less than the design size.
    Scale = ComputeScaleFactors(w, h - tabHeight);
    Layout.Apply(Scale);
    // Comes after Apply so that it works with the new sizes. A completed resize therefore also
    // does what this reset handler does.
    Image12Click();
}

// The guard keeps an exception from the layout work inside this handler, since Qt does not support
// exceptions passing through its event delivery.
void TForm1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Guarded(this, "FormResize", [this] { FormResize(); });
}

// Refreshes the page just entered, so that its pictures are rebuilt on entry from current values.
// The tab numbers are those set by the addTab order in CreateControls.
void TForm1::TabControl1Change()
{
    // Stricter than the test in FormResize: at stage 0 the controls are already placed, but a tab
    // change does no work yet.
    if (StartupStage <= 0)
        return;
    const int tab = TabIndex();
    Image2->SetOpacity(0.5);
    Image22->SetOpacity(0.5);
    Image67->SetOpacity(1);
    Image68->SetOpacity(1);
    if (tab == 1) {
        MakeOvals();
        MakeOvalIcon();
        SceneChanged();
    }
    // The sensors and Timer2 serve Settings and SKY, so the other pages switch them off. The
    // sensor pointers may be null. The branch below does not itself switch them on again.
    if (tab != 0 && tab != 2) {
        if (MotionSensor)
            MotionSensor->setActive(false);
        if (OrientationSensor)
            OrientationSensor->setActive(false);
        Timer2->stop();
    } else {
        // The catalogue is loaded on the first visit to Settings or SKY, not at startup. The flag
        // is tested again afterwards: if loading did not succeed, the star chart is skipped, the
        // oval and sky colour pictures are still made, and the next visit tries again.
        if (!StarCatalogLoaded) {
            ShowStatus(QStringLiteral("Installs BSC5 data ...please wait"));
            LoadStarCatalog();
        }
        if (StarCatalogLoaded)
            MakeSkyView();
        MakeOvalSkyImage();
        MakePerezAllskyImage();
    }
    // ShowHelpPage sets HelpLoaded, so later visits keep the page and its scroll position.
    if (tab == 7 && !HelpLoaded)
        LoadHELP();
    if (tab == 3)
        CalcMoonSunElevation();
    // Plots only with valid forecast data and an enabled tab. The tab starts disabled, so
    // something must enable it first.
    if (tab == 4 && TabControl1->isTabEnabled(4) && ForecastValid)
        Make3DayKpPlot();
    HintText->hide();
    // A pinch can end without clearing this flag, because ViewPortGesture returns early on a
    // distance of 0. Left set, it would make GotoButtonClick skip the SKY pictures.
    GestureBegun = false;
    // Settings reopens on its Station page, whichever one was shown last.
    if (tab == 0)
        TabControl2->setCurrentIndex(0);
    Image19->hide();
}

}  // namespace app
