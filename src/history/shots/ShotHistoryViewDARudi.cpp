#include "history/shots/ShotHistoryViewDARudi.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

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

void ShotHistoryViewDARudi::AfterHideClear() {}

} // namespace history
