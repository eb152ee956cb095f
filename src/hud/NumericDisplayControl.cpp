/*
 * Runs a single numeric tile: it turns a flight into text and a sign arrow, and either counts the
 * number up or writes it at once. `InitControl` puts the tile in its zero state, and
 * `UpdateControl` passes a flight to `ShowValue`, which picks the way of showing. `allowAnimation`
 * is a one-shot permission that `ShowValue` uses up. A count-up asked for while the tile is hidden
 * is kept as a pending value and started by `OnEnable`.
 */
#include "hud/NumericDisplayControl.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "engine/scene/CloneMap.h"
#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hud/tiles/ClubFacePanelNewScript.h"
#include "hud/tiles/HelpPopupPanel.h"
#include "hud/tiles/TileRules.h"
#include "simulation/flight/TFlightData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hud
{

namespace
{

void SetText(const engine::Ref<engine::Text>& text, std::string_view value)
{
    if (engine::Text* live = text.Get())
        live->text = std::string(value);
}

// Switches the owning scene object, so whatever else sits on that object appears or disappears
// with the component.
void Show(engine::Component* component, bool shown)
{
    if (component != nullptr)
        component->Owner().SetActive(shown);
}

} // namespace

void NumericDisplayControl::RemapReferences(const engine::CloneMap& map)
{
    titleText = map.Remap(titleText);
    valueText = map.Remap(valueText);
    valueArrow = map.Remap(valueArrow);
    UOMText = map.Remap(UOMText);
    helpButton = map.Remap(helpButton);
}

void NumericDisplayControl::InitControl()
{
    const std::string key = "NumericDisplay_" + std::string(TileRules::KindName(displayType)) + "_Title";
    if (engine::Text* title = titleText.Get())
        app::ExtensionsMethods::SetLocalizedText(*title, key);
    // A running or pending count-up is dropped first, else it would write its old value over the
    // "0" set below.
    StopRoutine(_countUp);
    _pendingCountUp = false;
    SetText(valueText, "0");
    SetText(valueArrow, "");
}

void NumericDisplayControl::Init(const TileCollaborators& collaborators, HelpPopupPanel* helpPopup)
{
    _collaborators = collaborators;
    _helpPopup = helpPopup;
}

void NumericDisplayControl::WireHelpButton()
{
    engine::Button* button = helpButton.Get();
    if (button == nullptr)
        return;
    // Clearing first keeps a repeated call from stacking handlers, but it also removes listeners
    // that others put on this button.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(
        [self = engine::Ref<NumericDisplayControl>(this)]
        {
            if (NumericDisplayControl* live = self.Get())
                live->ShowHelpPopup();
        });
}

void NumericDisplayControl::OnEnable()
{
    // Help is not offered in Japanese.
    if (engine::Button* button = helpButton.Get())
        button->Owner().SetActive(app::LocalizationManager::CurrentLocalization() !=
                                  app::LocalizationManager::Localization::Japanese);
    if (_pendingCountUp)
    {
        // Cleared before the start, so hiding and showing the tile again does not replay the same
        // count-up.
        _pendingCountUp = false;
        StopRoutine(_countUp);
        _countUp = StartRoutine(CountUp(_pendingValue));
    }
}

void NumericDisplayControl::UpdateControl(const simulation::TFlightData& flight)
{
    ShowValue(flight);
    if (ClubFacePanelNewScript* face = ClubFacePanelNewScript::Instance())
        face->UpdateValueText(&flight);
}

void NumericDisplayControl::UpdateControlBallSelected(const simulation::TFlightData& flight)
{
    allowAnimation = false;
    // The qualified call runs this class's version even when a derived tile overrides
    // `UpdateControl`.
    NumericDisplayControl::UpdateControl(flight);
}

void NumericDisplayControl::UpdateShotsRemaining(int shotRemaining)
{
    // The counterpart of the check in `ShowValue`: a remaining-shots tile is filled from here and
    // ignores flights, other kinds do the reverse.
    if (displayType != DisplayType::ShotRemaining)
        return;
    SetText(valueText, std::to_string(shotRemaining));
    SetText(valueArrow, TileRules::kArrowRemaining);
}

// Side spin and spin axis take turns, back spin shows in both modes and total spin in neither.
// Other kinds of tile are left as they are.
void NumericDisplayControl::ToggleSpinAxis(bool spinAxisOn)
{
    switch (displayType)
    {
    case DisplayType::BackSpin:
        Show(this, true);
        break;
    case DisplayType::SideSpin:
        Show(this, !spinAxisOn);
        break;
    case DisplayType::TotalSpin:
        Show(this, false);
        break;
    case DisplayType::SpinAxis:
        Show(this, spinAxisOn);
        break;
    default:
        break;
    }
}

void NumericDisplayControl::ShowHelpPopup()
{
    const auto topic = TileRules::HelpTopic(displayType, IsWide());
    if (topic && _helpPopup != nullptr)
        _helpPopup->DisplayPanel(*topic);
}

void NumericDisplayControl::SetShown(float value)
{
    SetText(valueText, TileRules::ValueText(value, TileRules::Decimals(displayType)));
}

void NumericDisplayControl::ShowValue(const simulation::TFlightData& flight)
{
    if (displayType == DisplayType::ShotRemaining)
        return;
    const float value = TileRules::ValueOf(flight, displayType);
    // The arrow is written before the number's path is chosen, so it is already right while the
    // number still counts up.
    SetText(valueArrow, TileRules::ArrowText(displayType, value));
    // A negative shot score is shown at once as its magnitude.
    const bool countable = !(displayType == DisplayType::ShotScore && value < 0.0f);
    if (allowAnimation && countable)
    {
        // One permission gives one animation; a later flight is shown at once unless the flag is
        // set again.
        allowAnimation = false;
        StopRoutine(_countUp);
        if (value == 0.0f)
        {
            SetText(valueText, "0");
            return;
        }
        if (!Owner().ActiveInHierarchy())
        {
            // The count-up waits until the tile is shown.
            _pendingCountUp = true;
            _pendingValue = value;
            return;
        }
        _countUp = StartRoutine(CountUp(value));
        return;
    }
    SetShown(value);
}

// Scales the value by the elapsed seconds: 120 shows 30 at 0.25 s and 60 at 0.5 s. The loop ends
// once a second has passed, usually between two steps, so the last line writes the exact value.
engine::Routine NumericDisplayControl::CountUp(float value)
{
    float elapsed = 0.0f;
    while (elapsed < 1.0f)
    {
        const float shown = value >= 0.0f ? std::min(value * elapsed, value) : std::max(value * elapsed, value);
        SetShown(shown);
        co_await engine::WaitForNextFrame();
        elapsed += engine::Time::SmoothDeltaTime();
    }
    SetShown(value);
}

} // namespace hud
