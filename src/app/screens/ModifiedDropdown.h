#pragma once

#include "engine/assets/Sprite.h"
#include "engine/math/Color.h"
#include "engine/ui/Dropdown.h"

#include <memory>
#include <string>
#include <vector>

namespace app
{

/// The application's dropdown for club and user selection. It keeps the toolkit dropdown's list
/// (template, rows, blocker, fade), with these rules of its own:
/// - the open list registers with the screen controller, so the back key closes it first; once
///   the list is destroyed the control gets a deselect, losing its highlighted look;
/// - each option carries a tint for the caption image (the unset, all-zero colour tints white);
/// - setting the value ignores the current value and a control without options, and clamps;
/// - `ClearOptions` keeps the stored value; closing the list does not select the control again.
class ModifiedDropdown : public engine::Cloneable<ModifiedDropdown, engine::Dropdown>
{
  public:
    struct OptionData
    {
        std::string m_Text;
        std::shared_ptr<engine::Sprite> m_Image;
        engine::Color m_Image_Color{0.0f, 0.0f, 0.0f, 0.0f};

        OptionData() = default;
        OptionData(std::string text) : m_Text(std::move(text)) {}
        OptionData(std::string text, std::shared_ptr<engine::Sprite> image, const engine::Color& imageColor)
            : m_Text(std::move(text)), m_Image(std::move(image)), m_Image_Color(imageColor)
        {
        }
    };

    /// The options shown; code may edit them directly (the caption follows on the next refresh).
    std::vector<OptionData> options;

    /// Ignored when equal to the current value or without options; otherwise clamped to the
    /// options, shown and raised through `onValueChanged`.
    void SetValue(int value) override;
    void AddOptions(const std::vector<OptionData>& added);
    /// Empties the list and refreshes the caption; the stored value stays.
    void ClearOptions();
    void RefreshShownValue() override;
    /// Sets whether the control takes input and shows its normal look at once.
    void ChangeInteractivity(bool interactable);

    /// The caption image's tint for an option colour: white for the unset (all-zero) colour.
    [[nodiscard]] static engine::Color CaptionTint(const engine::Color& optionColor);

  protected:
    engine::SceneObject* CreateDropdownList(engine::SceneObject& templateObject) override;
    void DestroyDropdownList(engine::SceneObject& list) override;
    [[nodiscard]] bool SelectsControlOnHide() const override { return false; }
    engine::DropdownItem* AddItem(const engine::Dropdown::OptionData& data, bool selected,
                                  engine::DropdownItem& itemTemplate,
                                  std::vector<engine::DropdownItem*>& items) override;
    /// Makes one list row for an option: named "Item <row>" (": <text>" when it has text), its
    /// toggle off (the selected row's too), its image shown only with a sprite and not tinted.
    virtual engine::DropdownItem* AddItem(const OptionData& data, bool selected, engine::DropdownItem& itemTemplate,
                                          std::vector<engine::DropdownItem*>& items);

  private:
    /// Hands the options to the toolkit's list, which builds its rows from them.
    void MirrorOptions();
    [[nodiscard]] int ClampedValue() const;
};

} // namespace app
