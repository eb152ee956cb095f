#include "history/shots/ShotHistoryViewDARudi.h"

#include "app/core/DeviceTypeUtility.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameUIHolder.h"
#include "simulation/clubs/ShotsDataLoad.h"

namespace history
{

void ShotHistoryViewDARudi::RemapReferences(const engine::CloneMap& map)
{
    ShotHistoryScreen::RemapReferences(map);
    _centerHeader = map.Remap(_centerHeader);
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
    const hud::GameUIHolder* holder = UiHolder();
    const hud::ClubPopUpManager* clubs = holder != nullptr ? holder->ClubPopUpManager_.Get() : nullptr;
    if (clubs != nullptr)
        simulation::ShotsDataLoad::GetInstance().UpdateTargetDistance(clubs->SelectedClub().ClubId, false);
}

} // namespace history
