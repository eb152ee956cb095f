#pragma once

#include "games/improvement/common/ImprovementGameType.h"
#include "games/improvement/skills/SkillsAssessmentSetupPreset.h"
#include "games/improvement/skills/export/SAGameSerializer.h"
#include "games/practice/area/ITargetHitResultReceiver.h"
#include "simulation/game/models/GameTypeModel.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace games
{

class SAGameData;
class SkillAssessmentPerformanceView;
class SkillAssessmentShotData;
class SkillAssessmentTargetSetup;
class SkillsAssessmentGameType;
class SkillsAssessmentHudView;
class SkillsAssessmentNextTargetPopupView;
class SkillsAssessmentSetupView;
class SkillsAssessmentTargetInfoView;

/// Skills Assessment's types and accessors for the shared block cycle (a point is a target). The
/// accessors take `auto` parameters so that this header needs only forward declarations; they
/// compile in the game type's source, which has the full types.
struct SkillsAssessmentTraits
{
    using Mode = SkillsAssessmentGameType;
    using HudView = SkillsAssessmentHudView;
    using InfoView = SkillsAssessmentTargetInfoView;
    using PopupView = SkillsAssessmentNextTargetPopupView;
    using SetupView = SkillsAssessmentSetupView;
    using ResultsView = SkillAssessmentPerformanceView;
    using Preset = SkillsAssessmentSetupPreset;
    using GameData = SAGameData;
    using Point = SkillAssessmentTargetSetup;
    using ShotPtr = std::shared_ptr<SkillAssessmentShotData>;

    static constexpr simulation::GAME_RULES_TYPE kRules = simulation::GAME_RULES_TYPE::SkillsAssessment;
    static constexpr std::string_view kName = "Skills Assessment";

    static auto& Data(auto& model) { return model.SkillsAssessmentGameData; }
    static auto* ActivePoint(const auto& model) { return model.SAActiveTarget(); }
    static auto& Points(auto& data) { return data.Targets; }
    static auto LastGameSettings(const auto& user) { return user.Settings().SASettings().LastGameSettings; }
    static auto& SetupCompletedEvent(auto& setup) { return setup.OnSetupCompleted; }
    static auto& SetupUpdatedEvent(auto& setup) { return setup.OnSetupUpdated; }
    static int ShotCount(const auto& target) { return static_cast<int>(target.Shots().size()); }
    static auto BlockShots(const auto& target) { return target.Shots(); }
    static auto* FlightOf(const auto& shot) { return shot->ShotFlightData().get(); }
    /// The shot farthest from the pin; the earliest of equal ones.
    static auto WorstShot(const auto& target)
    {
        const auto& shots = target.Shots();
        auto worst = shots.begin();
        for (auto shot = shots.begin(); shot != shots.end(); ++shot)
            if ((*shot)->DistanceToPin() > (*worst)->DistanceToPin())
                worst = shot;
        return worst != shots.end() ? *worst : nullptr;
    }
};

/// Runs a Skills Assessment in the range: a series of round greens 30 yards across, one at a
/// time, each at its distance and with its club; every shot is scored by its distance to the pin
/// (a hit within 15 yards), its offsets and a handicap value; after each target only the best
/// shots are kept; at the end the XML export is written and the results screen opens. The mode
/// object of the improvement hub: the hub calls the contract's steps, the mode keeps the game's
/// records (the improvement model's `SkillsAssessmentGameData`) and its range views.
class SkillsAssessmentGameType : public ImprovementGameType<SkillsAssessmentTraits>,
                                 public practice::ITargetHitResultReceiver
{
  public:
    /// Yards across every target green.
    static constexpr int SA_TARGET_DIAMETER = 30;
    static constexpr const char* kLastGameName = "LastGame";

    /// Wires its views and opens the setup screen. Files of the export go under `exportDataFolder`
    /// (the application's data folder when empty).
    explicit SkillsAssessmentGameType(GameImprovementController& hub, std::filesystem::path exportDataFolder = {});

    // ---- The hub's contract ----
    void ShotDone(const engine::Vector3& ballPosition) override;
    void CleanupPrevPoint() override;
    void UpdateTargetInfoPanel() override;
    void SetupNextPoint() override;
    void UpdateHUDPanel() override;
    void ShowNextTargetPopup() override;
    void ExitGame() override;
    void NewGame() override;
    void RepeatGame() override;

    /// The green's receiver: judged here from `ShotDone`, never by the green itself.
    void SetBallHitResult(bool hit) override;

    // ---- From the setup screen ----
    void SetupCompleted(int maxShotsPerTarget, int maxBestShotsSelected, bool isLefty,
                        const std::vector<SkillAssessmentTargetSetup>& assessmentTargetSetups);
    void SetupUpdated(const std::vector<SkillAssessmentTargetSetup>& assessmentTargetSetups, bool isLefty);

    /// The popup's return to the previous shot: the newest shot goes and is hit again.
    void RedoShot();
    void SerializeGameToXml();
    /// Stores the active target's distance in its sub-activity (after a setup update).
    void UpdateSubActivity();

    /// The setup shown first: a signed-in user's last setup (may be absent), else the default.
    [[nodiscard]] std::optional<SkillsAssessmentSetupPreset> GetSavedSetup() const { return SavedSetup(); }
    /// The setup a repeat shows: the finished game's counts, hand, clubs and distances.
    [[nodiscard]] SkillsAssessmentSetupPreset LastGamePreset() const;

    [[nodiscard]] SkillsAssessmentTargetInfoView* TargetInfoView() const { return InfoView(); }
    [[nodiscard]] SkillsAssessmentNextTargetPopupView* NextTargetView() const { return PopupView(); }
    [[nodiscard]] const std::shared_ptr<SkillAssessmentShotData>& CurrentShot() const { return _currentShotData; }
    [[nodiscard]] SAGameSerializer& Serializer() { return _serializer; }

  private:
    void RecordShot(SkillAssessmentTargetSetup* target) override;
    void EmptyBlock(SkillAssessmentTargetSetup* target) override;
    void OnShotRemoved(SkillAssessmentTargetSetup& target) override;
    void FillSubActivity(data::Activity& subActivity) const override;
    void PrepareResultsScreen() override;
    void InitResults(SkillAssessmentPerformanceView& results) override;
    void PlaceTarget();
    void RemoveTarget();

    SAGameSerializer _serializer;
    std::shared_ptr<SkillAssessmentShotData> _currentShotData;
};

} // namespace games
