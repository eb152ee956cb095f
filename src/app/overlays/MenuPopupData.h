#pragma once

#include "app/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace app
{

class MenuPopupUI;

/// The global message popup: a first-in first-out queue of messages shown one at a time. Any code
/// queues a message; the popup shows it, and after its button delay either closes itself
/// (auto-hide) or shows its buttons. Closing it shows the next queued message. The queue works
/// without a view too (before the overlays exist on a scene): the view shows the current message
/// when it arrives.
class MenuPopupData
{
  public:
    struct MenuPopupButton
    {
        std::string ButtonHeader; ///< shown on the button
        Delegate<> ButtonHandler; ///< closes the popup itself (with `HidePopup`) when it should
    };

    struct MenuPopupParams
    {
        std::string Header;           ///< shown as given
        std::string Content;          ///< shown as given
        float ShowButtonsDelay = 0.0f; ///< seconds of game time before buttons (or auto-hide)
        bool AutoHide = false;
        /// One button per entry, in order; an empty list shows no button.
        std::vector<MenuPopupButton> Buttons;
        /// Instead of `Buttons`, one "Menu_Ok" button that closes the popup (messages queued
        /// with the text form of `Show`).
        bool DefaultOkButton = false;
    };

    /// Queues a message without custom buttons and remembers `onHide` for every later close,
    /// replacing the callback remembered before (also with an empty one).
    void Show(const std::string& header, const std::string& content, float showButtonsDelay, bool autoHide,
              Delegate<> onHide);
    /// Queues the record; the remembered close callback stays as it is.
    void Show(MenuPopupParams params);
    /// Closes the shown message, shows the next one, allows buttons again and calls the remembered
    /// close callback.
    void HidePopup();

    /// What a tap on button `index` of the shown message does; false when no message is shown,
    /// buttons are disabled or there is no such button.
    bool PressButton(std::size_t index);
    /// Empties the queue and forgets the shown message and the close callback (a new start).
    void Reset();

    /// False while a firmware upgrade runs: messages shown meanwhile get no buttons.
    bool IsButtonEnable = true;

    [[nodiscard]] MenuPopupUI* Ui() const { return _ui.Get(); }
    /// The popup's view; set when the overlays are built on a scene. Shows the next queued message
    /// when none is shown, so messages queued across a scene change are not left waiting.
    void SetUi(MenuPopupUI* ui);
    [[nodiscard]] std::size_t QueuedCount() const { return _popupQueue.size(); }
    /// The message being shown, when one is (also without a view to draw it).
    [[nodiscard]] const std::optional<MenuPopupParams>& Current() const { return _shown; }

  private:
    void Enqueue(MenuPopupParams params);
    void ShowNext();
    void Present(MenuPopupUI& ui, const MenuPopupParams& params);
    engine::Routine ButtonsAfterDelay(MenuPopupParams params);

    engine::Ref<MenuPopupUI> _ui;
    std::deque<MenuPopupParams> _popupQueue;
    std::optional<MenuPopupParams> _shown;
    Delegate<> _OnHide;
};

} // namespace app
