#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine
{
class Button;
class SceneObject;
} // namespace engine

namespace hud
{

/// The confirmation popup before a soft reset of the unit's network. Close, outside-close and no
/// answer false; yes answers true and shows the reset notice. Closing the popup after an answer is
/// left to the back controls of the screen that opened it.
class SoftResetView : public engine::Cloneable<SoftResetView, app::UIScreen>
{
  public:
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _outsideCloseButton;
    engine::Ref<engine::Button> _noButton;
    engine::Ref<engine::Button> _yesButton;
    /// The visible popup.
    engine::Ref<engine::SceneObject> _container;
    /// The notice shown after yes.
    engine::Ref<engine::SceneObject> _resetUnitPopup;

    /// Keeps the answer action and pushes the view (previous screen kept, no blur raised).
    void Initialization(std::function<void(bool)> onAnswer);
    /// Raises the answer action; for true also shows the reset notice.
    void DoAnswer(bool value);
    void Show() override;
    void Hide() override;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;

  private:
    void Wire();

    std::function<void(bool)> _onAnswer;
    bool _wired = false;
};

} // namespace hud
