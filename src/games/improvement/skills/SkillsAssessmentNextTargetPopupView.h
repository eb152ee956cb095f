#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace engine
{
class Button;
class Image;
class Text;
} // namespace engine

namespace games
{

class SkillAssessmentTargetSetup;

/// The popup between two targets: which target comes next (number, distance, club), a 10-second
/// countdown that proceeds on its own, and the proceed, redo-target and return-to-previous-shot
/// buttons. Back cannot close it until one of its buttons (or the countdown) has run.
class SkillsAssessmentNextTargetPopupView : public app::UIScreen
{
  public:
    static constexpr float DefaultTimeInterval = 10.0f;

    engine::Ref<engine::Text> _targetNumber;
    engine::Ref<engine::Text> _targetDistance;
    engine::Ref<engine::Text> _clubName;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::Image> _clubImage;
    engine::Ref<engine::Button> _proceedButton;
    engine::Ref<engine::Button> _redoPrevTargetButton;
    engine::Ref<engine::Button> _returnToPrevShotButton;

    void Init(const SkillAssessmentTargetSetup& setup, int targetNumber, std::function<void()> onProceedCallback,
              std::function<void()> onRedoPrevCallback, std::function<void()> onReturnToPrevCallback);
    void Show() override;
    void Hide() override;
    [[nodiscard]] bool OnClose() override { return canHideScreen; }

    [[nodiscard]] bool IsCountdownRunning() const { return _countdownRunning; }
    /// The club picture's resource path shown last.
    [[nodiscard]] const std::string& ClubPictureName() const { return _clubPictureName; }

    static SkillsAssessmentNextTargetPopupView& Build(engine::SceneObject& parent);

    bool canHideScreen = true;

  protected:
    void Update() override;

  private:
    void Run(const std::function<void()>& action);

    std::function<void()> _proceed;
    std::function<void()> _redoPrev;
    std::function<void()> _returnToPrev;
    std::string _clubPictureName;
    bool _countdownRunning = false;
    bool _countdownStarted = false;
    double _countdownStart = 0.0;
    double _elapsed = 0.0;
};

} // namespace games
