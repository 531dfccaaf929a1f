// Design-coordinate layout: every page of the window is designed for
// 320 x 480 pixels below a 49-pixel tab bar. Each control keeps its design
// rectangle and is scaled by one of the window's scale factors; a placement
// rule decides where it stands on the real page.
#pragma once

#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <vector>

namespace app {

constexpr int DesignWidth = 320;
constexpr int DesignHeight = 480;
constexpr int TabBarHeight = 49;

// The six scale factors of the window.
struct ScaleFactors {
    float ScaleX = 1, ScaleY = 1, ScaleXLimited = 1, ScaleYLimited = 1, ScaleMin = 1, ScaleMinLimited = 1;
};

// Scale factors for a client area (pages) of the given size.
ScaleFactors ComputeScaleFactors(double clientWidth, double pagesHeight);
// The client size the window keeps at least: 320 wide, tab bar + 480 high.
QSize MinimumClientSize(int tabBarHeight = TabBarHeight);

enum class ScaleKind { None, X, Y, Min, MinLimited };

// Where a control stands on its page.
enum class Place {
    Design,       // top-left anchored: its design distances to the top and left edges, scaled
    Right,        // top-right anchored
    Bottom,       // bottom-left anchored
    BottomRight,  // bottom-right anchored
    Client,       // fills the page
    Custom,       // computed by a function
};

struct LayoutItem {
    QPointer<QWidget> widget;
    QRectF design;  // design rectangle (page coordinates at 320 x 480)
    ScaleKind scale = ScaleKind::None;
    Place place = Place::Design;
    // For Place::Custom: returns the geometry on a page of the given size.
    std::function<QRectF(const QSizeF& page, const ScaleFactors& f)> custom;
};

class DesignLayout {
public:
    void Add(QWidget* w, QRectF design, ScaleKind scale, Place place = Place::Design);
    // `scale` here only scales the control's text, the rule places it.
    void AddCustom(QWidget* w, QRectF design,
                   std::function<QRectF(const QSizeF& page, const ScaleFactors& f)> rule,
                   ScaleKind scale = ScaleKind::None);
    // Places every control for the given scale factors; each control's page
    // is its parent widget.
    void Apply(const ScaleFactors& f) const;
    // Places only the controls that lie inside `root` (a page that was resized).
    void ApplyWithin(const QWidget* root, const ScaleFactors& f) const;
    // Geometry of one item on a page of the given size.
    static QRectF Geometry(const LayoutItem& item, const QSizeF& page, const ScaleFactors& f);
    const std::vector<LayoutItem>& Items() const { return items_; }
    // Where the rules put a control on a page of the given size; an empty
    // rectangle for a control the layout does not hold.
    QRectF GeometryOf(const QWidget* w, const QSizeF& page, const ScaleFactors& f) const;

private:
    std::vector<LayoutItem> items_;
};

float ScaleOf(ScaleKind k, const ScaleFactors& f);

// Something a circle must keep clear of: a rectangle, or the circle drawn
// in it (a round control in its square box).
struct Obstacle {
    QRectF rect;
    bool round = false;
};

struct FreeCircle {
    QPointF centre;
    double radius = 0;
};

// The largest circle, of radius MaxRadius at most, that lies on the page and
// keeps Gap clear of every obstacle; of the centres that allow it, the one
// nearest Preferred (Preferred itself when the whole MaxRadius fits there).
// The centres tried lie on a grid of a few pixels; the circle returned is
// clear of the obstacles at its own centre. Radius 0 when nothing fits.
FreeCircle LargestFreeCircle(const QSizeF& page, const std::vector<Obstacle>& obstacles, QPointF Preferred,
                             double MaxRadius, double Gap);

}  // namespace app
