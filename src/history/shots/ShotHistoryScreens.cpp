/*
 * Puts the history screens and their export dialogs on one canvas and links each screen to its own
 * dialog through `_exportScreen`. In both builders the screen is made before its dialog.
 */
#include "history/shots/ShotHistoryScreens.h"

#include "history/export/dialog/ShotsHistoryExportLayout.h"
#include "history/export/dialog/ShotsHistoryExportView.h"
#include "history/export/dialog/ShotsHistoryExportViewDARudi.h"
#include "history/shots/ShotHistoryLayout.h"
#include "history/shots/ShotHistoryView.h"
#include "history/shots/ShotHistoryViewDARudi.h"

namespace history
{

// Makes both screens first and both dialogs after them. The screens are dereferenced without a
// test, so Build has to return non-null.
ShotHistoryScreens ShotHistoryScreens::BuildRange(engine::SceneObject& canvas)
{
    ShotHistoryScreens screens;
    screens.view = ShotHistoryLayout::Build<ShotHistoryView>(canvas, "ShotHistoryView");
    screens.viewDARudi = ShotHistoryLayout::Build<ShotHistoryViewDARudi>(canvas, "ShotHistoryViewDARudi");
    // Each edition's export dialog lies above the history screens.
    screens.view->_exportScreen =
        exports::ShotsHistoryExportLayout::Build<exports::ShotsHistoryExportView>(canvas, "ShotsHistoryExportView");
    screens.viewDARudi->_exportScreen = exports::ShotsHistoryExportLayout::Build<exports::ShotsHistoryExportViewDARudi>(
        canvas, "ShotsHistoryExportViewDARudi");
    return screens;
}

// Uses the same object names as BuildRange does for this edition, and returns a plain pointer to
// the screen.
ShotHistoryViewDARudi* ShotHistoryScreens::BuildMainMenu(engine::SceneObject& canvas)
{
    ShotHistoryViewDARudi* view = ShotHistoryLayout::Build<ShotHistoryViewDARudi>(canvas, "ShotHistoryViewDARudi");
    view->_exportScreen = exports::ShotsHistoryExportLayout::Build<exports::ShotsHistoryExportViewDARudi>(
        canvas, "ShotsHistoryExportViewDARudi");
    return view;
}

} // namespace history
