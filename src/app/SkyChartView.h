// The SKY tab's sky view: one widget that draws the layers of the sky chart
// under one transform and reads the pointer back through the same transform.
//
// Layers, bottom to top: the all-sky colour image, the chart, the oval
// overlay, the info box (a child of the chart, drawn over the overlay so
// that it stays legible) and the compass-ring picture. Each layer's picture,
// opacity and visibility live in its own holder control (an ImageView, a
// Panel), which is never shown itself: setting a holder's picture, opacity
// or rotation repaints this view; the window repaints it after it moves,
// shows or hides the info box.
//
// The chart's frame: its place and size in this view's coordinates
// (ChartRect) and its rotation, the holder chart's RotationAngle (degrees,
// clockwise on the screen, about the frame's centre). The colour image and
// the oval overlay take size, place and rotation from the chart; the ring
// picture takes size and place only (it never turns). A picture is shown
// fitted into the frame, keeping its aspect, centred, like ImageView.
//
// The chart's own coordinates run from (0, 0) to the frame's size before it
// is turned: the pointer events report positions in them, and the info box
// is placed in them.
#pragma once

#include "app/Controls.h"

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QRegion>
#include <QTransform>
#include <QWidget>

#include <limits>

namespace app {

class SkyChartView : public QWidget {
    Q_OBJECT
public:
    // The holders: allSky, chart, oval and ring pictures, the info box and its
    // text. The info box is moved into the chart holder.
    SkyChartView(const QString& name, QWidget* parent, ImageView* allSky, ImageView* chart, ImageView* oval,
                 ImageView* ring, Panel* infoBox, TextLabel* infoText);

    // The chart's place and size in this view.
    void SetChartRect(const QRectF& rect);
    QRectF ChartRect() const { return chartRect_; }
    // The chart's own coordinates to this view's, and back.
    QTransform ChartToView() const;
    QPointF ViewToChart(QPointF viewPoint) const;
    // The pixel size of the info box text.
    void SetInfoTextPixelSize(int pixels);
    // The next chart picture differs from the grid only within this radius
    // (chart pixels) about its centre: when it replaces a chart of its size,
    // only the circle that either of the two covers is repainted, not the
    // controls over the rest of the chart's square. Told before each new
    // chart; a chart that comes without it repaints its whole square.
    void SetNextChartChangingRadius(double chartPixels) { nextChartReach_ = chartPixels; }

signals:
    // Pointer events on the chart, in the chart's own coordinates. A press
    // outside the turned frame does not reach the chart; moves and the
    // release follow a press that did.
    void ChartMouseDown(Qt::MouseButton button, QPointF pos);
    void ChartMouseMove(Qt::MouseButtons buttons, QPointF pos);
    void ChartMouseUp(Qt::MouseButton button, QPointF pos);
    void ChartWheel(int angleDelta, QPointF pos);
    // The view got a new size (the page it fills was laid out again).
    void Resized();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;

private:
    bool InsideChart(QPointF chartPoint) const;
    // The part of this view the layers (and the ring picture) cover.
    QRect LayersBounds() const;
    // The view's pixels within Radius chart pixels of the chart's centre (and
    // the edge smoothing of the scaled picture), as rows of a few pixels.
    QRegion ChartCircle(double radius) const;
    // The colour image, the chart and the oval laid on each other in the
    // chart's pixels, remade when one of them changed.
    const QImage& Composite();
    QPointer<ImageView> allSky_, chart_, oval_, ring_;
    QPointer<Panel> infoBox_;
    QPointer<TextLabel> infoText_;
    QRectF chartRect_;
    // Rows per band of the large blends.
    static constexpr int Band = 64;
    QImage composite_;
    // The colour image alone on a clear picture, and the picture and
    // opacity it was made from.
    QImage base_;
    qint64 baseKey_ = 0;
    qreal baseOpacity_ = -1;
    bool compositeDirty_ = true;
    // How far the chart shown and the next one reach from the grid, and
    // the size of the chart shown.
    double shownChartReach_ = std::numeric_limits<double>::infinity();
    double nextChartReach_ = std::numeric_limits<double>::infinity();
    QSize shownChartSize_;
    bool pressedOnChart_ = false;
    int infoTextPixels_ = 13;
};

}  // namespace app
