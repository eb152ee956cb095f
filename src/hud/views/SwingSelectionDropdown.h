#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "hud/views/SwingTypes.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine
{
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace hud
{

/// The swing-length buttons, one per `SwingTypes` value in order; it stays open after a choice.
class SwingSelectionPanel : public engine::Cloneable<SwingSelectionPanel, app::UIScreen>
{
  public:
    std::vector<engine::Ref<engine::Button>> _swingButtons;
    std::function<void(SwingTypes)> OnSwingSelected;

    void BlockSwingButton(SwingTypes swing, bool block);
    void SwingSelected(SwingTypes swing);

  protected:
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

/// A swing-length picker of the setup screens: shows the chosen length's text and a fill of a
/// quarter per step in the length's colour.
class SwingSelectionDropdown : public engine::Cloneable<SwingSelectionDropdown>
{
  public:
    engine::Color _selectedBGColor;
    engine::Color _unselectedBGColor;
    engine::Color _selectedTextColor;
    engine::Color _unselectedTextColor;
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _itemName;
    engine::Ref<engine::Image> _swingTypeFill;
    engine::Ref<engine::SceneObject> _error;
    engine::Ref<SwingSelectionPanel> _selectionPanel;
    bool BlockSwingSelection = false;

    /// Raised by a choice in any swing picker.
    [[nodiscard]] static engine::Event<>& OnValueChanged();

    [[nodiscard]] const std::optional<SwingTypes>& SwingType() const { return _swingType; }
    void OnDropdownClick();
    void OnSwingSelected(SwingTypes swing);
    void SetInteractable(bool enable);
    void ShowError(bool show);

  protected:
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    std::optional<SwingTypes> _swingType;
    engine::SubscriptionId _valueChangedHandle = 0;
};

} // namespace hud
