#pragma once

namespace engine
{
class SceneObject;
}

namespace games
{

/// The range screens of one improvement mode, built hidden until the mode or the history shows
/// them: setup, HUD strip, point panel, next-point popup and results.
template <typename Setup, typename Hud, typename Info, typename Popup, typename Results> struct ImprovementScreens
{
    Setup* setupView = nullptr;
    Hud* hudView = nullptr;
    Info* pointInfoView = nullptr;
    Popup* nextPointView = nullptr;
    Results* resultsView = nullptr;

    /// The setup screen by `buildSetup(canvas)`, the HUD strip on `hudParent`, the others on
    /// `canvas`, each by its view's `Build`. Called where the view types are complete.
    template <typename BuildSetup>
    [[nodiscard]] static ImprovementScreens BuildRangeWith(BuildSetup buildSetup, engine::SceneObject& canvas,
                                                           engine::SceneObject& hudParent)
    {
        ImprovementScreens screens;
        screens.setupView = &buildSetup(canvas);
        screens.hudView = &Hud::Build(hudParent);
        screens.pointInfoView = &Info::Build(canvas);
        screens.nextPointView = &Popup::Build(canvas);
        screens.resultsView = &Results::Build(canvas);
        return screens;
    }
};

} // namespace games
