#include "games/improvement/bagmapping/BagMappingScreens.h"

#include "games/improvement/bagmapping/BagMappingHudView.h"
#include "games/improvement/bagmapping/BagMappingNextPointPopupView.h"
#include "games/improvement/bagmapping/BagMappingPointInfoView.h"
#include "games/improvement/bagmapping/BagMappingResultsView.h"
#include "games/improvement/bagmapping/BagMappingSetupView.h"

namespace games
{

BagMappingScreens BagMappingScreens::BuildRange(engine::SceneObject& canvas, engine::SceneObject& hudParent)
{
    BagMappingScreens screens;
    screens.setupView = &BuildBagMappingSetupView(canvas);
    screens.hudView = &BagMappingHudView::Build(hudParent);
    screens.pointInfoView = &BagMappingPointInfoView::Build(canvas);
    screens.nextPointView = &BagMappingNextPointPopupView::Build(canvas);
    screens.resultsView = &BagMappingResultsView::Build(canvas);
    return screens;
}

BagMappingResultsView& BagMappingScreens::BuildMainMenu(engine::SceneObject& canvas)
{
    return BagMappingResultsView::Build(canvas);
}

} // namespace games
