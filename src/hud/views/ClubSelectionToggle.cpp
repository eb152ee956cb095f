/*
 * Shows one club as a button with a selection image and a used mark, and lets a group keep one
 * such button selected. A click only reports to OnClubSelected; the look changes when the owner
 * later calls SelectButton, which also informs the group. Selection (IsOn), a kept colour
 * (IsFixed) and the used mark (IsUsed) are separate states with their own methods. Init or
 * EnableCompareButton sets the club before the toggle is of use.
 */
#include "hud/views/ClubSelectionToggle.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "simulation/clubs/Club.h"

namespace hud
{

// Translates only the part before '#': 7I#2 is split into 7I and #2, and the suffix is added back
// unchanged. A name without '#' is looked up whole, one without a translation is shown as it is,
// and a missing name gives an empty string.
std::string LocalizedClubNameWithSuffix(const std::optional<std::string>& clubName)
{
    if (!clubName)
        return {};
    const std::size_t hash = clubName->find('#');
    const std::string base = clubName->substr(0, hash);
    const std::string suffix = hash == std::string::npos ? std::string() : clubName->substr(hash);
    return simulation::Club::GetLocalizedClubName(base).value_or(base) + suffix;
}

engine::ColorBlock ClubSelectionToggle::DefaultSelectedColors()
{
    engine::ColorBlock colors;
    colors.normalColor = {0.7f, 0.7f, 0.7f, 0.5f};
    colors.highlightedColor = {0.957f, 0.957f, 0.957f, 0.47f};
    colors.pressedColor = {0.78f, 0.78f, 0.78f, 0.7f};
    colors.selectedColor = {0.0f, 0.0f, 0.0f, 0.0f};
    colors.disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
    colors.colorMultiplier = 1.0f;
    colors.fadeDuration = 0.0f;
    return colors;
}

// Differs from the selected set only in the normal colour, whose alpha of 0 makes the button
// invisible at rest.
engine::ColorBlock ClubSelectionToggle::DefaultUnselectedColors()
{
    engine::ColorBlock colors = DefaultSelectedColors();
    colors.normalColor = {0.0f, 0.0f, 0.0f, 0.0f};
    return colors;
}

void ClubSelectionToggle::Awake()
{
    if (_wired)
        return;
    _wired = true;
    if (engine::Button* button = _toggle.Get())
        button->onClick.AddListener([this] { OnToggled(); });
}

void ClubSelectionToggle::Init(const simulation::ClubInfo& club)
{
    // Putters are shown but cannot be clicked.
    if (engine::Button* button = _toggle.Get())
        button->SetInteractable(club.ClubType != simulation::Club::sPutter);
    Club = club;
    if (engine::Text* text = _clubName.Get())
        text->text = simulation::Club::GetLocalizedClubName(club.ClubName).value_or("");
    IsFixed = false;
}

void ClubSelectionToggle::InitBagItem(const simulation::ClubInfo& club)
{
    Init(club);
    // Has to follow Init, which writes the localized club name into the same text.
    if (engine::Text* text = _clubName.Get())
        text->text = club.ClubBrand.value_or("") + " " + club.ClubModel.value_or("");
}

// Paints without looking at IsFixed; a caller that wants to spare fixed toggles has to test it
// first.
void ClubSelectionToggle::SetSelectionColor(engine::Color color)
{
    for (const auto& image : {_selectedImage, _usedClubImage})
        if (engine::Image* live = image.Get())
            live->color = color;
}

// Marks the club as hit and gives it a lasting colour, kept until UnfixColors or Init clears
// IsFixed.
void ClubSelectionToggle::FixColors(engine::Color color)
{
    SetSelectionColor(color);
    if (engine::Image* used = _usedClubImage.Get())
        used->SetEnabled(true);
    IsFixed = true;
    IsUsed = true;
}

void ClubSelectionToggle::UnfixColors()
{
    SetSelectionColor(simulation::Club::GetClubColorByIndex(0));
    if (engine::Image* used = _usedClubImage.Get())
        used->SetEnabled(false);
    IsFixed = false;
}

void ClubSelectionToggle::UnuseClub()
{
    if (engine::Image* used = _usedClubImage.Get())
        used->SetEnabled(false);
    IsUsed = false;
}

// Used for comparison entries. Switching off also replaces the club and blanks the text, so no
// earlier entry shows through.
void ClubSelectionToggle::EnableCompareButton(bool enable, const simulation::ClubInfo& club)
{
    if (engine::SceneObject* circle = _circleObj.Get())
        circle->SetActive(enable);
    if (engine::Button* button = _toggle.Get())
        button->SetInteractable(enable);
    Club = club;
    if (engine::Text* text = _clubName.Get())
        text->text = enable ? LocalizedClubNameWithSuffix(club.ClubName) : std::string();
}

void ClubSelectionToggle::SetButtonColors(const engine::ColorBlock& colors)
{
    if (engine::Button* button = _toggle.Get())
        button->colors = colors;
}

void ClubSelectionToggle::SelectButton(bool select)
{
    // Stops repeated calls and ends the exchange with the group, which calls back into
    // SelectButton to turn the old toggle off.
    if (IsOn == select)
        return;
    if (engine::Image* selected = _selectedImage.Get())
        selected->SetEnabled(select);
    SetButtonColors(select ? SelectedColorBlock : UnselectedColorBlock);
    // Set before the group is told, so that any call coming back already sees the new state.
    IsOn = select;
    if (ClubSelectionToggleGroup* group = _toggleGroup.Get())
        group->OnToggled(this, select);
}

// Unlike SelectButton(false), this resets the look even when the toggle is already off, and does
// not inform the group.
void ClubSelectionToggle::UnSelectButton()
{
    if (engine::Image* selected = _selectedImage.Get())
        selected->SetEnabled(false);
    SetButtonColors(UnselectedColorBlock);
    IsOn = false;
    if (engine::Image* used = _usedClubImage.Get())
        used->Owner().SetActive(true);
}

void ClubSelectionToggle::OnToggled()
{
    // IsOn is not changed here. A click on a selected toggle passes null, meaning that the choice
    // is withdrawn.
    if (OnClubSelected)
        OnClubSelected(IsOn ? nullptr : this);
}

void ClubSelectionToggle::RemapReferences(const engine::CloneMap& map)
{
    _clubName = map.Remap(_clubName);
    _selectedImage = map.Remap(_selectedImage);
    _usedClubImage = map.Remap(_usedClubImage);
    _toggleGroup = map.Remap(_toggleGroup);
    _toggle = map.Remap(_toggle);
    _circleObj = map.Remap(_circleObj);
    // The click listener was added for the original, so the clone's Awake must add one for its own
    // button.
    _wired = false;
}

// Selecting B while A is active calls A's SelectButton(false), which re-enters here and resets
// _activeToggle; B is stored afterwards. Turning off a toggle that is not the active one changes
// nothing.
void ClubSelectionToggleGroup::OnToggled(ClubSelectionToggle* toggle, bool toState)
{
    ClubSelectionToggle* active = _activeToggle.Get();
    if (toState)
    {
        if (active != nullptr && active != toggle)
            active->SelectButton(false);
        _activeToggle = toggle;
        return;
    }
    if (active == toggle)
        _activeToggle.Reset();
}

void ClubSelectionToggleGroup::RemapReferences(const engine::CloneMap& map)
{
    _activeToggle = map.Remap(_activeToggle);
}

} // namespace hud
