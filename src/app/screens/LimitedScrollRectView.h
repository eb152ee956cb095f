#pragma once

#include "app/screens/IScrollableItem.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <vector>

namespace engine
{
class RectTransform;
class ScrollRect;
} // namespace engine

namespace app
{

/// A scroll list that shows a long collection with a fixed number of row objects: as the list
/// scrolls, the row that left one end is shown again with the next data and moved to the other end.
///
/// Rows are copies of the template of the list's orientation; its root carries a component that
/// is both `IScrollableItem` and `IScrollableItemData<T>`. Rows stack from the top edge down
/// (vertical, negative y) or from the left edge rightwards (horizontal, positive x), with the
/// spacing before the first row and after each. Four marker rectangles around the view (hidden)
/// tell when the last row has come near the lower or right edge, or the first row near the upper
/// or left edge. One row at most moves per scroll change.
class LimitedScrollRectView : public engine::Cloneable<LimitedScrollRectView>
{
  public:
    engine::Ref<engine::ScrollRect> _scrollRect;
    int _scrollItemsCount = 10;
    float _spacingY = 20.0f;
    float _spacingX = 20.0f;
    bool _isVertical = true;
    engine::Ref<engine::SceneObject> _verticalItemTemplate;
    engine::Ref<engine::SceneObject> _horizontalItemTemplate;
    engine::Ref<engine::RectTransform> _upMarker;
    engine::Ref<engine::RectTransform> _rightMarker;
    engine::Ref<engine::RectTransform> _downMarker;
    engine::Ref<engine::RectTransform> _leftMarker;

    /// Makes up to `_scrollItemsCount` rows for the first elements of `collection` (which must
    /// outlive the rows); rows of an earlier call go.
    template <typename T> void Initialization(const IScrollRectCollection<T>& collection);

    /// Recycles at most one row for the scroll view's new normalised position (the view's change
    /// event calls it).
    void OnScrollValueChanged(engine::Vector2 normalizedPosition);

    /// Data index of the last row.
    [[nodiscard]] int LastIndex() const { return _index; }
    /// The content's extent along the list.
    [[nodiscard]] float Extent() const { return _isVertical ? _ySize : _xSize; }
    /// The row objects in display order.
    [[nodiscard]] std::vector<engine::SceneObject*> Rows() const;

    LimitedScrollRectView() = default;
    /// A copy keeps its settings and makes its own rows.
    LimitedScrollRectView(const LimitedScrollRectView& other);
    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    struct Row
    {
        engine::Ref<engine::Component> component;
        IScrollableItem* item = nullptr;
    };

    void SetUp();
    void ClearRows();
    /// The new row's place: at the current extent, which grows by its size and the spacing.
    void AppendRow(const Row& row);
    [[nodiscard]] float SizeOf(const Row& row) const;
    [[nodiscard]] float Spacing() const { return _isVertical ? _spacingY : _spacingX; }
    void PlaceAt(const Row& row, float offset) const;
    void ApplyContentSize() const;
    [[nodiscard]] bool Overlaps(const Row& row, const engine::RectTransform* marker) const;
    void MoveFirstToEnd();
    void MoveLastToFront();
    [[nodiscard]] engine::SceneObject* NewRowObject();
    void LogMissingRowComponent() const;

    float _ySize = 0.0f;
    float _xSize = 0.0f;
    std::vector<Row> _scrollableRects;
    int _index = -1;
    engine::Vector2 _lastMoveVector;
    bool _isMoveUp = true;
    bool _isMoveLeft = true;
    bool _setUp = false;
    engine::SubscriptionId _scrollListener = 0;
};

template <typename T> void LimitedScrollRectView::Initialization(const IScrollRectCollection<T>& collection)
{
    SetUp();
    ClearRows();
    _ySize = _spacingY;
    _xSize = _spacingX;
    const int count = std::min(_scrollItemsCount, collection.Count());
    for (int index = 0; index < count; ++index)
    {
        engine::SceneObject* object = NewRowObject();
        if (object == nullptr)
            return;
        IScrollableItem* item = nullptr;
        IScrollableItemData<T>* data = nullptr;
        engine::Component* owner = nullptr;
        for (engine::Component* component : object->Components())
        {
            auto* asItem = dynamic_cast<IScrollableItem*>(component);
            auto* asData = dynamic_cast<IScrollableItemData<T>*>(component);
            if (asItem != nullptr && asData != nullptr)
            {
                item = asItem;
                data = asData;
                owner = component;
                break;
            }
        }
        if (item == nullptr)
        {
            engine::Destroy(object);
            LogMissingRowComponent();
            return;
        }
        data->Initialization(collection, index);
        AppendRow(Row{owner, item});
        _index = index;
    }
    ApplyContentSize();
}

} // namespace app
