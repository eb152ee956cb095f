#pragma once

#include "games/improvement/common/ImprovementScreens.h"

namespace games
{

class BagMappingHudView;
class BagMappingNextPointPopupView;
class BagMappingPointInfoView;
class BagMappingResultsView;
class BagMappingSetupView;

/// Builds the Bag Mapping screens of a scene, hidden until the mode or the history shows them.
struct BagMappingScreens : ImprovementScreens<BagMappingSetupView, BagMappingHudView, BagMappingPointInfoView,
                                              BagMappingNextPointPopupView, BagMappingResultsView>
{
    /// The range: setup, HUD strip (on `hudParent`), point panel, next-point popup and results.
    static BagMappingScreens BuildRange(engine::SceneObject& canvas, engine::SceneObject& hudParent);
    /// The main menu: the results screen opened from the session history.
    static BagMappingResultsView& BuildMainMenu(engine::SceneObject& canvas);
};

} // namespace games
