// Small controls of the main window: an image that paints a QImage fitted
// into its rectangle (with opacity, rotation and a tag), a text label that
// can be turned by -90 degrees, and a filled panel. All of them forward
// their pointer events as signals in their own coordinates.
#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointF>
#include <QWidget>

namespace app {

// A picture of the given size fitted into a frame, keeping its aspect,
// centred; the whole frame for an empty picture.
QRectF FittedRect(QSize picture, QSizeF frame);

class ImageView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ Opacity WRITE SetOpacity)
public:
    explicit ImageView(const QString& name, QWidget* parent = nullptr);

    void SetImage(const QImage& image);
    const QImage& Image() const { return image_; }
    // Where the picture is shown: fitted into the control, keeping its aspect, centred.
    QRectF ImageRect() const;
    void SetOpacity(qreal opacity);
    qreal Opacity() const { return opacity_; }
    // Degrees, clockwise on the screen, about the centre.
    void SetRotationAngle(qreal degrees);
    qreal RotationAngle() const { return rotation_; }
    int Tag = 0;

signals:
    // The picture or the opacity was set, or the rotation angle changed (a
    // view that draws this control's picture itself repaints on them).
    void Changed();
    void Turned();
    void Clicked();
    void MouseDown(Qt::MouseButton button, QPointF pos);
    void MouseMove(Qt::MouseButtons buttons, QPointF pos);
    void MouseUp(Qt::MouseButton button, QPointF pos);
    void Wheel(int angleDelta, QPointF pos);
    void Entered();
    void Left();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QImage image_;
    qreal opacity_ = 1.0;
    qreal rotation_ = 0.0;
    bool pressed_ = false;
};

class TextLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ Opacity WRITE SetOpacity)
public:
    explicit TextLabel(const QString& name, QWidget* parent = nullptr);
    void SetText(const QString& text);
    QString Text() const { return text_; }
    void SetColor(const QColor& c);
    void SetPointSize(qreal size);
    qreal PointSize() const { return pointSize_; }
    // 0 or -90 (reads bottom to top).
    void SetRotation(int degrees);
    void SetAlignment(Qt::Alignment a);
    void SetOpacity(qreal opacity);
    qreal Opacity() const { return opacity_; }
    // A one-line text that is set smaller when it is wider than the label,
    // instead of wrapping onto a line that the label has no room for.
    void SetShrinkToFit(bool on);
    // The point size the text is drawn at (smaller than the set size when
    // the label shrinks a long text to fit).
    qreal DrawnPointSize() const;

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    bool shrinkToFit_ = false;
    struct Fitted {
        QString text;
        int width = -1;
        qreal base = 0, size = 0;
    };
    mutable Fitted fitted_;  // the last size found by DrawnPointSize
    QString text_;
    QColor color_ = Qt::white;
    qreal pointSize_ = 10;
    int rotation_ = 0;
    qreal opacity_ = 1.0;
    Qt::Alignment align_ = Qt::AlignLeft | Qt::AlignTop;
};

// The panel's opacity applies to its fill; controls it holds may read it
// (the "opacity" property) to draw themselves with it.
class Panel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ Opacity WRITE SetOpacity)
public:
    explicit Panel(const QString& name, QColor fill, QWidget* parent = nullptr);
    void SetFill(QColor fill);
    QColor Fill() const { return fill_; }
    void SetOpacity(qreal opacity);
    qreal Opacity() const { return opacity_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor fill_;
    qreal opacity_ = 1.0;
};

}  // namespace app
