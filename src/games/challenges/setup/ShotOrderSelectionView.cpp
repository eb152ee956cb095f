#include "games/challenges/setup/ShotOrderSelectionView.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace games::challenges
{

void ShotOrderSelectionView::SetInteractable(bool value)
{
    _interactable = value;
    if (engine::Slider* slider = _slider.Get())
        slider->SetInteractable(value);
    if (engine::Image* background = _backgroundImage.Get())
        background->color = value ? _backgroundImageEnabledColor : _backgroundImageDisabledColor;
    if (engine::Image* handle = _handleImage.Get())
        handle->color = value ? _handleImageEnabledColor : _handleImageDisabledColor;
    if (engine::Text* text = _text.Get())
        text->color = value ? _textEnabledColor : _textDisabledColor;
}

void ShotOrderSelectionView::RemapReferences(const engine::CloneMap& map)
{
    _backgroundImage = map.Remap(_backgroundImage);
    _handleImage = map.Remap(_handleImage);
    _text = map.Remap(_text);
    _slider = map.Remap(_slider);
}

} // namespace games::challenges
