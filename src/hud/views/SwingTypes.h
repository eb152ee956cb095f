#pragma once

#include <cstdint>
#include <string>

namespace hud
{

/// The swing lengths of the wedge and distance games; the values are stored with shots.
enum class SwingTypes : std::int32_t
{
    OneQuarter = 0,
    Half = 1,
    ThreeQuarters = 2,
    Full = 3,
};

/// The swing lengths' texts and colours, shared by the pickers, the wedge views and the exports.
namespace SwingTypesExtensions
{

[[nodiscard]] std::string GetSwingTypeString(SwingTypes type);
/// "(" + text + the swing word + ")", without the word for the pitch.
[[nodiscard]] std::string GetSwingTypeFullString(SwingTypes type);
/// Opaque 0xRRGGBBAA; white for a value outside the four.
[[nodiscard]] std::uint32_t GetSwingTypeColor(SwingTypes type);

} // namespace SwingTypesExtensions

} // namespace hud
