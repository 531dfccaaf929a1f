// The 3D scene of the globe tab as plain data: the node tree with its
// placements, materials and flags, the camera on its two-axis rig, the three
// float animations that fly the rig, projection of scene points to pixels,
// the ray under a pixel and sphere picking. Nothing here needs a GPU; the
// OpenGL renderer (SceneRenderer) only draws what this model holds.
//
// Frame: centred on the Earth, which does not turn, with the Y axis pointing
// down (the frame of astro::LatLonToXYZ). Rotations are the standard
// right-handed ones about the node's own axes, applied as Y, then X, then Z
// (local matrix = T * Ry * Rx * Rz * S). Angles are degrees.
#pragma once

#include "forecast/OvalMeshes.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMatrix4x4>
#include <QString>
#include <QVector3D>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace scene3d {

enum class NodeKind { Dummy, Sphere, Disk, Mesh, Camera, Light };

// How a surface is shaded.
enum class Shading {
    Lit,          // diffuse and ambient light of the scene's lights (texture replaces diffuse)
    Unlit,        // texture or colour as it is (the Sun, the star spheres)
    Flat,         // one flat colour (markers, oval meshes)
    NightLights,  // texture added only on the side turned away from the Sun
};

// A material source, shared by the nodes that wear it.
// A number unique to each material and node of the process, so that a
// renderer's GPU copies never outlive the object they were made from.
std::uint64_t NextObjectId();

struct Material {
    const std::uint64_t uid = NextObjectId();
    QString name;
    Shading shading = Shading::Lit;
    std::uint32_t diffuse = 0xFFFFFFFF;   // ARGB
    std::uint32_t ambient = 0xFF202020;
    std::uint32_t specular = 0x00000000;  // none unless set
    std::uint32_t emissive = 0x00000000;
    float shininess = 30;
    QImage texture;                       // null: untextured (or handed to the GPU, below)
    std::uint64_t textureRevision = 0;    // raised by every SetTexture
    // The picture has been uploaded and its memory given back; the GPU copy
    // of the renderer that uploaded it is the texture now.
    bool textureImageReleased = false;
    void SetTexture(const QImage& image)
    {
        texture = image;
        textureImageReleased = false;
        ++textureRevision;
    }
    bool HasTexture() const { return !texture.isNull() || textureImageReleased; }
    void ReleaseTextureImage()
    {
        if (!texture.isNull()) {
            texture = QImage();
            textureImageReleased = true;
        }
    }
};

// A line of the render hook, in the frame of the node that draws it.
struct Line {
    QVector3D a, b;
    float opacity = 1;
    std::uint32_t color = 0xFFFFFFFF;  // ARGB
};

struct Node {
    const std::uint64_t uid = NextObjectId();
    QString name;
    NodeKind kind = NodeKind::Dummy;
    Node* parent = nullptr;
    std::vector<Node*> children;

    QVector3D position;
    QVector3D rotationAngle;  // degrees about X, Y, Z
    QVector3D scale{1, 1, 1};
    float opacity = 1;
    bool visible = true;
    bool zWrite = true;
    bool twoSided = false;
    bool hitTest = false;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    int subdivisionsAround = 48, subdivisionsHeight = 36;

    std::shared_ptr<Material> material;  // spheres, disks
    std::uint32_t color = 0;             // flat colour (markers, meshes), ARGB

    // Mesh nodes: the geometry in the node's frame (the Earth's own frame for
    // the ovals) and its revision, raised by every rebuild.
    forecast::MeshData mesh;

    // Lights.
    bool lightEnabled = true;
    // Camera.
    float angleOfView = 60;
    Node* target = nullptr;

    // Called before every frame is drawn; may move nodes and fill `lines`.
    std::function<void(Node&)> onRender;
    std::vector<Line> lines;

    // World matrix, valid after Scene::UpdateTransforms.
    QMatrix4x4 world;

    QMatrix4x4 LocalMatrix() const;
    // The node and all its parents are visible.
    bool EffectivelyVisible() const;
    // Opacity times that of every parent.
    float EffectiveOpacity() const;
    QVector3D AbsolutePosition() const { return world.map(QVector3D()); }
};

// A property animation of one second with in-out easing, stepped by its owner.
struct FloatAnimation {
    enum class Property { RotationX, RotationY, PositionZ };
    QString name;
    Node* target = nullptr;
    Property property = Property::RotationX;
    float startValue = 0, stopValue = 0;
    double duration = 1.0;  // seconds
    double elapsed = 0;
    bool enabled = false;
    std::function<void()> onFinish;

    // Enables the animation from its start value.
    void Start();
    // Advances by dt seconds; writes the property. Calls onFinish (once) when
    // the stop value is reached. Returns whether it is still running.
    bool Step(double dt);
    float Read() const;
    void Write(float v) const;
};

// The result of a pick: the node and the distance along the ray.
struct PickHit {
    Node* node = nullptr;
    float distance = 0;
};

class Scene {
public:
    // Builds the node tree of the 3D tab with its layout placements.
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node* Find(const QString& name) const { return byName_.value(name, nullptr); }
    Node& Get(const QString& name) const;
    std::shared_ptr<Material> FindMaterial(const QString& name) const { return materials_.value(name); }
    const std::vector<std::unique_ptr<Node>>& Nodes() const { return nodes_; }
    Node* Root() const { return root_; }

    // Runs the render hooks of all visible nodes (clearing their lines first)
    // and recomputes the world matrices.
    void PrepareFrame();
    void UpdateTransforms();

    // Camera and projection for a viewport of w x h pixels.
    QMatrix4x4 ViewMatrix() const;
    QMatrix4x4 ProjectionMatrix(double w, double h) const;
    // Pixel position (x right, y down) and depth (0..1) of a scene point;
    // nothing when it lies behind the camera.
    std::optional<QVector3D> Project(const QVector3D& scenePoint, double w, double h) const;
    // The same with the projection times view matrix of the moment, made once
    // for many points (ViewProjection).
    QMatrix4x4 ViewProjection(double w, double h) const { return ProjectionMatrix(w, h) * ViewMatrix(); }
    static std::optional<QVector3D> ProjectWith(const QMatrix4x4& viewProjection, const QVector3D& scenePoint,
                                                double w, double h);
    // The ray under pixel (x, y): origin at the camera, unit direction.
    void RayAt(double x, double y, double w, double h, QVector3D& origin, QVector3D& direction) const;
    // The nearest visible, hit-testable sphere under pixel (x, y).
    PickHit Pick(double x, double y, double w, double h) const;

    // The three rig animations; returns whether any still runs.
    bool StepAnimations(double dt);
    bool AnimationsRunning() const;

    // The oval meshes, copied into the six mesh nodes below SphereEarth. The
    // geometry is replaced only when its revision changed; visibility and
    // opacity are taken every time.
    void SetOvalMeshes(const forecast::OvalMeshes& meshes);

    // Node pointers of the layout, by their names.
    Node *Viewport3D1 = nullptr, *SphereEarth = nullptr, *Ball = nullptr, *Ball2 = nullptr, *Ball3 = nullptr,
         *Ball4 = nullptr, *Ball5 = nullptr, *MNP = nullptr, *MSP = nullptr, *Night = nullptr;
    Node *OvalN = nullptr, *OvalS = nullptr, *CuspN = nullptr, *CuspS = nullptr, *ProtonOvalN = nullptr,
         *ProtonOvalS = nullptr;
    Node *Sun = nullptr, *Moon = nullptr, *Mercury = nullptr, *Venus = nullptr, *Mars = nullptr,
         *Jupiter = nullptr, *Saturn = nullptr, *Uranus = nullptr, *Neptune = nullptr, *Pluto = nullptr;
    Node *atmMercury = nullptr, *atmVenus = nullptr, *atmMars = nullptr, *atmJupiter = nullptr,
         *atmSaturn = nullptr, *atmUranus = nullptr, *atmNeptune = nullptr, *atmPluto = nullptr;
    Node *Rings = nullptr, *Canymede = nullptr, *Callisto = nullptr, *Europa = nullptr, *IO = nullptr,
         *Titan = nullptr, *Triton = nullptr;
    Node *Starmap = nullptr, *Aster = nullptr, *SunLight = nullptr, *DummyY = nullptr, *DummyX = nullptr,
         *CameraZ = nullptr, *Light2 = nullptr;
    FloatAnimation FloatAnimationX, FloatAnimationY, FloatAnimationZ;

    // Near and far planes of the camera.
    static constexpr float NearPlane = 0.05f;
    static constexpr float FarPlane = 2000.0f;

private:
    Node* Add(const QString& name, NodeKind kind, Node* parent);
    Node* AddSphere(const QString& name, Node* parent, float scale, std::shared_ptr<Material> m);
    Node* AddMarker(const QString& name, Node* parent, float scale, std::uint32_t color);
    std::shared_ptr<Material> AddMaterial(const QString& name, Shading shading, std::uint32_t diffuse,
                                          std::uint32_t ambient, float shininess);
    void UpdateRecursive(Node* n, const QMatrix4x4& parentWorld);

    std::vector<std::unique_ptr<Node>> nodes_;
    QHash<QString, Node*> byName_;
    QHash<QString, std::shared_ptr<Material>> materials_;
    Node* root_ = nullptr;
};

// The ARGB value as a QColor.
inline QColor ArgbColor(std::uint32_t argb) { return QColor::fromRgba(argb); }

}  // namespace scene3d
