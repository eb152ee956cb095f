/*
 * Shows a long list with a small set of row objects that are reused as the view scrolls. `SetUp`
 * prepares the scroll view and listens to it; each change goes through `OnScrollValueChanged`,
 * which may move one row from one end to the other. `_index` is the data index of the last row,
 * and `_ySize` or `_xSize` is the offset at which the next row goes. The row order, `_index` and
 * that extent must change together, or rows show the wrong data or land in the wrong place.
 */
#include "app/screens/LimitedScrollRectView.h"

#include "app/log/AppLog.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/ScrollRect.h"

namespace app
{

// Copies the settings and references only. Rows, listener and set-up state are left out, so the
// copy builds its own and does not share the source's rows.
LimitedScrollRectView::LimitedScrollRectView(const LimitedScrollRectView& other)
    : Cloneable(other), _scrollRect(other._scrollRect), _scrollItemsCount(other._scrollItemsCount),
      _spacingY(other._spacingY), _spacingX(other._spacingX), _isVertical(other._isVertical),
      _verticalItemTemplate(other._verticalItemTemplate), _horizontalItemTemplate(other._horizontalItemTemplate),
      _upMarker(other._upMarker), _rightMarker(other._rightMarker), _downMarker(other._downMarker),
      _leftMarker(other._leftMarker)
{
}

void LimitedScrollRectView::RemapReferences(const engine::CloneMap& map)
{
    _scrollRect = map.Remap(_scrollRect);
    _verticalItemTemplate = map.Remap(_verticalItemTemplate);
    _horizontalItemTemplate = map.Remap(_horizontalItemTemplate);
    _upMarker = map.Remap(_upMarker);
    _rightMarker = map.Remap(_rightMarker);
    _downMarker = map.Remap(_downMarker);
    _leftMarker = map.Remap(_leftMarker);
}

void LimitedScrollRectView::Start() { SetUp(); }

void LimitedScrollRectView::OnDestroy()
{
    // An id of 0 stands for no listener, which is the case when `SetUp` never reached the
    // subscription.
    if (engine::ScrollRect* scroll = _scrollRect.Get(); scroll != nullptr && _scrollListener != 0)
        scroll->onValueChanged.RemoveListener(_scrollListener);
    _scrollListener = 0;
}

void LimitedScrollRectView::SetUp()
{
    if (_setUp)
        return;
    // Set at once, so repeated calls cannot add a second listener.
    _setUp = true;
    // The markers are switched off as objects but keep serving as rectangles for `Overlaps`.
    for (const auto& marker : {_upMarker, _rightMarker, _downMarker, _leftMarker})
        if (engine::RectTransform* rect = marker.Get())
            rect->Owner().SetActive(false);
    engine::ScrollRect* scroll = _scrollRect.Get();
    if (scroll == nullptr)
        return;
    scroll->vertical = _isVertical;
    scroll->horizontal = !_isVertical;
    if (engine::RectTransform* content = scroll->content.Get())
    {
        // Anchored to the leading edge, so rows keep their places while the content grows.
        if (_isVertical)
        {
            content->anchorMin = {0.0f, 1.0f};
            content->anchorMax = {1.0f, 1.0f};
            content->pivot = {0.5f, 1.0f};
        }
        else
        {
            content->anchorMin = {0.0f, 0.0f};
            content->anchorMax = {0.0f, 1.0f};
            content->pivot = {0.0f, 0.5f};
        }
    }
    // Seeded with where the view stands, so the first change is read in its true direction.
    _lastMoveVector = scroll->NormalizedPosition();
    // The listener holds a `Ref` instead of `this`, so a call after the view's destruction does
    // nothing.
    const engine::Ref<LimitedScrollRectView> self(this);
    _scrollListener = scroll->onValueChanged.AddListener(
        [self](engine::Vector2 position)
        {
            if (LimitedScrollRectView* view = self.Get())
                view->OnScrollValueChanged(position);
        });
}

std::vector<engine::SceneObject*> LimitedScrollRectView::Rows() const
{
    std::vector<engine::SceneObject*> rows;
    for (const Row& row : _scrollableRects)
        if (engine::Component* component = row.component.Get())
            rows.push_back(&component->Owner());
    return rows;
}

void LimitedScrollRectView::ClearRows()
{
    for (const Row& row : _scrollableRects)
        if (engine::Component* component = row.component.Get())
            engine::Destroy(&component->Owner());
    _scrollableRects.clear();
    // With no rows the last index is -1, so the next one to show is 0.
    _index = -1;
}

engine::SceneObject* LimitedScrollRectView::NewRowObject()
{
    const engine::SceneObject* templateObject = (_isVertical ? _verticalItemTemplate : _horizontalItemTemplate).Get();
    engine::ScrollRect* scroll = _scrollRect.Get();
    engine::RectTransform* content = scroll != nullptr ? scroll->content.Get() : nullptr;
    if (templateObject == nullptr || content == nullptr)
    {
        AppLog::LogError("LimitedScrollRectView '" + Owner().Name() +
                         "' needs a row template for its orientation and a scroll view with a content");
        return nullptr;
    }
    engine::SceneObject* object = engine::Instantiate(*templateObject, &content->Owner());
    if (object == nullptr)
        return nullptr;
    // The row must be visible even when its template is kept inactive.
    object->SetActive(true);
    if (auto* rect = object->GetComponent<engine::RectTransform>())
    {
        // Anchors and pivot sit on the leading edge, top or left, which makes the position set by
        // `PlaceAt` a plain distance from the start of the content.
        const engine::Vector2 lead = _isVertical ? engine::Vector2{0.5f, 1.0f} : engine::Vector2{0.0f, 0.5f};
        rect->anchorMin = lead;
        rect->anchorMax = lead;
        rect->pivot = lead;
    }
    return object;
}

void LimitedScrollRectView::LogMissingRowComponent() const
{
    AppLog::LogError("LimitedScrollRectView '" + Owner().Name() +
                     "': the row template needs a component that is a scrollable item of the list's data");
}

float LimitedScrollRectView::SizeOf(const Row& row) const
{
    return _isVertical ? row.item->GetVerticalSize() : row.item->GetHorizontalSize();
}

void LimitedScrollRectView::PlaceAt(const Row& row, float offset) const
{
    engine::RectTransform& rect = row.item->ItemRect();
    // Offsets grow downwards while y grows upwards, hence the minus: an offset of 120 becomes y =
    // -120. The other axis is left alone.
    if (_isVertical)
        rect.anchoredPosition.y = -offset;
    else
        rect.anchoredPosition.x = offset;
}

void LimitedScrollRectView::AppendRow(const Row& row)
{
    float& extent = _isVertical ? _ySize : _xSize;
    PlaceAt(row, extent);
    // The spacing after the row is included. Rows of size 40 with spacing 10 start at 0, 50 and
    // 100, and the extent ends at 150.
    extent += SizeOf(row) + Spacing();
    _scrollableRects.push_back(row);
}

void LimitedScrollRectView::ApplyContentSize() const
{
    const engine::ScrollRect* scroll = _scrollRect.Get();
    engine::RectTransform* content = scroll != nullptr ? scroll->content.Get() : nullptr;
    if (content == nullptr)
        return;
    // Axis 1 is the height and axis 0 the width.
    if (_isVertical)
        engine::RectGeometry::SetSizeWithCurrentAnchors(content->Owner(), 1, _ySize);
    else
        engine::RectGeometry::SetSizeWithCurrentAnchors(content->Owner(), 0, _xSize);
}

bool LimitedScrollRectView::Overlaps(const Row& row, const engine::RectTransform* marker) const
{
    if (marker == nullptr)
        return false;
    const engine::Rect a = engine::RectGeometry::ScreenRect(row.item->ItemRect().Owner());
    const engine::Rect b = engine::RectGeometry::ScreenRect(marker->Owner());
    // The comparisons are strict, so rectangles that merely touch do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void LimitedScrollRectView::OnScrollValueChanged(engine::Vector2 normalizedPosition)
{
    // Rows destroyed from outside leave the list.
    std::erase_if(_scrollableRects, [](const Row& row) { return !row.component.IsAlive(); });
    // The vertical position falls as the list moves on, so 0.8 to 0.6 is towards later rows; the
    // horizontal one rises. An unchanged position counts as towards earlier.
    const bool towardsLater =
        _isVertical ? normalizedPosition.y < _lastMoveVector.y : normalizedPosition.x > _lastMoveVector.x;
    _lastMoveVector = normalizedPosition;
    if (_isVertical)
        _isMoveUp = !towardsLater;
    else
        _isMoveLeft = !towardsLater;
    if (_scrollableRects.empty())
        return;
    if (towardsLater)
    {
        // At most one row moves per change. The last row reaching its marker means that more data
        // is needed at that end.
        if (Overlaps(_scrollableRects.back(), (_isVertical ? _downMarker : _rightMarker).Get()))
            MoveFirstToEnd();
    }
    else if (Overlaps(_scrollableRects.front(), (_isVertical ? _upMarker : _leftMarker).Get()))
        MoveLastToFront();
}

void LimitedScrollRectView::MoveFirstToEnd()
{
    // Held by copy, because the erase below removes the element.
    const Row first = _scrollableRects.front();
    // At the end of the data the row refuses, and the order, `_index` and extent stay untouched.
    if (!first.item->UpdateItemView(_index + 1))
        return;
    _scrollableRects.erase(_scrollableRects.begin());
    AppendRow(first);
    ++_index;
    ApplyContentSize();
}

void LimitedScrollRectView::MoveLastToFront()
{
    const Row last = _scrollableRects.back();
    // Measured before the update, because the row may have another size with its new data, and the
    // space to give back is the old one.
    const float formerSize = SizeOf(last);
    // The index just before the first row: with 5 rows and `_index` 10 the rows show 6 to 10, and
    // 5 is asked for.
    if (!last.item->UpdateItemView(_index - static_cast<int>(_scrollableRects.size())))
        return;
    float& extent = _isVertical ? _ySize : _xSize;
    extent -= formerSize + Spacing();
    _scrollableRects.pop_back();
    _scrollableRects.insert(_scrollableRects.begin(), last);
    // Walks back from the end of the remaining rows over all rows, the moved one included, to find
    // its start. Three rows of 40 with spacing 10 at 50, 100 and 150 have extent 200; it drops to
    // 150, and 150 less three steps of 50 gives 0.
    float start = extent;
    for (const Row& row : _scrollableRects)
        start -= SizeOf(row) + Spacing();
    PlaceAt(last, start);
    --_index;
    ApplyContentSize();
}

} // namespace app
