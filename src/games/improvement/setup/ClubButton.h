#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "simulation/clubs/ClubInfo.h"

#include <functional>

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace games
{

/// One club tile of the setup screens' club picker. A putter's tile is shown but cannot be pressed.
class ClubButton : public engine::Cloneable<ClubButton>
{
  public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _clubName;
    /// Optional.
    engine::Ref<engine::Text> _clubBrandModel;

    /// Set by the picker; called with the tile's club on a click.
    std::function<void(const simulation::ClubInfo&)> OnClick;

    [[nodiscard]] const simulation::ClubInfo& ClubInfo() const { return _clubInfo; }

    /// Shows the club: its localised name and, when the tile has the label, brand and model.
    void Init(const simulation::ClubInfo& club);
    /// Forgets the club and empties the labels.
    void Deinit();
    [[nodiscard]] bool Interactable() const;
    /// Labels at full alpha when interactable and at half alpha when not, colours kept.
    void SetInteractable(bool interactable);
    /// Takes the button and the first two texts among the tile's children (the layout's default
    /// wiring when nothing was set).
    void Reset();

  protected:
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void Clicked();

    simulation::ClubInfo _clubInfo;
};

} // namespace games
