// Renders a Scene into an image without a window: an OpenGL 3.3 core context
// on an offscreen surface with a multisampled framebuffer object. Needs a
// platform with OpenGL (xcb, under Xvfb for tests and benchmarks).
#pragma once

#include "scene3d/Scene.h"

#include <QImage>
#include <QString>

#include <memory>

namespace scene3d {

class OffscreenRenderer {
public:
    // Creates the context and the renderer; check Ok() / ErrorText().
    OffscreenRenderer(int w, int h, int samples = 4);
    ~OffscreenRenderer();
    bool Ok() const;
    QString ErrorText() const;
    // Runs scene.PrepareFrame() and draws one frame; glFinish() before it returns.
    void RenderFrame(Scene& scene);
    // The last frame as an image.
    QImage Image();
    // One frame straight into an image.
    QImage Render(Scene& scene)
    {
        RenderFrame(scene);
        return Image();
    }

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace scene3d
