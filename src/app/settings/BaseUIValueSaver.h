#pragma once

#include "engine/core/Object.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"


namespace app
{

/// Value savers. `BaseUIValueSaver<>` is the common, abstract base the saver container works
/// with; `BaseUIValueSaver<T, T1>` is the generic saver of a control of type T holding a value
/// of type T1.
template <typename T = void, typename T1 = void> class BaseUIValueSaver;

/// A component that remembers one control's value and can put it back. A settings screen's saver
/// container calls `GetBaseComponent` on each saver once when it gathers them, before any save or
/// return, then `SaveValue` and `ReturnValue` as the screen decides.
template <> class BaseUIValueSaver<void, void> : public engine::Component
{
  public:
    /// Remembers the control's current value.
    virtual void SaveValue() = 0;
    /// Puts the remembered value back on the control.
    virtual void ReturnValue() = 0;
    /// Finds the control when none was set up with the screen.
    virtual void GetBaseComponent() = 0;
};

/// Concrete savers override `SaveValue` (control to `_savedValue`) and `ReturnValue`
/// (`_savedValue` to the control); here both do nothing.
template <typename T, typename T1> class BaseUIValueSaver : public BaseUIValueSaver<>
{
  public:
    /// The control whose value is kept; set up with the screen or found by `GetBaseComponent`.
    /// Not owned; empty again once the control is destroyed.
    engine::Ref<T> _uiComponent;

    void SaveValue() override {}
    void ReturnValue() override {}

    /// When no control is set, takes the first T on this object or below it, inactive objects
    /// included; a control already set is kept. Stays empty when there is none.
    void GetBaseComponent() override
    {
        if (_uiComponent.Get() == nullptr)
            _uiComponent = this->Owner().template GetComponentInChildren<T>(true);
    }

    [[nodiscard]] const T1& SavedValue() const { return _savedValue; }

    /// A copied screen's saver keeps the copy of its control.
    void RemapReferences(const engine::CloneMap& map) override { _uiComponent = map.Remap(_uiComponent); }

  protected:
    BaseUIValueSaver() = default;
    BaseUIValueSaver(const BaseUIValueSaver&) = default;

    /// The remembered value; T1's default until the first save.
    T1 _savedValue{};
};

} // namespace app
