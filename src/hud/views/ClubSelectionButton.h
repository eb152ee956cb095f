#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "simulation/clubs/ClubInfo.h"

#include <string>

namespace engine
{
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace hud
{

/// A club button of the HUD: the club's picture and name, or the none-icon and "no club".
/// A comparison entry ("7 IRON#2") shows the club's picture and its localised name with the suffix.
class ClubSelectionButton : public engine::Cloneable<ClubSelectionButton>
{
  public:
    engine::Ref<engine::Image> _clubIcon;
    engine::Ref<engine::SceneObject> _clubNoneIcon;
    engine::Ref<engine::Text> _clubName;

    void SetClub(const simulation::ClubInfo& club);
    /// The name shown now.
    [[nodiscard]] std::string ShownName() const;
    /// The resource name of the club picture shown; empty with the none-icon.
    [[nodiscard]] const std::string& IconName() const { return _clubIconName; }

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    std::string _clubIconName;
};

} // namespace hud
