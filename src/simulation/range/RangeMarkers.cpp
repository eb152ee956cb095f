/*
 * Keeps two rows of distance boards standing down the range from the driving pin, placing them
 * when the component is enabled and again on each unit change.
 */
#include "simulation/range/RangeMarkers.h"

#include "app/settings/UnitsConverter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace simulation
{

float RangeMarkers::GetDistance(float distanceInMeters)
{
    return app::UnitsConverter::Instance().IsMetricsEnabled() ? distanceInMeters : distanceInMeters * YARD_TO_METER;
}

void RangeMarkers::OnEnable()
{
    _unitsSubscription.emplace(app::UnitsConverter::Instance().OnUnitsChanged, [this]() { OnDistanceUnitsChanged(); });
    // Worked out on enabling, so a later change to metersFromCenterLine takes effect at the next
    // enable; 15 becomes 16.40415.
    tempMetersFromCenterLine = metersFromCenterLine * METER_TO_YARD;
    PlaceMarkers();
}

void RangeMarkers::OnDisable() { _unitsSubscription.reset(); }

void RangeMarkers::PlaceMarkers()
{
    // Without a pin there is no origin to measure from, so the boards stay where they are.
    if (drivingPin == nullptr)
        return;
    const engine::Vector3 pin = drivingPin->GetTransform().Position();
    // A whole row takes the height of its first board, or 0 when that one is missing.
    const float leftY = leftMarkers[0] != nullptr ? leftMarkers[0]->GetTransform().Position().y : 0.0f;
    const float rightY = rightMarkers[0] != nullptr ? rightMarkers[0]->GetTransform().Position().y : 0.0f;
    for (std::size_t i = 0; i < kDistances.size(); ++i)
    {
        const float z = pin.z + GetDistance(kDistances[i]);
        if (engine::SceneObject* left = leftMarkers[i])
            left->GetTransform().SetPosition({pin.x - tempMetersFromCenterLine, leftY, z});
        if (engine::SceneObject* right = rightMarkers[i])
            right->GetTransform().SetPosition({pin.x + tempMetersFromCenterLine, rightY, z});
    }
}

} // namespace simulation
