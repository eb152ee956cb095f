#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine
{
class RectTransform;
class SceneObject;
} // namespace engine

namespace app
{

/// Slides a panel between a hidden position outside the visible area and a shown one inside it.
/// A new request cancels the running movement at once (without its completion), so a hide that a
/// show interrupts never switches the panel's objects off.
class ShowHideSlideAnimationController : public engine::Cloneable<ShowHideSlideAnimationController>
{
  public:
    engine::Ref<engine::RectTransform> _panel;
    /// Marker whose position is the shown position; may be absent.
    engine::Ref<engine::RectTransform> _panelRolledInsideRect;
    /// Marker whose position is the hidden position; may be absent.
    engine::Ref<engine::RectTransform> _panelRolledOutsideRect;
    /// Switched on when showing starts, off when hiding ends.
    std::vector<engine::Ref<engine::SceneObject>> _objectsToActivate;
    engine::Ref<engine::SceneObject> baseObject;
    bool activeBaseObject = false;
    /// Positions are anchored positions when set, local positions otherwise.
    bool _useAnchorPosition = true;

    /// Shows (`show`) or hides the panel, moving over `duration` seconds.
    void SlideFromRightShow(bool show, float duration);
    /// The last request, not the end of the movement.
    [[nodiscard]] bool IsShown() const { return _isShown; }

    void RemapReferences(const engine::CloneMap& map) override;

    /// Adds a slide animator to `screen` that moves `panel` between where it was laid out and that
    /// place moved by `hiddenOffset`, in anchored positions. The two ends are marker rectangles
    /// under `screen` ("PanelRolledInside", "PanelRolledOutside") copying the panel's rectangle.
    static ShowHideSlideAnimationController* AddTo(engine::SceneObject& screen, engine::RectTransform& panel,
                                                   engine::Vector2 hiddenOffset);

  protected:
    void OnDestroy() override;

  private:
    [[nodiscard]] engine::Vector2 PositionOf(const engine::RectTransform& rect) const;
    void JumpTo(engine::RectTransform& panel, engine::Vector2 position) const;
    void MoveTo(engine::RectTransform& panel, engine::Vector2 position, float duration, bool switchOffAtEnd);
    void SwitchAllOff();
    void SetBaseObject(bool active);

    bool _isShown = false;
};

} // namespace app
