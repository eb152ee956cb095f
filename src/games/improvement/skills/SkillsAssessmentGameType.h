#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "games/improvement/hub/IGameImprovementMode.h"
#include "games/improvement/skills/SkillsAssessmentSetupPreset.h"
#include "games/improvement/skills/export/SAGameSerializer.h"
#include "games/practice/area/ITargetHitResultReceiver.h"

#include <memory>
#include <optional>
#include <vector>

namespace games
{

class GameImprovementController;
class GameImprovementModel;
class SkillAssessmentPerformanceView;
class SkillAssessmentShotData;
class SkillAssessmentTargetSetup;
class SkillsAssessmentHudView;
class SkillsAssessmentNextTargetPopupView;
class SkillsAssessmentSetupView;
class SkillsAssessmentTargetInfoView;

/// Runs a Skills Assessment in the range: a series of round greens 30 yards across, one at a
/// time, each at its distance and with its club; every shot is scored by its distance to the pin
/// (a hit within 15 yards), its offsets and a handicap value; after each target only the best
/// shots are kept; at the end the XML export is written and the results screen opens. The mode
/// object of the improvement hub: the hub calls the contract's steps, the mode keeps the game's
/// records (the improvement model's `SkillsAssessmentGameData`) and its range views.
class SkillsAssessmentGameType : public IGameImprovementMode, public practice::ITargetHitResultReceiver
{
  public:
    /// Yards across every target green.
    static constexpr int SA_TARGET_DIAMETER = 30;
    static constexpr const char* kLastGameName = "LastGame";

    /// Wires its views and opens the setup screen. Files of the export go under `exportDataFolder`
    /// (the application's data folder when empty).
    explicit SkillsAssessmentGameType(GameImprovementController& hub, std::filesystem::path exportDataFolder = {});
    ~SkillsAssessmentGameType() override;
    SkillsAssessmentGameType(const SkillsAssessmentGameType&) = delete;
    SkillsAssessmentGameType& operator=(const SkillsAssessmentGameType&) = delete;

    /// Registers the mode's factory with the hub's mode table.
    static void Register();

    // ---- The hub's contract ----
    void StartGameplay() override;
    void ShotStarted() override;
    void ShotDone(const engine::Vector3& ballPosition) override;
    void AddShotToCurrentTarget(const engine::Vector3& ballPosition) override;
    void CleanupPrevPoint() override;
    void FinishSubActivity() override;
    void StartSubActivity() override;
    void UpdateTargetInfoPanel() override;
    void SetupNextPoint() override;
    void UpdateHUDPanel() override;
    void ShowSettings() override;
    void ShowNextTargetPopup() override;
    void OnFlightWasDeleted(simulation::TFlightData& flight) override;
    void ExitGame() override;
    void BlockSettingsButton(bool block) override;
    void NewGame() override;
    void RepeatGame() override;

    /// The green's receiver: judged here from `ShotDone`, never by the green itself.
    void SetBallHitResult(bool hit) override;

    // ---- From the setup screen ----
    void SetupCompleted(int maxShotsPerTarget, int maxBestShotsSelected, bool isLefty,
                        const std::vector<SkillAssessmentTargetSetup>& assessmentTargetSetups);
    void SetupUpdated(const std::vector<SkillAssessmentTargetSetup>& assessmentTargetSetups, bool isLefty);

    /// The popup's redo: empties the target just played and lets the hub start it again.
    void RedoPoint();
    /// The popup's return to the previous shot: the newest shot goes and is hit again.
    void RedoShot();
    void SerializeGameToXml();
    /// Stores the active target's distance in its sub-activity (after a setup update).
    void UpdateSubActivity();

    /// The setup shown first: a signed-in user's last setup (may be absent), else the default.
    [[nodiscard]] std::optional<SkillsAssessmentSetupPreset> GetSavedSetup() const;
    /// The setup a repeat shows: the finished game's counts, hand, clubs and distances.
    [[nodiscard]] SkillsAssessmentSetupPreset LastGamePreset() const;

    [[nodiscard]] SkillsAssessmentHudView* HudView() const { return _hudView.Get(); }
    [[nodiscard]] SkillsAssessmentTargetInfoView* TargetInfoView() const { return _targetInfoView.Get(); }
    [[nodiscard]] SkillsAssessmentNextTargetPopupView* NextTargetView() const { return _nextTargetView.Get(); }
    [[nodiscard]] SkillAssessmentPerformanceView* ResultsView() const { return _resultsView.Get(); }
    [[nodiscard]] SkillsAssessmentSetupView* SetupView() const { return _setupView.Get(); }
    [[nodiscard]] const std::shared_ptr<SkillAssessmentShotData>& CurrentShot() const { return _currentShotData; }
    [[nodiscard]] SAGameSerializer& Serializer() { return _serializer; }

  private:
    void ShowFinalResult();
    void OnDeleteShot();
    void ShowReplayDeleteButtons(bool show);
    void BlockCurrentTarget(bool block);
    void PlaceTarget();
    void RemoveTarget();
    [[nodiscard]] GameImprovementModel& Model() const;
    [[nodiscard]] std::vector<SkillAssessmentTargetSetup>* Targets() const;
    void NavigateBack();

    GameImprovementController& _hub;
    engine::Ref<SkillsAssessmentHudView> _hudView;
    engine::Ref<SkillsAssessmentTargetInfoView> _targetInfoView;
    engine::Ref<SkillsAssessmentNextTargetPopupView> _nextTargetView;
    engine::Ref<SkillsAssessmentSetupView> _setupView;
    engine::Ref<SkillAssessmentPerformanceView> _resultsView;
    SAGameSerializer _serializer;
    std::shared_ptr<SkillAssessmentShotData> _currentShotData;
    engine::SubscriptionId _deleteShotHandle = 0;
    engine::SubscriptionId _setupCompletedHandle = 0;
    engine::SubscriptionId _setupUpdatedHandle = 0;
};

} // namespace games
