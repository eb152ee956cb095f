/*
 * Passes the setup screen's builder to the shared range builder, which returns the Wedge Matrix
 * screens as one set; the includes supply the complete view types that the header only
 * forward-declares.
 */
#include "games/improvement/wedgematrix/WedgeMatrixScreens.h"

#include "games/improvement/wedgematrix/WedgeMatrixHudView.h"
#include "games/improvement/wedgematrix/WedgeMatrixNextPointPopupView.h"
#include "games/improvement/wedgematrix/WedgeMatrixPointInfoView.h"
#include "games/improvement/wedgematrix/WedgeMatrixSetupView.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixResultsView.h"

namespace games
{

WedgeMatrixScreens WedgeMatrixScreens::BuildRange(engine::SceneObject& canvas, engine::SceneObject& hudParent)
{
    return {BuildRangeWith(BuildWedgeMatrixSetupView, canvas, hudParent)};
}

} // namespace games
