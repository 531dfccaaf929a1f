#include "app/Viewport3D.h"

#include "app/TForm1.h"

#include <QGestureEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPanGesture>
#include <QPinchGesture>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace app {

namespace {

// The current context's OpenGL is a software renderer.
bool SoftwareRenderer()
{
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    if (!ctx)
        return true;
    const auto* r = reinterpret_cast<const char*>(ctx->functions()->glGetString(GL_RENDERER));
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

Viewport3D::Viewport3D(TForm1* form, scene3d::Scene* scene, QWidget* parent)
    : QOpenGLWidget(parent), form_(form), scene_(scene)
{
    setObjectName(QStringLiteral("Viewport3D1"));
    setFormat(RequestedFormat());
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
    grabGesture(Qt::PanGesture);
}

Viewport3D::~Viewport3D()
{
    // The base class destroys the context after this destructor has run; by
    // then the renderer is gone, so the context's last signal must not reach
    // this view any more.
    if (QOpenGLContext* ctx = context())
        QObject::disconnect(ctx, &QOpenGLContext::aboutToBeDestroyed, this, nullptr);
    ReleaseGL();
}

void Viewport3D::ReleaseGL()
{
    if (!context())
        return;
    makeCurrent();
    smoothFbo_.reset();
    renderer_.Release();
    doneCurrent();
}

void Viewport3D::ShowFailure(const QString& why)
{
    failed_ = true;
    if (!failure_)
        failure_ = MakeFailureLabel(this);
    failure_->setText(NoOpenGLText(why));
    failure_->setGeometry(rect());
    failure_->show();
}

void Viewport3D::initializeGL()
{
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { ReleaseGL(); }, Qt::DirectConnection);
    // The maps are given back once on the GPU, so a context made anew needs
    // them loaded again.
    if (++contextsMade_ > 1)
        Guarded(form_, "3D view", [this] { form_->ReloadSceneTextures(); });
    renderer_.SetReleaseImagesAfterUpload(true);
    // The view's own context tells whether OpenGL 3.3 core is there; no
    // context is made for the question alone.
    if (!renderer_.Initialize()) {
        ShowFailure(renderer_.ErrorText());
        return;
    }
    smooth_ = !SoftwareRenderer();
    smoothFbo_.reset();
}

void Viewport3D::CheckContextMade()
{
    // A context that could not be made at all never reaches initializeGL.
    if (!failed_ && isVisible() && !size().isEmpty() && !isValid())
        ShowFailure(QStringLiteral("No OpenGL context could be made."));
}

void Viewport3D::resizeGL(int, int)
{
    if (failure_)
        failure_->setGeometry(rect());
}

void Viewport3D::paintGL()
{
    if (failed_ || !scene_)
        return;
    Guarded(form_, "3D view", [this] {
        form_->SphereEarthRender();
        const qreal dpr = devicePixelRatioF();
        DrawScene(static_cast<int>(std::lround(width() * dpr)), static_cast<int>(std::lround(height() * dpr)));
        ++framesDrawn_;
    });
}

void Viewport3D::DrawScene(int w, int h)
{
    if (smooth_ && (!smoothFbo_ || smoothFbo_->size() != QSize(w, h))) {
        QOpenGLFramebufferObjectFormat f;
        f.setAttachment(QOpenGLFramebufferObject::Depth);
        f.setSamples(4);
        smoothFbo_ = std::make_unique<QOpenGLFramebufferObject>(QSize(w, h), f);
        if (!smoothFbo_->isValid()) {
            smoothFbo_.reset();
            smooth_ = false;
        }
    }
    if (!smooth_ || !smoothFbo_) {
        renderer_.Render(*scene_, w, h);
        return;
    }
    QOpenGLExtraFunctions* f = context()->extraFunctions();
    smoothFbo_->bind();
    renderer_.Render(*scene_, w, h);
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, smoothFbo_->handle());
    f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, defaultFramebufferObject());
    f->glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    f->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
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
    if (!(b & Qt::LeftButton)) {
        scene3d::Node* n = form_->PickSceneNode(p);
        setCursor(n ? n->cursor : Qt::ArrowCursor);
        Guarded(form_, "3D view", [this, n] { form_->SceneNodeHover(n); });
    }
}

void Viewport3D::leaveEvent(QEvent* e)
{
    Guarded(form_, "3D view", [this] { form_->SceneNodeHover(nullptr); });
    QOpenGLWidget::leaveEvent(e);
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
    QOpenGLWidget::mouseDoubleClickEvent(e);
}

void Viewport3D::wheelEvent(QWheelEvent* e)
{
    const int delta = e->angleDelta().y();
    if (delta != 0)
        Guarded(form_, "3D view", [this, delta] { form_->Viewport3DMouseWheel(delta); });
    e->accept();
}

bool Viewport3D::HandleGesture(QGestureEvent* e)
{
    bool any = false;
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
            nativeZoomDistance_ *= 1.0 + g->value();
            zoom = true;
            break;
        default: break;
        }
        if (zoom) {
            const QPointF loc = g->position();
            const int distance = static_cast<int>(std::lround(std::max(1.0, nativeZoomDistance_)));
            bool handled = false;
            Guarded(form_, "3D view", [&] { form_->ViewPortGesture(TForm1::GestureZoomId, flags, loc, distance, handled); });
            return true;
        }
    }
    return QOpenGLWidget::event(e);
}

}  // namespace app
