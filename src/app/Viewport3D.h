// The 3D view of the globe tab: an OpenGL 3.3 widget that draws the window's
// scene through scene3d::SceneRenderer and hands its pointer, wheel and
// gesture events to the window's navigation handlers.
#pragma once

#include "scene3d/Scene.h"
#include "scene3d/SceneRenderer.h"

#include <QOpenGLWidget>

#include <functional>
#include <memory>

class QGestureEvent;
class QLabel;
class QOpenGLFramebufferObject;

namespace app {

class TForm1;

// Whether windows of the named Qt platform can show an OpenGL widget at all.
// The raster-only platforms (offscreen, minimal, vnc, linuxfb, ...) give a
// QOpenGLWidget no context, and composing one there crashes. Qt's public API
// has no question for this (QSurface::supportsOpenGL() tells only a
// surface's type), so the platform's name answers it: free, no context or
// native window is made for the answer.
bool PlatformShowsOpenGL(const QString& platformName);

// What the 3D tab shows on a platform without OpenGL: a black page with the
// label that tells why there is no 3D view.
QWidget* MakeViewWithoutOpenGL(QWidget* parent, const QString& why);

// The label's text for the reason given.
QString NoOpenGLText(const QString& why);

class Viewport3D : public QOpenGLWidget {
    Q_OBJECT
public:
    Viewport3D(TForm1* form, scene3d::Scene* scene, QWidget* parent);
    ~Viewport3D() override;

    // The format the view asks for.
    static QSurfaceFormat RequestedFormat();

    // The view's context turned out not to offer OpenGL 3.3 core (or none
    // could be made); the view then shows a label saying so.
    bool RendererFailed() const { return failed_; }
    // The number of frames of the scene drawn so far. The scene is drawn
    // when something asks the view to update (a placement, a drag, an
    // animation step, new ovals or textures), not when the texts lying over
    // it change.
    int FramesDrawn() const { return framesDrawn_; }

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeGL(int w, int h) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool event(QEvent* e) override;

private:
    void ShowFailure(const QString& why);
    void CheckContextMade();
    void DrawScene(int w, int h);
    bool HandleGesture(QGestureEvent* e);
    void ReleaseGL();

    TForm1* form_;
    scene3d::Scene* scene_;
    scene3d::SceneRenderer renderer_;
    int contextsMade_ = 0;
    bool failed_ = false;
    int framesDrawn_ = 0;
    // Where a GPU draws, the frame is drawn into a multisampled framebuffer
    // for smooth edges; a software renderer would pay for every sample with
    // the processor.
    bool smooth_ = false;
    std::unique_ptr<QOpenGLFramebufferObject> smoothFbo_;
    QLabel* failure_ = nullptr;
    double nativeZoomDistance_ = 100;  // distance fed to the pinch handler by touchpad zooms
};

}  // namespace app
