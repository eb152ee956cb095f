/*
 * Turns palette text into colour bytes, two digits at a time, and gives each entry its own
 * Material object copied from the one passed in.
 */
#include "simulation/range/TracerMaterial.h"

#include "engine/assets/Material.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace simulation
{

namespace
{

std::uint8_t ParseByte(std::string_view digits)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // `from_chars` stops without an error at the first character that is no hex digit, so the end
    // is checked too: "1g" would otherwise pass as 1.
    if (error != std::errc{} || end != digits.data() + digits.size())
        throw std::invalid_argument("'" + std::string(digits) + "' is not a hexadecimal byte");
    return static_cast<std::uint8_t>(value);
}

} // namespace

TracerMaterial::TracerMaterial(std::string_view hexColor, const std::shared_ptr<engine::Material>& material)
    : mat(material ? std::make_shared<engine::Material>(*material) : nullptr), tracerColor(ParseHexColor(hexColor))
{
}

Color32 TracerMaterial::ParseHexColor(std::string_view hexColor)
{
    // Checked before slicing, so each `substr` below yields exactly two digits and each parsed
    // value fits a byte.
    if (hexColor.size() != 6)
        throw std::invalid_argument("a tracer colour needs six hexadecimal digits rrggbb, got '" +
                                    std::string(hexColor) + "'");
    return Color32{ParseByte(hexColor.substr(0, 2)), ParseByte(hexColor.substr(2, 2)), ParseByte(hexColor.substr(4, 2)),
                   255};
}

} // namespace simulation
