/*
 * Declares the popup shown between clubs, which supplies its own widgets to the shared popup
 * logic. Build fills the references, and the protected overrides expose three of them to the base
 * class, so Build has to run before Init has anything to write to.
 */
#pragma once

#include "engine/core/Object.h"
#include "games/improvement/common/NextPointPopupView.h"

#include <functional>
#include <string>

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace games
{

/// The popup between two clubs: which club comes next, with the shared countdown and buttons.
class BagMappingNextPointPopupView : public NextPointPopupView
{
  public:
    engine::Ref<engine::Text> _clubHeader;
    engine::Ref<engine::Text> _numberOfPointLabel;
    engine::Ref<engine::Text> _clubNameLabel;
    engine::Ref<engine::Text> _timerLabel;
    engine::Ref<engine::Button> _redoPrevPointButton;

    void Init(const std::string& clubName, int pointNumber, int numberOfPoints, std::function<void()> proceed,
              std::function<void()> redo, std::function<void()> returnToPrevShot);

    static BagMappingNextPointPopupView& Build(engine::SceneObject& parent);

  protected:
    // These overrides return null while the matching reference is unset.
    [[nodiscard]] engine::Button* RedoButton() const override { return _redoPrevPointButton.Get(); }
    [[nodiscard]] engine::Text* TimerLabel() const override { return _timerLabel.Get(); }
    [[nodiscard]] engine::Text* ClubNameLabel() const override { return _clubNameLabel.Get(); }
};

} // namespace games
