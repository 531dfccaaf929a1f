// The 3D view of the globe tab: draws the window's scene through
// scene3d::SceneRenderer with an OpenGL 3.3 context of its own into a
// framebuffer object, keeps the frame as an image and paints that image like
// any other widget. It hands its pointer, wheel and gesture events to the
// window's navigation handlers.
//
// The window thus stays an ordinary raster window: a text or banner moving
// over the globe repaints and flushes only its own few pixels (the globe
// under it comes from the kept frame), where an OpenGL widget in the window
// would make every such repaint compose and swap the whole window.
#pragma once

#include "scene3d/Scene.h"
#include "scene3d/SceneRenderer.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QGestureEvent;
class QLabel;
class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace app {

class TForm1;

// Whether windows of the named Qt platform can have an OpenGL context at all.
// The raster-only platforms (offscreen, minimal, vnc, linuxfb, ...) have none.
// Qt's public API has no question for this (QSurface::supportsOpenGL() tells
// only a surface's type), so the platform's name answers it: free, and no
// context or native window is made before the first show for the answer.
bool PlatformShowsOpenGL(const QString& platformName);

// What the 3D tab shows on a platform without OpenGL: a black page with the
// label that tells why there is no 3D view.
QWidget* MakeViewWithoutOpenGL(QWidget* parent, const QString& why);

// The label's text for the reason given.
QString NoOpenGLText(const QString& why);

class Viewport3D : public QWidget {
    Q_OBJECT
public:
    Viewport3D(TForm1* form, scene3d::Scene* scene, QWidget* parent);
    ~Viewport3D() override;

    // The format the view asks for.
    static QSurfaceFormat RequestedFormat();

    // The view's context turned out not to offer OpenGL 3.3 core (or none
    // could be made); the view then shows a label saying so.
    bool RendererFailed() const { return failed_; }
    // The view has its context and renderer and draws the scene.
    bool isValid() const { return ready_ && !failed_; }
    // The scene changed (a placement, a drag, an animation step, new ovals or
    // textures): the next paint draws a new frame of it.
    void SceneChanged();
    // The number of frames of the scene drawn so far. The scene is drawn
    // after SceneChanged() and after a resize, not when the texts lying over
    // it change or the window is exposed again (those paints take the kept
    // frame).
    int FramesDrawn() const { return framesDrawn_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool event(QEvent* e) override;

private:
    void ShowFailure(const QString& why);
    // Makes the context, the surface and the renderer once; false when this
    // system offers no OpenGL 3.3 core (the view then shows why).
    bool InitializeGL();
    void CheckContextMade();
    // Draws one frame of the scene and reads it into frame_.
    void RenderFrame();
    void DrawScene(int w, int h);
    bool HandleGesture(QGestureEvent* e);
    void ReleaseGL();

    TForm1* form_;
    scene3d::Scene* scene_;
    scene3d::SceneRenderer renderer_;
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<QOffscreenSurface> surface_;
    bool ready_ = false;
    bool failed_ = false;
    bool stale_ = true;  // the kept frame no longer shows the scene
    int framesDrawn_ = 0;
    // Where a GPU draws, the frame is drawn into a multisampled framebuffer
    // for smooth edges; a software renderer would pay for every sample with
    // the processor.
    bool smooth_ = false;
    std::unique_ptr<QOpenGLFramebufferObject> smoothFbo_;
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;  // the frame that is read back
    QImage frame_;                                   // the last frame, device pixels
    QLabel* failure_ = nullptr;
    double nativeZoomDistance_ = 100;  // distance fed to the pinch handler by touchpad zooms
};

}  // namespace app
