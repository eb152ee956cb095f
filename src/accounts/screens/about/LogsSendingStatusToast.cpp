/*
 * Runs the notice as one chain of routines over the alpha of a canvas group. ShowNotification
 * activates the object, picks one of the two texts and starts FadeIn, which goes on to FadeOut
 * when _autoClose is set; otherwise the notice waits for DismissNotification. FadeOut waits, fades
 * to zero and closes the screen. The handle in _routine is stopped before a new chain starts, so
 * that two chains do not compete for the alpha.
 */
#include "accounts/screens/about/LogsSendingStatusToast.h"

#include "app/screens/ScreenController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;

} // namespace

void LogsSendingStatusToast::ShowSuccessMessage() { ShowNotification(true); }

void LogsSendingStatusToast::ShowFailureMessage(bool autoClose)
{
    _autoClose = autoClose;
    ShowNotification(false);
}

void LogsSendingStatusToast::ShowNotification(bool success)
{
    Owner().SetActive(true);
    if (engine::Text* text = _successLocalizedText.Get())
        text->Owner().SetActive(success);
    if (engine::Text* text = _failureLocalizedText.Get())
        text->Owner().SetActive(!success);
    StopRoutine(_routine);
    _routine = StartRoutine(FadeIn());
}

void LogsSendingStatusToast::DismissNotification()
{
    if (!Owner().ActiveInHierarchy())
        return;
    StopRoutine(_routine);
    _routine = StartRoutine(FadeOut());
}

// Starts from the current alpha, so a fade that replaces another goes on from where that one
// stopped. With 0.5 seconds from 0 to 1, an elapsed 0.125 gives 0.25. A fade time of zero skips
// the loop, and with it the division, and sets the target at once.
engine::Routine LogsSendingStatusToast::Fade(float target)
{
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr)
        co_return;
    const float start = group->alpha;
    float elapsed = 0.0f;
    while (elapsed < _fadeTime)
    {
        co_await engine::WaitForNextFrame();
        elapsed += engine::Time::DeltaTime();
        // Looked up again after the wait, as the group may be gone by then.
        if (engine::CanvasGroup* live = _canvasGroup.Get())
            live->alpha = start + (target - start) * std::min(elapsed / _fadeTime, 1.0f);
    }
    if (engine::CanvasGroup* live = _canvasGroup.Get())
        live->alpha = target;
}

engine::Routine LogsSendingStatusToast::FadeIn()
{
    co_await Fade(1.0f);
    if (_autoClose)
        co_await FadeOut();
}

engine::Routine LogsSendingStatusToast::FadeOut()
{
    // The wait belongs to the fade-out, so DismissNotification also leaves the notice up for this
    // long. With the defaults an auto-closed notice takes about 0.5 + 1.0 + 0.5 = 2 seconds.
    co_await engine::WaitForSeconds(_showDuration);
    co_await Fade(0.0f);
    Close();
}

void LogsSendingStatusToast::Close()
{
    // The notice was pushed over the screen below: going back makes that one current again.
    app::ScreenController* controller = app::ScreenController::Instance();
    // Back is for the current screen only: with another screen on top it would leave that one
    // instead.
    if (controller != nullptr && controller->CurrentScreen() == this)
        (void)controller->Back();
    else
        Hide();
}

void LogsSendingStatusToast::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    _canvasGroup = map.Remap(_canvasGroup);
    _successLocalizedText = map.Remap(_successLocalizedText);
    _failureLocalizedText = map.Remap(_failureLocalizedText);
}

LogsSendingStatusToast& LogsSendingStatusToast::Build(engine::SceneObject& parent)
{
    engine::Image& box = ui::Panel("LogsSendingStatusToast", parent, ui::SurfaceRaised());
    ui::Place(box.Owner(), {0.5f, 0.0f}, {0.0f, 120.0f}, {560.0f, 64.0f});
    auto* toast = box.Owner().AddComponent<LogsSendingStatusToast>();
    auto* group = box.Owner().AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    toast->_canvasGroup = group;
    engine::Text& success = ui::LocalizedLabel("SuccessText", box.Owner(), "About_LogsSent", 21, ui::Success());
    engine::Text& failure = ui::LocalizedLabel("FailureText", box.Owner(), "About_LogsNotSent", 21, ui::Warning());
    for (engine::Text* text : {&success, &failure})
    {
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->fontStyle = engine::FontStyle::Bold;
        ui::Stretch(text->Owner());
    }
    toast->_successLocalizedText = &success;
    toast->_failureLocalizedText = &failure;
    box.Owner().SetActive(false);
    return *toast;
}

} // namespace accounts
