#include "history/shots/graph/ShotHistoryGraphView.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"

namespace history
{

ShotHistoryGraphView* ShotHistoryGraphView::Build(engine::SceneObject& area)
{
    engine::SceneObject* root = &engine::DefaultControls::CreateRect("ShotHistoryGraphView", &area)->Owner();
    return root->AddComponent<ShotHistoryGraphView>();
}

void ShotHistoryGraphView::Init(SessionGroups* globalSortedData) { _globalSortedData = globalSortedData; }

void ShotHistoryGraphView::ClearView() {}

void ShotHistoryGraphView::OnGroupsChanged() {}

void ShotHistoryGraphView::OnShotSelected(bool, ShotHistoryRowView&) {}

void ShotHistoryGraphView::OnDispersionDistanceSettingChanged(hud::GameSettings* gameSettings)
{
    if (_gameSettings == nullptr)
        _gameSettings = gameSettings;
}

} // namespace history
