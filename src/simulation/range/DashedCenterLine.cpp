/*
 * Lays copies of a template dash along +z from this object's position, each a child of this object
 * with the template's rotation.
 */
#include "simulation/range/DashedCenterLine.h"

#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace simulation
{

void DashedCenterLine::BuildWhiteLine()
{
    if (whiteLine == nullptr)
        return;
    // A range of zero or less still gives one dash.
    const int count = engine::Mathf::Clamp(whiteLineRange, 1, kMaxDashes);
    const engine::Quaternion rotation = whiteLine->GetTransform().Rotation();
    nextLinePosition = GetTransform().Position();
    for (int i = 0; i < count; ++i)
    {
        engine::SceneObject* dash = engine::Instantiate(*whiteLine, &Owner());
        dash->SetActive(true);
        dash->GetTransform().SetPosition(nextLinePosition);
        dash->GetTransform().SetRotation(rotation);
        // Ends one gap past the last dash: three dashes from z = 0 with a gap of 2 stand at 0, 2
        // and 4 and leave 6.
        nextLinePosition = nextLinePosition + engine::Vector3{0.0f, 0.0f, distanceBetweenLines};
    }
}

} // namespace simulation
