#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "hud/views/HoldRepeat.h"

namespace engine
{
class Button;
class Image;
class Slider;
class Text;
} // namespace engine

namespace hud
{

class DropdownSliderBaseView;
class PointerEventSource;
class SkillsAssessmentDropdownView;

/// A distance picker of the setup screens: a button showing the distance that opens a popup with
/// the slider, and minus and plus buttons that step it (repeating while held).
class DistanceSelectionDropdown : public engine::Cloneable<DistanceSelectionDropdown>
{
  public:
    engine::Color _clubSelectedBGColor;
    engine::Color _clubUnselectedBGColor;
    engine::Color _clubSelectedTextColor;
    engine::Color _clubUnselectedTextColor;
    engine::Ref<engine::Text> _selectedDistance;
    engine::Ref<DropdownSliderBaseView> _dropdownSliderBaseView;
    engine::Ref<SkillsAssessmentDropdownView> _skillsAssessmentDropdownView;
    engine::Ref<engine::Slider> _distanceSlider;
    engine::Ref<engine::Text> _distanceValue;
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Button> _button;
    engine::Ref<PointerEventSource> _minusBtnEvTrigger;
    engine::Ref<PointerEventSource> _plusBtnEvTrigger;

    [[nodiscard]] float Value() const;
    void SetValue(float value);
    [[nodiscard]] int SetupDistance() const { return setupDistance; }
    void Setup(int distance, int minValue, int maxValue);
    void OnDistanceIncrement(int step);
    void SetInteractable(bool enable);

  protected:
    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void RefreshTexts();
    void OnPickerClick();

    int setupDistance = 0;
    bool _opensSkillsAssessment = false;
    HoldRepeat _hold;
};

} // namespace hud
