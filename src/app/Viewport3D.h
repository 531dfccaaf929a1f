// The 3D view of the globe tab: an OpenGL 3.3 widget that draws the window's
// scene through scene3d::SceneRenderer and hands its pointer, wheel and
// gesture events to the window's navigation handlers.
#pragma once

#include "scene3d/Scene.h"
#include "scene3d/SceneRenderer.h"

#include <QOpenGLWidget>

#include <functional>

class QGestureEvent;
class QLabel;

namespace app {

class TForm1;

class Viewport3D : public QOpenGLWidget {
    Q_OBJECT
public:
    Viewport3D(TForm1* form, scene3d::Scene* scene, QWidget* parent);
    ~Viewport3D() override;

    // Whether an OpenGL 3.3 core context can be made on this machine.
    static bool OpenGL33Available();
    // The format the view asks for.
    static QSurfaceFormat RequestedFormat();

    bool RendererFailed() const { return failed_; }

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
    bool HandleGesture(QGestureEvent* e);
    void ReleaseGL();

    TForm1* form_;
    scene3d::Scene* scene_;
    scene3d::SceneRenderer renderer_;
    int contextsMade_ = 0;
    bool failed_ = false;
    QLabel* failure_ = nullptr;
    double nativeZoomDistance_ = 100;  // distance fed to the pinch handler by touchpad zooms
};

}  // namespace app
