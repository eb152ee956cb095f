/*
 * Builds the practice range in code: sky, camera, ground, greens, pin, boards, guide lines and
 * trees. Helpers in the unnamed namespace each create one group of scene objects, and Build calls
 * them in dependency order: the rings need the pin, the markers need the driving pin, and the
 * graphics controller needs the camera, the sky and the tree sets. Flat pieces are kept apart by
 * small height steps, from the ground at 0 up to the target rings, so that they do not flicker
 * through each other. Several groups start inactive and wait for other code to switch them on.
 */
#include "simulation/range/RangeEnvironment.h"

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Collider.h"
#include "engine/scene3d/LayerMask.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/RenderSettings.h"
#include "simulation/camera/CGolfCamera.h"
#include "simulation/camera/CameraPostEffects.h"
#include "simulation/camera/CameraZoomTool.h"
#include "simulation/range/DashedCenterLine.h"
#include "simulation/range/DistanceLineManager.h"
#include "simulation/range/GreenSceneTarget.h"
#include "simulation/range/GreensDetectService.h"
#include "simulation/range/PinView.h"
#include "simulation/range/RangeLayout.h"
#include "simulation/range/RangeMarkers.h"
#include "simulation/range/RangeTextures.h"
#include "simulation/range/TracerManager.h"
#include "simulation/range/graphics/GolfPcEnvironmentController.h"
#include "simulation/range/sky/LightShafts.h"
#include "simulation/range/sky/SkyCameraFog.h"
#include "simulation/range/sky/SkyCameraRendering.h"
#include "simulation/range/sky/SkyRenderer.h"
#include "simulation/range/sky/SunLight.h"

#include <cmath>
#include <numbers>
#include <string>

namespace simulation
{

namespace
{

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;

// Without a texture the material is a plain colour. Callers that do pass a texture combine it with
// white, so the colour adds no tint.
std::shared_ptr<engine::Material> LitMaterial(const std::string& name, Color color,
                                              std::shared_ptr<engine::Texture2D> texture = nullptr)
{
    auto material = std::make_shared<engine::Material>(name);
    material->color = color;
    material->mainTexture = std::move(texture);
    return material;
}

/// An object drawing `mesh` with `material`, without a collider.
SceneObject* MeshObject(const std::string& name, SceneObject* parent, std::shared_ptr<engine::Mesh> mesh,
                        std::shared_ptr<engine::Material> material)
{
    SceneObject* object = SceneObject::Create(name, parent);
    object->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    object->AddComponent<engine::MeshRenderer>()->sharedMaterial = std::move(material);
    return object;
}

std::shared_ptr<engine::Mesh> Primitive(engine::PrimitiveType type) { return engine::Mesh::Primitive(type); }

/// A flat grid over the ground's extent, texture coordinates 0..1 across it.
engine::MeshData GroundGrid(int columns, int rows)
{
    // Vertices are stored row by row, (columns + 1) per row, because a grid needs one more vertex
    // than cells in each direction. Both counts must be at least 1, as they are divisors below.
    engine::MeshData data;
    const float width = RangeLayout::kGroundMaxX - RangeLayout::kGroundMinX;
    const float depth = RangeLayout::kGroundMaxZ - RangeLayout::kGroundMinZ;
    for (int row = 0; row <= rows; ++row)
        for (int col = 0; col <= columns; ++col)
        {
            const float u = static_cast<float>(col) / static_cast<float>(columns);
            const float v = static_cast<float>(row) / static_cast<float>(rows);
            data.positions.push_back(
                {RangeLayout::kGroundMinX + u * width, 0.0f, RangeLayout::kGroundMinZ + v * depth});
            data.normals.push_back(Vector3::Up());
            data.uvs.push_back({u, v});
        }
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col)
        {
            // a and b are neighbours in one row, c and d the same pair one row further along z.
            // With 42 columns a row holds 43 vertices, so the cell at row 1, column 0 uses a = 43,
            // b = 44, c = 86 and d = 87.
            const auto a = static_cast<std::uint32_t>(row * (columns + 1) + col);
            const auto b = a + 1;
            const auto c = a + static_cast<std::uint32_t>(columns + 1);
            const auto d = c + 1;
            // Clockwise seen from above.
            data.indices.insert(data.indices.end(), {a, c, d, a, d, b});
        }
    return data;
}

/// A cone standing on the origin, `height` tall.
engine::MeshData Cone(float radius, float height, int segments)
{
    engine::MeshData data;
    // The side's normal leans upwards by radius over height. A cone with both equal to 1 gets a
    // slope of 1, so its normals tilt 45 degrees. The height must not be zero.
    const float slope = radius / height;
    // Runs one step past the last segment: the first rim point is repeated with u = 1, so the
    // texture closes without running backwards over the last segment. The tip is stored again for
    // each step because each copy needs its own normal. Fourteen segments give 30 vertices.
    for (int i = 0; i <= segments; ++i)
    {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float angle = u * 2.0f * kPi;
        const Vector3 out{std::cos(angle), 0.0f, std::sin(angle)};
        const Vector3 normal = Vector3{out.x, slope, out.z}.Normalized();
        data.positions.push_back(out * radius);
        data.normals.push_back(normal);
        data.uvs.push_back({u, 0.0f});
        data.positions.push_back({0.0f, height, 0.0f});
        data.normals.push_back(normal);
        data.uvs.push_back({u, 1.0f});
    }
    for (int i = 0; i < segments; ++i)
    {
        // Vertices lie in pairs of rim point and tip, so base is this segment's rim point, base +
        // 1 its tip and base + 2 the next rim point. One triangle per segment is enough since the
        // tips coincide. The underside stays open.
        const auto base = static_cast<std::uint32_t>(i * 2);
        data.indices.insert(data.indices.end(), {base, base + 1, base + 2});
    }
    return data;
}

/// An arrow head in the xy plane pointing along +y, one unit wide and long.
engine::MeshData ArrowHead()
{
    // Uses the same facing as a quad, -z, so LayFlat works on it too: once laid flat, the head
    // faces up and its tip points along +z.
    engine::MeshData data;
    data.positions = {{-0.5f, -0.5f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}};
    data.normals.assign(3, {0.0f, 0.0f, -1.0f});
    data.uvs = {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
    data.indices = {0, 1, 2};
    return data;
}

/// Lays a quad (facing -z) flat on the ground, facing up.
void LayFlat(SceneObject& object) { object.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f}); }

/// A small repeatable sequence for placing trees.
class Scatter
{
  public:
    explicit Scatter(std::uint32_t seed) : _state(seed) {}
    float Next(float low, float high)
    {
        // A linear congruential step. Unsigned arithmetic wraps at 2^32 by definition, so one seed
        // gives the same sequence on each run.
        _state = _state * 1664525u + 1013904223u;
        // The low 8 bits, the least random ones in such a generator, are dropped. The other 24 are
        // divided by 2^24 = 16777216, giving a fraction from 0 to just under 1; a float holds 24
        // bits exactly, so the fraction cannot round up to 1.
        return low + (high - low) * static_cast<float>(_state >> 8) / 16777216.0f;
    }

  private:
    std::uint32_t _state;
};

// Where a tree stands, its uniform scale, and whether it is built from cones or from spheres. It
// holds nothing about detail, so one spot serves all three tree sets.
struct TreeSpot
{
    Vector3 position;
    float size;
    bool conifer;
};

// The fixed seed yields the same 16 + 16 + 14 = 46 spots on each call. The three tree sets rely on
// this: they call it separately, and their trees must coincide so that a change of detail does not
// move the woods.
std::vector<TreeSpot> TreeSpots()
{
    std::vector<TreeSpot> spots;
    Scatter scatter(20240611u);
    const auto add = [&](float xLow, float xHigh, float zLow, float zHigh, int count)
    {
        // Braced initialisation evaluates from left to right, so each tree draws x, z, size and
        // kind in that order. Changing the draws, a count or the order of the areas shifts every
        // later tree. The last draw makes roughly 55 percent of the trees conifers.
        for (int i = 0; i < count; ++i)
            spots.push_back({{scatter.Next(xLow, xHigh), 0.0f, scatter.Next(zLow, zHigh)},
                             scatter.Next(0.8f, 1.4f),
                             scatter.Next(0.0f, 1.0f) < 0.55f});
    };
    add(-60.0f, 20.0f, -20.0f, 430.0f, 16);  // left of the range
    add(215.0f, 300.0f, -20.0f, 430.0f, 16); // right of the range
    add(-40.0f, 280.0f, 425.0f, 460.0f, 14); // the far tree line
    return spots;
}

// One instance is passed to all three tree sets, so their trees share these four materials instead
// of creating their own.
struct TreeMaterials
{
    std::shared_ptr<engine::Material> bark = LitMaterial("Bark", {0.36f, 0.26f, 0.17f, 1.0f});
    std::shared_ptr<engine::Material> pine = LitMaterial("Pine", {0.13f, 0.32f, 0.16f, 1.0f});
    std::shared_ptr<engine::Material> leaves = LitMaterial("Leaves", {0.22f, 0.42f, 0.16f, 1.0f});
    std::shared_ptr<engine::Material> leavesLight = LitMaterial("LeavesLight", {0.3f, 0.5f, 0.2f, 1.0f});
};

// Detailed trees have a trunk and three crown parts, Mesh trees a trunk and one crown part.
// Optimized trees lose the trunk as well, and their conifers use the cone with half the segments.
enum class TreeDetail
{
    Detailed,
    Mesh,
    Optimized,
};

void BuildTree(SceneObject* parent, const TreeSpot& spot, TreeDetail detail, const TreeMaterials& materials, int index)
{
    SceneObject* tree = SceneObject::Create("Tree" + std::to_string(index), parent);
    tree->GetTransform().SetPosition(spot.position);
    tree->GetTransform().SetLocalScale({spot.size, spot.size, spot.size});
    // Built on the first call and shared by later trees. The cones are 1 wide in radius and 1
    // tall, so a crown's local scale is directly its radius and height.
    static const auto cone = std::make_shared<engine::Mesh>(Cone(1.0f, 1.0f, 14), "TreeCone");
    static const auto coarseCone = std::make_shared<engine::Mesh>(Cone(1.0f, 1.0f, 7), "TreeConeCoarse");
    if (detail != TreeDetail::Optimized)
    {
        SceneObject* trunk = MeshObject("Trunk", tree, Primitive(engine::PrimitiveType::Cylinder), materials.bark);
        trunk->GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
        trunk->GetTransform().SetLocalScale({0.5f, 3.0f, 0.5f});
    }
    if (spot.conifer)
    {
        const int tiers = detail == TreeDetail::Detailed ? 3 : 1;
        for (int tier = 0; tier < tiers; ++tier)
        {
            // For three tiers t is 0, 1/3 and 2/3: bases at 2, 4 and 6, radii 3.6, 2.6 and 1.6,
            // heights 6.5, 6 and 5.5. The tops reach 8.5, 10 and 11.5, so the tiers overlap
            // without gaps. The single cone spans 1.5 to 12.5, keeping a similar outline. All of
            // this is then multiplied by the tree's own size.
            const float t = static_cast<float>(tier) / 3.0f;
            SceneObject* crown = MeshObject("Crown" + std::to_string(tier), tree,
                                            detail == TreeDetail::Optimized ? coarseCone : cone, materials.pine);
            const float base = tiers == 1 ? 1.5f : 2.0f + t * 6.0f;
            const float radius = tiers == 1 ? 3.2f : 3.6f - t * 3.0f;
            const float height = tiers == 1 ? 11.0f : 6.5f - t * 1.5f;
            crown->GetTransform().SetLocalPosition({0.0f, base, 0.0f});
            crown->GetTransform().SetLocalScale({radius, height, radius});
        }
        return;
    }
    const int blobs = detail == TreeDetail::Detailed ? 3 : 1;
    for (int blob = 0; blob < blobs; ++blob)
    {
        SceneObject* crown = MeshObject("Crown" + std::to_string(blob), tree, Primitive(engine::PrimitiveType::Sphere),
                                        blob == 1 ? materials.leavesLight : materials.leaves);
        // Three blobs sit at x = -1.6, 0 and 1.6. The middle one is raised to 6.6, larger and
        // lighter in colour, and the last is pushed 0.8 along z so that the crown is not flat. A
        // single blob is centred at 5.5 and made larger to fill about the same space.
        const float dx = blobs == 1 ? 0.0f : (blob - 1) * 1.6f;
        const float dy = blobs == 1 ? 5.5f : 5.0f + (blob == 1 ? 1.6f : 0.0f);
        crown->GetTransform().SetLocalPosition({dx, dy, blob == 2 ? 0.8f : 0.0f});
        const float size = blobs == 1 ? 6.5f : (blob == 1 ? 5.0f : 4.2f);
        crown->GetTransform().SetLocalScale({size, size * 0.9f, size});
    }
}

// Trees are numbered in spot order, so the same name in two sets means the same spot at a
// different level of detail.
SceneObject* BuildTreeSet(const std::string& name, TreeDetail detail, const TreeMaterials& materials)
{
    SceneObject* set = SceneObject::Create(name);
    int index = 0;
    for (const TreeSpot& spot : TreeSpots())
        BuildTree(set, spot, detail, materials, index++);
    return set;
}

SceneObject* BuildGround()
{
    SceneObject* ground = SceneObject::Create("Terrain");
    // Build registers this layer under the name that GreensDetectService declares, so the number
    // and the name have to stay paired.
    ground->SetLayer(RangeEnvironmentBuilder::kEnvironmentLayer);
    // 42 by 53 cells make 43 * 54 = 2322 vertices and 2226 * 6 = 13356 indices.
    auto mesh = std::make_shared<engine::Mesh>(GroundGrid(42, 53), "RangeGround");
    ground->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    auto* renderer = ground->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterial = LitMaterial("RangeGround", Color::White(), RangeTextures::Ground());
    // Two triangles carry the same texture mapping as the drawn grid: what the green probe hits.
    ground->AddComponent<engine::MeshCollider>()->sharedMesh =
        std::make_shared<engine::Mesh>(GroundGrid(1, 1), "RangeGroundCollider");
    return ground;
}

// Returns the greens in the order of RangeLayout::kGreens. Build relies on that order when it
// picks the pin's green by index. The common parent comes back through `group`.
std::vector<SceneObject*> BuildGreens(SceneObject* ground, SceneObject*& group)
{
    std::vector<SceneObject*> greens;
    // One parent for the range's own greens: a practice target's field hides them together.
    group = SceneObject::Create("RangeGreens", ground);
    const auto surface = LitMaterial("GreenSurface", Color::White(), RangeTextures::GreenSurface());
    int index = 0;
    for (const RangeGreen& green : RangeLayout::kGreens)
    {
        // The collar painted on the ground shows round the drawn green.
        SceneObject* object =
            MeshObject("Green" + std::to_string(++index), group,
                       std::make_shared<engine::Mesh>(engine::PrimitiveMeshes::Disc(0.5f, 48), "Green"), surface);
        object->SetLayer(0);
        object->AddComponent<GreenSceneTarget>();
        object->GetTransform().SetPosition({green.x, 0.025f, green.z});
        // The disc has a radius of 0.5, so the scale is the full diameter: a radiusX of 10 gives a
        // scale of 20 and an edge 10 from the centre. Different radii make the green an ellipse.
        object->GetTransform().SetLocalScale({green.radiusX * 2.0f, 1.0f, green.radiusZ * 2.0f});
        greens.push_back(object);
    }
    return greens;
}

SceneObject* BuildPin()
{
    // The same index later selects the green that PinView switches, so pin and green stay together
    // if the constant changes.
    const RangeGreen& green = RangeLayout::kGreens[RangeLayout::kPinGreen];
    SceneObject* pin = SceneObject::Create("PinAndFlag");
    pin->SetTag(std::string(CGolfCamera::kPinTag));
    pin->GetTransform().SetPosition({green.x, 0.0f, green.z});
    SceneObject* pole = MeshObject("Pole", pin, Primitive(engine::PrimitiveType::Cylinder),
                                   LitMaterial("Pole", {0.95f, 0.95f, 0.92f, 1.0f}));
    pole->GetTransform().SetLocalPosition({0.0f, 1.25f, 0.0f});
    pole->GetTransform().SetLocalScale({0.05f, 2.5f, 0.05f});
    auto cloth = LitMaterial("Flag", Color::White(), RangeTextures::Flag());
    // The flag is a single quad; with culling on it would vanish when seen from behind.
    cloth->cullBackFaces = false;
    SceneObject* flag = MeshObject("Flag", pin, Primitive(engine::PrimitiveType::Quad), cloth);
    // At a width of 0.8 the cloth runs from x = 0.02 to 0.82, so it starts at the pole and hangs
    // to one side.
    flag->GetTransform().SetLocalPosition({0.42f, 2.2f, 0.0f});
    flag->GetTransform().SetLocalScale({0.8f, 0.55f, 1.0f});
    SceneObject* cup = MeshObject("Cup", pin, std::make_shared<engine::Mesh>(engine::PrimitiveMeshes::Disc(0.5f, 24)),
                                  LitMaterial("Cup", {0.08f, 0.08f, 0.08f, 1.0f}));
    // Slightly above the green's surface at 0.025, which would otherwise cover the cup. The disc's
    // diameter is 1, so the scale below is the cup's diameter.
    cup->GetTransform().SetLocalPosition({0.0f, 0.03f, 0.0f});
    cup->GetTransform().SetLocalScale({0.11f, 1.0f, 0.11f});
    return pin;
}

SceneObject* BuildTargetRings(const SceneObject& pin)
{
    SceneObject* rings = SceneObject::Create("TargetRings");
    // Starts above both the green at 0.025 and the cup at 0.03, so visible rings lie over them.
    rings->GetTransform().SetPosition(pin.GetTransform().Position() + Vector3{0.0f, 0.035f, 0.0f});
    // Radii as fractions of a disc of diameter 1, enlarged by the scale set below. That scale is 2
    // * 15 * 0.9144 = 27.432, a 15-yard radius in metres, so the outer ring has a radius of
    // 13.716. The inner two come to about 5.06 and 10.03 yards.
    const std::array<float, 3> radii{0.3375239968f * 0.5f, 0.668431f * 0.5f, 0.5f};
    const std::array<Color, 3> colours{Color{1.0f, 0.85f, 0.1f, 1.0f}, Color{1.0f, 1.0f, 1.0f, 1.0f},
                                       Color{0.9f, 0.2f, 0.15f, 1.0f}};
    for (std::size_t i = 0; i < radii.size(); ++i)
    {
        // Rings are discs stacked a hair apart, the smallest on top.
        SceneObject* ring = MeshObject("Ring" + std::to_string(i + 1), rings,
                                       std::make_shared<engine::Mesh>(engine::PrimitiveMeshes::Disc(radii[i], 48)),
                                       LitMaterial("Ring", colours[i]));
        // The offsets are 0.012, 0.008 and 0.004, from the smallest disc to the largest. In the
        // opposite order the largest disc would cover the others. The parent's y scale stays 1 so
        // that these steps are kept.
        ring->GetTransform().SetLocalPosition({0.0f, 0.004f * static_cast<float>(radii.size() - i), 0.0f});
    }
    rings->GetTransform().SetLocalScale({2.0f * 15.0f * 0.9144f, 1.0f, 2.0f * 15.0f * 0.9144f});
    rings->SetActive(false);
    return rings;
}

void BuildTee(SceneObject* parent)
{
    SceneObject* box = MeshObject("TeeBox", parent, Primitive(engine::PrimitiveType::Quad),
                                  LitMaterial("TeeTurf", Color::White(), RangeTextures::TeeTurf()));
    LayFlat(*box);
    // The challenges measure the pin's distance from here.
    box->SetTag("Tee");
    box->GetTransform().SetPosition({RangeLayout::kTeeX, 0.01f, 0.0f});
    // A laid-flat quad has its local y along the world's z, so this is 14 across the range and 9
    // along it, from z = -4.5 to 4.5. The mat follows the same rule and lies 0.01 higher.
    box->GetTransform().SetLocalScale({14.0f, 9.0f, 1.0f});
    SceneObject* mat = MeshObject("TeeMat", parent, Primitive(engine::PrimitiveType::Quad),
                                  LitMaterial("TeeMat", {0.16f, 0.36f, 0.2f, 1.0f}));
    LayFlat(*mat);
    mat->GetTransform().SetPosition({RangeLayout::kTeeX, 0.02f, 0.2f});
    mat->GetTransform().SetLocalScale({1.5f, 2.2f, 1.0f});
    // Tee markers either side of the hitting area.
    for (const float side : {-4.0f, 4.0f})
    {
        SceneObject* marker = MeshObject("TeeMarker", parent, Primitive(engine::PrimitiveType::Sphere),
                                         LitMaterial("TeeMarker", {0.9f, 0.15f, 0.1f, 1.0f}));
        marker->GetTransform().SetPosition({RangeLayout::kTeeX + side, 0.1f, 1.5f});
        marker->GetTransform().SetLocalScale({0.22f, 0.22f, 0.22f});
    }
}

// The look of one distance board. `number` is drawn on the face and also goes into the names of
// the face material and of the board objects.
struct BoardStyle
{
    const char* number;
    Color board;
    Color digits;
};

SceneObject* BuildBoard(SceneObject* parent, const std::string& name, const BoardStyle& style, float distance)
{
    SceneObject* board = SceneObject::Create(name, parent);
    const float scale = 1.0f + distance / 220.0f; // far boards larger, to be read from the tee
    // A distance of 220 gives a scale of 2: a board 6 wide and 3 high, raised 1.2 off the ground.
    // Posts, backing and depth offsets use the same scale, so the proportions hold at each
    // distance.
    const float width = 3.0f * scale;
    const float height = 1.5f * scale;
    const float raise = 0.6f * scale;
    // Shared by all the boards, as is the backing material below. The face material is created per
    // board because its texture depends on the number and the colours.
    static const auto postMaterial = LitMaterial("BoardPost", {0.85f, 0.85f, 0.82f, 1.0f});
    for (const float side : {-0.4f, 0.4f})
    {
        SceneObject* post = MeshObject("Post", board, Primitive(engine::PrimitiveType::Cylinder), postMaterial);
        post->GetTransform().SetLocalPosition({side * width, (raise + height) * 0.5f, 0.05f});
        post->GetTransform().SetLocalScale({0.1f * scale, raise + height, 0.1f * scale});
    }
    static const auto backMaterial = []
    {
        // Unlit: seen from down the range the backs face away from the sun and would read black.
        auto material = LitMaterial("BoardBack", {0.62f, 0.63f, 0.6f, 1.0f});
        material->lit = false;
        return material;
    }();
    SceneObject* back = MeshObject("Back", board, Primitive(engine::PrimitiveType::Cube), backMaterial);
    // The backing is 0.12 thick around z = 0.1, so its front lies at 0.04 and the face at -0.06, a
    // gap of 0.1, all times the scale. Being 2 percent larger than the face, it leaves a thin rim
    // visible.
    back->GetTransform().SetLocalPosition({0.0f, raise + height * 0.5f, 0.1f * scale});
    back->GetTransform().SetLocalScale({width * 1.02f, height * 1.02f, 0.12f * scale});
    auto face = LitMaterial(std::string("Board") + style.number, Color::White(),
                            RangeTextures::BoardFace(style.number, style.board, style.digits));
    face->lit = false; // painted boards read the same from every side of the sun
    SceneObject* front = MeshObject("Face", board, Primitive(engine::PrimitiveType::Quad), face);
    // Far enough in front of the backing to stay apart in depth at the far end of the range.
    front->GetTransform().SetLocalPosition({0.0f, raise + height * 0.5f, -0.06f * scale});
    front->GetTransform().SetLocalScale({width, height, 1.0f});
    return board;
}

RangeMarkers* BuildMarkers(SceneObject*& markersObject, SceneObject* drivingPin)
{
    markersObject = SceneObject::Create("RangeMarkers");
    // Placed before the component wakes: it lays the boards out when enabled.
    auto* markers = markersObject->AddComponent<RangeMarkers>();
    // Kept disabled until the pin and all fourteen boards are assigned; enabling it earlier would
    // run the layout on incomplete arrays.
    markers->SetEnabled(false);
    markers->drivingPin = drivingPin;
    const std::array<BoardStyle, 7> styles{{
        {"50", {0.82f, 0.12f, 0.1f, 1.0f}, Color::White()},
        {"100", {0.96f, 0.96f, 0.94f, 1.0f}, {0.08f, 0.08f, 0.08f, 1.0f}},
        {"150", {0.98f, 0.8f, 0.1f, 1.0f}, {0.08f, 0.08f, 0.08f, 1.0f}},
        {"200", {0.1f, 0.3f, 0.75f, 1.0f}, Color::White()},
        {"250", {0.82f, 0.12f, 0.1f, 1.0f}, Color::White()},
        {"300", {0.96f, 0.96f, 0.94f, 1.0f}, {0.08f, 0.08f, 0.08f, 1.0f}},
        {"350", {0.98f, 0.8f, 0.1f, 1.0f}, {0.08f, 0.08f, 0.08f, 1.0f}},
    }};
    // Styles and RangeMarkers::kDistances are matched by index: the style supplies the painted
    // number, the other list the distance that sets the board's size. Both must keep the same
    // order and length. Each pass makes a left and a right board of the same style.
    for (std::size_t i = 0; i < styles.size(); ++i)
    {
        const float distance = RangeMarkers::kDistances[i];
        markers->leftMarkers[i] =
            BuildBoard(markersObject, std::string("marker") + styles[i].number + "L", styles[i], distance);
        markers->rightMarkers[i] =
            BuildBoard(markersObject, std::string("marker") + styles[i].number + "R", styles[i], distance);
    }
    // Enabling comes last, because this is what triggers the layout of the finished boards.
    markers->SetEnabled(true);
    return markers;
}

DashedCenterLine* BuildCenterLine()
{
    SceneObject* line = SceneObject::Create("DashedCenterLine");
    line->GetTransform().SetPosition({RangeLayout::kTeeX, 0.03f, 3.0f});
    // Created without a parent and left inactive, so switching on the line object does not show
    // this dash itself. The component receives it as the piece to draw with. Laid flat, it is 0.12
    // wide and 0.5 long down the range.
    SceneObject* dash = MeshObject("Dash", nullptr, Primitive(engine::PrimitiveType::Quad),
                                   LitMaterial("Dash", {0.97f, 0.97f, 0.95f, 1.0f}));
    LayFlat(*dash);
    dash->GetTransform().SetLocalScale({0.12f, 0.5f, 1.0f});
    dash->SetActive(false);
    auto* component = line->AddComponent<DashedCenterLine>();
    component->whiteLine = dash;
    line->SetActive(false); // the modes that draw it switch it on
    return component;
}

DistanceLineManager* BuildDistanceLine(SceneObject* pin)
{
    SceneObject* line = SceneObject::Create("DistanceLine");
    auto* manager = line->AddComponent<DistanceLineManager>();
    auto arrowMaterial = engine::Material::Ribbon("DistanceArrow");
    arrowMaterial->color = {1.0f, 1.0f, 1.0f, 0.9f};
    SceneObject* arrow =
        MeshObject("Arrow", line, std::make_shared<engine::Mesh>(ArrowHead(), "DistanceArrow"), arrowMaterial);
    LayFlat(*arrow);
    auto stripMaterial = engine::Material::Ribbon("DistanceStrip");
    stripMaterial->mainTexture = RangeTextures::Chevrons();
    SceneObject* square = MeshObject("Square", line, Primitive(engine::PrimitiveType::Quad), stripMaterial);
    LayFlat(*square);
    // The arrow, the strip and the target are assigned before SetUp is called, and Hide follows so
    // that the range starts without the line.
    manager->arrow = arrow;
    manager->square = square;
    manager->lookAtTarget = pin;
    manager->SetUp();
    manager->Hide();
    return manager;
}

// Fills the sky pointer in `built` and returns the other objects and both sky materials through
// references, because Build must pass them on to the graphics controller.
void BuildSkyAndLight(RangeEnvironment& built, SceneObject*& skyObject, SceneObject*& skyCameras, SceneObject*& sun,
                      std::shared_ptr<SkyMaterial>& clear, std::shared_ptr<SkyMaterial>& clouds)
{
    clear = std::make_shared<SkyMaterial>();
    clear->name = "SkyClearPc";
    clear->colors.zenith = {0.2f, 0.43f, 0.82f, 1.0f};
    clear->colors.horizon = {0.72f, 0.83f, 0.94f, 1.0f};
    clear->colors.ground = {0.42f, 0.5f, 0.4f, 1.0f};
    clear->cloudCover = 0.38f;
    clouds = std::make_shared<SkyMaterial>();
    clouds->name = "SkyCloudsPc";
    clouds->colors.zenith = {0.42f, 0.54f, 0.7f, 1.0f};
    clouds->colors.horizon = {0.8f, 0.84f, 0.88f, 1.0f};
    clouds->colors.ground = {0.45f, 0.5f, 0.44f, 1.0f};
    clouds->cloudCover = 0.8f;

    // These settings are static and shared, so values from an earlier scene may remain. The reset
    // has to come before the assignments below or it would discard them.
    engine::RenderSettings::Reset();
    engine::RenderSettings::sky = clear->colors;
    engine::RenderSettings::ambientLight = {0.5f, 0.53f, 0.56f, 1.0f};

    skyObject = SceneObject::Create("SkyRenderer");
    built.sky = skyObject->AddComponent<SkyRenderer>();
    built.sky->customSkyMaterial = clear;
    built.sky->sunShafts = skyObject->AddComponent<LightShafts>();
    built.sky->moonShafts = skyObject->AddComponent<LightShafts>();
    built.sky->moonShafts->SetEnabled(false);
    // Called after the sky material and both shaft components are in place. The moon's shafts
    // exist but start disabled.
    built.sky->CreateEffects();
    skyCameras = SceneObject::Create("SkyCameras");
    sun = SceneObject::Create("SunLight");
    sun->AddComponent<SunLight>();
    // The sun object starts inactive; the graphics controller receives it and can still switch it
    // on.
    sun->SetActive(false);
}

// Creates the main camera with its effects and stores the object, the camera, the zoom tool and
// the golf camera in `built`. The golf camera is added last, when the other components are already
// on the object.
void BuildCamera(RangeEnvironment& built)
{
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition(RangeEnvironmentBuilder::kCameraStartPosition);
    cameraObject->GetTransform().SetRotation(engine::Quaternion::Identity());
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 67.0f;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 1500.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    // Equal to the clear sky's horizon colour, so any area left uncovered by sky or ground blends
    // with the horizon.
    camera->backgroundColor = {0.72f, 0.83f, 0.94f, 1.0f};
    cameraObject->AddComponent<VignetteAndChromaticAberration>();
    // The glow gathers round the sun and the white markers, not over the whole bright sky.
    auto* bloom = cameraObject->AddComponent<Bloom>();
    bloom->threshold = 0.9f;
    bloom->intensity = 1.0f;
    // The desktop levels leave these two as they are: off, the presets' multisampling smooths instead.
    cameraObject->AddComponent<FXAA>()->SetEnabled(false);
    cameraObject->AddComponent<Antialiasing>()->SetEnabled(false);
    cameraObject->AddComponent<SkyCameraRendering>();
    cameraObject->AddComponent<SkyCameraFog>();
    auto* zoom = cameraObject->AddComponent<CameraZoomTool>();
    zoom->_maxZoomDistance = RangeEnvironmentBuilder::kZoomDistance;
    zoom->_zoomCurve = RangeEnvironmentBuilder::ZoomCurve();
    built.cameraObject = cameraObject;
    built.camera = camera;
    built.zoom = zoom;
    built.golfCamera = cameraObject->AddComponent<CGolfCamera>();
}

} // namespace

// The curve eases in and out: it starts at 0 with a slope of 0.4, passes 0.33 at the midpoint with
// its steepest slope, 0.75, and ends at 0.6 with a slope of 0.3. Its end value is therefore 0.6,
// not 1.
engine::FloatCurve RangeEnvironmentBuilder::ZoomCurve()
{
    engine::FloatCurve curve;
    curve.AddKey({0.0f, 0.0f, 0.0f, 0.4f});
    curve.AddKey({0.5f, 0.33f, 0.75f, 0.75f});
    curve.AddKey({1.0f, 0.6f, 0.3f, 0.0f});
    return curve;
}

// Replaces the tracers' three width curves, one for each kind of camera view. Build does not call
// this, so it has to be applied separately to the TracerManager in use. The tangents are all zero,
// so the width levels off at each key instead of overshooting.
void RangeEnvironmentBuilder::ApplyTracerWidthCurves(TracerManager& tracers)
{
    // Under the side view a resting tracer is read across the whole range: wide at the tee end,
    // narrower towards the ball.
    engine::FloatCurve side;
    side.AddKey({0.0f, 0.35f, 0.0f, 0.0f});
    side.AddKey({1.0f, 0.6f, 0.0f, 0.0f});
    tracers.TracersThickness45DegreesCamera = side;
    // The width grows from nothing to 0.04 within the first 2 percent of the curve, then slowly to
    // 0.12, so the tracer starts as a point and stays thin in this view.
    engine::FloatCurve follow;
    follow.AddKey({0.0f, 0.0f, 0.0f, 0.0f});
    follow.AddKey({0.02f, 0.04f, 0.0f, 0.0f});
    follow.AddKey({1.0f, 0.12f, 0.0f, 0.0f});
    tracers.TracersThicknessFollowCamera = follow;
    // Grows eightfold, from 0.15 to 1.2, with no key in between.
    engine::FloatCurve downrange;
    downrange.AddKey({0.0f, 0.15f, 0.0f, 0.0f});
    downrange.AddKey({1.0f, 1.2f, 0.0f, 0.0f});
    tracers.TracersThicknessDownrangeCamera = downrange;
}

RangeEnvironment RangeEnvironmentBuilder::Build()
{
    // The layer gets its name before any object is placed on it and before the detection service
    // is created.
    engine::LayerMask::SetLayerName(kEnvironmentLayer, std::string(GreensDetectService::kEnvironmentLayer));
    RangeEnvironment built;

    SceneObject *skyObject = nullptr, *skyCameras = nullptr, *sun = nullptr;
    std::shared_ptr<SkyMaterial> clear, clouds;
    BuildSkyAndLight(built, skyObject, skyCameras, sun, clear, clouds);
    BuildCamera(built);

    built.ground = BuildGround();
    // The returned list is needed only to find the pin's green below; what `built` keeps is the
    // greens' common parent.
    const std::vector<SceneObject*> greens = BuildGreens(built.ground, built.greens);
    BuildTee(built.ground);
    built.pin = BuildPin();
    SceneObject* rings = BuildTargetRings(*built.pin);

    // An empty object at the tee position with nothing to draw. It has to exist before
    // BuildMarkers, which stores it as the markers' reference point.
    built.drivingPin = SceneObject::Create("DrivingPin");
    built.drivingPin->GetTransform().SetPosition({RangeLayout::kTeeX, 0.0f, RangeLayout::kTeeZ});
    SceneObject* markersObject = nullptr;
    built.rangeMarkers = BuildMarkers(markersObject, built.drivingPin);
    built.centerLine = BuildCenterLine();
    built.distanceLine = BuildDistanceLine(built.pin);

    SceneObject* pinViewObject = SceneObject::Create("PinView");
    built.pinView = pinViewObject->AddComponent<PinView>();
    built.pinView->pinAndFlag = built.pin;
    // kPinGreen must be a valid index into RangeLayout::kGreens, since the vector access is not
    // range-checked.
    built.pinView->theGreen = greens[RangeLayout::kPinGreen];
    built.pinView->targetRings = rings;
    built.pinView->yardMarkers = markersObject;

    SceneObject* detect = SceneObject::Create("GreensDetect");
    built.greensDetect = detect->AddComponent<GreensDetectService>();
    built.greensDetect->_detectHeight = 2.0f;
    built.greensDetect->_ballZeroPos = {RangeLayout::kTeeX, 0.06167692f, RangeLayout::kTeeZ};

    // A local is enough: the renderers hold shared pointers, so the materials outlive this
    // function.
    const TreeMaterials treeMaterials;
    built.detailedTrees = BuildTreeSet("DetailedTrees", TreeDetail::Detailed, treeMaterials);
    built.meshTrees = BuildTreeSet("MeshTrees", TreeDetail::Mesh, treeMaterials);
    built.optimizedTrees = BuildTreeSet("MeshOptimizedTrees", TreeDetail::Optimized, treeMaterials);
    // All three tree sets are built up front and only the detailed one stays active. The graphics
    // controller receives all of them, so changing the detail is a matter of switching objects.
    // Leaving two sets active would draw the same trees on top of each other.
    built.meshTrees->SetActive(false);
    built.optimizedTrees->SetActive(false);

    SceneObject* probe = SceneObject::Create("ReflectionProbe");
    SceneObject* environment = SceneObject::Create("GolfEnvironment");
    // The controller is created last because it refers to pieces made by the earlier steps: the
    // camera, the sky, the sun, both sky materials and the tree sets.
    auto* graphics = environment->AddComponent<GolfPcEnvironmentController>();
    graphics->GolfMainCamera = built.camera;
    graphics->MeshTrees = built.meshTrees;
    graphics->MeshOptimizedTrees = built.optimizedTrees;
    graphics->ReflectionProbe = probe;
    graphics->_skyRenderer = built.sky;
    graphics->DetailedTrees = built.detailedTrees;
    graphics->SkyRendererObject = skyObject;
    graphics->SkyCamerasObject = skyCameras;
    graphics->_sunLight = sun;
    graphics->_skyClearPcMaterial = clear;
    graphics->_skyCloudsPcMaterial = clouds;
    built.graphics = graphics;
    return built;
}

} // namespace simulation
