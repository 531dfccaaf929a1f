/*
 * Holds the node tree and the mathematics around it: transforms, animations, projection and
 * picking. The constructor builds the whole tree, and other code then changes positions, angles
 * and scales of its nodes. Such changes reach the world matrices only through UpdateTransforms,
 * and projection, rays and picking read those matrices without refreshing them. PrepareFrame is
 * the step before drawing: it updates the transforms, lets the render callbacks move nodes and add
 * lines, and updates again. StepAnimations moves the camera rig over time and refreshes the
 * transforms itself.
 */
#include "scene3d/Scene.h"

#include <QEasingCurve>

#include <atomic>

#include <cmath>
#include <stdexcept>

namespace scene3d {

std::uint64_t NextObjectId()
{
    // The atomic counter gives different ids to threads that call at the same time. Counting
    // starts at 1, so 0 is not handed out.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// ------------------------------------------------------------------ Node

QMatrix4x4 Node::LocalMatrix() const
{
    // The calls multiply from the right, so a point is scaled first, then turned about Z, X and Y,
    // and moved last. Another order would change every tilted node that is also turned.
    QMatrix4x4 m;
    m.translate(position);
    if (rotationAngle.y() != 0)
        m.rotate(rotationAngle.y(), 0, 1, 0);
    if (rotationAngle.x() != 0)
        m.rotate(rotationAngle.x(), 1, 0, 0);
    if (rotationAngle.z() != 0)
        m.rotate(rotationAngle.z(), 0, 0, 1);
    m.scale(scale);
    return m;
}

bool Node::EffectivelyVisible() const
{
    // One hidden ancestor is enough to hide a node, whatever its own flag says.
    for (const Node* n = this; n; n = n->parent)
        if (!n->visible)
            return false;
    return true;
}

float Node::EffectiveOpacity() const
{
    // Opacities multiply up to the root: CuspN with 1 under OvalN with 0.3 comes out as 0.3.
    float o = 1;
    for (const Node* n = this; n; n = n->parent)
        o *= n->opacity;
    return o;
}

// ------------------------------------------------------------------ FloatAnimation

float FloatAnimation::Read() const
{
    if (!target)
        return 0;
    switch (property) {
    case Property::RotationX: return target->rotationAngle.x();
    case Property::RotationY: return target->rotationAngle.y();
    case Property::PositionZ: return target->position.z();
    }
    return 0;
}

void FloatAnimation::Write(float v) const
{
    // Only the local value changes here; the world matrices keep the old state until
    // UpdateTransforms runs.
    if (!target)
        return;
    switch (property) {
    case Property::RotationX: target->rotationAngle.setX(v); break;
    case Property::RotationY: target->rotationAngle.setY(v); break;
    case Property::PositionZ: target->position.setZ(v); break;
    }
}

void FloatAnimation::Start()
{
    // Also restarts an animation that is still running. The target takes the start value at once,
    // not at the first step.
    enabled = true;
    elapsed = 0;
    Write(startValue);
}

bool FloatAnimation::Step(double dt)
{
    if (!enabled)
        return false;
    // A negative time step counts as zero, so an animation cannot run backwards.
    elapsed += std::max(0.0, dt);
    // The stop value is written as it is, free of rounding from the curve. A duration of zero or
    // less ends here too, before the division below.
    if (elapsed >= duration || duration <= 0) {
        Write(stopValue);
        // Cleared before the callback, so a callback that starts the animation again is not
        // undone.
        enabled = false;
        if (onFinish)
            onFinish();
        return false;
    }
    static const QEasingCurve curve(QEasingCurve::InOutQuad);
    // The curve eases in and out: a quarter of the time gives 0.125 of the way, so a move from 0
    // to 80 stands at 10.
    const double k = curve.valueForProgress(elapsed / duration);
    Write(static_cast<float>(startValue + (stopValue - startValue) * k));
    return true;
}

// ------------------------------------------------------------------ Scene

Node& Scene::Get(const QString& name) const
{
    Node* n = Find(name);
    // Throwing lets the function return a reference; code that expects a name to be absent should
    // use Find.
    if (!n)
        throw std::out_of_range("no scene node " + name.toStdString());
    return *n;
}

Node* Scene::Add(const QString& name, NodeKind kind, Node* parent)
{
    // The scene owns every node through nodes_, while parent, children and byName_ hold plain
    // pointers. These stay valid when the vector grows, because each node has its own allocation.
    // A parent has to exist before its children, so nodes_ lists parents first.
    auto node = std::make_unique<Node>();
    node->name = name;
    node->kind = kind;
    node->parent = parent;
    Node* n = node.get();
    // A node added without a parent is not reached by UpdateRecursive unless it is the root.
    if (parent)
        parent->children.push_back(n);
    nodes_.push_back(std::move(node));
    byName_.insert(name, n);
    return n;
}

std::shared_ptr<Material> Scene::AddMaterial(const QString& name, Shading shading, std::uint32_t diffuse,
                                             std::uint32_t ambient, float shininess)
{
    // Materials are shared, so a change to one shows on every node that holds it.
    auto m = std::make_shared<Material>();
    m->name = name;
    m->shading = shading;
    m->diffuse = diffuse;
    m->ambient = ambient;
    m->shininess = shininess;
    materials_.insert(name, m);
    return m;
}

Node* Scene::AddSphere(const QString& name, Node* parent, float s, std::shared_ptr<Material> m)
{
    Node* n = Add(name, NodeKind::Sphere, parent);
    n->scale = QVector3D(s, s, s);
    n->material = std::move(m);
    return n;
}

Node* Scene::AddMarker(const QString& name, Node* parent, float s, std::uint32_t color)
{
    // Markers have no material and rely on their colour. Their scale is relative to the parent:
    // 0.01 under an Earth of scale 7 is 0.07 scene units.
    Node* n = AddSphere(name, parent, s, nullptr);
    n->color = color;
    n->subdivisionsAround = 16;
    n->subdivisionsHeight = 12;
    return n;
}

Scene::Scene()
{
    constexpr std::uint32_t White = 0xFFFFFFFF, Black = 0xFF000000, Yellow = 0xFFFFFF00, Red = 0xFFFF0000,
                            Orange = 0xFFFFA500, SkyBlue = 0xFF87CEEB, Lime = 0xFF00FF00,
                            DodgerBlue = 0xFF1E90FF, RoyalBlue = 0xFF4169E1;

    // Must come first, since the nodes below hang from it directly or through others.
    root_ = Viewport3D1 = Add(QStringLiteral("Viewport3D1"), NodeKind::Dummy, nullptr);

    // The Earth with its markers, night lights and oval meshes.
    SphereEarth = AddSphere(QStringLiteral("SphereEarth"), root_, 7,
                            AddMaterial(QStringLiteral("LightMaterialSourceEarth"), Shading::Lit, White, 0xFF303030, 1));
    Ball = AddMarker(QStringLiteral("Ball"), SphereEarth, 0.01f, Red);
    Ball3 = AddMarker(QStringLiteral("Ball3"), SphereEarth, 0.01f, Yellow);
    MNP = AddMarker(QStringLiteral("MNP"), SphereEarth, 0.01f, Red);
    MSP = AddMarker(QStringLiteral("MSP"), SphereEarth, 0.01f, Red);
    Ball2 = AddMarker(QStringLiteral("Ball2"), SphereEarth, 0.015f, Orange);
    Ball2->opacity = 0.5f;
    Ball2->zWrite = false;
    Ball2->hitTest = true;
    Ball2->cursor = Qt::PointingHandCursor;
    Ball4 = AddMarker(QStringLiteral("Ball4"), SphereEarth, 0.07f, White);
    Ball4->opacity = 0.12f;
    Ball4->zWrite = false;
    Ball4->subdivisionsAround = 32;
    Ball4->subdivisionsHeight = 24;
    Ball5 = AddMarker(QStringLiteral("Ball5"), SphereEarth, 0.01f, SkyBlue);
    // Scale 1 under the Earth makes this sphere coincide with the Earth's own surface.
    Night = AddSphere(QStringLiteral("Night"), SphereEarth, 1,
                      AddMaterial(QStringLiteral("LightMaterialSourceCities"), Shading::NightLights, Yellow, Orange, 30));
    Night->zWrite = false;

    auto mesh = [this](const QString& name, Node* parent, std::uint32_t color, float opacity) {
        Node* n = Add(name, NodeKind::Mesh, parent);
        n->twoSided = true;
        n->color = color;
        n->opacity = opacity;
        // Only an initial mesh; SetOvalMeshes puts the real one in its place.
        n->mesh = forecast::FlatMesh(color, opacity);
        return n;
    };
    OvalN = mesh(QStringLiteral("OvalN"), SphereEarth, Lime, 0.3f);
    // As children of OvalN, the proton oval and the cusp are hidden with it and take on its
    // opacity.
    ProtonOvalN = mesh(QStringLiteral("ProtonOvalN"), OvalN, DodgerBlue, 1);
    CuspN = mesh(QStringLiteral("CuspN"), OvalN, Red, 1);
    OvalS = mesh(QStringLiteral("OvalS"), SphereEarth, Lime, 0.3f);
    ProtonOvalS = mesh(QStringLiteral("ProtonOvalS"), OvalS, DodgerBlue, 1);
    CuspS = mesh(QStringLiteral("CuspS"), OvalS, Red, 1);

    // The Sun, the Moon and the planets.
    Sun = AddSphere(QStringLiteral("Sun"), root_, 10,
                    AddMaterial(QStringLiteral("TextureMaterialSourceSun"), Shading::Unlit, White, Black, 0));
    // A starting place only: PlaceSolarSystem overwrites the positions of the Sun, the Moon and
    // the planets, and also scales the Moon and the planets.
    Sun->position = QVector3D(-300, 0, 0);
    Sun->hitTest = true;
    Sun->cursor = Qt::CrossCursor;
    Moon = AddSphere(QStringLiteral("Moon"), root_, 2,
                     AddMaterial(QStringLiteral("LightMaterialSourceMoon"), Shading::Lit, White, Black, 30));
    Moon->position = QVector3D(-10, 0, 0);
    Moon->hitTest = true;
    Moon->cursor = Qt::CrossCursor;

    // The two Node** fields point at members of Scene, which the loop below fills in once the
    // nodes exist.
    struct PlanetSpec {
        const char* name;
        float x, scale;
        std::uint32_t diffuse;
        Node** node;
        Node** shell;
    };
    const PlanetSpec planets[] = {
        {"Mercury", -200, 1, Yellow, &Mercury, &atmMercury},
        {"Venus", -100, 1, White, &Venus, &atmVenus},
        {"Mars", 100, 1, White, &Mars, &atmMars},
        {"Jupiter", 200, 3.72f, White, &Jupiter, &atmJupiter},
        {"Saturn", 300, 3.72f, White, &Saturn, &atmSaturn},
        {"Uranus", 400, 3.72f, SkyBlue, &Uranus, &atmUranus},
        {"Neptune", 500, 3.72f, RoyalBlue, &Neptune, &atmNeptune},
        {"Pluto", 600, 3.72f, Orange, &Pluto, &atmPluto},
    };
    // All eight shells share this one fully transparent material.
    auto atmColor = AddMaterial(QStringLiteral("atmColor"), Shading::Flat, 0x00000000, 0x00000000, 0);
    for (const PlanetSpec& p : planets) {
        const QString name = QString::fromLatin1(p.name);
        Node* n = AddSphere(name, root_, p.scale,
                            AddMaterial(QStringLiteral("LightMaterialSource") + name, Shading::Lit, p.diffuse, Black, 30));
        n->position = QVector3D(p.x, 0, 0);
        Node* shell = AddSphere(QStringLiteral("atm") + name, n, 1, atmColor);
        shell->color = 0x00000000;
        shell->zWrite = false;
        // Pick looks at neither colour nor opacity, so a transparent shell can still be hit.
        shell->hitTest = true;
        shell->cursor = Qt::CrossCursor;
        *p.node = n;
        *p.shell = shell;
    }
    Uranus->opacity = 0.8f;

    auto ringMaterial = AddMaterial(QStringLiteral("LightMaterialSourceRings"), Shading::Lit, White, Black, 30);
    ringMaterial->emissive = Yellow;
    Rings = Add(QStringLiteral("Rings"), NodeKind::Disk, Saturn);
    Rings->material = ringMaterial;
    // Relative to Saturn: the disk is three times as wide as the planet and grows with it.
    Rings->scale = QVector3D(3, 0.001f, 3);
    Rings->rotationAngle = QVector3D(26.7f, 0, 0);
    Rings->twoSided = true;

    // Position and size are in units of the planet's diameter, so 1.5 places Callisto one and a
    // half Jupiter diameters from the centre, whatever scale Jupiter has.
    auto moon = [this](const QString& name, Node* parent, QVector3D pos, float s) {
        auto m = AddMaterial(QStringLiteral("LightMaterialSource") + name, Shading::Lit, 0xFFFFFFFF, 0xFF202020, 30);
        m->specular = 0xFF606060;
        Node* n = AddSphere(name, parent, s, m);
        n->position = pos;
        n->hitTest = true;
        n->cursor = Qt::CrossCursor;
        return n;
    };
    Canymede = moon(QStringLiteral("Canymede"), Jupiter, QVector3D(0, -0.2f, -1), 0.07f);
    Callisto = moon(QStringLiteral("Callisto"), Jupiter, QVector3D(0, 0, 1.5f), 0.06f);
    Europa = moon(QStringLiteral("Europa"), Jupiter, QVector3D(0.8f, 0, 0), 0.05f);
    IO = moon(QStringLiteral("IO"), Jupiter, QVector3D(-0.7f, 0, 0), 0.05f);
    Titan = moon(QStringLiteral("Titan"), Saturn, QVector3D(0, -0.2f, -2), 0.05f);
    Triton = moon(QStringLiteral("Triton"), Neptune, QVector3D(0, -0.2f, -1), 0.05f);

    // The star spheres, seen from inside.
    Starmap = AddSphere(QStringLiteral("Starmap"), root_, 600,
                        AddMaterial(QStringLiteral("TextureMaterialSourceStars"), Shading::Unlit, White, Black, 0));
    // The camera is inside the sphere and sees the back of its triangles.
    Starmap->twoSided = true;
    // A scale of 601 puts this sphere half a unit outside Starmap, so that the two surfaces do not
    // coincide. SphereEarthRender derives the radius of the star figures from this scale.
    Aster = AddSphere(QStringLiteral("Aster"), root_, 601,
                      AddMaterial(QStringLiteral("TextureMaterialSourceAster"), Shading::Unlit, White, Black, 0));
    Aster->twoSided = true;

    SunLight = Add(QStringLiteral("SunLight"), NodeKind::Light, root_);
    SunLight->position = QVector3D(-300, 0, 0);
    SunLight->color = White;

    // The camera rig.
    DummyY = Add(QStringLiteral("DummyY"), NodeKind::Dummy, root_);
    DummyX = Add(QStringLiteral("DummyX"), NodeKind::Dummy, DummyY);
    // The camera moves along the Z axis of DummyX, which turns inside DummyY. Its z is thus the
    // distance from the centre, and the two angles swing it around the Earth.
    CameraZ = Add(QStringLiteral("CameraZ"), NodeKind::Camera, DummyX);
    CameraZ->position = QVector3D(0, 0, -20);
    CameraZ->angleOfView = 60;
    // ViewMatrix aims at this node, so the Earth stays in the middle of the view as the rig turns.
    CameraZ->target = SphereEarth;
    Light2 = Add(QStringLiteral("Light2"), NodeKind::Light, CameraZ);
    Light2->lightEnabled = false;
    Light2->color = White;

    using P = FloatAnimation::Property;
    // The three animations drive the rig set up above. The finish callback of the Z animation
    // captures this, so a Scene has to stay at the same address for its whole life.
    FloatAnimationX.name = QStringLiteral("FloatAnimationX");
    FloatAnimationX.target = DummyX;
    FloatAnimationX.property = P::RotationX;
    FloatAnimationY.name = QStringLiteral("FloatAnimationY");
    FloatAnimationY.target = DummyY;
    FloatAnimationY.property = P::RotationY;
    FloatAnimationZ.name = QStringLiteral("FloatAnimationZ");
    FloatAnimationZ.target = CameraZ;
    FloatAnimationZ.property = P::PositionZ;
    // When a flight lands the site halo shows again.
    FloatAnimationZ.onFinish = [this] { Ball4->visible = true; };

    UpdateTransforms();
}

void Scene::UpdateRecursive(Node* n, const QMatrix4x4& parentWorld)
{
    // The parent's matrix must be final before the children use it, hence the descent from the
    // root.
    n->world = parentWorld * n->LocalMatrix();
    for (Node* c : n->children)
        UpdateRecursive(c, n->world);
}

void Scene::UpdateTransforms() { UpdateRecursive(root_, QMatrix4x4()); }

void Scene::PrepareFrame()
{
    // Gives the callbacks current world matrices to work with.
    UpdateTransforms();
    for (const auto& n : nodes_) {
        // Cleared for hidden nodes too, so old lines do not come back. A callback should add lines
        // only to its own node, since those put on a later node are erased when its turn comes,
        // and it must not add nodes while this loop runs over the list.
        n->lines.clear();
        if (n->onRender && n->EffectivelyVisible())
            n->onRender(*n);
    }
    // The callbacks may have moved nodes, as SphereEarthRender does with the markers.
    UpdateTransforms();
}

QMatrix4x4 Scene::ViewMatrix() const
{
    const QMatrix4x4& cw = CameraZ->world;
    const QVector3D eye = cw.map(QVector3D());
    // Up is the camera's negative Y axis, because north lies towards negative Y in this scene.
    const QVector3D up = cw.mapVector(QVector3D(0, -1, 0)).normalized();
    QVector3D center;
    if (CameraZ->target)
        center = CameraZ->target->world.map(QVector3D());
    else
        center = cw.map(QVector3D(0, 0, 1));
    // With the target at the eye there is no viewing direction, so the camera looks along its own
    // Z axis instead. The limit is on the squared length and stands for a distance of 0.000001.
    if ((center - eye).lengthSquared() < 1e-12f)
        center = cw.map(QVector3D(0, 0, 1));
    QMatrix4x4 v;
    v.lookAt(eye, center, up);
    return v;
}

QMatrix4x4 Scene::ProjectionMatrix(double w, double h) const
{
    QMatrix4x4 p;
    // The height is taken as at least 1, which keeps a collapsed window from dividing by zero.
    p.perspective(CameraZ->angleOfView, static_cast<float>(w / std::max(1.0, h)), NearPlane, FarPlane);
    return p;
}

std::optional<QVector3D> Scene::Project(const QVector3D& s, double w, double h) const
{
    // The matrix is built anew on each call; for many points, compute it once and use ProjectWith.
    return ProjectWith(ViewProjection(w, h), s, w, h);
}

std::optional<QVector3D> Scene::ProjectWith(const QMatrix4x4& viewProjection, const QVector3D& s, double w, double h)
{
    const QVector4D clip = viewProjection * QVector4D(s, 1);
    // A point behind the camera would otherwise be mirrored into the window by the division by w.
    // Points beside the window do get a result, with coordinates outside 0 to w or 0 to h.
    if (clip.w() <= 0)
        return std::nullopt;
    const QVector3D ndc = clip.toVector3DAffine();
    // Y is flipped because window coordinates grow downwards: the middle of the view in an 800 by
    // 600 window becomes (400, 300). The third value is the depth, from 0 at the near plane to 1
    // at the far plane.
    return QVector3D(static_cast<float>((ndc.x() + 1) * 0.5 * w), static_cast<float>((1 - ndc.y()) * 0.5 * h),
                     (ndc.z() + 1) * 0.5f);
}

void Scene::RayAt(double x, double y, double w, double h, QVector3D& origin, QVector3D& direction) const
{
    const QMatrix4x4 inv = (ProjectionMatrix(w, h) * ViewMatrix()).inverted();
    // The reverse of the mapping in ProjectWith: pixel (400, 300) of 800 by 600 gives (0, 0).
    // Width and height must not be zero.
    const float nx = static_cast<float>(2 * x / w - 1), ny = static_cast<float>(1 - 2 * y / h);
    const QVector3D nearP = inv.map(QVector3D(nx, ny, -1));
    const QVector3D farP = inv.map(QVector3D(nx, ny, 1));
    // The ray starts at the eye, not on the near plane, so the distances found by Pick are
    // measured from the camera.
    origin = CameraZ->world.map(QVector3D());
    direction = (farP - nearP).normalized();
    (void)nearP;
}

PickHit Scene::Pick(double x, double y, double w, double h) const
{
    QVector3D o, d;
    RayAt(x, y, w, h, o, d);
    PickHit best;
    for (const auto& up : nodes_) {
        const Node* n = up.get();
        if (n->kind != NodeKind::Sphere || !n->hitTest || !n->EffectivelyVisible())
            continue;
        const QVector3D c = n->world.map(QVector3D());
        // Half the longest axis, so a sphere scaled unevenly is tested as the ball that encloses
        // it.
        const float r = 0.5f * std::max({n->world.mapVector(QVector3D(1, 0, 0)).length(),
                                         n->world.mapVector(QVector3D(0, 1, 0)).length(),
                                         n->world.mapVector(QVector3D(0, 0, 1)).length()});
        // |o + t d - c| = r
        const QVector3D oc = o - c;
        // These formulas hold only for a direction of length 1, which RayAt provides. For a sphere
        // of radius 3.5 met head-on from 20 units away, b is -20, cc 387.75 and disc 12.25, so t
        // is 20 - 3.5 = 16.5.
        const float b = QVector3D::dotProduct(oc, d);
        const float cc = oc.lengthSquared() - r * r;
        const float disc = b * b - cc;
        if (disc < 0)
            continue;
        const float sq = std::sqrt(disc);
        float t = -b - sq;
        if (t < 0)
            t = -b + sq;  // the camera is inside the sphere
        // Both intersections are behind the camera.
        if (t < 0)
            continue;
        // The nearest hit wins; at equal distance the node created earlier is kept.
        if (!best.node || t < best.distance) {
            best.node = const_cast<Node*>(n);
            best.distance = t;
        }
    }
    return best;
}

bool Scene::StepAnimations(double dt)
{
    bool running = false;
    // Step has to stand before the || operator. The other way round, a running animation would
    // keep the later ones from being stepped.
    for (FloatAnimation* a : {&FloatAnimationX, &FloatAnimationY, &FloatAnimationZ})
        running = a->Step(dt) || running;
    UpdateTransforms();
    return running;
}

bool Scene::AnimationsRunning() const
{
    return FloatAnimationX.enabled || FloatAnimationY.enabled || FloatAnimationZ.enabled;
}

void Scene::SetOvalMeshes(const forecast::OvalMeshes& m)
{
    const std::pair<Node*, const forecast::MeshData*> pairs[] = {
        {OvalN, &m.OvalN}, {CuspN, &m.CuspN}, {ProtonOvalN, &m.ProtonOvalN},
        {OvalS, &m.OvalS}, {CuspS, &m.CuspS}, {ProtonOvalS, &m.ProtonOvalS}};
    for (const auto& [node, data] : pairs) {
        // The vertex data is copied only when the revision or a size differs. New vertices of
        // equal count therefore need a new revision to be taken over.
        if (node->mesh.revision != data->revision || node->mesh.positions.size() != data->positions.size() ||
            node->mesh.indices.size() != data->indices.size())
            node->mesh = *data;
        // These values are cheap and can change without a new revision, so they are copied on each
        // call.
        node->visible = data->visible;
        node->opacity = data->opacity;
        node->color = data->color;
        node->twoSided = data->twoSided;
        node->hitTest = data->hitTest;
    }
}

}  // namespace scene3d
