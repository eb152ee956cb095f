/*
 * Runs a dropdown from its own list of tinted options and copies that list into the toolkit's list
 * before the toolkit reads it. Opening mirrors the options and registers the control with the
 * screen controller; rows then come through the first `AddItem`, which finds the tinted option by
 * row index and passes it to the second. Destroying the list ends the registration. Direct edits
 * of the options reach the toolkit only at the next mirroring.
 */
#include "app/screens/ModifiedDropdown.h"

#include "app/screens/ScreenController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace app
{

namespace
{

/// Below this the four squared components count as the unset colour.
constexpr float kUnsetColorSquaredLength = 1e-10f;

} // namespace

engine::Color ModifiedDropdown::CaptionTint(const engine::Color& optionColor)
{
    // The unset colour (0, 0, 0, 0) gives 0 and turns white, while opaque black (0, 0, 0, 1) gives
    // 1 and is kept.
    const float squared = optionColor.r * optionColor.r + optionColor.g * optionColor.g +
                          optionColor.b * optionColor.b + optionColor.a * optionColor.a;
    return squared < kUnsetColorSquaredLength ? engine::Color::White() : optionColor;
}

int ModifiedDropdown::ClampedValue() const
{
    // The inner max keeps the upper bound from falling to -1 on an empty list, because
    // `std::clamp` needs low <= high. A stored value of 7 with 3 options gives 2; without options
    // the result is 0, which is no valid index.
    return std::clamp(Value(), 0, std::max(0, static_cast<int>(options.size()) - 1));
}

void ModifiedDropdown::MirrorOptions()
{
    engine::Dropdown::options.clear();
    for (const OptionData& option : options)
        engine::Dropdown::options.emplace_back(option.m_Text, option.m_Image);
}

void ModifiedDropdown::SetValue(int value)
{
    // The comparison uses the value as requested, before clamping.
    if (value == Value() || options.empty())
        return;
    // Mirrored first, so that the toolkit's list matches the options the index is clamped to.
    MirrorOptions();
    const int clamped = std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    engine::Dropdown::SetValueWithoutNotify(clamped);
    RefreshShownValue();
    onValueChanged.Invoke(Value());
}

void ModifiedDropdown::AddOptions(const std::vector<OptionData>& added)
{
    options.insert(options.end(), added.begin(), added.end());
    MirrorOptions();
    RefreshShownValue();
}

void ModifiedDropdown::ClearOptions()
{
    options.clear();
    engine::Dropdown::options.clear();
    RefreshShownValue();
}

void ModifiedDropdown::RefreshShownValue()
{
    // Without options a default one stands in, which blanks the caption and switches its image
    // off. Otherwise the clamped index covers a stored value left too large by a shorter list.
    const OptionData shown = options.empty() ? OptionData() : options[static_cast<std::size_t>(ClampedValue())];
    if (engine::Text* caption = captionText.Get())
        caption->text = shown.m_Text;
    if (engine::Image* image = captionImage.Get())
    {
        image->sprite = shown.m_Image;
        image->color = CaptionTint(shown.m_Image_Color);
        image->SetEnabled(shown.m_Image != nullptr);
    }
}

void ModifiedDropdown::ChangeInteractivity(bool interactable)
{
    SetInteractable(interactable);
    DoStateTransition(SelectionState::Normal, true);
}

engine::SceneObject* ModifiedDropdown::CreateDropdownList(engine::SceneObject& templateObject)
{
    // The list's rows are made from the toolkit's copy of the options right after this.
    MirrorOptions();
    if (auto* controller = ScreenController::Instance())
        controller->SetActiveModifiedDropdown(this);
    return engine::Dropdown::CreateDropdownList(templateObject);
}

void ModifiedDropdown::DestroyDropdownList(engine::SceneObject& list)
{
    // Unregistered before the list goes, so the back key no longer finds this control.
    if (auto* controller = ScreenController::Instance())
        controller->RemoveActiveModifiedDropdown();
    engine::Dropdown::DestroyDropdownList(list);
    OnDeselect();
}

engine::DropdownItem* ModifiedDropdown::AddItem(const engine::Dropdown::OptionData& data, bool selected,
                                                engine::DropdownItem& itemTemplate,
                                                std::vector<engine::DropdownItem*>& items)
{
    // Rows are made in option order, so the row index names the option it shows.
    const std::size_t index = items.size();
    // The two lists can differ when the options were edited after mirroring; a row beyond the own
    // list is built from the toolkit's data with the unset colour.
    if (index < options.size())
        return AddItem(options[index], selected, itemTemplate, items);
    return AddItem(OptionData(data.text, data.image, engine::Color{0.0f, 0.0f, 0.0f, 0.0f}), selected, itemTemplate,
                   items);
}

engine::DropdownItem* ModifiedDropdown::AddItem(const OptionData& data, bool /*selected*/,
                                                engine::DropdownItem& itemTemplate,
                                                std::vector<engine::DropdownItem*>& items)
{
    engine::SceneObject* copy = engine::Instantiate(itemTemplate.Owner(), itemTemplate.Owner().Parent());
    if (copy == nullptr)
        return nullptr;
    copy->SetActive(true);
    // The count before the push is the row's number: the third row with text "Blue" is named "Item
    // 2: Blue", without text "Item 2".
    copy->SetName("Item " + std::to_string(items.size()) + (data.m_Text.empty() ? "" : ": " + data.m_Text));
    auto* item = copy->GetComponent<engine::DropdownItem>();
    // Every row's toggle starts off, the selected one included: the caption shows the choice.
    if (engine::Toggle* toggle = item->toggle.Get())
        toggle->SetIsOnWithoutNotify(false);
    if (engine::Text* text = item->text.Get())
        text->text = data.m_Text;
    if (engine::Image* image = item->image.Get())
    {
        image->sprite = data.m_Image;
        image->SetEnabled(data.m_Image != nullptr);
    }
    // Pushed last, as the naming above and the option lookup by index both rely on the count of
    // rows made so far.
    items.push_back(item);
    return item;
}

} // namespace app
