#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine
{
class Button;
class SceneObject;
class Text;
} // namespace engine

namespace simulation
{
class CBallFlightManager;
class CGameManager;
class ClubInfo;
class FlightsController;
class FlightsModel;
class GameModel;
class GameTypeModel;
class TFlightData;
} // namespace simulation

namespace hud
{

class BottomNumDetailPanel;
class ClubPopUpManager;
class GameSettings;
class GameUIHolder;
class LineGraphManager;
class NumericData;
class NumericDisplayStatic;

/// The range's always-present numeric panel: the values of the selected shot on numeric tiles,
/// the session's shot browser (previous, next, shot number, replay, delete) and the line graphs
/// with the selected shot highlighted. It forwards shot events and setting changes to the static
/// numeric panel of the device edition in use.
class NumericDisplays : public engine::Cloneable<NumericDisplays>
{
  public:
    static constexpr std::string_view sTotal = "Menu_Total";
    static constexpr std::string_view sCarry = "Menu_Carry";
    static constexpr std::string_view sDistance = "Menu_Distance";
    static constexpr std::string_view sTotalDistance = "Menu_TotalDistance";
    static constexpr std::string_view sCarryDistance = "Menu_CarryDistance";
    static constexpr std::string_view sAvgTotal = "Menu_AvgTotal";
    static constexpr std::string_view sAvgCarry = "Menu_AvgCarry";
    static constexpr std::string_view SaveBottomNumPanelStateKey = "ToggleBottomNumericPanel";
    static constexpr std::string_view ShotNumberTemplate = "{0}      {1}";

    NumericDisplays() = default;
    NumericDisplays(const NumericDisplays& other);
    ~NumericDisplays() override;

    // Tiles, set in the scene.
    engine::Ref<NumericData> backSpin, launchAngle, ballSpeed, clubSpeed, sideAngle, sideSpin, mainDistanceDisplay,
        secondaryDistanceDisplay, avgTotal, avgCarry, totalSpin, spinAxis, offline, practiceOffline, practiceTotalYds,
        _shotHeight, _shotDescentAngle;
    engine::Ref<engine::Text> _shotNumber;
    engine::Ref<engine::Button> _nextShotButton, _prevShotButton, _replayButton, _deleteShotButton;
    std::vector<engine::Ref<engine::SceneObject>> practicePanels;
    engine::Ref<LineGraphManager> lineGraphManager;
    engine::Ref<NumericDisplayStatic> siblingNumericDisplay;
    engine::Ref<NumericDisplayStatic> siblingNumericDisplayDARudi;
    /// The newer edition's two bottom views: the overview (the numeric card) and the detail view
    /// (the bottom tile strip with the heat map); the blocker covers the detail view while no club
    /// is chosen. The first edition uses the overview only.
    engine::Ref<engine::SceneObject> overviewNumericPanel;
    engine::Ref<BottomNumDetailPanel> detailNumericPanel;
    engine::Ref<engine::SceneObject> detailPanelBlocker;
    engine::Ref<engine::Button> clubTypeButton, detailViewButton, _spinAxisToggleButton;
    engine::Ref<engine::SceneObject> heatMapPanel, offlineAxisPanel;

    void Init(simulation::CGameManager* cGameManager, simulation::FlightsModel* flightDataStorage,
              simulation::CBallFlightManager* ballFlightManager, simulation::GameTypeModel* gameTypeModel,
              simulation::GameModel* gameModel, GameUIHolder* gameUiHolder,
              simulation::FlightsController* flightsController);
    /// Initialises the tiles for the game mode.
    void SetPanels();

    /// 1-based number of the selected shot; 0 when none.
    int selectedShot = 0;
    [[nodiscard]] int SelectedShot() const { return selectedShot; }
    /// Selects a shot (limited to 1..number of shots) and lets the tracers follow.
    void SelectShot(int shotNumber);

    bool isMainDistanceTotalDistance = true;
    bool isAvgTotalDisplay = true;
    float lastKnownGoodAvgDistance = 0.0f;
    float lastKnownGoodAvgCarry = 0.0f;
    bool animationIsRequested = false;
    bool totalDistanceVisualReset = false;
    engine::Color defColor = engine::Color::White();
    std::shared_ptr<simulation::TFlightData> mostRecentFlight;

    /// Counts up every tile of the selected shot and draws its line graph (end of the fade-in).
    void AnimateData();
    void ResetDials();
    void ResetDials(bool resetAvgDisplays);
    void ResetDialsAfterReplay();
    void NewSession();
    /// Refreshes the panel after a shot was deleted and reports the deletion once.
    void ResetDisplayAfterDeleteShot();
    void UpdateShotDials();
    void UpdateDistanceDisplay(const simulation::TFlightData* flight);
    void UpdateAvgDisplay(bool animate);
    void SetDisplayForAvg(bool allowRequestedAnimation);
    void OnPrevShotButtonClick();
    void OnNextShotButtonClick();
    void ReplayShot();
    void DeleteSelectedShot();
    void OnMainDistanceSettingChanged(bool isTotal);
    void OnBallSpinSettingChanged(bool isSpinAxis);
    /// Flips the in-game spin display between back and side spin and spin axis and total spin.
    void OnSpinAxisToggleButtonClick();
    /// The blocker follows the club: shown while no club is chosen.
    void OnClubSelected(const simulation::ClubInfo& clubInfo);
    /// The newer edition's detail view (true) or overview; the choice is kept for the next range.
    void ToggleBottomNumericPanel(bool toogleDetailView);
    /// The view the edition and mode call for: in the newer edition's practice the stored one, in
    /// the first edition the overview.
    void RestoreBottomView();
    /// Whether the detail view is the one shown.
    [[nodiscard]] bool IsDetailViewShown() const { return _detailViewShown; }
    /// The stored bottom-panel choice: true for the detail view.
    [[nodiscard]] static bool StoredDetailView();
    void ForceDistanceDisplayZero(bool force) { totalDistanceVisualReset = force; }
    /// Unsubscribes from the game manager's shot events.
    void Clean();

    [[nodiscard]] std::vector<std::shared_ptr<simulation::TFlightData>> GetShotsHistory() const;
    /// Raised after the user deleted a shot.
    std::function<void()> OnRemovedShot;
    void BlockButtonsDuringShot(bool block);
    [[nodiscard]] bool AreButtonsBlocked() const { return _buttonsBlocked; }
    /// Redraws the session's line graphs with the selected shot highlighted.
    void DrawLines();
    /// The static panel of the device edition in use.
    [[nodiscard]] NumericDisplayStatic* EditionStaticPanel() const;
    [[nodiscard]] std::string ShotNumberText() const;
    [[nodiscard]] GameUIHolder* Holder() const { return _gameUiHolder; }

    [[nodiscard]] int DialResets() const { return _dialResets; }
    /// Number of deletions reported through `OnRemovedShot`.
    [[nodiscard]] int RemovedShotsReported() const { return _removedShotsReported; }
    [[nodiscard]] int LinesDrawn() const { return _linesDrawn; }
    [[nodiscard]] bool IsFollowingFlight() const { return _isUpdateDistancePanel; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    void OnShotStarted();
    void OnShotEnded();
    void RefreshShotNumber();
    void ShowTilesAtOnce(const simulation::TFlightData& flight);
    void RestartClubSpeed();
    engine::Routine ClubSpeedStep();
    void SelectTracer(int shot);
    [[nodiscard]] std::shared_ptr<simulation::TFlightData> FlightAtSelection() const;
    void WireButtons();
    [[nodiscard]] bool IsClubUndefined() const;
    void ApplyBottomView(bool toogleDetailView);

    engine::Ref<simulation::CGameManager> _cGameManager;
    simulation::FlightsModel* _flightsModel = nullptr;
    simulation::CBallFlightManager* _ballFlightManager = nullptr;
    simulation::GameTypeModel* _gameTypeModel = nullptr;
    simulation::GameModel* _gameModel = nullptr;
    GameUIHolder* _gameUiHolder = nullptr;
    simulation::FlightsController* _flightsController = nullptr;
    engine::SubscriptionId _shotStartedHandle = 0;
    engine::SubscriptionId _shotEndedHandle = 0;
    engine::SubscriptionId _mainDistanceHandle = 0;
    engine::SubscriptionId _ballSpinHandle = 0;
    engine::Ref<GameSettings> _settingsSource;
    engine::Ref<ClubPopUpManager> _clubSource;
    engine::SubscriptionId _clubChangedHandle = 0;
    bool _detailViewShown = false;
    engine::RoutineHandle _clubSpeedStep;
    bool _isUpdateDistancePanel = false;
    bool _isNewSession = false;
    bool _buttonsBlocked = false;
    bool _buttonsWired = false;
    int _dialResets = 0;
    int _linesDrawn = 0;
    int _removedShotsReported = 0;
};

} // namespace hud
