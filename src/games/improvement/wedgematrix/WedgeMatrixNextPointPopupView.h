#pragma once

#include "engine/core/Object.h"
#include "games/improvement/common/NextPointPopupView.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"

#include <functional>

namespace engine
{
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace games
{

/// The popup before each block: which club and swing length come next, with the shared countdown
/// and buttons; the first popup of a game shows only its proceed button.
class WedgeMatrixNextPointPopupView : public NextPointPopupView
{
  public:
    engine::Ref<engine::Text> _numberOfPointLabel;
    engine::Ref<engine::Text> _clubHeader;
    engine::Ref<engine::Text> _clubNameLabel;
    engine::Ref<engine::Text> _swingTypeHeader;
    engine::Ref<engine::SceneObject> _pitchType;
    engine::Ref<engine::Image> _swingTypeFill;
    engine::Ref<engine::Text> _timerLabel;
    engine::Ref<engine::Button> _redoPrevPointButton;

    /// Fills the popup for the coming block (`nextPoint` may be null: no club shown), wires the
    /// three buttons, shows them all and blocks closing. `numberOfPoints` is not shown.
    void Init(const WedgeMatrixPointSetup* nextPoint, int clubNumber, int numberOfPoints, SwingTypes swing,
              std::function<void()> proceed, std::function<void()> redo, std::function<void()> returnToLastShot);
    void ShowButtons(bool returnToLastShot, bool redo, bool proceed);

    /// The swing length announced last.
    [[nodiscard]] SwingTypes AnnouncedSwing() const { return _swing; }

    static WedgeMatrixNextPointPopupView& Build(engine::SceneObject& parent);

  protected:
    [[nodiscard]] engine::Button* RedoButton() const override { return _redoPrevPointButton.Get(); }
    [[nodiscard]] engine::Text* TimerLabel() const override { return _timerLabel.Get(); }
    [[nodiscard]] engine::Text* ClubNameLabel() const override { return _clubNameLabel.Get(); }

  private:
    void ShowSwing(SwingTypes swing);

    SwingTypes _swing = SwingTypes::OneQuarter;
};

} // namespace games
