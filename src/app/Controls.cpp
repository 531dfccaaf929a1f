/*
 * Paints the window's basic controls and turns their pointer events into signals. Setters store a
 * value and request a repaint with update(), and the paint handlers later draw from the stored
 * state. ImageView also signals its changes, so a view that draws the picture itself can follow
 * them. TextLabel settles its font size only while painting, where DrawnPointSize applies the
 * layout scale and any shrinking. Panel passes its opacity changes on to its direct children as
 * repaints.
 */
#include "app/Controls.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QVariant>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace app {

ImageView::ImageView(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(false);
}

void ImageView::SetImage(const QImage& image)
{
    image_ = image;
    update();
    emit Changed();
}

void ImageView::SetOpacity(qreal opacity)
{
    // An unchanged value ends here, so a fade that writes the same opacity again causes neither a
    // repaint nor a signal. SetImage has no such test and signals on every call.
    if (opacity == opacity_)
        return;
    opacity_ = opacity;
    update();
    emit Changed();
}

void ImageView::SetRotationAngle(qreal degrees)
{
    if (degrees == rotation_)
        return;
    rotation_ = degrees;
    update();
    emit Turned();
}

QRectF FittedRect(QSize picture, QSizeF frame)
{
    if (picture.isEmpty())
        return QRectF(QPointF(0, 0), frame);
    // A 200 x 100 picture in a 100 x 100 frame becomes 100 x 50 and starts at (0, 25).
    const QSizeF s = QSizeF(picture).scaled(frame, Qt::KeepAspectRatio);
    return QRectF(QPointF((frame.width() - s.width()) / 2, (frame.height() - s.height()) / 2), s);
}

QRectF ImageView::ImageRect() const
{
    return FittedRect(image_.size(), QSizeF(size()));
}

void ImageView::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity_);
    const QRectF target = ImageRect();
    if (rotation_ != 0) {
        // Painter transforms act on the drawing in reverse order: the centre moves to the origin,
        // the picture turns, then it moves back. ImageRect knows nothing of the turn and gives the
        // upright rectangle.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(rotation_);
        p.translate(-width() / 2.0, -height() / 2.0);
    }
    p.drawImage(target, image_);
}

void ImageView::mousePressEvent(QMouseEvent* e)
{
    pressed_ = true;
    emit MouseDown(e->button(), e->position());
}

void ImageView::mouseMoveEvent(QMouseEvent* e) { emit MouseMove(e->buttons(), e->position()); }

void ImageView::mouseReleaseEvent(QMouseEvent* e)
{
    // MouseUp goes out for every button and before Clicked. A click also needs an earlier press
    // here and a left release inside the bounds, so a drag that ends outside gives none.
    emit MouseUp(e->button(), e->position());
    if (pressed_ && rect().contains(e->position().toPoint()) && e->button() == Qt::LeftButton)
        emit Clicked();
    pressed_ = false;
}

void ImageView::wheelEvent(QWheelEvent* e)
{
    emit Wheel(e->angleDelta().y(), e->position());
    e->accept();
}

void ImageView::enterEvent(QEnterEvent*) { emit Entered(); }
void ImageView::leaveEvent(QEvent*) { emit Left(); }

TextLabel::TextLabel(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TextLabel::SetText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    update();
}

void TextLabel::SetColor(const QColor& c)
{
    color_ = c;
    update();
}

void TextLabel::SetPointSize(qreal size)
{
    pointSize_ = size > 1 ? size : 1;
    update();
}

void TextLabel::SetRotation(int degrees)
{
    rotation_ = degrees;
    update();
}

void TextLabel::SetAlignment(Qt::Alignment a)
{
    align_ = a;
    update();
}

void TextLabel::SetOpacity(qreal opacity)
{
    opacity_ = opacity;
    update();
}

void TextLabel::SetShrinkToFit(bool on)
{
    shrinkToFit_ = on;
    update();
}

qreal TextLabel::DrawnPointSize() const
{
    const QVariant scale = property("layoutScale");
    // The scale enters the cache key through this product, so a new layoutScale leads to a new
    // fit.
    qreal size = pointSize_ * (scale.isValid() ? scale.toDouble() : 1.0);
    if (shrinkToFit_ && rotation_ == 0 && !text_.isEmpty() && width() > 0) {
        // The fitted size is kept for the text, width and set size it was
        // found for, since every paint asks for it.
        if (fitted_.text == text_ && fitted_.width == width() && fitted_.base == size)
            return fitted_.size;
        const qreal base = size;
        // Glyph widths do not scale exactly with the size, so the size is
        // stepped down until the line fits (to half the set size at least).
        const qreal least = size * 0.5;
        QFont f = font();
        for (;;) {
            f.setPointSizeF(size);
            if (QFontMetricsF(f).horizontalAdvance(text_) <= width() - 1 || size <= least)
                break;
            // A base of 10 tries 9.75, 9.5 and so on down to 5. The max lands exactly on the lower
            // bound, which ends the loop even if the text is still too wide.
            size = std::max(least, size - 0.25);
        }
        fitted_ = {text_, width(), base, size};
    }
    return size;
}

void TextLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setOpacity(opacity_);
    QFont f = font();
    f.setPointSizeF(DrawnPointSize());
    p.setFont(f);
    p.setPen(color_);
    // This is the condition under which DrawnPointSize fits a single line, so the two must change
    // together.
    if (shrinkToFit_ && rotation_ == 0) {
        p.drawText(rect(), align_ | Qt::TextSingleLine, text_);
    } else if (rotation_ == -90) {
        // The origin moves to the bottom left corner and x then runs upward, so the text box swaps
        // its sides: a 20 x 100 label lays out its text in 100 x 20.
        p.translate(0, height());
        p.rotate(-90);
        p.drawText(QRectF(0, 0, height(), width()), align_ | Qt::TextWordWrap, text_);
    } else {
        p.drawText(rect(), align_ | Qt::TextWordWrap, text_);
    }
}

void TextLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Clicked();
}

Panel::Panel(const QString& name, QColor fill, QWidget* parent) : QWidget(parent), fill_(fill)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Panel::SetFill(QColor fill)
{
    fill_ = fill;
    update();
}

void Panel::SetOpacity(qreal opacity)
{
    opacity_ = opacity;
    update();
    // A child may read this opacity when it paints, as BannerText does with its strip.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->update();
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setOpacity(opacity_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill_);
    p.drawRoundedRect(rect(), 4, 4);
}

}  // namespace app
