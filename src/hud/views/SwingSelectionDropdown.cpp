#include "hud/views/SwingSelectionDropdown.h"

#include "app/screens/ScreenController.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hud
{

namespace
{

engine::Color FromRgba(std::uint32_t rgba)
{
    const auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

} // namespace

void SwingSelectionPanel::Start()
{
    for (std::size_t i = 0; i < _swingButtons.size(); ++i)
        if (engine::Button* button = _swingButtons[i].Get())
            button->onClick.AddListener([this, i] { SwingSelected(static_cast<SwingTypes>(i)); });
}

void SwingSelectionPanel::BlockSwingButton(SwingTypes swing, bool block)
{
    const auto index = static_cast<std::size_t>(swing);
    if (index < _swingButtons.size())
        if (engine::Button* button = _swingButtons[index].Get())
            button->SetInteractable(!block);
}

void SwingSelectionPanel::SwingSelected(SwingTypes swing)
{
    if (OnSwingSelected)
        OnSwingSelected(swing);
}

void SwingSelectionPanel::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    for (auto& button : _swingButtons)
        button = map.Remap(button);
}

engine::Event<>& SwingSelectionDropdown::OnValueChanged()
{
    static engine::Event<> event;
    return event;
}

void SwingSelectionDropdown::Start()
{
    _valueChangedHandle = OnValueChanged().Subscribe(
        [self = engine::Ref<SwingSelectionDropdown>(this)]
        {
            if (SwingSelectionDropdown* live = self.Get())
                live->ShowError(false);
        });
}

void SwingSelectionDropdown::OnDestroy()
{
    if (_valueChangedHandle != 0)
        OnValueChanged().Unsubscribe(_valueChangedHandle);
    _valueChangedHandle = 0;
}

void SwingSelectionDropdown::OnDropdownClick()
{
    SwingSelectionPanel* panel = _selectionPanel.Get();
    if (panel == nullptr)
        return;
    panel->OnSwingSelected = [self = engine::Ref<SwingSelectionDropdown>(this)](SwingTypes swing)
    {
        if (SwingSelectionDropdown* live = self.Get())
            live->OnSwingSelected(swing);
    };
    if (app::ScreenController* controller = app::ScreenController::Instance())
        controller->ShowScreen<SwingSelectionPanel>(false, app::ShowScreenMode::Push, panel->NameOfScreen);
}

void SwingSelectionDropdown::OnSwingSelected(SwingTypes swing)
{
    const std::optional<SwingTypes> previous = _swingType;
    _swingType = swing;
    OnValueChanged().Invoke();
    if (engine::Text* text = _itemName.Get())
        text->text = SwingTypesExtensions::GetSwingTypeString(swing);
    if (engine::Image* fill = _swingTypeFill.Get())
    {
        fill->SetFillAmount((static_cast<float>(swing) + 1.0f) * 0.25f);
        fill->color = FromRgba(SwingTypesExtensions::GetSwingTypeColor(swing));
    }
    if (!BlockSwingSelection)
        return;
    if (SwingSelectionPanel* panel = _selectionPanel.Get())
    {
        if (previous)
            panel->BlockSwingButton(*previous, false);
        panel->BlockSwingButton(swing, true);
    }
}

void SwingSelectionDropdown::SetInteractable(bool enable)
{
    if (engine::Image* background = _bgImage.Get())
    {
        background->color = enable ? _selectedBGColor : _unselectedBGColor;
        background->raycastTarget = enable;
    }
    if (engine::Text* text = _itemName.Get())
        text->color = enable ? _selectedTextColor : _unselectedTextColor;
    if (engine::Button* button = _button.Get())
        button->SetInteractable(enable);
}

void SwingSelectionDropdown::ShowError(bool show)
{
    if (engine::SceneObject* error = _error.Get())
        error->SetActive(show);
}

void SwingSelectionDropdown::RemapReferences(const engine::CloneMap& map)
{
    _bgImage = map.Remap(_bgImage);
    _button = map.Remap(_button);
    _itemName = map.Remap(_itemName);
    _swingTypeFill = map.Remap(_swingTypeFill);
    _error = map.Remap(_error);
    _selectionPanel = map.Remap(_selectionPanel);
    _valueChangedHandle = 0;
}

} // namespace hud
