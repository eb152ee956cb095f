#include "app/screens/UIScreen.h"

#include "app/log/AppLog.h"
#include "app/screens/BlurredBackground.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

#include <exception>

namespace app
{

UIScreen::UIScreen(const UIScreen& other)
    : engine::Component(other), NameOfScreen(other.NameOfScreen), _backButtons(other._backButtons),
      _isAnimated(other._isAnimated), _isHidden(other._isHidden)
{
    // The back action, the blur found and its place are the copy's own, found again when used.
}

void UIScreen::RemapReferences(const engine::CloneMap& map)
{
    for (auto& button : _backButtons)
        button = map.Remap(button);
}

void UIScreen::AddBackButton(engine::SceneObject* button)
{
    if (button == nullptr)
        return;
    _backButtons.emplace_back(button);
    if (_onBack)
        BindBackAction(*button);
}

void UIScreen::SetBackButtonListener(Delegate<> onBack)
{
    for (auto& [button, id] : _backListeners)
        if (auto* object = button.Get())
            if (auto* control = object->GetComponent<engine::Button>())
                control->onClick.RemoveListener(id);
    _backListeners.clear();
    _onBack = std::move(onBack);
    for (const auto& button : _backButtons)
    {
        if (auto* object = button.Get())
            BindBackAction(*object);
    }
}

void UIScreen::BindBackAction(engine::SceneObject& button)
{
    auto* control = button.GetComponent<engine::Button>();
    if (control == nullptr)
        return;
    const Delegate<> action = _onBack;
    _backListeners.emplace_back(&button, control->onClick.AddListener([action] { action(); }));
}

void UIScreen::ShowBackButton(bool show)
{
    for (const auto& button : _backButtons)
    {
        if (auto* object = button.Get())
            object->SetActive(show);
    }
}

void UIScreen::Show()
{
    Owner().SetActive(true);
    _isHidden = false;
    MoveBlurAboveScreen();
}

void UIScreen::Hide()
{
    Owner().SetActive(false);
    _isHidden = true;
    MoveBlurInsideScreen(false);
}

BlurredBackground* UIScreen::Blur() const { return _blur.Get(); }

void UIScreen::FindBlur()
{
    if (_blurLookedUp)
        return;
    _blurLookedUp = true;
    // Below the screen only: a blur on the screen's own object could not move beside it.
    for (auto* child : Owner().Children())
    {
        if (auto* blur = child->GetComponentInChildren<BlurredBackground>(true))
        {
            _blur = blur;
            break;
        }
    }
    auto* blur = _blur.Get();
    if (blur == nullptr)
        return;
    _previousSiblingIndex = blur->Owner().SiblingIndex();
    blur->OnDisableMoveInside = [screen = engine::Ref<UIScreen>(this)]
    {
        auto* owner = screen.Get();
        if (owner != nullptr && owner->Owner().ActiveInHierarchy())
            owner->MoveBlurInsideScreen(false);
    };
}

void UIScreen::MoveBlurAboveScreen()
{
    if (!_isAnimated)
        return;
    try
    {
        FindBlur();
        auto* blur = _blur.Get();
        if (blur == nullptr)
            return;
        auto& blurObject = blur->Owner();
        auto* parent = Owner().Parent();
        if (blurObject.Parent() != parent)
        {
            blurObject.SetParent(parent, false);
            blurObject.SetSiblingIndex(Owner().SiblingIndex());
        }
        blurObject.SetActive(true);
    }
    catch (const std::exception& error)
    {
        // The screen stays shown without its blur.
        AppLog::LogException(error);
    }
}

void UIScreen::MoveBlurInsideScreen(bool deactivateBlurObject)
{
    auto* blur = _blur.Get();
    if (blur == nullptr)
        return;
    blur->DisabledManually = true;
    if (!_isAnimated)
        return;
    if (deactivateBlurObject)
        blur->Owner().SetActive(false);
    // While the screen is shown the blur goes back at the end of the frame, so the screen and its
    // blur leave the picture together. A screen already switched off runs no routines: the blur
    // goes back at once, which also takes it off the blur stack.
    if (Owner().ActiveInHierarchy())
        StartRoutine(MoveBlurInsideAtEndOfFrame(deactivateBlurObject));
    else
        PutBlurBack();
}

engine::Routine UIScreen::MoveBlurInsideAtEndOfFrame(bool deactivateBlurObject)
{
    (void)deactivateBlurObject;
    co_await engine::WaitForEndOfFrame();
    PutBlurBack();
}

void UIScreen::PutBlurBack()
{
    auto* blur = _blur.Get();
    if (blur == nullptr)
        return;
    auto& blurObject = blur->Owner();
    if (blurObject.Parent() == &Owner())
        return;
    blur->DisabledManually = true;
    blurObject.SetParent(&Owner(), false);
    blurObject.SetSiblingIndex(_previousSiblingIndex);
}

} // namespace app
