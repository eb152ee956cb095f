/*
 * Supplies this edition's answers to the hooks of the shared history screen. Table scores take the
 * include switches into account, the centre header goes away when the screen is shown in the
 * range, and hiding the screen there refreshes the picker's club. Opening the export first settles
 * one include flag, from the stored activity or else from the running one, and hands it to the
 * dialog with the texts and groups.
 */
#include "history/shots/ShotHistoryViewDARudi.h"

#include "app/core/DeviceTypeUtility.h"
#include "app/log/AppLog.h"
#include "app/screens/ScreenController.h"
#include "data/Activity.h"
#include "data/mapper/DataEntry.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "history/export/dialog/ShotsHistoryExportViewDARudi.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameUIHolder.h"
#include "simulation/clubs/ShotsDataLoad.h"
#include "simulation/game/controllers/ActivityContoller.h"

namespace history
{

void ShotHistoryViewDARudi::RemapReferences(const engine::CloneMap& map)
{
    ShotHistoryScreen::RemapReferences(map);
    _centerHeader = map.Remap(_centerHeader);
    _exportScreen = map.Remap(_exportScreen);
}

bool ShotHistoryViewDARudi::IncludeShotScoreForTable() const { return true; }

void ShotHistoryViewDARudi::AfterIngameShow()
{
    if (engine::SceneObject* centerHeader = _centerHeader.Get())
        centerHeader->SetActive(false);
}

void ShotHistoryViewDARudi::AfterHideClear()
{
    // The include switches may have changed what counts: the shot-score display of the club in
    // the club picker is refreshed.
    if (!IsInRange() || app::DeviceTypeUtility::IsOriginalMorvane())
        return;
    // A missing holder and a missing picker both end as a null here, and the refresh is then
    // skipped.
    const hud::GameUIHolder* holder = UiHolder();
    const hud::ClubPopUpManager* clubs = holder != nullptr ? holder->ClubPopUpManager_.Get() : nullptr;
    if (clubs != nullptr)
        simulation::ShotsDataLoad::GetInstance().UpdateTargetDistance(clubs->SelectedClub().ClubId, false);
}

void ShotHistoryViewDARudi::OpenExportScreen(const std::string& activityType, const std::string& startText,
                                             const std::string& playerName,
                                             std::shared_ptr<const SessionGroups> groups)
{
    exports::ShotsHistoryExportViewDARudi* screen = _exportScreen.Get();
    if (screen == nullptr)
        return;
    // A stored activity's own flag (its sub-activities are not asked here); the running one's in the range.
    bool includeShotScore = true;
    // A stored activity settles the question alone: when its entry is not found the flag stays
    // true, and the running activity is not asked instead. That one counts just when nothing is
    // stored, and with no controller either the flag is again true.
    if (const auto& stored = HistoryActivity(); stored.has_value())
    {
        try
        {
            if (const auto activity = data::DataEntry::GetInstance<data::Activity>(stored->MainActivityId))
                includeShotScore = activity->IsIncludeShotScore;
        }
        catch (const std::exception& exception)
        {
            // Logging and going on keeps the export usable: the dialog still opens, with the flag
            // at true.
            app::AppLog::LogException(exception);
        }
    }
    else if (const simulation::ActivityContoller* activities = ActivityController())
    {
        includeShotScore = activities->GetInludeShotScore();
    }
    // The groups are moved into the dialog, so this must stay their last use here.
    screen->InitShow(activityType, startText, includeShotScore, playerName, std::move(groups));
    app::ScreenController* controller = app::ScreenController::Instance();
    if (controller == nullptr ||
        controller->ShowScreen<exports::ShotsHistoryExportViewDARudi>(false, app::ShowScreenMode::Push,
                                                                      screen->NameOfScreen) == nullptr)
        screen->Show();
}

} // namespace history
