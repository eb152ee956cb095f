#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "games/improvement/hub/IGameImprovementMode.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games
{

class GameImprovementController;
class GameImprovementModel;
class WedgeMatrixHudView;
class WedgeMatrixNextPointPopupView;
class WedgeMatrixPointInfoView;
class WedgeMatrixResultsView;
class WedgeMatrixSetupPreset;
class WedgeMatrixSetupView;

/// Runs a Wedge Matrix game in the range: club after club, and within a club swing length after
/// swing length, a fixed number of shots; after each such block only the best shots are kept. Every
/// block, the first included, starts from the next-block popup. At the end the results screen shows
/// the matrix of clubs by swing lengths. The mode object of the improvement hub: the hub calls the
/// contract's steps, the mode keeps the game's records (the improvement model's
/// `WedgeMatrixGameData`) and drives its three range views.
class WedgeMatrixGameType : public IGameImprovementMode
{
  public:
    static constexpr std::string_view SwingTypeKey = "WMSwingType";
    /// The target area, in yards.
    static constexpr float WMGreenWidth = 80.0f;
    static constexpr float WMGreenLength = 200.0f;
    static constexpr const char* kCurrentSetupName = "CurrentSetup";

    /// Shows its HUD strip and point panel, lays out the fairway and opens the setup screen.
    explicit WedgeMatrixGameType(GameImprovementController& hub);
    ~WedgeMatrixGameType() override;
    WedgeMatrixGameType(const WedgeMatrixGameType&) = delete;
    WedgeMatrixGameType& operator=(const WedgeMatrixGameType&) = delete;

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
    void UpdateHUDPanel() override;
    void ShowSettings() override;
    void ShowNextTargetPopup() override;
    void OnFlightWasDeleted(simulation::TFlightData& flight) override;
    void ExitGame() override;
    void BlockSettingsButton(bool block) override;
    void NewGame() override;
    void RepeatGame() override;

    // ---- From the setup screen ----
    void SetupCompleted(int shotsPerPoint, int bestShots, bool isLefty, bool isTotal,
                        const std::vector<WedgeMatrixPointSetup>& points);
    void SetupUpdated(const std::vector<WedgeMatrixPointSetup>& points, bool isLefty, bool isTotal);

    // ---- From the next-block popup ----
    /// Proceed (or the countdown): keeps the best shots of the block just played, closes its
    /// sub-activity and starts the next block.
    void NextPoint();
    /// Redo: the block just played starts again with the same club and swing length; its
    /// sub-activity stays open and takes the new shots.
    void RedoPoint();

    /// The point the coming block plays; null without points.
    [[nodiscard]] const WedgeMatrixPointSetup* NextPointSetup() const;
    /// The swing length the coming block plays.
    [[nodiscard]] SwingTypes NextSwingType() const;
    /// A sub-activity's additional data: {"WMSwingType":"Half"} with every quote escaped by a
    /// backslash, as stored.
    [[nodiscard]] static std::string SubActivityAdditionalData(SwingTypes swing);
    /// The setup a repeat shows: the game's counts, distance choice, hand, clubs and swing lengths.
    [[nodiscard]] WedgeMatrixSetupPreset CurrentSetupPreset() const;

    [[nodiscard]] bool IsTotal() const { return _isTotal; }
    [[nodiscard]] WedgeMatrixHudView* HudView() const { return _hudView.Get(); }
    [[nodiscard]] WedgeMatrixPointInfoView* PointInfoView() const { return _pointInfoView.Get(); }
    [[nodiscard]] WedgeMatrixNextPointPopupView* NextPointView() const { return _nextPointView.Get(); }
    [[nodiscard]] WedgeMatrixResultsView* ResultsView() const { return _resultsView.Get(); }
    [[nodiscard]] WedgeMatrixSetupView* SetupView() const { return _setupView.Get(); }

  private:
    void ShowFinalResult();
    void OnDeleteShot();
    void ShowReplayDeleteButtons(bool show);
    void BlockCurrentClub(bool block);
    void SelectActiveClub();
    void ApplyRangeSettings(bool isLefty, bool isTotal, bool greenGround);
    [[nodiscard]] std::optional<WedgeMatrixSetupPreset> SavedSetup() const;
    [[nodiscard]] GameImprovementModel& Model() const;
    void NavigateBack();
    void UnsubscribeSetup();
    /// Closes the results screen of the game being left (new game, repeat, exit).
    void CloseResults();

    GameImprovementController& _hub;
    engine::Ref<WedgeMatrixHudView> _hudView;
    engine::Ref<WedgeMatrixPointInfoView> _pointInfoView;
    engine::Ref<WedgeMatrixNextPointPopupView> _nextPointView;
    engine::Ref<WedgeMatrixSetupView> _setupView;
    engine::Ref<WedgeMatrixResultsView> _resultsView;
    bool _isTotal = true;
    bool isFisrt = true;
    engine::SubscriptionId _deleteShotHandle = 0;
    engine::SubscriptionId _setupCompletedHandle = 0;
    engine::SubscriptionId _setupUpdatedHandle = 0;
};

} // namespace games
