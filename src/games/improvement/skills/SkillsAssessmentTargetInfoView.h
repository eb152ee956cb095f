#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace games
{

/// The range panel of the target being played: its distance, "shot k of s", the distance to the
/// pin and the handicap value of the shot shown, and the replay and delete buttons of the most
/// recent shot.
class SkillsAssessmentTargetInfoView : public app::UIScreen
{
  public:
    engine::Ref<engine::Text> _targetDistance;
    engine::Ref<engine::Text> _distanceToPin;
    engine::Ref<engine::Text> _handicap;
    engine::Ref<engine::Text> _shotLine;
    engine::Ref<engine::Button> _replayButton;
    engine::Ref<engine::Button> _deleteButton;

    /// Wires the two buttons (in place of earlier actions) and hides them.
    void Init(std::function<void()> onReplayButtonClick, std::function<void()> onDeleteButtonClick);
    void ShowButtons(bool show);
    /// `targetDistance` is the text shown ("150 yds"); the two shot texts are "--" without a shot.
    void UpdateInfo(const std::string& targetDistance, int shotNumber, int maxShots,
                    const std::string& distanceToPinString, const std::string& handicapString);

    [[nodiscard]] bool AreButtonsShown() const;

    static SkillsAssessmentTargetInfoView& Build(engine::SceneObject& parent);

  private:
    std::function<void()> _replayAction;
    std::function<void()> _deleteAction;
    bool _wired = false;
};

} // namespace games
