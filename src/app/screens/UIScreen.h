#pragma once

#include "app/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace app
{

class BlurredBackground;

/// Base of every screen: a full-screen view, panel or popup of the menus or of the range HUD.
/// A `ScreenController` higher up owns it, shows it by type and keeps it in its history.
///
/// A screen marked animated carries a blurred background that is moved out beside it while it is
/// shown (drawn right behind the screen) and put back inside when it goes.
/// Derived screens override `Show`, `Hide` and `OnClose`; an override of `Show` or `Hide` calls the base.
class UIScreen : public engine::Component
{
  public:
    /// Optional name that tells apart several screens of one type.
    std::string NameOfScreen;

    [[nodiscard]] bool IsHidden() const { return _isHidden; }
    [[nodiscard]] bool IsAnimated() const { return _isAnimated; }
    void SetAnimated(bool animated) { _isAnimated = animated; }

    /// Stores the back action and binds it to every back button of the screen, in place of the
    /// action bound before (a button never carries two).
    void SetBackButtonListener(Delegate<> onBack);
    /// Switches every back button's object on or off.
    void ShowBackButton(bool show);
    /// Objects whose click means "back" on this screen (set when the screen is built).
    void AddBackButton(engine::SceneObject* button);

    void MoveBlurAboveScreen();
    void MoveBlurInsideScreen(bool deactivateBlurObject);
    [[nodiscard]] BlurredBackground* Blur() const;

    /// Switches the screen on and moves its blur out beside it.
    virtual void Show();
    /// Switches the screen off and puts its blur back inside.
    virtual void Hide();
    /// Whether the back key may close the screen.
    [[nodiscard]] virtual bool OnClose() { return true; }

  protected:
    UIScreen() = default;
    UIScreen(const UIScreen& other);

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void FindBlur();
    void PutBlurBack();
    engine::Routine MoveBlurInsideAtEndOfFrame(bool deactivateBlurObject);

    void BindBackAction(engine::SceneObject& button);

    std::vector<engine::Ref<engine::SceneObject>> _backButtons;
    /// The click listener of the back action on each button, to replace it later.
    std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::SubscriptionId>> _backListeners;
    bool _isAnimated = false;
    Delegate<> _onBack;
    bool _isHidden = false;
    engine::Ref<BlurredBackground> _blur;
    bool _blurLookedUp = false;
    int _previousSiblingIndex = 0;
};

} // namespace app
