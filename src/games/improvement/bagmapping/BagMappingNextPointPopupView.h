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

/// The popup between two clubs: which club comes next, a 10-second countdown that proceeds on its
/// own, and the proceed, redo-club and return-to-previous-shot buttons. Back cannot close it until
/// one of its buttons (or the countdown) has run.
class BagMappingNextPointPopupView : public app::UIScreen
{
  public:
    static constexpr float DefaultTimeInterval = 10.0f;

    engine::Ref<engine::Text> _clubHeader;
    engine::Ref<engine::Text> _numberOfPointLabel;
    engine::Ref<engine::Text> _clubNameLabel;
    engine::Ref<engine::Image> _clubImage;
    engine::Ref<engine::Text> _timerLabel;
    engine::Ref<engine::Button> _proceedButton;
    engine::Ref<engine::Button> _redoPrevPointButton;
    engine::Ref<engine::Button> _returnToPrevShotButton;

    void Init(const std::string& clubName, int pointNumber, int numberOfPoints, std::function<void()> proceed,
              std::function<void()> redo, std::function<void()> returnToPrevShot);
    void Show() override;
    void Hide() override;
    [[nodiscard]] bool OnClose() override { return canHideScreen; }

    [[nodiscard]] bool IsCountdownRunning() const { return _countdownRunning; }
    /// The club picture's resource path shown last.
    [[nodiscard]] const std::string& ClubPictureName() const { return _clubPictureName; }

    static BagMappingNextPointPopupView& Build(engine::SceneObject& parent);

    bool canHideScreen = true;

  protected:
    void Update() override;

  private:
    void Run(const std::function<void()>& action);

    std::function<void()> _proceed;
    std::function<void()> _redo;
    std::function<void()> _returnToPrevShot;
    std::string _clubPictureName;
    bool _countdownRunning = false;
    bool _countdownExpired = false;
    double _countdownStart = 0.0;
};

} // namespace games
