/*
 * Shows or hides the slider popup by switching only its object's active flag.
 */
#include "hud/views/DropdownSliderBaseView.h"

#include "engine/scene/SceneObject.h"

namespace hud
{

void DropdownSliderBaseView::Show() { Owner().SetActive(true); }

void DropdownSliderBaseView::Hide() { Owner().SetActive(false); }

} // namespace hud
