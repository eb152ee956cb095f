#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace data
{
class UserClub;
}

namespace engine
{
class Image;
class ScrollRect;
class SceneObject;
} // namespace engine

namespace accounts
{

class ClubBagItemView;
class ClubItemsContainer;
class ClubScrollItemView;
class IDraggableItem;

/// The icon that follows the finger while a club is dragged; it never takes rays.
class DraggableClubIconView : public engine::Cloneable<DraggableClubIconView>
{
  public:
    engine::Ref<engine::Image> _icon;

    static DraggableClubIconView& Build(engine::SceneObject& parent);

    void UpdateView(const std::shared_ptr<data::UserClub>& club);
    void HideAllImages();
    /// Moves the icon to a screen point.
    void MoveTo(engine::Vector2 screenPoint);
    [[nodiscard]] bool IsVisible() const;
};

/// Base of both club drag handlers: a press that reaches a handler starts its drag at once and the
/// release ends it; only one club drag runs at a time.
class DragHandler : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler
{
  public:
    /// True while any club drag is in progress.
    static inline bool IsDragging = false;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

  protected:
    DragHandler() = default;
    DragHandler(const DragHandler& other) = default;

    [[nodiscard]] virtual bool IsDragPossible(engine::PointerEventData& eventData) = 0;
    virtual void BeginDragProcess(engine::PointerEventData& eventData) = 0;
    virtual void DragProcess(engine::PointerEventData& eventData) = 0;
    virtual void EndDragProcess(engine::PointerEventData& eventData) = 0;

    /// The draggable item under the pointer (the hit object or the nearest one above it), or null.
    [[nodiscard]] static IDraggableItem* ItemUnderPointer(const engine::PointerEventData& eventData);
};

/// Drags the club of one bag place: onto another empty place, or into the collection strip at the
/// placeholder that opens where the pointer is.
class ClubItemDragHandler final : public engine::Cloneable<ClubItemDragHandler, DragHandler>
{
  public:
    engine::Ref<DraggableClubIconView> _dragIcon;
    engine::Ref<ClubItemsContainer> _itemsContainer;
    engine::Ref<ClubBagItemView> _bagItem;

    std::function<void(std::shared_ptr<data::UserClub>, std::int32_t, std::int32_t)> OnClubWasMovedTo;
    std::function<void(std::shared_ptr<data::UserClub>, std::int32_t, std::int32_t)> OnClubWasRemovedFromBag;
    std::function<void(int)> OnClubWasPutBack;

  protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsDragPossible(engine::PointerEventData& eventData) override;
    void BeginDragProcess(engine::PointerEventData& eventData) override;
    void DragProcess(engine::PointerEventData& eventData) override;
    void EndDragProcess(engine::PointerEventData& eventData) override;

  private:
    void OnEnterItemsContainer();
    void OnExitItemsContainer();

    engine::Ref<ClubBagItemView> _dragItemData;
    engine::Ref<ClubScrollItemView> _newEmptyItem;
    bool _startedDrag = false;
    engine::SubscriptionId _enterId = 0;
    engine::SubscriptionId _exitId = 0;
};

/// Drags a club of the collection strip: onto an empty bag place, or to another place in the strip.
class ScrollViewClubDragHandler final : public engine::Cloneable<ScrollViewClubDragHandler, DragHandler>,
                                        public engine::IPointerEnterHandler,
                                        public engine::IPointerExitHandler
{
  public:
    /// Hold time before a sideways drag of a long strip moves the club rather than the strip.
    static constexpr float kWaitTimeSeconds = 0.15f;

    engine::Ref<DraggableClubIconView> _dragIcon;
    engine::Ref<ClubItemsContainer> _itemsContainer;
    engine::Ref<engine::ScrollRect> _scroll;

    std::function<void(std::shared_ptr<data::UserClub>, std::int32_t)> OnClubWasAddedToBag;
    std::function<void(std::shared_ptr<data::UserClub>, std::int32_t, std::int32_t)> OnClubWasMoved;

    /// A press on a strip item: starts the hold timer.
    void StartTimer(const engine::PointerEventData& eventData);
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    /// Whether a gesture from `from` to `to` points within 60 degrees of straight up (screen y up);
    /// no movement counts as upward.
    [[nodiscard]] static bool IsUpward(engine::Vector2 from, engine::Vector2 to);

  protected:
    void Update() override;

    bool IsDragPossible(engine::PointerEventData& eventData) override;
    void BeginDragProcess(engine::PointerEventData& eventData) override;
    void DragProcess(engine::PointerEventData& eventData) override;
    void EndDragProcess(engine::PointerEventData& eventData) override;

  private:
    void SetScrolling(bool enabled);

    engine::Ref<ClubScrollItemView> _dragItemData;
    std::shared_ptr<data::UserClub> _dragData;
    std::int32_t _clubSlot = 0;
    float _timer = kWaitTimeSeconds;
    bool _timerIsRunning = false;
    bool _isDragging = false;
    engine::Vector2 _touchPosition;
};

} // namespace accounts
