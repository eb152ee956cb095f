/*
 * Ends the range's hold on its in-game views: the numeric panels are cleaned through their
 * references, then the references are dropped, and a separate lookup picks the club data screen by
 * device edition.
 */
#include "hud/GameUIHolder.h"

#include "app/core/DeviceTypeUtility.h"
#include "hud/BottomNumDetailPanel.h"
#include "hud/NumericDisplays.h"
#include "hud/clubdata/ClubDataView.h"
#include "hud/tiles/HeatMapPanelScript.h"
#include "hud/numeric/NumericDisplayStatic.h"
#include "history/shots/ShotHistoryView.h"
#include "history/shots/ShotHistoryViewDARudi.h"

namespace hud
{

void GameUIHolder::CleanAll()
{
    // Counted before any reference is looked up, so a call on an empty holder is counted too.
    ++_cleanAllCount;
    if (NumericDisplays* displays = NumericDisplays_.Get())
        displays->Clean();
    if (NumericDisplayStatic* panel = NumericDisplaysStatic.Get())
        panel->Clean();
    if (NumericDisplayStaticDARudi* panel = NumericDisplaysStaticDARudi.Get())
        panel->Clean();
    // The resets come after the `Clean` calls: an emptied reference yields null, and the panel
    // behind it would be skipped with its subscriptions still in place.
    NumericDisplaysStatic.Reset();
    NumericDisplaysStaticDARudi.Reset();
    GameExitPanel.Reset();
    HUDView_.Reset();
    NumericDisplays_.Reset();
    PauseMenu_.Reset();
    GameSettings_.Reset();
    ClubPopUpManager_.Reset();
    PanelFade_.Reset();
    ReplayDeleteView_.Reset();
    PracticeAreaHudView_.Reset();
    PracticeAreaSettingsView_.Reset();
    PrePostPill.Reset();
    TracerManager_.Reset();
    GolfCamera.Reset();
    UiDialsParent.Reset();
    UiClubSelect.Reset();
    GameFieldEllipses_.Reset();
    DispersionCirclesClubView_.Reset();
    DispersionCirclesOverheadView_.Reset();
    ClubDataView_.Reset();
    ClubDataViewDARudi_.Reset();
    BottomNumDetailPanel_.Reset();
    HeatMapPanel.Reset();
    ShotHistoryViewDARudi_.Reset();
    ShotHistoryView_.Reset();
}

// The result is null when the chosen edition's reference is empty; there is no fallback to the
// other edition's screen.
ClubDataView* GameUIHolder::EditionClubDataView() const
{
    return app::DeviceTypeUtility::IsOriginalMorvane() ? ClubDataView_.Get() : ClubDataViewDARudi_.Get();
}

} // namespace hud
