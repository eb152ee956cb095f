#pragma once

#include "engine/math/Vector2.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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

/// Pure placement rules of the heat map, the target marker and the club-face texts.
namespace HeatMapRules
{

/// Distance that spans the map's height, in distance units.
inline constexpr float kConstUnit = 410.0f;

/// Vertical map position of a shot: carry and roll (in the user's unit) each rounded half to even,
/// summed, mapped from 0..410 onto -265..265.
[[nodiscard]] float MapY(float carry, float roll);
/// The offline text: magnitude rounded half to even to a whole number.
[[nodiscard]] std::string OfflineText(float offline);
/// "<sprite=2>" for a negative offline, "<sprite=3>" otherwise.
[[nodiscard]] std::string_view OfflineArrow(float offline);

/// Horizontal scale of the target marker's fill bars: 0.6 below 50, 1 above 350, else t/300*0.4+0.6.
[[nodiscard]] float TargetFillScale(float target);
/// Local height of the target marker: t / 400 * 530.
[[nodiscard]] float TargetHeight(float target);

/// Label key of the club-path text for clubPath × s (s = -1 for a left-handed player).
[[nodiscard]] std::string_view ClubPathLabelKey(float signedValue);
/// Label key of the face-to-target text for faceToTarget × s.
[[nodiscard]] std::string_view FaceLabelKey(float signedValue);
/// |value| rounded half to even to one decimal, in the default number text ("2.5", "3").
[[nodiscard]] std::string OneDecimalText(float value);

} // namespace HeatMapRules

} // namespace hud
