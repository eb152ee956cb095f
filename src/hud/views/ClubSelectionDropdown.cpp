/*
 * Lets the user pick a club from a selection panel and keeps the choice. A click prepares the
 * panel, hooks up its callback and pushes it as a screen; the callback then stores the club,
 * updates the label and raises an event shared by the dropdowns.
 */
#include "hud/views/ClubSelectionDropdown.h"

#include "app/screens/ScreenController.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/views/ClubSelectionPanel.h"
#include "simulation/clubs/Club.h"

namespace hud
{

// One event serves all dropdowns, created on first use. A choice made in one therefore clears the
// error mark of every subscribed one.
engine::Event<>& ClubSelectionDropdown::OnValueChanged()
{
    static engine::Event<> event;
    return event;
}

void ClubSelectionDropdown::Start()
{
    _valueChangedHandle = OnValueChanged().Subscribe(
        [self = engine::Ref<ClubSelectionDropdown>(this)]
        {
            if (ClubSelectionDropdown* live = self.Get())
                live->ShowError(false);
        });
    if (engine::Button* button = _button.Get())
        button->onClick.AddListener([this] { OnDropdownClick(); });
}

void ClubSelectionDropdown::OnDestroy()
{
    // Zero means not subscribed, as when the object is destroyed before Start ran.
    if (_valueChangedHandle != 0)
        OnValueChanged().Unsubscribe(_valueChangedHandle);
    _valueChangedHandle = 0;
}

void ClubSelectionDropdown::OnDropdownClick()
{
    ClubSelectionPanel* panel = _selectionPanel.Get();
    if (panel == nullptr)
        return;
    panel->Init(_gameTypeModel);
    // The panel has a single callback, replaced at each opening, so a panel used by several
    // dropdowns reports to the one that opened it last.
    panel->OnClubSelected = [self = engine::Ref<ClubSelectionDropdown>(this)](const simulation::ClubInfo& club)
    {
        if (ClubSelectionDropdown* live = self.Get())
            live->OnClubSelected(club);
    };
    if (app::ScreenController* controller = app::ScreenController::Instance())
        if (auto* shown =
                controller->ShowScreen<ClubSelectionPanel>(false, app::ShowScreenMode::Push, panel->NameOfScreen))
            _selectionPanel = shown;
}

void ClubSelectionDropdown::OnClubSelected(const simulation::ClubInfo& club)
{
    // An empty club is ignored and the earlier choice stays.
    if (club == simulation::ClubInfo{})
        return;
    // Saved before _previous is overwritten, because the old club's button has to be released
    // below.
    const std::optional<simulation::ClubInfo> previous = _previous;
    _pictureName = "_Textures/clubs/" + simulation::Club::GetClubHighresSpriteName(club.ClubName.value_or(""));
    if (engine::Text* text = _clubName.Get())
        text->text = club.GetLimitedFullNameString(_maxClubNameLength);
    _clubInfo = club;
    _previous = club;
    // Raised after the fields are set, so listeners already read the new club.
    OnValueChanged().Invoke();
    if (!BlockClubSelection)
        return;
    if (ClubSelectionPanel* panel = _selectionPanel.Get())
    {
        // Releasing comes before blocking: choosing the same club twice must leave its button
        // blocked.
        if (previous)
            panel->BlockClubButton(*previous, false);
        panel->BlockClubButton(club, true);
    }
}

void ClubSelectionDropdown::SetInteractable(bool enable)
{
    if (engine::Image* background = _bgImage.Get())
    {
        background->color = enable ? _clubSelectedBGColor : _clubUnselectedBGColor;
        background->raycastTarget = enable;
    }
    if (engine::Text* text = _clubName.Get())
        text->color = enable ? _clubSelectedTextColor : _clubUnselectedTextColor;
    if (engine::Button* button = _button.Get())
        button->SetInteractable(enable);
}

void ClubSelectionDropdown::ShowError(bool show)
{
    if (engine::SceneObject* error = _error.Get())
        error->SetActive(show);
}

void ClubSelectionDropdown::RemapReferences(const engine::CloneMap& map)
{
    _bgImage = map.Remap(_bgImage);
    _button = map.Remap(_button);
    _clubName = map.Remap(_clubName);
    _error = map.Remap(_error);
    _selectionPanel = map.Remap(_selectionPanel);
    // A copied handle would belong to the original's subscription, and the clone's OnDestroy would
    // cancel it. The clone gets its own in Start.
    _valueChangedHandle = 0;
}

} // namespace hud
