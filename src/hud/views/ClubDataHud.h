#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine
{
class SceneObject;
}

namespace hud
{

class BottomNumDetailPanel;
class ClubDataView;
class ClubDataViewDARudi;
class ClubFaceSet;
class ClubSelectionButton;
class HeatMapPanelScript;
class HelpPopupPanel;
class OptimizerNumDetailPanel;

/// Shows the newer edition's HUD views (bottom tiles, heat map) only while a unit of that
/// edition is connected; the edition is looked at every frame, since the unit may change.
class NewerEditionViews : public engine::Cloneable<NewerEditionViews>
{
  public:
    std::vector<engine::Ref<engine::SceneObject>> _views;
    /// Run after each change of edition, once the views were shown or hidden.
    std::function<void()> OnEditionChanged;

    void Apply();
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    std::optional<bool> _appliedNewer;

  protected:
    void LateUpdate() override { Apply(); }
};

/// The club data screens of both editions (pushed from the pause menu), the newer edition's bottom
/// tile strip with its help popup, and its heat-map panel with the club-face and target panels,
/// built in code under the range HUD's canvas.
struct ClubDataHud
{
    NewerEditionViews* editionViews = nullptr;
    ClubDataView* clubDataView = nullptr;
    ClubDataViewDARudi* clubDataViewDARudi = nullptr;
    OptimizerNumDetailPanel* optimizerPanel = nullptr;
    OptimizerNumDetailPanel* optimizerPanelDARudi = nullptr;
    BottomNumDetailPanel* bottomPanel = nullptr;
    HelpPopupPanel* helpPopup = nullptr;
    HeatMapPanelScript* heatMapPanel = nullptr;
    ClubFaceSet* clubFaceSet = nullptr;
    /// The club buttons of both screens, which show the current club.
    ClubSelectionButton* clubButton = nullptr;
    ClubSelectionButton* clubButtonDARudi = nullptr;

    /// The HUD parts go under `hudObject`; the screens and the popup under `canvas`.
    static ClubDataHud Build(engine::SceneObject& canvas, engine::SceneObject& hudObject);
};

} // namespace hud
