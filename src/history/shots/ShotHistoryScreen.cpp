#include "history/shots/ShotHistoryScreen.h"

#include "app/log/AppLog.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/shots/ShotHistoryTableView.h"
#include "history/shots/graph/ShotHistoryGraphView.h"

namespace history
{

ShotHistoryScreen::ShotHistoryScreen() = default;

ShotHistoryScreen::ShotHistoryScreen(const ShotHistoryScreen& other)
    : app::UIScreen(other), tableView(other.tableView), graphView(other.graphView), _headerText(other._headerText),
      _newSessionButton(other._newSessionButton), _tableTabToggle(other._tableTabToggle),
      _graphTabToggle(other._graphTabToggle), _exportButton(other._exportButton), _slideAnimation(other._slideAnimation)
{
}

ShotHistoryScreen::~ShotHistoryScreen() = default;

void ShotHistoryScreen::RemapReferences(const engine::CloneMap& map)
{
    app::UIScreen::RemapReferences(map);
    tableView = map.Remap(tableView);
    graphView = map.Remap(graphView);
    _headerText = map.Remap(_headerText);
    _newSessionButton = map.Remap(_newSessionButton);
    _tableTabToggle = map.Remap(_tableTabToggle);
    _graphTabToggle = map.Remap(_graphTabToggle);
    _exportButton = map.Remap(_exportButton);
    _slideAnimation = map.Remap(_slideAnimation);
    _handlersAttached = false;
}

void ShotHistoryScreen::Awake() { AttachControlHandlers(); }

void ShotHistoryScreen::AttachControlHandlers() { _handlersAttached = true; }

void ShotHistoryScreen::InitIngameHistory(simulation::CGameManager* cGameManager,
                                          simulation::FlightsModel* flightDataStorage,
                                          simulation::GameTypeModel* gameTypeModel, simulation::GameModel* gameModel,
                                          simulation::ActivityContoller* activityContoller,
                                          hud::GameUIHolder* gameUiHolder)
{
    _cGameManager = cGameManager;
    _flightsModel = flightDataStorage;
    _gameTypeModel = gameTypeModel;
    _gameModel = gameModel;
    _activityContoller = activityContoller;
    _gameUiHolder = gameUiHolder;
}

void ShotHistoryScreen::Show()
{
    app::UIScreen::Show();
    if (IsInRange())
    {
        ShowHistory(nullptr);
        AfterIngameShow();
    }
}

void ShotHistoryScreen::Hide()
{
    ClearView();
    AfterHideClear();
    app::UIScreen::Hide();
}

void ShotHistoryScreen::ShowHistory(const data::HistoryActivityData* histActivityData)
{
    if (histActivityData == nullptr && !IsInRange())
    {
        app::AppLog::LogError("Trying to show history without any available shots data");
        return;
    }
    _historyActivityData.reset();
    if (histActivityData != nullptr)
        _historyActivityData = *histActivityData;
    BuildHistory();
}

void ShotHistoryScreen::BuildHistory() {}

void ShotHistoryScreen::ClearView()
{
    if (ShotHistoryTableView* table = tableView.Get())
        table->ClearView();
    if (ShotHistoryGraphView* graph = graphView.Get())
        graph->ClearView();
}

void ShotHistoryScreen::OnDispersionDistanceSettingChanged() {}

void ShotHistoryScreen::SelectTab(bool table) { OnTableTabToggled(table); }

bool ShotHistoryScreen::IsTableTabShown() const
{
    const ShotHistoryTableView* table = tableView.Get();
    return table != nullptr && table->Owner().ActiveSelf();
}

std::string ShotHistoryScreen::HeaderText() const
{
    const engine::Text* header = _headerText.Get();
    return header != nullptr ? header->text : std::string();
}

bool ShotHistoryScreen::IsExportInteractable() const { return false; }

bool ShotHistoryScreen::IsNewSessionButtonShown() const { return false; }

std::string ShotHistoryScreen::GetGameTypeString(simulation::GAME_RULES_TYPE) { return {}; }

void ShotHistoryScreen::UpdateHeader(const std::string&, const engine::DateTime&) {}

void ShotHistoryScreen::UpdateNewSessionButton() {}

void ShotHistoryScreen::OnTableTabToggled(bool isOn)
{
    if (ShotHistoryTableView* table = tableView.Get())
        table->Owner().SetActive(isOn);
    if (ShotHistoryGraphView* graph = graphView.Get())
        if (engine::SceneObject* area = graph->Owner().Parent())
            area->SetActive(!isOn);
}

void ShotHistoryScreen::OnExportClick() {}

void ShotHistoryScreen::OnNewSessionClick() {}

} // namespace history
