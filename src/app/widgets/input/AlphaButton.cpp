/*
 * Hands the alpha threshold to an image once, at start, so a later change of AlphaThreshold does
 * not reach the image by itself.
 */
#include "app/widgets/input/AlphaButton.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Image.h"

namespace app
{

void AlphaButton::RemapReferences(const engine::CloneMap& map) { _image = map.Remap(_image); }

void AlphaButton::Start()
{
    if (_image.Get() == nullptr)
        _image = GetComponent<engine::Image>();
    if (engine::Image* image = _image.Get())
        image->alphaHitTestMinimumThreshold = AlphaThreshold;
}

} // namespace app
