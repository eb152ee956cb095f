#pragma once

#include "app/screens/EscapableDropdown.h"

#include <functional>

namespace engine
{
class Button;
}

namespace hud
{

/// The camera-view dropdown of the in-game settings. Its open list carries a "CameraOffsetButton"
/// at the bottom that opens the camera offset popup; the button's "Item Checkmark" shows that a
/// non-centred offset is in use.
class CameraAnglePopup : public engine::Cloneable<CameraAnglePopup, app::EscapableDropdown>
{
  public:
    /// Raised by the offset button of the open list.
    std::function<void()> OnAdjustOffsetButton;

    /// Whether the check mark shows when the list opens.
    void SetBottomButtonMark(bool visible) { _isCheckmarkActive = visible; }
    /// Whether the offset button is usable when the list opens.
    void ChangeAvailabilityAdjustOffsetButton(bool enable) { _isButtonActive = enable; }
    [[nodiscard]] bool IsCheckmarkActive() const { return _isCheckmarkActive; }
    [[nodiscard]] bool IsButtonActive() const { return _isButtonActive; }

    /// Closes the open list, then raises `OnAdjustOffsetButton`.
    void OnAdjustOffsetButtonClick();

  protected:
    engine::SceneObject* CreateDropdownList(engine::SceneObject& templateObject) override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Ref<engine::Button> _adjustOffsetButton;
    engine::Ref<engine::SceneObject> _adjustOffsetCheckmark;
    bool _isCheckmarkActive = false;
    bool _isButtonActive = true;
};

} // namespace hud
