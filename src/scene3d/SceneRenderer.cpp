/*
 * Draws a Scene in three passes over its node list: opaque surfaces first, then all lines in one
 * call, then translucent surfaces from far to near. One surface shader serves spheres, disks and
 * meshes, and a mode number picks the shading for each draw. Geometry and textures are uploaded on
 * first use and kept in caches; mesh and texture entries carry a revision that tells when the copy
 * is out of date. Initialize must succeed with a current context before drawing, and Release has
 * to run with that context current to free the GPU objects.
 */
#include "scene3d/SceneRenderer.h"

#include "scene3d/Geometry.h"

#include <QOpenGLContext>
#include <QOpenGLPixelTransferOptions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>

#include <algorithm>
#include <cmath>

namespace scene3d {

namespace {

// Lighting is worked out in world space, so the eye and the light positions are passed in world
// coordinates too. vLocal keeps the normal unrotated, because MapAt needs the latitude in the
// sphere's own frame, where Y is the polar axis. In mode 4 the length of vUV is taken as the
// radius, so the ring texture is read along its middle row from centre to rim.
const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uMVP;
uniform mat4 uModel;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec2 vUV;
void main()
{
    vWorld = (uModel * vec4(aPos, 1.0)).xyz;
    vNormal = uNormalMat * aNormal;
    vLocal = aNormal;
    vUV = aUV;
    gl_Position = uMVP * vec4(aPos, 1.0);
}
)";

// Modes: 0 lit, 1 unlit, 2 flat colour, 3 night lights, 4 lit ring disk
// (texture looked up by the radius).
const char* const kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec2 vUV;
uniform int uMode;
uniform bool uSphereMap;
uniform bool uUseTex;
uniform sampler2D uTex;
uniform vec4 uDiffuse;
uniform vec4 uAmbient;
uniform vec4 uSpecular;
uniform vec4 uEmissive;
uniform float uShininess;
uniform float uOpacity;
uniform vec3 uLightPos[2];
uniform vec3 uLightColor[2];
uniform int uLightCount;
uniform vec3 uEye;
uniform bool uTwoSidedLight;
uniform bool uUseNight;
uniform sampler2D uNightTex;
uniform float uNightOpacity;
out vec4 fragColor;

// A sphere's map near the poles is squeezed along the longitude only: the
// level of detail follows the distance the pixel spans on the sphere, so the
// map stays sharp there instead of smeared towards the pole.
vec4 MapAt(sampler2D map, vec2 uv)
{
    // cosine of the latitude on a sphere, 1 elsewhere
    float c = uSphereMap ? length(vLocal.xz) / max(length(vLocal), 1e-6) : 1.0;
    vec2 dx = dFdx(uv), dy = dFdy(uv);
    dx.x *= c;
    dy.x *= c;
    return textureGrad(map, uv, dx, dy);
}

// City lights on the side turned away from the Sun, fading across the terminator.
vec3 NightLights(vec3 N, vec2 uv)
{
    float ndl = uLightCount > 0 ? dot(N, normalize(uLightPos[0] - vWorld)) : -1.0;
    float dark = 1.0 - smoothstep(-0.20, 0.06, ndl);
    return MapAt(uNightTex, uv).rgb * vec3(1.0, 0.86, 0.55) * 1.35 * dark;
}

void main()
{
    if (uMode == 2) {
        fragColor = vec4(uDiffuse.rgb, uDiffuse.a * uOpacity);
        return;
    }
    vec2 uv = vUV;
    if (uMode == 4)
        uv = vec2(clamp(length(vUV), 0.0, 1.0), 0.5);
    vec4 tex = uUseTex ? (uMode == 4 ? texture(uTex, uv) : MapAt(uTex, uv)) : vec4(1.0);
    if (uMode == 1) {
        vec4 c = uUseTex ? tex : uDiffuse;
        fragColor = vec4(c.rgb, c.a * uOpacity);
        return;
    }
    vec3 N = normalize(vNormal);
    if (!gl_FrontFacing)
        N = -N;
    if (uMode == 3) {
        // The night lights drawn on their own (added to what is there).
        fragColor = vec4(NightLights(N, uv) * uOpacity, 1.0);
        return;
    }
    vec3 base = uUseTex ? tex.rgb : uDiffuse.rgb;
    float alpha = (uUseTex ? tex.a : uDiffuse.a) * uOpacity;
    vec3 V = normalize(uEye - vWorld);
    vec3 col = base * uAmbient.rgb;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 L = normalize(uLightPos[i] - vWorld);
        float ndl = dot(N, L);
        if (uTwoSidedLight)
            ndl = abs(ndl);
        ndl = max(ndl, 0.0);
        col += base * uLightColor[i] * ndl;
        if (uSpecular.a > 0.0 && ndl > 0.0) {
            vec3 H = normalize(L + V);
            col += uSpecular.rgb * uLightColor[i] * pow(max(dot(N, H), 0.0), max(uShininess, 1.0));
        }
    }
    if (uEmissive.a > 0.0)
        col += uEmissive.rgb * base * 0.35;
    if (uUseNight)
        col += NightLights(N, uv) * uNightOpacity;
    fragColor = vec4(min(col, vec3(1.0)), alpha);
}
)";

// Line vertices arrive already in world space, so only the view and projection are applied. The
// colour travels with each vertex, which lets lines of different nodes and opacities share one
// draw call.
const char* const kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uVP;
out vec4 vColor;
void main()
{
    vColor = aColor;
    gl_Position = uVP * vec4(aPos, 1.0);
}
)";

const char* const kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Unpacks ARGB into a vector in the shader's order, red first and alpha last, each scaled to 0..1.
// For example 0xFF202020 gives about (0.125, 0.125, 0.125, 1).
QVector4D Rgba(std::uint32_t argb)
{
    return QVector4D(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                     ((argb >> 24) & 0xFF) / 255.0f);
}

// Decides which pass a node belongs to: true puts it in the sorted pass after the lines.
bool IsTranslucent(const Node& n)
{
    // Meshes and disks count as translucent even at full opacity. The alpha of a diffuse colour or
    // texture is not looked at, so a sphere that needs sorting must have an opacity below 0.999 or
    // zWrite off. The small margin below 1 absorbs rounding in the product of the parents'
    // opacities.
    if (!n.zWrite || n.EffectiveOpacity() < 0.999f || n.kind == NodeKind::Mesh || n.kind == NodeKind::Disk)
        return true;
    // Night lights are added to the colour already in the frame, so the surface beneath them has
    // to be drawn first.
    if (n.material && n.material->shading == Shading::NightLights)
        return true;
    return false;
}

// Filters out nodes that would draw nothing, which also spares their geometry and texture uploads.
bool IsDrawable(const Node& n)
{
    if (n.kind != NodeKind::Sphere && n.kind != NodeKind::Disk && n.kind != NodeKind::Mesh)
        return false;
    if (!n.EffectivelyVisible() || n.EffectiveOpacity() <= 0.0f)
        return false;
    // Positions are a flat list of floats, so three of them make the first vertex.
    if (n.kind == NodeKind::Mesh)
        return !n.mesh.indices.empty() && n.mesh.positions.size() >= 3;
    if (n.material) {
        const Material& m = *n.material;
        // Both alphas have to be zero, because DrawNode falls back to the node's colour when a
        // flat material's diffuse is fully transparent.
        if (m.shading == Shading::Flat && (m.diffuse >> 24) == 0 && (n.color >> 24) == 0)
            return false;  // the fully transparent clickable shells
        // A star sphere or the night lights without their map show nothing.
        if ((m.shading == Shading::Unlit || m.shading == Shading::NightLights) && !m.HasTexture() &&
            n.scale.x() > 100)
            return false;
        // This holds at any size, whereas the test above applies only beyond a scale of 100. An
        // untextured unlit sphere of scale 100 or less is therefore still drawn in its diffuse
        // colour.
        if (m.shading == Shading::NightLights && !m.HasTexture())
            return false;
    }
    return true;
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

// Giving up the pointers without deleting them keeps the texture destructors from making GL calls
// with no context. After Release the map is empty and the loop does nothing.
SceneRenderer::~SceneRenderer()
{
    // GPU objects must be freed with the context current (Release); whatever
    // is left belongs to a context that is gone.
    for (auto& [k, t] : textures_)
        (void)t.texture.release();
}

// Needs a current context. On failure it returns false with the reason in error_, and initialized_
// is set only at the very end. Call Release before running it again, since it creates a new line
// array and buffer without freeing earlier ones.
bool SceneRenderer::Initialize()
{
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    if (!ctx) {
        error_ = QStringLiteral("no current OpenGL context");
        return false;
    }
    const QSurfaceFormat f = ctx->format();
    // Versions compare as pairs, major first: 3.2 is refused and 4.1 accepted. OpenGL ES is
    // refused whatever its number, because the shaders are written for desktop GLSL 330 core.
    if (ctx->isOpenGLES() || f.version() < qMakePair(3, 3)) {
        error_ = QStringLiteral("OpenGL 3.3 is not available (the context offers %1.%2)")
                     .arg(f.majorVersion())
                     .arg(f.minorVersion());
        return false;
    }
    // Resolves the GL entry points for this context, so it has to come before the first gl call
    // below.
    if (!initializeOpenGLFunctions()) {
        error_ = QStringLiteral("OpenGL 3.3 core functions are not available");
        return false;
    }
    surface_ = std::make_unique<QOpenGLShaderProgram>();
    lines_ = std::make_unique<QOpenGLShaderProgram>();
    // The chain stops at the first step that fails, so the log belongs to that step.
    if (!surface_->addShaderFromSourceCode(QOpenGLShader::Vertex, kSurfaceVertex) ||
        !surface_->addShaderFromSourceCode(QOpenGLShader::Fragment, kSurfaceFragment) || !surface_->link()) {
        error_ = QStringLiteral("surface shader: ") + surface_->log();
        return false;
    }
    if (!lines_->addShaderFromSourceCode(QOpenGLShader::Vertex, kLineVertex) ||
        !lines_->addShaderFromSourceCode(QOpenGLShader::Fragment, kLineFragment) || !lines_->link()) {
        error_ = QStringLiteral("line shader: ") + lines_->log();
        return false;
    }
    // Locations are looked up once here so that DrawNode need not search by name for every node.
    // They belong to this linked program and must be fetched again if it is rebuilt.
    auto loc = [this](const char* name) { return surface_->uniformLocation(name); };
    u_.mvp = loc("uMVP");
    u_.model = loc("uModel");
    u_.normalMat = loc("uNormalMat");
    u_.mode = loc("uMode");
    u_.useTex = loc("uUseTex");
    u_.sphereMap = loc("uSphereMap");
    u_.tex = loc("uTex");
    u_.diffuse = loc("uDiffuse");
    u_.ambient = loc("uAmbient");
    u_.specular = loc("uSpecular");
    u_.emissive = loc("uEmissive");
    u_.shininess = loc("uShininess");
    u_.opacity = loc("uOpacity");
    u_.lightPos = loc("uLightPos");
    u_.lightColor = loc("uLightColor");
    u_.lightCount = loc("uLightCount");
    u_.eye = loc("uEye");
    u_.twoSidedLight = loc("uTwoSidedLight");
    u_.useNight = loc("uUseNight");
    u_.nightTex = loc("uNightTex");
    u_.nightOpacity = loc("uNightOpacity");

    // The line array's layout is recorded once: seven floats per vertex, position then RGBA, so 28
    // bytes apart with the colour at byte 12. DrawLines later refills the same buffer, which
    // leaves this layout valid.
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    initialized_ = true;
    return true;
}

// Uploads interleaved vertices of eight floats (position, normal, texture coordinate) with their
// triangle indices. The caller owns the returned GL names and gives them back through
// FreeGeometry.
SceneRenderer::Geometry SceneRenderer::MakeGeometry(const std::vector<float>& v, const std::vector<std::uint32_t>& idx)
{
    Geometry g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it must be made while that array
    // is bound and must not be undone before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    // Eight floats are 32 bytes per vertex; the normal starts at byte 12 and the texture
    // coordinate at byte 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    // This counts indices, not vertices, as glDrawElements expects.
    g.count = static_cast<GLsizei>(idx.size());
    return g;
}

// Resetting the struct to its empty state makes a second call harmless and lets the tests for a
// zero vao trigger a rebuild.
void SceneRenderer::FreeGeometry(Geometry& g)
{
    if (g.vao)
        glDeleteVertexArrays(1, &g.vao);
    if (g.vbo)
        glDeleteBuffers(1, &g.vbo);
    if (g.ebo)
        glDeleteBuffers(1, &g.ebo);
    g = Geometry{};
}

// Spheres with the same subdivisions share one mesh, whatever their size, since scale and
// placement come from the node's world matrix.
const SceneRenderer::Geometry& SceneRenderer::Sphere(int around, int height)
{
    auto key = std::make_pair(around, height);
    auto it = spheres_.find(key);
    if (it != spheres_.end())
        return it->second;
    const VertexData d = MakeSphere(around, height);
    return spheres_.emplace(key, MakeGeometry(d.vertices, d.indices)).first->second;
}

// Built on the first request; a non-zero vao marks it as present.
const SceneRenderer::Geometry& SceneRenderer::Disk()
{
    if (!disk_.vao) {
        const VertexData d = MakeDisk(96);
        disk_ = MakeGeometry(d.vertices, d.indices);
    }
    return disk_;
}

// Returns the GPU copy of the material's picture, uploading it when there is none or SetTexture
// has raised the revision. Null means that the caller draws without a map. The entry is keyed by
// the material's uid, so nodes that share a material share the texture.
QOpenGLTexture* SceneRenderer::TextureOf(Material& m)
{
    if (!m.HasTexture())
        return nullptr;
    TextureEntry& e = textures_[m.uid];
    // An entry uploaded at revision 1 is returned until SetTexture makes it 2; the next draw then
    // falls through and uploads the new picture.
    if (e.texture && e.revision == m.textureRevision)
        return e.texture.get();
    if (m.texture.isNull())
        return nullptr;  // given back after another renderer's upload
    // This format stores the bytes as R, G, B, A on every platform, which matches the RGBA and
    // UInt8 upload below. At four bytes per pixel the rows have no padding.
    const QImage img = m.texture.convertToFormat(QImage::Format_RGBA8888);
    auto t = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
    t->setSize(img.width(), img.height());
    t->setFormat(QOpenGLTexture::RGBA8_UNorm);
    // The number of levels has to be set before the storage is allocated. A full chain for a 1024
    // x 512 picture has 11 levels.
    t->setMipLevels(t->maximumMipLevels());
    t->allocateStorage(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8);
    // Row 0 of the image (the north) goes to texture coordinate v = 0.
    QOpenGLPixelTransferOptions opts;
    opts.setAlignment(1);
    t->setData(0, QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, img.constBits(), &opts);
    t->generateMipMaps();
    t->setMinificationFilter(QOpenGLTexture::LinearMipMapLinear);
    t->setMagnificationFilter(QOpenGLTexture::Linear);
    // Longitude runs round the sphere, so the map repeats sideways and filters across its seam.
    // Latitude is clamped, or one pole would bleed into the other.
    t->setWrapMode(QOpenGLTexture::DirectionS, QOpenGLTexture::Repeat);
    t->setWrapMode(QOpenGLTexture::DirectionT, QOpenGLTexture::ClampToEdge);
    // The old texture is freed only once its replacement is complete, while the context is still
    // current.
    if (e.texture)
        e.texture->destroy();
    e.texture = std::move(t);
    e.revision = m.textureRevision;
    // From here on the GPU copy is the only one. The revision is unchanged, so this renderer keeps
    // finding its entry, while another one gets null until the next SetTexture.
    if (releaseImages_)
        m.ReleaseTextureImage();
    return e.texture.get();
}

// Picks geometry and shading mode, fills the uniforms, sets the culling, depth and blend state,
// and draws. The surface program must be bound and the world matrices up to date. State is set in
// full for each node, so nothing carries over from the node before. A non-null night is a child
// whose lights are added in this same draw.
void SceneRenderer::DrawNode(Scene& scene, const Node& n, const QMatrix4x4& viewProj, const QVector3D& eye,
                             const Node* night)
{
    const Geometry* g = nullptr;
    int mode = 0;
    if (n.kind == NodeKind::Mesh) {
        MeshEntry& e = meshes_[n.uid];
        // The sizes are compared as well as the revision, so a mesh whose length changed is
        // uploaded again even under the same revision number.
        if (!e.geo.vao || e.revision != n.mesh.revision || e.vertices != n.mesh.positions.size() ||
            e.indices != n.mesh.indices.size()) {
            FreeGeometry(e.geo);
            std::vector<float> v;
            v.reserve(n.mesh.positions.size() / 3 * 8);
            // Pads each position to the shared eight-float layout: 300 floats are 100 vertices and
            // become 800 floats. Normals and texture coordinates can stay zero because flat mode
            // returns before using them. An incomplete last triple is dropped.
            for (std::size_t i = 0; i + 2 < n.mesh.positions.size(); i += 3)
                v.insert(v.end(), {n.mesh.positions[i], n.mesh.positions[i + 1], n.mesh.positions[i + 2], 0, 0, 0, 0, 0});
            e.geo = MakeGeometry(v, n.mesh.indices);
            e.revision = n.mesh.revision;
            e.vertices = n.mesh.positions.size();
            e.indices = n.mesh.indices.size();
        }
        g = &e.geo;
        mode = 2;
    } else if (n.kind == NodeKind::Disk) {
        g = &Disk();
        mode = 4;
    } else {
        g = &Sphere(n.subdivisionsAround, n.subdivisionsHeight);
    }

    Material* m = n.material.get();
    QOpenGLTexture* tex = nullptr;
    // These defaults serve nodes without a material and meshes, whose colour comes from the node
    // itself.
    std::uint32_t diffuse = n.color, ambient = 0xFF000000, specular = 0, emissive = 0;
    float shininess = 30;
    // A mesh ignores its material altogether and stays in flat mode.
    if (m && n.kind != NodeKind::Mesh) {
        tex = TextureOf(*m);
        diffuse = m->diffuse;
        ambient = m->ambient;
        specular = m->specular;
        emissive = m->emissive;
        shininess = m->shininess;
        switch (m->shading) {
        case Shading::Lit: mode = n.kind == NodeKind::Disk ? 4 : 0; break;
        case Shading::Unlit: mode = 1; break;
        case Shading::Flat: mode = 2; break;
        case Shading::NightLights: mode = 3; break;
        }
        // A flat material with a transparent diffuse acts as a placeholder, and the node's own
        // colour shows instead.
        if (m->shading == Shading::Flat && (diffuse >> 24) == 0)
            diffuse = n.color;
    } else if (n.kind != NodeKind::Mesh) {
        mode = 2;  // markers: flat colour
    }

    surface_->setUniformValue(u_.mvp, viewProj * n.world);
    surface_->setUniformValue(u_.model, n.world);
    // The normal matrix is the inverse transpose of the model's 3 x 3 part, which keeps normals
    // perpendicular to the surface under uneven scaling.
    surface_->setUniformValue(u_.normalMat, n.world.normalMatrix());
    surface_->setUniformValue(u_.mode, mode);
    surface_->setUniformValue(u_.useTex, tex != nullptr);
    surface_->setUniformValue(u_.sphereMap, n.kind == NodeKind::Sphere);
    surface_->setUniformValue(u_.diffuse, Rgba(diffuse));
    surface_->setUniformValue(u_.ambient, Rgba(ambient));
    surface_->setUniformValue(u_.specular, Rgba(specular));
    surface_->setUniformValue(u_.emissive, Rgba(emissive));
    surface_->setUniformValue(u_.shininess, shininess);
    surface_->setUniformValue(u_.opacity, n.EffectiveOpacity());
    surface_->setUniformValue(u_.eye, eye);
    // A disk is seen from both sides and lit through the absolute value of the dot product, so the
    // face turned from the light is as bright as the other.
    surface_->setUniformValue(u_.twoSidedLight, n.kind == NodeKind::Disk);
    QOpenGLTexture* nightTex = night && night->material ? TextureOf(*night->material) : nullptr;
    surface_->setUniformValue(u_.useNight, nightTex != nullptr);
    // The opacity is set only when the shader will read it. Unit 1 leaves unit 0 free for the day
    // map.
    if (nightTex) {
        surface_->setUniformValue(u_.nightOpacity, night->EffectiveOpacity());
        nightTex->bind(1);
    }
    if (tex)
        tex->bind(0);
    if (n.twoSided || n.kind == NodeKind::Disk)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    // Surfaces with zWrite off are still hidden by nearer ones but do not hide what is drawn after
    // them.
    glDepthMask(n.zWrite ? GL_TRUE : GL_FALSE);
    // Night lights are already scaled by opacity in the shader, so they are simply summed: black
    // leaves the pixel as it was. Everything else is mixed by its alpha.
    if (mode == 3)
        glBlendFunc(GL_ONE, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    (void)scene;
}

// Gathers the lines of all visible nodes into one buffer and draws them in a single call. A line
// fades by its own opacity only; the node's opacity is not applied.
void SceneRenderer::DrawLines(Scene& scene, const QMatrix4x4& viewProj)
{
    lineData_.clear();
    for (const auto& up : scene.Nodes()) {
        const Node& n = *up;
        if (n.lines.empty() || !n.EffectivelyVisible())
            continue;
        for (const Line& l : n.lines) {
            const QVector4D c = Rgba(l.color);
            // Each end becomes one vertex of seven floats, so a line adds 14. Mapping to world
            // space here is what lets lines from different nodes share one matrix.
            for (const QVector3D& p : {n.world.map(l.a), n.world.map(l.b)})
                lineData_.insert(lineData_.end(), {p.x(), p.y(), p.z(), c.x(), c.y(), c.z(), c.w() * l.opacity});
        }
    }
    if (lineData_.empty())
        return;
    lines_->bind();
    lines_->setUniformValue("uVP", viewProj);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineData_.size() * sizeof(float)), lineData_.data(),
                 GL_STREAM_DRAW);
    // Lines write depth, so a translucent surface behind one does not paint over it later.
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineData_.size() / 7));
    ++drawCalls_;
}

void SceneRenderer::Render(Scene& scene, int w, int h)
{
    drawCalls_ = 0;
    glViewport(0, 0, std::max(1, w), std::max(1, h));
    glClearColor(0, 0, 0, 1);
    // Clearing obeys the depth mask, so writes must be on here or the previous frame's depth would
    // survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!initialized_)
        return;

    // The view, the eye, the lights and all draws below read the world matrices, so this comes
    // first. It does not run the onRender hooks; lines are drawn as the last Scene::PrepareFrame
    // left them.
    scene.UpdateTransforms();
    const QMatrix4x4 view = scene.ViewMatrix();
    const QMatrix4x4 viewProj = scene.ProjectionMatrix(w, h) * view;
    const QVector3D eye = scene.CameraZ->world.map(QVector3D());

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a sphere that coincides with one already drawn can still show on top
    // of it.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);

    surface_->bind();
    surface_->setUniformValue(u_.tex, 0);
    surface_->setUniformValue(u_.nightTex, 1);
    // Lights: the sunlight and the head light when on.
    QVector3D lightPos[2];
    QVector3D lightColor[2];
    int lights = 0;
    // The order matters: the shader takes the first entry as the light that city lights turn away
    // from, so the sunlight leads. A light that is off is skipped and the next one moves up.
    for (const Node* l : {scene.SunLight, scene.Light2}) {
        if (l && l->lightEnabled && l->EffectivelyVisible()) {
            lightPos[lights] = l->world.map(QVector3D());
            // A colour of 0 stands for unset and gives white light.
            const QVector4D c = Rgba(l->color ? l->color : 0xFFFFFFFF);
            lightColor[lights] = c.toVector3D();
            ++lights;
        }
    }
    // Both slots are always sent; the count keeps the shader from reading an unused one.
    surface_->setUniformValueArray(u_.lightPos, lightPos, 2);
    surface_->setUniformValueArray(u_.lightColor, lightColor, 2);
    surface_->setUniformValue(u_.lightCount, lights);

    // Night lights that cover their lit parent exactly (the Earth's city
    // lights) are drawn in the parent's own pass instead of a second one.
    auto foldedNight = [](const Node& n) -> const Node* {
        // Only an opaque lit sphere can take its child's lights along, because the child is then
        // drawn at the parent's place in the order.
        if (n.kind != NodeKind::Sphere || !n.material || n.material->shading != Shading::Lit || IsTranslucent(n))
            return nullptr;
        // With no offset, turn or scaling and the same subdivisions, the child has exactly the
        // parent's surface, so one draw gives both. The first match is taken; a further matching
        // child keeps its own pass.
        for (const Node* c : n.children)
            if (c->kind == NodeKind::Sphere && c->material && c->material->shading == Shading::NightLights &&
                c->position.isNull() && c->rotationAngle.isNull() && c->scale == QVector3D(1, 1, 1) &&
                c->subdivisionsAround == n.subdivisionsAround && c->subdivisionsHeight == n.subdivisionsHeight &&
                IsDrawable(*c))
                return c;
        return nullptr;
    };
    std::vector<const Node*> translucent, folded;
    for (const auto& up : scene.Nodes()) {
        const Node& n = *up;
        // A night child listed after its parent is already in the folded list and is skipped here.
        if (!IsDrawable(n) || std::find(folded.begin(), folded.end(), &n) != folded.end())
            continue;
        if (IsTranslucent(n)) {
            translucent.push_back(&n);
        } else {
            const Node* night = foldedNight(n);
            if (night)
                folded.push_back(night);
            DrawNode(scene, n, viewProj, eye, night);
        }
    }
    // A night child listed before its parent was queued as translucent before the parent claimed
    // it. It is taken out now, or its lights would be added twice.
    translucent.erase(std::remove_if(translucent.begin(), translucent.end(),
                                     [&folded](const Node* n) {
                                         return std::find(folded.begin(), folded.end(), n) != folded.end();
                                     }),
                      translucent.end());
    // Lines come after the opaque surfaces, which can hide them, and before the translucent ones,
    // which blend over them. This also switches programs, hence the new bind below.
    DrawLines(scene, viewProj);

    // Translucent surfaces back to front (ties keep the tree's order).
    surface_->bind();
    // Distance is measured to each node's origin, not its surface, and squared, which gives the
    // same order without a root: at distances 5 and 3, 25 > 9 puts the farther node first.
    // Concentric shells tie, so the stable sort matters for them.
    std::stable_sort(translucent.begin(), translucent.end(), [&eye](const Node* a, const Node* b) {
        return (a->world.map(QVector3D()) - eye).lengthSquared() > (b->world.map(QVector3D()) - eye).lengthSquared();
    });
    for (const Node* n : translucent)
        DrawNode(scene, *n, viewProj, eye, nullptr);

    // Unbinding the array keeps later index buffer bindings from altering the last geometry drawn.
    // Depth writes go back on, and blending and culling off, for whatever draws next in this
    // context.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Frees the GPU objects and returns to the state before Initialize, which may then run again; a
// second call returns at once. A material whose image was given back after upload needs a new
// SetTexture before it shows a map again.
void SceneRenderer::Release()
{
    if (!initialized_)
        return;
    for (auto& [k, g] : spheres_)
        FreeGeometry(g);
    spheres_.clear();
    FreeGeometry(disk_);
    for (auto& [k, e] : meshes_)
        FreeGeometry(e.geo);
    meshes_.clear();
    // Textures are destroyed explicitly while the context is current, before the map drops their
    // wrappers.
    for (auto& [k, t] : textures_)
        if (t.texture)
            t.texture->destroy();
    textures_.clear();
    if (lineVbo_)
        glDeleteBuffers(1, &lineVbo_);
    if (lineVao_)
        glDeleteVertexArrays(1, &lineVao_);
    lineVao_ = lineVbo_ = 0;
    surface_.reset();
    lines_.reset();
    initialized_ = false;
}

}  // namespace scene3d
