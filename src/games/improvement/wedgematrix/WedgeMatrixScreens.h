#pragma once

namespace engine
{
class SceneObject;
}

namespace games
{

class WedgeMatrixHudView;
class WedgeMatrixNextPointPopupView;
class WedgeMatrixPointInfoView;
class WedgeMatrixResultsView;
class WedgeMatrixSetupView;

/// Builds the Wedge Matrix screens of a scene, hidden until the mode or the history shows them.
struct WedgeMatrixScreens
{
    WedgeMatrixSetupView* setupView = nullptr;
    WedgeMatrixHudView* hudView = nullptr;
    WedgeMatrixPointInfoView* pointInfoView = nullptr;
    WedgeMatrixNextPointPopupView* nextPointView = nullptr;
    WedgeMatrixResultsView* resultsView = nullptr;

    /// The range: setup, HUD strip (on `hudParent`), point panel, next-block popup and results.
    static WedgeMatrixScreens BuildRange(engine::SceneObject& canvas, engine::SceneObject& hudParent);
};

} // namespace games
