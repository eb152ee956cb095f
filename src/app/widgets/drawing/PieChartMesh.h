#pragma once

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace app
{

/// A pie chart built as a flat mesh in the object's x-y plane: `Slices` triangles around the centre,
/// shared among the values in proportion, one sub-mesh (and one material) per value.
class PieChartMesh : public engine::Cloneable<PieChartMesh>
{
  public:
    /// Stores the settings and gives the object a mesh renderer (unless it has one) and a mesh filter.
    void Init(std::vector<float> data, int slices, float rotatioAngle, float radius,
              std::vector<std::shared_ptr<engine::Material>> materials);
    /// 100 slices from 90 degrees with radius 0.3; the materials stay as they are.
    void Init(std::vector<float> data);
    /// Stores the data and draws.
    void Draw(std::vector<float> data);
    /// Checks the data (logging why it refuses), rebuilds the mesh "Pie Chart Mesh" and places the
    /// object at (119, 1, 0).
    void Draw();

    [[nodiscard]] const std::optional<std::vector<float>>& Data() const { return mData; }
    void SetData(std::optional<std::vector<float>> data) { mData = std::move(data); }
    [[nodiscard]] int Slices() const { return mSlices; }
    void SetSlices(int slices) { mSlices = slices; }
    [[nodiscard]] float RotationAngle() const { return mRotationAngle; }
    void SetRotationAngle(float degrees) { mRotationAngle = degrees; }
    [[nodiscard]] float Radius() const { return mRadius; }
    void SetRadius(float radius) { mRadius = radius; }
    [[nodiscard]] const std::vector<std::shared_ptr<engine::Material>>& Materials() const { return mMaterials; }
    void SetMaterials(std::vector<std::shared_ptr<engine::Material>> materials) { mMaterials = std::move(materials); }

    /// The mesh built by the last successful `Draw`, or null.
    [[nodiscard]] std::shared_ptr<engine::Mesh> BuiltMesh() const;

    /// Triangles per value: each trunc(value / sum x slices), the largest (first on ties) taking
    /// what is left over. Empty, with the refusal text in `error`, when the data cannot be drawn.
    [[nodiscard]] static std::vector<int> SliceCounts(const std::optional<std::vector<float>>& data, int slices,
                                                      std::string* error);

  private:
    std::optional<std::vector<float>> mData;
    int mSlices = 0;
    float mRotationAngle = 0.0f;
    float mRadius = 0.0f;
    std::vector<std::shared_ptr<engine::Material>> mMaterials;
    engine::Vector3 mNormal{0.0f, 0.0f, -1.0f};
    std::vector<engine::Vector3> mVertices;
    std::vector<engine::Vector3> mNormals;
    std::vector<engine::Vector2> mUvs;
    std::vector<std::uint32_t> mTriangles;
};

} // namespace app
