// Draws a Scene with OpenGL 3.3 core: lit textured spheres, unlit textured
// spheres (the Sun, the star spheres seen from inside), flat-coloured
// markers, the night lights on the dark side of the Earth, translucent meshes
// after the opaque ones, Saturn's ring disk and the lines of the render hooks.
//
// All calls need the renderer's OpenGL context to be current. The renderer
// keeps GPU copies of the textures and meshes and refreshes one when its
// material's texture revision or its mesh's revision changes.
#pragma once

#include "scene3d/Scene.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QString>

#include <map>
#include <memory>
#include <utility>

class QOpenGLShaderProgram;
class QOpenGLTexture;

namespace scene3d {

class SceneRenderer : protected QOpenGLFunctions_3_3_Core {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and makes the shared geometry. Returns false (with
    // ErrorText) when the current context is not OpenGL 3.3 core capable.
    bool Initialize();
    bool IsInitialized() const { return initialized_; }
    QString ErrorText() const { return error_; }

    // Draws the scene into the bound framebuffer of w x h pixels. The caller
    // runs scene.PrepareFrame() first (render hooks, transforms).
    void Render(Scene& scene, int w, int h);

    // Frees every GPU object (context current).
    void Release();

    // When set, a material's picture is given back once it is on the GPU
    // (the window's view does this to keep the program small; its owner must
    // set the textures again should the context ever be made anew).
    void SetReleaseImagesAfterUpload(bool release) { releaseImages_ = release; }

    // The number of draw calls of the last frame.
    int LastDrawCalls() const { return drawCalls_; }

private:
    struct Geometry {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    struct MeshEntry {
        Geometry geo;
        std::uint64_t revision = ~0ull;
        std::size_t vertices = 0, indices = 0;
    };
    struct TextureEntry {
        std::unique_ptr<QOpenGLTexture> texture;
        std::uint64_t revision = ~0ull;
    };

    const Geometry& Sphere(int around, int height);
    const Geometry& Disk();
    Geometry MakeGeometry(const std::vector<float>& interleaved, const std::vector<std::uint32_t>& indices);
    void FreeGeometry(Geometry& g);
    QOpenGLTexture* TextureOf(Material& m);
    // `night`: a night-lights child drawn in the same pass, or nullptr.
    void DrawNode(Scene& scene, const Node& n, const QMatrix4x4& viewProj, const QVector3D& eye, const Node* night);
    void DrawLines(Scene& scene, const QMatrix4x4& viewProj);

    bool initialized_ = false;
    QString error_;
    std::unique_ptr<QOpenGLShaderProgram> surface_, lines_;
    std::map<std::pair<int, int>, Geometry> spheres_;
    Geometry disk_;
    std::map<std::uint64_t, MeshEntry> meshes_;  // by node uid
    std::map<std::uint64_t, TextureEntry> textures_;  // by material uid
    GLuint lineVao_ = 0, lineVbo_ = 0;
    std::vector<float> lineData_;
    bool releaseImages_ = false;
    int drawCalls_ = 0;

    // Uniform locations of the surface program.
    struct {
        int mvp, model, normalMat, mode, useTex, sphereMap, tex, diffuse, ambient, specular, emissive, shininess, opacity,
            lightPos, lightColor, lightCount, eye, twoSidedLight, useNight, nightTex, nightOpacity;
    } u_{};
};

}  // namespace scene3d
