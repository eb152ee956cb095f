#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string_view>

namespace engine
{
class Animator;
class Button;
class SceneObject;
class Text;
} // namespace engine

namespace games
{

class SkillAssessmentTargetSetup;

/// The Skills Assessment strip on the range HUD: the target being played ("Target 2 of 3"), its
/// distance in the user's unit, the green accuracy, hits and misses, and two settings buttons that
/// open the setup screen. Short layout at start, extended once a game runs.
class SkillsAssessmentHudView : public engine::Component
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
    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::Button> _settingsButtonInSettings;
    engine::Ref<engine::Animator> _animator;
    /// What only the extended layout shows.
    engine::Ref<engine::SceneObject> _extendedContent;

    /// Both settings buttons run `setupClickedCallback`.
    void Init(std::function<void()> setupClickedCallback);
    /// `target` may be null (no target yet): zeros and "-".
    void UpdatePanel(SkillAssessmentTargetSetup* target, int targetNum, int maxTargets, int maxShotsPerPoint);
    void ShowLite();
    void ShowExtended();
    /// While a shot flies the settings button does not react.
    void BlockSettingsButton(bool block);

    [[nodiscard]] bool IsExtended() const { return _isExtended; }

    /// Builds the strip under `parent` (short layout) and returns it.
    static SkillsAssessmentHudView& Build(engine::SceneObject& parent);

  private:
    void PlayState(std::string_view state);

    std::function<void()> _settingsAction;
    bool _isExtended = false;
    bool _wired = false;
};

} // namespace games
