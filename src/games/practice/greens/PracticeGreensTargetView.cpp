/*
 * Judges a resting ball for one green by passing its position to the detection service and the
 * answer to the receiver.
 */
#include "games/practice/greens/PracticeGreensTargetView.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "games/practice/area/ITargetHitResultReceiver.h"
#include "simulation/range/GreensDetectService.h"

namespace games::practice
{

void PracticeGreensTargetView::Remove() { engine::Destroy(&Owner()); }

void PracticeGreensTargetView::CheckBall(engine::Transform& ballTransform)
{
    // Looked up on first use and then kept; while none is found, the next ball searches again.
    if (_detectService == nullptr)
        _detectService = engine::SceneObject::FindObjectOfType<simulation::GreensDetectService>();
    if (_detectService == nullptr || _receiver == nullptr)
        return;
    _receiver->SetBallHitResult(_detectService->CheckIsHit(ballTransform.Position()));
}

} // namespace games::practice
