/*
 * Keeps a distance in a slider and mirrors it into two labels. Plus and minus clicks and the
 * repeat of a held button go through the same increment method, which changes the slider and then
 * rewrites the labels from it, so the slider holds the value and the labels only follow. Start
 * connects the buttons and the slider, Update asks the hold timer for a step, and a click on the
 * picker button opens the popup chosen in Start.
 */
#include "hud/views/DistanceSelectionDropdown.h"

#include "app/screens/ScreenController.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/views/DropdownSliderBaseView.h"
#include "hud/views/PointerEventSource.h"

namespace hud
{

void DistanceSelectionDropdown::Start()
{
    RefreshTexts();
    const auto wire = [this](PointerEventSource* source, bool increase)
    {
        if (source == nullptr)
            return;
        // The press only starts the hold timer; the single step of a short tap comes from the
        // click listener below.
        source->onPointerDown.AddListener([this, increase] { _hold.Press(increase, engine::Time::GameTime()); });
        source->onPointerUp.AddListener([this, increase] { _hold.Release(increase); });
        source->onPointerClick.AddListener([this, increase] { OnDistanceIncrement(increase ? 1 : -1); });
    };
    wire(_minusBtnEvTrigger.Get(), false);
    wire(_plusBtnEvTrigger.Get(), true);
    // Which popup the button opens is decided once, now.
    _opensSkillsAssessment = _skillsAssessmentDropdownView.Get() != nullptr;
    if (engine::Button* button = _button.Get())
        button->onClick.AddListener([this] { OnPickerClick(); });
    if (engine::Slider* slider = _distanceSlider.Get())
        slider->onValueChanged.AddListener([this](float) { RefreshTexts(); });
}

void DistanceSelectionDropdown::Update()
{
    // Tick gives 0 until the hold has lasted 0.8 s. With frames of 0.02 s it then gathers 0.4 a
    // frame (0.4, 0.8, 1.2), so counting from zero the third frame makes a step and the remainder
    // is dropped.
    if (const int step = _hold.Tick(engine::Time::GameTime(), engine::Time::DeltaTime()); step != 0)
        OnDistanceIncrement(step);
}

float DistanceSelectionDropdown::Value() const
{
    const engine::Slider* slider = _distanceSlider.Get();
    return slider != nullptr ? slider->Value() : 0.0f;
}

void DistanceSelectionDropdown::SetValue(float value)
{
    if (engine::Slider* slider = _distanceSlider.Get())
        slider->SetValue(value);
    // Needed besides the slider's own listener, which is added only in Start: a value set earlier
    // must reach the labels too.
    RefreshTexts();
}

void DistanceSelectionDropdown::Setup(int distance, int minValue, int maxValue)
{
    setupDistance = distance;
    if (engine::Slider* slider = _distanceSlider.Get())
    {
        // The limits go in before the value, so that the new distance meets its own range and not
        // the previous one.
        slider->minValue = static_cast<float>(minValue);
        slider->maxValue = static_cast<float>(maxValue);
        slider->SetValue(static_cast<float>(distance));
    }
    if (engine::Text* text = _distanceValue.Get())
        text->text = std::to_string(distance);
}

void DistanceSelectionDropdown::OnDistanceIncrement(int step)
{
    if (engine::Slider* slider = _distanceSlider.Get())
        slider->SetValue(slider->Value() + static_cast<float>(step));
    RefreshTexts();
}

void DistanceSelectionDropdown::RefreshTexts()
{
    // One string serves both labels, so they cannot differ; without a slider Value gives 0 and
    // they show "0".
    const std::string shown = engine::Format("{0:F0}", Value());
    for (const auto& text : {_selectedDistance, _distanceValue})
        if (engine::Text* live = text.Get())
            live->text = shown;
}

void DistanceSelectionDropdown::OnPickerClick()
{
    app::ScreenController* controller = app::ScreenController::Instance();
    if (_opensSkillsAssessment)
    {
        // The screen that ShowScreen returns replaces the stored one, so the next click takes the
        // name from the screen last shown. If the view or the controller is gone the click does
        // nothing; it does not fall back to the slider popup.
        SkillsAssessmentDropdownView* view = _skillsAssessmentDropdownView.Get();
        if (view != nullptr && controller != nullptr)
            if (auto* shown = controller->ShowScreen<SkillsAssessmentDropdownView>(false, app::ShowScreenMode::Push,
                                                                                   view->NameOfScreen))
                _skillsAssessmentDropdownView = shown;
        return;
    }
    DropdownSliderBaseView* view = _dropdownSliderBaseView.Get();
    if (view == nullptr)
        return;
    // The button works as a switch here: a click while the popup is active closes it.
    if (view->Owner().ActiveSelf())
    {
        view->Hide();
        return;
    }
    if (controller != nullptr)
        controller->ShowScreen<DropdownSliderBaseView>(false, app::ShowScreenMode::Push, view->NameOfScreen);
    else
        view->Show();
}

void DistanceSelectionDropdown::SetInteractable(bool enable)
{
    if (engine::Image* background = _bgImage.Get())
    {
        background->color = enable ? _clubSelectedBGColor : _clubUnselectedBGColor;
        background->raycastTarget = enable;
    }
    if (engine::Text* text = _selectedDistance.Get())
        text->color = enable ? _clubSelectedTextColor : _clubUnselectedTextColor;
    if (engine::Button* button = _button.Get())
        button->SetInteractable(enable);
    // A row that cannot be changed offers no steps.
    for (const auto& step : {_minusBtnEvTrigger, _plusBtnEvTrigger})
        if (PointerEventSource* source = step.Get())
            source->Owner().SetActive(enable);
}

// Points a copy at its own labels, buttons and popups. A new Ref member needs a line here, or the
// copy keeps acting on the original's object.
void DistanceSelectionDropdown::RemapReferences(const engine::CloneMap& map)
{
    _selectedDistance = map.Remap(_selectedDistance);
    _dropdownSliderBaseView = map.Remap(_dropdownSliderBaseView);
    _skillsAssessmentDropdownView = map.Remap(_skillsAssessmentDropdownView);
    _distanceSlider = map.Remap(_distanceSlider);
    _distanceValue = map.Remap(_distanceValue);
    _bgImage = map.Remap(_bgImage);
    _button = map.Remap(_button);
    _minusBtnEvTrigger = map.Remap(_minusBtnEvTrigger);
    _plusBtnEvTrigger = map.Remap(_plusBtnEvTrigger);
}

} // namespace hud
