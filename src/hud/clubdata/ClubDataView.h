#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "hud/clubdata/ClubDataRules.h"
#include "simulation/clubs/ClubInfo.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine
{
class Button;
class CanvasGroup;
class Dropdown;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace device
{
class DervixInstructionsView;
}

namespace app
{
class ShowHideSlideAnimationController;
}

namespace device
{
struct DervixClubData;
}

namespace simulation
{
class FlightsModel;
class GameModel;
class GameTypeModel;
class IClubModel;
class TFlightData;
} // namespace simulation

namespace hud
{

class ArrowAnimation;
class ClubDataGraphView;
class ClubDataPanelAnimation;
class ClubDataLeftGraphicView;
class ClubDataRightGraphicView;
class GameUIHolder;
class NumericDisplayWideControl;
class OptimizerNumDetailPanel;

/// The first edition's club data screen: what the club did (speed, loft, attack, path, face) and
/// what the ball did (speed, launch, spin, descent with their optimal ranges, side), then the
/// flight (offline, carry, roll, total) with the trajectory graphs and a tile panel. Values count
/// up over `AnimateTime()`; the screen is refreshed by the game loop and on deletions.
class ClubDataView : public engine::Cloneable<ClubDataView, app::UIScreen>
{
  public:
    static constexpr std::string_view DataSourceKey = "ClubDataSourceKey";
    static constexpr std::string_view MorvaneSource = "MORVANE";
    static constexpr std::string_view DervixSource = "DERVIX";
    static constexpr std::string_view TirsksSource = "VUVI VIZIZUDI";
    /// How long the screen takes to slide in or out.
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr std::string_view RMotionSource = "R-MOTION";
    static constexpr float kUpdateFrequency = 0.5f;

    ClubDataView();
    ClubDataView(const ClubDataView& other);
    ~ClubDataView() override;

    /// Raised with the newest shot when the user deletes it; the flight manager deletes it.
    engine::Event<simulation::TFlightData&> DeleteFlightCallback;

    // Scene elements.
    engine::Ref<engine::CanvasGroup> _dataContent;
    engine::Ref<engine::SceneObject> _contentObject, _blockWindow, _spinner;
    engine::Ref<engine::Button> _deleteShotButton, _clubButton, _settingsButton, _dervixButton;
    engine::Ref<engine::Text> _dervixButtonLabel;
    /// The second device's instructions screen (the range's one, found by its name when not set).
    engine::Ref<device::DervixInstructionsView> _instructionsView;
    engine::Ref<engine::Dropdown> _dataSourceDropdown;
    engine::Ref<ClubDataLeftGraphicView> _leftGraphView;
    engine::Ref<ClubDataRightGraphicView> _rightGraphView;
    engine::Ref<ClubDataGraphView> _graphView;
    engine::Ref<engine::Text> _clubSpeed, _dynamicLoftValue, _angleOfAttackValue, _swingPathValue, _faceToPathValue;
    engine::Ref<engine::Text> _attackOfAngleStringValue, _swingPathStringValue, _faceToPathStringValue;
    engine::Ref<engine::Text> _ballSpeed, _launchAngle, _launchAngleOptimalRange, _backSpin, _backSpinOptimalRange,
        _descentAngle, _descentAngleOptimalRange, _sideAngle, _sideSpin, _sideSpinHeader, _sideSpinUnits;
    engine::Ref<engine::Image> _launchAngleBg, _backSpinBg, _descentAngleBg;
    engine::Ref<engine::Text> _offline, _carry, _roll, _total;
    engine::Ref<ArrowAnimation> _angleOfAttackArrow, _sideAngleArrow, _sideSpinArrow, _offlineArrow;
    engine::Ref<app::ShowHideSlideAnimationController> _showHideSlideAnimationController;
    engine::Ref<OptimizerNumDetailPanel> _bottomNumDetailPanelOptimizer;
    std::vector<engine::Ref<NumericDisplayWideControl>> clubDataViewWideControls;
    /// Panels that rise and fade in once the screen has slid in.
    std::vector<engine::Ref<ClubDataPanelAnimation>> _panelAnimations;

    void Init(OptimizerNumDetailPanel* bottomNumDetailPanelOptimizer, simulation::GameTypeModel* gameTypeModel,
              GameUIHolder* gameUiHolder, simulation::FlightsModel* flightDataStorage,
              simulation::IClubModel* clubModel, simulation::GameModel* gameModel);
    void Init();
    void ResetView();
    void SetClubButtonListener(std::function<void()> action);
    void Show() override;
    void Hide() override;
    void UpdateView();
    void UpdateClubData();
    void UpdateFlightData();
    void ResetTopData();
    void ResetBottomData(bool hide);
    void ToggleDeleteShotButton(bool isActive);
    void OnCurrentClubUpdated(const simulation::ClubInfo& clubInfo);
    void OnDeleteShotButtonClick();

    /// Hides every open slide-in panel.
    void OnCloseButtonClick();
    /// Pushes the second-device screen while the link is not running; no such screen is built.
    void OnDervixButtonClick();
    /// The Dervix button's label follows whether the second-device link runs.
    void UpdateReadyStatus();
    void OnDervixStatusChanged(bool status) { (void)status; UpdateReadyStatus(); }
    void OnDervixEnableStatusChanged(bool enabled) { (void)enabled; }
    /// Second-device club data for the newest shot: stored with the shot, then the top section
    /// counts up again. Ignored during a replay.
    void OnDervixDataReady(const device::DervixClubData& clubData);
    /// Shows the spinner while the link reads, then refreshes the screen.
    engine::Routine WaitForDervixData(float windowDuration);

    [[nodiscard]] bool IsClubSelected() const;
    [[nodiscard]] bool IsDervixSource() const { return false; }
    /// Whether the data-source dropdown's selected option is the outside sensor's.
    [[nodiscard]] bool IsTirskSource() const;
    [[nodiscard]] bool IsDervixInstructionsActive() const;
    [[nodiscard]] engine::SceneObject* ContentGO() const { return _contentObject.Get(); }
    [[nodiscard]] virtual float AnimateTime() const { return 1.0f; }
    [[nodiscard]] RangeColor LaunchAngleColor() const { return _colors[0]; }
    [[nodiscard]] RangeColor BackSpinColor() const { return _colors[1]; }
    [[nodiscard]] RangeColor DescentAngleColor() const { return _colors[2]; }
    [[nodiscard]] bool IsClubCountUpRunning() const { return _clubDataRoutine.IsRunning(); }
    [[nodiscard]] bool IsFlightCountUpRunning() const { return _flightDataRoutine.IsRunning(); }
    [[nodiscard]] bool IsDeleteButtonShown() const;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void LateUpdate() override;
    void OnDestroy() override;

    /// What a delete does after the event; the newer edition also redraws its heat map.
    virtual void DeleteShot();
    [[nodiscard]] virtual bool ColorsWideTiles() const { return true; }
    [[nodiscard]] virtual std::string_view SpeedWord() const { return "clubSpeed"; }
    [[nodiscard]] virtual std::string_view SelectionScreenName() const { return "DervixSelectionScreen"; }

    simulation::FlightsModel* _flightDataStorage = nullptr;
    simulation::GameModel* _gameModel = nullptr;
    GameUIHolder* _gameUiHolder = nullptr;
    simulation::IClubModel* _clubModel = nullptr;

  private:
    engine::Routine ClubDataCountUp();
    engine::Routine FlightDataCountUp();
    engine::Routine FadeTexts(std::vector<engine::Ref<engine::Text>> texts, float seconds);
    void UpdateOptimalRanges(int slot, engine::Text* rangeText, engine::Image* background, float value,
                             const std::optional<simulation::OptimalShotRanges>& ranges, RangeValue which);
    [[nodiscard]] bool IsContentActive() const;
    /// The in-game settings' spin-axis switch, read at each use; off without settings.
    [[nodiscard]] bool IsSpinAxisActive() const;

    simulation::GameTypeModel* _gameTypeModel = nullptr;
    simulation::ClubInfo _currentClubInfo;
    engine::SubscriptionId _clubHandle = 0;
    bool _inited = false;
    float _lastUpdateTime = 0.0f;
    engine::RoutineHandle _clubDataRoutine, _flightDataRoutine;
    RangeColor _colors[3] = {RangeColor::Grey, RangeColor::Grey, RangeColor::Grey};
    engine::Color _defaultTextColor, _greyColor, _greenColor, _redColor, _yellowColor;
};

/// The newer edition's club data screen: longer count-ups, no recolouring of wide tiles, and a
/// delete that redraws the heat map and resets the bottom and club-face panels.
class ClubDataViewDARudi : public engine::Cloneable<ClubDataViewDARudi, ClubDataView>
{
  public:
    [[nodiscard]] float AnimateTime() const override { return 1.5f; }
    void Hide() override;

  protected:
    void DeleteShot() override;
    [[nodiscard]] bool ColorsWideTiles() const override { return false; }
    [[nodiscard]] std::string_view SpeedWord() const override { return "totalSpeed"; }
    [[nodiscard]] std::string_view SelectionScreenName() const override { return "DervixSelectionScreenDARudi"; }
};

} // namespace hud
