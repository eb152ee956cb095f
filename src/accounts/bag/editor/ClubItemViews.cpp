/*
 * Builds and runs the two kinds of club cell in the bag editor, the fixed bag places and the items
 * of the scrolling collection strip, along with the strip itself. A cell holds a shared club and
 * redraws its icon and labels from it; resetting can blank the cell yet keep the club. The strip
 * clones its items from a hidden template, caches them and passes their clicks and presses on to
 * its own callbacks. Cells read the shared DragHandler::IsDragging flag to tell a drag from a
 * plain hover or click.
 */
#include "accounts/bag/editor/ClubItemViews.h"

#include "accounts/bag/editor/ClubDragHandlers.h"
#include "accounts/bag/editor/ClubIconArt.h"
#include "app/widgets/input/AlphaButton.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/UserClub.h"
#include "engine/core/Time.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "simulation/clubs/Club.h"

#include <algorithm>
#include <cctype>

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;

std::string Upper(std::string text)
{
    // The lambda takes unsigned char because `std::toupper` is undefined for negative values other
    // than EOF, which a plain char can hold in non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

engine::Color TypeColor(std::string_view clubType)
{
    const simulation::Color32 c = simulation::Club::GetClubColorByType(clubType);
    return engine::Color::FromBytes(c.r, c.g, c.b, c.a);
}

/// The kinds' colours, tinting the white club pictures.
engine::Color IconColor(ClubIconKind kind)
{
    switch (kind)
    {
    case ClubIconKind::Driver:
        return engine::Color::FromBytes(230, 126, 34);
    case ClubIconKind::Wood:
        return engine::Color::FromBytes(192, 57, 43);
    case ClubIconKind::Hybrid:
        return engine::Color::FromBytes(142, 68, 173);
    case ClubIconKind::Iron:
        return engine::Color::FromBytes(41, 128, 185);
    case ClubIconKind::Putter:
        return engine::Color::FromBytes(39, 174, 96);
    case ClubIconKind::None:
        break;
    }
    return engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
}

void ShowIcon(engine::Image* icon, ClubIconKind kind)
{
    if (icon == nullptr)
        return;
    // For None the object is switched off, the sprite becomes null and the colour fully
    // transparent, so no earlier picture is left behind.
    icon->Owner().SetActive(kind != ClubIconKind::None);
    icon->sprite = ClubIconArt::Sprite(kind);
    icon->color = IconColor(kind);
}

engine::Text& ItemText(engine::SceneObject& parent, const char* name, int size, engine::Vector2 position,
                       engine::Vector2 extent)
{
    engine::Text& text = ui::Label(name, parent, "", size, ui::TextPrimary());
    text.raycastTarget = false;
    text.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(text.Owner(), {0.5f, 1.0f}, position, extent);
    return text;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (engine::Text* t = text.Get())
        t->text = value;
}

} // namespace

// The match is exact and case-sensitive, and an unlisted type gives None, which hides the icon. A
// wood has its own picture only on a bag place; in the strip it shares the driver's. "Undefined"
// is drawn as a driver and "Wedge" as an iron.
ClubIconKind IconKindFor(std::string_view clubType, bool bagPlace)
{
    if (clubType == "Driver" || clubType == "Undefined")
        return ClubIconKind::Driver;
    if (clubType == "Wood")
        return bagPlace ? ClubIconKind::Wood : ClubIconKind::Driver;
    if (clubType == "Hybrid")
        return ClubIconKind::Hybrid;
    if (clubType == "Iron" || clubType == "Wedge")
        return ClubIconKind::Iron;
    if (clubType == "Putter")
        return ClubIconKind::Putter;
    return ClubIconKind::None;
}

// ---- ClubBagItemView ----

ClubBagItemView& ClubBagItemView::Build(engine::SceneObject& parent, std::int32_t cellNumber)
{
    // The place takes the pointer over its whole cell; its frame leaves a gap to the neighbours.
    engine::Image& panel =
        ui::Panel("Place" + std::to_string(cellNumber), parent, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    auto* view = panel.Owner().AddComponent<ClubBagItemView>();
    view->cellNumber = cellNumber;
    engine::Image& frame = ui::Panel("Frame", panel.Owner(), ui::Surface());
    ui::Stretch(frame.Owner(), 5.0f);
    // The decorations inside the cell take no rays, so that they do not stand between the pointer
    // and the cell's own panel.
    frame.raycastTarget = false;

    engine::Image& highlight = ui::Panel("DropSelection", panel.Owner(), ui::Accent());
    ui::Stretch(highlight.Owner(), 5.0f);
    highlight.raycastTarget = false;
    view->_dropSelection = &highlight;

    engine::Text& number = ItemText(panel.Owner(), "Number", 13, {0.0f, -4.0f}, {70.0f, 18.0f});
    number.color = ui::TextSecondary();
    number.text = std::to_string(cellNumber);

    engine::Image* icon = engine::DefaultControls::CreateImage("TypeIcon", &panel.Owner(), {56.0f, 56.0f});
    ui::Place(icon->Owner(), {0.5f, 1.0f}, {0.0f, -22.0f}, {56.0f, 56.0f});
    icon->raycastTarget = false;
    view->_typeIcon = icon;

    engine::Image& line = ui::Panel("HeaderLine", panel.Owner(), ui::Accent());
    ui::Place(line.Owner(), {0.5f, 0.0f}, {0.0f, 68.0f}, {76.0f, 3.0f});
    line.raycastTarget = false;
    view->_headerLine = line.Owner().AddComponent<engine::CanvasGroup>();

    engine::Image& header = ui::Panel("Header", panel.Owner(), ui::SurfaceRaised());
    ui::Place(header.Owner(), {0.5f, 0.0f}, {0.0f, 4.0f}, {76.0f, 62.0f});
    view->_headerView = &header.Owner();
    view->_clubName = &ItemText(header.Owner(), "ClubName", 13, {0.0f, -2.0f}, {74.0f, 20.0f});
    view->_clubBrand = &ItemText(header.Owner(), "ClubBrand", 11, {0.0f, -22.0f}, {74.0f, 18.0f});
    view->_clubModel = &ItemText(header.Owner(), "ClubModel", 11, {0.0f, -40.0f}, {74.0f, 18.0f});
    // Runs after the references are set, since resetting works through them and skips those that
    // are null. The new place starts without a club, open for a drop and unlit.
    view->ResetItem(true);
    view->SetHighlight(0.0f);
    return *view;
}

// Replaces the club, where null empties the place. A club also puts out the drop highlight at
// once, while the null path leaves the highlight as it is.
void ClubBagItemView::SetItemData(std::shared_ptr<data::UserClub> club)
{
    _clubData = std::move(club);
    _isEmptyForDrop = _clubData == nullptr;
    if (_clubData)
    {
        Redraw();
        SetHighlight(0.0f);
    }
    else
        ResetItem(false);
}

// Unlike SetItemData, this ignores null and leaves the highlight alone, so it can fill a place but
// never empty one.
void ClubBagItemView::SetItem(std::shared_ptr<data::UserClub> club)
{
    if (!club)
        return;
    _clubData = std::move(club);
    _isEmptyForDrop = false;
    Redraw();
}

void ClubBagItemView::Redraw()
{
    if (!_clubData)
        return;
    // Must be set before GrowIcon, which does nothing while the shown kind is None.
    _shownIcon = IconKindFor(_clubData->ClubType, true);
    ShowIcon(_typeIcon.Get(), _shownIcon);
    GrowIcon();
    ShowHeaderLine();
    if (engine::SceneObject* header = _headerView.Get())
        header->SetActive(true);
    SetText(_clubName, Upper(_clubData->ClubName));
    SetText(_clubBrand, Upper(_clubData->Brand));
    SetText(_clubModel, Upper(_clubData->Model));
}

// Hides the icon and header and opens the place for a drop. Without `fullReset` the club is kept,
// so the place looks empty while a later Redraw can still bring the club back. Redraw does not
// close the place for drops again; SetItem and SetItemData do that.
void ClubBagItemView::ResetItem(bool fullReset)
{
    _shownIcon = ClubIconKind::None;
    ShowIcon(_typeIcon.Get(), ClubIconKind::None);
    HideHeaderLine();
    _isEmptyForDrop = true;
    if (fullReset)
        _clubData.reset();
}

void ClubBagItemView::OnEnable() { SetHighlight(0.0f); }

void ClubBagItemView::SetHighlight(float alpha)
{
    // A fade still running would overwrite the new value on its next step, so it is ended first.
    if (engine::Image* highlight = _dropSelection.Get())
        engine::Tweens::Kill(*highlight);
    ApplyHighlight(alpha);
}

void ClubBagItemView::ApplyHighlight(float alpha)
{
    // The unscaled value is stored and only the drawn alpha is scaled: 1.0 is drawn as 0.35 and
    // 0.5 as 0.175. FadeHighlight starts from the stored value.
    _highlightAlpha = alpha;
    // Fully lit, the accent still lets the place's number show through.
    if (engine::Image* highlight = _dropSelection.Get())
        highlight->color.a = alpha * 0.35f;
}

// Starts from the current strength, so a pointer that leaves halfway through the fade-in turns it
// round without a jump.
void ClubBagItemView::FadeHighlight(float to)
{
    engine::Image* highlight = _dropSelection.Get();
    if (highlight == nullptr)
        return;
    // The new fade is registered on the same image, which is how this call and the one in
    // SetHighlight find it. Without it, fades in and out would write to the same alpha together.
    engine::Tweens::Kill(*highlight);
    engine::Tweens::Value(
        _highlightAlpha, to, kHighlightFadeSeconds,
        [self = engine::Ref<ClubBagItemView>(this)](float alpha)
        {
            // The view is reached through a reference looked up at each step, because it may be
            // gone before the fade ends.
            if (ClubBagItemView* live = self.Get())
                live->ApplyHighlight(alpha);
        },
        highlight)
        .SetEase(engine::Ease::Linear);
}

void ClubBagItemView::GrowIcon()
{
    engine::Image* icon = _typeIcon.Get();
    if (icon == nullptr || _shownIcon == ClubIconKind::None)
        return;
    engine::Transform& transform = icon->Owner().GetTransform();
    // Ends an earlier growth before the scale goes back to zero, so that two tweens do not drive
    // the same transform when a place is redrawn quickly.
    engine::Tweens::Kill(transform);
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Tweens::Scale(transform, {1.0f, 1.0f, 1.0f}, kIconGrowSeconds);
}

void ClubBagItemView::ShowHeaderLine()
{
    engine::CanvasGroup* line = _headerLine.Get();
    if (line == nullptr)
        return;
    // A fade left from an earlier call, perhaps still in its delay, must not run beside the new
    // one.
    engine::Tweens::Kill(*line);
    line->Owner().SetActive(true);
    engine::Tweens::Fade(*line, 1.0f, kHeaderLineFadeSeconds)
        .SetDelay(kHeaderLineDelaySeconds)
        .OnComplete(
            [self = engine::Ref<ClubBagItemView>(this)]
            {
                if (ClubBagItemView* live = self.Get())
                    if (engine::SceneObject* header = live->_headerView.Get())
                        header->SetActive(true);
            });
}

void ClubBagItemView::HideHeaderLine()
{
    if (engine::CanvasGroup* line = _headerLine.Get())
    {
        // Ending the fade first keeps it from raising the alpha again after it is set to zero
        // here. The line's object stays active and is hidden by alpha alone, whereas the header is
        // switched off.
        engine::Tweens::Kill(*line);
        line->alpha = 0.0f;
    }
    if (engine::SceneObject* header = _headerView.Get())
        header->SetActive(false);
}

// Exchanges the references for what the clone map gives, so that a cloned place draws on its own
// children and not on those of the original. A new reference to a child has to be added here as
// well.
void ClubBagItemView::RemapReferences(const engine::CloneMap& map)
{
    _typeIcon = map.Remap(_typeIcon);
    _headerView = map.Remap(_headerView);
    _headerLine = map.Remap(_headerLine);
    _clubName = map.Remap(_clubName);
    _clubBrand = map.Remap(_clubBrand);
    _clubModel = map.Remap(_clubModel);
    _dropSelection = map.Remap(_dropSelection);
}

void ClubBagItemView::OnPointerEnter(engine::PointerEventData&)
{
    // A place lights up only if it could take the dragged club. Leaving fades the highlight out
    // without any such test, so it also goes dark when the drag ended in the meantime.
    if (_isEmptyForDrop && DragHandler::IsDragging)
        FadeHighlight(1.0f);
}

void ClubBagItemView::OnPointerExit(engine::PointerEventData&) { FadeHighlight(0.0f); }

void ClubBagItemView::OnPointerClick(engine::PointerEventData&)
{
    // The test is on the club and not on the picture, so a place blanked without a full reset
    // still reports its clicks.
    if (_clubData && OnClubClick)
        OnClubClick(*this);
}

// ---- ClubScrollItemView ----

void ClubScrollItemView::SetItemData(std::shared_ptr<data::UserClub> club)
{
    // Null drops the club but leaves the old picture and labels standing; ResetItem is what clears
    // them.
    _clubData = std::move(club);
    if (_clubData)
        Redraw();
}

// Worked out from the sibling order on each call, so it follows when items are moved or removed.
// The hidden template is the content's first child, so right after Build the first copy has
// sibling index 1 and cell number 15.
std::int32_t ClubScrollItemView::CellNumber() const { return Owner().SiblingIndex() + 14; }

void ClubScrollItemView::Redraw()
{
    if (!_clubData)
        return;
    ShowIcon(_typeIcon.Get(), IconKindFor(_clubData->ClubType, false));
    SetText(_clubName, _clubData->ClubName);
    SetText(_clubBrand, _clubData->Brand);
    SetText(_clubModel, _clubData->Model);
    if (engine::Image* colour = _clubTypeColor.Get())
        colour->color = TypeColor(_clubData->ClubType);
    // Undoes the zero alpha that ResetItem leaves, without which a refilled item would stay
    // invisible.
    if (engine::CanvasGroup* group = _canvasGroup.Get())
        group->alpha = 1.0f;
}

// Hides the item through its alpha and keeps the object active, so it still holds its width and
// its sibling index and shows as a gap in the strip. `fullReset` also lets go of the club.
void ClubScrollItemView::ResetItem(bool fullReset)
{
    ShowIcon(_typeIcon.Get(), ClubIconKind::None);
    SetText(_clubName, "");
    SetText(_clubBrand, "");
    SetText(_clubModel, "");
    if (fullReset)
        _clubData.reset();
    if (engine::CanvasGroup* group = _canvasGroup.Get())
        group->alpha = 0.0f;
}

void ClubScrollItemView::RemapReferences(const engine::CloneMap& map)
{
    _typeIcon = map.Remap(_typeIcon);
    _clubTypeColor = map.Remap(_clubTypeColor);
    _clubName = map.Remap(_clubName);
    _clubBrand = map.Remap(_clubBrand);
    _clubModel = map.Remap(_clubModel);
    _canvasGroup = map.Remap(_canvasGroup);
}

void ClubScrollItemView::OnPointerDown(engine::PointerEventData& eventData)
{
    if (OnClubItemPointerDown)
        OnClubItemPointerDown(eventData);
}

void ClubScrollItemView::OnPointerClick(engine::PointerEventData& eventData)
{
    // The release that ends a drag can also arrive as a click, which must not count as choosing
    // the club. The first test covers a drag of this pointer, the second a club drag begun by a
    // handler.
    if (eventData.dragging || DragHandler::IsDragging)
        return;
    if (_clubData && OnClubClick)
        OnClubClick(*this);
}

// ---- ClubItemsContainer ----

ClubItemsContainer& ClubItemsContainer::Build(engine::SceneObject& parent)
{
    engine::Image& strip = ui::Panel("CollectionStrip", parent, ui::Surface());
    auto* container = strip.Owner().AddComponent<ClubItemsContainer>();
    strip.Owner().AddComponent<engine::RectMask2D>();
    auto* scroll = strip.Owner().AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    // The strip turns the wheel into its own scrolling.
    scroll->wheelScrolling = false;

    engine::RectTransform* content = engine::DefaultControls::CreateRect("Content", &strip.Owner());
    // Anchored and pivoted at the strip's left edge, the content grows to the right and its x runs
    // from 0 at the start to negative values further along. MoveScrollContent relies on this sign.
    content->anchorMin = {0.0f, 0.0f};
    content->anchorMax = {0.0f, 1.0f};
    content->pivot = {0.0f, 0.5f};
    content->anchoredPosition = {0.0f, 0.0f};
    content->sizeDelta = {0.0f, 0.0f};
    auto* layout = content->Owner().AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 8.0f;
    layout->childForceExpandWidth = false;
    layout->childControlWidth = false;
    // Keeps the content as wide as its items and their spacing, so the scroll range follows when
    // items come and go.
    auto* fitter = content->Owner().AddComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    container->_content = &content->Owner();

    engine::Image& item = ui::Panel("ClubItemTemplate", content->Owner(), ui::SurfaceRaised());
    ui::Place(item.Owner(), {0.0f, 0.5f}, {0.0f, 0.0f}, {120.0f, 110.0f});
    auto* element = item.Owner().AddComponent<engine::LayoutElement>();
    element->preferredWidth = 120.0f;
    auto* view = item.Owner().AddComponent<ClubScrollItemView>();
    view->_canvasGroup = item.Owner().AddComponent<engine::CanvasGroup>();
    engine::Image& colour = ui::Panel("TypeColor", item.Owner(), engine::Color(1.0f, 1.0f, 1.0f));
    colour.raycastTarget = false;
    engine::RectTransform& colourRect = ui::Place(colour.Owner(), {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 6.0f});
    // Overrides the anchors that Place has set: the bar now stretches over the item's width, so
    // the zero in its size means no extra width, and 6 is its height.
    colourRect.anchorMin = {0.0f, 1.0f};
    colourRect.anchorMax = {1.0f, 1.0f};
    view->_clubTypeColor = &colour;
    engine::Image* icon = engine::DefaultControls::CreateImage("TypeIcon", &item.Owner(), {34.0f, 34.0f});
    ui::Place(icon->Owner(), {0.5f, 1.0f}, {0.0f, -12.0f}, {34.0f, 34.0f});
    // A press on the picture's clear corners reaches the item behind it just the same.
    icon->Owner().AddComponent<app::AlphaButton>();
    view->_typeIcon = icon;
    view->_clubName = &ItemText(item.Owner(), "ClubName", 14, {0.0f, -48.0f}, {116.0f, 20.0f});
    view->_clubBrand = &ItemText(item.Owner(), "ClubBrand", 12, {0.0f, -68.0f}, {116.0f, 18.0f});
    view->_clubModel = &ItemText(item.Owner(), "ClubModel", 12, {0.0f, -86.0f}, {116.0f, 18.0f});
    // Copies inherit this blank state. The template itself stays inactive in the content, and
    // CreateNewEmptyItem switches each copy on.
    view->ResetItem(true);
    item.Owner().SetActive(false);
    container->_template = view;
    return *container;
}

// Clones the template at the end of the strip. Build must have run, since the template is used
// without a null check.
ClubScrollItemView& ClubItemsContainer::CreateNewEmptyItem()
{
    engine::SceneObject& templateObject = _template->Owner();
    engine::SceneObject* copy = engine::Instantiate(templateObject, templateObject.Parent());
    copy->SetAsLastSibling();
    auto* item = copy->GetComponent<ClubScrollItemView>();
    // The container's callback is looked up at the time of the click, so one that is assigned or
    // replaced later also works for items that already exist. The reference covers a container
    // that is gone by then.
    item->OnClubClick = [self = engine::Ref<ClubItemsContainer>(this)](ClubScrollItemView& clicked)
    {
        if (ClubItemsContainer* live = self.Get(); live != nullptr && live->OnClubItemClick)
            live->OnClubItemClick(clicked);
    };
    item->OnClubItemPointerDown = [self = engine::Ref<ClubItemsContainer>(this)](engine::PointerEventData& data)
    {
        if (ClubItemsContainer* live = self.Get(); live != nullptr && live->OnClubItemPointerDown)
            live->OnClubItemPointerDown(data);
    };
    copy->SetActive(true);
    // The cache keeps the order of creation, which need not be the order on screen; Items sorts
    // for that.
    _itemsCache.emplace_back(item);
    NameItems();
    return *item;
}

ClubScrollItemView& ClubItemsContainer::CreateNewItemWithData(std::shared_ptr<data::UserClub> club)
{
    ClubScrollItemView& item = CreateNewEmptyItem();
    item.SetItemData(std::move(club));
    return item;
}

void ClubItemsContainer::RemoveItem(ClubScrollItemView& item)
{
    // Matches by address, so another item with an equal club stays. The caller should not use the
    // item after this call.
    std::erase_if(_itemsCache, [&item](const engine::Ref<ClubScrollItemView>& cached) { return cached.Get() == &item; });
    // Out of the content at once, so the next cell numbers count without it.
    item.Owner().SetParent(nullptr, false);
    engine::Destroy(&item.Owner());
}

void ClubItemsContainer::Clear()
{
    for (const auto& cached : _itemsCache)
        if (ClubScrollItemView* item = cached.Get())
        {
            // Detached at once, as in RemoveItem, so that items created straight after clearing do
            // not count the old ones in their numbers.
            item->Owner().SetParent(nullptr, false);
            engine::Destroy(&item->Owner());
        }
    _itemsCache.clear();
}

// Compares the address of the club and not its contents: an equal club held in another object is
// not found, and the result is null.
ClubScrollItemView* ClubItemsContainer::GetItemWithData(const data::UserClub& club) const
{
    for (const auto& cached : _itemsCache)
        if (ClubScrollItemView* item = cached.Get(); item != nullptr && item->ItemData().get() == &club)
            return item;
    return nullptr;
}

bool ClubItemsContainer::Contains(const ClubScrollItemView& item) const
{
    return std::any_of(_itemsCache.begin(), _itemsCache.end(),
                       [&item](const engine::Ref<ClubScrollItemView>& cached) { return cached.Get() == &item; });
}

// Returns the live items from left to right, skipping references whose item is gone. The pointers
// are not owning, so they should not be kept across a removal.
std::vector<ClubScrollItemView*> ClubItemsContainer::Items() const
{
    std::vector<ClubScrollItemView*> items;
    for (const auto& cached : _itemsCache)
        if (ClubScrollItemView* item = cached.Get())
            items.push_back(item);
    std::sort(items.begin(), items.end(),
              [](const ClubScrollItemView* a, const ClubScrollItemView* b) { return a->CellNumber() < b->CellNumber(); });
    return items;
}

void ClubItemsContainer::ScrollToTheEnd()
{
    if (auto* scroll = Owner().GetComponent<engine::ScrollRect>())
        scroll->SetNormalizedPosition({1.0f, 0.0f});
}

void ClubItemsContainer::NameItems()
{
    for (const auto& cached : _itemsCache)
        if (ClubScrollItemView* item = cached.Get())
            item->Owner().SetName("Slot" + std::to_string(item->CellNumber()));
}

void ClubItemsContainer::LateUpdate()
{
    // Repeated each frame, so the names catch up with any change in the sibling order.
    NameItems();
    const float dt = engine::Time::DeltaTime();
    if (_scrollingLeft)
    {
        _scrollLeftTime += dt;
        // The press itself has already made one step. Until the hold passes the delay the step is
        // zero, and after that the strip moves every frame.
        OnScroll(0.0f, _scrollLeftTime > kArrowRepeatDelay ? _scrollSensitivity : 0.0f);
    }
    if (_scrollingRight)
    {
        _scrollRightTime += dt;
        OnScroll(0.0f, _scrollRightTime > kArrowRepeatDelay ? -_scrollSensitivity : 0.0f);
    }
}

void ClubItemsContainer::OnScroll(engine::PointerEventData& eventData)
{
    OnScroll(eventData.scrollDelta.x, eventData.scrollDelta.y);
}

// Moves the strip by `dy` alone; a positive value goes left, because it is subtracted. The wheel
// and the arrows both end up here.
void ClubItemsContainer::OnScroll(float dx, float dy)
{
    (void)dx;
    auto* scroll = Owner().GetComponent<engine::ScrollRect>();
    if (scroll == nullptr)
        return;
    // With a position of 0.5, `dy` 2, a frame of 0.02 s and a sensitivity of 5, the step is 0.2
    // and the strip lands at 0.3. From 0.1 the result would be -0.1, which is clamped to 0.
    const float position =
        scroll->HorizontalNormalizedPosition() - dy * (engine::Time::DeltaTime() * scroll->scrollSensitivity);
    scroll->SetHorizontalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
}

void ClubItemsContainer::OnStartScrollLeft()
{
    _scrollingLeft = true;
    // One step at once, so that a short tap moves the strip too; LateUpdate takes over if the
    // press lasts.
    OnScroll(0.0f, _scrollSensitivity);
}

void ClubItemsContainer::OnStopScrollLeft()
{
    _scrollingLeft = false;
    // Without this the next press would skip the delay, since the time adds up over frames.
    _scrollLeftTime = 0.0f;
}

void ClubItemsContainer::OnStartScrollRight()
{
    _scrollingRight = true;
    OnScroll(0.0f, -_scrollSensitivity);
}

void ClubItemsContainer::OnStopScrollRight()
{
    _scrollingRight = false;
    _scrollRightTime = 0.0f;
}

// Corrects the scroll offset to fit the number of clubs. At exactly `minClubsAmount` the strip
// returns to its start; above that it moves back by one item if it is scrolled further than one
// item's width, and otherwise the offset is only kept within the content.
void ClubItemsContainer::MoveScrollContent(int minClubsAmount)
{
    engine::SceneObject* contentObject = _content.Get();
    engine::RectTransform* content =
        contentObject != nullptr ? contentObject->GetComponent<engine::RectTransform>() : nullptr;
    ClubScrollItemView* templateItem = _template.Get();
    if (content == nullptr || templateItem == nullptr)
        return;
    const engine::RectTransform* templateRect = templateItem->Owner().GetComponent<engine::RectTransform>();
    const auto* layout = contentObject->GetComponent<engine::HorizontalLayoutGroup>();
    const float width = templateRect != nullptr ? templateRect->sizeDelta.x : 0.0f;
    const float spacing = layout != nullptr ? layout->spacing : 0.0f;
    const int amount = CurrentClubItemsAmount();
    // A reference, so the assignments below move the content directly. With items 120 wide and a
    // spacing of 8, an x of -300 becomes -172, while -100 is too close to the start for a whole
    // step.
    float& x = content->anchoredPosition.x;
    if (amount == minClubsAmount)
        x = 0.0f;
    else if (amount > minClubsAmount && width + spacing < -x)
    {
        x += width + spacing;
        return;
    }
    // Keeps the offset from exceeding the content's width: at a width of 500, an x of -600 becomes
    // -500.
    if (amount >= minClubsAmount && content->sizeDelta.x < -x)
        x = -content->sizeDelta.x;
}

// ---- ClubStripArrow ----

void ClubStripArrow::OnPointerDown(engine::PointerEventData&)
{
    // Remembers that a press was reported, so that OnReleased follows it once, whether the pointer
    // goes up or the arrow is disabled first.
    _pressed = true;
    if (OnPressed)
        OnPressed();
}

void ClubStripArrow::OnPointerUp(engine::PointerEventData&)
{
    if (!_pressed)
        return;
    _pressed = false;
    if (OnReleased)
        OnReleased();
}

void ClubStripArrow::OnDisable()
{
    // An arrow switched off while held ends its press here, so that whatever OnPressed started is
    // also stopped. Clearing the flag before the callback keeps a later pointer-up from reporting
    // a second release.
    if (!_pressed)
        return;
    _pressed = false;
    if (OnReleased)
        OnReleased();
}

void ClubItemsContainer::OnPointerEnter(engine::PointerEventData&)
{
    // Passes the pointer's arrival on as an event, so other objects can react to it without
    // sitting on the strip themselves.
    OnPointerEnterContainer.Invoke();
}

void ClubItemsContainer::OnPointerExit(engine::PointerEventData&)
{
    OnPointerExitContainer.Invoke();
}

} // namespace accounts
