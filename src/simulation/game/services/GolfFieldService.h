#pragma once

#include "engine/math/Vector3.h"

namespace simulation
{

/// Scene positions in the range's yards.
class GolfFieldService
{
  public:
    static constexpr float kYardsPerMetre = 1.09361f;

    /// The signed offline distance in yards, positive towards the scene's +x.
    [[nodiscard]] float GetOffline(const engine::Vector3& restPosition, const engine::Vector3& launchPosition) const
    {
        return (restPosition.x - launchPosition.x) * kYardsPerMetre;
    }
};

} // namespace simulation
