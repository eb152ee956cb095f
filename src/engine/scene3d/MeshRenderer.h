#pragma once

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{

/// The mesh an object shows (and a mesh collider hits by default).
class MeshFilter : public Cloneable<MeshFilter>
{
  public:
    std::shared_ptr<Mesh> sharedMesh;
};

/// Draws the object's mesh (its `MeshFilter`) with a material, on the object's layer. A mesh split
/// into sub-meshes draws sub-mesh i with material i of `sharedMaterials` (or only the first with
/// `sharedMaterial` when that list is empty); sub-meshes beyond the materials are not drawn.
class MeshRenderer : public Cloneable<MeshRenderer>
{
  public:
    /// Shared with every renderer given the same material.
    std::shared_ptr<Material> sharedMaterial = std::make_shared<Material>("Default");
    /// One material per sub-mesh; when empty, `sharedMaterial` alone serves.
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    /// This renderer's own material: on first use a copy of the shared one is made and kept.
    [[nodiscard]] Material& GetMaterial();
};

/// Makes objects with a primitive mesh, a default material and a matching collider.
class Primitives
{
  public:
    Primitives() = delete;

    static SceneObject* Create(PrimitiveType type, const std::string& name = {}, SceneObject* parent = nullptr);
};

} // namespace engine
