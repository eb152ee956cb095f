#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <array>
#include <optional>

namespace engine
{
class SceneObject;
}

namespace simulation
{

/// The distance boards left and right of the range at 50, 100, ..., 350 in the user's distance
/// unit, measured down the range from the driving pin and set out sideways by
/// `metersFromCenterLine` x 1.09361 metres. While enabled it follows unit changes.
class RangeMarkers : public engine::Component
{
  public:
    static constexpr float METER_TO_YARD = 1.09361f;
    static constexpr float YARD_TO_METER = 0.9144f;
    static constexpr std::array<float, 7> kDistances{50.0f, 100.0f, 150.0f, 200.0f, 250.0f, 300.0f, 350.0f};

    // Set in the scene; not owned. Index i is the board for kDistances[i].
    engine::SceneObject* drivingPin = nullptr;
    float metersFromCenterLine = 15.0f;
    std::array<engine::SceneObject*, 7> leftMarkers{};
    std::array<engine::SceneObject*, 7> rightMarkers{};
    float tempMetersFromCenterLine = 0.0f;

    void OnDistanceUnitsChanged() { PlaceMarkers(); }
    /// Metres of a board's distance: the value itself in metric units, else yards in metres.
    [[nodiscard]] static float GetDistance(float distanceInMeters);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void PlaceMarkers();

    std::optional<engine::ScopedSubscription<>> _unitsSubscription;
};

} // namespace simulation
