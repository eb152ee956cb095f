/*
 * Turns the setup screen's lists, slots and switches into the points of a Wedge Matrix game, and
 * presets into screen values and back. The two number lists decide how many slots count: their
 * handlers disable the rest, and every reader takes only the first N. Apply is guarded twice, by
 * the button's state for empty swing slots and by CanApply, which also looks for repeated values
 * and marks them. Loading a preset sets the lists silently, so it has to call the same handlers
 * itself, in a fixed order. The shared base class drives the flow through the overrides here.
 */
#include "games/improvement/wedgematrix/WedgeMatrixSetupView.h"

#include "app/core/ClubExtensions.h"
#include "app/log/AppLog.h"
#include "app/settings/UserSettings.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/setup/PresetBarBinding.h"
#include "games/improvement/setup/SetupLists.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/SwingSelectionDropdown.h"
#include "simulation/clubs/Club.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace games
{

namespace
{

/// The option of that text; -1 when the list has none.
int IndexOfText(const engine::Dropdown& list, std::string_view text)
{
    // The text must match exactly, and the first match wins.
    for (std::size_t i = 0; i < list.options.size(); ++i)
        if (list.options[i].text == text)
            return static_cast<int>(i);
    return -1;
}

/// Selects the option showing the number; throws when the list has none, so that a preset the
/// screen cannot show is answered by the built-in one.
void SelectNumber(engine::Dropdown* list, int number)
{
    if (list == nullptr)
        return;
    const int index = IndexOfText(*list, std::to_string(number));
    // The check comes before any change, so a number that is not offered leaves this list as it
    // was.
    if (index < 0)
        throw std::out_of_range(engine::FormatInvariant("no option {0} to select", number));
    // No listener runs, so a caller whose other controls depend on the list must call the matching
    // handler itself, as ApplyPreset does.
    list->SetValueWithoutNotify(index);
    list->RefreshShownValue();
}

/// Slots beyond `count` unusable, and every error mark of the slots hidden.
template <typename Slot> void LimitSlots(std::span<const engine::Ref<Slot>> slots, int count)
{
    // With a count of 2 and four slots, 0 and 1 become usable and 2 and 3 do not. The marks go
    // from all four, because a mark set for the old count may no longer be true.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (Slot* slot = slots[i].Get())
        {
            slot->SetInteractable(static_cast<int>(i) < count);
            slot->ShowError(false);
        }
}

/// Marks every slot whose value occurs more than once; true when no value repeats.
template <typename Slot, typename Key>
bool MarkRepeated(std::span<const engine::Ref<Slot>> slots, int count, const std::vector<Key>& values)
{
    // Counting first and marking in a second pass lets the first of two equal values be marked
    // too. With values A, B, A, C and a count of 3, slots 0 and 2 are marked and the result is
    // false; with a count of 2 nothing repeats. `count` must not exceed the size of `slots` or
    // `values`. Old marks are not cleared here; LimitSlots does that.
    std::map<Key, int> occurrences;
    for (int i = 0; i < count; ++i)
        ++occurrences[values[static_cast<std::size_t>(i)]];
    bool correct = true;
    for (int i = 0; i < count; ++i)
    {
        if (occurrences[values[static_cast<std::size_t>(i)]] < 2)
            continue;
        // Set before the slot is looked up, so a repeat fails the check even where there is no
        // slot object to mark.
        correct = false;
        if (Slot* slot = slots[static_cast<std::size_t>(i)].Get())
            slot->ShowError(true);
    }
    return correct;
}

} // namespace

const std::vector<std::string>& WedgeMatrixSetupView::NumberOfClubsItems()
{
    // Built on the first call and kept for the life of the program, so callers may hold on to the
    // reference.
    static const std::vector<std::string> items = setup::NumberTexts(1, kClubSlotCount);
    return items;
}

const std::vector<std::string>& WedgeMatrixSetupView::NumberOfSwingTypesItems()
{
    static const std::vector<std::string> items = setup::NumberTexts(1, kSwingSlotCount);
    return items;
}

const std::vector<std::string>& WedgeMatrixSetupView::ClubsItemsDefault()
{
    static const std::vector<std::string> items = WedgeMatrixSetupPreset::GetDefault().Clubs;
    return items;
}

app::UserGameImprovementsSettings<WedgeMatrixSetupPreset> WedgeMatrixSetupView::ReadGuestPresets()
{
    return ReadGuestSetupPresets<WedgeMatrixSetupPreset>(NoLoggedInUserPresetsKey);
}

// ---- The frame -----------------------------------------------------------------------------------

SetupFrame WedgeMatrixSetupView::Frame()
{
    // Hands the base class the controls it manages. The swing slots and the distance slider are
    // not among them, which is why the overrides below deal with those two themselves. The values
    // are matched to the fields of SetupFrame by position, so their order matters.
    return {_resetButton,
            _applyButton,
            _shotsPerPointPopup,
            _bestShotsSelectedPopup,
            _handnessSlider,
            _presetsView,
            uiSaversContainer,
            _clubsPopups,
            {&_numberOfClubsPopup, &_numberOfSwingTypesPopup, &_shotsPerPointPopup, &_bestShotsSelectedPopup}};
}

void WedgeMatrixSetupView::ListenToControls()
{
    ListenTo(_numberOfClubsPopup, this, &WedgeMatrixSetupView::OnNumberOfClubsChanged);
    ListenTo(_numberOfSwingTypesPopup, this, &WedgeMatrixSetupView::OnNumberOfSwingTypesChanged);
    // This event belongs to the dropdown class and not to one slot, so a change in any swing
    // dropdown arrives here. The handler takes no value from it and reads this screen's own slots
    // again.
    ListenTo(hud::SwingSelectionDropdown::OnValueChanged(), this, &WedgeMatrixSetupView::RefreshApplyButton);
}

void WedgeMatrixSetupView::FillLists()
{
    // The last argument is an index, not a number: with four slots it is 3, the option "4".
    setup::Fill(_numberOfClubsPopup.Get(), NumberOfClubsItems(), kClubSlotCount - 1);
    setup::Fill(_numberOfSwingTypesPopup.Get(), NumberOfSwingTypesItems(), kSwingSlotCount - 1);
}

bool WedgeMatrixSetupView::ModelHoldsGame(const GameImprovementModel& model) const
{
    // Game data without points counts as no game.
    return model.WedgeMatrixGameData && !model.WedgeMatrixGameData->Points.empty();
}

void WedgeMatrixSetupView::FollowNumberLists()
{
    // Runs the handlers with the index each list already shows, which brings the slots into line
    // without a change event.
    if (const engine::Dropdown* clubs = _numberOfClubsPopup.Get())
        OnNumberOfClubsChanged(clubs->Value());
    if (const engine::Dropdown* swings = _numberOfSwingTypesPopup.Get())
        OnNumberOfSwingTypesChanged(swings->Value());
}

void WedgeMatrixSetupView::SetModeControlsInteractable(bool interactable)
{
    for (const auto& slot : _swingsPopups)
        if (hud::SwingSelectionDropdown* live = slot.Get())
            live->SetInteractable(interactable);
    // Only done when unlocking. The handler makes the first N slots usable, so running it while
    // locking would undo the lock just set.
    if (interactable)
        if (const engine::Dropdown* swings = _numberOfSwingTypesPopup.Get())
            OnNumberOfSwingTypesChanged(swings->Value());
}

void WedgeMatrixSetupView::FreeModeSlots()
{
    // Frees all the swing slots whatever number is chosen; the limit returns when
    // OnNumberOfSwingTypesChanged next runs.
    for (const auto& slot : _swingsPopups)
        if (hud::SwingSelectionDropdown* live = slot.Get())
            live->SetInteractable(true);
}

void WedgeMatrixSetupView::RemapReferences(const engine::CloneMap& map)
{
    Cloneable::RemapReferences(map);
    // These are the references that Frame() does not list. A new control that is left out of
    // Frame() belongs here as well.
    for (auto& slot : _swingsPopups)
        slot = map.Remap(slot);
    _distanceSlider = map.Remap(_distanceSlider);
}

// ---- Presets -------------------------------------------------------------------------------------

std::vector<WedgeMatrixSetupPreset> WedgeMatrixSetupView::BuildBarPresets() const
{
    // The defaults are indexes into the item lists, so each one is read as text and then as a
    // number: the list starts at "3", so index 2 gives "5" and then 5. The dereference relies on
    // every item being a whole number.
    WedgeMatrixSetupPreset official{std::string(kOfficialPresetKey)};
    official.ShotsPerPoint = *setup::ReadWholeNumber(ShotsPerTargetItems()[ShotsPerPointDefault]);
    official.BestShotsSelected = *setup::ReadWholeNumber(BestShotsSelectedItems()[BestShotsSelectedDefault]);
    official.IsLefty = IsLeftyDefault;
    official.IsTotal = IsTotalDefault;
    official.Clubs = ClubsItemsDefault();
    official.SwingTypeList = {SwingTypes::OneQuarter, SwingTypes::Half, SwingTypes::ThreeQuarters, SwingTypes::Full};
    return {official};
}

app::UserGameImprovementsSettings<WedgeMatrixSetupPreset>&
WedgeMatrixSetupView::UserCollection(app::UserSettings& settings) const
{
    return settings.WMSettings();
}

void WedgeMatrixSetupView::ApplyPreset(const WedgeMatrixSetupPreset& preset)
{
    // Checked before any slot is touched, because the loops below use the preset's positions as
    // indexes into the slot arrays.
    if (preset.Clubs.size() > _clubsPopups.size() || preset.SwingTypeList.size() > _swingsPopups.size())
        throw std::out_of_range(engine::FormatInvariant(
            "the preset {0} holds {1} clubs and {2} swing lengths for {3} and {4} slots", preset.PresetName(),
            preset.Clubs.size(), preset.SwingTypeList.size(), _clubsPopups.size(), _swingsPopups.size()));
    for (std::size_t i = 0; i < preset.Clubs.size(); ++i)
    {
        const simulation::ClubInfo club = simulation::Club::GetClubInfoFromUniqueId(preset.Clubs[i]);
        // A putter is not put into a slot; that slot keeps the club it had.
        if (app::ClubExtensions::IsPutterClub(club))
            continue;
        if (hud::ClubSelectionDropdown* slot = _clubsPopups[i].Get())
        {
            slot->OnClubSelected(club);
            slot->SetInteractable(true);
        }
    }
    for (std::size_t i = 0; i < preset.SwingTypeList.size(); ++i)
        if (hud::SwingSelectionDropdown* slot = _swingsPopups[i].Get())
        {
            slot->OnSwingSelected(preset.SwingTypeList[i]);
            slot->SetInteractable(true);
        }
    // SelectNumber sends no change event, so the shots list is followed by hand. Best shots is
    // selected only after that, so the preset's number is what remains whatever the follow-up did
    // to that list.
    SelectNumber(_shotsPerPointPopup.Get(), preset.ShotsPerPoint);
    if (const engine::Dropdown* shots = _shotsPerPointPopup.Get())
        FollowShotsList(shots->Value());
    SelectNumber(_bestShotsSelectedPopup.Get(), preset.BestShotsSelected);
    // Both loops above made their slots usable; the number handlers now disable those beyond the
    // preset's sizes. A preset with two clubs selects "2", and slots 2 and 3 keep their old clubs
    // but cannot be used. An empty club or swing list throws here, since the number lists start at
    // "1".
    SelectNumber(_numberOfClubsPopup.Get(), static_cast<int>(preset.Clubs.size()));
    if (const engine::Dropdown* clubs = _numberOfClubsPopup.Get())
        OnNumberOfClubsChanged(clubs->Value());
    SelectNumber(_numberOfSwingTypesPopup.Get(), static_cast<int>(preset.SwingTypeList.size()));
    if (const engine::Dropdown* swings = _numberOfSwingTypesPopup.Get())
        OnNumberOfSwingTypesChanged(swings->Value());
    ShowHandedness(preset.IsLefty);
    if (engine::Slider* distance = _distanceSlider.Get())
        distance->SetValue(preset.IsTotal ? 1.0f : 0.0f);
}

WedgeMatrixSetupPreset WedgeMatrixSetupView::PresetFromScreen(const std::string& name) const
{
    WedgeMatrixSetupPreset preset(name);
    preset.ShotsPerPoint = SelectedNumber(_shotsPerPointPopup);
    preset.BestShotsSelected = SelectedNumber(_bestShotsSelectedPopup);
    preset.IsLefty = IsLeftySelected();
    preset.IsTotal = IsTotalSelected();
    // The clubs are taken from the points, so slots beyond the chosen number are not stored. The
    // swing lengths follow the same rule.
    for (const auto& setup : GetCurrentTargetSetups())
        preset.Clubs.push_back(setup.ClubInfo.UniqueId());
    preset.SwingTypeList = CurrentSwingList();
    return preset;
}

// ---- Screen values -------------------------------------------------------------------------------

std::vector<SwingTypes> WedgeMatrixSetupView::CurrentSwingList() const
{
    // The clamp keeps the loop inside the slot array whatever number the list yields.
    const int count = std::clamp(SelectedNumber(_numberOfSwingTypesPopup), 0, kSwingSlotCount);
    std::vector<SwingTypes> swings;
    for (int i = 0; i < count; ++i)
    {
        // Empty slots are left out, so the result can be shorter than the chosen number: three
        // slots in use with the second one empty give two entries. SwingSlotsInUseHoldSwings
        // depends on that difference.
        const hud::SwingSelectionDropdown* slot = _swingsPopups[static_cast<std::size_t>(i)].Get();
        if (slot != nullptr && slot->SwingType())
            swings.push_back(*slot->SwingType());
    }
    return swings;
}

std::vector<WedgeMatrixPointSetup> WedgeMatrixSetupView::GetCurrentTargetSetups() const
{
    const std::vector<SwingTypes> swings = CurrentSwingList();
    const int count = std::clamp(SelectedNumber(_numberOfClubsPopup), 0, kClubSlotCount);
    std::vector<WedgeMatrixPointSetup> setups;
    for (int i = 0; i < count; ++i)
    {
        // Unlike the swing list, a missing club slot still yields a point, with a default
        // ClubInfo, so the result has exactly `count` entries.
        const hud::ClubSelectionDropdown* slot = _clubsPopups[static_cast<std::size_t>(i)].Get();
        setups.emplace_back(slot != nullptr ? slot->ClubInfo() : simulation::ClubInfo{}, swings);
    }
    return setups;
}

bool WedgeMatrixSetupView::CheckCurrentSetupIsCorrect()
{
    const int clubCount = std::clamp(SelectedNumber(_numberOfClubsPopup), 0, kClubSlotCount);
    std::vector<std::string> clubIds;
    for (const auto& slot : _clubsPopups)
        clubIds.push_back(slot.Get() != nullptr ? slot->ClubInfo().UniqueId() : std::string());
    const bool clubsCorrect = MarkRepeated<hud::ClubSelectionDropdown>(std::span(_clubsPopups), clubCount, clubIds);

    // An empty selection is a value of its own: two empty slots repeat it.
    const int swingCount = std::clamp(SelectedNumber(_numberOfSwingTypesPopup), 0, kSwingSlotCount);
    std::vector<int> swings;
    for (const auto& slot : _swingsPopups)
    {
        const hud::SwingSelectionDropdown* live = slot.Get();
        swings.push_back(live != nullptr && live->SwingType() ? static_cast<int>(*live->SwingType()) : -1);
    }
    const bool swingsCorrect = MarkRepeated<hud::SwingSelectionDropdown>(std::span(_swingsPopups), swingCount, swings);
    // Both checks have already run by now, so repeated clubs and repeated swing lengths are marked
    // in one go; joining the calls with && would hide the second kind behind the first.
    return clubsCorrect && swingsCorrect;
}

bool WedgeMatrixSetupView::IsTotalSelected() const
{
    const engine::Slider* distance = _distanceSlider.Get();
    // Without a slider the answer is total, the same as IsTotalDefault.
    return distance == nullptr || distance->Value() >= 1.0f;
}

bool WedgeMatrixSetupView::SwingSlotsInUseHoldSwings() const
{
    const int count = std::clamp(SelectedNumber(_numberOfSwingTypesPopup), 0, kSwingSlotCount);
    // The test for zero matters: with no number chosen, an empty list would otherwise match a
    // count of 0 and pass.
    return count > 0 && static_cast<int>(CurrentSwingList().size()) == count;
}

// ---- Rules ---------------------------------------------------------------------------------------

void WedgeMatrixSetupView::OnNumberOfClubsChanged(int index)
{
    const engine::Dropdown* list = _numberOfClubsPopup.Get();
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->options.size()))
        return;
    // An option that is not a number counts as 0, which disables every slot.
    LimitSlots(std::span<const engine::Ref<hud::ClubSelectionDropdown>>(_clubsPopups),
               setup::NumberAt(*list, index).value_or(0));
}

void WedgeMatrixSetupView::OnNumberOfSwingTypesChanged(int index)
{
    const engine::Dropdown* list = _numberOfSwingTypesPopup.Get();
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->options.size()))
        return;
    LimitSlots(std::span<const engine::Ref<hud::SwingSelectionDropdown>>(_swingsPopups),
               setup::NumberAt(*list, index).value_or(0));
    // The number decides which slots must be filled, so Apply can change with it: going from two
    // to three with the third slot empty disables the button. The club handler has no such step,
    // because clubs play no part in that condition.
    RefreshApplyButton();
}

void WedgeMatrixSetupView::RefreshApplyButton()
{
    // Looks only at empty swing slots. Repeated values leave the button enabled and are found when
    // CanApply runs, which then marks them.
    if (engine::Button* apply = _applyButton.Get())
        apply->SetInteractable(SwingSlotsInUseHoldSwings());
}

// ---- Apply ---------------------------------------------------------------------------------------

bool WedgeMatrixSetupView::CanApply()
{
    // This call also sets the error marks, so a refused Apply shows the player which slots clash.
    if (!CheckCurrentSetupIsCorrect())
        return false;
    // The button is disabled then; a direct call must not start a game without swing lengths either.
    if (SwingSlotsInUseHoldSwings())
        return true;
    app::AppLog::LogError("Wedge Matrix setup not applied: a swing slot in use holds no swing length");
    return false;
}

void WedgeMatrixSetupView::SendSetup(bool newGame)
{
    // Everything is read before Hide(), so hiding the screen cannot affect the values sent.
    const int shots = SelectedNumber(_shotsPerPointPopup);
    const int best = SelectedNumber(_bestShotsSelectedPopup);
    const std::vector<WedgeMatrixPointSetup> points = GetCurrentTargetSetups();
    const bool lefty = IsLeftySelected();
    const bool total = IsTotalSelected();
    Hide();
    // A running game keeps its shots and best-shots numbers: the update event carries only the
    // points, handedness and distance kind.
    if (newGame)
        onSetupCompleted.Invoke(shots, best, lefty, total, points);
    else
        onSetupUpdated.Invoke(points, lefty, total);
}

} // namespace games
