#include "app/SkyChartView.h"

#include "paint/ViewFont.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace app {

SkyChartView::SkyChartView(const QString& name, QWidget* parent, ImageView* allSky, ImageView* chart,
                           ImageView* oval, ImageView* ring, Panel* infoBox, TextLabel* infoText)
    : QWidget(parent), allSky_(allSky), chart_(chart), oval_(oval), ring_(ring), infoBox_(infoBox),
      infoText_(infoText)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    for (ImageView* v : {allSky, chart, oval}) {
        if (!v)
            continue;
        v->hide();
        // A new layer picture changes only the chart's own square on the
        // screen: the controls over the rest of the page are not repainted.
        // A new chart over one of its size changes only the circle that the
        // two reach beyond the grid.
        connect(v, &ImageView::Changed, this, [this, v] {
            compositeDirty_ = true;
            if (v != chart_) {
                update(LayersBounds());
                return;
            }
            const QSize size = v->Image().size();
            const double reach = std::max(shownChartReach_, nextChartReach_);
            const bool sameSize = size == shownChartSize_ && !size.isEmpty();
            shownChartReach_ = nextChartReach_;
            nextChartReach_ = std::numeric_limits<double>::infinity();
            shownChartSize_ = size;
            if (sameSize && std::isfinite(reach))
                update(ChartCircle(reach) & LayersBounds());
            else
                update(LayersBounds());
        });
        // The turn is applied when the view paints: the layers stay as they are.
        connect(v, &ImageView::Turned, this, [this] { update(); });
    }
    if (ring) {
        ring->hide();
        connect(ring, &ImageView::Changed, this, [this] { update(); });
    }
    if (infoBox && chart)
        infoBox->setParent(chart);
}

void SkyChartView::SetChartRect(const QRectF& rect)
{
    chartRect_ = rect;
    update();
}

QTransform SkyChartView::ChartToView() const
{
    const double angle = chart_ ? chart_->RotationAngle() : 0.0;
    QTransform t;
    t.translate(chartRect_.center().x(), chartRect_.center().y());
    t.rotate(angle);
    t.translate(-chartRect_.width() / 2.0, -chartRect_.height() / 2.0);
    return t;
}

QPointF SkyChartView::ViewToChart(QPointF viewPoint) const
{
    bool invertible = false;
    const QTransform inverse = ChartToView().inverted(&invertible);
    return invertible ? inverse.map(viewPoint) : QPointF(-1, -1);
}

void SkyChartView::SetInfoTextPixelSize(int pixels)
{
    infoTextPixels_ = pixels > 1 ? pixels : 1;
    update();
}

QRect SkyChartView::LayersBounds() const
{
    // The turned frame's box and the unturned one (the ring picture), with
    // a pixel or two for the smoothing at the edges.
    const QRectF frame(QPointF(0, 0), chartRect_.size());
    const QRectF box = ChartToView().mapRect(frame) | chartRect_;
    return box.toAlignedRect().adjusted(-2, -2, 2, 2) & rect();
}

QRegion SkyChartView::ChartCircle(double radius) const
{
    if (!chart_ || chart_->Image().isNull() || chartRect_.isEmpty())
        return QRegion(LayersBounds());
    // The chart picture fitted into the frame, and its centre in the view.
    const QSize image = chart_->Image().size();
    const QRectF fitted = FittedRect(image, chartRect_.size());
    const double k = fitted.width() / image.width();
    const QPointF c = ChartToView().map(fitted.topLeft() + QPointF(image.width() / 2.0, image.height() / 2.0) * k);
    // Two pixels for the smoothed scaling and the rounding to whole pixels.
    const double r = radius * k + 2;
    if (!std::isfinite(r) || !std::isfinite(c.x()) || !std::isfinite(c.y()))
        return QRegion(LayersBounds());
    constexpr int Rows = 4;
    QRegion region;
    for (int y = static_cast<int>(std::floor(c.y() - r)); y < c.y() + r; y += Rows) {
        // The widest row of the strip is the one nearest the centre.
        const double dy = std::max({0.0, y - c.y(), c.y() - (y + Rows)});
        const double half = std::sqrt(std::max(0.0, r * r - dy * dy));
        const int x0 = static_cast<int>(std::floor(c.x() - half)), x1 = static_cast<int>(std::ceil(c.x() + half));
        region += QRect(x0, y, x1 - x0 + 1, Rows);
    }
    return region;
}

bool SkyChartView::InsideChart(QPointF p) const
{
    return p.x() >= 0 && p.y() >= 0 && p.x() <= chartRect_.width() && p.y() <= chartRect_.height();
}

const QImage& SkyChartView::Composite()
{
    if (!compositeDirty_)
        return composite_;
    compositeDirty_ = false;
    // The layers in the chart's pixels: the chart's own picture sets the size.
    QSize size(640, 640);
    if (chart_ && !chart_->Image().isNull())
        size = chart_->Image().size();
    else if (allSky_ && !allSky_->Image().isNull())
        size = allSky_->Image().size();
    if (composite_.size() != size)
        composite_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    // The colour image changes every 15 s, the chart every second: the
    // colour image laid on a clear picture is kept and copied, and only the
    // chart and the oval are laid on it anew.
    ImageView* bottom = allSky_.data();
    const bool bottomShown = bottom && !bottom->Image().isNull() && bottom->Opacity() > 0;
    if (bottomShown) {
        if (base_.size() != size || baseKey_ != bottom->Image().cacheKey() || baseOpacity_ != bottom->Opacity()) {
            base_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
            base_.fill(Qt::transparent);
            QPainter bp(&base_);
            bp.setRenderHint(QPainter::SmoothPixmapTransform);
            bp.setOpacity(bottom->Opacity());
            bp.drawImage(FittedRect(bottom->Image().size(), QSizeF(size)), bottom->Image());
            bp.end();
            baseKey_ = bottom->Image().cacheKey();
            baseOpacity_ = bottom->Opacity();
        }
        std::memcpy(composite_.bits(), base_.constBits(), static_cast<std::size_t>(base_.sizeInBytes()));
    } else {
        composite_.fill(Qt::transparent);
    }
    QPainter p(&composite_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (ImageView* v : {chart_.data(), oval_.data()}) {
        if (!v || v->Image().isNull() || v->Opacity() <= 0)
            continue;
        p.setOpacity(v->Opacity());
        if (v->Image().size() == size) {
            // Pixel for pixel, in bands of at most 64 rows: Qt hands a
            // blend of more rows to its worker threads in parts, and waking
            // them costs more processor time than the blend itself.
            for (int y = 0; y < size.height(); y += Band) {
                const QRect part(0, y, size.width(), std::min(Band, size.height() - y));
                p.drawImage(part.topLeft(), v->Image(), part);
            }
        } else {
            p.drawImage(FittedRect(v->Image().size(), QSizeF(size)), v->Image());
        }
    }
    return composite_;
}

void SkyChartView::paintEvent(QPaintEvent* e)
{
    if (chartRect_.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage& layers = Composite();
    // The layers, turned and scaled into the frame, in bands of at most 64
    // rows of this view (see Composite).
    const QRect region = e->rect() & LayersBounds();
    for (int y = region.top(); y <= region.bottom(); y += Band) {
        p.setClipRect(QRect(region.left(), y, region.width(), std::min(Band, region.bottom() - y + 1)));
        p.setTransform(ChartToView());
        p.drawImage(FittedRect(layers.size(), chartRect_.size()), layers);
        p.resetTransform();
    }
    p.setClipping(false);
    p.setTransform(ChartToView());
    if (infoBox_ && !infoBox_->isHidden() && infoText_ && !infoText_->Text().isEmpty()) {
        // The box has no fill and no sides: only its white text shows.
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setOpacity(0.9);
        p.setFont(forecast::ViewFont(infoTextPixels_));
        p.setPen(Qt::white);
        QString text = infoText_->Text();
        text.replace(QChar(13), QChar(10));
        p.drawText(QRectF(infoBox_->pos(), QSizeF(infoBox_->size())), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                   text);
    }
    if (ring_ && !ring_->Image().isNull()) {
        p.resetTransform();
        p.setOpacity(ring_->Opacity());
        p.drawImage(FittedRect(ring_->Image().size(), chartRect_.size()).translated(chartRect_.topLeft()),
                    ring_->Image());
    }
}

void SkyChartView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    emit Resized();
}

void SkyChartView::mousePressEvent(QMouseEvent* e)
{
    const QPointF q = ViewToChart(e->position());
    if (!InsideChart(q)) {
        e->ignore();
        return;
    }
    pressedOnChart_ = true;
    emit ChartMouseDown(e->button(), q);
}

void SkyChartView::mouseMoveEvent(QMouseEvent* e)
{
    if (pressedOnChart_)
        emit ChartMouseMove(e->buttons(), ViewToChart(e->position()));
}

void SkyChartView::mouseReleaseEvent(QMouseEvent* e)
{
    if (!pressedOnChart_)
        return;
    pressedOnChart_ = false;
    emit ChartMouseUp(e->button(), ViewToChart(e->position()));
}

void SkyChartView::wheelEvent(QWheelEvent* e)
{
    const QPointF q = ViewToChart(e->position());
    if (InsideChart(q))
        emit ChartWheel(e->angleDelta().y(), q);
    e->accept();
}

}  // namespace app
