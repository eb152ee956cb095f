#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine
{
class SceneObject;
}

namespace simulation
{

/// The dashed white line down the middle of the range: when the scene starts it lays
/// `whiteLineRange` copies of the dash template as its children, the first at its own position and
/// each next one `distanceBetweenLines` further down the range.
class DashedCenterLine : public engine::Component
{
  public:
    static constexpr int kMaxDashes = 400;

    /// The dash to copy; set in the scene. Not owned.
    engine::SceneObject* whiteLine = nullptr;
    /// Number of dashes, 1 to 400.
    int whiteLineRange = 345;
    float distanceBetweenLines = 1.0f; ///< metres
    engine::Vector3 nextLinePosition;

    void BuildWhiteLine();

  protected:
    void Start() override { BuildWhiteLine(); }
};

} // namespace simulation
