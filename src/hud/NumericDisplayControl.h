#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace simulation
{
class ActivityContoller;
class CBallFlightManager;
class CGameManager;
class FlightsController;
class FlightsModel;
class GameModel;
class GameTypeModel;
class TFlightData;
} // namespace simulation

namespace hud
{

class GameUIHolder;
class HelpPopupPanel;

/// What the bottom panels hand to each of their tiles.
struct TileCollaborators
{
    simulation::CGameManager* cGameManager = nullptr;
    simulation::FlightsModel* flightDataStorage = nullptr;
    simulation::CBallFlightManager* ballFlightManager = nullptr;
    simulation::GameTypeModel* gameTypeModel = nullptr;
    simulation::GameModel* gameModel = nullptr;
    GameUIHolder* gameUiHolder = nullptr;
    simulation::FlightsController* flightsController = nullptr;
    simulation::ActivityContoller* activityController = nullptr;
};

/// A numeric tile of the bottom panels: a title, the value of one kind of shot value with its sign
/// arrow, a unit text and a help button. The value counts up over a second when the tile may
/// animate, else it is shown at once; values are magnitudes, the arrow carries the sign.
class NumericDisplayControl : public engine::Cloneable<NumericDisplayControl>
{
  public:
    enum class DisplayType : std::int32_t
    {
        LaunchAngle = 0,
        BackSpin = 1,
        DescentAngle = 2,
        MaxHeight = 3,
        SmashFactor = 4,
        BallSpeed = 5,
        ClubSpeed = 6,
        SideAngle = 7,
        SideSpin = 8,
        ClubPath = 9,
        FaceToPath = 10,
        FaceToTarget = 11,
        ShotScore = 12,
        ShotRemaining = 13,
        TotalSpin = 14,
        SpinAxis = 15,
    };

    DisplayType displayType = DisplayType::LaunchAngle;
    engine::Ref<engine::Text> titleText, valueText, valueArrow, UOMText;
    engine::Ref<engine::Button> helpButton;
    bool allowAnimation = false;

    /// Title, value "0" and an empty arrow.
    virtual void InitControl();
    virtual void Init(const TileCollaborators& collaborators, HelpPopupPanel* helpPopup);
    virtual void UpdateControl(const simulation::TFlightData& flight);
    virtual void UpdateControlBallSelected(const simulation::TFlightData& flight);
    virtual void UpdateShotsRemaining(int shotRemaining);
    /// Spin rule: which spin tiles show with spin axis on or off.
    virtual void ToggleSpinAxis(bool spinAxisOn);
    /// Opens the help popup on this tile's topic.
    virtual void ShowHelpPopup();
    /// Gives the help button one handler that opens the tile's help.
    void WireHelpButton();

    [[nodiscard]] bool IsCountingUp() const { return _countUp.IsRunning(); }
    [[nodiscard]] virtual bool IsWide() const { return false; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnEnable() override;

    /// The value text of algorithm "show value": count-up or at once.
    void ShowValue(const simulation::TFlightData& flight);
    void SetShown(float value);
    engine::Routine CountUp(float value);

    TileCollaborators _collaborators;
    HelpPopupPanel* _helpPopup = nullptr;

  private:
    engine::RoutineHandle _countUp;
    bool _pendingCountUp = false;
    float _pendingValue = 0.0f;
};

} // namespace hud
