/*
 * Shows one swing length as text, a partly filled bar and a colour, and passes clicks on to a
 * callback. Refresh runs on each enable, so a change of SwingType on a visible tile needs its own
 * call.
 */
#include "games/improvement/setup/SwingTypeButton.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace games
{

namespace
{

constexpr float kFillPerSwingStep = 0.25f;

/// The swing colours are packed 0xRRGGBBAA.
engine::Color UnpackColor(std::uint32_t packed)
{
    // For example, 0xFF8000FF gives 1.0, about 0.5 (128/255), 0.0 and an alpha of 1.0.
    const auto byte = [packed](int shift) { return static_cast<float>((packed >> shift) & 0xFFu) / 255.0f; };
    return {byte(24), byte(16), byte(8), byte(0)};
}

} // namespace

void SwingTypeButton::SetInteractable(bool enable)
{
    if (engine::Button* button = _button.Get())
        button->SetInteractable(enable);
}

void SwingTypeButton::Refresh()
{
    if (engine::Text* text = _buttonText.Get())
        text->text = hud::SwingTypesExtensions::GetSwingTypeString(SwingType);
    if (engine::Image* fill = _swingTypeFill.Get())
    {
        // The enum's number plus one counts the quarters: 0 fills 0.25 and 3 fills 1.0.
        fill->SetFillAmount(static_cast<float>(static_cast<int>(SwingType) + 1) * kFillPerSwingStep);
        fill->color = UnpackColor(hud::SwingTypesExtensions::GetSwingTypeColor(SwingType));
    }
}

void SwingTypeButton::OnEnable() { Refresh(); }

void SwingTypeButton::Start()
{
    if (engine::Button* button = _button.Get())
        button->onClick.AddListener(
            [self = engine::Ref<SwingTypeButton>(this)]
            {
                SwingTypeButton* live = self.Get();
                // OnClick is read at click time, so it may be set after Start.
                if (live != nullptr && live->OnClick)
                    live->OnClick(live->SwingType);
            });
}

void SwingTypeButton::RemapReferences(const engine::CloneMap& map)
{
    _button = map.Remap(_button);
    _buttonText = map.Remap(_buttonText);
    _swingTypeFill = map.Remap(_swingTypeFill);
}

} // namespace games
