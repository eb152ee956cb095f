#pragma once

#include "app/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "games/practice/area/IPracticeAreaController.h"
#include "games/practice/area/PracticeAreaGameType.h"
#include "games/practice/performance/PerformanceData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace data
{
class Activity;
}

namespace hud
{
class ClubPopUpManager;
class GameUIHolder;
} // namespace hud

namespace simulation
{
class CGameManager;
class FlightsModel;
class GameModel;
class GameTypeModel;
class GrassModel;
} // namespace simulation

namespace games::practice
{
class FairwaysController;
class PracticeAreaHudView;
class PracticeAreaSettingsView;
class PracticeGreensController;
} // namespace games::practice

namespace games
{

/// The practice area of free practice: builds the target greens and target fairways, hands the
/// ball events to whichever is on, stores one sub-activity per applied setting (and, for fixed
/// greens and for fairways, per club change), collects the sub-activities that received shots and
/// feeds the practice-area HUD with the current sub-activity's figures. At most one target is on.
///
/// Main thread only. Every view reference may be empty (headless set-ups without them).
class PracticeAreaController final : public IPracticeAreaController
{
  public:
    /// The activity type of practice and the text a sub-activity's game type is stored under.
    static constexpr std::int32_t kPracticeTypeId = 101;
    static constexpr std::string_view kFieldNameUnknown = "No such field";
    static constexpr std::string_view kGreensHeaderKey = "Practice_PracticeGreens";
    static constexpr std::string_view kFairwaysHeaderKey = "Practice_PracticeFairways";
    static constexpr std::string_view kWarningHeaderKey = "Practice_Warning";
    static constexpr std::string_view kMustLogInKey = "Practice_MustLogIn";
    static constexpr std::string_view kSubActivityErrorKey = "Practice_SubActivityError";
    static constexpr float kNoticeSeconds = 3.0f;

    PracticeAreaController(simulation::CGameManager* gameManager, simulation::FlightsModel* flightsModel,
                           const simulation::GameTypeModel* gameTypeModel, simulation::GameModel* gameModel,
                           simulation::GrassModel* grassModel, hud::GameUIHolder* uiHolder);
    ~PracticeAreaController() override;
    PracticeAreaController(const PracticeAreaController&) = delete;
    PracticeAreaController& operator=(const PracticeAreaController&) = delete;

    void Setup() override;
    [[nodiscard]] bool IsTurnedOn() const override;
    [[nodiscard]] bool IsPracticeGreensTurnedOn() const override;
    [[nodiscard]] bool IsFairwaysTurnedOn() const override;
    void BallReadyToHit() override;
    void BallStartedFlight() override;
    void BallEndedFlight(engine::Transform& ball) override;
    void SaveShotData(data::Shot& shot) override;
    void UpdateTargetInfo(practice::PracticeAreaFieldType field, float yards) override;
    void OnHideSettings() override;
    void ApplyPracticeGreensSettings(const practice::PracticeGreenSettings& settings) override;
    void ApplyFairwaysSettings(const practice::FairwaysSettings& settings) override;
    [[nodiscard]] std::vector<practice::PerformanceData> GetPerfomanceList() const override;
    void ShutDown() override;
    [[nodiscard]] practice::PracticeAreaFieldType FieldType() const override;
    [[nodiscard]] float Distance() const override;

    /// The localisation key of a field's name ("PracticeGreens_1Easy" ..); empty for no field.
    [[nodiscard]] static std::string_view GetFieldNameKey(practice::PracticeAreaFieldType field);
    /// The localised name of a field; "No such field" (not localised) for any other value.
    [[nodiscard]] static std::string GetFieldName(practice::PracticeAreaFieldType field);
    /// The sub-activity's additional data: {"GameType":"<name>"} with every quote escaped.
    [[nodiscard]] static std::string AdditionalDataFor(practice::PracticeAreaGameType gameType);

    /// The figures of the current sub-activity as the HUD shows them.
    [[nodiscard]] const practice::PerformanceData& GeneralPerformance() const { return _generalPerformance; }
    /// The sub-activities that received a shot while a target was on, in order of their first shot.
    [[nodiscard]] const std::vector<std::shared_ptr<data::Activity>>& SubActivities() const { return _activities; }
    /// The sub-activity open now, or none.
    [[nodiscard]] const std::shared_ptr<data::Activity>& OpenSubActivity() const { return _subActivity; }
    [[nodiscard]] practice::PracticeGreensController* Greens() const { return _greens.get(); }
    [[nodiscard]] practice::FairwaysController* Fairways() const { return _fairways.get(); }

  private:
    /// Runs when a setting was applied and, while subscribed, when the club changes.
    void OnSettingsWasChanged();
    void CreateSubActivity(practice::PracticeAreaGameType gameType);
    void CloseSubActivity();
    void UpdateGeneralPerfomance();
    /// The apply gate: the range waits for a shot.
    [[nodiscard]] bool IsWaitingForShot() const;
    /// Common steps after a target accepted a setting.
    void AfterApply(std::string_view headerKey, bool followClubChanges);
    void SubscribeClubChange();
    void UnsubscribeClubChange();
    void SubscribeShotDeletion();
    void UnsubscribeShotDeletion();
    [[nodiscard]] static bool IsUserLoggedIn();
    void OnSettingsButtonClicked();
    static void ShowSubActivityErrorPopup();

    simulation::CGameManager* _gameManager = nullptr;
    simulation::FlightsModel* _flightsModel = nullptr;
    const simulation::GameTypeModel* _gameTypeModel = nullptr;
    simulation::GameModel* _gameModel = nullptr;
    simulation::GrassModel* _grassModel = nullptr;
    hud::GameUIHolder* _uiHolder = nullptr;

    engine::Ref<practice::PracticeAreaSettingsView> _settingsView;
    engine::Ref<practice::PracticeAreaHudView> _hudView;
    engine::Ref<hud::ClubPopUpManager> _clubPopUpManager;
    std::unique_ptr<practice::PracticeGreensController> _greens;
    std::unique_ptr<practice::FairwaysController> _fairways;

    practice::PerformanceData _generalPerformance;
    std::vector<std::shared_ptr<data::Activity>> _activities;
    std::shared_ptr<data::Activity> _subActivity;

    engine::SubscriptionId _clubChangedHandle = 0;
    app::Delegate<> _onShotWasDeleted;
    /// Lives as long as this controller: the views' listeners outlive it and check it first.
    std::shared_ptr<bool> _lifetime = std::make_shared<bool>(true);
    bool _shotDeletionSubscribed = false;
};

} // namespace games
