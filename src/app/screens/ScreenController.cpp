/*
 * Tracks the current screen and the history behind it, and routes the back key. Screens collected
 * on waking get a listener that runs the same `Back` as the key. `Back` handles one thing per
 * call, in a fixed order: registered dropdowns, other open dropdowns, the user dialog, then the
 * current screen. It returns true only when a screen was taken from the history; every other
 * outcome of a key press goes on to the double-press check that quits.
 */
#include "app/screens/ScreenController.h"

#include "accounts/UserDialogView.h"
#include "app/screens/EscapableDropdown.h"
#include "app/log/AppLog.h"
#include "app/screens/ModifiedDropdown.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace app
{

namespace
{

/// An open list of a dropdown that does not report itself to the controller, or null.
engine::Dropdown* ExpandedDropdown()
{
    for (engine::Dropdown* dropdown : engine::SceneObject::FindObjectsOfType<engine::Dropdown>())
        if (dropdown->IsExpanded())
            return dropdown;
    return nullptr;
}

} // namespace

void ScreenController::Awake()
{
    CollectScreens();
    _screensHistory.clear();
    _instance = this;
}

void ScreenController::OnDestroy()
{
    // Another controller may have woken since and taken the place, so only the current holder
    // clears it.
    if (_instance.Get() == this)
        _instance.Reset();
}

void ScreenController::LogUnknownScreen(std::string_view name)
{
    AppLog::LogError("ScreenController: there is no screen named \"" + std::string(name) + "\"; nothing is shown");
}

void ScreenController::CollectScreens()
{
    _screens.clear();
    for (auto* screen : Owner().GetComponentsInChildren<UIScreen>(true))
    {
        _screens.emplace_back(screen);
        // The result is dropped here, so a screen's own back button does not count towards the
        // double press.
        screen->SetBackButtonListener([this] { Back(); });
    }
}

void ScreenController::ShowCandidate(UIScreen& candidate, ShowScreenMode mode, bool moveBlurAboveScreen)
{
    if (moveBlurAboveScreen)
        candidate.MoveBlurAboveScreen();
    switch (mode)
    {
    case ShowScreenMode::ClearHistory:
        // The screens of the history are not hidden, only forgotten.
        _screensHistory.clear();
        HideCurrentScreenFor(&candidate);
        break;
    case ShowScreenMode::Push:
        if (_currentScreen.Get() != nullptr)
        {
            // Stored before the hide call, which resets the current screen.
            _screensHistory.push_back(_currentScreen);
            HideCurrentScreenFor(&candidate);
        }
        break;
    case ShowScreenMode::HUD:
        // A HUD screen is only looked up; it never becomes current, so the back key leaves it.
        _currentScreen.Reset();
        // Returns before the candidate is made current and shown; the screen that was current is
        // neither hidden nor put in the history.
        return;
    }
    _currentScreen = &candidate;
    candidate.Show();
}

// Hides the current screen unless hiding is switched off or it is the very screen to be shown
// next. The reference is reset in each case, so callers must save it first if they still need it.
void ScreenController::HideCurrentScreenFor(const UIScreen* nextScreen)
{
    auto* current = _currentScreen.Get();
    if (_hidePrevScreen && current != nullptr && current != nextScreen)
    {
        current->MoveBlurInsideScreen(false);
        current->Hide();
    }
    _currentScreen.Reset();
}

bool ScreenController::Back()
{
    if (auto* dropdown = activeDropdown.Get())
    {
        dropdown->Hide();
        return false;
    }
    if (auto* dropdown = activeModifiedDropdown.Get())
    {
        dropdown->Hide();
        return false;
    }
    // Any other open list, whose blocker would otherwise stay over the screen.
    if (engine::Dropdown* dropdown = ExpandedDropdown())
    {
        dropdown->Hide();
        return false;
    }
    // A dialog whose `OnClose` returns false stays open, and the call goes on to the current
    // screen.
    if (auto* dialog = activeUserDialogView.Get(); dialog != nullptr && dialog->OnClose())
    {
        dialog->Hide();
        return false;
    }
    // A screen can refuse to close by returning false, which leaves it and the history as they
    // are.
    auto* current = _currentScreen.Get();
    if (current != nullptr && !current->OnClose())
        return false;
    // Switched on so that the screen being left is hidden even if the flag was off.
    _hidePrevScreen = true;
    HideCurrentScreenFor(nullptr);
    // Screens destroyed while they waited in the history are skipped.
    while (!_screensHistory.empty() && _screensHistory.back().Get() == nullptr)
        _screensHistory.pop_back();
    // By now the current screen has been hidden and reset, even though the result is false.
    if (_screensHistory.empty())
        return false;
    _prevScreen = _screensHistory.back();
    _screensHistory.pop_back();
    _currentScreen = _prevScreen;
    return true;
}

void ScreenController::ForceHideAll()
{
    if (auto* current = _currentScreen.Get())
        current->Hide();
    while (!_screensHistory.empty())
    {
        // Copied before the pop, which destroys the stored entry. Screens go newest first, and
        // destroyed ones are passed over.
        auto screen = _screensHistory.back();
        _screensHistory.pop_back();
        if (auto* live = screen.Get())
            live->Hide();
    }
}

void ScreenController::Update()
{
    if (engine::Engine::Instance().Input().BackKeyDown())
        OnBackKey();
}

void ScreenController::OnBackKey()
{
    if (Back())
        return;
    const auto now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    // A negative time means no first press is waiting. After a press at 10, the next one quits if
    // it comes less than `kDoublePressSeconds` later; otherwise it becomes the new first press.
    if (_lastEscPressTime >= 0.0f && now - _lastEscPressTime < kDoublePressSeconds)
    {
        _lastEscPressTime = -1.0f;
        engine::Engine::Instance().Quit();
        return;
    }
    _lastEscPressTime = now;
}

// Each kind has one slot: a later registration replaces the earlier one, and removal empties the
// slot whoever holds it.
void ScreenController::SetActiveDropdown(EscapableDropdown* dropdown) { activeDropdown = dropdown; }
void ScreenController::RemoveActiveDropdown() { activeDropdown.Reset(); }
void ScreenController::SetActiveModifiedDropdown(ModifiedDropdown* dropdown) { activeModifiedDropdown = dropdown; }
void ScreenController::RemoveActiveModifiedDropdown() { activeModifiedDropdown.Reset(); }
void ScreenController::SetActiveUserDialogView(accounts::UserDialogView* dialog) { activeUserDialogView = dialog; }
void ScreenController::RemoveActiveUserDialogView() { activeUserDialogView.Reset(); }

} // namespace app
