/*
 * Runs the three kinds of challenge, long drive, closest to the pin and target practice, on top of
 * a shared base. A constructor sets the scene for its kind, ModeSetUp applies the player's
 * choices, and then PrepareTee, TakeShot and WatchShot handle one shot after another until
 * ShutDownCleanUp. WatchShot is hooked into the watch controller and is called repeatedly, so each
 * kind keeps a flag that makes the result appear once per shot. Scores pass through the controller
 * to the score card, and the base class reads them back for the small board, with BoardScore
 * giving each kind its own wording. Replays show the result but record nothing.
 */
#include "games/challenges/range/ChallengeGameTypes.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "games/challenges/hud/LeaderboardMenuView.h"
#include "games/challenges/hud/MiniScoreBoardManager.h"
#include "games/challenges/hud/RoundsAndTurnsView.h"
#include "games/challenges/range/ChallengesGameController.h"
#include "games/practice/fairways/GolfFieldFairwaysView.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/views/PreAndPostShotPillView.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/controllers/WatchController.h"
#include "simulation/game/models/BallModel.h"
#include "simulation/game/models/ChallengeGameModel.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/TeeModel.h"
#include "simulation/game/models/TimerModel.h"
#include "simulation/range/CBall.h"
#include "simulation/range/DistanceLineManager.h"
#include "simulation/range/PinView.h"
#include "simulation/range/TracerManager.h"

namespace games::challenges
{

namespace
{

constexpr int kNoTracers = 0;
constexpr const char* kInvalidEntry = "InvalidEntry";

// The points word is translated, so the text follows the chosen language.
std::string PointsText(float score)
{
    return engine::Format("{0}", score) + " " + app::LocalizationManager::GetLocalizedString("ChallengesMisc_Pts");
}

std::string DistanceText(float score)
{
    return engine::Format("{0} {1}", score, app::UnitsConverter::CurrentDistanceUnitsShort());
}

} // namespace

// ---- Common ---------------------------------------------------------------------------------------

ChallengeGameType::ChallengeGameType(ChallengesGameController& controller, float watchBallSeconds,
                                     float winnerScreenSeconds)
    : _controller(controller)
{
    const auto& c = controller.C();
    // The delegate ends up in the WatchShot of the concrete kind through the virtual call. It
    // holds a bare this, so it may only be called while this object lives.
    c.watchController->WatchShotDelegate = [this] { return WatchShot(); };
    // The same duration goes to the timer and to the model's plain field, so the two agree.
    c.timerModel->KtWatchBall.OverideTimerToWaitValue(watchBallSeconds);
    c.timerModel->TimeWatchBall = watchBallSeconds;
    c.timerModel->KtWatchWinnerScreen.OverideTimerToWaitValue(winnerScreenSeconds);
    if (c.pinView != nullptr)
        c.pinView->SetToggleToMarkers();
}

// Null when there is no pin view. This and the three getters below can go straight into SetShown,
// which accepts null.
engine::SceneObject* ChallengeGameType::Pin() const
{
    return _controller.C().pinView != nullptr ? _controller.C().pinView->pinAndFlag : nullptr;
}

engine::SceneObject* ChallengeGameType::Green() const
{
    return _controller.C().pinView != nullptr ? _controller.C().pinView->theGreen : nullptr;
}

engine::SceneObject* ChallengeGameType::Rings() const
{
    return _controller.C().pinView != nullptr ? _controller.C().pinView->targetRings : nullptr;
}

engine::SceneObject* ChallengeGameType::YardMarkers() const
{
    return _controller.C().pinView != nullptr ? _controller.C().pinView->yardMarkers : nullptr;
}

void ChallengeGameType::SetShown(engine::SceneObject* object, bool shown) const
{
    if (object != nullptr)
        object->SetActive(shown);
}

void ChallengeGameType::ShowDials(bool show) const
{
    if (hud::GameUIHolder* ui = _controller.C().gameUiHolder)
        if (engine::SceneObject* dials = ui->UiDialsParent.Get())
            dials->SetActive(show);
}

// Without a pin this gives a default vector, so callers need no check but can't tell the two cases
// apart.
engine::Vector3 ChallengeGameType::PinPosition() const
{
    const engine::SceneObject* pin = Pin();
    return pin != nullptr ? pin->GetTransform().Position() : engine::Vector3{};
}

engine::Vector3 ChallengeGameType::BallPosition() const
{
    const simulation::CBall* ball = _controller.C().ballModel->CurrentBall.Get();
    return ball != nullptr ? ball->Owner().GetTransform().Position() : engine::Vector3{};
}

// WatchShot uses this to hold back the result until the simulation is done.
bool ChallengeGameType::IsSimulationComplete() const { return _controller.C().simulationManager->simulationComplete; }

bool ChallengeGameType::IsReplay() const { return _controller.C().gameModel->IsReplay; }

void ChallengeGameType::ShowPostShotPill(float yards)
{
    if (hud::PreAndPostShotPillView* pill = _controller.Pill())
        pill->Display(false, yards);
}

// The common part of getting ready for a shot, which the derived kinds call from their own
// versions. The dials are hidden here and come back in WatchShot along with the result.
bool ChallengeGameType::PrepareTee()
{
    if (simulation::TracerManager* tracers = _controller.C().tracerManager)
        tracers->ChangeTracerDisplay(kNoTracers);
    FillRoundsStrip();
    FillMiniBoard();
    ShowDials(false);
    if (hud::GameUIHolder* ui = _controller.C().gameUiHolder)
        if (engine::SceneObject* clubs = ui->UiClubSelect.Get())
            clubs->SetActive(true);
    return true;
}

bool ChallengeGameType::TakeShot() { return _controller.TakeShot(); }

// The session is reset before the start screen appears, so the screen comes up on the new state.
void ChallengeGameType::NewGame()
{
    _controller.ResetForNewGame();
    _controller.ShowStartScreen();
}

void ChallengeGameType::FillRoundsStrip()
{
    RoundsAndTurnsView* strip = _controller.RoundsStrip();
    // A strip that is already visible is left as it is, so this fills it only when it goes from
    // hidden to shown.
    if (strip == nullptr || strip->IsActive())
        return;
    // Shown before the player is looked up: with no current player the strip still appears, just
    // without new scores.
    strip->Show(true);
    const ChallengeSession& session = _controller.Session();
    const simulation::PLAYER* player = session.CurrentPlayer();
    if (player == nullptr)
        return;
    const ChallengesTurnModel& turns = session.Turns();
    strip->SetRoundsAndScores(player->Name(), session.ScoreCard().GetTrackSheetScores(player->Index()),
                              turns.RoundsCount, ChallengeSession::PointsTypeFor(Rules()), turns.CurrentRound);
}

// Board rows count from 0 while places count from 1, hence the place - 1 throughout. Column 1
// takes the name or date and column 2 the score.
void ChallengeGameType::FillMiniBoard()
{
    MiniScoreBoardManager* board = _controller.MiniBoard();
    if (board == nullptr)
        return;
    const ChallengeSession& session = _controller.Session();
    const CGameScoreCard& card = session.ScoreCard();
    if (_controller.Choice().playersType != simulation::GAME_TYPE::SINGLE_PLAYER)
    {
        const std::vector<simulation::PLAYER>& ranked = card.RankedPlayers();
        // With two players only the first two rows are written; the third is not touched.
        const int places = std::min(static_cast<int>(session.Players().size()), 3);
        for (int place = 1; place <= places; ++place)
        {
            const std::string name = card.GetPlayerNameByWinningRank(place);
            std::string score;
            // There may be fewer ranked players than places. The score then stays empty and the
            // row is blanked below.
            if (place <= static_cast<int>(ranked.size()))
            {
                // The ranking gives the player's index, which the card needs to look up scores:
                // place 1 reads the first ranked entry.
                const int index = ranked[static_cast<std::size_t>(place - 1)].Index();
                score = BoardScore(card.GetHighestScoreByPlayer(index, session.Setup().scoringMode),
                                   card.GetPlayerValidScoresAmount(index) > 0);
            }
            // Name and score are shown together or not at all, so a player without a score to show
            // gets a blank row.
            const bool empty = score.empty() || name.empty();
            board->UpdateDataRow(place - 1, 1, empty ? "" : name);
            board->UpdateDataRow(place - 1, 2, empty ? "" : score);
        }
        return;
    }
    // With a single player the three places are that player's own best results, told apart by
    // date.
    for (int place = 1; place <= 3; ++place)
    {
        const std::string date = card.GetDateAtLeaderboardPlace(place);
        // Either an empty date or the marker text means the place isn't taken. The row is blanked
        // so that no older entry stays visible.
        if (date == kInvalidEntry || date.empty())
        {
            board->UpdateDataRow(place - 1, 1, "");
            board->UpdateDataRow(place - 1, 2, "");
            continue;
        }
        const float score = card.GetPlayerScoreAtLeaderboardPlace(place);
        const bool longDrive = Rules() == simulation::GAME_RULES_TYPE::LongDrive;
        // Long drive puts the place in front of the date, so the first row starts with "1. ".
        board->UpdateDataRow(place - 1, 1, longDrive ? std::to_string(place) + ". " + date : date);
        board->UpdateDataRow(place - 1, 2, BoardScore(score, true));
    }
}

// ---- Long drive -----------------------------------------------------------------------------------

LongDriveGameType::LongDriveGameType(ChallengesGameController& controller)
    : ChallengeGameType(controller, kWatchBallSeconds, kWinnerScreenSeconds)
{
    // The pin is only hidden, not removed: its position still marks the centre line for ModeSetUp
    // and WatchShot.
    SetShown(Pin(), false);
    SetShown(Green(), false);
    SetShown(Rings(), false);
    SetShown(YardMarkers(), false);
    _bigboards = LongDriveBigboardsView::Create();
    _markups = LongDriveMarkupView::Create();
}

LongDriveGameType::~LongDriveGameType() = default;

// Hands the chosen width both to the model, for scoring, and to the markups, for display, so the
// lines on the ground match the scored fairway.
void LongDriveGameType::ModeSetUp()
{
    simulation::ChallengeGameModel& model = *_controller.C().challengeGameModel;
    model.FieldWidthYards = static_cast<float>(_controller.Choice().longDriveWidth);
    // The fairway is centred on the range's centre line, where the hidden pin marks it.
    if (engine::SceneObject* pin = Pin())
    {
        const engine::Vector3 tee = _controller.C().teeModel->TeePosition;
        // Takes x from the tee, so the centre line runs straight out from it; WatchShot later uses
        // only this x.
        pin->GetTransform().SetPosition({tee.x, 0.0f, tee.z + LongDriveMarkupView::_originZOffset});
    }
    if (LongDriveMarkupView* markups = _markups.Get())
        markups->SetMarkup(_controller.Choice().longDriveWidth);
}

bool LongDriveGameType::PrepareTee()
{
    // Arms WatchShot for the next shot. If the flag stayed set, WatchShot would return before
    // scoring.
    _controller.C().challengeGameModel->IsPillPanelWasShowing = false;
    return ChallengeGameType::PrepareTee();
}

bool LongDriveGameType::TakeShot() { return _controller.TakeShot(); }

// Returns true once the watch controller reports the end. Before that, the first call that finds
// the simulation complete scores the shot and shows the result, and later calls skip that part.
bool LongDriveGameType::WatchShot()
{
    const auto& c = _controller.C();
    if (c.watchController->WatchShot())
        return true;
    simulation::ChallengeGameModel& model = *c.challengeGameModel;
    if (!IsSimulationComplete() || model.IsPillPanelWasShowing)
        return false;
    // Without a stored flight, carry and roll both count as 0.
    const auto flight = c.flightDataStorage->GetMostRecentFlight();
    const float carry = flight ? flight->carry : 0.0f;
    const float roll = flight ? flight->roll : 0.0f;
    const bool metric = _controller.IsMetric();
    // Only the x values of ball and pin are passed, so the scoring sees how far the ball lies to
    // the side of the centre line. Two numbers come back: displayScore goes to the score card and
    // the model, storedYards to the pill and the challenge score.
    const LongDriveScore score =
        ScoreLongDrive(carry, roll, BallPosition().x, PinPosition().x, model.FieldWidthYards, metric);
    const bool replay = IsReplay();
    if (!replay)
        _controller.RecordScore(score.displayScore);
    // The pill converts yards itself: it is handed the stored score.
    ShowPostShotPill(score.storedYards);
    if (!replay)
    {
        model.LastShotScore = score.displayScore;
        _controller.UpdateChallengeScore(score.storedYards);
    }
    ShowDials(true);
    // Set for replays too, so that the pill appears once there as well.
    model.IsPillPanelWasShowing = true;
    return false;
}

// Removes what the constructor put into the scene. A view that is already gone gives null and is
// skipped.
void LongDriveGameType::ShutDownCleanUp()
{
    if (LongDriveBigboardsView* boards = _bigboards.Get())
        boards->DestroyView();
    if (LongDriveMarkupView* markups = _markups.Get())
        markups->DestroyView();
}

// Zero is a real result here and reads "OB", while a negative or invalid score gives an empty
// text, which FillMiniBoard turns into a blank row. A score of 250 becomes "250" and the short
// distance unit.
std::string LongDriveGameType::BoardScore(float score, bool hasValidScore) const
{
    if (score < 0.0f || !hasValidScore)
        return {};
    if (IsSameScoreLevel(score, 0.0f))
        return "OB";
    return DistanceText(score);
}

// ---- Closest to the pin ---------------------------------------------------------------------------

ClosestToPinGameType::ClosestToPinGameType(ChallengesGameController& controller)
    : ChallengeGameType(controller, kWatchBallSeconds, kWinnerScreenSeconds)
{
    // The reverse of long drive: pin and green are visible because the ball is measured against
    // the pin.
    SetShown(Rings(), false);
    SetShown(YardMarkers(), false);
    SetShown(Pin(), true);
    SetShown(Green(), true);
    if (simulation::DistanceLineManager* line = controller.DistanceLine())
    {
        line->Hide();
        line->SetUp();
    }
    // Stays on for the whole challenge; ShutDownCleanUp turns it off.
    ShowRoughField(true);
}

void ClosestToPinGameType::ShowRoughField(bool show) const
{
    if (hud::GameUIHolder* ui = _controller.C().gameUiHolder)
        if (practice::GolfFieldFairwaysView* field = ui->GolfFieldFairwaysView_.Get())
            field->ShowRoughGameField(show);
}

void ClosestToPinGameType::ModeSetUp()
{
    simulation::ChallengeGameModel& model = *_controller.C().challengeGameModel;
    // The settings view is optional. Where it is missing, the ground type is read from and written
    // to the grass model directly, here and in ShutDownCleanUp.
    hud::GameSettings* settings =
        _controller.C().gameUiHolder != nullptr ? _controller.C().gameUiHolder->GameSettingsView() : nullptr;
    if (!_groundSaved)
    {
        // Kept once: a new challenge must not save the green it forced itself.
        _groundSaved = true;
        model.SavedGroundConditionSetting =
            settings != nullptr ? settings->GrassType() : _controller.C().grassModel->CurrentGrassType();
    }
    // Has to follow the saving above, since from here on the ground reads as green.
    if (settings != nullptr)
        settings->SetGroundConditionSuperSoft(true, simulation::GrassModel::GrassType::GRASS_TYPE_GREEN);
    else
        _controller.C().grassModel->SetGrassType(simulation::GrassModel::GrassType::GRASS_TYPE_GREEN);
    if (simulation::DistanceLineManager* line = _controller.DistanceLine())
        line->SetUp();
}

bool ClosestToPinGameType::PrepareTee()
{
    // Lets WatchShot show the result once more for the coming shot.
    _resultShown = false;
    if (simulation::DistanceLineManager* line = _controller.DistanceLine())
    {
        // The line is attached to the ball before it is presented, because the current ball may
        // have changed since the last shot.
        if (simulation::CBall* ball = _controller.C().ballModel->CurrentBall.Get())
            line->SoftAttach(&ball->Owner(), {});
        line->Present();
    }
    ChallengeGameType::PrepareTee();
    _controller.DoPillPreShot();
    return true;
}

// The distance line goes only when the shot was really taken; after a refusal it stays for the
// next try.
bool ClosestToPinGameType::TakeShot()
{
    if (!_controller.TakeShot())
        return false;
    if (simulation::DistanceLineManager* line = _controller.DistanceLine())
        line->Hide();
    return true;
}

// Works in two steps. While the watch is still running, the pill and dials appear once the
// simulation is complete; the score is recorded only in the call where the watch ends. Long drive,
// in contrast, does both at the same moment.
bool ClosestToPinGameType::WatchShot()
{
    const auto& c = _controller.C();
    if (!c.watchController->WatchShot())
    {
        if (IsSimulationComplete() && !_resultShown)
        {
            _resultShown = true;
            ShowPostShotPill(simulation::CSimulationManager::CalculateDistanceYards(PinPosition(), BallPosition()));
            ShowDials(true);
        }
        return false;
    }
    if (simulation::DistanceLineManager* line = _controller.DistanceLine())
        line->Hide();
    // A replay ends in the same way, but leaves the last score, the card and the challenge score
    // untouched.
    if (IsReplay())
        return true;
    // Measured again from the current positions, so ball and pin must still be where the shot left
    // them when the watch ends.
    const float score = simulation::CSimulationManager::CalculateDistanceYards(PinPosition(), BallPosition());
    c.challengeGameModel->LastShotScore = score;
    _controller.RecordScore(score);
    _controller.UpdateChallengeScore(score);
    return true;
}

void ClosestToPinGameType::ShutDownCleanUp()
{
    ShowRoughField(false);
    // Relies on ModeSetUp having stored the player's own ground type, and gives it back now that
    // the challenge is over.
    const auto saved = _controller.C().challengeGameModel->SavedGroundConditionSetting;
    hud::GameSettings* settings =
        _controller.C().gameUiHolder != nullptr ? _controller.C().gameUiHolder->GameSettingsView() : nullptr;
    if (settings != nullptr)
        settings->SetGroundConditionSuperSoft(false, saved);
    else
        _controller.C().grassModel->SetGrassType(saved);
}

// A smaller number is better here, and zero counts as no score, unlike in long drive. The card's
// own formatter adds the unit.
std::string ClosestToPinGameType::BoardScore(float score, bool hasValidScore) const
{
    if (score <= 0.0f || !hasValidScore)
        return {};
    return CGameScoreCard::GetFormattedScoreWithUnits(score, POINTS_TYPE::INCHES);
}

// ---- Target practice ------------------------------------------------------------------------------

TargetPracticeGameType::TargetPracticeGameType(ChallengesGameController& controller)
    : ChallengeGameType(controller, kWatchBallSeconds, kWinnerScreenSeconds), _materials(TargetRingMaterials::Make())
{
    SetShown(Green(), false);
    SetShown(YardMarkers(), false);
    SetShown(Pin(), true);
    SetShown(Rings(), true);
}

// Sizes the visible rings and stores the scoring radii from the same difficulty, so what the
// player sees fits what is counted. It has to run before the first shot, because
// CalculateShotScore reads the radii from the model.
void TargetPracticeGameType::ModeSetUp()
{
    simulation::ChallengeGameModel& model = *_controller.C().challengeGameModel;
    const TARGET_DIFFICULTY difficulty = _controller.Choice().targetDifficulty;
    const float radius = TargetRadii::OuterRadiusYards(difficulty);
    if (engine::SceneObject* rings = Rings())
    {
        // The rings lie on the ground around the pin, 2 R across in scene metres.
        const float diameter = 2.0f * radius * 0.9144f;
        // An outer radius of 10 yards gives a scale of 18.288 on x and z, while the height stays
        // 1.
        rings->GetTransform().SetLocalScale({diameter, 1.0f, diameter});
        const engine::Vector3 pin = PinPosition();
        // Lifted slightly above the pin's position so the rings lie on top of the ground.
        rings->GetTransform().SetPosition({pin.x, pin.y + 0.035f, pin.z});
    }
    ResetTargetRings();
    const TargetRadii radii = TargetRadii::ForDifficulty(difficulty);
    model.BullseyeRadiusYards = radii.bullseyeYards;
    model.Ring01_RadiusYards = radii.ring1Yards;
    model.Ring02_RadiusYards = radii.ring2Yards;
}

bool TargetPracticeGameType::PrepareTee()
{
    ChallengeGameType::PrepareTee();
    _controller.DoPillPreShot();
    return true;
}

bool TargetPracticeGameType::TakeShot() { return _controller.TakeShot(); }

// Does more than calculate: it also lights the ring that was hit. The radii come from the model,
// where ModeSetUp put them.
int TargetPracticeGameType::CalculateShotScore(float distanceYards)
{
    const simulation::ChallengeGameModel& model = *_controller.C().challengeGameModel;
    // The qualified name is needed, since inside the class the plain name would find this method
    // and not the free function that does the scoring.
    const TargetShotScore score =
        games::challenges::CalculateShotScore(distanceYards, {model.BullseyeRadiusYards, model.Ring01_RadiusYards,
                                                              model.Ring02_RadiusYards});
    TargetRingGlow(score.ring);
    return score.points;
}

// Turns all rings plain and clears the flag, which lets WatchShot score the next shot.
void TargetPracticeGameType::ResetTargetRings()
{
    TargetRingGlow(TARGET_RINGS::OB_NOGLOW);
    isTargetRingsGlowing = false;
}

void TargetPracticeGameType::TargetRingGlow(TARGET_RINGS ring)
{
    const auto value = static_cast<int>(ring);
    // The same range check as in Apply, so _litRing never names a ring that the materials did not
    // accept.
    if (value < 0 || value > static_cast<int>(TARGET_RINGS::OB_NOGLOW))
        return;
    _materials.Apply(Rings(), ring);
    _litRing = ring;
}

bool TargetPracticeGameType::WatchShot()
{
    const auto& c = _controller.C();
    // Asked first on every call, but its answer is passed on only when the simulation is complete
    // as well.
    const bool watchEnded = c.watchController->WatchShot();
    if (!IsSimulationComplete())
        return false;
    // Entered once per shot; the flag set inside keeps later calls from recording the points
    // again.
    if (!isTargetRingsGlowing)
    {
        const engine::Vector3 pin = PinPosition();
        const engine::Vector3 ball = BallPosition();
        ShowPostShotPill(simulation::CSimulationManager::CalculateDistanceYards(pin, ball));
        ShowDials(true);
        isTargetRingsGlowing = true;
        if (LeaderboardMenuView* menu = _controller.Menu())
            menu->SetDistancePanelsActive(true);
        // The points depend on the distance along the ground, from x and z alone, so a height
        // difference between ball and pin doesn't count.
        const float distance = HorizontalDistanceYards(pin.x, pin.z, ball.x, ball.z);
        // Stands outside the replay check, so the ring lights up in a replay too.
        const int points = CalculateShotScore(distance);
        if (!IsReplay())
        {
            // Holds the distance to the pin, whereas the score card and the challenge score
            // receive the points.
            c.challengeGameModel->LastShotScore = distance;
            _controller.RecordScore(static_cast<float>(points));
            _controller.UpdateChallengeScore(static_cast<float>(points));
            // Comes after the score is recorded so that the new result is already in the list.
            _controller.PopulateLeaderboard();
        }
    }
    if (!watchEnded)
        return false;
    // The ring stays lit until the watch ends and is put out here, ready for the next shot.
    ResetTargetRings();
    return true;
}

// Zero points is a proper result and is shown as such, so only a negative score gives an empty
// text.
std::string TargetPracticeGameType::BoardScore(float score, bool hasValidScore) const
{
    (void)hasValidScore;
    if (score < 0.0f)
        return {};
    return PointsText(score);
}

} // namespace games::challenges
