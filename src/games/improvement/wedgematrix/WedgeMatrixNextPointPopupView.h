#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"

#include <functional>
#include <string>

namespace engine
{
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace games
{

/// The popup before each block: which club and swing length come next, a 10-second countdown
/// that proceeds on its own, and the proceed, redo-block and return-to-last-shot buttons. Back
/// cannot close it until one of its buttons (or the countdown) has acted.
class WedgeMatrixNextPointPopupView : public app::UIScreen
{
  public:
    static constexpr float DefaultTimeInterval = 10.0f;

    engine::Ref<engine::Text> _numberOfPointLabel;
    engine::Ref<engine::Text> _clubHeader;
    engine::Ref<engine::Text> _clubNameLabel;
    engine::Ref<engine::Image> _clubImage;
    engine::Ref<engine::Text> _swingTypeHeader;
    engine::Ref<engine::SceneObject> _pitchType;
    engine::Ref<engine::Image> _swingTypeFill;
    engine::Ref<engine::Text> _timerLabel;
    engine::Ref<engine::Button> _proceedButton;
    engine::Ref<engine::Button> _redoPrevPointButton;
    engine::Ref<engine::Button> _returnToPrevShotButton;

    /// Fills the popup for the coming block (`nextPoint` may be null: no club shown), wires the
    /// three buttons, shows them all and blocks closing. `numberOfPoints` is not shown.
    void Init(const WedgeMatrixPointSetup* nextPoint, int clubNumber, int numberOfPoints, SwingTypes swing,
              std::function<void()> proceed, std::function<void()> redo, std::function<void()> returnToLastShot);
    void ShowButtons(bool returnToLastShot, bool redo, bool proceed);
    /// Shows the popup and restarts the countdown.
    void Show() override;
    /// Hides the popup and stops the countdown.
    void Hide() override;
    [[nodiscard]] bool OnClose() override { return canHideScreen; }

    [[nodiscard]] bool IsCountdownRunning() const { return _countdownRunning; }
    /// The club picture's resource path shown last.
    [[nodiscard]] const std::string& ClubPictureName() const { return _clubPictureName; }
    /// The swing length announced last.
    [[nodiscard]] SwingTypes AnnouncedSwing() const { return _swing; }

    static WedgeMatrixNextPointPopupView& Build(engine::SceneObject& parent);

    bool canHideScreen = true;

  protected:
    void Update() override;

  private:
    void Run(const std::function<void()>& action);

    std::function<void()> _proceed;
    std::function<void()> _redo;
    std::function<void()> _returnToLastShot;
    std::string _clubPictureName;
    SwingTypes _swing = SwingTypes::OneQuarter;
    bool _countdownRunning = false;
    bool _countdownExpired = false;
    double _countdownStart = 0.0;
};

} // namespace games
