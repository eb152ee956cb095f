/*
 * Fills the controls of a challenge settings page from remembered settings and writes the player's
 * changes back. Init supplies the game models and Awake fetches the settings objects; OnEnable
 * then shows the values first and subscribes to the controls last, and OnDisable drops the
 * subscriptions. The game type decides, through CurrentSettings or a direct check, which settings
 * object is read and written. The current choices are also kept in fields such as _distanceInYds
 * and _roundsNumber, with the distance in yards whatever unit the slider shows.
 */
#include "games/challenges/setup/ChallengeSettingsContainer.h"

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "app/settings/TemporarySettings.h"
#include "app/settings/UnitsConverter.h"
#include "app/settings/UserChallengeSettings.h"
#include "app/settings/UserSettings.h"
#include "app/widgets/toggles/CustomDifficultyToggle.h"
#include "app/widgets/toggles/CustomSwitch.h"
#include "app/widgets/toggles/SliderToggle.h"
#include "data/ApplicationDataManager.h"
#include "data/User.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/ToggleGroup.h"
#include "games/challenges/setup/ShotOrderSelectionView.h"
#include "hud/views/DistanceSlider.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <cmath>

namespace games::challenges
{

namespace
{

using simulation::GAME_RULES_TYPE;

// Switch positions are set as 0 or 1. Below the middle lie the default round count, left-handed
// play, consecutive shots and top-score mode; above it lie their counterparts.
constexpr float kSwitchMiddle = 0.5f;

/// The slider's unit follows the signed-in user's distance setting; guests play in yards.
bool UsesMetres()
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return false;
    // A null user falls back to yards, just as a guest does.
    const data::User* user = accounts::LoginManager::CurrentUserData();
    return user != nullptr && user->Settings().IsMetricDistancesEnabled;
}

// Without a data manager the player counts as right-handed.
bool PlayerIsLefty()
{
    const data::ApplicationDataManager* manager = simulation::Controllers::ApplicationDataManager();
    return manager != nullptr && manager->GetPlayerHandednessIsLefty();
}

// Moves the switch without raising onValueChanged, so showing a remembered value is not taken for
// a choice by the player. A missing control is skipped.
void SetSwitch(app::SliderToggle* control, float value)
{
    if (control != nullptr)
        control->SetValueWithoutNotify(value);
}

} // namespace

// Both pointers are kept but not owned, and both may be null: a null type model reads as no game
// type, and a null game model as no event.
void ChallengeSettingsContainer::Init(simulation::GameTypeModel* gameTypeModel, simulation::GameModel* gameModel)
{
    _gameTypeModel = gameTypeModel;
    _gameModel = gameModel;
}

// Metres are rounded to a whole number, so the slider can differ slightly from the stored
// distance: 100 yards is 91.44 metres and is shown as 91.
float ChallengeSettingsContainer::YardsToSliderValue(int yards, bool metres)
{
    const auto value = static_cast<float>(yards);
    return metres ? std::nearbyint(app::UnitsConverter::ConvertToMeters(value)) : value;
}

// The cast drops any fraction, so a conversion result of 99.5 yards becomes 99. A slider already
// in yards is rounded to a whole number first, so the cast takes nothing more from it.
int ChallengeSettingsContainer::SliderValueToYards(float value, bool metres)
{
    const float yards = metres ? app::UnitsConverter::ConvertToYards(value) : std::nearbyint(value);
    return static_cast<int>(yards);
}

// The pointers lead into the shared settings object, not to copies, so a write through them is all
// it takes to remember a choice. That object must stay in place for as long as this component uses
// them.
void ChallengeSettingsContainer::Awake()
{
    app::TemporarySettings& remembered = accounts::LoginManager::TemporarySettings();
    _closestToPinSettings = &remembered.ClosestToPinChallengeSettings;
    _targetPracticeSettings = &remembered.TargetPracticeChallengeSettings;
    _longestDriveSettings = &remembered.LongestDriveChallengeSettings;
    _roundsNumber = DefRoundsNumber;
}

// Returns the settings through their common base, for values they share such as shots per round
// and handedness. The result is null when there is no type model or the type has no settings, so
// callers have to check it or the type first.
app::UserChallengeSettings* ChallengeSettingsContainer::CurrentSettings() const
{
    switch (_gameTypeModel != nullptr ? _gameTypeModel->CurrentGameType() : GAME_RULES_TYPE::None)
    {
    case GAME_RULES_TYPE::LongDrive:
        return _longestDriveSettings;
    case GAME_RULES_TYPE::ClosestToPin:
        return _closestToPinSettings;
    case GAME_RULES_TYPE::Bullseye:
        return _targetPracticeSettings;
    default:
        return nullptr;
    }
}

bool ChallengeSettingsContainer::IsEvent() const
{
    return _gameModel != nullptr && _gameModel->GamePlayersType == simulation::GAME_TYPE::EVENT;
}

void ChallengeSettingsContainer::OnEnable()
{
    // The pointer is null until Awake has fetched the settings. The Show methods use the settings
    // pointers unchecked, so nothing may be shown before that.
    if (_closestToPinSettings == nullptr)
        return;
    // Makes OnDistanceChanged ignore slider changes raised while values are being shown, so that a
    // rounded position cannot overwrite the remembered yards.
    _applying = true;
    // Read once per enabling and kept, so that slider values are converted from the same unit they
    // were shown in.
    _metres = UsesMetres();
    ShowDistance(_metres);
    ShowRounds();
    ShowHandedness();
    ShowShotOrder();
    ShowScoring();
    ShowDifficulty();
    // ShowScoring and ShowShotOrder only position their switches, so the matching fields are read
    // from the switches here.
    if (const app::SliderToggle* scoring = _scoringModeSwitch.Get())
        _isTopScoreMode = scoring->Value() <= kSwitchMiddle;
    if (const app::SliderToggle* order = _shotOrderSwitch.Get())
        _isConsecutiveShotOrder = order->Value() <= kSwitchMiddle;
    _applying = false;
    // Comes last, so that a toggle switched on by ShowDifficulty does not reach
    // OnDifficultyChanged as if the player had chosen it.
    Subscribe();
}

void ChallengeSettingsContainer::OnDisable() { Unsubscribe(); }

void ChallengeSettingsContainer::ShowDistance(bool metres)
{
    hud::DistanceSlider* slider = _distanceSlider.Get();
    if (slider == nullptr)
        return;
    const GAME_RULES_TYPE type = _gameTypeModel != nullptr ? _gameTypeModel->CurrentGameType() : GAME_RULES_TYPE::None;
    int yards = 0;
    if (type == GAME_RULES_TYPE::ClosestToPin)
        yards = _closestToPinSettings->DistanceToPin;
    else if (type == GAME_RULES_TYPE::Bullseye)
        yards = _targetPracticeSettings->DistanceToBullseyeCenter;
    else
    {
        // No distance is remembered for the remaining types, so the slider's own position is the
        // source and is converted to yards.
        _distanceInYds = SliderValueToYards(static_cast<float>(slider->CurrentDistance()), metres);
        return;
    }
    // The remembered yards go onto the slider in its unit, and are kept as they are: reading the
    // rounded slider position back would move the distance by a yard at some openings.
    slider->AssignDistanceSliderValue(YardsToSliderValue(yards, metres));
    _distanceInYds = yards;
}

void ChallengeSettingsContainer::ShowRounds()
{
    app::SliderToggle* rounds = _roundsNumberSwitch.Get();
    app::UserChallengeSettings* settings = CurrentSettings();
    // Without settings the round count stays as it was, which is DefRoundsNumber after Awake.
    if (rounds == nullptr || settings == nullptr)
        return;
    SetSwitch(rounds, settings->GetShotsPerRoundSwitchValue());
    _roundsNumber = rounds->Value() < kSwitchMiddle ? DefRoundsNumber : MaxRoundsNumber;
    // Hands back the position the switch actually holds, the same one _roundsNumber was just
    // derived from.
    settings->AssignShotsPerRound(rounds->Value());
}

void ChallengeSettingsContainer::ShowHandedness()
{
    app::CustomSwitch* hand = _playerHandednessSwitch.Get();
    if (hand == nullptr)
        return;
    const app::UserChallengeSettings* settings = CurrentSettings();
    // A negative value stands for no choice, whether there are no settings at all or the settings
    // report none.
    const float remembered = settings != nullptr ? settings->GetPlayerHandednessSwitchValue() : -1.0f;
    if (remembered >= 0.0f)
    {
        // A remembered 0 means left-handed and 1 right-handed, the same scale that
        // OnHandednessChanged passes on.
        SetSwitch(hand, remembered);
        _isLefty = remembered < kSwitchMiddle;
        return;
    }
    // Nothing chosen in this run yet: the player's own handedness, left unremembered so that it
    // keeps following the player.
    _isLefty = PlayerIsLefty();
    SetSwitch(hand, _isLefty ? 0.0f : 1.0f);
}

void ChallengeSettingsContainer::ShowShotOrder()
{
    // An event always plays consecutively; the shot order is never remembered.
    const bool event = IsEvent();
    // Position 0 is consecutive play. Outside events the switch returns to 1 on each enabling,
    // whatever was chosen before.
    SetSwitch(_shotOrderSwitch.Get(), event ? 0.0f : 1.0f);
    // When there is a selection view, locking goes through it; the switch is locked directly only
    // without one.
    if (ShotOrderSelectionView* view = _shotOrderSelectionView.Get())
        view->SetInteractable(!event);
    else if (app::SliderToggle* order = _shotOrderSwitch.Get())
        order->SetInteractable(!event);
}

// Bullseye is pinned to position 1, which OnEnable reads as not top-score mode. Other types show
// their remembered mode, and without settings the switch keeps its position.
void ChallengeSettingsContainer::ShowScoring()
{
    app::SliderToggle* scoring = _scoringModeSwitch.Get();
    if (scoring == nullptr)
        return;
    const bool target = _gameTypeModel != nullptr && _gameTypeModel->CurrentGameType() == GAME_RULES_TYPE::Bullseye;
    const app::UserChallengeSettings* settings = CurrentSettings();
    if (target)
        SetSwitch(scoring, 1.0f);
    else if (settings != nullptr)
        SetSwitch(scoring, settings->GetScoreModeSwitchValue());
}

void ChallengeSettingsContainer::ShowDifficulty()
{
    if (_difficultyTogglesArray.empty())
        return;
    app::CustomDifficultyToggle* first = _difficultyTogglesArray.front().Get();
    // The group is taken from the first toggle, so that entry must be present: OnDifficultyChanged
    // finds the active toggle through this group.
    _difficultyTogglesGroup = first != nullptr ? first->Group() : nullptr;
    const GAME_RULES_TYPE type = _gameTypeModel != nullptr ? _gameTypeModel->CurrentGameType() : GAME_RULES_TYPE::None;
    // Zero matches no toggle, because difficulties start at 1. Closest-to-pin therefore switches
    // none on and leaves _difficulty as it was.
    int remembered = 0;
    if (type == GAME_RULES_TYPE::LongDrive)
        remembered = static_cast<int>(_longestDriveSettings->RangeWidth);
    else if (type == GAME_RULES_TYPE::Bullseye)
        remembered = static_cast<int>(_targetPracticeSettings->TargetSize);
    for (std::size_t i = 0; i < _difficultyTogglesArray.size(); ++i)
    {
        app::CustomDifficultyToggle* toggle = _difficultyTogglesArray[i].Get();
        if (toggle == nullptr)
            continue;
        // The position in the array fixes the difficulty, so the toggles must stand in the order
        // of the settings' enum values: a remembered 2 switches on the toggle at index 1. A
        // missing toggle still uses up its number.
        toggle->Difficulty = static_cast<int>(i) + 1;
        if (toggle->Difficulty == remembered)
        {
            toggle->SetIsOn(true);
            _difficulty = toggle->Difficulty;
        }
    }
}

// Dropping earlier subscriptions first means that a repeated call cannot leave a control with two
// listeners.
void ChallengeSettingsContainer::Subscribe()
{
    Unsubscribe();
    if (hud::DistanceSlider* slider = _distanceSlider.Get())
        _sliderSubscription = slider->OnDistanceChangedEvent.Subscribe([this](int value) { OnDistanceChanged(value); });
    // Attaches a listener that forwards to the given member function, and records the control
    // together with the listener's id, the pair that Unsubscribe needs. Missing controls are
    // skipped.
    const auto listen = [this](app::SliderToggle* control, void (ChallengeSettingsContainer::*handler)(float))
    {
        if (control != nullptr)
            _switchSubscriptions.emplace_back(control, control->onValueChanged.AddListener(
                                                           [this, handler](float value) { (this->*handler)(value); }));
    };
    listen(_roundsNumberSwitch.Get(), &ChallengeSettingsContainer::OnRoundsChanged);
    listen(_playerHandednessSwitch.Get(), &ChallengeSettingsContainer::OnHandednessChanged);
    listen(_shotOrderSwitch.Get(), &ChallengeSettingsContainer::OnShotOrderChanged);
    listen(_scoringModeSwitch.Get(), &ChallengeSettingsContainer::OnScoringChanged);
    for (const engine::Ref<app::CustomDifficultyToggle>& ref : _difficultyTogglesArray)
        if (app::CustomDifficultyToggle* toggle = ref.Get())
            _toggleSubscriptions.emplace_back(toggle,
                                              toggle->OnToggleValueChangedEvent.Add([this] { OnDifficultyChanged(); }));
}

// Zero marks the absence of a slider subscription, and the lists end up empty, so a second call
// finds nothing to remove. Controls whose reference yields null are passed over, but their records
// are dropped too.
void ChallengeSettingsContainer::Unsubscribe()
{
    if (hud::DistanceSlider* slider = _distanceSlider.Get(); slider != nullptr && _sliderSubscription != 0)
        slider->OnDistanceChangedEvent.Unsubscribe(_sliderSubscription);
    _sliderSubscription = 0;
    for (const auto& [control, id] : _switchSubscriptions)
        if (app::SliderToggle* target = control.Get())
            target->onValueChanged.RemoveListener(id);
    _switchSubscriptions.clear();
    for (const auto& [toggle, id] : _toggleSubscriptions)
        if (app::CustomDifficultyToggle* target = toggle.Get())
            target->OnToggleValueChangedEvent.Remove(id);
    _toggleSubscriptions.clear();
}

void ChallengeSettingsContainer::OnDistanceChanged(int sliderDistance)
{
    if (_applying)
        return;
    // The slider reports in its own unit, while the field and the settings hold yards. Types other
    // than the two below change only the field.
    _distanceInYds = SliderValueToYards(static_cast<float>(sliderDistance), _metres);
    const GAME_RULES_TYPE type = _gameTypeModel != nullptr ? _gameTypeModel->CurrentGameType() : GAME_RULES_TYPE::None;
    if (type == GAME_RULES_TYPE::ClosestToPin)
        _closestToPinSettings->DistanceToPin = _distanceInYds;
    else if (type == GAME_RULES_TYPE::Bullseye)
        _targetPracticeSettings->DistanceToBullseyeCenter = _distanceInYds;
}

void ChallengeSettingsContainer::OnRoundsChanged(float value)
{
    _roundsNumber = value < kSwitchMiddle ? DefRoundsNumber : MaxRoundsNumber;
    // The switch position is passed on, not the round count; ShowRounds derives the count from the
    // position again.
    if (app::UserChallengeSettings* settings = CurrentSettings())
        settings->AssignShotsPerRound(value);
}

// Passing the value to the settings is what lets ShowHandedness prefer this choice to the player's
// own handedness next time.
void ChallengeSettingsContainer::OnHandednessChanged(float value)
{
    _isLefty = value < kSwitchMiddle;
    if (app::UserChallengeSettings* settings = CurrentSettings())
        settings->AssignPlayerHandedness(value);
}

// Nothing is written to the settings here, so the choice lasts only until the next OnEnable.
void ChallengeSettingsContainer::OnShotOrderChanged(float value) { _isConsecutiveShotOrder = value < kSwitchMiddle; }

void ChallengeSettingsContainer::OnScoringChanged(float value)
{
    _isTopScoreMode = value < kSwitchMiddle;
    const GAME_RULES_TYPE type = _gameTypeModel != nullptr ? _gameTypeModel->CurrentGameType() : GAME_RULES_TYPE::None;
    // The type check also ensures that CurrentSettings is not null, since both types have a
    // settings object from Awake on. Bullseye's mode is pinned by ShowScoring and is not saved.
    if (type == GAME_RULES_TYPE::LongDrive || type == GAME_RULES_TYPE::ClosestToPin)
        CurrentSettings()->AssignScoreMode(value);
}

// The event does not say which toggle raised it, so the active one is looked up in the group
// instead.
void ChallengeSettingsContainer::OnDifficultyChanged()
{
    engine::ToggleGroup* group = _difficultyTogglesGroup.Get();
    if (group == nullptr)
    {
        app::AppLog::LogError("DifficultyToggleGroup is null");
        return;
    }
    const std::vector<engine::Toggle*> active = group->ActiveToggles();
    // With no toggle active, the last difficulty stays in force.
    if (active.empty())
        return;
    // The group deals in plain toggles, so the active one has to be checked for a difficulty
    // before it is used.
    const auto* toggle = dynamic_cast<const app::CustomDifficultyToggle*>(active.front());
    if (toggle == nullptr)
        return;
    _difficulty = toggle->Difficulty;
    const GAME_RULES_TYPE type = _gameTypeModel != nullptr ? _gameTypeModel->CurrentGameType() : GAME_RULES_TYPE::None;
    // Stores the number as the enum value that ShowDifficulty compares with next time.
    // Closest-to-pin has no such setting, so there only _difficulty changes.
    if (type == GAME_RULES_TYPE::LongDrive)
        _longestDriveSettings->RangeWidth = static_cast<app::LongestDriveChallengeSettings::eRangeWidth>(_difficulty);
    else if (type == GAME_RULES_TYPE::Bullseye)
        _targetPracticeSettings->TargetSize =
            static_cast<app::TargetPracticeChallengeSettings::eTargetSize>(_difficulty);
}

// Points a clone at its own controls, so that its page does not drive the source's.
void ChallengeSettingsContainer::RemapReferences(const engine::CloneMap& map)
{
    _roundsNumberSwitch = map.Remap(_roundsNumberSwitch);
    _playerHandednessSwitch = map.Remap(_playerHandednessSwitch);
    _shotOrderSwitch = map.Remap(_shotOrderSwitch);
    _scoringModeSwitch = map.Remap(_scoringModeSwitch);
    _distanceSlider = map.Remap(_distanceSlider);
    for (engine::Ref<app::CustomDifficultyToggle>& toggle : _difficultyTogglesArray)
        toggle = map.Remap(toggle);
    _shotOrderSelectionView = map.Remap(_shotOrderSelectionView);
    _difficultyTogglesGroup = map.Remap(_difficultyTogglesGroup);
    // The recorded ids were issued for the source's listeners, so they are forgotten instead of
    // being unsubscribed. The clone obtains its own through Subscribe when it is enabled.
    _sliderSubscription = 0;
    _switchSubscriptions.clear();
    _toggleSubscriptions.clear();
}

} // namespace games::challenges
