#pragma once

#include "engine/math/Vector2.h"
#include "games/improvement/BagMappingSetupPreset.h"
#include "games/improvement/common/ImprovementGameType.h"
#include "simulation/game/models/GameTypeModel.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games
{

class BagMappingGameData;
class BagMappingGameType;
class BagMappingHudView;
class BagMappingNextPointPopupView;
class BagMappingPointInfoView;
class BagMappingPointSetup;
class BagMappingResultsView;
class BagMappingSetupView;
class BagMappingShotData;

/// Bag Mapping's types and accessors for the shared block cycle. The accessors take `auto`
/// parameters so that this header needs only forward declarations; they compile in the game
/// type's source, which has the full types.
struct BagMappingTraits
{
    using Mode = BagMappingGameType;
    using HudView = BagMappingHudView;
    using InfoView = BagMappingPointInfoView;
    using PopupView = BagMappingNextPointPopupView;
    using SetupView = BagMappingSetupView;
    using ResultsView = BagMappingResultsView;
    using Preset = BagMappingSetupPreset;
    using GameData = BagMappingGameData;
    using Point = BagMappingPointSetup;
    using ShotPtr = std::shared_ptr<const BagMappingShotData>;

    static constexpr simulation::GAME_RULES_TYPE kRules = simulation::GAME_RULES_TYPE::BagMapping;
    static constexpr std::string_view kName = "Bag Mapping";

    static auto& Data(auto& model) { return model.BagMappingGameData; }
    static auto* ActivePoint(const auto& model) { return model.BagMappingActivePoint(); }
    static auto& Points(auto& data) { return data.Points; }
    static auto LastGameSettings(const auto& user) { return user.Settings().BMSettings().LastGameSettings; }
    static auto& SetupCompletedEvent(auto& setup) { return setup.OnSetupCompleted; }
    static auto& SetupUpdatedEvent(auto& setup) { return setup.OnSetupUpdated; }
    static int ShotCount(const auto& point) { return static_cast<int>(point.Shots().size()); }
    static auto BlockShots(const auto& point) { return point.Shots(); }
    /// The shot farthest from the mean rest position of the club's shots.
    static auto WorstShot(auto& point) { return point.GetRemotenessShot(); }
    static auto* FlightOf(const auto& shot) { return shot->ShotFlightDataPtr().get(); }
};

/// Runs a Bag Mapping game in the range: a fixed number of shots with each club of the setup, one
/// club after the other; after each club only the best shots are kept; at the end the results
/// screen shows carry and total per club and the gaps between neighbouring clubs. The mode object
/// of the improvement hub: the hub calls the contract's steps, the mode keeps the game's records
/// (the improvement model's `BagMappingGameData`) and its three range views.
class BagMappingGameType : public ImprovementGameType<BagMappingTraits>
{
  public:
    static constexpr std::string_view IntendedGapDataKey = "IntendedGap";
    static constexpr std::string_view GapToleranceDataKey = "GapTolerance";
    static constexpr const char* kCurrentSetupName = "CurrentSetup";

    /// Installs its watch step, wires its views and opens the setup screen.
    explicit BagMappingGameType(GameImprovementController& hub);

    // ---- The hub's contract ----
    void StartGameplay() override;
    void ShotDone(const engine::Vector3& ballPosition) override;
    void UpdateTargetInfoPanel() override;
    void ShowNextTargetPopup() override;
    void ExitGame() override;
    void NewGame() override;
    void RepeatGame() override;

    // ---- From the setup screen ----
    void SetupCompleted(int shotsPerPoint, int bestShots, float intendedGapYards, float gapToleranceYards, bool isLefty,
                        const std::vector<BagMappingPointSetup>& points);
    void SetupUpdated(const std::vector<BagMappingPointSetup>& points, bool isLefty);

    /// The range's watch step while a flight is watched.
    [[nodiscard]] bool WatchShot();

    /// The game's clubs; null without game data.
    [[nodiscard]] std::vector<BagMappingPointSetup>* PointSetups() const { return Points(); }
    /// The main activity's additional data of a game: {"IntendedGap":"10","GapTolerance":"2"}
    /// (yards, whole numbers) with every quote escaped by a backslash, as stored.
    [[nodiscard]] static std::string MainActivityAdditionalData(float intendedGapYards, float gapToleranceYards);
    /// The setup a repeat shows: the finished game's counts, gaps, hand and clubs.
    [[nodiscard]] BagMappingSetupPreset CurrentSetupPreset() const;

    [[nodiscard]] BagMappingPointInfoView* PointInfoView() const { return InfoView(); }
    [[nodiscard]] BagMappingNextPointPopupView* NextPointView() const { return PopupView(); }

  private:
    void RecordShot(BagMappingPointSetup* point) override;
    void EmptyBlock(BagMappingPointSetup* point) override;
    void FillSubActivity(data::Activity& subActivity) const override;
    void InitResults(BagMappingResultsView& results) override;

    std::shared_ptr<BagMappingShotData> _currentShotData;
    bool _carryPosWasSaved = false;
    engine::Vector2 _carryBallPos{0.0f, 0.0f};
};

} // namespace games
