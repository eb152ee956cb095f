/*
 * Walks the player through the challenge setup pages and turns what they chose into the values a
 * session is built from. The single-player, multi-player and event flows each have an ordered
 * panel list, and one shared index marks the page shown in whichever list the current game type
 * selects. InitialSetUp must run first, since it stores the models and builds those lists; picking
 * a kind of game then sets the type and moves forward a page. Starting reads the settings panel
 * into members, hides the screen and fires the start callback, after which SessionSetup can
 * package those members.
 */
#include "games/challenges/setup/ChallengeOptions.h"

#include "accounts/ColorSettings.h"
#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/security/Validator.h"
#include "app/settings/UserSettings.h"
#include "app/widgets/toggles/CustomSwitch.h"
#include "data/ApplicationDataManager.h"
#include "data/User.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/challenges/ChallengeUserColorSequence.h"
#include "games/challenges/setup/ChallengePlayersSelectionView.h"
#include "games/challenges/setup/ChallengeSettingsContainer.h"
#include "games/challenges/setup/CommonChallengeButtonsState.h"
#include "games/practice/free/CGameSelectManager.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/views/PreAndPostShotPillView.h"
#include "simulation/game/Controllers.h"

#include <algorithm>

namespace games::challenges
{

namespace
{

using simulation::GAME_RULES_TYPE;
using simulation::GAME_TYPE;

// An unset reference is skipped, so a scene that lacks one of the optional pieces still runs the
// rest of the page logic.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* target = object.Get())
        target->SetActive(shown);
}

// Switches the scene object that owns the settings component, so the whole panel appears or
// disappears with it.
void SetShown(const engine::Ref<ChallengeSettingsContainer>& panel, bool shown)
{
    if (ChallengeSettingsContainer* target = panel.Get())
        target->Owner().SetActive(shown);
}

// Without a data manager the answer is right-handed.
bool PlayerIsLefty()
{
    const data::ApplicationDataManager* manager = simulation::Controllers::ApplicationDataManager();
    return manager != nullptr && manager->GetPlayerHandednessIsLefty();
}

/// The single player's colour: a signed-in user's profile colour, else the palette's first free one.
engine::Color SinglePlayerColor(const std::string& name, data::User* user)
{
    // The colour is looked up in the master user's settings under this user's id; when there is no
    // master user, the user's own settings are searched instead.
    if (user != nullptr)
    {
        data::User* master = accounts::LoginManager::MasterUser();
        data::User& owner = master != nullptr ? *master : *user;
        return owner.Settings().GetUserColor(std::string_view(user->MorvaneId));
    }
    // A palette that fails to load or holds no profile colours yields the fixed offline colour, so
    // the colour sequence is built only from a palette with at least one entry.
    std::optional<accounts::ColorSettings> palette = accounts::ColorSettings::Load();
    if (!palette || palette->ProfileColors.empty())
        return accounts::ColorSettings::OfflineColor;
    return ChallengeUserColorSequence(std::move(*palette)).GetUserColor(name);
}

} // namespace

// Connects the name field and the four shared buttons to this screen. The handlers capture `this`,
// so they must not be called after the screen is gone.
void ChallengeOptions::Start()
{
    if (engine::InputField* input = _inputFieldEventName.Get())
        input->onValueChanged.AddListener([this](const std::string& text) { OnChangedInputField(text); });
    if (CommonChallengeButtonsState* buttons = _commonBtnsState.Get())
        buttons->SetButtons([this] { PreviousPage(); }, [this] { ExitSession(); }, [this] { NextPage(); },
                            [this] { OnStartGameBtnClick(); });
}

// Stores the models before anything else because SelectedRules reads the type model, and both the
// header choice and the panel lists depend on its answer. All headers are hidden first, so a
// second call with another game type leaves just the matching one visible.
void ChallengeOptions::InitialSetUp(hud::GameUIHolder* gameUiHolder, simulation::GameTypeModel* gameTypeModel,
                                    simulation::GameModel* gameModel)
{
    _gameUiHolder = gameUiHolder;
    _gameTypeModel = gameTypeModel;
    _gameModel = gameModel;
    SetShown(_closestToPinHeader, false);
    SetShown(_longDriveHeader, false);
    SetShown(_targetPracticeHeader, false);
    SetShown(_alertEventNameMessage, false);
    for (const engine::Ref<ChallengeSettingsContainer>* panel :
         {&_closestToPinSetting, &_longDriveSettings, &_targetPracticeSettings, &_closestToPinSettingMulti,
          &_longDriveSettingsMulti, &_targetPracticeSettingsMulti})
        if (ChallengeSettingsContainer* target = panel->Get())
            target->Init(gameTypeModel, gameModel);
    if (ChallengePlayersSelectionView* selection = _playerSelection.Get())
        selection->Setup(gameModel);
    switch (SelectedRules())
    {
    case GAME_RULES_TYPE::LongDrive:
        SetShown(_longDriveHeader, true);
        break;
    case GAME_RULES_TYPE::ClosestToPin:
        SetShown(_closestToPinHeader, true);
        break;
    case GAME_RULES_TYPE::Bullseye:
        SetShown(_targetPracticeHeader, true);
        break;
    default:
        break;
    }
    // The lists include the settings panels for the rules selected now, so a change of rules needs
    // this step again before the pages match.
    SetUpPanelList();
}

// The type model decides when there is one; before InitialSetUp supplies it, the global selection
// is used.
GAME_RULES_TYPE ChallengeOptions::SelectedRules() const
{
    return _gameTypeModel != nullptr ? _gameTypeModel->CurrentGameType() : CGameSelectManager::GameSelected;
}

// Picks the settings panel by rules and by single or shared play. The result is null for rules
// other than these three and for an unset panel reference, so callers must check it.
ChallengeSettingsContainer* ChallengeOptions::SettingsFor(bool multi) const
{
    switch (SelectedRules())
    {
    case GAME_RULES_TYPE::LongDrive:
        return (multi ? _longDriveSettingsMulti : _longDriveSettings).Get();
    case GAME_RULES_TYPE::ClosestToPin:
        return (multi ? _closestToPinSettingMulti : _closestToPinSetting).Get();
    case GAME_RULES_TYPE::Bullseye:
        return (multi ? _targetPracticeSettingsMulti : _targetPracticeSettings).Get();
    default:
        return nullptr;
    }
}

// Events count as multi-player here, because they use the same settings panels.
ChallengeSettingsContainer* ChallengeOptions::CurrentSettings() const
{
    return SettingsFor(_gameType != GAME_TYPE::SINGLE_PLAYER);
}

// List order is page order, and the settings panel goes last because UpdateButtons treats the
// final entry as the last page. With all panels present the single-player list has 2 pages, the
// multi-player list 4 and the event list 3. If the rules have no settings panel, the lists simply
// end one page earlier.
void ChallengeOptions::SetUpPanelList()
{
    ClearPanelList();
    _panelListSP = {_playerSelectPanel};
    _panelListMP = {_playerSelectPanel, _numPlayersPanel, _handnessPanel};
    _panelListEvent = {_playerSelectPanel, _eventNamePanel};
    if (ChallengeSettingsContainer* single = SettingsFor(false))
        _panelListSP.emplace_back(&single->Owner());
    if (ChallengeSettingsContainer* multi = SettingsFor(true))
    {
        _panelListMP.emplace_back(&multi->Owner());
        _panelListEvent.emplace_back(&multi->Owner());
    }
}

// The index goes back to 0 together with the lists, so it can't point past the end of a shorter
// list built next.
void ChallengeOptions::ClearPanelList()
{
    _panelListSP.clear();
    _panelListMP.clear();
    _panelListEvent.clear();
    _panelListIterator = 0;
}

// Anything that is neither multi-player nor event uses the single-player list.
ChallengeOptions::PanelList& ChallengeOptions::CurrentList()
{
    return _gameType == GAME_TYPE::MULTI_PLAYER ? _panelListMP
           : _gameType == GAME_TYPE::EVENT      ? _panelListEvent
                                                : _panelListSP;
}

// The cast serves to share the selection above, which picks a member and modifies nothing.
const ChallengeOptions::PanelList& ChallengeOptions::CurrentList() const
{
    return const_cast<ChallengeOptions*>(this)->CurrentList();
}

// Gives null while the current list is empty, as before InitialSetUp, or when the entry's
// reference is unset.
engine::SceneObject* ChallengeOptions::ShownPanel() const
{
    const PanelList& list = CurrentList();
    return _panelListIterator < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(_panelListIterator)].Get()
                                                              : nullptr;
}

// Brings the screen back to its first page without rebuilding the lists or clearing earlier
// choices. Index 0 fits whichever game type was used last, since each list begins with the same
// player-select panel.
void ChallengeOptions::NewGame()
{
    SetShown(_anchors, true);
    _panelListIterator = 0;
    SetShown(_playerSelectPanel, true);
    SetShown(_numPlayersPanel, false);
    SetShown(_handnessPanel, false);
    SetShown(_eventNamePanel, false);
    for (const engine::Ref<ChallengeSettingsContainer>* panel :
         {&_closestToPinSetting, &_longDriveSettings, &_targetPracticeSettings, &_closestToPinSettingMulti,
          &_longDriveSettingsMulti, &_targetPracticeSettingsMulti})
        SetShown(*panel, false);
    if (CommonChallengeButtonsState* buttons = _commonBtnsState.Get())
    {
        buttons->SetState(0, false);
        buttons->SetCaption(0);
    }
}

// The type is set before NextPage because that call uses it to choose the list; from page 0 it
// leads straight to the single-player settings.
void ChallengeOptions::DoSPGameOptions()
{
    _gameType = GAME_TYPE::SINGLE_PLAYER;
    if (_gameModel != nullptr)
        _gameModel->GamePlayersType = _gameType;
    // When nobody is signed in the user stays null, which leads to the localized default name and
    // a colour from the palette.
    data::User* user = accounts::LoginManager::IsUserLoggedIn() ? accounts::LoginManager::CurrentUserData() : nullptr;
    ChallengePlayer player;
    player.PlayerName =
        user != nullptr ? user->NickName : app::LocalizationManager::GetLocalizedString("ChallengeCTP_Player1");
    player.ShortName = ChallengePlayersSelectionView::GetUserShortName(player.PlayerName);
    player.PlayerColor = SinglePlayerColor(player.PlayerName, user);
    player.IsLefty = PlayerIsLefty();
    player.PlayerUser = user;
    // The single player's handedness comes from the settings page at the start, not from the
    // multi-player rows, which this kind of game never shows.
    _challengePlayers = {std::move(player)};
    NextPage();
}

// The players are not known yet; MultiPlayerCheck collects them when the number-of-players page is
// left.
void ChallengeOptions::DoMPGameOptions()
{
    _gameType = GAME_TYPE::MULTI_PLAYER;
    if (_gameModel != nullptr)
        _gameModel->GamePlayersType = _gameType;
    NextPage();
}

void ChallengeOptions::DoEventGameOptions()
{
    _gameType = GAME_TYPE::EVENT;
    if (_gameModel != nullptr)
        _gameModel->GamePlayersType = _gameType;
    // Event players join one by one on the event leaderboard.
    _challengePlayers.clear();
    NextPage();
}

// Hides the current panel before moving the index, because ShownPanel depends on that index. The
// clamp keeps the walk inside the list: with 4 pages, index 4 becomes 3 and -1 becomes 0. At
// either end the same panel is switched off and on again. As the lists share their first panel,
// changing the game type on page 0 still hides the right one.
void ChallengeOptions::ShowPanelAt(int index)
{
    PanelList& list = CurrentList();
    if (list.empty())
        return;
    if (engine::SceneObject* shown = ShownPanel())
        shown->SetActive(false);
    _panelListIterator = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (engine::SceneObject* next = ShownPanel())
        next->SetActive(true);
}

// The second state argument says whether this is the last page: on a 4-page list, index 3 equals 4
// - 1 and passes true. Single-player and event flows pass false for `setCaption`, which leaves the
// caption from NewGame in place.
void ChallengeOptions::UpdateButtons(bool setCaption)
{
    CommonChallengeButtonsState* buttons = _commonBtnsState.Get();
    if (buttons == nullptr)
        return;
    buttons->SetState(_panelListIterator, _panelListIterator == static_cast<int>(CurrentList().size()) - 1);
    if (setCaption)
        buttons->SetCaption(_panelListIterator);
}

// Moves one page forward by the rules of the current flow. Multi-player may refuse to leave a
// page, while an event moves first and then checks the page it has arrived at.
void ChallengeOptions::NextPage()
{
    switch (_gameType)
    {
    case GAME_TYPE::SINGLE_PLAYER:
        ShowPanelAt(_panelListIterator + 1);
        UpdateButtons(false);
        break;
    case GAME_TYPE::MULTI_PLAYER:
        if (!MultiPlayerCheck())
            return;
        ShowPanelAt(_panelListIterator + 1);
        UpdateButtons(true);
        break;
    case GAME_TYPE::EVENT:
    {
        ShowPanelAt(_panelListIterator + 1);
        UpdateButtons(false);
        // A name may already be in the field on arrival, with no change event to check it. This
        // runs after UpdateButtons so that the disabled Next button is applied on top of the page
        // state; OnChangedInputField enables it again once the text passes.
        if (ShownPanel() == _eventNamePanel.Get())
        {
            const std::string name = GetEventName();
            if (!app::Validator::IsStringLatin(name))
            {
                if (CommonChallengeButtonsState* buttons = _commonBtnsState.Get())
                    buttons->EnableNextButton(false);
                // A rejected name shows the alert only if something was typed; an empty field
                // merely blocks Next.
                SetShown(_alertEventNameMessage, !name.empty());
            }
        }
        break;
    }
    }
}

// Does the work due on leaving the page shown now: the number page stores the players and prepares
// the handedness rows, and the handedness page reads its switches back. Other pages pass straight
// through. False means the page must stay.
bool ChallengeOptions::MultiPlayerCheck()
{
    engine::SceneObject* shown = ShownPanel();
    if (shown != nullptr && shown == _numPlayersPanel.Get())
    {
        const ChallengePlayersSelectionView* selection = _playerSelection.Get();
        std::vector<ChallengePlayer> players =
            selection != nullptr ? selection->GetPlayerList() : std::vector<ChallengePlayer>{};
        // One player or none blocks the step, and the list stored earlier remains untouched; two
        // are enough to go on.
        if (players.size() < 2)
            return false;
        _challengePlayers = std::move(players);
        // All rows are hidden first so that a smaller group leaves no old ones behind: after going
        // from four players to two, the third and fourth rows stay hidden.
        for (std::size_t row = 0; row < _customHandednessSwitches.size(); ++row)
            if (app::CustomSwitch* control = _customHandednessSwitches[row].Get())
                control->Owner().Parent()->SetActive(false);
        // Player, name label and switch are matched by index, so the three must keep the same
        // order. The loop stops at the shorter of the player list and the switch array.
        for (std::size_t i = 0; i < _challengePlayers.size() && i < _customHandednessSwitches.size(); ++i)
        {
            const ChallengePlayer& player = _challengePlayers[i];
            if (engine::Text* name = _handednessPlayerNames[i].Get())
                name->text = player.PlayerName;
            app::CustomSwitch* control = _customHandednessSwitches[i].Get();
            if (control == nullptr)
                continue;
            control->Owner().Parent()->SetActive(true);
            // The low end of the switch means left-handed. Players without a user start at the
            // right-handed end. The switches are set again each time the number page is left, so
            // going back and forward replaces picks made by hand.
            const bool lefty = player.PlayerUser != nullptr && player.PlayerUser->Settings().IsLefty;
            control->SetValue(lefty ? control->minValue : control->maxValue);
        }
        return true;
    }
    if (shown != nullptr && shown == _handnessPanel.Get())
        UpdatePlayerHandedness();
    return true;
}

// Reads the switches by the same convention used to set them, with the minimum as left-handed. A
// player whose row has no switch keeps the handedness from the selection list.
void ChallengeOptions::UpdatePlayerHandedness()
{
    for (std::size_t i = 0; i < _challengePlayers.size() && i < _customHandednessSwitches.size(); ++i)
        if (const app::CustomSwitch* control = _customHandednessSwitches[i].Get())
            _challengePlayers[i].IsLefty = control->Value() <= control->minValue;
}

// Going back runs no checks and stores nothing from the page being left. On the first page the
// index clamps to 0, so the same panel remains.
void ChallengeOptions::PreviousPage()
{
    ShowPanelAt(_panelListIterator - 1);
    UpdateButtons(_gameType == GAME_TYPE::MULTI_PLAYER);
}

// Next follows the validity of the text at each change, while the alert is kept for text that is
// both invalid and non-empty.
void ChallengeOptions::OnChangedInputField(const std::string& text)
{
    const bool valid = app::Validator::IsStringLatin(text);
    SetShown(_alertEventNameMessage, !valid && !text.empty());
    if (CommonChallengeButtonsState* buttons = _commonBtnsState.Get())
        buttons->EnableNextButton(valid);
}

void ChallengeOptions::OnStartGameBtnClick() { SetUpGame(_gameType); }

// Reads the settings panel that fits the game type and passes its values to the matching setup
// step. With unsupported rules or no panel it returns before anything starts.
void ChallengeOptions::SetUpGame(GAME_TYPE gameType)
{
    ChallengeSettingsContainer* settings = SettingsFor(gameType != GAME_TYPE::SINGLE_PLAYER);
    if (settings == nullptr)
        return;
    const GAME_RULES_TYPE rules = SelectedRules();
    // Each of the three setup steps ends in StartGame, so the start callback has already run when
    // the switch is left. The settings panel is read again below and must therefore survive that
    // callback.
    switch (rules)
    {
    case GAME_RULES_TYPE::LongDrive:
        SetUpLongDrive(settings->GetRoundsNumber(), settings->GetDifficulty(), settings->IsShotOrderConsecutive(),
                       settings->IsScoringModeTopScore());
        break;
    case GAME_RULES_TYPE::Bullseye:
        SetUpTargetPractice(settings->GetRoundsNumber(), settings->GetDifficulty(), settings->GetDistance(),
                            settings->IsShotOrderConsecutive(), settings->IsScoringModeTopScore());
        break;
    case GAME_RULES_TYPE::ClosestToPin:
        SetUpClosestToPin(settings->GetRoundsNumber(), settings->GetDistance(), settings->IsShotOrderConsecutive(),
                          settings->IsScoringModeTopScore());
        break;
    default:
        return;
    }
    // Applied once the range has taken the start, as the range's own start step does next frame.
    if (_gameUiHolder != nullptr)
    {
        if (hud::PreAndPostShotPillView* pill = _gameUiHolder->PrePostPill.Get())
            pill->Display(true, static_cast<float>(settings->GetDistance()), rules);
        // Just the single-player settings page supplies a handedness here; in the other flows it
        // belongs to the individual players.
        if (gameType == GAME_TYPE::SINGLE_PLAYER)
            if (hud::GameSettings* gameSettings = _gameUiHolder->GameSettingsView())
                gameSettings->UpdateHandnessValue(settings->IsPlayerLefty());
    }
}

// The members must be filled before StartGame, because its callback may read them at once.
void ChallengeOptions::SetUpLongDrive(int rounds, int difficulty, bool consecutive, bool topScore)
{
    _numberOfRounds = rounds;
    _isShotOrderConsecutive = consecutive;
    _isScoringModeTopScore = topScore;
    // Turns the step into a fairway width: 1 gives 125 - 25 = 100, 2 gives 75 and 3 gives 50. Any
    // other step leaves the previous width as it was.
    if (difficulty >= 1 && difficulty <= 3)
        _longDriveDifficulty = 125 - 25 * difficulty;
    StartGame();
}

void ChallengeOptions::SetUpTargetPractice(int rounds, int difficulty, int distanceYards, bool consecutive,
                                           bool topScore)
{
    _numberOfRounds = rounds;
    _isShotOrderConsecutive = consecutive;
    _isScoringModeTopScore = topScore;
    _yardsToPin = distanceYards;
    // The panel counts difficulties from 1 and the enum value is one lower, so 1, 2 and 3 become
    // 0, 1 and 2. A number outside that range keeps the earlier difficulty.
    if (difficulty >= 1 && difficulty <= 3)
        _targetDifficulty = static_cast<TARGET_DIFFICULTY>(difficulty - 1);
    StartGame();
}

// Takes no difficulty: the distance alone describes the target, and the stored long-drive and
// target difficulties are left alone.
void ChallengeOptions::SetUpClosestToPin(int rounds, int distanceYards, bool consecutive, bool topScore)
{
    _numberOfRounds = rounds;
    _isShotOrderConsecutive = consecutive;
    _isScoringModeTopScore = topScore;
    _yardsToPin = distanceYards;
    StartGame();
}

// Finishes the choice and then announces it. The handedness is copied and the screen hidden before
// the callback, so code run by it sees the final player data. NewGame shows the anchors again.
void ChallengeOptions::StartGame()
{
    // The single player plays with the handedness chosen on the settings page.
    if (_gameType == GAME_TYPE::SINGLE_PLAYER && !_challengePlayers.empty())
        if (const ChallengeSettingsContainer* settings = SettingsFor(false))
            _challengePlayers.front().IsLefty = settings->IsPlayerLefty();
    SetShown(_anchors, false);
    if (OnGameStartedCallback)
        OnGameStartedCallback(true);
}

// The shutdown flag is raised before the callback, so whatever the callback runs already sees it
// set.
void ChallengeOptions::ExitSession()
{
    // No arming here: the range's shutdown leaves the device disarmed while no game runs.
    if (_gameModel != nullptr)
        _gameModel->IsShutDown = true;
    if (OnExitSessionCallback)
        OnExitSessionCallback();
}

// Raises the shutdown flag and nothing more; the page index, players and settings remain until
// NewGame or a new choice replaces them.
void ChallengeOptions::Reset()
{
    if (_gameModel != nullptr)
        _gameModel->IsShutDown = true;
}

// Changes visibility alone and leaves the page index where it was.
void ChallengeOptions::SettingsToToggles()
{
    SetShown(_handnessPanel, true);
    SetShown(_closestToPinSettingMulti, false);
    SetShown(_longDriveSettingsMulti, false);
    SetShown(_targetPracticeSettingsMulti, false);
}

TurnOrderTypes ChallengeOptions::GetTurnOrderType() const
{
    return _isShotOrderConsecutive ? TurnOrderTypes::Consecutive : TurnOrderTypes::Alternate;
}

data::ChallengeScoringModes ChallengeOptions::GetScoringMode() const
{
    return _isScoringModeTopScore ? data::ChallengeScoringModes::TopScore : data::ChallengeScoringModes::Cumulative;
}

// Builds a fresh setup from the current members, so it reflects the last started choice only after
// one of the setup steps has stored it. For an event the player list is normally empty at this
// point, as players join later.
ChallengeSessionSetup ChallengeOptions::SessionSetup() const
{
    ChallengeSessionSetup setup;
    setup.rules = SelectedRules();
    setup.playersType = _gameType;
    setup.order = GetTurnOrderType();
    setup.scoringMode = GetScoringMode();
    setup.rounds = _numberOfRounds;
    // Long drive has no pin, so its distance is forced to 0; `_yardsToPin` may still hold a value
    // from another challenge.
    setup.distanceToPinYards = setup.rules == GAME_RULES_TYPE::LongDrive ? 0.0f : static_cast<float>(_yardsToPin);
    // The list size before each insertion becomes the player's number, so three players get 0, 1
    // and 2 in turn order.
    for (const ChallengePlayer& player : _challengePlayers)
        setup.players.emplace_back(static_cast<int>(setup.players.size()), player.PlayerName, player.ShortName,
                                   player.IsLefty, std::string(), player.PlayerColor, player.IsGuest(),
                                   player.PlayerUser);
    return setup;
}

// A missing input field reads as an empty name.
std::string ChallengeOptions::GetEventName() const
{
    const engine::InputField* input = _inputFieldEventName.Get();
    return input != nullptr ? input->GetText() : std::string();
}

// A missing toggle means that no email is required.
bool ChallengeOptions::IsEventEmailRequired() const
{
    const engine::Toggle* toggle = _toggleEventEmail.Get();
    return toggle != nullptr && toggle->IsOn();
}

// Rows count from 0 and a row outside the range gives null, as does an unset switch, so callers
// need a check in either case.
app::CustomSwitch* ChallengeOptions::HandednessSwitch(int row) const
{
    if (row < 0 || row >= MaxPlayersNumber)
        return nullptr;
    return _customHandednessSwitches[static_cast<std::size_t>(row)].Get();
}

// After cloning, the references still name objects of the source screen; each is exchanged for its
// counterpart in the copy. The panel lists hold their own references and need the same treatment,
// or the copy would switch the source's pages. A new reference member has to be added here too.
void ChallengeOptions::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    for (PanelList* list : {&_panelListSP, &_panelListMP, &_panelListEvent})
        for (engine::Ref<engine::SceneObject>& panel : *list)
            panel = map.Remap(panel);
    for (engine::Ref<engine::SceneObject>* object :
         {&_playerSelectPanel, &_numPlayersPanel, &_handnessPanel, &_eventNamePanel, &_closestToPinHeader,
          &_longDriveHeader, &_targetPracticeHeader, &_anchors, &_alertEventNameMessage})
        *object = map.Remap(*object);
    for (engine::Ref<ChallengeSettingsContainer>* panel :
         {&_closestToPinSetting, &_longDriveSettings, &_targetPracticeSettings, &_closestToPinSettingMulti,
          &_longDriveSettingsMulti, &_targetPracticeSettingsMulti})
        *panel = map.Remap(*panel);
    _inputFieldEventName = map.Remap(_inputFieldEventName);
    _toggleEventEmail = map.Remap(_toggleEventEmail);
    for (engine::Ref<engine::Text>& name : _handednessPlayerNames)
        name = map.Remap(name);
    for (engine::Ref<app::CustomSwitch>& control : _customHandednessSwitches)
        control = map.Remap(control);
    _commonBtnsState = map.Remap(_commonBtnsState);
    _playerSelection = map.Remap(_playerSelection);
}

} // namespace games::challenges
