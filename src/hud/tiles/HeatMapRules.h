#pragma once

#include "hud/tiles/HeatMapRing.h"

#include <string>
#include <string_view>

namespace hud
{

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
