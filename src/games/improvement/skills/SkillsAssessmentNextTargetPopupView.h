/*
 * Declares the target popup as a thin layer over the shared one: it holds the references to its
 * own labels and redo button, and the base class reaches them through the protected overrides.
 */
#pragma once

#include "engine/core/Object.h"
#include "games/improvement/common/NextPointPopupView.h"

#include <functional>

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace games
{

class SkillAssessmentTargetSetup;

/// The popup between two targets: which target comes next (number, distance, club), with the
/// shared countdown and buttons.
class SkillsAssessmentNextTargetPopupView : public NextPointPopupView
{
  public:
    engine::Ref<engine::Text> _targetNumber;
    engine::Ref<engine::Text> _targetDistance;
    engine::Ref<engine::Text> _clubName;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::Button> _redoPrevTargetButton;

    // Call it for each coming target, since the texts are written only here.
    void Init(const SkillAssessmentTargetSetup& setup, int targetNumber, std::function<void()> onProceedCallback,
              std::function<void()> onRedoPrevCallback, std::function<void()> onReturnToPrevCallback);

    static SkillsAssessmentNextTargetPopupView& Build(engine::SceneObject& parent);

  protected:
    // These overrides return null while their reference is empty, so a caller has to test the
    // result.
    [[nodiscard]] engine::Button* RedoButton() const override { return _redoPrevTargetButton.Get(); }
    [[nodiscard]] engine::Text* TimerLabel() const override { return _countdown.Get(); }
    [[nodiscard]] engine::Text* ClubNameLabel() const override { return _clubName.Get(); }
};

} // namespace games
