/*
 * Runs a range challenge from the options screen to exit, keeping what is common to every
 * challenge type here and handing the rest to a ChallengeGameType. The constructor hooks the
 * object into five simulation controllers and opens the options, whose start callback stores the
 * choice that SetUp turns into a session, a pin position and a leaderboard. A turn then goes
 * through PrepareTee, TakeShot and PostShot, which ends the turn in the session and reports game
 * over when the session says so. The session owns turns and scores, while the game model keeps its
 * own player list with the clubs chosen during play, so resets must bring the two together. Much
 * of the UI is optional and is tested for null before use.
 */
#include "games/challenges/range/ChallengesGameController.h"

#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/screens/ScreenController.h"
#include "app/settings/UnitsConverter.h"
#include "data/Activity.h"
#include "data/User.h"
#include "device/service/IMorvaneSW.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "games/challenges/ChallengeStorage.h"
#include "games/challenges/hud/LeaderboardMenuView.h"
#include "games/challenges/hud/MiniScoreBoardManager.h"
#include "games/challenges/hud/NextPlayerPopUp.h"
#include "games/challenges/hud/RoundsAndTurnsView.h"
#include "games/challenges/leaderboard/ChallengeLeaderboard.h"
#include "games/challenges/range/ChallengeGameTypes.h"
#include "games/challenges/setup/ChallengeOptions.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "hud/PanelFade.h"
#include "hud/PauseMenu.h"
#include "hud/views/GameExitPanelView.h"
#include "hud/views/PreAndPostShotPillView.h"
#include "simulation/clubs/Club.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/RangeDevice.h"
#include "simulation/game/controllers/ActivityContoller.h"
#include "simulation/game/controllers/BallController.h"
#include "simulation/game/controllers/GameController.h"
#include "simulation/game/controllers/SetupController.h"
#include "simulation/game/controllers/ShotController.h"
#include "simulation/game/controllers/TeeController.h"
#include "simulation/game/controllers/TurnController.h"
#include "simulation/game/controllers/WatchController.h"
#include "simulation/game/models/ActivityModel.h"
#include "simulation/game/models/BallModel.h"
#include "simulation/game/models/ChallengeGameModel.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/game/models/TeeModel.h"
#include "simulation/game/models/TimerModel.h"
#include "simulation/range/CBall.h"
#include "simulation/range/DistanceLineManager.h"
#include "simulation/range/PinView.h"
#include "simulation/range/TracerManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace games::challenges
{

namespace
{

constexpr int kOneTracer = 1;

// Works byte by byte, so a multi-byte letter in a nickname is not treated as one letter.
std::string UpperCase(std::string text)
{
    // The unsigned char parameter matters: passing a negative char to std::toupper is undefined
    // behaviour.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// An empty text counts as blank too, because std::all_of is true for an empty range.
// PlayersForSetup relies on this to replace an empty nickname as well as one made of spaces.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

app::ScreenController* Screens() { return app::ScreenController::Instance(); }

} // namespace

// Gathers the answers of the options screen in one value, so that setup, turns and a repeated game
// read the choice and not the screen. Handedness comes in as an argument because it is taken from
// the game settings, and only the single player setup uses it; the other players bring their own.
ChallengeSetupChoice ChallengeSetupChoice::From(const ChallengeOptions& options, bool singlePlayerLefty)
{
    ChallengeSetupChoice choice;
    choice.playersType = options.GameType();
    choice.order = options.GetTurnOrderType();
    choice.scoringMode = options.GetScoringMode();
    choice.rounds = options.GetNumberOfRounds();
    choice.yardsToPin = options.GetYardsToPin();
    choice.longDriveWidth = options.GetDifficultyLongDrive();
    choice.targetDifficulty = options.GetDifficultyTarget();
    choice.eventName = options.GetEventName();
    choice.eventEmailRequired = options.IsEventEmailRequired();
    choice.players = options.Players();
    choice.singlePlayerLefty = singlePlayerLefty;
    return choice;
}

// Wires the challenge into the simulation and shows the options. The UI holder, its views and the
// watch controller may be null, but the models and the other controllers are used without a test
// and must be given. The callbacks set here capture this object, so they may run only while it
// lives.
ChallengesGameController::ChallengesGameController(simulation::CGameManager& gameManager,
                                                   const Collaborators& collaborators)
    : _gameManager(gameManager), _c(collaborators)
{
    hud::GameUIHolder* ui = _c.gameUiHolder;
    if (ui != nullptr)
        if (hud::PanelFade* fade = ui->PanelFade_.Get())
            fade->FadeOut();
    // The model gets a bare pointer to the session's card, valid only as long as this controller;
    // the destructor takes it back.
    _c.challengeGameModel->ScoreCard = &_session.MutableScoreCard();
    if (MiniScoreBoardManager* board = MiniBoard())
        board->Init();
    // These hooks are how the five controllers reach the challenge. The destructor clears the same
    // five, so a hook added here needs its counterpart there.
    _c.gameController->Challenge = this;
    _c.teeController->Challenge = this;
    _c.shotController->Challenge = this;
    _c.turnController->Challenge = this;
    _c.setupController->Challenge = this;
    _distanceLine = engine::SceneObject::FindObjectOfType<simulation::DistanceLineManager>(true);
    if (_c.watchController != nullptr)
    {
        _c.watchController->leaderboardMenuView = Menu();
        _c.watchController->distanceLineManager = _distanceLine;
    }

    if (ChallengeOptions* options = Options())
    {
        // Set before the screen is shown, so that a start from it reaches OnGameStarted, which
        // takes over the choice and marks the game ready.
        options->OnGameStartedCallback = [this](bool started) { OnGameStarted(started); };
        options->InitialSetUp(ui, _c.gameTypeModel, _c.gameModel);
        if (app::ScreenController* screens = Screens())
            screens->ShowScreen<ChallengeOptions>(false, app::ShowScreenMode::ClearHistory);
        else
            options->Show();
        options->NewGame();
    }
    // MovePinToDistance measures from this position, so it must be stored before SetUp runs. With
    // no tagged tee the model keeps the value it had.
    if (engine::SceneObject* tee = engine::SceneObject::FindWithTag("Tee"))
        _c.teeModel->TeePosition = tee->GetTransform().Position();
    if (ChallengeLeaderboard* leaderboard = Leaderboard())
    {
        leaderboard->InitShow();
        leaderboard->Init(_c.flightDataStorage, _c.gameTypeModel, _c.gameModel);
        leaderboard->OnStartedEventPlayerCallback =
            [this](const std::string& name, const std::string& shortName, bool isLefty, bool isGuest, data::User* user,
                   const engine::Color& color, const std::string& email)
        { _c.gameController->AddNewPlayer(name, shortName, isLefty, isGuest, user, color, email); };
        leaderboard->OnCloseButtonClickedCallback = [this] { _c.gameController->RequestExitGame(); };
        leaderboard->DisplayScreen(false);
    }
    // The leaderboard is looked up when the callback runs, not captured, so a missing one makes
    // the callback do nothing.
    if (LeaderboardMenuView* menu = Menu())
        menu->Init(
            [this]
            {
                if (ChallengeLeaderboard* leaderboard = Leaderboard())
                    leaderboard->DisplayScreen(true);
            },
            ui);
    _c.simulationManager->SetBallTracerHasColor(true);
    _popUp = NextPlayerPopUp::Create();
    // The numeric panel shows the challenge's two readouts in place of the practice card.
    if (hud::NumericDisplays* displays = ui != nullptr ? ui->NumericDisplaysView() : nullptr)
        displays->SetPanels();
}

// Withdraws the pointers the constructor handed out, since the controllers and models can outlive
// this object.
ChallengesGameController::~ChallengesGameController()
{
    // Only a hook that still points here is cleared; one already taken over by another challenge
    // is left alone. The score card pointer below is treated the same way.
    for (simulation::IChallengeGame** hook :
         {&_c.gameController->Challenge, &_c.teeController->Challenge, &_c.shotController->Challenge,
          &_c.turnController->Challenge, &_c.setupController->Challenge})
        if (*hook == this)
            *hook = nullptr;
    if (_c.watchController != nullptr)
    {
        _c.watchController->WatchShotDelegate = nullptr;
        _c.watchController->leaderboardMenuView = nullptr;
        _c.watchController->distanceLineManager = nullptr;
    }
    if (_c.challengeGameModel != nullptr && _c.challengeGameModel->ScoreCard == &_session.MutableScoreCard())
        _c.challengeGameModel->ScoreCard = nullptr;
}

// Takes ownership of the type and destroys any earlier one. Until this is called there is no type:
// Rules falls back on the game type model and the type's own steps are skipped.
void ChallengesGameController::Init(std::unique_ptr<ChallengeGameType> type) { _type = std::move(type); }

simulation::GAME_RULES_TYPE ChallengesGameController::Rules() const
{
    return _type ? _type->Rules() : _c.gameTypeModel->CurrentGameType();
}

bool ChallengesGameController::IsMetric() const { return app::UnitsConverter::Instance().IsMetricsEnabled(); }

// An event is not multiplayer here, although it can have several players. The next player pop-up
// and the best ball markers therefore do not appear in events.
bool ChallengesGameController::IsMultiPlayer() const
{
    return _choice.playersType == simulation::GAME_TYPE::MULTI_PLAYER;
}

bool ChallengesGameController::IsEvent() const { return _choice.playersType == simulation::GAME_TYPE::EVENT; }

// Like the five view accessors that follow, gives null when there is no UI holder or the holder's
// reference is empty, so callers must test the result.
ChallengeOptions* ChallengesGameController::Options() const
{
    return _c.gameUiHolder != nullptr ? _c.gameUiHolder->ChallengeOptions_.Get() : nullptr;
}

ChallengeLeaderboard* ChallengesGameController::Leaderboard() const
{
    return _c.gameUiHolder != nullptr ? _c.gameUiHolder->ChallengeLeaderboard_.Get() : nullptr;
}

LeaderboardMenuView* ChallengesGameController::Menu() const
{
    return _c.gameUiHolder != nullptr ? _c.gameUiHolder->LeaderboardMenuView_.Get() : nullptr;
}

MiniScoreBoardManager* ChallengesGameController::MiniBoard() const
{
    return _c.gameUiHolder != nullptr ? _c.gameUiHolder->MiniScoreBoardManager_.Get() : nullptr;
}

RoundsAndTurnsView* ChallengesGameController::RoundsStrip() const
{
    return _c.gameUiHolder != nullptr ? _c.gameUiHolder->RoundsAndTurnsView_.Get() : nullptr;
}

hud::PreAndPostShotPillView* ChallengesGameController::Pill() const
{
    return _c.gameUiHolder != nullptr ? _c.gameUiHolder->PrePostPill.Get() : nullptr;
}

// The count goes up on each request, even when no device service is there to receive it.
void ChallengesGameController::DisarmBox()
{
    ++_disarmCount;
    if (device::IMorvaneSW* service = simulation::RangeDevice::Service())
        service->DisarmBox();
}

void ChallengesGameController::ShowDials(bool show)
{
    if (_c.gameUiHolder != nullptr)
        if (engine::SceneObject* dials = _c.gameUiHolder->UiDialsParent.Get())
            dials->SetActive(show);
}

// ---- Setup ------------------------------------------------------------------------------------------

void ChallengesGameController::OnGameStarted(bool started)
{
    // Without an options screen the earlier choice stays as it is and _hasChoice is not set, which
    // SetUp later logs.
    if (ChallengeOptions* options = Options())
    {
        // The holder needs no test here, because Options returns a view only when the holder
        // exists.
        const hud::GameSettings* settings = _c.gameUiHolder->GameSettingsView();
        _choice = ChallengeSetupChoice::From(*options, settings != nullptr && settings->IsHandnessLefty());
        _hasChoice = true;
    }
    PrepareViewsForChoice();
    // Set last, so the choice is stored and the views match it before the game can be seen as
    // ready.
    _c.gameModel->IsReadyForGameStart = started;
}

void ChallengesGameController::PrepareViewsForChoice()
{
    // The rounds strip is built for the chosen rounds (rebuilt for a new game); the leaderboard
    // starts empty.
    if (RoundsAndTurnsView* strip = RoundsStrip())
    {
        if (_stripBuilt)
            strip->ReInit(_choice.rounds);
        else
            strip->Init(_choice.rounds, _c.gameTypeModel);
        _stripBuilt = true;
    }
    if (ChallengeLeaderboard* leaderboard = Leaderboard())
        leaderboard->InitShow();
}

// Builds the player list from the stored choice. An event gives an empty list on purpose: its
// players join one at a time through AddNewPlayer, so callers must accept a game with nobody in
// it.
std::vector<simulation::PLAYER> ChallengesGameController::PlayersForSetup() const
{
    std::vector<simulation::PLAYER> players;
    switch (_choice.playersType)
    {
    case simulation::GAME_TYPE::SINGLE_PLAYER:
    {
        data::User* user =
            accounts::LoginManager::IsUserLoggedIn() ? accounts::LoginManager::CurrentUserData() : nullptr;
        const std::string fallback = app::LocalizationManager::GetLocalizedString("ChallengesMisc_Player") + "1";
        // A nickname such as "sam" becomes "SAM"; a blank one, or no logged-in user, gives the
        // localized word for player followed by "1".
        const std::string name = user != nullptr && !IsBlank(user->NickName) ? UpperCase(user->NickName) : fallback;
        players.emplace_back(0, name, "1", _choice.singlePlayerLefty, "", engine::Color::Clear(), user == nullptr,
                             user);
        break;
    }
    case simulation::GAME_TYPE::MULTI_PLAYER:
        // The id is the list size before the player is added, so ids run 0, 1, 2 in the order of
        // the options screen.
        for (const ChallengePlayer& chosen : _choice.players)
            players.emplace_back(static_cast<int>(players.size()), chosen.PlayerName, chosen.ShortName, chosen.IsLefty,
                                 "", chosen.PlayerColor, chosen.IsGuest(), chosen.PlayerUser);
        break;
    case simulation::GAME_TYPE::EVENT:
        break;
    }
    return players;
}

// Starts the session from the choice and then copies its players to the game model. The session
// must start first, because the model, the stored activity and later the leaderboard are filled
// from it.
void ChallengesGameController::ChallengeGameSetup()
{
    if (hud::ClubPopUpManager* clubs = _c.gameUiHolder != nullptr ? _c.gameUiHolder->ClubPopUpManager_.Get() : nullptr)
        clubs->SetClub(simulation::Club::UndefinedClubInfo());
    const simulation::GAME_RULES_TYPE rules = Rules();
    ChallengeSessionSetup setup;
    setup.rules = rules;
    setup.playersType = _choice.playersType;
    setup.order = _choice.order;
    setup.scoringMode = _choice.scoringMode;
    setup.rounds = _choice.rounds;
    // Long drive has no pin to aim at, so its distance is stored as 0; the other types keep the
    // chosen yards, for example 150 as 150.0.
    setup.distanceToPinYards =
        rules == simulation::GAME_RULES_TYPE::LongDrive ? 0.0f : static_cast<float>(_choice.yardsToPin);
    setup.players = PlayersForSetup();
    _session.Start(setup);

    _c.gameModel->GamePlayersType = _choice.playersType;
    _c.gameModel->Players = _session.Players();
    // The entries are keyed by player number, so those of an earlier game would otherwise compete
    // with the new players' shots.
    _c.challengeGameModel->BestShotsScore.clear();

    // An activity is started only for a logged-in user who has none open. The pointer is read
    // again below, so a newly started activity is labelled as well, and with no activity nothing
    // is stored.
    if (accounts::LoginManager::IsUserLoggedIn() && !_c.activityModel->Activity)
        _c.activityController->StartActivity();
    if (data::Activity* activity = _c.activityModel->Activity.get())
    {
        ChallengeActivitySetup stored;
        stored.playersType = _choice.playersType;
        stored.scoringMode = _session.Setup().scoringMode;
        stored.yardsToPin = setup.distanceToPinYards;
        stored.eventName = _choice.eventName;
        ChallengeStorage::ApplySetup(*activity, stored);
    }
    if (MiniScoreBoardManager* board = MiniBoard())
        board->SetUp(_choice.playersType == simulation::GAME_TYPE::SINGLE_PLAYER);
}

// Needs a started session, because player count, scoring mode and card all come from it. The card
// is passed by address, so the leaderboard refers to the session's own card.
void ChallengesGameController::SetUpLeaderboard()
{
    ChallengeLeaderboard* leaderboard = Leaderboard();
    if (leaderboard == nullptr)
        return;
    leaderboard->SetUp(static_cast<int>(_session.Players().size()), _choice.rounds, Rules(), &Card(),
                       _session.Setup().scoringMode, _choice.playersType, _choice.eventName,
                       Card().DistanceToPin, _choice.eventEmailRequired);
}

// The order matters. The pin is moved before the type sets up its field, the session starts before
// the type's own setup, and the leaderboard comes after both because it is given the finished card
// and its pin distance.
void ChallengesGameController::SetUp()
{
    // A missing choice is only logged; the setup goes on with the values that _choice holds.
    if (!_hasChoice)
        app::AppLog::LogWarning("The challenge starts without a setup choice; the defaults are played");
    const simulation::GAME_RULES_TYPE rules = Rules();
    if (rules != simulation::GAME_RULES_TYPE::LongDrive)
        MovePinToDistance(static_cast<float>(_choice.yardsToPin));
    ChallengeGameSetup();
    if (_type)
        _type->ModeSetUp();
    SetUpLeaderboard();
    if (hud::PreAndPostShotPillView* pill = Pill())
        pill->Setup(rules);
    ShowDials(false);
}

// Slides the pin along the line from the tee through its present position until it is the given
// number of yards away, converting to metres with 0.9144. With the tee at the origin and the pin
// at z = 100, 150 yards puts it at z = 137.16. The direction on the range is kept and the height
// is set to 0.
void ChallengesGameController::MovePinToDistance(float yards)
{
    simulation::PinView* pinView = _c.pinView;
    engine::SceneObject* pin = pinView != nullptr ? pinView->pinAndFlag : nullptr;
    if (pin != nullptr)
    {
        const engine::Vector3 tee = _c.teeModel->TeePosition;
        engine::Vector3 direction = pin->GetTransform().Position() - tee;
        const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
        // A pin standing on the tee has no direction, and dividing by its length would give
        // invalid coordinates. The zero vector leaves the pin at the tee instead.
        direction = length <= 0.00001f ? engine::Vector3{} : direction * (1.0f / length);
        engine::Vector3 position = tee + direction * (yards * 0.9144f);
        position.y = 0.0f;
        pin->GetTransform().SetPosition(position);
    }
    // Stored even when there is no pin object, because the pill and the stored score read the
    // distance from here.
    _distanceToPinYards = yards;
}

void ChallengesGameController::DoPillPreShot()
{
    if (hud::PreAndPostShotPillView* pill = Pill())
        pill->Display(true, _distanceToPinYards, Rules());
}

// ---- Turns ------------------------------------------------------------------------------------------

bool ChallengesGameController::PrepareTee()
{
    // GameOver acts on this flag. Left set, it would make the next game over look like another
    // player joining.
    _c.gameModel->IsNewPlayerAdded(false);
    // Lets the next game over disarm the device once more.
    _endShown = false;
    if (_c.gameModel->IsReplay)
        _c.gameController->CleanUpReplay();
    if (RoundsAndTurnsView* strip = RoundsStrip())
        strip->Show(false);
    // With no turn left, no ball is created and false is returned, so the type's tee step does not
    // run.
    if (_session.IsComplete())
    {
        _c.gameController->SetGameOver();
        return false;
    }
    if (_choice.playersType != simulation::GAME_TYPE::SINGLE_PLAYER)
    {
        // The game model's players carry the club each one last chose in the club picker.
        if (const simulation::PLAYER* player = GamePlayerOnTurn())
        {
            // The settings view is preferred for handedness; the simulation is told directly only
            // when that view is missing.
            if (hud::GameSettings* settings = _c.gameUiHolder != nullptr ? _c.gameUiHolder->GameSettingsView() : nullptr)
                settings->UpdateHandnessValue(player->IsLHanded());
            else
                _c.simulationManager->UpdateHMPlayerHandedness(player->IsLHanded());
            if (hud::ClubPopUpManager* clubs =
                    _c.gameUiHolder != nullptr ? _c.gameUiHolder->ClubPopUpManager_.Get() : nullptr)
                clubs->SetClub(player->SelectedClub());
        }
    }
    if (LeaderboardMenuView* menu = Menu())
    {
        menu->Owner().SetActive(true);
        if (!menu->AreButtonsActive())
            menu->SetButtonsActive(true);
        if (menu->AreDistancePanelsActive())
            menu->SetDistancePanelsActive(false);
    }
    if (MiniScoreBoardManager* board = MiniBoard())
        board->Display(!IsEvent());
    // Comes after the completion test, so a finished game gets no new ball, and before the type's
    // tee step.
    _c.ballController->CreateNewBall();
    if (_type)
        return _type->PrepareTee();
    return true;
}

// Returns false until the simulation reports a launched ball, then clears the screen for the
// flight and returns true. Until then it drives the timer of the next player pop-up: the pop-up is
// shown while the timer is ready, in multiplayer only, and taken down when it is done. PostShot
// resets the timer for the following turn.
bool ChallengesGameController::TakeShot()
{
    simulation::CKitchenTimer& nextUp = _c.timerModel->KtWatchNextUp;
    if (nextUp.CurrentState() == simulation::CKitchenTimer::COUNTER_STATE::READY)
    {
        if (IsMultiPlayer() && _popUp != nullptr)
            if (const simulation::PLAYER* player = _session.CurrentPlayer())
                _popUp->SetPlayerFade(app::LocalizationManager::GetLocalizedString("ChallengesMisc_Round") + " " +
                                          std::to_string(_session.Turns().CurrentRound),
                                      player->Name());
        nextUp.UpdateDeltaTime();
    }
    if (nextUp.CurrentState() == simulation::CKitchenTimer::COUNTER_STATE::DONE)
    {
        if (_popUp != nullptr)
            _popUp->TurnOffPopUp();
        nextUp.DoOnce();
    }
    nextUp.UpdateDeltaTime();
    if (!_c.simulationManager->ballLaunched())
        return false;
    // No replay is offered while a ball is in flight; PostShot makes it available again.
    _c.gameModel->IsReplayAvailable = false;
    if (ChallengeLeaderboard* leaderboard = Leaderboard(); leaderboard != nullptr && leaderboard->IsActive())
        leaderboard->DisplayScreen(false);
    if (RoundsAndTurnsView* strip = RoundsStrip())
        strip->Show(false);
    if (MiniScoreBoardManager* board = MiniBoard())
        board->Display(false);
    ShowDials(false);
    if (hud::PreAndPostShotPillView* pill = Pill())
        pill->Owner().SetActive(false);
    if (_c.gameUiHolder != nullptr)
        if (engine::SceneObject* clubs = _c.gameUiHolder->UiClubSelect.Get())
            clubs->SetActive(false);
    if (LeaderboardMenuView* menu = Menu())
        menu->SetAllActive(false);
    if (_c.tracerManager != nullptr)
        _c.tracerManager->ChangeTracerDisplay(kOneTracer);
    return true;
}

// Turns count players from 1 and the list from 0, so CurrentPlayer 2 reads index 1. The game
// model's entry is preferred because it carries the chosen club; if the number is outside the
// list, as when nobody has joined yet, the session's own current player is returned.
const simulation::PLAYER* ChallengesGameController::GamePlayerOnTurn() const
{
    const int index = _session.Turns().CurrentPlayer - 1;
    const std::vector<simulation::PLAYER>& players = _c.gameModel->Players;
    if (index < 0 || static_cast<std::size_t>(index) >= players.size())
        return _session.CurrentPlayer();
    return &players[static_cast<std::size_t>(index)];
}

void ChallengesGameController::RecordScore(float cardScore) { _session.RecordScore(cardScore); }

// Writes the score to storage, while RecordScore puts it on the session's card. The two take
// separate values, so the stored score can differ from the one on the card.
void ChallengesGameController::UpdateChallengeScore(float storedScore)
{
    // The local variable keeps hold of the flight while its raw pointer is in use below.
    const auto newest = _c.flightDataStorage->GetMostRecentFlight();
    ChallengeStorage::UpdateChallengeScore(storedScore, _distanceToPinYards, Rules(), newest.get(),
                                           _c.activityModel->Activity != nullptr);
}

// Works from the current turn, so PostShot calls it before ending that turn.
void ChallengesGameController::PopulateLeaderboard()
{
    ChallengeLeaderboard* leaderboard = Leaderboard();
    if (leaderboard == nullptr)
        return;
    const ChallengesTurnModel& turns = _session.Turns();
    // Counts the turns up to and including the current one. With 3 players, round 2 and player 2
    // on turn, that is 2 + 3 * (2 - 1) = 5.
    const int entries = turns.CurrentPlayer + turns.PlayersCount * (turns.CurrentRound - 1);
    const simulation::GAME_RULES_TYPE rules = Rules();
    leaderboard->PopulateLeaderboard(entries, ChallengeSession::IsDescending(rules),
                                     ChallengeSession::PointsTypeFor(rules));
}

// Closes a watched shot, whether live or a replay. The screen and the timer are reset for both,
// but only a live shot is tagged and ends the turn.
void ChallengesGameController::PostShot()
{
    // A replay adds no new result, so the leaderboard is not filled again for it. Bullseye is left
    // out here for live shots as well.
    if (Rules() != simulation::GAME_RULES_TYPE::Bullseye && !_c.gameModel->IsReplay)
        PopulateLeaderboard();
    _c.gameModel->IsReplayAvailable = true;
    if (_c.gameUiHolder != nullptr)
        if (hud::PanelFade* fade = _c.gameUiHolder->PanelFade_.Get())
            fade->FadeOut();
    if (hud::PreAndPostShotPillView* pill = Pill())
        pill->Owner().SetActive(false);
    _c.timerModel->KtWatchNextUp.Reset();
    // Without this return, watching a replay would tag the newest flight again and use up another
    // turn.
    if (_c.gameModel->IsReplay)
        return;
    const auto newest = _c.flightDataStorage->GetMostRecentFlight();
    // Must come before EndTurn, while the session's current player is still the one who hit the
    // ball. In a single player game no tag is written.
    if (_choice.playersType != simulation::GAME_TYPE::SINGLE_PLAYER)
        if (const simulation::PLAYER* player = _session.CurrentPlayer())
            ChallengeStorage::TagShotWithPlayer(*player, newest.get(), _c.activityModel->Activity != nullptr);
    if (_session.EndTurn())
        _c.gameController->SetGameOver();
}

// Keeps one marked ball per player in multiplayer, replacing it only when the last shot was
// better. It reads the previous player, so it belongs after the turn has ended.
void ChallengesGameController::SetNextTurn()
{
    if (!IsMultiPlayer())
        return;
    // The best ball of the player whose turn ended: higher is better for long drive only.
    const int player = _session.Turns().PrevPlayer;
    const float score = _c.challengeGameModel->LastShotScore;
    auto& best = _c.challengeGameModel->BestShotsScore;
    const auto found = best.find(player);
    const bool higherIsBetter = Rules() == simulation::GAME_RULES_TYPE::LongDrive;
    // The comparison is strict, so an equal score keeps the earlier ball. In long drive 260
    // replaces 250; in closest to pin 4.0 does not replace 3.2.
    if (found != best.end() && !(higherIsBetter ? score > found->second.first : score < found->second.first))
        return;
    // The old marker has to be hidden before the entry is overwritten, since the reference to its
    // ball is lost after that.
    if (found != best.end())
        if (simulation::CBall* previous = found->second.second.Get())
            previous->HideMarker();
    simulation::CBall* ball = _c.ballModel->CurrentBall.Get();
    // The score is kept even when there is no current ball, so later shots are still compared with
    // it; only the marker is left out.
    best[player] = {score, engine::Ref<simulation::CBall>(ball)};
    const std::vector<simulation::PLAYER>& players = _c.gameModel->Players;
    if (ball == nullptr || player < 1 || static_cast<std::size_t>(player) > players.size())
        return;
    // Player numbers start at 1, so player 1 is entry 0; the range was tested just above.
    const simulation::PLAYER& shooter = players[static_cast<std::size_t>(player - 1)];
    ball->SetupMarker(shooter.Name(), std::to_string(player), shooter.PlayerColor(), shooter.IsGuest());
    ball->ShowMarker();
}

// ---- Game over, exit, new and repeat ---------------------------------------------------------------

bool ChallengesGameController::IsExitPanelOrLeaderboardOpen() const
{
    // GameOver uses this to avoid showing the end leaderboard again while it, or the exit panel,
    // is already open.
    const hud::GameExitPanelView* panel = _c.gameUiHolder != nullptr ? _c.gameUiHolder->GameExitPanel.Get() : nullptr;
    const ChallengeLeaderboard* leaderboard = Leaderboard();
    return (panel != nullptr && panel->IsActive()) || (leaderboard != nullptr && leaderboard->IsActive());
}

// Clears only what is on the screen and leaves the session's turns and scores alone. ResetGame and
// the arrival of an event player share it.
void ChallengesGameController::ResetChallengeUi()
{
    if (RoundsAndTurnsView* strip = RoundsStrip())
    {
        strip->Reset();
        strip->Show(false);
    }
    if (MiniScoreBoardManager* board = MiniBoard())
        board->ClearRows();
    if (ChallengeLeaderboard* leaderboard = Leaderboard())
        leaderboard->DisplayScreen(false);
}

// Returns true once the next step is known (play again, a new game or a joined player) and false
// while the end screen should stay.
bool ChallengesGameController::GameOver()
{
    simulation::GameModel& model = *_c.gameModel;
    if (model.IsPlayAgain() || model.IsNewGame())
        return true;
    // The finished state and the timers are cleared so that play can go on with the joined player.
    // The new player flag itself stays set here; PrepareTee clears it.
    if (model.IsNewPlayerAdded())
    {
        // The walk-up player of an event starts from round 1.
        ResetChallengeUi();
        model.IsGameOver = false;
        _c.timerModel->KtWatchBall.Reset();
        _c.timerModel->KtWatchWinnerScreen.Reset();
        _c.timerModel->KtWatchNextUp.Reset();
        model.IsNewGame(false);
        model.IsPlayAgain(false);
        if (hud::ClubPopUpManager* clubs =
                _c.gameUiHolder != nullptr ? _c.gameUiHolder->ClubPopUpManager_.Get() : nullptr)
            clubs->SetClub(simulation::Club::UndefinedClubInfo());
        return true;
    }
    // If the leaderboard is closed without choosing a next step, the following call shows it
    // again.
    if (!IsExitPanelOrLeaderboardOpen())
    {
        if (LeaderboardMenuView* menu = Menu())
            menu->SetAllActive(false);
        if (MiniScoreBoardManager* board = MiniBoard())
            board->Display(false);
        if (ChallengeLeaderboard* leaderboard = Leaderboard())
            leaderboard->ShowEndLeaderboard();
        // This block can run several times for one game over, but the device is disarmed only the
        // first time. PrepareTee clears _endShown for the next game.
        if (!_endShown)
            DisarmBox();
        _endShown = true;
    }
    return false;
}

// Restarts the challenge with the same setup and players. The session is repeated first, and its
// fresh player list then replaces the one in the game model.
void ChallengesGameController::ResetGame()
{
    ResetChallengeUi();
    if (ChallengeLeaderboard* leaderboard = Leaderboard())
        leaderboard->ResetUI();
    _session.Repeat();
    // The same players again, each keeping the club they last chose.
    std::vector<simulation::PLAYER> players = _session.Players();
    // The session's players do not carry the clubs chosen during play, so each is matched with its
    // entry in the model and given that club. This must happen before the model's list is
    // overwritten below.
    for (simulation::PLAYER& player : players)
        for (const simulation::PLAYER& previous : _c.gameModel->Players)
            if (previous == player)
                player.SetClub(previous.SelectedClub());
    _c.gameModel->Players = std::move(players);
    _c.challengeGameModel->BestShotsScore.clear();
    // The default reset began a new activity: it is this game's, with the same setup.
    if (data::Activity* activity = _c.activityModel->Activity.get(); activity != nullptr && _hasChoice)
    {
        ChallengeActivitySetup stored;
        stored.playersType = _choice.playersType;
        stored.scoringMode = _session.Setup().scoringMode;
        stored.yardsToPin = _session.Setup().distanceToPinYards;
        stored.eventName = _choice.eventName;
        ChallengeStorage::ApplySetup(*activity, stored);
    }
    if (Rules() == simulation::GAME_RULES_TYPE::ClosestToPin && _distanceLine != nullptr)
        _distanceLine->Hide();
}

// Offers a new game, a repeat or an exit. Without a panel there is nothing to choose from, so the
// game is left at once.
void ChallengesGameController::RequestExitGame()
{
    hud::GameExitPanelView* panel = _c.gameUiHolder != nullptr ? _c.gameUiHolder->GameExitPanel.Get() : nullptr;
    if (panel == nullptr)
    {
        ExitGame();
        return;
    }
    panel->ShowInit(std::string(simulation::ChallengeGameModel::NewChallengeGameButtonName),
                    std::string(simulation::ChallengeGameModel::RestartChallengeGameButtonName),
                    std::string(simulation::ChallengeGameModel::ExitChallengeGameButtonName), [this] { NewGame(); },
                    [this] { RepeatGame(); }, [this] { ExitGame(); });
    panel->SetButtonsState(true, !IsEvent(), true);
}

// Goes back from the panel first, then leaves the action itself to the type; without a type only
// the screen changes.
void ChallengesGameController::NewGame()
{
    if (app::ScreenController* screens = Screens())
        screens->Back();
    if (_type)
        _type->NewGame();
}

// Only raises the flag. GameOver sees it and returns true, and the reset itself is done elsewhere.
void ChallengesGameController::RepeatGame()
{
    if (app::ScreenController* screens = Screens())
        screens->Back();
    _c.gameModel->IsPlayAgain(true);
}

void ChallengesGameController::ExitGame()
{
    // No game runs once the range is left: the launch monitor stays disarmed.
    DisarmBox();
    _c.gameModel->IsShutDown = true;
}

// Drops the current game and returns to the options. Whether the activity is kept is decided
// first, while the session still shows how far the game got. The test for players keeps a session
// that nobody joined from counting as a played one.
void ChallengesGameController::ResetForNewGame()
{
    // A challenge played to its end stays in the history; only an unfinished one is discarded.
    ChallengeStorage::LeaveForNewChallenge(_session.IsComplete() && !_session.Players().empty(), *_c.activityModel,
                                           *_c.activityController);
    _c.gameModel->Reset();
    _c.gameModel->IsReadyForGameStart = false;
    _c.gameController->ResetGame();
    // The old choice no longer counts; the next start from the options sets this again.
    _hasChoice = false;
    DisarmBox();
    _gameManager.ReturnToOptions();
}

// Shows the options as the constructor does, but without wiring the callbacks again, since those
// set there are still in place.
void ChallengesGameController::ShowStartScreen()
{
    ChallengeOptions* options = Options();
    if (options == nullptr)
        return;
    if (app::ScreenController* screens = Screens())
        screens->ShowScreen<ChallengeOptions>(false, app::ShowScreenMode::ClearHistory);
    else
        options->Show();
    options->NewGame();
}

// Adds a walk-up player to the event's session. The user and colour arguments are not used. The
// flag set at the end makes GameOver reset the screen and timers and let play go on.
void ChallengesGameController::AddNewPlayer(const std::string& name, const std::string& shortName, bool isLefty,
                                            data::User* playerUser, const engine::Color& playerColor,
                                            const std::string& eventEmail)
{
    (void)playerUser;
    (void)playerColor;
    _session.AddEventPlayer(name, shortName, isLefty, eventEmail);
    _c.gameModel->IsNewPlayerAdded(true);
}

// Removes the rounds strip and runs the type's own cleanup, which does nothing for a type that
// does not override it. The type object itself lives on until this controller is destroyed or Init
// replaces it.
void ChallengesGameController::ShutDownCleanUp()
{
    if (RoundsAndTurnsView* strip = RoundsStrip())
        strip->Destroy();
    if (_type)
        _type->ShutDownCleanUp();
}

} // namespace games::challenges
