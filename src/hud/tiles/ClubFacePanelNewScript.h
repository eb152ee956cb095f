#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"

#include <array>
#include <memory>
#include <optional>

namespace engine
{
class Dropdown;
class Image;
class SceneObject;
class Sprite;
} // namespace engine

namespace hud
{

class ClubFacePanelTopScript;
class ClubFaceSidePanelScript;
class GameUIHolder;

/// The club-face panel: a top view (club path, face to target) or a side view (launch angle and
/// spin) of the shown shot, picked from a dropdown, on a picture of the club face of the club's
/// category.
class ClubFacePanelNewScript : public engine::Cloneable<ClubFacePanelNewScript>
{
  public:
    enum class ClubFaceSelect
    {
        TOP = 0,
        SIDE = 1,
    };
    /// Picture set of the faces: driver, woods, irons, wedges, hybrids (every other type).
    enum class FaceSprite
    {
        Driver = 0,
        Wood = 1,
        Iron = 2,
        Wedge = 3,
        Hybrid = 4,
    };

    engine::Ref<engine::Dropdown> _dropdown;
    engine::Ref<engine::SceneObject> _topView, _sideView;
    engine::Ref<ClubFacePanelTopScript> _topPanel;
    engine::Ref<ClubFaceSidePanelScript> _sidePanel;
    engine::Ref<engine::Image> _topIcon, _sideIcon;
    /// Top sprites then side sprites, in `FaceSprite` order.
    std::array<std::shared_ptr<engine::Sprite>, 10> _sprites{};
    simulation::ClubIconType ClubTypeCurrent = simulation::ClubIconType::Undefined;
    std::optional<simulation::TFlightData> FlightDataCurrent;

    [[nodiscard]] static ClubFacePanelNewScript* Instance();
    [[nodiscard]] static FaceSprite SpriteFor(simulation::ClubIconType type);

    void Init(GameUIHolder* holder, bool spinAxisOn);
    void OnViewChanged(int option);
    void ChangeClubFaceIcon(simulation::ClubIconType type);
    void UpdateValueText(const simulation::TFlightData* flight);
    void ResetData();

    [[nodiscard]] bool IsSideView() const;
    [[nodiscard]] FaceSprite ShownSprite() const { return _shownSprite; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnDestroy() override;

  private:
    GameUIHolder* _holder = nullptr;
    FaceSprite _shownSprite = FaceSprite::Hybrid;
};

} // namespace hud
