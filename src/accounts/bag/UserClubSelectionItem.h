#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "simulation/clubs/ClubInfo.h"

namespace engine
{
class Image;
class Text;
} // namespace engine

namespace hud
{
class ClubSelectionToggle;
} // namespace hud

namespace accounts
{

/// One club of the signed-in user's bag in the range's club picker: the club toggle (its localised
/// name), the club's brand and model below it and a marker in the colour of the club's type.
class UserClubSelectionItem : public engine::Cloneable<UserClubSelectionItem>
{
  public:
    engine::Ref<engine::Image> _clubColor;
    engine::Ref<hud::ClubSelectionToggle> _clubToggle;
    engine::Ref<engine::Text> _clubModel;

    /// Shows the club: the toggle stands for it, the model text reads brand, a blank and model,
    /// and the marker takes the colour of the club's type.
    void Init(const simulation::ClubInfo& club);

    /// The toggle's club (the empty club without a toggle).
    [[nodiscard]] simulation::ClubInfo ClubInfo() const;
    [[nodiscard]] hud::ClubSelectionToggle* ClubToggle() const { return _clubToggle.Get(); }

  protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace accounts
