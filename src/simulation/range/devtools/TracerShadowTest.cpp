/*
 * Rebuilds a small ribbon mesh every frame from the component's vertices, so edits to them show at
 * once. `Update` assembles and validates the data, derives normals, then hands a new mesh to the
 * filter and the material to the renderer, adding either component if the object lacks it.
 */
#include "simulation/range/devtools/TracerShadowTest.h"

#include "engine/assets/Mesh.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene3d/MeshRenderer.h"

#include <string>

namespace simulation
{

namespace
{

// Two quads of two triangles each over the vertex pairs 0-1, 2-3 and 4-5; both quads share
// vertices 2 and 3, so shading runs smoothly across the joint.
constexpr int kRibbonTriangles[12] = {0, 3, 1, 0, 2, 3, 2, 5, 3, 2, 4, 5};

/// Smooth normals: each vertex takes the sum of its triangles' face normals.
std::vector<engine::Vector3> NormalsOf(const engine::MeshData& data)
{
    std::vector<engine::Vector3> normals(data.positions.size());
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3)
    {
        const auto a = data.indices[i], b = data.indices[i + 1], c = data.indices[i + 2];
        // Left unnormalised: the cross product's length is twice the triangle's area, so larger
        // triangles weigh more in the sum.
        const engine::Vector3 face =
            engine::Vector3::Cross(data.positions[b] - data.positions[a], data.positions[c] - data.positions[a]);
        for (const auto v : {a, b, c})
            normals[v] = normals[v] + face;
    }
    // A vertex whose sum is zero, as with collapsed triangles, has no direction to normalise and
    // gets the up vector.
    for (auto& normal : normals)
        normal = normal.SqrMagnitude() > 0.0f ? normal.Normalized() : engine::Vector3::Up();
    return normals;
}

} // namespace

void TracerShadowTest::Update()
{
    // Overwritten on each update, so changes made to `Triangles` elsewhere do not last.
    Triangles.assign(std::begin(kRibbonTriangles), std::end(kRibbonTriangles));
    engine::MeshData data;
    data.positions = Vertex;
    // Texture coordinates are passed on only when there is one per vertex.
    if (UV_MaterialDisplay.size() == Vertex.size())
        data.uvs = UV_MaterialDisplay;
    for (const int index : Triangles)
        data.indices.push_back(static_cast<std::uint32_t>(index));
    // Must come before `NormalsOf`, which indexes the positions without checking.
    if (!data.IsValid())
    {
        engine::EngineLog::Warning("TracerShadowTest: the ribbon needs six vertices");
        return;
    }
    data.normals = NormalsOf(data);

    auto* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr)
        filter = Owner().AddComponent<engine::MeshFilter>();
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr)
        renderer = Owner().AddComponent<engine::MeshRenderer>();
    // `data` is moved from here, so the normals have to be in place already.
    filter->sharedMesh = std::make_shared<engine::Mesh>(std::move(data), "MyOwnObject");
    if (material)
        renderer->sharedMaterial = material;
    const std::string time = std::to_string(engine::Time::GameTime());
    engine::EngineLog::Write(engine::LogLevel::Debug, time);
    engine::EngineLog::Write(engine::LogLevel::Debug, time);
}

} // namespace simulation
