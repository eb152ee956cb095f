/*
 * Moves clubs by pointer between the numbered places of the bag and a scrolling strip of clubs.
 * DragHandler turns pointer and drag events into one begin, process and end sequence guarded by
 * IsDragging; one subclass drags out of a bag place, the other out of the strip. While a drag
 * runs, an icon follows the pointer and a strip entry shifts to where the club would land. Only
 * the end of the drag hands the club to its new place and tells the listeners, each of which may
 * be unset.
 */
#include "accounts/bag/editor/ClubDragHandlers.h"

#include "accounts/bag/editor/ClubIconArt.h"
#include "accounts/bag/editor/ClubItemViews.h"
#include "app/log/AppLog.h"
#include "data/UserClub.h"
#include "engine/core/Time.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <numbers>

namespace accounts
{

namespace
{

std::string NameOf(const engine::Ref<engine::SceneObject>& object)
{
    const engine::SceneObject* live = object.Get();
    return live != nullptr ? live->Name() : "null";
}

std::string DragLine(const char* prefix, const engine::PointerEventData& data)
{
    // The hovered count can only be 0 or 1, as it is drawn from pointerEnter alone.
    return std::string(prefix) + " Pointer Drag:" + NameOf(data.pointerDrag) + ", PointerEnter:" +
           NameOf(data.pointerEnter) + ", PointerPress:" + NameOf(data.pointerPress) +
           ", Hovered Count:" + std::to_string(data.pointerEnter.IsAlive() ? 1 : 0);
}

} // namespace

// ---- DraggableClubIconView ----

DraggableClubIconView& DraggableClubIconView::Build(engine::SceneObject& parent)
{
    engine::RectTransform* rect = engine::DefaultControls::CreateRect("DragIcon", &parent, {64.0f, 64.0f});
    // MoveTo relies on these centred anchors: it writes the position as an offset from the middle
    // of the parent.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    auto* view = rect->Owner().AddComponent<DraggableClubIconView>();
    engine::Image* icon = engine::DefaultControls::CreateImage("Icon", &rect->Owner(), {64.0f, 64.0f});
    icon->raycastTarget = false;
    view->_icon = icon;
    view->HideAllImages();
    return *view;
}

void DraggableClubIconView::UpdateView(const std::shared_ptr<data::UserClub>& club)
{
    if (!club)
        return;
    const ClubIconKind kind = IconKindFor(club->ClubType, false);
    if (engine::Image* icon = _icon.Get())
    {
        // Visibility matters beyond looks: ClubItemDragHandler adds and removes its strip
        // placeholder only while IsVisible holds.
        icon->Owner().SetActive(kind != ClubIconKind::None);
        icon->sprite = ClubIconArt::Sprite(kind);
        // The kinds' icon colours, a little brighter than in the strip.
        icon->color = kind == ClubIconKind::Hybrid   ? engine::Color::FromBytes(175, 122, 197)
                      : kind == ClubIconKind::Iron   ? engine::Color::FromBytes(93, 173, 226)
                      : kind == ClubIconKind::Putter ? engine::Color::FromBytes(88, 214, 141)
                                                     : engine::Color::FromBytes(245, 176, 65);
    }
}

void DraggableClubIconView::HideAllImages()
{
    if (engine::Image* icon = _icon.Get())
        icon->Owner().SetActive(false);
}

void DraggableClubIconView::MoveTo(engine::Vector2 screenPoint)
{
    engine::SceneObject* parent = Owner().Parent();
    if (parent == nullptr)
        return;
    auto* rect = Owner().GetComponent<engine::RectTransform>();
    const engine::Rect area = engine::RectGeometry::LocalRect(*parent);
    const engine::Vector2 local = engine::RectGeometry::ScreenToLocal(*parent, screenPoint);
    // Area and point are both in the parent's local space. With x = -200 and a width of 800 the
    // centre is 200, so a pointer at local x 350 gives an anchored x of 150.
    const engine::Vector2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    rect->anchoredPosition = local - centre;
}

bool DraggableClubIconView::IsVisible() const
{
    const engine::Image* icon = _icon.Get();
    return icon != nullptr && icon->Owner().ActiveSelf();
}

// ---- DragHandler ----

void DragHandler::OnBeginDrag(engine::PointerEventData& eventData)
{
    // Pointer down and begin drag both lead here. If the press already started the drag, the later
    // begin event is ignored; if the press was refused, that event gets a second try.
    if (IsDragging)
        return;
    IsDragging = IsDragPossible(eventData);
    // Called even when IsDragPossible said no, so a subclass has to check IsDragging or its own
    // data. It may also set IsDragging back to false to give up the drag.
    BeginDragProcess(eventData);
}

void DragHandler::OnDrag(engine::PointerEventData& eventData)
{
    if (IsDragging)
        DragProcess(eventData);
}

void DragHandler::OnEndDrag(engine::PointerEventData& eventData)
{
    if (!IsDragging)
        return;
    // Cleared before the subclass runs, so of pointer up and end drag only the first to arrive
    // ends the drag.
    IsDragging = false;
    EndDragProcess(eventData);
}

void DragHandler::OnPointerDown(engine::PointerEventData& eventData) { OnBeginDrag(eventData); }

void DragHandler::OnPointerUp(engine::PointerEventData& eventData) { OnEndDrag(eventData); }

// Climbs from the object hit by the pointer through its parents, so a hit on a label inside an
// item finds that item, and the innermost one wins. Disabled or inactive items are passed over;
// null means none was found up to the root.
IDraggableItem* DragHandler::ItemUnderPointer(const engine::PointerEventData& eventData)
{
    for (engine::SceneObject* object = eventData.pointerCurrentRaycast.Object(); object != nullptr;
         object = object->Parent())
        for (engine::Component* component : object->Components())
            if (auto* item = dynamic_cast<IDraggableItem*>(component); item != nullptr && component->IsActiveAndEnabled())
                return item;
    return nullptr;
}

// ---- ClubItemDragHandler ----

void ClubItemDragHandler::Start()
{
    if (!_bagItem)
        _bagItem = Owner().GetComponent<ClubBagItemView>();
    if (ClubItemsContainer* container = _itemsContainer.Get())
    {
        // The callbacks hold a reference that is looked up on each call instead of a raw pointer
        // to this handler. The ids are kept because OnDestroy needs them to unsubscribe.
        const engine::Ref<ClubItemDragHandler> self(this);
        _enterId = container->OnPointerEnterContainer.Subscribe(
            [self]
            {
                if (ClubItemDragHandler* live = self.Get())
                    live->OnEnterItemsContainer();
            });
        _exitId = container->OnPointerExitContainer.Subscribe(
            [self]
            {
                if (ClubItemDragHandler* live = self.Get())
                    live->OnExitItemsContainer();
            });
    }
}

void ClubItemDragHandler::OnDestroy()
{
    if (ClubItemsContainer* container = _itemsContainer.Get())
    {
        container->OnPointerEnterContainer.Unsubscribe(_enterId);
        container->OnPointerExitContainer.Unsubscribe(_exitId);
    }
}

void ClubItemDragHandler::OnDisable()
{
    _dragItemData.Reset();
    _newEmptyItem.Reset();
}

// Whether there is a club to take is decided in BeginDragProcess. On an empty place _dragItemData
// stays unset, so the end of that drag changes no place.
bool ClubItemDragHandler::IsDragPossible(engine::PointerEventData&) { return true; }

void ClubItemDragHandler::BeginDragProcess(engine::PointerEventData& eventData)
{
    ClubBagItemView* place = _bagItem.Get();
    if (place == nullptr || !place->ItemData())
        return;
    _dragItemData = place;
    _startedDrag = true;
    // The club is still read from the place after this call, here for the icon and again at the
    // drop, so ResetItem(false) has to leave ItemData as it is.
    place->ResetItem(false);
    if (DraggableClubIconView* icon = _dragIcon.Get())
        icon->UpdateView(place->ItemData());
    DragProcess(eventData);
}

void ClubItemDragHandler::DragProcess(engine::PointerEventData& eventData)
{
    if (DraggableClubIconView* icon = _dragIcon.Get())
        icon->MoveTo(eventData.position);
    ClubScrollItemView* placeholder = _newEmptyItem.Get();
    auto* over = dynamic_cast<ClubScrollItemView*>(ItemUnderPointer(eventData));
    // The placeholder takes the position of the filled strip item under the pointer, so the gap
    // follows the pointer.
    if (placeholder != nullptr && over != nullptr && over != placeholder && over->ItemData())
        placeholder->Owner().SetSiblingIndex(over->Owner().SiblingIndex());
}

void ClubItemDragHandler::OnEnterItemsContainer()
{
    const DraggableClubIconView* icon = _dragIcon.Get();
    ClubItemsContainer* container = _itemsContainer.Get();
    // One placeholder at a time, and only during a drag that picked up a club: a pointer that
    // merely crosses the strip adds nothing.
    if (_newEmptyItem || !_startedDrag || icon == nullptr || !icon->IsVisible() || container == nullptr)
        return;
    ClubScrollItemView& placeholder = container->CreateNewEmptyItem();
    placeholder.ResetItem(true);
    _newEmptyItem = &placeholder;
}

void ClubItemDragHandler::OnExitItemsContainer()
{
    const DraggableClubIconView* icon = _dragIcon.Get();
    ClubItemsContainer* container = _itemsContainer.Get();
    ClubScrollItemView* placeholder = _newEmptyItem.Get();
    if (placeholder == nullptr || !_startedDrag || icon == nullptr || !icon->IsVisible() || container == nullptr)
        return;
    // Leaving the strip takes the gap away; with the reference cleared as well, coming back can
    // make a new one.
    container->RemoveItem(*placeholder);
    _newEmptyItem.Reset();
}

void ClubItemDragHandler::EndDragProcess(engine::PointerEventData& eventData)
{
    if (DraggableClubIconView* icon = _dragIcon.Get())
        icon->HideAllImages();
    // From here on, enter and exit events neither add nor remove a placeholder.
    _startedDrag = false;
    ClubBagItemView* place = _dragItemData.Get();
    if (place != nullptr && place->ItemData())
    {
        const std::shared_ptr<data::UserClub> club = place->ItemData();
        IDraggableItem* over = ItemUnderPointer(eventData);
        // A placeholder means the pointer entered the strip and has not left it, so it decides the
        // drop before the item under the pointer counts. The listener is called first, while the
        // place still holds the club.
        if (ClubScrollItemView* placeholder = _newEmptyItem.Get())
        {
            const std::int32_t to = placeholder->CellNumber();
            if (OnClubWasRemovedFromBag)
                OnClubWasRemovedFromBag(club, place->CellNumber(), to);
            placeholder->SetItemData(club);
            place->SetItemData(nullptr);
        }
        else if (over == nullptr)
            place->SetItem(club);
        else if (over->IsEmptyForDrop() && over->CellNumber() != place->CellNumber() &&
                 dynamic_cast<ClubBagItemView*>(over) != nullptr)
        {
            // Reached only for an empty bag place with another number than the club's own. The
            // dynamic_cast in the condition is what makes the static_cast below valid.
            const std::int32_t to = over->CellNumber();
            if (OnClubWasMovedTo)
                OnClubWasMovedTo(club, place->CellNumber(), to);
            static_cast<ClubBagItemView*>(over)->SetItemData(club);
            place->SetItemData(nullptr);
        }
        else
        {
            // A filled place or the club's own one ends here. The club goes back as it does after
            // a drop on nothing, but this time the listener is told.
            place->SetItem(club);
            if (OnClubWasPutBack)
                OnClubWasPutBack(6);
        }
    }
    _newEmptyItem.Reset();
    _dragItemData.Reset();
}

// ---- ScrollViewClubDragHandler ----

bool ScrollViewClubDragHandler::IsUpward(engine::Vector2 from, engine::Vector2 to)
{
    engine::Vector2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A move too short to normalise becomes (0, 0), which yields 0 degrees below and so counts as
    // upward.
    d = length <= 1e-5f ? engine::Vector2{0.0f, 0.0f} : engine::Vector2{d.x / length, d.y / length};
    // Turns the direction into a bearing with 0 for up and 90 for right. The arcsine covers only
    // -90 to 90, so the lower half is mirrored and the upper left raised by 360: (0, -1) gives
    // 180, and (-0.707, 0.707) gives -45 and then 315.
    float a = std::asin(d.x) * 180.0f / std::numbers::pi_v<float>;
    if (d.y < 0.0f)
        a = 180.0f - a;
    else if (d.x < 0.0f)
        a += 360.0f;
    // The upward cone reaches 60 degrees to each side: 45 and 315 pass, straight right with 90
    // does not.
    return a > 300.0f || a < 60.0f;
}

void ScrollViewClubDragHandler::StartTimer(const engine::PointerEventData& eventData)
{
    // The wait and the start point feed the choice between scrolling and dragging in
    // BeginDragProcess.
    _timer = kWaitTimeSeconds;
    _timerIsRunning = true;
    _touchPosition = eventData.position;
}

void ScrollViewClubDragHandler::Update()
{
    if (!_timerIsRunning)
        return;
    _timer -= engine::Time::DeltaTime();
    // Holding past the wait turns scrolling off. The timer keeps running below zero and repeats
    // this each frame until BeginDragProcess stops it or StartTimer sets it anew.
    if (_timer < 0.0f)
        SetScrolling(false);
}

void ScrollViewClubDragHandler::OnPointerEnter(engine::PointerEventData&) { SetScrolling(true); }

void ScrollViewClubDragHandler::OnPointerExit(engine::PointerEventData&) { SetScrolling(false); }

void ScrollViewClubDragHandler::SetScrolling(bool enabled)
{
    if (engine::ScrollRect* scroll = _scroll.Get())
        scroll->SetEnabled(enabled);
}

bool ScrollViewClubDragHandler::IsDragPossible(engine::PointerEventData& eventData)
{
    const IDraggableItem* over = ItemUnderPointer(eventData);
    return dynamic_cast<const ClubScrollItemView*>(over) != nullptr && over->ItemData() != nullptr;
}

void ScrollViewClubDragHandler::BeginDragProcess(engine::PointerEventData& eventData)
{
    const ClubItemsContainer* container = _itemsContainer.Get();
    const int items = container != nullptr ? container->CurrentClubItemsAmount() : 0;
    // A move within the wait that is not upward scrolls the strip, provided it has at least 7
    // items. An early sideways move with 7 items therefore scrolls, while the same move with 6
    // items, or after the wait, can drag.
    if (_timer > 0.0f && !IsUpward(_touchPosition, eventData.position) && items >= 7)
    {
        _timerIsRunning = false;
        _timer = kWaitTimeSeconds;
        _isDragging = false;
        IsDragging = false; // the gesture scrolls the strip
        return;
    }
    if (!IsDragging)
        return;
    SetScrolling(false);
    _timerIsRunning = false;
    _timer = kWaitTimeSeconds;
    _isDragging = true;
    app::AppLog::Log(DragLine("START DRAG!!", eventData));
    auto* item = dynamic_cast<ClubScrollItemView*>(ItemUnderPointer(eventData));
    _dragItemData = item;
    if (item == nullptr || !item->ItemData())
        return;
    // The club and its cell number are saved before ResetItem changes the entry, because the end
    // of the drag restores the entry from them.
    _dragData = item->ItemData();
    _clubSlot = item->CellNumber();
    item->ResetItem(true);
    if (DraggableClubIconView* icon = _dragIcon.Get())
    {
        icon->UpdateView(_dragData);
        icon->MoveTo(eventData.position);
    }
}

void ScrollViewClubDragHandler::DragProcess(engine::PointerEventData& eventData)
{
    ClubScrollItemView* dragged = _dragItemData.Get();
    if (dragged == nullptr || !_isDragging)
        return;
    if (DraggableClubIconView* icon = _dragIcon.Get())
        icon->MoveTo(eventData.position);
    auto* over = dynamic_cast<ClubScrollItemView*>(ItemUnderPointer(eventData));
    // Unlike a drag out of the bag, this one needs no placeholder: the dragged entry itself moves
    // through the strip as the gap.
    if (over != nullptr && over != dragged && over->ItemData())
        dragged->Owner().SetSiblingIndex(over->Owner().SiblingIndex());
}

void ScrollViewClubDragHandler::EndDragProcess(engine::PointerEventData& eventData)
{
    // Done before the early return, so that a drag without a club gives scrolling back too.
    SetScrolling(true);
    ClubScrollItemView* dragged = _dragItemData.Get();
    if (dragged == nullptr || !_dragData)
    {
        _dragItemData.Reset();
        _isDragging = false;
        return;
    }
    app::AppLog::Log(DragLine("END DRAG!!!", eventData));
    app::AppLog::Log("CLUB DATA: club type: " + _dragData->ClubType + ", club name: " + _dragData->ClubName +
                     ", club brand: " + _dragData->Brand + ", club model: " + _dragData->Model);
    IDraggableItem* over = ItemUnderPointer(eventData);
    auto* place = dynamic_cast<ClubBagItemView*>(over);
    if (place != nullptr && place->IsEmptyForDrop())
    {
        // The place is filled before the listener runs, and the strip entry is removed last, so
        // the listener still finds both.
        place->SetItemData(_dragData);
        if (OnClubWasAddedToBag)
            OnClubWasAddedToBag(_dragData, place->CellNumber());
        if (ClubItemsContainer* container = _itemsContainer.Get())
            container->RemoveItem(*dragged);
    }
    else
    {
        dragged->SetItemData(_dragData);
        // The club returns to its entry, wherever the drag has carried it. An entry taken from
        // cell 16 that now reads 18 is reported as a move from 16 to 18; an unchanged number is
        // not reported.
        const std::int32_t number = dragged->CellNumber();
        if (number != _clubSlot && OnClubWasMoved)
            OnClubWasMoved(_dragData, _clubSlot, number);
    }
    _dragItemData.Reset();
    _dragData.reset();
    _clubSlot = 0;
    _isDragging = false;
    if (DraggableClubIconView* icon = _dragIcon.Get())
        icon->HideAllImages();
}

} // namespace accounts
