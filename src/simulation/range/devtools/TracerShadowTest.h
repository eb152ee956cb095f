#pragma once

#include "engine/assets/Material.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace simulation
{

/// Prototype of the tracer's shadow ribbon: every frame builds a new mesh "MyOwnObject" over its
/// six vertices (by default a strip one unit wide and two long on the ground) in four triangles,
/// with normals worked out from them, and shows it with `material` on its object.
class TracerShadowTest : public engine::Cloneable<TracerShadowTest>
{
  public:
    std::vector<engine::Vector3> Vertex{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f},
                                        {1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 2.0f}};
    std::vector<engine::Vector2> UV_MaterialDisplay{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.5f},
                                                    {1.0f, 0.5f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    std::vector<int> Triangles;
    std::shared_ptr<engine::Material> material;

  protected:
    void Update() override;
};

} // namespace simulation
