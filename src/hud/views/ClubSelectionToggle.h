#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"
#include "simulation/clubs/ClubInfo.h"

#include <functional>

namespace engine
{
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace hud
{

class ClubSelectionToggleGroup;

/// One club entry of the club picker: a catalogue club, a comparison entry or a club of the user's
/// bag. A highlighted entry is "on"; an entry of a club hit this session carries a mark in the
/// club's tracer colour ("used") and may have its colours fixed to it.
class ClubSelectionToggle : public engine::Cloneable<ClubSelectionToggle>
{
  public:
    engine::Ref<engine::Text> _clubName;
    engine::Ref<engine::Image> _selectedImage;
    engine::Ref<engine::Image> _usedClubImage;
    engine::Ref<ClubSelectionToggleGroup> _toggleGroup;
    engine::Ref<engine::Button> _toggle;
    engine::Ref<engine::SceneObject> _circleObj;

    /// Raised by a click: with no toggle when this one was on (a click on the highlighted club
    /// picks no club), else with this toggle.
    std::function<void(ClubSelectionToggle*)> OnClubSelected;

    bool IsOn = false;
    bool IsFixed = false;
    bool IsUsed = false;
    simulation::ClubInfo Club;

    engine::ColorBlock SelectedColorBlock = DefaultSelectedColors();
    engine::ColorBlock UnselectedColorBlock = DefaultUnselectedColors();

    [[nodiscard]] static engine::ColorBlock DefaultSelectedColors();
    [[nodiscard]] static engine::ColorBlock DefaultUnselectedColors();

    /// Stands for the club: its localised name; not pickable for a putter.
    void Init(const simulation::ClubInfo& club);
    /// A bag slot: the club's brand and model.
    void InitBagItem(const simulation::ClubInfo& club);
    void SetSelectionColor(engine::Color color);
    void FixColors(engine::Color color);
    void UnfixColors();
    void UnuseClub();
    /// A comparison entry shown (with its circle) or cleared.
    void EnableCompareButton(bool enable, const simulation::ClubInfo& club);
    void SelectButton(bool select);
    /// At a new session: off without telling the group.
    void UnSelectButton();
    void OnToggled();

  protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void SetButtonColors(const engine::ColorBlock& colors);
    bool _wired = false;
};

/// The toggles of which at most one is on.
class ClubSelectionToggleGroup : public engine::Cloneable<ClubSelectionToggleGroup>
{
  public:
    void OnToggled(ClubSelectionToggle* toggle, bool toState);
    [[nodiscard]] ClubSelectionToggle* ActiveToggle() const { return _activeToggle.Get(); }

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Ref<ClubSelectionToggle> _activeToggle;
};

/// The localised club name with the comparison suffix ("7 IRON#2": the localised 7 iron, then "#2").
[[nodiscard]] std::string LocalizedClubNameWithSuffix(const std::optional<std::string>& clubName);

} // namespace hud
