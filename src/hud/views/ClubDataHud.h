#pragma once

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
class HeatMapPanelScript;
class HelpPopupPanel;
class OptimizerNumDetailPanel;

/// The club data screens of both editions (pushed from the pause menu), the newer edition's bottom
/// tile strip with its help popup, and its heat-map panel with the club-face and target panels,
/// built in code under the range HUD's canvas.
struct ClubDataHud
{
    ClubDataView* clubDataView = nullptr;
    ClubDataViewDARudi* clubDataViewDARudi = nullptr;
    OptimizerNumDetailPanel* optimizerPanel = nullptr;
    OptimizerNumDetailPanel* optimizerPanelDARudi = nullptr;
    BottomNumDetailPanel* bottomPanel = nullptr;
    HelpPopupPanel* helpPopup = nullptr;
    HeatMapPanelScript* heatMapPanel = nullptr;
    ClubFaceSet* clubFaceSet = nullptr;

    /// The HUD parts go under `hudObject`; the screens and the popup under `canvas`.
    static ClubDataHud Build(engine::SceneObject& canvas, engine::SceneObject& hudObject);
};

} // namespace hud
