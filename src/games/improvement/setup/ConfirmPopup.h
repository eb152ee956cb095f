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

/// The yes/no popup shown before something is removed. Showing and closing go through the screen
/// navigator; its cancel control comes from the layout.
class ConfirmPopup : public engine::Cloneable<ConfirmPopup, app::UIScreen>
{
  public:
    engine::Ref<engine::Text> _infoLabel;
    engine::Ref<engine::Button> _confirmButton;

    /// Shows the question and keeps the action, replacing any earlier one.
    void Init(const std::string& text, std::function<void()> action);
    /// Runs the kept action, if any (the confirm button's click).
    void Confirm();

  protected:
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    std::function<void()> _confirmAction;
    bool _wired = false;
};

} // namespace games
