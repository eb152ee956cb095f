#pragma once

#include "engine/math/Vector2.h"

#include <array>
#include <cstddef>

namespace hud
{

/// The ring of the heat map's last 100 points, three numbers each (x, y, weight) in the order the
/// heat-map picture reads them: "_Hits" is the array, "_HitCount" the next slot to write.
class HeatMapRing
{
  public:
    static constexpr std::size_t kPoints = 100;
    /// Point coordinates are map positions divided by this.
    static constexpr float kScale = 187.0f;
    static constexpr float kWeight = 2.0f;

    HeatMapRing() { Clear(); }

    /// Adds the map position (x, y) at the next slot and advances it modulo 100.
    void Add(engine::Vector2 mapPosition);
    /// Parks every point at (-10, -10) with weight 2 and starts again at slot 0.
    void Clear();

    [[nodiscard]] const std::array<float, kPoints * 3>& Hits() const { return _hits; }
    [[nodiscard]] int HitCount() const { return _hitCount; }

  private:
    std::array<float, kPoints * 3> _hits{};
    int _hitCount = 0;
};

} // namespace hud
