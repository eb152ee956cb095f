/*
 * Builds a pie chart as a fan of equal triangles and splits it into one sub-mesh per value. Draw
 * first has SliceCounts check the stored data and share out the triangles, then computes the
 * vertices, cuts the index list into consecutive runs and hands mesh and materials to the object's
 * components. Refused data leaves the previous mesh in place. Settings take effect only at the
 * next Draw, and material i belongs to value i.
 */
#include "app/widgets/drawing/PieChartMesh.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/MeshRenderer.h"

#include <cmath>
#include <numbers>
#include <string>

namespace app
{

namespace
{

constexpr int kDefaultSlices = 100;
constexpr float kDefaultRotationDegrees = 90.0f;
constexpr float kDefaultRadius = 0.3f;
const engine::Vector3 kChartPosition{119.0f, 1.0f, 0.0f};

} // namespace

void PieChartMesh::Init(std::vector<float> data, int slices, float rotatioAngle, float radius,
                        std::vector<std::shared_ptr<engine::Material>> materials)
{
    mData = std::move(data);
    mSlices = slices;
    mRotationAngle = rotatioAngle;
    mRadius = radius;
    mMaterials = std::move(materials);
    if (GetComponent<engine::MeshRenderer>() == nullptr)
        Owner().AddComponent<engine::MeshRenderer>();
    if (GetComponent<engine::MeshFilter>() == nullptr)
        Owner().AddComponent<engine::MeshFilter>();
}

void PieChartMesh::Init(std::vector<float> data)
{
    // Passing the current materials by value keeps them through the full Init, which overwrites
    // every setting.
    Init(std::move(data), kDefaultSlices, kDefaultRotationDegrees, kDefaultRadius, mMaterials);
}

void PieChartMesh::Draw(std::vector<float> data)
{
    mData = std::move(data);
    Draw();
}

// The counts returned add up to exactly `slices`, which Draw relies on when it cuts the index
// list. An empty result is the only sign of refusal, since `error` may be null.
std::vector<int> PieChartMesh::SliceCounts(const std::optional<std::vector<float>>& data, int slices,
                                           std::string* error)
{
    const auto refuse = [error](const char* text)
    {
        if (error != nullptr)
            *error = text;
        return std::vector<int>{};
    };
    if (!data)
        return refuse("PieChart: Data null");
    float sum = 0.0f;
    for (const float value : *data)
    {
        if (value < 0.0f)
            return refuse("PieChart: Data < 0");
        sum += value;
    }
    // Written as a negation so that a sum that is not a number is refused too.
    if (data->empty() || !(sum > 0.0f))
        return refuse("PieChart: Data sum <= 0");

    std::vector<int> counts;
    counts.reserve(data->size());
    int assigned = 0;
    std::size_t largest = 0;
    for (std::size_t i = 0; i < data->size(); ++i)
    {
        // Truncation can only leave slices over: values 1, 1, 1 with 100 slices get 33 each, and
        // the remaining one makes the first 34.
        counts.push_back(static_cast<int>((*data)[i] / sum * static_cast<float>(slices)));
        assigned += counts.back();
        // The strict comparison keeps the first of equal counts.
        if (counts[i] > counts[largest])
            largest = i;
    }
    // Reached when every share is below one slice, for example two equal values with a single
    // slice, or when there are no slices at all.
    if (assigned == 0)
        return refuse("PieChart: Slices == 0");
    counts[largest] += slices - assigned;
    // A negative slice count ends here, so Draw can convert the slice count to an unsigned size.
    if (counts[largest] <= 0)
        return refuse("PieChart: Largest pie <= 0");
    return counts;
}

void PieChartMesh::Draw()
{
    std::string error;
    const std::vector<int> counts = SliceCounts(mData, mSlices, &error);
    if (counts.empty())
    {
        engine::EngineLog::Info(error);
        return;
    }
    // Draw may be called without Init, so it adds whichever component is absent.
    auto* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr)
        filter = Owner().AddComponent<engine::MeshFilter>();
    auto* meshRenderer = GetComponent<engine::MeshRenderer>();
    if (meshRenderer == nullptr)
        meshRenderer = Owner().AddComponent<engine::MeshRenderer>();

    // Three vertices of its own per triangle: the centre and two neighbouring rim points.
    const auto slices = static_cast<std::size_t>(mSlices);
    // Degrees to radians: 90 gives π/2, which puts the first rim point straight above the centre,
    // and later ones follow counter-clockwise.
    const float start = mRotationAngle / 360.0f * 2.0f * std::numbers::pi_v<float>;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(mSlices);
    const auto rim = [&](std::size_t j)
    {
        const float angle = start + static_cast<float>(j) * step;
        return engine::Vector3{std::cos(angle) * mRadius, std::sin(angle) * mRadius, 0.0f};
    };
    mVertices.assign(slices * 3, engine::Vector3{});
    mNormals.assign(slices * 3, mNormal);
    mUvs.assign(slices * 3, engine::Vector2{});
    mTriangles.assign(slices * 3, 0);
    for (std::size_t j = 0; j < slices; ++j)
    {
        mVertices[j * 3] = {0.0f, 0.0f, 0.0f};
        mVertices[j * 3 + 1] = rim(j);
        // The modulo makes the last triangle end on the very point where the first began, so
        // rounding leaves no gap in the circle.
        mVertices[j * 3 + 2] = rim((j + 1) % slices);
        for (std::size_t k = 0; k < 3; ++k)
        {
            // Texture coordinates are the raw positions, so with radius 0.3 they run from -0.3 to
            // 0.3.
            mUvs[j * 3 + k] = {mVertices[j * 3 + k].x, mVertices[j * 3 + k].y};
            mTriangles[j * 3 + k] = static_cast<std::uint32_t>(j * 3 + k);
        }
    }

    engine::MeshData data;
    data.positions = mVertices;
    data.normals = mNormals;
    data.uvs = mUvs;
    // First triangle of the next run. Counts 34, 33, 33 take the indices 0 to 101, 102 to 200 and
    // 201 to 299.
    std::size_t next = 0;
    for (const int count : counts)
    {
        // A value with no triangles still adds an empty sub-mesh, which keeps later values lined
        // up with their materials.
        const auto triangles = static_cast<std::size_t>(count);
        data.AddSubMesh({mTriangles.begin() + static_cast<std::ptrdiff_t>(next * 3),
                         mTriangles.begin() + static_cast<std::ptrdiff_t>((next + triangles) * 3)});
        next += triangles;
    }
    // A mesh shared with a copied object is left to it; this chart gets one of its own.
    if (!filter->sharedMesh || filter->sharedMesh.use_count() > 1)
        filter->sharedMesh = std::make_shared<engine::Mesh>();
    filter->sharedMesh->name = "Pie Chart Mesh";
    filter->sharedMesh->SetData(std::move(data));
    meshRenderer->sharedMaterials = mMaterials;
    GetTransform().SetPosition(kChartPosition);
}

std::shared_ptr<engine::Mesh> PieChartMesh::BuiltMesh() const
{
    const auto* filter = GetComponent<engine::MeshFilter>();
    return filter != nullptr ? filter->sharedMesh : nullptr;
}

} // namespace app
