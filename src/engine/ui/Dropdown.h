#pragma once

#include "engine/assets/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Image;
class Text;
class Toggle;

/// One row of an open dropdown list: the copy of the template's item.
class DropdownItem : public Cloneable<DropdownItem>
{
  public:
    Ref<Text> text;
    Ref<Image> image;
    Ref<Toggle> toggle;

  protected:
    void RemapReferences(const CloneMap& map) override;
};

/// A control that shows the chosen option of a list and opens the list when clicked.
///
/// The list is made from `templateRect`, an inactive child holding a `Toggle` item with the
/// item's text and image: `Show()` copies the template beside it (named "Dropdown List", drawn
/// on top through its own canvas), makes one item per option (the selected one on), and puts a
/// full-screen "Blocker" under it that closes the list when clicked. Choosing an item sets
/// `Value()`, which raises `onValueChanged`, and closes the list: it fades out over
/// `alphaFadeSpeed` seconds of real time and is then destroyed.
class Dropdown : public Cloneable<Dropdown, Selectable>, public IPointerClickHandler, public ISubmitHandler
{
  public:
    struct OptionData
    {
        std::string text;
        std::shared_ptr<Sprite> image;

        OptionData() = default;
        OptionData(std::string optionText) : text(std::move(optionText)) {}
        OptionData(std::string optionText, std::shared_ptr<Sprite> optionImage)
            : text(std::move(optionText)), image(std::move(optionImage))
        {
        }
        OptionData(std::shared_ptr<Sprite> optionImage) : image(std::move(optionImage)) {}
    };

    Ref<RectTransform> templateRect;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    /// The item's text and image inside the template.
    Ref<Text> itemText;
    Ref<Image> itemImage;
    std::vector<OptionData> options;
    float alphaFadeSpeed = 0.15f;
    UiEvent<int> onValueChanged;

    [[nodiscard]] int Value() const { return _value; }
    /// Clamped to the options; a change refreshes the caption and raises `onValueChanged`.
    virtual void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void AddOptions(const std::vector<OptionData>& added);
    void AddOptions(const std::vector<std::string>& added);
    void ClearOptions();
    /// Shows the chosen option in the caption text and image.
    virtual void RefreshShownValue();

    /// Opens the list (nothing while it is open or the control is not interactable).
    void Show();
    /// Closes the list: the blocker goes at once, the list after its fade, taking no taps while
    /// it fades.
    void Hide();
    [[nodiscard]] bool IsExpanded() const;
    /// The open list, or null.
    [[nodiscard]] SceneObject* ListObject() const { return _list.Get(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;

  protected:
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

    /// Makes the list object from the template (a copy placed beside it).
    virtual SceneObject* CreateDropdownList(SceneObject& templateObject);
    virtual void DestroyDropdownList(SceneObject& list);
    virtual SceneObject* CreateBlocker(SceneObject& rootCanvas);
    virtual void DestroyBlocker(SceneObject& blocker);
    /// Makes one row of the list from the item template and appends it to `items`.
    virtual DropdownItem* AddItem(const OptionData& data, bool selected, DropdownItem& itemTemplate,
                                  std::vector<DropdownItem*>& items);
    void OnSelectItem(int index);
    /// Whether closing the list selects the control again (true here).
    [[nodiscard]] virtual bool SelectsControlOnHide() const { return true; }
    /// Closes and destroys the list at once (no fade).
    void ImmediateDestroyDropdownList();

  private:
    void Set(int value, bool notify);
    /// Takes the blocker out of the hit test at once and destroys it.
    void RemoveBlocker();

    int _value = 0;
    Ref<SceneObject> _list;
    Ref<SceneObject> _blocker;
    std::vector<Ref<DropdownItem>> _items;
    float _fadeElapsed = 0.0f;
    bool _hiding = false;
};

} // namespace engine
