#include "app/Layout.h"

#include <algorithm>
#include <cmath>

namespace app {

ScaleFactors ComputeScaleFactors(double clientWidth, double pagesHeight)
{
    ScaleFactors f;
    f.ScaleX = static_cast<float>(clientWidth / DesignWidth);
    f.ScaleY = static_cast<float>(pagesHeight / DesignHeight);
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

void DesignLayout::Apply(const ScaleFactors& f) const { ApplyWithin(nullptr, f); }

void DesignLayout::ApplyWithin(const QWidget* root, const ScaleFactors& f) const
{
    for (const LayoutItem& it : items_) {
        if (!it.widget || !it.widget->parentWidget())
            continue;
        if (root && !root->isAncestorOf(it.widget))
            continue;
        const QSizeF page = it.widget->parentWidget()->size();
        const QRectF g = Geometry(it, page, f);
        it.widget->setProperty("layoutScale", static_cast<double>(ScaleOf(it.scale, f)));
        it.widget->setGeometry(QRect(static_cast<int>(std::nearbyint(g.x())), static_cast<int>(std::nearbyint(g.y())),
                                     std::max(1, static_cast<int>(std::nearbyint(g.width()))),
                                     std::max(1, static_cast<int>(std::nearbyint(g.height())))));
    }
}

}  // namespace app
