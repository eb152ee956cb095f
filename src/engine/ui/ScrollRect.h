#pragma once

#include "engine/assets/Rect.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiEvent.h"

namespace engine
{

class Scrollbar;

/// A view onto a larger content: dragging or the wheel moves `content` (a child of `viewport`)
/// inside the viewport, kept within its edges unless unrestricted. Scroll bars show and set the
/// position. There is no inertia: the content stops when the pointer lets go.
class ScrollRect : public Cloneable<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler
{
  public:
    enum class MovementType
    {
        Unrestricted,
        Elastic, ///< kept within the edges like Clamped
        Clamped,
    };

    Ref<RectTransform> content;
    /// The visible area; the scroll rect's own rectangle when empty.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Interface units per wheel step.
    float scrollSensitivity = 20.0f;
    /// False when another component on the object takes the wheel itself.
    bool wheelScrolling = true;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    /// Raised with the normalised position whenever it changes.
    UiEvent<Vector2> onValueChanged;

    /// 0..1 per axis: (0, 0) shows the bottom-left of the content, (0, 1) its top-left.
    [[nodiscard]] Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    [[nodiscard]] float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    [[nodiscard]] float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    void StopMovement() {}

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

  private:
    struct Bounds
    {
        Rect view;    // in the viewport's own space
        Rect content; // in the viewport's own space
    };
    [[nodiscard]] const SceneObject* ViewObject() const;
    [[nodiscard]] bool GetBounds(Bounds& bounds) const;
    void MoveContent(Vector2 viewDelta);
    void SetAxis(int axis, float value);
    void Clamp();
    void UpdateScrollbars();
    void NotifyIfMoved();

    SubscriptionId _horizontalListener = 0;
    SubscriptionId _verticalListener = 0;
    Vector2 _lastPosition{-1.0f, -1.0f};
    bool _updatingScrollbars = false;
};

} // namespace engine
