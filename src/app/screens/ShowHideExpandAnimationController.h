#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine
{
class RectTransform;
}

namespace app
{

/// Grows a panel out of its centre with a small overshoot and shrinks it back: showing scales to
/// the overshoot over the main duration and settles to full size over the secondary one; hiding
/// swells over the secondary duration and collapses over the main one.
class ShowHideExpandAnimationController : public engine::Cloneable<ShowHideExpandAnimationController>
{
  public:
    engine::Ref<engine::RectTransform> _panel;
    std::vector<engine::Ref<engine::SceneObject>> _objectsToActivate;

    void ExpandFromCentreShow(bool show, float expandMultiplier, float mainDuration, float secondaryDuration);
    [[nodiscard]] bool IsShown() const { return _isShown; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnDestroy() override;

  private:
    void SetObjectsActive(bool active);

    bool _isShown = false;
};

} // namespace app
