/*
 * Writes the number into the label, when one is set, and activates or deactivates the owning
 * object; hiding also overwrites the text.
 */
#include "games/practice/greens/DistanceToTargetView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace games::practice
{

void DistanceToTargetView::Show(bool show, int distance)
{
    if (_text != nullptr)
        _text->text = std::to_string(distance);
    Owner().SetActive(show);
}

} // namespace games::practice
