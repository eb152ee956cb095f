#include "hud/GameUIHolder.h"

#include "hud/NumericDisplays.h"
#include "hud/numeric/NumericDisplayStatic.h"

namespace hud
{

void GameUIHolder::CleanAll()
{
    ++_cleanAllCount;
    if (NumericDisplays* displays = NumericDisplays_.Get())
        displays->Clean();
    if (NumericDisplayStatic* panel = NumericDisplaysStatic.Get())
        panel->Clean();
    if (NumericDisplayStaticDARudi* panel = NumericDisplaysStaticDARudi.Get())
        panel->Clean();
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
}

} // namespace hud
