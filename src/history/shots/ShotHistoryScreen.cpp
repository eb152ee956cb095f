/*
 * Turns either a stored activity's shots or the running session's flights into one group list and
 * hands that list to the graph and the table. ShowHistory keeps a copy of the activity and leads
 * into BuildHistory, which clears the views, refills the list, and works out the header and the
 * shot-score flag before it initialises both views. In the range Show starts this by itself, so
 * InitIngameHistory has to run first: a null game manager reads as being outside the range. Hide
 * and a new session both go through ClearView.
 */
#include "history/shots/ShotHistoryScreen.h"

#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "data/Activity.h"
#include "data/ApplicationDataManager.h"
#include "data/DatabaseManager.h"
#include "data/User.h"
#include "data/mapper/DataEntry.h"
#include "engine/format/DateFormatter.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/groups/ShotGroups.h"
#include "history/shots/ShotHistoryTableView.h"
#include "history/shots/graph/ShotHistoryGraphView.h"
#include "hud/GameUIHolder.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/controllers/ActivityContoller.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"

#include <algorithm>
#include <cctype>

namespace history
{

namespace
{

/// The type of a stored event activity (a challenge run as an event).
constexpr std::int32_t kEventActivityTypeId = 102;
constexpr float kSlideSeconds = 0.5f;

// Upper-cases ASCII letters only. Bytes from 0x80 up pass unchanged, so multi-byte UTF-8
// characters stay whole: "9:05 pm" becomes "9:05 PM", while an "é" keeps both its bytes.
std::string Upper(std::string text)
{
    // The parameter is unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c); });
    return text;
}

} // namespace

// The list exists from construction on, so the rest of the class dereferences it without a null
// test.
ShotHistoryScreen::ShotHistoryScreen() : _globalSortedData(std::make_shared<SessionGroups>()) {}

// A clone gets its own empty list instead of sharing the source's. The control references still
// name the source's controls until RemapReferences runs; the range pointers and the stored
// activity are not copied, so a clone needs its own InitIngameHistory.
ShotHistoryScreen::ShotHistoryScreen(const ShotHistoryScreen& other)
    : app::UIScreen(other), tableView(other.tableView), graphView(other.graphView), _headerText(other._headerText),
      _newSessionButton(other._newSessionButton), _tableTabToggle(other._tableTabToggle),
      _graphTabToggle(other._graphTabToggle), _exportButton(other._exportButton),
      _slideAnimation(other._slideAnimation), _globalSortedData(std::make_shared<SessionGroups>())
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
    // Listeners sit on the controls themselves, so after the references change the next
    // AttachControlHandlers has to hook up the new ones.
    _handlersAttached = false;
}

void ShotHistoryScreen::Awake() { AttachControlHandlers(); }

// Runs from both Awake and Show; whichever comes first attaches the listeners. Controls that are
// missing are skipped.
void ShotHistoryScreen::AttachControlHandlers()
{
    // Without this guard a second call would add a second set of listeners, and one export click
    // would open the dialog twice.
    if (_handlersAttached)
        return;
    _handlersAttached = true;
    // The handlers capture a Ref instead of `this` and test it when they fire, so they do nothing
    // once it gives null.
    const auto self = engine::Ref<ShotHistoryScreen>(this);
    if (engine::Toggle* table = _tableTabToggle.Get())
        table->onValueChanged.AddListener(
            [self](bool)
            {
                // The event's own bool is ignored. Both toggles read the table toggle, so
                // switching the graph toggle on while the table toggle is off still ends in
                // OnTableTabToggled(false).
                if (ShotHistoryScreen* live = self.Get())
                    live->OnTableTabToggled(live->_tableTabToggle.Get() != nullptr && live->_tableTabToggle->IsOn());
            });
    if (engine::Toggle* graph = _graphTabToggle.Get())
        graph->onValueChanged.AddListener(
            [self](bool)
            {
                if (ShotHistoryScreen* live = self.Get())
                    live->OnTableTabToggled(live->_tableTabToggle.Get() != nullptr && live->_tableTabToggle->IsOn());
            });
    if (engine::Button* exportButton = _exportButton.Get())
        exportButton->onClick.AddListener(
            [self]
            {
                if (ShotHistoryScreen* live = self.Get())
                    live->OnExportClick();
            });
    if (engine::Button* newSession = _newSessionButton.Get())
        newSession->onClick.AddListener(
            [self]
            {
                if (ShotHistoryScreen* live = self.Get())
                    live->OnNewSessionClick();
            });
    // The table reports changes to the groups and the screen passes them on; the graph is looked
    // up at that moment, not when subscribing.
    if (ShotHistoryTableView* table = tableView.Get())
        table->OnGroupsChanged.Subscribe(
            [self]
            {
                if (ShotHistoryScreen* live = self.Get())
                    if (ShotHistoryGraphView* graph = live->graphView.Get())
                        graph->OnGroupsChanged();
            });
}

// Stores plain pointers without taking ownership, so the objects have to outlive their use here. A
// non-null `cGameManager` is what makes IsInRange true.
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
    AttachControlHandlers();
    // Outside the range nothing is built here; the shots come from a separate ShowHistory call.
    if (IsInRange())
    {
        ShowHistory(nullptr);
        AfterIngameShow();
    }
    if (app::ShowHideSlideAnimationController* slide = _slideAnimation.Get())
        slide->SlideFromRightShow(true, kSlideSeconds);
}

void ShotHistoryScreen::Hide()
{
    // The views are emptied before the slide starts, and AfterHideClear runs with the group list
    // already empty.
    ClearView();
    AfterHideClear();
    if (app::ShowHideSlideAnimationController* slide = _slideAnimation.Get())
        slide->SlideFromRightShow(false, kSlideSeconds);
    app::UIScreen::Hide();
}

void ShotHistoryScreen::ShowHistory(const data::HistoryActivityData* histActivityData)
{
    // Done before the check below, so the button is up to date even when the call ends in the
    // error.
    UpdateNewSessionButton();
    if (histActivityData == nullptr && !IsInRange())
    {
        app::AppLog::LogError("Trying to show history without any available shots data");
        return;
    }
    // The record is copied, so the caller's object need not outlive the call, and shots read later
    // are stored in the copy. Null leaves it empty, which selects the running session in
    // BuildHistory.
    _historyActivityData.reset();
    if (histActivityData != nullptr)
        _historyActivityData = *histActivityData;
    BuildHistory();
    SelectTab(true);
}

// Fills the group list from the stored activity if there is one, otherwise from the flights model.
// With neither, the list stays empty and export is disabled.
void ShotHistoryScreen::BuildHistory()
{
    _isEvent = false;
    bool includeShotScore = true;
    std::shared_ptr<data::Activity> storedActivity;
    simulation::GAME_RULES_TYPE gameType = simulation::GAME_RULES_TYPE::None;
    // Stays in use for the running session, whose header therefore shows the time of this build; a
    // stored activity replaces it with its own start.
    engine::DateTime startTime = engine::DateTime::Now();
    const data::ApplicationDataManager* colours = simulation::Controllers::ApplicationDataManager();
    ClearView();
    if (_historyActivityData.has_value())
    {
        data::HistoryActivityData& record = *_historyActivityData;
        // A row pressed before the list had read its shots: they are read now.
        if (record.ShotsData == nullptr)
        {
            // A failed read is logged and leaves ShotsData null; the screen then opens with no
            // shots.
            try
            {
                record.ShotsData = std::make_shared<std::vector<simulation::TFlightData>>(
                    data::DatabaseManager::GetHistoryShotsAsFlightData(record.MainActivityId));
            }
            catch (const std::exception& exception)
            {
                app::AppLog::LogException(exception);
            }
        }
        try
        {
            storedActivity = data::DataEntry::GetInstance<data::Activity>(record.MainActivityId);
        }
        catch (const std::exception& exception)
        {
            // An unreadable row counts like an unknown one: no event, the default flag.
            app::AppLog::LogException(exception);
        }
        if (storedActivity != nullptr)
        {
            // Both conditions are needed: type 102 with GameModeFlag 1 is an event, type 102 with
            // GameModeFlag 0 is not.
            _isEvent = storedActivity->TypeId == kEventActivityTypeId && storedActivity->GameModeFlag > 0;
            includeShotScore = storedActivity->IsIncludeShotScore;
            try
            {
                // The first subactivity's flag overrides the parent's. With no subactivity, or
                // when the read throws, the parent's flag stands.
                const auto subactivities = data::DatabaseManager::GetSubactivitiesForParentActivity(record.MainActivityId);
                if (!subactivities.empty() && subactivities.front() != nullptr)
                    includeShotScore = subactivities.front()->IsIncludeShotScore;
            }
            catch (const std::exception& exception)
            {
                app::AppLog::LogException(exception);
            }
        }
        // SortData gets an empty vector instead of null. Its result is assigned into the existing
        // list object, so the address handed to the views does not change between builds.
        auto shots = record.ShotsData != nullptr ? record.ShotsData
                                                 : std::make_shared<std::vector<simulation::TFlightData>>();
        *_globalSortedData = ShotGroups::SortData(shots, _isEvent, colours);
        gameType = record.ActivityType;
        startTime = record.StartTime;
    }
    else if (_flightsModel != nullptr)
    {
        // In the range, multiplayer games are grouped like events; without a game model the
        // session counts as no event.
        _isEvent = _gameModel != nullptr && (_gameModel->GamePlayersType == simulation::GAME_TYPE::MULTI_PLAYER ||
                                             _gameModel->GamePlayersType == simulation::GAME_TYPE::EVENT);
        *_globalSortedData = ShotGroups::SortData(_flightsModel->GetFlights(), _isEvent, colours);
        gameType = _gameTypeModel != nullptr ? _gameTypeModel->CurrentGameType() : simulation::GAME_RULES_TYPE::None;
    }
    // The edition can only switch the score off here; it cannot turn on a flag that the activity
    // has off.
    if (!IncludeShotScoreForTable())
        includeShotScore = false;
    UpdateHeader(GetGameTypeString(gameType), startTime);
    // The graph receives the new list before the table, because the table is given the graph in
    // its own Init. The second argument tells the graph whether the shots come from a stored
    // activity.
    if (ShotHistoryGraphView* graph = graphView.Get())
        graph->Init(_globalSortedData.get(), _historyActivityData.has_value());
    if (ShotHistoryTableView* table = tableView.Get())
    {
        // Set ahead of Init; for the running session, or when the activity could not be read, this
        // passes null.
        table->SetStoredActivity(storedActivity);
        table->Init(graphView.Get(), _globalSortedData.get(), _activityContoller, _gameUiHolder, includeShotScore);
    }
    if (engine::Button* exportButton = _exportButton.Get())
        exportButton->SetInteractable(!_globalSortedData->empty());
}

// The list is emptied in place, not replaced, so pointers to it stay valid and every holder of the
// shared list sees it empty.
void ShotHistoryScreen::ClearView()
{
    if (ShotHistoryTableView* table = tableView.Get())
        table->ClearView();
    if (ShotHistoryGraphView* graph = graphView.Get())
        graph->ClearView();
    // The table and graph let go of their rows first: they read the groups while deselecting.
    _globalSortedData->clear();
}

// Without a UI holder, as when InitIngameHistory was never called, the graph is given null
// settings.
void ShotHistoryScreen::OnDispersionDistanceSettingChanged()
{
    if (ShotHistoryGraphView* graph = graphView.Get())
        graph->OnDispersionDistanceSettingChanged(_gameUiHolder != nullptr ? _gameUiHolder->GameSettingsView()
                                                                           : nullptr);
}

void ShotHistoryScreen::SelectTab(bool table)
{
    engine::Toggle* tableToggle = _tableTabToggle.Get();
    engine::Toggle* graphToggle = _graphTabToggle.Get();
    // With either toggle missing the panels are still switched; only the toggle states are left
    // alone.
    if (tableToggle == nullptr || graphToggle == nullptr)
    {
        OnTableTabToggled(table);
        return;
    }
    // Off first, then on, so the group never sees both on.
    if (table)
    {
        graphToggle->SetIsOnWithoutNotify(false);
        tableToggle->SetIsOnWithoutNotify(true);
    }
    else
    {
        tableToggle->SetIsOnWithoutNotify(false);
        graphToggle->SetIsOnWithoutNotify(true);
    }
    // The silent setters above raise no event, so the panels have to be switched by this call,
    // which then happens once per selection.
    OnTableTabToggled(table);
}

// Reads the table object's own active flag, not the toggle, so it also answers when there are no
// toggles.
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

bool ShotHistoryScreen::IsExportInteractable() const
{
    const engine::Button* exportButton = _exportButton.Get();
    return exportButton != nullptr && exportButton->Interactable();
}

bool ShotHistoryScreen::IsNewSessionButtonShown() const
{
    const engine::Button* button = _newSessionButton.Get();
    return button != nullptr && button->Owner().ActiveSelf();
}

// The three challenge types share one text. A type without a text gives "", and the header then
// starts with ": ".
std::string ShotHistoryScreen::GetGameTypeString(simulation::GAME_RULES_TYPE gameType)
{
    using simulation::GAME_RULES_TYPE;
    switch (gameType)
    {
    case GAME_RULES_TYPE::Practice:
        return app::LocalizationManager::GetLocalizedString("ProfileHistory_Practice");
    case GAME_RULES_TYPE::LongDrive:
    case GAME_RULES_TYPE::ClosestToPin:
    case GAME_RULES_TYPE::Bullseye:
        return app::LocalizationManager::GetLocalizedString("ProfileHistory_Challenges");
    case GAME_RULES_TYPE::SkillsAssessment:
        return app::LocalizationManager::GetLocalizedString("ProfileHistory_SkillsAssesments");
    case GAME_RULES_TYPE::BagMapping:
        return app::LocalizationManager::GetLocalizedString("ProfileHistory_BagMapping");
    case GAME_RULES_TYPE::WedgeMatrix:
        return app::LocalizationManager::GetLocalizedString("ProfileHistory_WedgeMatrix");
    default:
        return {};
    }
}

// Both texts are kept even without a header control, because the export passes on the same
// strings. Only the time is upper-cased; the type stays as localised.
void ShotHistoryScreen::UpdateHeader(const std::string& gameType, const engine::DateTime& startTime)
{
    _activityType = gameType;
    _activityStartTime =
        Upper(engine::date_format::Format(startTime, "g", app::LocalizationManager::CurrentCultureInfo()));
    if (engine::Text* header = _headerText.Get())
        header->text = _activityType + ": " + _activityStartTime;
}

void ShotHistoryScreen::UpdateNewSessionButton()
{
    engine::Button* button = _newSessionButton.Get();
    if (button == nullptr)
        return;
    // Shown only for a practice game whose manager is still running. The null tests come first, so
    // outside the range the button is simply hidden.
    const bool show = _cGameManager != nullptr && !_cGameManager->shutdownComplete() && _gameTypeModel != nullptr &&
                      _gameTypeModel->CurrentGameType() == simulation::GAME_RULES_TYPE::Practice;
    button->Owner().SetActive(show);
}

// Shows one panel and hides the other. For the table its own object is switched, for the graph its
// parent, so whatever else lies in that area goes with it; a graph without a parent is left as it
// is.
void ShotHistoryScreen::OnTableTabToggled(bool isOn)
{
    if (ShotHistoryTableView* table = tableView.Get())
        table->Owner().SetActive(isOn);
    if (ShotHistoryGraphView* graph = graphView.Get())
        if (engine::SceneObject* area = graph->Owner().Parent())
            area->SetActive(!isOn);
}

// Being logged in does not guarantee user data: when that is null the name is empty, not the guest
// text.
std::string ShotHistoryScreen::PlayerName() const
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return app::LocalizationManager::GetLocalizedString("Profile_Unregistered");
    const data::User* user = accounts::LoginManager::CurrentUserData();
    return user != nullptr ? Upper(user->NickName) : std::string();
}

void ShotHistoryScreen::OnExportClick()
{
    // Repeats the button's condition, since the list can be emptied after the button was last
    // enabled.
    if (_globalSortedData->empty())
        return;
    // The dialog is pushed over this screen, which stays as it is while the export reads the groups.
    OpenExportScreen(_activityType, _activityStartTime, PlayerName(), _globalSortedData);
}

// The old groups are dropped before the manager starts the new session; without a manager the
// click only clears the view.
void ShotHistoryScreen::OnNewSessionClick()
{
    ClearView();
    if (_cGameManager != nullptr)
        _cGameManager->NewSession();
}

} // namespace history
