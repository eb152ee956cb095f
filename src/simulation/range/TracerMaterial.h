#pragma once

#include "simulation/flight/Color32.h"

#include <memory>
#include <string_view>

namespace engine
{
class Material;
}

namespace simulation
{

/// One entry of the tracer palette: a colour and the entry's own copy of the tracer material.
class TracerMaterial
{
  public:
    /// `hexColor` is six hexadecimal digits rrggbb without a number sign; alpha is 255. Throws
    /// `std::invalid_argument` for a malformed text. The material is copied (a null one stays null).
    TracerMaterial(std::string_view hexColor, const std::shared_ptr<engine::Material>& material);

    [[nodiscard]] const std::shared_ptr<engine::Material>& material() const { return mat; }
    [[nodiscard]] Color32 color() const { return tracerColor; }

    /// The colour of six hexadecimal digits rrggbb with alpha 255; throws `std::invalid_argument`.
    [[nodiscard]] static Color32 ParseHexColor(std::string_view hexColor);

  private:
    std::shared_ptr<engine::Material> mat;
    Color32 tracerColor;
};

} // namespace simulation
