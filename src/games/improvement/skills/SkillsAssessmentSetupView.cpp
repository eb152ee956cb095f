/*
 * Moves a setup between presets, the screen's rows and the game. ApplyPreset writes a preset's
 * yards into the rows in the unit shown, and CurrentTargetSetups reads the rows back as yards for
 * both PresetFromScreen and SendSetup. The number list governs how many of the ten rows count:
 * ApplyNumberOfTargetsRule unlocks those rows and records the number in _selectedTargets, which
 * later unlocking relies on. Rows are reached through references that may be empty, so each access
 * tests them first.
 */
#include "games/improvement/skills/SkillsAssessmentSetupView.h"

#include "app/core/ClubExtensions.h"
#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "app/settings/UserSettings.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Dropdown.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/setup/PresetBarBinding.h"
#include "games/improvement/setup/SetupLists.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/DistanceSelectionDropdown.h"
#include "simulation/clubs/Club.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <utility>

namespace games
{

namespace
{

int UniformDraw(int minimum, int maximum)
{
    // Static, so the generator is seeded once, on the first draw, and each later draw continues
    // the same sequence.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(minimum, maximum)(generator);
}

// Holds the one draw function shared by every instance of the screen; returning a reference lets
// SetRandomSource replace it in place.
SkillsAssessmentSetupView::RandomSource& RandomDraw()
{
    static SkillsAssessmentSetupView::RandomSource source = UniformDraw;
    return source;
}

// Each official preset gets ten clubs from ClubsItemsDefault, so `distances` may hold at most ten
// entries; ApplyPreset throws when there are fewer clubs than distances.
SkillsAssessmentSetupPreset Official(const char* key, bool isLefty, std::vector<float> distances)
{
    SkillsAssessmentSetupPreset preset{std::string(key)};
    // The default is an index into the list of texts, not the number itself: it picks the text
    // "5", which is read as 5. The dereference relies on that text being a whole number.
    preset.ShotsPerTarget = *setup::ReadWholeNumber(
        SkillsAssessmentSetupView::ShotsPerTargetItems()[SkillsAssessmentSetupView::ShotsPerTargetDefault]);
    preset.BestShotsSelected = *setup::ReadWholeNumber(
        SkillsAssessmentSetupView::BestShotsSelectedItems()[SkillsAssessmentSetupView::BestShotsSelectedDefault]);
    preset.IsLefty = isLefty;
    preset.Distances = std::move(distances);
    preset.Clubs = SkillsAssessmentSetupView::ClubsItemsDefault();
    return preset;
}

} // namespace

const std::vector<std::string>& SkillsAssessmentSetupView::NumberOfTargetsItems()
{
    // Index i holds the text of i + 1, so index 9 is "10", one entry per row.
    static const std::vector<std::string> items = setup::NumberTexts(1, kTargetRowCount);
    return items;
}

const std::vector<float>& SkillsAssessmentSetupView::YardageItemsDefault()
{
    static const std::vector<float> items{60.0f, 70.0f, 80.0f, 90.0f, 100.0f, 120.0f, 140.0f, 160.0f, 180.0f, 250.0f};
    return items;
}

const std::vector<std::string>& SkillsAssessmentSetupView::ClubsItemsDefault()
{
    static const std::vector<std::string> items(kTargetRowCount, simulation::Club::UndefinedClubInfo().UniqueId());
    return items;
}

std::vector<SkillsAssessmentSetupPreset> SkillsAssessmentSetupView::BuildOfficialPresets(bool playerIsLefty)
{
    // The mixed presets are played in the listed order, not by distance.
    return {
        Official("SkillsAssessment_PresetDefault", playerIsLefty, YardageItemsDefault()),
        Official("SkillsAssessment_PresetLong", false, {60, 100, 120, 140, 155, 170, 185, 210, 250, 280}),
        Official("SkillsAssessment_PresetMixedLong", false, {160, 175, 100, 125, 190, 210, 225, 150, 75, 260}),
        Official("SkillsAssessment_PresetMedium", false, {50, 90, 110, 130, 145, 160, 175, 190, 210, 240}),
        Official("SkillsAssessment_PresetShort", false, {40, 75, 90, 105, 120, 135, 150, 165, 175, 190}),
        Official("SkillsAssessment_PresetMixedShort", false, {110, 125, 25, 135, 50, 100, 150, 75, 60, 90}),
    };
}

void SkillsAssessmentSetupView::SetRandomSource(RandomSource source)
{
    // An empty function restores the uniform draw; stored as it is, it would throw
    // std::bad_function_call at the next draw.
    RandomDraw() = source ? std::move(source) : RandomSource(UniformDraw);
}

app::UserGameImprovementsSettings<SkillsAssessmentSetupPreset> SkillsAssessmentSetupView::ReadGuestPresets()
{
    return ReadGuestSetupPresets<SkillsAssessmentSetupPreset>(kGuestPresetsKey);
}

// ---- The frame -----------------------------------------------------------------------------------

SetupFrame SkillsAssessmentSetupView::Frame()
{
    return {_resetButton,       _applyButton,      _shotsPerTarget,
            _bestShotsSelected, _handednessSlider, _setupPresetsView,
            _uiSaversContainer, _clubRows,         {&_numberOfTargets, &_shotsPerTarget, &_bestShotsSelected}};
}

void SkillsAssessmentSetupView::ListenToControls()
{
    ListenTo(_numberOfTargets, this, &SkillsAssessmentSetupView::ApplyNumberOfTargetsRule);
}

void SkillsAssessmentSetupView::FillLists()
{
    setup::Fill(_numberOfTargets.Get(), NumberOfTargetsItems(), NumberOfTargetsDefault);
}

bool SkillsAssessmentSetupView::ModelHoldsGame(const GameImprovementModel& model) const
{
    // The pointer is tested before its targets are read; game data without targets counts as no
    // game.
    return model.SkillsAssessmentGameData && !model.SkillsAssessmentGameData->Targets.empty();
}

void SkillsAssessmentSetupView::FollowNumberLists()
{
    // Runs the rule on the list's present value, so the rows match it without waiting for a change
    // event.
    if (const engine::Dropdown* number = _numberOfTargets.Get())
        ApplyNumberOfTargetsRule(number->Value());
}

void SkillsAssessmentSetupView::SetModeControlsInteractable(bool interactable)
{
    // Locking returns early and leaves the rows as they are; only unlocking sets them, from the
    // count the rule last recorded.
    if (!interactable)
        return;
    for (int i = 0; i < kTargetRowCount; ++i)
        SetRowInteractable(i, i < _selectedTargets);
}

void SkillsAssessmentSetupView::FreeModeSlots()
{
    for (int i = 0; i < kTargetRowCount; ++i)
        SetRowInteractable(i, true);
    // Index 0 is the text "1", so the rule leaves the first row usable and sets _selectedTargets
    // to 1. Without a number list it returns early, and the rows stay as the loop left them.
    ApplyNumberOfTargetsRule(0);
}

void SkillsAssessmentSetupView::SetTargetInteractable(int index, bool interactable)
{
    // The message gives the blocked state, the reverse of `interactable`: freeing row 3 logs
    // "Block Target 3 to False".
    app::AppLog::Log("Block Target " + std::to_string(index) + " to " + (interactable ? "False" : "True"));
    SetRowInteractable(index, interactable);
}

void SkillsAssessmentSetupView::RemapReferences(const engine::CloneMap& map)
{
    Cloneable::RemapReferences(map);
    // The distance rows are the one set of layout references that Frame() does not hand over, so
    // they are remapped here; a clone would otherwise keep pointing at the rows it was copied
    // from.
    for (auto& row : _distanceRows)
        row = map.Remap(row);
}

// ---- Presets -------------------------------------------------------------------------------------

std::vector<SkillsAssessmentSetupPreset> SkillsAssessmentSetupView::BuildBarPresets() const
{
    return BuildOfficialPresets(setup::PlayerIsLefty());
}

app::UserGameImprovementsSettings<SkillsAssessmentSetupPreset>&
SkillsAssessmentSetupView::UserCollection(app::UserSettings& settings) const
{
    return settings.SASettings();
}

void SkillsAssessmentSetupView::BindModeBar(SetupPresetsView& bar)
{
    // The callback holds a reference instead of a bare `this` and resolves it at each call, so it
    // does nothing when the screen can no longer be reached.
    const engine::Ref<SkillsAssessmentSetupView> self(this);
    bar.OnGenerate = [self](int minimum, int maximum)
    {
        if (SkillsAssessmentSetupView* live = self.Get())
            live->OnGenerate(minimum, maximum);
    };
}

// Both size checks come before any control is touched, so a preset that throws leaves the screen
// unchanged. Eleven distances fail the first check, ten distances with nine clubs the second;
// surplus clubs are ignored.
void SkillsAssessmentSetupView::ApplyPreset(const SkillsAssessmentSetupPreset& preset)
{
    app::AppLog::Log("SkillsAssessmentSetupView ApplyPreset()");
    if (preset.Distances.size() > _distanceRows.size())
        throw std::out_of_range(engine::FormatInvariant("the preset {0} holds {1} targets for {2} rows",
                                                        preset.PresetName(), preset.Distances.size(),
                                                        _distanceRows.size()));
    if (preset.Clubs.size() < preset.Distances.size())
        throw std::out_of_range(engine::FormatInvariant("the preset {0} holds {1} clubs for {2} targets",
                                                        preset.PresetName(), preset.Clubs.size(),
                                                        preset.Distances.size()));
    const app::UnitsConverter& units = app::UnitsConverter::Instance();
    for (std::size_t i = 0; i < preset.Distances.size(); ++i)
    {
        if (hud::DistanceSelectionDropdown* row = _distanceRows[i].Get())
        {
            // Rows show whole numbers, with halves going to the even neighbour: 62.5 becomes 62
            // and 63.5 becomes 64.
            row->Setup(engine::rounding::RoundHalfEvenToInt(units.GetDistance(preset.Distances[i])), MinYardageValue,
                       MaxYardageValue);
            row->SetInteractable(true);
        }
        const simulation::ClubInfo club = simulation::Club::GetClubInfoFromUniqueId(preset.Clubs[i]);
        // A putter is not put into the row: the distance above is already set, while the club
        // dropdown keeps its earlier choice.
        if (app::ClubExtensions::IsPutterClub(club))
            continue;
        if (hud::ClubSelectionDropdown* row = _clubRows[i].Get())
        {
            row->OnClubSelected(club);
            row->SetInteractable(true);
        }
    }
    // The list is searched by text, so 7 distances look up "7" and find index 6.
    const int targetsIndex = setup::IndexOf(NumberOfTargetsItems(), std::to_string(preset.Distances.size()));
    setup::Select(_numberOfTargets.Get(), targetsIndex);
    ShowShots(preset.ShotsPerTarget, preset.BestShotsSelected);
    ShowHandedness(preset.IsLefty);
    // Comes last because the loop only unlocks the rows it fills. For 7 targets the rule locks
    // rows 7 to 9, which an earlier, longer preset may have left usable.
    ApplyNumberOfTargetsRule(targetsIndex);
}

SkillsAssessmentSetupPreset SkillsAssessmentSetupView::PresetFromScreen(const std::string& name) const
{
    SkillsAssessmentSetupPreset preset(name);
    preset.ShotsPerTarget = SelectedNumber(_shotsPerTarget);
    preset.BestShotsSelected = SelectedNumber(_bestShotsSelected);
    preset.IsLefty = IsLeftySelected();
    preset.Distances.clear();
    preset.Clubs.clear();
    // Both lists grow together from the same targets, which keeps them equally long, as
    // ApplyPreset needs.
    for (const SkillAssessmentTargetSetup& target : CurrentTargetSetups())
    {
        preset.Distances.push_back(target.Distance);
        preset.Clubs.push_back(target.ClubInfo.UniqueId());
    }
    return preset;
}

// ---- Screen values -------------------------------------------------------------------------------

std::vector<SkillAssessmentTargetSetup> SkillsAssessmentSetupView::CurrentTargetSetups() const
{
    const bool metric = app::UnitsConverter::Instance().IsMetricsEnabled();
    // The clamp keeps the row index inside the two ten-entry arrays.
    const int count = std::clamp(SelectedNumber(_numberOfTargets), 0, kTargetRowCount);
    std::vector<SkillAssessmentTargetSetup> setups;
    for (int i = 0; i < count; ++i)
    {
        const auto row = static_cast<std::size_t>(i);
        const hud::DistanceSelectionDropdown* distance = _distanceRows[row].Get();
        const float shown = distance != nullptr ? distance->Value() : 0.0f;
        const hud::ClubSelectionDropdown* club = _clubRows[row].Get();
        // A row without its dropdown still yields an entry, with distance 0 or the undefined club,
        // so later targets keep their positions. Only metric values are converted, since the
        // others are already yards.
        setups.emplace_back(metric ? app::UnitsConverter::ConvertToYards(shown) : shown,
                            club != nullptr ? club->ClubInfo() : simulation::Club::UndefinedClubInfo());
    }
    return setups;
}

// ---- Rules ---------------------------------------------------------------------------------------

void SkillsAssessmentSetupView::ApplyNumberOfTargetsRule(int index)
{
    app::AppLog::Log("SkillsAssessmentSetupView OnNumberOfTargetsChanged(), idx = " + std::to_string(index));
    const engine::Dropdown* list = _numberOfTargets.Get();
    if (list == nullptr)
        return;
    // The count comes from the list's text at `index`: index 4 reads "5", so rows 0 to 4 are
    // unlocked and 5 to 9 locked. If no number can be read, the rows and _selectedTargets stay
    // unchanged.
    const std::optional<int> count = setup::NumberAt(*list, index);
    if (!count)
        return;
    for (int i = 0; i < kTargetRowCount; ++i)
        SetRowInteractable(i, i < *count);
    _selectedTargets = *count;
}

// Locks or frees a row's distance and club together. The index is not checked, so callers must
// pass 0 to 9.
void SkillsAssessmentSetupView::SetRowInteractable(int index, bool interactable)
{
    const auto row = static_cast<std::size_t>(index);
    if (hud::DistanceSelectionDropdown* distance = _distanceRows[row].Get())
        distance->SetInteractable(interactable);
    if (hud::ClubSelectionDropdown* club = _clubRows[row].Get())
        club->SetInteractable(interactable);
}

// ---- Buttons -------------------------------------------------------------------------------------

void SkillsAssessmentSetupView::SendSetup(bool newGame)
{
    const std::vector<SkillAssessmentTargetSetup> targets = CurrentTargetSetups();
    const bool lefty = IsLeftySelected();
    // A running game receives only targets and handedness; the shot counts go out solely with a
    // new game. The two events take their arguments in different orders.
    if (!newGame)
    {
        OnSetupUpdated.Invoke(targets, lefty);
        return;
    }
    OnSetupCompleted.Invoke(SelectedNumber(_shotsPerTarget), SelectedNumber(_bestShotsSelected), lefty, targets);
}

void SkillsAssessmentSetupView::OnGenerate(int minimum, int maximum)
{
    // A minimum above the maximum is read as the same range.
    if (minimum > maximum)
        std::swap(minimum, maximum);
    // Clamping after the swap keeps minimum at or below maximum, which the uniform draw requires.
    // A call with 400 and 100 becomes 100 to 350; one with 0 and 5 becomes 10 to 10, so each row
    // gets 10.
    minimum = std::clamp(minimum, MinYardageValue, MaxYardageValue);
    maximum = std::clamp(maximum, MinYardageValue, MaxYardageValue);
    const int count = std::clamp(SelectedNumber(_numberOfTargets), 0, kTargetRowCount);
    for (int i = 0; i < count; ++i)
    {
        hud::DistanceSelectionDropdown* row = _distanceRows[static_cast<std::size_t>(i)].Get();
        if (row == nullptr)
            continue;
        // Draws are independent, so distances can repeat and are not sorted. They are already in
        // the unit shown and need no conversion; the row's club is left alone.
        row->Setup(RandomDraw()(minimum, maximum), MinYardageValue, MaxYardageValue);
        row->SetInteractable(true);
    }
}

} // namespace games
