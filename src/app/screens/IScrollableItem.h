#pragma once

namespace engine
{
class RectTransform;
}

namespace app
{

/// A row object of a `LimitedScrollRectView`, shown again for other data as the list scrolls.
class IScrollableItem
{
  public:
    virtual ~IScrollableItem() = default;

    /// Shows the data at `index`; false when the row cannot show it (past either end of the data),
    /// and the row then stays where it is.
    [[nodiscard]] virtual bool UpdateItemView(int index) = 0;
    [[nodiscard]] virtual engine::RectTransform& ItemRect() = 0;
    [[nodiscard]] virtual float GetVerticalSize() const = 0;
    [[nodiscard]] virtual float GetHorizontalSize() const = 0;
};

/// The data a `LimitedScrollRectView` shows: `Count` elements, read by index.
template <typename T> class IScrollRectCollection
{
  public:
    virtual ~IScrollRectCollection() = default;

    [[nodiscard]] virtual int Count() const = 0;
    [[nodiscard]] virtual T GetElement(int index) const = 0;
};

/// The data side of a row: the collection it reads from and the element it shows.
template <typename T> class IScrollableItemData
{
  public:
    virtual ~IScrollableItemData() = default;

    [[nodiscard]] virtual const T& Value() const = 0;
    [[nodiscard]] virtual int Index() const = 0;
    /// Binds the row to the collection (which must outlive it) and shows element `index`.
    virtual void Initialization(const IScrollRectCollection<T>& itemsCollection, int index) = 0;
};

} // namespace app
