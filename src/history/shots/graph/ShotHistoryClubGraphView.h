#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine
{
class Image;
class Text;
} // namespace engine

namespace simulation
{
class TFlightData;
}

namespace history
{

/// The header of a selected-shots panel: club name, swing length and tracer colour.
class ShotHistoryClubGraphView : public engine::Cloneable<ShotHistoryClubGraphView>
{
  public:
    engine::Ref<engine::Text> _clubName;
    engine::Ref<engine::Text> _swingLength;
    engine::Ref<engine::Image> _clubColor;

    /// The localised club name, the swing text (empty for a full swing) and the shot's colour.
    void UpdateView(const simulation::TFlightData& data);

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace history
