#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine
{
class Material;
class MeshRenderer;
class SceneObject;
} // namespace engine

namespace simulation
{

/// The animated measuring line from the ball to a target (the pin in Closest To Pin): an arrow at
/// each end and a textured strip between them whose texture marches along the strip while the
/// line shows. The strip is a quad whose local y runs along the line; its texture tiles once per
/// metre. Main thread only.
class DistanceLineManager : public engine::Component
{
  public:
    // Set in the scene; not owned.
    engine::SceneObject* arrow = nullptr;
    engine::SceneObject* square = nullptr;
    engine::SceneObject* lookAtTarget = nullptr;

    float lineWidth = 0.8f;
    float segmentDepth = 1.0f;       ///< length of an arrow piece, metres
    float tractorOffset_MPS = 0.45f; ///< texture lengths per second
    float tractorMarching = 0.0f;

    /// Makes the far arrow as a turned copy of the near one and hides the line's parts.
    void SetUp();
    /// Points the line at the target and stretches it to reach it, then shows it.
    void Present();
    /// Remembers where the line goes, then places it there.
    void SoftAttach(engine::SceneObject* attachee, const engine::Vector3& offset);
    /// Places the line at the remembered object and offset without following it afterwards.
    void ReAttach();
    void Hide();

    [[nodiscard]] engine::SceneObject* Arrow2() const { return arrow2.Get(); }
    [[nodiscard]] engine::MeshRenderer* Render();
    /// Repeats and offset of the strip's texture.
    [[nodiscard]] engine::Vector2 TextureTiling() const { return _tiling; }
    [[nodiscard]] engine::Vector2 TextureOffset() const { return _offset; }

  protected:
    void FixedUpdate() override;

  private:
    void ApplyTexturePlacement();

    engine::Ref<engine::SceneObject> arrow2;
    engine::Ref<engine::SceneObject> lastAttachee;
    engine::Vector3 lastAttacheeOffset;
    std::shared_ptr<engine::Material> squareMaterial;
    engine::Ref<engine::MeshRenderer> _render;
    engine::Vector2 _tiling{1.0f, 1.0f};
    engine::Vector2 _offset{0.0f, 0.0f};
};

} // namespace simulation
