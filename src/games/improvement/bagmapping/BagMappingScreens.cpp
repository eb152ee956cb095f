/*
 * Gives each scene its screens: the range gets the full set through the shared BuildRangeWith,
 * which is handed this mode's own setup builder, while the main menu gets the results screen
 * alone.
 */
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
    return {BuildRangeWith(BuildBagMappingSetupView, canvas, hudParent)};
}

BagMappingResultsView& BagMappingScreens::BuildMainMenu(engine::SceneObject& canvas)
{
    return BagMappingResultsView::Build(canvas);
}

} // namespace games
