/*
 * Holds the rules of a club game's setup screen: what the lists offer, how many club slots are
 * open and when the setup may be applied. The number list decides how many slots count, and the
 * open slots, the apply button and the clubs sent out all follow from it. Presets travel both ways
 * between stored records and the controls. Gap and tolerance are listed in the user's unit but
 * kept and sent in yards, so they are converted on the way in and out.
 */
#include "games/improvement/bagmapping/BagMappingSetupView.h"

#include "app/core/ClubExtensions.h"
#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "app/settings/UserSettings.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/setup/PresetBarBinding.h"
#include "games/improvement/setup/SetupLists.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "simulation/clubs/Club.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace games
{

namespace
{

/// The entry of a listed whole number nearest to the value (the lists are consecutive numbers).
int NearestIndex(const engine::Dropdown& list, int value)
{
    int best = 0;
    // A distance of -1 means no entry has been read yet, so the first readable one is taken
    // whatever its distance. A list with no readable entry gives index 0.
    int bestDistance = -1;
    for (std::size_t i = 0; i < list.options.size(); ++i)
    {
        const std::optional<int> listed = setup::ReadWholeNumber(list.options[i].text);
        if (!listed)
            continue;
        const int distance = std::abs(*listed - value);
        // The strict comparison keeps the earlier entry on a tie. A value outside the list ends at
        // its nearest edge: 27 against a list of 5 to 20 selects the 20.
        if (bestDistance < 0 || distance < bestDistance)
        {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

/// A distance held in yards as the whole number the lists show in the user's unit.
int ListedDistance(float yards)
{
    // With metres on, 10 yards are about 9.14 metres and are listed as 9. An exact half goes to
    // the even number, so 12.5 becomes 12.
    return static_cast<int>(engine::rounding::RoundHalfEven(app::UnitsConverter::Instance().GetDistance(yards)));
}

/// The model's Bag Mapping game data, where the model carries it.
template <typename Model> bool ModelHoldsBagMappingClubs(const Model& model)
{
    // The member is looked for at compile time, so a model type without it still compiles and
    // gives false.
    if constexpr (requires { model.BagMappingGameData; })
        return model.BagMappingGameData && !model.BagMappingGameData->Points.empty();
    else
        return false;
}

} // namespace

const std::vector<std::string>& BagMappingSetupView::NumberOfPointsItems()
{
    // The list starts at 2, so an index is not a club count: index 0 means two clubs.
    static const std::vector<std::string> items = setup::NumberTexts(2, 13);
    return items;
}

const std::vector<std::string>& BagMappingSetupView::IntendedGapItems()
{
    static const std::vector<std::string> items = setup::NumberTexts(5, 20);
    return items;
}

const std::vector<std::string>& BagMappingSetupView::GapToleranceItems()
{
    static const std::vector<std::string> items = setup::NumberTexts(0, 10);
    return items;
}

const std::vector<std::string>& BagMappingSetupView::ClubsItemsDefault()
{
    // Each slot gets the id of the undefined club, which SlotsHoldClubs does not accept as a
    // choice.
    static const std::vector<std::string> items(kClubSlotCount, simulation::Club::UndefinedClubInfo().UniqueId());
    return items;
}

app::UserGameImprovementsSettings<BagMappingSetupPreset> BagMappingSetupView::ReadGuestPresets()
{
    return ReadGuestSetupPresets<BagMappingSetupPreset>(kGuestPresetsKey);
}

// ---- The frame -----------------------------------------------------------------------------------

SetupFrame BagMappingSetupView::Frame()
{
    return {_resetButton,
            _applyButton,
            _shotsPerTarget,
            _bestShotsSelected,
            _handednessSlider,
            _setupPresetsView,
            _uiSaversContainer,
            _clubSlots,
            {&_numberOfPoints, &_shotsPerTarget, &_bestShotsSelected, &_intendedGap, &_gapTolerance}};
}

void BagMappingSetupView::ListenToControls()
{
    ListenTo(_numberOfPoints, this, &BagMappingSetupView::ApplyNumberOfClubsRule);
    // This event belongs to the dropdown class, not to one slot, so a change in any club dropdown
    // arrives here. RefreshApplyButton therefore reads the slots in use again instead of relying
    // on which one changed.
    ListenTo(hud::ClubSelectionDropdown::OnValueChanged(), this, &BagMappingSetupView::RefreshApplyButton);
}

void BagMappingSetupView::FillLists()
{
    // The default for the number of clubs is passed as a list index, while the gap and tolerance
    // defaults are values whose index must first be looked up.
    setup::Fill(_numberOfPoints.Get(), NumberOfPointsItems(), NumberOfPointsDefault);
    setup::Fill(_intendedGap.Get(), IntendedGapItems(),
                setup::IndexOf(IntendedGapItems(), std::to_string(IntendedGapDefault)));
    setup::Fill(_gapTolerance.Get(), GapToleranceItems(),
                setup::IndexOf(GapToleranceItems(), std::to_string(GapToleranceDefault)));
}

bool BagMappingSetupView::ModelHoldsGame(const GameImprovementModel& model) const
{
    return ModelHoldsBagMappingClubs(model);
}

void BagMappingSetupView::FollowNumberLists()
{
    if (const engine::Dropdown* number = _numberOfPoints.Get())
        ApplyNumberOfClubsRule(number->Value());
}

// Index 0 is the smallest count on the list, so only the first two slots are left open.
void BagMappingSetupView::FreeModeSlots() { ApplyNumberOfClubsRule(0); }

// ---- Presets -------------------------------------------------------------------------------------

std::vector<BagMappingSetupPreset> BagMappingSetupView::BuildBarPresets() const
{
    BagMappingSetupPreset official{std::string(kOfficialPresetKey)};
    // The shot defaults are list indices, so the number is read from the entry's text. The
    // dereference relies on that text being a whole number.
    official.ShotsPerPoint = *setup::ReadWholeNumber(ShotsPerTargetItems()[ShotsPerPointDefault]);
    official.BestShotsSelected = *setup::ReadWholeNumber(BestShotsSelectedItems()[BestShotsSelectedDefault]);
    official.IsLefty = setup::PlayerIsLefty();
    official.IntendedGap = static_cast<float>(IntendedGapDefault);
    official.GapTolerance = static_cast<float>(GapToleranceDefault);
    official.Clubs = ClubsItemsDefault();
    return {official};
}

app::UserGameImprovementsSettings<BagMappingSetupPreset>&
BagMappingSetupView::UserCollection(app::UserSettings& settings) const
{
    return settings.BMSettings();
}

void BagMappingSetupView::ApplyPreset(const BagMappingSetupPreset& preset)
{
    // The size is checked before a control is touched, so a preset that is too large throws and
    // leaves the screen unchanged.
    if (preset.Clubs.size() > _clubSlots.size())
        throw std::out_of_range(engine::FormatInvariant("the preset {0} holds {1} clubs for {2} slots",
                                                        preset.PresetName(), preset.Clubs.size(), _clubSlots.size()));
    for (std::size_t i = 0; i < preset.Clubs.size(); ++i)
    {
        const simulation::ClubInfo club = simulation::Club::GetClubInfoFromUniqueId(preset.Clubs[i]);
        // A putter is passed over and its slot keeps what it held, but the club count selected
        // below still includes it.
        if (app::ClubExtensions::IsPutterClub(club))
            continue;
        if (hud::ClubSelectionDropdown* slot = _clubSlots[i].Get())
        {
            slot->OnClubSelected(club);
            slot->SetInteractable(true);
        }
    }
    // A preset has no separate club count; the length of its club list serves as one, so 7 stored
    // clubs select the entry 7.
    setup::Select(_numberOfPoints.Get(), setup::IndexOf(NumberOfPointsItems(), std::to_string(preset.Clubs.size())));
    ShowShots(preset.ShotsPerPoint, preset.BestShotsSelected);
    // The preset holds yards, and its converted value need not be on the list, so the nearest
    // entry is chosen.
    if (engine::Dropdown* gap = _intendedGap.Get())
        setup::Select(gap, NearestIndex(*gap, ListedDistance(preset.IntendedGap)));
    if (engine::Dropdown* tolerance = _gapTolerance.Get())
        setup::Select(tolerance, NearestIndex(*tolerance, ListedDistance(preset.GapTolerance)));
    ShowHandedness(preset.IsLefty);
    // This comes last, so that slots beyond the selected count are closed again and the apply
    // button is judged on the clubs just set.
    FollowNumberLists();
}

BagMappingSetupPreset BagMappingSetupView::PresetFromScreen(const std::string& name) const
{
    BagMappingSetupPreset preset(name);
    preset.ShotsPerPoint = SelectedNumber(_shotsPerTarget);
    preset.BestShotsSelected = SelectedNumber(_bestShotsSelected);
    // The listed number is turned back into yards, so the preset keeps its meaning when the user
    // changes units.
    preset.IntendedGap = ListedYards(SelectedNumber(_intendedGap));
    preset.GapTolerance = ListedYards(SelectedNumber(_gapTolerance));
    preset.IsLefty = IsLeftySelected();
    // Only the slots in use are stored, which is what lets ApplyPreset take the number of clubs
    // from the length of this list.
    for (const auto& setup : CurrentClubSetups())
        preset.Clubs.push_back(setup.ClubInfo.UniqueId());
    return preset;
}

// ---- Screen values -------------------------------------------------------------------------------

float BagMappingSetupView::ListedYards(int listed)
{
    const bool metric = app::UnitsConverter::Instance().IsMetricsEnabled();
    // With metres on, a listed 10 becomes about 10.94 yards, which ListedDistance turns back into
    // 10. In yards the number passes through unchanged.
    return metric ? static_cast<float>(listed) * kYardsPerMetre : static_cast<float>(listed);
}

std::vector<BagMappingPointSetup> BagMappingSetupView::CurrentClubSetups() const
{
    // The clamp keeps the loop inside the slot array whatever number the list yields.
    const int count = std::clamp(SelectedNumber(_numberOfPoints), 0, kClubSlotCount);
    std::vector<BagMappingPointSetup> setups;
    for (int i = 0; i < count; ++i)
    {
        const hud::ClubSelectionDropdown* slot = _clubSlots[static_cast<std::size_t>(i)].Get();
        // A missing slot still adds an entry with a default club, so later clubs keep their
        // positions and SlotsHoldClubs can reject the setup.
        setups.emplace_back(slot != nullptr ? slot->ClubInfo() : simulation::ClubInfo{});
    }
    return setups;
}

bool BagMappingSetupView::SlotsHoldClubs() const
{
    const simulation::ClubInfo& undefined = simulation::Club::UndefinedClubInfo();
    const std::vector<BagMappingPointSetup> setups = CurrentClubSetups();
    // The test for an empty list is needed because none_of is true for an empty range. A club
    // counts as missing if it is either the undefined club or a default-made one.
    return !setups.empty() &&
           std::none_of(setups.begin(), setups.end(),
                        [&](const BagMappingPointSetup& setup)
                        { return setup.ClubInfo == undefined || setup.ClubInfo == simulation::ClubInfo{}; });
}

// ---- Rules ---------------------------------------------------------------------------------------

void BagMappingSetupView::ApplyNumberOfClubsRule(int index)
{
    const engine::Dropdown* list = _numberOfPoints.Get();
    if (list == nullptr)
        return;
    const std::optional<int> count = setup::NumberAt(*list, index);
    // An index without a readable number leaves the slots and the button as they are.
    if (!count)
        return;
    // With 5 clubs chosen, slots 0 to 4 open and 5 to 12 close. The loop does not clear a closed
    // slot's club; CurrentClubSetups simply stops before it.
    for (int i = 0; i < kClubSlotCount; ++i)
        if (hud::ClubSelectionDropdown* slot = _clubSlots[static_cast<std::size_t>(i)].Get())
            slot->SetInteractable(i < *count);
    // A new count changes which slots are in use, so a setup that could be applied before may now
    // have an empty slot, or the reverse.
    RefreshApplyButton();
}

void BagMappingSetupView::RefreshApplyButton()
{
    if (engine::Button* apply = _applyButton.Get())
        apply->SetInteractable(SlotsHoldClubs());
}

// ---- Apply ---------------------------------------------------------------------------------------

bool BagMappingSetupView::CanApply()
{
    // The button is disabled then; a direct call must not start a game with an empty slot either.
    if (SlotsHoldClubs())
        return true;
    app::AppLog::LogError("Bag Mapping setup not applied: a club slot in use holds no club");
    return false;
}

void BagMappingSetupView::SendSetup(bool newGame)
{
    const bool lefty = IsLeftySelected();
    const std::vector<BagMappingPointSetup> clubs = CurrentClubSetups();
    // An update to a running game carries only the clubs and the handedness. The shot counts, gap
    // and tolerance are sent with a new game alone.
    if (!newGame)
    {
        OnSetupUpdated.Invoke(clubs, lefty);
        return;
    }
    // Listeners receive these by position. The shot counts are neighbours of one type, as are gap
    // and tolerance, so a swapped pair would still compile.
    OnSetupCompleted.Invoke(SelectedNumber(_shotsPerTarget), SelectedNumber(_bestShotsSelected),
                            ListedYards(SelectedNumber(_intendedGap)), ListedYards(SelectedNumber(_gapTolerance)),
                            lefty, clubs);
}

} // namespace games
