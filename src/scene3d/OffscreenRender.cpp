/*
 * Owns a private OpenGL context and draws scenes into a framebuffer object. The constructor sets
 * up context, surface, framebuffer and renderer in that order, since each step needs the ones
 * before it; the first failure stores a text and leaves Ok() false. After that RenderFrame does
 * nothing and Image returns a null image.
 */
#include "scene3d/OffscreenRender.h"

#include "scene3d/SceneRenderer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

namespace scene3d {

struct OffscreenRenderer::Impl {
    int w = 0, h = 0;
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    SceneRenderer renderer;
    QString error;
    bool ok = false;
};

OffscreenRenderer::OffscreenRenderer(int w, int h, int samples) : d_(std::make_unique<Impl>())
{
    d_->w = w;
    d_->h = h;
    QSurfaceFormat fmt;
    fmt.setVersion(3, 3);
    fmt.setProfile(QSurfaceFormat::CoreProfile);
    fmt.setDepthBufferSize(24);
    d_->context.setFormat(fmt);
    if (!d_->context.create()) {
        d_->error = QStringLiteral("no OpenGL context");
        return;
    }
    // The surface takes the format the context really got, which may differ from the one
    // requested, so that the two stay compatible.
    d_->surface.setFormat(d_->context.format());
    d_->surface.create();
    if (!d_->context.makeCurrent(&d_->surface)) {
        d_->error = QStringLiteral("the OpenGL context cannot be made current");
        return;
    }
    QOpenGLFramebufferObjectFormat ff;
    ff.setAttachment(QOpenGLFramebufferObject::Depth);
    ff.setSamples(samples);
    d_->fbo = std::make_unique<QOpenGLFramebufferObject>(w, h, ff);
    if (!d_->fbo->isValid()) {
        d_->error = QStringLiteral("no framebuffer object");
        return;
    }
    if (!d_->renderer.Initialize()) {
        d_->error = d_->renderer.ErrorText();
        return;
    }
    d_->ok = true;
}

OffscreenRenderer::~OffscreenRenderer()
{
    // OpenGL objects can only be deleted with their context current, so renderer and framebuffer
    // are released here, before the members are destroyed.
    if (d_->context.isValid() && d_->context.makeCurrent(&d_->surface)) {
        d_->renderer.Release();
        d_->fbo.reset();
        d_->context.doneCurrent();
    }
}

bool OffscreenRenderer::Ok() const { return d_->ok; }
QString OffscreenRenderer::ErrorText() const { return d_->error; }

void OffscreenRenderer::RenderFrame(Scene& scene)
{
    if (!d_->ok)
        return;
    // Another context may have become current on this thread since the last call.
    d_->context.makeCurrent(&d_->surface);
    d_->fbo->bind();
    scene.PrepareFrame();
    d_->renderer.Render(scene, d_->w, d_->h);
    // Waits until the GPU has finished, so a measured call includes the drawing itself.
    d_->context.functions()->glFinish();
    d_->fbo->release();
}

QImage OffscreenRenderer::Image()
{
    if (!d_->ok)
        return {};
    d_->context.makeCurrent(&d_->surface);
    // Reads the framebuffer as the last RenderFrame left it; multisampled content is resolved by
    // Qt on the way.
    return d_->fbo->toImage();
}

}  // namespace scene3d
