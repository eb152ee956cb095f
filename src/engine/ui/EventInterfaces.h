#pragma once

#include "engine/input/InputEvent.h"

#include <string_view>

namespace engine
{

struct PointerEventData;

/// Interfaces a component implements to receive interface events. The event system calls the
/// first object, from the one hit upwards through its parents, that has an active, enabled
/// component implementing the interface.
class IEventSystemHandler
{
  public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler
{
  public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler : public virtual IEventSystemHandler
{
  public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler : public virtual IEventSystemHandler
{
  public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler : public virtual IEventSystemHandler
{
  public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler : public virtual IEventSystemHandler
{
  public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IInitializePotentialDragHandler : public virtual IEventSystemHandler
{
  public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler : public virtual IEventSystemHandler
{
  public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler : public virtual IEventSystemHandler
{
  public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler : public virtual IEventSystemHandler
{
  public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class IScrollHandler : public virtual IEventSystemHandler
{
  public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

/// Selection events carry no pointer data.
class ISelectHandler : public virtual IEventSystemHandler
{
  public:
    virtual void OnSelect() = 0;
};

class IDeselectHandler : public virtual IEventSystemHandler
{
  public:
    virtual void OnDeselect() = 0;
};

/// Typed text and editing keys for the selected object (an input field with the focus).
class ITextInputHandler : public virtual IEventSystemHandler
{
  public:
    /// UTF-8 text as the keyboard produced it; it may hold any character.
    virtual void OnTextInput(std::string_view typed) = 0;
    virtual void OnEditKey(EditKey key) = 0;
};

/// The keyboard's or a controller's confirm on the selected object.
class ISubmitHandler : public virtual IEventSystemHandler
{
  public:
    virtual void OnSubmit() = 0;
};

} // namespace engine
