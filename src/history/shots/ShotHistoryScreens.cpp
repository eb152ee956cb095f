#include "history/shots/ShotHistoryScreens.h"

#include "history/shots/ShotHistoryLayout.h"
#include "history/shots/ShotHistoryView.h"
#include "history/shots/ShotHistoryViewDARudi.h"

namespace history
{

ShotHistoryScreens ShotHistoryScreens::BuildRange(engine::SceneObject& canvas)
{
    ShotHistoryScreens screens;
    screens.view = ShotHistoryLayout::Build<ShotHistoryView>(canvas, "ShotHistoryView");
    screens.viewDARudi = ShotHistoryLayout::Build<ShotHistoryViewDARudi>(canvas, "ShotHistoryViewDARudi");
    return screens;
}

ShotHistoryViewDARudi* ShotHistoryScreens::BuildMainMenu(engine::SceneObject& canvas)
{
    return ShotHistoryLayout::Build<ShotHistoryViewDARudi>(canvas, "ShotHistoryViewDARudi");
}

} // namespace history
