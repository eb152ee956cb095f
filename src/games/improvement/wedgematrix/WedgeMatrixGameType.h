#pragma once

#include "games/improvement/common/ImprovementGameType.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"
#include "simulation/game/models/GameTypeModel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games
{

class WedgeMatrixGameType;
class WedgeMatrixHudView;
class WedgeMatrixNextPointPopupView;
class WedgeMatrixPointInfoView;
class WedgeMatrixResultsView;
class WedgeMatrixSetupPreset;
class WedgeMatrixSetupView;

/// Wedge Matrix's types and accessors for the shared block cycle (a block is one club at one
/// swing length). The accessors take `auto` parameters so that this header needs only forward
/// declarations; they compile in the game type's source, which has the full types.
struct WedgeMatrixTraits
{
    using Mode = WedgeMatrixGameType;
    using HudView = WedgeMatrixHudView;
    using InfoView = WedgeMatrixPointInfoView;
    using PopupView = WedgeMatrixNextPointPopupView;
    using SetupView = WedgeMatrixSetupView;
    using ResultsView = WedgeMatrixResultsView;
    using Preset = WedgeMatrixSetupPreset;
    using GameData = WedgeMatrixGameData;
    using Point = WedgeMatrixPointSetup;
    using ShotPtr = WedgeMatrixPointSetup::FlightPtr;

    static constexpr simulation::GAME_RULES_TYPE kRules = simulation::GAME_RULES_TYPE::WedgeMatrix;
    static constexpr std::string_view kName = "Wedge Matrix";

    static auto& Data(auto& model) { return model.WedgeMatrixGameData; }
    static auto* ActivePoint(const auto& model) { return model.WedgeMatrixActivePoint(); }
    static auto& Points(auto& data) { return data.Points; }
    static auto LastGameSettings(const auto& user) { return user.Settings().WMSettings().LastGameSettings; }
    static auto& SetupCompletedEvent(auto& setup) { return setup.onSetupCompleted; }
    static auto& SetupUpdatedEvent(auto& setup) { return setup.onSetupUpdated; }
    /// The shots of the block: the point's shots at its current swing length.
    static int ShotCount(const Point& point) { return point.ShotsCount(); }
    static auto BlockShots(const Point& point) { return point.GetShots(point.CurrentSwing()); }
    static auto WorstShot(Point& point) { return point.GetRemotenessShot(); }
    static auto* FlightOf(const ShotPtr& shot) { return shot.get(); }
};

/// Runs a Wedge Matrix game in the range: club after club, and within a club swing length after
/// swing length, a fixed number of shots; after each such block only the best shots are kept. Every
/// block, the first included, starts from the next-block popup. At the end the results screen shows
/// the matrix of clubs by swing lengths. The mode object of the improvement hub: the hub calls the
/// contract's steps, the mode keeps the game's records (the improvement model's
/// `WedgeMatrixGameData`) and drives its three range views.
class WedgeMatrixGameType : public ImprovementGameType<WedgeMatrixTraits>
{
  public:
    static constexpr std::string_view SwingTypeKey = "WMSwingType";
    /// The target area, in yards.
    static constexpr float WMGreenWidth = 80.0f;
    static constexpr float WMGreenLength = 200.0f;
    static constexpr const char* kCurrentSetupName = "CurrentSetup";

    /// Shows its HUD strip and point panel, lays out the fairway and opens the setup screen.
    explicit WedgeMatrixGameType(GameImprovementController& hub);

    // ---- The hub's contract ----
    void StartGameplay() override;
    void ShotDone(const engine::Vector3& ballPosition) override;
    void StartSubActivity() override;
    void UpdateTargetInfoPanel() override;
    void UpdateHUDPanel() override;
    void ShowNextTargetPopup() override;
    void ExitGame() override;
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
    // Redo (`RedoPoint`): the block just played starts again with the same club and swing length;
    // its sub-activity stays open and takes the new shots.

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
    [[nodiscard]] WedgeMatrixPointInfoView* PointInfoView() const { return InfoView(); }
    [[nodiscard]] WedgeMatrixNextPointPopupView* NextPointView() const { return PopupView(); }

  private:
    void RecordShot(WedgeMatrixPointSetup* point) override;
    void EmptyBlock(WedgeMatrixPointSetup* point) override;
    void FillSubActivity(data::Activity& subActivity) const override;
    void PrepareResultsScreen() override;
    void InitResults(WedgeMatrixResultsView& results) override;
    void ApplyRangeSettings(bool isLefty, bool isTotal, bool greenGround);
    /// The panel behind the first popup already shows the first block.
    void ShowFirstBlock();
    /// Closes the results screen of the game being left (new game, repeat, exit).
    void CloseResults();

    bool _isTotal = true;
    bool isFisrt = true;
};

} // namespace games
