/*
 * Reorders sibling labels by how far their balls are from the main camera, so that nearer labels
 * overlap farther ones. Start looks up the camera once; LateUpdate then collects, sorts and
 * reindexes the labels from scratch.
 */
#include "app/widgets/layout/BallMarkersOrdering.h"

#include "app/widgets/layout/BallMarker.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/Camera.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace app
{

void BallMarkersOrdering::Start()
{
    // The lookup is not repeated: without a main camera at this point, LateUpdate keeps returning
    // early.
    if (engine::Camera* camera = engine::Camera::Main())
    {
        _mainCameraObject = &camera->Owner();
        _mainCamera = &camera->GetTransform();
    }
}

void BallMarkersOrdering::LateUpdate()
{
    // _mainCamera is a raw pointer, so the reference to its owner has to be checked before it is
    // used.
    if (_mainCameraObject.Get() == nullptr)
        return;
    const engine::Vector3 cameraPosition = _mainCamera->Position();

    struct Entry
    {
        BallMarker* marker;
        float sqrDistance;
    };
    std::vector<Entry> entries;
    for (engine::SceneObject* child : Owner().Children())
        if (auto* marker = child->GetComponent<BallMarker>())
        {
            const engine::SceneObject* ball = marker->BallTransform();
            // A label whose ball has just gone sorts last.
            const float distance = ball != nullptr ? (ball->GetTransform().Position() - cameraPosition).SqrMagnitude()
                                                   : -std::numeric_limits<float>::infinity();
            entries.push_back({marker, distance});
        }
    // Squared distances sort the same as real ones: balls 3 and 5 units away give 9 and 25, so the
    // second label gets index 0. Equal distances keep their child order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.sqrDistance > b.sqrDistance; });
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].marker->Owner().SetSiblingIndex(static_cast<int>(i));
}

} // namespace app
