#pragma once

#include "app/screens/ShowScreenMode.h"
#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace accounts
{
class UserDialogView;
}

namespace app
{

class EscapableDropdown;
class ModifiedDropdown;

/// Owns every screen below it: shows them by type (optionally by name), keeps a history for going
/// back, and turns the back key into going back or, with nothing to go back to, into quitting on a
/// double press within half a second. Open dropdown lists and user dialogs register themselves so
/// that the back key closes them first. One per scene; the newest is `Instance()`.
class ScreenController : public engine::Cloneable<ScreenController>
{
  public:
    /// Real-time window in which a second back press with nothing to go back to quits.
    static constexpr float kDoublePressSeconds = 0.5f;

    [[nodiscard]] static ScreenController* Instance() { return _instance.Get(); }

    /// Shows the first screen that is a `T` (or the `T` named `nameOfScreen`), see `ShowScreenMode`.
    /// Null, with nothing changed, when there is no such screen.
    template <typename T>
    T* ShowScreen(bool hidePrevScreen = false, ShowScreenMode mode = ShowScreenMode::Push,
                  std::string_view nameOfScreen = {}, bool moveBlurAboveScreen = true)
    {
        _hidePrevScreen = hidePrevScreen;
        T* candidate = nameOfScreen.empty() ? FirstScreen<T>() : NeedCopyOfScreen<T>(nameOfScreen);
        if (candidate == nullptr)
            return nullptr;
        ShowCandidate(*candidate, mode, moveBlurAboveScreen);
        return candidate;
    }

    /// The `T` named `neededName` (the first `T` for an empty name). A name the controller has no
    /// `T` for is refused: the refusal is logged and the result is null, so nothing else is shown
    /// in place of the screen that was asked for.
    template <typename T> T* NeedCopyOfScreen(std::string_view neededName)
    {
        if (neededName.empty())
            return FirstScreen<T>();
        for (const auto& screen : _screens)
        {
            auto* live = screen.Get();
            if (live != nullptr && live->NameOfScreen == neededName)
            {
                if (auto* typed = dynamic_cast<T*>(live))
                    return typed;
            }
        }
        LogUnknownScreen(neededName);
        return nullptr;
    }

    /// Whether the first `T` is shown (not hidden); false when there is none.
    template <typename T> [[nodiscard]] bool IsScreenActive()
    {
        auto* screen = FirstScreen<T>();
        return screen != nullptr && !screen->IsHidden();
    }

    /// Closes an open dropdown or dialog (false), or hides the current screen and makes the top of
    /// the history current (true when it could go back at all).
    bool Back();
    /// Hides the current screen and every screen of the history, emptying it.
    void ForceHideAll();

    void SetActiveDropdown(EscapableDropdown* dropdown);
    void RemoveActiveDropdown();
    void SetActiveModifiedDropdown(ModifiedDropdown* dropdown);
    void RemoveActiveModifiedDropdown();
    void SetActiveUserDialogView(accounts::UserDialogView* dialog);
    void RemoveActiveUserDialogView();

    [[nodiscard]] EscapableDropdown* ActiveDropdown() const { return activeDropdown.Get(); }
    [[nodiscard]] UIScreen* CurrentScreen() const { return _currentScreen.Get(); }
    [[nodiscard]] UIScreen* PrevScreen() const { return _prevScreen.Get(); }
    [[nodiscard]] std::size_t HistorySize() const { return _screensHistory.size(); }
    [[nodiscard]] const std::vector<engine::Ref<UIScreen>>& Screens() const { return _screens; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    template <typename T> T* FirstScreen() const
    {
        for (const auto& screen : _screens)
        {
            if (auto* typed = dynamic_cast<T*>(screen.Get()))
                return typed;
        }
        return nullptr;
    }

    static void LogUnknownScreen(std::string_view name);
    /// Finds the screens below the controller and gives each the back action; once, on waking.
    void CollectScreens();
    void ShowCandidate(UIScreen& candidate, ShowScreenMode mode, bool moveBlurAboveScreen);
    void HideCurrentScreenFor(const UIScreen* nextScreen);
    void OnBackKey();

    static inline engine::Ref<ScreenController> _instance;

    std::vector<engine::Ref<UIScreen>> _screens;
    std::vector<engine::Ref<UIScreen>> _screensHistory;
    engine::Ref<UIScreen> _currentScreen;
    engine::Ref<UIScreen> _prevScreen;
    bool _hidePrevScreen = false;
    engine::Ref<EscapableDropdown> activeDropdown;
    engine::Ref<ModifiedDropdown> activeModifiedDropdown;
    engine::Ref<accounts::UserDialogView> activeUserDialogView;
    float _lastEscPressTime = -1.0f;
};

} // namespace app
