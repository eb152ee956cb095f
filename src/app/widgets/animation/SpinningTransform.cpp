/*
 * Rotates the object about z by speed times frame time, whatever the frame rate.
 */
#include "app/widgets/animation/SpinningTransform.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace app
{

void SpinningTransform::Update()
{
    Owner().GetTransform().Rotate({0.0f, 0.0f, kDegreesPerSecond * engine::Time::DeltaTime()});
}

} // namespace app
