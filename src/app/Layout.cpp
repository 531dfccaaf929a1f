/*
 * Turns design rectangles into widget geometry for the present page size, and finds room for a
 * circle among obstacles. ComputeScaleFactors derives the factors from the client area; Apply or
 * ApplyWithin then walks the items, computes each rectangle in Geometry and moves the widget.
 * GeometryOf runs the same rules without moving anything. The layout stores no factors, so the
 * caller passes them in on each call. LargestFreeCircle stands apart and works on plain
 * rectangles.
 */
#include "app/Layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

ScaleFactors ComputeScaleFactors(double clientWidth, double pagesHeight)
{
    ScaleFactors f;
    f.ScaleX = static_cast<float>(clientWidth / DesignWidth);
    f.ScaleY = static_cast<float>(pagesHeight / DesignHeight);
    // On a page 400 wide ScaleX is 1.25 and the limited factor 1.125; on one 240 wide they are
    // 0.75 and 1.
    f.ScaleXLimited = f.ScaleX <= 1 ? 1.0f : 0.9f * f.ScaleX;
    f.ScaleYLimited = f.ScaleY <= 1 ? 1.0f : 0.9f * f.ScaleY;
    f.ScaleMin = std::min(f.ScaleX, f.ScaleY);
    f.ScaleMinLimited = std::min(f.ScaleXLimited, f.ScaleYLimited);
    return f;
}

QSize MinimumClientSize(int tabBarHeight) { return QSize(DesignWidth, tabBarHeight + DesignHeight); }

float ScaleOf(ScaleKind k, const ScaleFactors& f)
{
    switch (k) {
    case ScaleKind::None: return 1.0f;
    case ScaleKind::X: return f.ScaleX;
    case ScaleKind::Y: return f.ScaleY;
    case ScaleKind::Min: return f.ScaleMin;
    case ScaleKind::MinLimited: return f.ScaleMinLimited;
    }
    return 1.0f;
}

void DesignLayout::Add(QWidget* w, QRectF design, ScaleKind scale, Place place)
{
    items_.push_back(LayoutItem{w, design, scale, place, {}});
}

void DesignLayout::AddCustom(QWidget* w, QRectF design,
                             std::function<QRectF(const QSizeF&, const ScaleFactors&)> rule, ScaleKind scale)
{
    items_.push_back(LayoutItem{w, design, scale, Place::Custom, std::move(rule)});
}

QRectF DesignLayout::Geometry(const LayoutItem& it, const QSizeF& page, const ScaleFactors& f)
{
    const float s = ScaleOf(it.scale, f);
    const QSizeF size(it.design.width() * s, it.design.height() * s);
    // Distances to the page's edges scale with the control, so a group of
    // controls keeps its shape at any size.
    const double left = it.design.x() * s, top = it.design.y() * s;
    // QRectF::right() is x plus width, with no pixel taken off. A design x of 270 and width of 40
    // leave 10 to the right; at scale 1.5 on a page 600 wide a right-anchored control is 60 wide,
    // 15 from the edge, at x 525.
    const double right = (DesignWidth - it.design.right()) * s;
    const double bottom = (DesignHeight - it.design.bottom()) * s;
    switch (it.place) {
    case Place::Design: return QRectF(QPointF(left, top), size);
    case Place::Right: return QRectF(QPointF(page.width() - right - size.width(), top), size);
    case Place::Bottom: return QRectF(QPointF(left, page.height() - bottom - size.height()), size);
    case Place::BottomRight:
        return QRectF(QPointF(page.width() - right - size.width(), page.height() - bottom - size.height()), size);
    case Place::Client: return QRectF(QPointF(0, 0), page);
    case Place::Custom: return it.custom ? it.custom(page, f) : QRectF(QPointF(left, top), size);
    }
    return it.design;
}

QRectF DesignLayout::GeometryOf(const QWidget* w, const QSizeF& page, const ScaleFactors& f) const
{
    for (const LayoutItem& it : items_)
        if (it.widget == w)
            return Geometry(it, page, f);
    return {};
}

void DesignLayout::Apply(const ScaleFactors& f) const { ApplyWithin(nullptr, f); }

void DesignLayout::ApplyWithin(const QWidget* root, const ScaleFactors& f) const
{
    for (const LayoutItem& it : items_) {
        // A destroyed widget reads as null through its QPointer, and one without a parent has no
        // page to measure.
        if (!it.widget || !it.widget->parentWidget())
            continue;
        // isAncestorOf is false for root itself, so root is not moved.
        if (root && !root->isAncestorOf(it.widget))
            continue;
        // The parent is measured now: a container that is itself an item must be added before the
        // controls in it, or they are placed by its old size.
        const QSizeF page = it.widget->parentWidget()->size();
        const QRectF g = Geometry(it, page, f);
        // Set ahead of setGeometry, so a resize handler run by that call already finds the new
        // scale.
        it.widget->setProperty("layoutScale", static_cast<double>(ScaleOf(it.scale, f)));
        it.widget->setGeometry(QRect(static_cast<int>(std::nearbyint(g.x())), static_cast<int>(std::nearbyint(g.y())),
                                     std::max(1, static_cast<int>(std::nearbyint(g.width()))),
                                     std::max(1, static_cast<int>(std::nearbyint(g.height())))));
    }
}

namespace {

// Distance from a point to an obstacle's edge (0 inside a rectangle,
// negative inside a round one).
double Clearance(QPointF c, const Obstacle& o)
{
    if (o.round) {
        const QPointF m = o.rect.center();
        return std::hypot(c.x() - m.x(), c.y() - m.y()) - std::min(o.rect.width(), o.rect.height()) / 2;
    }
    const double dx = std::max({o.rect.left() - c.x(), 0.0, c.x() - o.rect.right()});
    const double dy = std::max({o.rect.top() - c.y(), 0.0, c.y() - o.rect.bottom()});
    return std::hypot(dx, dy);
}

}  // namespace

FreeCircle LargestFreeCircle(const QSizeF& page, const std::vector<Obstacle>& obstacles, QPointF Preferred,
                             double MaxRadius, double Gap)
{
    const double W = page.width(), H = page.height();
    // Written as negations so that NaN is turned away too.
    if (!(W > 0) || !(H > 0) || !(MaxRadius > 0))
        return {Preferred, 0};
    const auto radiusAt = [&](QPointF c) {
        // Negative when the centre is off the page or too near an obstacle; Gap applies to
        // obstacles, not to the page's edges.
        double r = std::min({MaxRadius, c.x(), W - c.x(), c.y(), H - c.y()});
        for (const Obstacle& o : obstacles)
            r = std::min(r, Clearance(c, o) - Gap);
        return r;
    };
    if (radiusAt(Preferred) >= MaxRadius)
        return {Preferred, MaxRadius};
    // A grid of about 320 steps along the longer side, 2 pixels at least.
    const double step = std::max(2.0, std::max(W, H) / 320.0);
    const int nx = static_cast<int>(W / step), ny = static_cast<int>(H / step);
    double best = 0;
    // The first pass finds only the largest radius, which the second needs to judge the centres. A
    // page of 960 x 600 has a step of 3 and 321 x 201 centres in each pass.
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j)
            best = std::max(best, radiusAt(QPointF(i * step, j * step)));
    FreeCircle found{Preferred, 0};
    if (best <= 0)
        return found;
    double nearest = std::numeric_limits<double>::infinity();
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j) {
            const QPointF c(i * step, j * step);
            const double r = radiusAt(c);
            // Centres within a quarter pixel of the best count as equal: with a best of 40, one of
            // 39.8 nearer Preferred wins.
            if (r < best - 0.25)
                continue;
            const double d = std::hypot(c.x() - Preferred.x(), c.y() - Preferred.y());
            if (d < nearest) {
                nearest = d;
                found = {c, r};
            }
        }
    return found;
}

}  // namespace app
