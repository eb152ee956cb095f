/*
 * Stands in for a real game mode while the hub is under test. Calls from the hub are logged by
 * name in the order they arrive, except the settings block, which only sets flags. The shot and
 * sub-activity calls also keep the little state the hub's flow needs, partly in the counters here
 * and partly in the hub's shared model. The hub is held by reference, so it must outlive the mode.
 */
#pragma once

#include "data/SessionAndActivityManager.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/hub/GameImprovementController.h"
#include "games/improvement/hub/IGameImprovementMode.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/ActivityModel.h"
#include "simulation/game/models/GameModel.h"

#include <string>
#include <vector>

namespace games::testing
{

/// A mode that does what the hub expects of one and records what it was asked: it scores every
/// shot at once, counts the shots of the current point and keeps the point's sub-activity.
class FakeImprovementMode final : public IGameImprovementMode
{
  public:
    explicit FakeImprovementMode(GameImprovementController& hub) : _hub(hub) {}

    void StartGameplay() override { Record("StartGameplay"); }
    void ShotStarted() override { Record("ShotStarted"); }
    void ShotDone(const engine::Vector3&) override
    {
        Record("ShotDone");
        // Read before the hub reacts to the result, so it holds the point the flight belonged to.
        shotDoneAtPoint = Model().CurrentPoint;
        _hub.ShowBallHitResult();
    }
    void AddShotToCurrentTarget(const engine::Vector3&) override
    {
        // A replay is logged under its own name and leaves pointShots alone; counting it would
        // make the recount after a deletion one too high.
        if (_hub.Refs().gameModel->IsReplay)
        {
            Record("AddShot(replay)");
            return;
        }
        Record("AddShot");
        ++pointShots;
    }
    void CleanupPrevPoint() override { Record("CleanupPrevPoint"); }
    void FinishSubActivity() override
    {
        Record("FinishSubActivity");
        // Without an open sub-activity the call is logged and nothing is closed.
        if (!Model().SubActivity)
            return;
        data::SessionAndActivityManager::Instance().CloseSubActivity();
        Model().SubActivity.reset();
    }
    void StartSubActivity() override
    {
        Record("StartSubActivity");
        pointShots = 0;
        if (_hub.Refs().activityModel->Activity)
            Model().SubActivity = data::SessionAndActivityManager::Instance().CreateSubActivity(*_hub.Refs().gameTypeModel);
        // Keeps a handle after the model drops its own, so a test can still read the deleted flag
        // of a closed game.
        if (Model().SubActivity)
            subActivities.push_back(Model().SubActivity);
    }
    void UpdateTargetInfoPanel() override { Record("UpdateTargetInfoPanel"); }
    void ShowSettings() override { Record("ShowSettings"); }
    void ShowNextTargetPopup() override
    {
        Record("ShowNextTargetPopup");
        ++popups;
    }
    void OnFlightWasDeleted(simulation::TFlightData&) override
    {
        Record("OnFlightWasDeleted");
        // With two shots counted, a deletion leaves one and CurrentShot becomes 2; at zero the
        // count stays and CurrentShot is 1.
        if (pointShots > 0)
            --pointShots;
        Model().CurrentShot = pointShots + 1;
    }
    void ExitGame() override { Record("ExitGame"); }
    void NewGame() override { Record("NewGame"); }
    void RepeatGame() override { Record("RepeatGame"); }
    void BlockSettingsButton(bool block) override
    {
        settingsBlocked = block;
        // Stays set once a block was seen, while settingsBlocked follows the latest call.
        blockedDuringShot = blockedDuringShot || block;
    }

    [[nodiscard]] int Count(const std::string& call) const
    {
        int count = 0;
        for (const std::string& made : calls)
            count += made == call ? 1 : 0;
        return count;
    }

    std::vector<std::string> calls;
    int pointShots = 0;
    int popups = 0;
    int shotDoneAtPoint = -2;
    bool settingsBlocked = false;
    bool blockedDuringShot = false;
    std::vector<std::shared_ptr<data::Activity>> subActivities;

  private:
    void Record(std::string call) { calls.push_back(std::move(call)); }
    GameImprovementModel& Model() { return *_hub.Refs().gameImprovementModel; }

    GameImprovementController& _hub;
};

} // namespace games::testing
