#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace hud
{

/// A button with its caption; the caption shows a key's translation or a plain text.
struct ButtonWithLocalizedText
{
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> caption;
};

/// The end-of-game panel of challenges and improvement modes: new game, repeat and exit.
/// Each opening replaces the actions of the three buttons, so an action never runs twice for one
/// click however often the panel was opened.
class GameExitPanelView : public engine::Cloneable<GameExitPanelView, app::UIScreen>
{
  public:
    ButtonWithLocalizedText _newGameButton;
    ButtonWithLocalizedText _repeatGameButton;
    ButtonWithLocalizedText _exitButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _outsideCloseButton;

    [[nodiscard]] bool IsActive() const { return Owner().ActiveInHierarchy(); }
    void ShowInit(const std::string& newGameButtonText, const std::string& repeatGameButtonText,
                  const std::string& exitButtonText, std::function<void()> newGameAction,
                  std::function<void()> repeatGameAction, std::function<void()> exitAction);
    void SetButtonsState(bool isNewGameActive, bool isRepeatGameActive, bool isExitGameActive);
    void Hide() override;
    void OnCloseButtonClicked();

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void ClearActions();

    engine::SubscriptionId _newGameListener = 0;
    engine::SubscriptionId _repeatListener = 0;
    engine::SubscriptionId _exitListener = 0;
    bool _closeWired = false;
};

} // namespace hud
