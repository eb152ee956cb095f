#pragma once

#include "engine/core/Event.h"
#include "games/practice/area/PracticeAreaFieldType.h"
#include "games/practice/performance/PerformanceData.h"

#include <vector>

namespace engine
{
class Transform;
}

namespace data
{
class Shot;
}

namespace games
{

namespace practice
{
struct FairwaysSettings;
struct PracticeGreenSettings;
} // namespace practice

/// The practice area's coordinator as free practice and the two targets call it. The target
/// operations answer "nothing on" and do nothing until a coordinator overrides them.
class IPracticeAreaController
{
  public:
    virtual ~IPracticeAreaController() = default;

    virtual void Setup() = 0;
    /// A target green or fairway is switched on.
    [[nodiscard]] virtual bool IsTurnedOn() const = 0;
    [[nodiscard]] virtual bool IsPracticeGreensTurnedOn() const { return false; }
    [[nodiscard]] virtual bool IsFairwaysTurnedOn() const { return false; }
    virtual void BallReadyToHit() = 0;
    virtual void BallStartedFlight() = 0;
    virtual void BallEndedFlight(engine::Transform& ball) = 0;

    /// A target has judged and stored `shot`: the statistics follow.
    virtual void SaveShotData(data::Shot& shot) { (void)shot; }
    /// The active target's field and distance (yards) for the HUD.
    virtual void UpdateTargetInfo(practice::PracticeAreaFieldType field, float yards)
    {
        (void)field;
        (void)yards;
    }
    /// The settings screen was hidden.
    virtual void OnHideSettings() {}
    virtual void ApplyPracticeGreensSettings(const practice::PracticeGreenSettings& settings) { (void)settings; }
    virtual void ApplyFairwaysSettings(const practice::FairwaysSettings& settings) { (void)settings; }
    /// Performance rows of every target played since free practice started.
    [[nodiscard]] virtual std::vector<practice::PerformanceData> GetPerfomanceList() const { return {}; }
    /// Turns the practice area off.
    virtual void ShutDown() {}
    /// Field and distance (yards) of the active target.
    [[nodiscard]] virtual practice::PracticeAreaFieldType FieldType() const { return {}; }
    [[nodiscard]] virtual float Distance() const { return 0.0f; }

    engine::Event<> OnNewSubActivityStarted;
    engine::Event<> OnSubActivityFinishedEvent;
};

} // namespace games
