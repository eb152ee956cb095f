#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "games/improvement/BagMappingSetupPreset.h"
#include "games/improvement/hub/IGameImprovementMode.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace games
{

class BagMappingGameData;
class BagMappingHudView;
class BagMappingNextPointPopupView;
class BagMappingPointInfoView;
class BagMappingPointSetup;
class BagMappingResultsView;
class BagMappingSetupView;
class BagMappingShotData;
class GameImprovementController;
class GameImprovementModel;

/// Runs a Bag Mapping game in the range: a fixed number of shots with each club of the setup, one
/// club after the other; after each club only the best shots are kept; at the end the results
/// screen shows carry and total per club and the gaps between neighbouring clubs. The mode object
/// of the improvement hub: the hub calls the contract's steps, the mode keeps the game's records
/// (the improvement model's `BagMappingGameData`) and its three range views.
class BagMappingGameType : public IGameImprovementMode
{
  public:
    static constexpr std::string_view IntendedGapDataKey = "IntendedGap";
    static constexpr std::string_view GapToleranceDataKey = "GapTolerance";
    static constexpr const char* kCurrentSetupName = "CurrentSetup";

    /// Installs its watch step, wires its views and opens the setup screen.
    explicit BagMappingGameType(GameImprovementController& hub);
    ~BagMappingGameType() override;
    BagMappingGameType(const BagMappingGameType&) = delete;
    BagMappingGameType& operator=(const BagMappingGameType&) = delete;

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
    void ShowSettings() override;
    void ShowNextTargetPopup() override;
    void OnFlightWasDeleted(simulation::TFlightData& flight) override;
    void ExitGame() override;
    void NewGame() override;
    void RepeatGame() override;

    // ---- From the setup screen ----
    void SetupCompleted(int shotsPerPoint, int bestShots, float intendedGapYards, float gapToleranceYards,
                        bool isLefty, const std::vector<BagMappingPointSetup>& points);
    void SetupUpdated(const std::vector<BagMappingPointSetup>& points, bool isLefty);

    /// The popup's redo action: empties the current club and lets the hub start it again.
    void RedoPoint();
    /// The range's watch step while a flight is watched.
    [[nodiscard]] bool WatchShot();

    /// The game's clubs; null without game data.
    [[nodiscard]] std::vector<BagMappingPointSetup>* PointSetups() const;
    /// The main activity's additional data of a game: {"IntendedGap":"10","GapTolerance":"2"}
    /// (yards, whole numbers) with every quote escaped by a backslash, as stored.
    [[nodiscard]] static std::string MainActivityAdditionalData(float intendedGapYards, float gapToleranceYards);
    /// The setup a repeat shows: the finished game's counts, gaps, hand and clubs.
    [[nodiscard]] BagMappingSetupPreset CurrentSetupPreset() const;

    [[nodiscard]] BagMappingHudView* HudView() const { return _hudView.Get(); }
    [[nodiscard]] BagMappingPointInfoView* PointInfoView() const { return _pointInfoView.Get(); }
    [[nodiscard]] BagMappingNextPointPopupView* NextPointView() const { return _nextPointView.Get(); }
    [[nodiscard]] BagMappingResultsView* ResultsView() const { return _resultsView.Get(); }
    [[nodiscard]] BagMappingSetupView* SetupView() const { return _bagMappingSetupView.Get(); }

  private:
    void ShowFinalResult();
    void OnDeleteShot();
    void ShowReplayDeleteButtons(bool show);
    void BlockCurrentClub(bool block);
    [[nodiscard]] std::optional<BagMappingSetupPreset> SavedSetup() const;
    [[nodiscard]] GameImprovementModel& Model() const;
    void NavigateBack();

    GameImprovementController& _hub;
    engine::Ref<BagMappingHudView> _hudView;
    engine::Ref<BagMappingPointInfoView> _pointInfoView;
    engine::Ref<BagMappingNextPointPopupView> _nextPointView;
    engine::Ref<BagMappingSetupView> _bagMappingSetupView;
    engine::Ref<BagMappingResultsView> _resultsView;
    std::shared_ptr<BagMappingShotData> _currentShotData;
    bool _carryPosWasSaved = false;
    engine::Vector2 _carryBallPos{0.0f, 0.0f};
    engine::SubscriptionId _deleteShotHandle = 0;
    engine::SubscriptionId _setupCompletedHandle = 0;
    engine::SubscriptionId _setupUpdatedHandle = 0;
};

} // namespace games
