#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace data
{
class UserClub;
}

namespace engine
{
class CanvasGroup;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace accounts
{

/// A view that shows one club and takes part in a club drag: a bag place or a strip item.
class IDraggableItem
{
  public:
    virtual ~IDraggableItem() = default;
    [[nodiscard]] virtual const std::shared_ptr<data::UserClub>& ItemData() const = 0;
    virtual void SetItemData(std::shared_ptr<data::UserClub> club) = 0;
    /// Bag places 1 to 14; strip items 15 and above, by their place in the strip.
    [[nodiscard]] virtual std::int32_t CellNumber() const = 0;
    [[nodiscard]] virtual bool IsEmptyForDrop() const = 0;
    /// Draws the item empty; a full reset also forgets the club.
    virtual void ResetItem(bool fullReset) = 0;
};

/// The type icon of a club type: which of the icon kinds stands for it.
enum class ClubIconKind
{
    None,
    Driver,
    Wood,
    Hybrid,
    Iron,
    Putter,
};

/// The icon of a club type in a bag place ("Wood" has its own) or elsewhere (woods show the driver).
[[nodiscard]] ClubIconKind IconKindFor(std::string_view clubType, bool bagPlace);

/// One of the 14 bag places. A click on its header opens the edit popup; while a club is dragged
/// an empty place lights up under the pointer.
class ClubBagItemView : public engine::Cloneable<ClubBagItemView>,
                        public IDraggableItem,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerClickHandler
{
  public:
    /// The drop highlight fades in and out over this time.
    static constexpr float kHighlightFadeSeconds = 0.25f;
    /// A shown club's icon grows from nothing to full size over this time ("DoAnimScale").
    static constexpr float kIconGrowSeconds = 0.3f;
    /// The header line waits this long, then fades in over `kHeaderLineFadeSeconds`.
    static constexpr float kHeaderLineDelaySeconds = 0.3f;
    static constexpr float kHeaderLineFadeSeconds = 0.3f;

    std::int32_t cellNumber = 0;
    engine::Ref<engine::Image> _typeIcon;
    engine::Ref<engine::SceneObject> _headerView;
    /// The line under the header.
    engine::Ref<engine::CanvasGroup> _headerLine;
    engine::Ref<engine::Text> _clubName;
    engine::Ref<engine::Text> _clubBrand;
    engine::Ref<engine::Text> _clubModel;
    engine::Ref<engine::Image> _dropSelection;
    std::function<void(ClubBagItemView&)> OnClubClick;

    /// Builds an empty place under `parent`.
    static ClubBagItemView& Build(engine::SceneObject& parent, std::int32_t cellNumber);

    [[nodiscard]] const std::shared_ptr<data::UserClub>& ItemData() const override { return _clubData; }
    void SetItemData(std::shared_ptr<data::UserClub> club) override;
    [[nodiscard]] std::int32_t CellNumber() const override { return cellNumber; }
    [[nodiscard]] bool IsEmptyForDrop() const override { return _isEmptyForDrop; }
    void ResetItem(bool fullReset) override;
    /// Shows a club (one is required).
    void SetItem(std::shared_ptr<data::UserClub> club);
    /// Draws the stored club again.
    void Redraw();
    [[nodiscard]] ClubIconKind ShownIcon() const { return _shownIcon; }
    /// The drop highlight's opacity, 0 (off) to 1 (lit).
    [[nodiscard]] float HighlightAlpha() const { return _highlightAlpha; }

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

  protected:
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    /// Puts the highlight at `alpha` at once, stopping a running fade.
    void SetHighlight(float alpha);
    void FadeHighlight(float to);
    void ApplyHighlight(float alpha);
    void GrowIcon();
    void ShowHeaderLine();
    void HideHeaderLine();

    std::shared_ptr<data::UserClub> _clubData;
    bool _isEmptyForDrop = true;
    float _highlightAlpha = 0.0f;
    ClubIconKind _shownIcon = ClubIconKind::None;
};

/// One item of the collection strip; the strip's template item is one too.
class ClubScrollItemView : public engine::Cloneable<ClubScrollItemView>,
                           public IDraggableItem,
                           public engine::IPointerDownHandler,
                           public engine::IPointerClickHandler
{
  public:
    engine::Ref<engine::Image> _typeIcon;
    engine::Ref<engine::Image> _clubTypeColor;
    engine::Ref<engine::Text> _clubName;
    engine::Ref<engine::Text> _clubBrand;
    engine::Ref<engine::Text> _clubModel;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::function<void(ClubScrollItemView&)> OnClubClick;
    /// Raised with each press on the item (the strip's drag handler starts its hold timer).
    std::function<void(engine::PointerEventData&)> OnClubItemPointerDown;

    [[nodiscard]] const std::shared_ptr<data::UserClub>& ItemData() const override { return _clubData; }
    void SetItemData(std::shared_ptr<data::UserClub> club) override;
    /// Its place among the strip content's children (the template is the first) plus 14.
    [[nodiscard]] std::int32_t CellNumber() const override;
    [[nodiscard]] bool IsEmptyForDrop() const override { return _clubData == nullptr; }
    void ResetItem(bool fullReset) override;
    void Redraw();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    std::shared_ptr<data::UserClub> _clubData;
};

/// The collection strip: a horizontal scroll view whose content holds the template item first and
/// then one item per collection club, in slot order.
class ClubItemsContainer : public engine::Cloneable<ClubItemsContainer>,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::IScrollHandler
{
  public:
    /// How long an arrow is held before the strip keeps scrolling on its own.
    static constexpr float kArrowRepeatDelay = 0.5f;

    /// The wheel step of the arrows.
    float _scrollSensitivity = 1.0f;
    engine::Ref<engine::SceneObject> _content;
    engine::Ref<ClubScrollItemView> _template;
    std::function<void(ClubScrollItemView&)> OnClubItemClick;
    std::function<void(engine::PointerEventData&)> OnClubItemPointerDown;
    /// Every bag place's drag handler listens, so these are events.
    engine::Event<> OnPointerEnterContainer;
    engine::Event<> OnPointerExitContainer;

    /// Builds the strip under `parent` with its template item.
    static ClubItemsContainer& Build(engine::SceneObject& parent);

    ClubScrollItemView& CreateNewEmptyItem();
    ClubScrollItemView& CreateNewItemWithData(std::shared_ptr<data::UserClub> club);
    void RemoveItem(ClubScrollItemView& item);
    void Clear();
    [[nodiscard]] ClubScrollItemView* GetItemWithData(const data::UserClub& club) const;
    [[nodiscard]] bool Contains(const ClubScrollItemView& item) const;
    [[nodiscard]] int CurrentClubItemsAmount() const { return static_cast<int>(_itemsCache.size()); }
    /// The items in creation order (a drag's placeholder included).
    [[nodiscard]] std::vector<ClubScrollItemView*> Items() const;
    void ScrollToTheEnd();

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    /// The wheel: `OnScroll(dx, dy)` with its delta.
    void OnScroll(engine::PointerEventData& eventData) override;
    /// Moves the strip's horizontal position by -dy scaled by the frame time and the scroll view's
    /// sensitivity, kept within 0..1; dx is not used.
    void OnScroll(float dx, float dy);

    // The scroll arrows: one step on press, then steady scrolling while held past the delay.
    void OnStartScrollLeft();
    void OnStopScrollLeft();
    void OnStartScrollRight();
    void OnStopScrollRight();
    [[nodiscard]] bool IsScrollingLeft() const { return _scrollingLeft; }
    [[nodiscard]] bool IsScrollingRight() const { return _scrollingRight; }

    /// Keeps the strip's content in view after a club left or came back to the strip, when the
    /// strip holds at least `minClubsAmount` items.
    void MoveScrollContent(int minClubsAmount);

  protected:
    /// Names the items "Slot15", "Slot16", ... by their cell numbers, so scripts find them.
    void LateUpdate() override;

  private:
    void NameItems();

    std::vector<engine::Ref<ClubScrollItemView>> _itemsCache;
    bool _scrollingLeft = false;
    bool _scrollingRight = false;
    float _scrollLeftTime = 0.0f;
    float _scrollRightTime = 0.0f;
};

/// A scroll arrow of the strip: press and release report to the strip.
class ClubStripArrow : public engine::Cloneable<ClubStripArrow>,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler
{
  public:
    std::function<void()> OnPressed;
    std::function<void()> OnReleased;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

  protected:
    /// An arrow switched off while held stops the scrolling.
    void OnDisable() override;

  private:
    bool _pressed = false;
};

} // namespace accounts
