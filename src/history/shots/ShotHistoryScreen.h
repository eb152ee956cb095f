#pragma once

#include "app/screens/UIScreen.h"
#include "data/HistoryActivityData.h"
#include "engine/core/Object.h"
#include "history/shots/SessionGroupsFwd.h"
#include "simulation/game/models/GameTypeModel.h"

#include <memory>
#include <optional>
#include <string>

namespace engine
{
class Button;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace app
{
class ShowHideSlideAnimationController;
}

namespace hud
{
class GameUIHolder;
}

namespace simulation
{
class ActivityContoller;
class CGameManager;
class FlightsModel;
class GameModel;
class GameTypeModel;
} // namespace simulation

namespace history
{

class ShotHistoryGraphView;
class ShotHistoryTableView;

/// The shot history screen of one session, as a table or a graph. The screen owns the session's
/// group list, which the table, the graph and the export read. In the range it shows the running
/// session (the flights model's recent flights); in the main menu one stored activity. The two
/// device editions (`ShotHistoryView`, `ShotHistoryViewDARudi`) differ in the few points of their
/// edition hooks.
class ShotHistoryScreen : public app::UIScreen
{
  public:
    ~ShotHistoryScreen() override;

    /// The range's collaborators; the main menu never calls it, so there the screen counts as
    /// outside the range.
    void InitIngameHistory(simulation::CGameManager* cGameManager, simulation::FlightsModel* flightDataStorage,
                           simulation::GameTypeModel* gameTypeModel, simulation::GameModel* gameModel,
                           simulation::ActivityContoller* activityContoller, hud::GameUIHolder* gameUiHolder);

    /// In the range, builds the running session's history first; then slides in from the right.
    void Show() override;
    /// Clears the view and slides out to the right.
    void Hide() override;

    /// Shows the shots of a stored activity, or in the range (`histActivityData` null) those of the
    /// running session. Outside the range a null activity is an error and builds nothing.
    void ShowHistory(const data::HistoryActivityData* histActivityData);
    void ShowIngameHistory() { ShowHistory(nullptr); }
    /// Empties the group list, the table and the graph.
    void ClearView();
    /// Hands the range's game settings to the graph.
    void OnDispersionDistanceSettingChanged();

    /// Shows the table tab (true) or the graph tab (false).
    void SelectTab(bool table);
    [[nodiscard]] bool IsTableTabShown() const;

    [[nodiscard]] bool IsInRange() const { return _cGameManager != nullptr; }
    [[nodiscard]] bool IsEvent() const { return _isEvent; }
    /// The header's text, "{type}: {start}".
    [[nodiscard]] std::string HeaderText() const;
    [[nodiscard]] bool IsExportInteractable() const;
    [[nodiscard]] bool IsNewSessionButtonShown() const;
    /// The group list of the last build (null before the first build; empty after clearing).
    [[nodiscard]] SessionGroups* Groups() const { return _globalSortedData.get(); }

    /// The localised text of a game rules type ("" for any other value).
    [[nodiscard]] static std::string GetGameTypeString(simulation::GAME_RULES_TYPE gameType);

    /// The shot table (given to the range's flight manager for deletes).
    engine::Ref<ShotHistoryTableView> tableView;
    engine::Ref<ShotHistoryGraphView> graphView;

    // Set when the screen is built.
    engine::Ref<engine::Text> _headerText;
    engine::Ref<engine::Button> _newSessionButton;
    engine::Ref<engine::Toggle> _tableTabToggle;
    engine::Ref<engine::Toggle> _graphTabToggle;
    engine::Ref<engine::Button> _exportButton;
    engine::Ref<app::ShowHideSlideAnimationController> _slideAnimation;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    ShotHistoryScreen();
    ShotHistoryScreen(const ShotHistoryScreen& other);

    void Awake() override;

    /// Newer edition: the include-in-shot-score flag of the history for the table.
    [[nodiscard]] virtual bool IncludeShotScoreForTable() const = 0;
    /// Newer edition: a missing event player name counts as the empty name.
    [[nodiscard]] virtual bool TreatsMissingPlayerAsEmpty() const = 0;
    /// The edition's step after showing in the range.
    virtual void AfterIngameShow() {}
    /// The edition's step after clearing on hide.
    virtual void AfterHideClear() {}
    /// Hands the export's texts and the groups to the edition's export dialog and pushes it.
    virtual void OpenExportScreen(const std::string& activityType, const std::string& startText,
                                  const std::string& playerName, std::shared_ptr<const SessionGroups> groups) = 0;

    [[nodiscard]] const std::optional<data::HistoryActivityData>& HistoryActivity() const
    {
        return _historyActivityData;
    }
    [[nodiscard]] simulation::ActivityContoller* ActivityController() const { return _activityContoller; }
    [[nodiscard]] hud::GameUIHolder* UiHolder() const { return _gameUiHolder; }

  private:
    void BuildHistory();
    void UpdateHeader(const std::string& gameType, const engine::DateTime& startTime);
    void UpdateNewSessionButton();
    void OnTableTabToggled(bool isOn);
    void OnExportClick();
    void OnNewSessionClick();
    void AttachControlHandlers();
    /// The export's player name: the signed-in user's nick name in upper case, or the guest text.
    [[nodiscard]] std::string PlayerName() const;

    std::string _activityType;
    std::string _activityStartTime;
    bool _isEvent = false;
    /// Created once with the screen and refilled on every build; shared so that a background write
    /// started from the table never outlives the shots it reads.
    std::shared_ptr<SessionGroups> _globalSortedData;
    std::optional<data::HistoryActivityData> _historyActivityData;
    simulation::CGameManager* _cGameManager = nullptr;
    simulation::FlightsModel* _flightsModel = nullptr;
    simulation::GameTypeModel* _gameTypeModel = nullptr;
    simulation::GameModel* _gameModel = nullptr;
    simulation::ActivityContoller* _activityContoller = nullptr;
    hud::GameUIHolder* _gameUiHolder = nullptr;
    bool _handlersAttached = false;
};

} // namespace history
