#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine
{
class Image;
class Text;
class Toggle;
} // namespace engine

namespace games
{

class BagMappingPointSetup;

/// One item of the overview's club list: colour, name and average distance of a club, and a toggle
/// that hides the club's curve while it is on.
class BagMappingResultsClubView : public engine::Component
{
  public:
    engine::Ref<engine::Image> _colorSprite;
    engine::Ref<engine::Text> _clubName;
    engine::Ref<engine::Text> _distance;
    engine::Ref<engine::Text> _notAvailable;
    engine::Ref<engine::Toggle> _toggle;

    /// (toggle state, club)
    engine::Event<bool, BagMappingPointSetup*> OnToggled;

    void Setup(BagMappingPointSetup* club, engine::Color color, bool isTotal);
    /// Hidden club, the not-available label shown, the toggle off and disabled.
    void Reset();
    [[nodiscard]] BagMappingPointSetup* Club() const { return _club; }

  protected:
    void Awake() override;

  private:
    BagMappingPointSetup* _club = nullptr;
};

} // namespace games
