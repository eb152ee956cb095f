/*
 * Opens the edition's export dialog for the shared history screen. The dialog is filled with its
 * texts and then with the session groups before it is brought up, and without a dialog reference
 * the request ends silently.
 */
#include "history/shots/ShotHistoryView.h"

#include "app/screens/ScreenController.h"
#include "engine/scene/CloneMap.h"
#include "history/export/dialog/ShotsHistoryExportView.h"

namespace history
{

void ShotHistoryView::RemapReferences(const engine::CloneMap& map)
{
    ShotHistoryScreen::RemapReferences(map);
    _exportScreen = map.Remap(_exportScreen);
}

void ShotHistoryView::OpenExportScreen(const std::string& activityType, const std::string& startText,
                                       const std::string& playerName, std::shared_ptr<const SessionGroups> groups)
{
    exports::ShotsHistoryExportView* screen = _exportScreen.Get();
    if (screen == nullptr)
        return;
    screen->InitShow(activityType, startText, playerName);
    screen->InitSessionDataShot(std::move(groups));
    // Pushing through the controller is tried first. With no controller, or when the push returns
    // null, the dialog is shown directly.
    app::ScreenController* controller = app::ScreenController::Instance();
    if (controller == nullptr || controller->ShowScreen<exports::ShotsHistoryExportView>(
                                     false, app::ShowScreenMode::Push, screen->NameOfScreen) == nullptr)
        screen->Show();
}

} // namespace history
