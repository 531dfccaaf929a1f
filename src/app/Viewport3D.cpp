/*
 * Draws a 3D scene into an image off screen and paints the widget from that image, so no OpenGL
 * surface sits in the window. A scene change or resize marks the kept frame stale; the next paint
 * renders a new one through the framebuffer objects and reads it back, and other repaints copy
 * from the kept image. The context is made once and must be current before any GL object is made,
 * used or freed. A failure sets a lasting flag that stops rendering and puts a message over the
 * view. Mouse, wheel and gesture input is turned into plain positions, flags and distances and
 * handed to the form.
 */
#include "app/Viewport3D.h"

#include "app/TForm1.h"

#include <QGestureEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPaintEvent>
#include <QPainter>
#include <QPanGesture>
#include <QPinchGesture>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// The current context's OpenGL is a software renderer.
bool SoftwareRenderer()
{
    // With no current context the answer is true, which makes InitializeGL leave multisampling
    // off. The context must therefore be made current before this is called.
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    if (!ctx)
        return true;
    const auto* r = reinterpret_cast<const char*>(ctx->functions()->glGetString(GL_RENDERER));
    // glGetString may return null, which becomes an empty name and so counts as hardware. Lower
    // case lets "LLVMpipe" and "llvmpipe" match alike.
    const QByteArray name = QByteArray(r ? r : "").toLower();
    return name.contains("llvmpipe") || name.contains("softpipe") || name.contains("swrast") ||
           name.contains("software");
}

QLabel* MakeFailureLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Viewport3DError"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background: black; color: white;"));
    return label;
}

}  // namespace

// Compares the whole name without regard to case, so "VNC" gives false. A name that is not listed
// counts as able to show OpenGL.
bool PlatformShowsOpenGL(const QString& platformName)
{
    static const char* const rasterOnly[] = {"offscreen", "minimal", "vnc", "linuxfb",
                                             "vkkhrdisplay", "directfb", "bsdfb"};
    for (const char* p : rasterOnly)
        if (platformName.compare(QLatin1String(p), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

QString NoOpenGLText(const QString& why)
{
    return QStringLiteral("The 3D view needs OpenGL 3.3, which this system does not offer.\n") + why;
}

QWidget* MakeViewWithoutOpenGL(QWidget* parent, const QString& why)
{
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("Viewport3D1"));
    view->setAutoFillBackground(true);
    view->setStyleSheet(QStringLiteral("background: black;"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* label = MakeFailureLabel(view);
    label->setText(NoOpenGLText(why));
    layout->addWidget(label);
    return view;
}

QSurfaceFormat Viewport3D::RequestedFormat()
{
    QSurfaceFormat fmt;
    fmt.setVersion(3, 3);
    fmt.setProfile(QSurfaceFormat::CoreProfile);
    fmt.setDepthBufferSize(24);
    return fmt;
}

// No OpenGL work happens here; the context waits for the first show or paint.
Viewport3D::Viewport3D(TForm1* form, scene3d::Scene* scene, QWidget* parent)
    : QWidget(parent), form_(form), scene_(scene)
{
    setObjectName(QStringLiteral("Viewport3D1"));
    // The kept frame covers the whole view: nothing under it is painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is down, and the hover and cursor
    // changes in mouseMoveEvent would not follow a free pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
    grabGesture(Qt::PanGesture);
}

// Runs before the members are destroyed, while context and surface still exist to be made current
// for freeing the GL objects.
Viewport3D::~Viewport3D() { ReleaseGL(); }

void Viewport3D::ReleaseGL()
{
    // Nothing to free if InitializeGL never got as far as making both context and surface.
    if (!context_ || !surface_)
        return;
    if (context_->makeCurrent(surface_.get())) {
        smoothFbo_.reset();
        fbo_.reset();
        renderer_.Release();
        context_->doneCurrent();
    }
    // The context itself is kept, so a later InitializeGL skips its creation and only sets up the
    // renderer again.
    ready_ = false;
}

// Sets failed_, after which InitializeGL and paintEvent no longer try to render. The label is made
// once and reused, so a second failure only replaces its text.
void Viewport3D::ShowFailure(const QString& why)
{
    failed_ = true;
    if (!failure_)
        failure_ = MakeFailureLabel(this);
    failure_->setText(NoOpenGLText(why));
    failure_->setGeometry(rect());
    failure_->show();
}

// Cheap to call repeatedly: it returns at once after a success or a failure. On the first success
// the context is left current, but a later call does not make it current again, so callers that
// draw must do that themselves.
bool Viewport3D::InitializeGL()
{
    if (ready_)
        return true;
    if (failed_)
        return false;
    if (!context_) {
        context_ = std::make_unique<QOpenGLContext>();
        context_->setFormat(RequestedFormat());
        if (!context_->create()) {
            ShowFailure(QStringLiteral("No OpenGL context could be made."));
            return false;
        }
        surface_ = std::make_unique<QOffscreenSurface>();
        // Uses the format the context really got, which may differ from the requested one, so that
        // the two fit together in makeCurrent.
        surface_->setFormat(context_->format());
        surface_->create();
    }
    if (!context_->makeCurrent(surface_.get())) {
        ShowFailure(QStringLiteral("No OpenGL context could be made."));
        return false;
    }
    renderer_.SetReleaseImagesAfterUpload(true);
    if (!renderer_.Initialize()) {
        ShowFailure(renderer_.ErrorText());
        return false;
    }
    // Multisampling costs too much on a software renderer, so it is used only on other ones. The
    // test reads the current context and must follow makeCurrent.
    smooth_ = !SoftwareRenderer();
    smoothFbo_.reset();
    fbo_.reset();
    ready_ = true;
    return true;
}

// Runs from the event queue after a show, by which time the view may be hidden again or still have
// no size; hence the tests are made here and not when the call is queued.
void Viewport3D::CheckContextMade()
{
    // The context is made when the view is first shown, so that a system
    // without OpenGL 3.3 says so at once.
    if (!failed_ && isVisible() && !size().isEmpty())
        InitializeGL();
}

void Viewport3D::resizeEvent(QResizeEvent* e)
{
    // Only marks the frame; the framebuffers are replaced at the next render, when their size no
    // longer matches.
    stale_ = true;
    if (failure_)
        failure_->setGeometry(rect());
    QWidget::resizeEvent(e);
}

// Several calls before the next paint cost one frame, since update() merges repaint requests.
void Viewport3D::SceneChanged()
{
    stale_ = true;
    update();
}

void Viewport3D::paintEvent(QPaintEvent* e)
{
    // A new frame only when the scene changed or the view took a new size;
    // a text or strip over the view, or the window shown again, repaints
    // from the kept frame.
    if (!failed_ && (stale_ || frame_.isNull()))
        RenderFrame();
    QPainter p(this);
    const QRect r = e->rect();
    // No frame exists yet or rendering failed. The view is declared opaque, so Qt clears nothing
    // beneath it and the area must be filled here.
    if (frame_.isNull()) {
        p.fillRect(r, Qt::black);
        return;
    }
    // The event's rectangle is in logical units, the image is addressed in pixels. At a ratio of
    // 2, the area 10,20 sized 100x50 is copied from 20,40 sized 200x100.
    const qreal dpr = frame_.devicePixelRatio();
    p.drawImage(QRectF(r), frame_, QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
}

// Each early return leaves stale_ set, so unless the view has failed the next paint tries again.
void Viewport3D::RenderFrame()
{
    if (failed_ || !scene_ || size().isEmpty() || !InitializeGL())
        return;
    Guarded(form_, "3D view", [this] {
        // A context lost to the graphics driver (a GPU reset) can't draw
        // again: the view says so instead of showing its last frame for good.
        if (!context_->isValid() || !context_->makeCurrent(surface_.get())) {
            ShowFailure(QStringLiteral("The OpenGL context was lost."));
            return;
        }
        const qreal dpr = devicePixelRatioF();
        // Size in device pixels, rounded and at least 1: a width of 801 at a ratio of 1.25 gives
        // 1001.25, so 1001.
        const int w = std::max(1, static_cast<int>(std::lround(width() * dpr)));
        const int h = std::max(1, static_cast<int>(std::lround(height() * dpr)));
        if (!fbo_ || fbo_->size() != QSize(w, h)) {
            QOpenGLFramebufferObjectFormat f;
            f.setAttachment(QOpenGLFramebufferObject::Depth);
            fbo_ = std::make_unique<QOpenGLFramebufferObject>(QSize(w, h), f);
            if (!fbo_->isValid()) {
                fbo_.reset();
                ShowFailure(QStringLiteral("No framebuffer object could be made."));
                return;
            }
        }
        // Called with the context current and before the scene is drawn, so what it does can still
        // show in this frame.
        form_->SphereEarthRender();
        DrawScene(w, h);
        // The frame comes back as 32-bit pixels, bottom row first; the view
        // is opaque, so the alpha channel is not needed.
        QOpenGLFunctions* f = context_->functions();
        if (frame_.size() != QSize(w, h) || frame_.format() != QImage::Format_RGB32)
            frame_ = QImage(w, h, QImage::Format_RGB32);
        fbo_->bind();
        // Rows of w * 4 bytes are always a multiple of 4, so GL packs them without padding, just
        // as a 32-bit QImage stores them. glReadPixels can then fill the image in one call.
        f->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        f->glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, frame_.bits());
        fbo_->release();
        // GL's first row is the bottom one, QImage's the top one; without the flip the view would
        // stand on its head.
        frame_.mirror();
        frame_.setDevicePixelRatio(dpr);
        // Cleared last, so a pass that ends early leaves the frame marked for another try.
        stale_ = false;
        ++framesDrawn_;
    });
}

// Leaves the finished picture in fbo_, which the caller must already have made at w x h. With
// smoothing on, the scene is drawn into a multisampled buffer first and resolved from there.
void Viewport3D::DrawScene(int w, int h)
{
    if (smooth_ && (!smoothFbo_ || smoothFbo_->size() != QSize(w, h))) {
        QOpenGLFramebufferObjectFormat f;
        f.setAttachment(QOpenGLFramebufferObject::Depth);
        f.setSamples(4);
        smoothFbo_ = std::make_unique<QOpenGLFramebufferObject>(QSize(w, h), f);
        if (!smoothFbo_->isValid()) {
            smoothFbo_.reset();
            // A driver that can't make the multisampled buffer is not asked again on each frame;
            // drawing goes straight to fbo_ from now on.
            smooth_ = false;
        }
    }
    if (!smooth_ || !smoothFbo_) {
        fbo_->bind();
        renderer_.Render(*scene_, w, h);
        return;
    }
    QOpenGLExtraFunctions* f = context_->extraFunctions();
    smoothFbo_->bind();
    renderer_.Render(*scene_, w, h);
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, smoothFbo_->handle());
    f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_->handle());
    // The blit merges the samples of each pixel into one, as glReadPixels can't read a
    // multisampled buffer. Source and target rectangles must be the same size for this. Depth is
    // not needed afterwards, so only colour is copied.
    f->glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    f->glBindFramebuffer(GL_FRAMEBUFFER, fbo_->handle());
}

void Viewport3D::mousePressEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    const Qt::MouseButton b = e->button();
    Guarded(form_, "3D view", [this, b, p] { form_->Viewport3DMouseDown(b, p); });
}

void Viewport3D::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    const Qt::MouseButtons b = e->buttons();
    Guarded(form_, "3D view", [this, b, p] { form_->Viewport3DMouseMove(b, p); });
    // While the left button is held, the hover node and cursor stay as they were, so a drag across
    // other nodes doesn't change them.
    if (!(b & Qt::LeftButton)) {
        scene3d::Node* n = form_->PickSceneNode(p);
        setCursor(n ? n->cursor : Qt::ArrowCursor);
        Guarded(form_, "3D view", [this, n] { form_->SceneNodeHover(n); });
    }
}

// No move event follows once the pointer is outside, so the hover is ended here with a null node.
void Viewport3D::leaveEvent(QEvent* e)
{
    Guarded(form_, "3D view", [this] { form_->SceneNodeHover(nullptr); });
    QWidget::leaveEvent(e);
}

void Viewport3D::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    const Qt::MouseButton b = e->button();
    Guarded(form_, "3D view", [this, b, p] { form_->Viewport3D1MouseUp(b, p); });
}

void Viewport3D::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    if (e->button() == Qt::LeftButton)
        Guarded(form_, "3D view", [this, p] {
            if (form_->PickSceneNode(p) == scene_->Ball2)
                form_->Ball2DblClick();
        });
    // QWidget's version calls mousePressEvent, so the form also gets a mouse down for the second
    // click, matching the release that follows.
    QWidget::mouseDoubleClickEvent(e);
}

void Viewport3D::wheelEvent(QWheelEvent* e)
{
    const int delta = e->angleDelta().y();
    // A purely horizontal scroll has a y delta of 0 and is not passed on to the form, yet the
    // event is still accepted and does not reach the parent.
    if (delta != 0)
        Guarded(form_, "3D view", [this, delta] { form_->Viewport3DMouseWheel(delta); });
    e->accept();
}

// One event may carry both a pinch and a pan; each is passed on and accepted whatever the form
// puts in handled. Returns false if neither is present, and event() then leaves it to QWidget.
bool Viewport3D::HandleGesture(QGestureEvent* e)
{
    bool any = false;
    // A gesture in progress gives 0; a cancelled one ends like a finished one, so the form gets an
    // end flag either way.
    auto flagsOf = [](Qt::GestureState s) {
        int f = 0;
        if (s == Qt::GestureStarted)
            f |= TForm1::GestureBeginFlag;
        if (s == Qt::GestureFinished || s == Qt::GestureCanceled)
            f |= TForm1::GestureEndFlag;
        return f;
    };
    if (auto* pinch = static_cast<QPinchGesture*>(e->gesture(Qt::PinchGesture))) {
        // The fingers' spread as a distance in hundredths of the start.
        const int distance = static_cast<int>(std::lround(100 * pinch->totalScaleFactor()));
        const QPointF loc = mapFromGlobal(pinch->centerPoint().toPoint());
        const int flags = flagsOf(pinch->state());
        bool handled = false;
        Guarded(form_, "3D view", [&] { form_->ViewPortGesture(TForm1::GestureZoomId, flags, loc, distance, handled); });
        e->setAccepted(pinch, true);
        any = true;
    }
    if (auto* pan = static_cast<QPanGesture*>(e->gesture(Qt::PanGesture))) {
        // The hot spot is mapped from screen to view, then moved by the pan's offset: 200,150 with
        // an offset of 30,-10 gives 230,140.
        const QPointF loc = mapFromGlobal(pan->hotSpot().toPoint()) + pan->offset();
        const int flags = flagsOf(pan->state());
        bool handled = false;
        Guarded(form_, "3D view", [&] { form_->ViewPortGesture(TForm1::GesturePanId, flags, loc, 0, handled); });
        e->setAccepted(pan, true);
        any = true;
    }
    return any;
}

bool Viewport3D::event(QEvent* e)
{
    // Queued, so the context is made after the show event has been dealt with and not in the
    // middle of it.
    if (e->type() == QEvent::Show)
        QMetaObject::invokeMethod(this, [this] { CheckContextMade(); }, Qt::QueuedConnection);
    if (e->type() == QEvent::Gesture) {
        if (HandleGesture(static_cast<QGestureEvent*>(e)))
            return true;
    } else if (e->type() == QEvent::NativeGesture) {
        auto* g = static_cast<QNativeGestureEvent*>(e);
        int flags = 0;
        bool zoom = false;
        switch (g->gestureType()) {
        case Qt::BeginNativeGesture:
            nativeZoomDistance_ = 100;
            flags = TForm1::GestureBeginFlag;
            zoom = true;
            break;
        case Qt::EndNativeGesture: flags = TForm1::GestureEndFlag; zoom = true; break;
        case Qt::ZoomNativeGesture:
            // Each zoom event carries only its own small change, so the changes are multiplied up
            // from the 100 set at the start: two steps of 0.1 give 110, then 121. This matches the
            // hundredths used for a pinch.
            nativeZoomDistance_ *= 1.0 + g->value();
            zoom = true;
            break;
        default: break;
        }
        if (zoom) {
            const QPointF loc = g->position();
            // The distance passed on is at least 1, even if the product has shrunk below that.
            const int distance = static_cast<int>(std::lround(std::max(1.0, nativeZoomDistance_)));
            bool handled = false;
            Guarded(form_, "3D view", [&] { form_->ViewPortGesture(TForm1::GestureZoomId, flags, loc, distance, handled); });
            return true;
        }
    }
    return QWidget::event(e);
}

}  // namespace app
