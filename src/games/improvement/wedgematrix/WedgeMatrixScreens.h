#pragma once

#include "games/improvement/common/ImprovementScreens.h"

namespace games
{

class WedgeMatrixHudView;
class WedgeMatrixNextPointPopupView;
class WedgeMatrixPointInfoView;
class WedgeMatrixResultsView;
class WedgeMatrixSetupView;

/// Builds the Wedge Matrix screens of the range, hidden until the mode shows them.
struct WedgeMatrixScreens : ImprovementScreens<WedgeMatrixSetupView, WedgeMatrixHudView, WedgeMatrixPointInfoView,
                                               WedgeMatrixNextPointPopupView, WedgeMatrixResultsView>
{
    /// Setup, HUD strip (on `hudParent`), point panel, next-block popup and results.
    static WedgeMatrixScreens BuildRange(engine::SceneObject& canvas, engine::SceneObject& hudParent);
};

} // namespace games
