#pragma once

#include "engine/core/Object.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace hud
{

/// A snapshot of one control's value that can be put back: setup screens take the snapshot when
/// they open, apply or reset, and put it back when the player leaves with Back.
class BaseUIValueSaver : public engine::Component
{
  public:
    virtual void SaveValue() = 0;
    virtual void ReturnValue() = 0;
    /// Finds the control among the saver's children when none is set.
    virtual void GetBaseComponent() = 0;
};

/// A saver of a control of type `Control` holding a `Value`; without a set control it takes the
/// first one among its own children (inactive ones included).
template <typename Derived, typename Control, typename Value>
class TypedUIValueSaver : public engine::Cloneable<Derived, BaseUIValueSaver>
{
  public:
    engine::Ref<Control> _uiComponent;

    void SaveValue() override {}
    void ReturnValue() override {}
    void GetBaseComponent() override
    {
        if (_uiComponent.Get() == nullptr)
            _uiComponent = this->Owner().template GetComponentInChildren<Control>(true);
    }

    [[nodiscard]] const Value& SavedValue() const { return _savedValue; }

  protected:
    void RemapReferences(const engine::CloneMap& map) override { _uiComponent = map.Remap(_uiComponent); }

    Value _savedValue{};
};

} // namespace hud
