#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine
{
class Image;
class Text;
} // namespace engine

namespace games
{

/// The label at the end of a club's curve: the club's name on the club's colour.
class BagMappingShotMarkerView : public engine::Cloneable<BagMappingShotMarkerView>
{
  public:
    static constexpr engine::Color _darkColor{0.165f, 0.1765f, 0.192f, 1.0f};

    engine::Ref<engine::Text> _clubName;
    engine::Ref<engine::Image> _image;

    /// Names on the light colours of the palette (wrapped index 0, 2, 4) are dark, the others white.
    void Setup(const std::string& clubName, engine::Color color, int colorIndex);

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace games
