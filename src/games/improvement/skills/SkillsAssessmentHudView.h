#pragma once

#include "engine/core/Object.h"
#include "games/improvement/common/ImprovementHudView.h"

#include <functional>
#include <string_view>

namespace engine
{
class Button;
class SceneObject;
class Text;
} // namespace engine

namespace games
{

class SkillAssessmentTargetSetup;

/// The Skills Assessment strip on the range HUD: beside the shared settings buttons and layouts,
/// the target being played ("Target 2 of 3"), its distance in the user's unit, the green accuracy,
/// hits and misses.
class SkillsAssessmentHudView : public ImprovementHudView
{
  public:
    static constexpr std::string_view ShortViewState = "SAShortView";
    static constexpr std::string_view ExtendedViewState = "SAView";

    engine::Ref<engine::Text> _distanceValue;
    engine::Ref<engine::Text> _targetNumber;
    engine::Ref<engine::Text> _targetDistance;
    engine::Ref<engine::Text> _targetDistanceUnit;
    engine::Ref<engine::Text> _accuracy;
    engine::Ref<engine::Text> _hits;
    engine::Ref<engine::Text> _misses;
    engine::Ref<engine::Button> _settingsButtonInSettings;

    SkillsAssessmentHudView() : ImprovementHudView(ShortViewState, ExtendedViewState) {}

    /// `target` may be null (no target yet): zeros and "-".
    void UpdatePanel(SkillAssessmentTargetSetup* target, int targetNum, int maxTargets, int maxShotsPerPoint);

    /// Builds the strip under `parent` (short layout) and returns it.
    static SkillsAssessmentHudView& Build(engine::SceneObject& parent);

  protected:
    [[nodiscard]] engine::Button* SettingsButtonInSettings() const override { return _settingsButtonInSettings.Get(); }
};

} // namespace games
