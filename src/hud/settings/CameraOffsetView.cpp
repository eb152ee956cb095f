/*
 * Lets the user try a camera offset live and then keep or drop it. Init() stores the starting
 * value, slider moves go out through OnOffsetChanged, and Apply() hands the final value to
 * OnApplyOffset. Init() must run before each opening, because the finished flag otherwise stays
 * set and OnClose() would not restore.
 */
#include "hud/settings/CameraOffsetView.h"

#include "app/screens/ScreenController.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace hud
{

namespace
{

void GoBack()
{
    if (app::ScreenController* controller = app::ScreenController::Instance())
        controller->Back();
}

} // namespace

void CameraOffsetView::Awake()
{
    // Wired once, when the popup object first wakes.
    if (_wired)
        return;
    _wired = true;
    if (engine::Slider* slider = _slider.Get())
        slider->onValueChanged.AddListener([this](float value) { RaiseOffsetChanged(value); });
    if (engine::Button* button = _applyButton.Get())
        button->onClick.AddListener([this] { Apply(); });
    if (engine::Button* button = _resetButton.Get())
        button->onClick.AddListener([this] { ResetOffset(); });
    for (const auto& cancel : {_cancelButton, _outsideBackButton})
        if (engine::Button* button = cancel.Get())
            button->onClick.AddListener([this] { Cancel(); });
}

// The slider is set without notifying, so opening the popup does not raise an offset change.
void CameraOffsetView::Init(float sliderValue)
{
    _prevOffsetSliderVal = sliderValue;
    if (engine::Slider* slider = _slider.Get())
        slider->SetValueWithoutNotify(sliderValue);
    _changeOffsetFinished = false;
}

void CameraOffsetView::Apply()
{
    const engine::Slider* slider = _slider.Get();
    const float value = slider != nullptr ? slider->Value() : _prevOffsetSliderVal;
    if (OnApplyOffset)
        OnApplyOffset(value);
    // The flag is set before going back, so that an OnClose() during that navigation does not undo
    // the applied offset.
    _changeOffsetFinished = true;
    GoBack();
}

// The stored starting value stays as it was: opened at 0.3, a reset raises 0.5 and a following
// Cancel() raises 0.3.
void CameraOffsetView::ResetOffset()
{
    if (engine::Slider* slider = _slider.Get())
        slider->SetValueWithoutNotify(kCentredOffset);
    RaiseOffsetChanged(kCentredOffset);
}

void CameraOffsetView::Cancel()
{
    Restore();
    _changeOffsetFinished = true;
    GoBack();
}

bool CameraOffsetView::OnClose()
{
    if (!_changeOffsetFinished)
        Restore();
    return true;
}

void CameraOffsetView::Restore()
{
    if (engine::Slider* slider = _slider.Get())
        slider->SetValueWithoutNotify(_prevOffsetSliderVal);
    RaiseOffsetChanged(_prevOffsetSliderVal);
}

void CameraOffsetView::RaiseOffsetChanged(float value) const
{
    if (OnOffsetChanged)
        OnOffsetChanged(value);
}

void CameraOffsetView::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    _slider = map.Remap(_slider);
    _cancelButton = map.Remap(_cancelButton);
    _outsideBackButton = map.Remap(_outsideBackButton);
    _resetButton = map.Remap(_resetButton);
    _applyButton = map.Remap(_applyButton);
    // The listeners capture `this`, so a clone has to wire its own controls when it wakes.
    _wired = false;
}

} // namespace hud
