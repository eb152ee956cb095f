#pragma once

#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

#include <functional>

namespace app
{

/// A listener on an event of a control (a toggle's or slider's change) that goes away with its
/// holder and never touches a control that was destroyed first. Copies start unconnected, as
/// copied controls start without listeners.
template <typename Control, typename... Args> class ControlSubscription
{
  public:
    using EventMember = engine::UiEvent<Args...> Control::*;

    ControlSubscription() = default;
    ControlSubscription(const ControlSubscription&) {}
    ControlSubscription& operator=(const ControlSubscription&) = delete;
    ~ControlSubscription() { Disconnect(); }

    /// Listens to `event` of `control` (nothing for a null control); a previous listener goes.
    void Connect(Control* control, EventMember event, std::function<void(Args...)> handler)
    {
        Disconnect();
        if (control == nullptr)
            return;
        _control = control;
        _event = event;
        _id = (control->*event).AddListener(std::move(handler));
    }

    void Disconnect()
    {
        if (Control* control = _control.Get(); control != nullptr && _id != 0)
            (control->*_event).RemoveListener(_id);
        _control.Reset();
        _id = 0;
    }

    [[nodiscard]] bool IsConnected() const { return _id != 0 && _control.IsAlive(); }

  private:
    engine::Ref<Control> _control;
    EventMember _event = nullptr;
    engine::SubscriptionId _id = 0;
};

} // namespace app
