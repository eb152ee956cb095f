#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine
{
class Transform;
}

namespace app
{

/// Sits on the parent of all ball labels and, after every frame's updates, orders the labels so
/// that the farthest ball's label is drawn first and the nearest one on top. Labels whose ball is
/// gone go last; other children follow the labels.
class BallMarkersOrdering : public engine::Cloneable<BallMarkersOrdering>
{
  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    engine::Transform* _mainCamera = nullptr;
    engine::Ref<engine::SceneObject> _mainCameraObject;
};

} // namespace app
