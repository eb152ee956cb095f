#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine
{
class SceneObject;
class Text;
} // namespace engine

namespace simulation
{
class TFlightData;
}

namespace hud
{

class GameUIHolder;

/// The club-face panel's top view: club path and face to target of the shown shot as turned
/// arrows and words (in to out, open, ...), mirrored for left-handed players.
class ClubFacePanelTopScript : public engine::Cloneable<ClubFacePanelTopScript>
{
  public:
    engine::Ref<engine::Text> _clubPathText, _faceToTargetText;
    engine::Ref<engine::SceneObject> _clubPathArrow, _faceToTargetArrow, _clubFace, _facePanel;

    [[nodiscard]] static ClubFacePanelTopScript* Instance();

    void Init();
    void UpdateValueText(const simulation::TFlightData* flight, const GameUIHolder* holder);
    void ResetArrow();
    void ResetValueText();
    void HandnessChange(bool isLefty);

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnDestroy() override;
};

/// The club-face panel's side view: launch angle with a turned arrow, back spin or total spin.
class ClubFaceSidePanelScript : public engine::Cloneable<ClubFaceSidePanelScript>
{
  public:
    engine::Ref<engine::Text> _launchAngleTitle, _backSpinTitle, _totalSpinTitle;
    engine::Ref<engine::Text> _launchAngleText, _backSpinText, _totalSpinText;
    engine::Ref<engine::SceneObject> _backSpinGroup, _totalSpinGroup, _launchAngleArrow, _dropdown, _launchAngleGroup,
        _facePanel;

    [[nodiscard]] static ClubFaceSidePanelScript* Instance();

    /// `spinAxisOn` is the bottom tile panel's spin-axis flag.
    void Init(bool spinAxisOn);
    void UpdateValueText(const simulation::TFlightData* flight, const GameUIHolder* holder);
    void ResetArrow();
    void ResetValueText();
    void HandnessChange(bool isLefty);
    /// Total spin shows with spin axis on, back spin otherwise.
    void ToggleSpinAxis(bool spinAxisOn);

    [[nodiscard]] float LaunchAngleCurrent() const { return _launchAngleCurrent; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnDestroy() override;

  private:
    float _launchAngleCurrent = 0.0f;
    engine::Vector3 _dropdownStart{0.0f, 0.0f, 0.0f};
    engine::Vector3 _launchAngleGroupStart{0.0f, 0.0f, 0.0f};
};

} // namespace hud
