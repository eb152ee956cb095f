#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

#include <functional>
#include <memory>

namespace engine
{
class Button;
class SceneObject;
} // namespace engine

namespace app
{
class ShowHideSlideAnimationController;
}

namespace simulation
{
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
class LineGraphManager;
class NumericData;
class NumericDisplays;

/// The full-screen numeric panel of the first device edition, opened from the pause menu: the
/// newest shot on large tiles, the averages and the newest shots' line graphs.
class NumericDisplayStatic : public engine::Cloneable<NumericDisplayStatic, app::UIScreen>
{
  public:
    static constexpr int maxYardage = 400;

    engine::Ref<engine::SceneObject> _bgObj;
    engine::Ref<engine::Button> _button;
    engine::Ref<NumericData> backSpin, launchAngle, ballSpeed, clubSpeed, sideAngle, sideSpin, mainDistanceDisplay,
        secondaryDistanceDisplay, avgTotal, avgCarry, offline, spinAxis, totalSpin;
    engine::Ref<engine::Button> deleteShotButton;
    engine::Ref<LineGraphManager> lineGraphManager;
    engine::Ref<app::ShowHideSlideAnimationController> _showHideSlideAnimationController;

    bool isMainDistanceTotalDistance = true;
    bool isAvgTotalDisplay = true;
    bool animationIsRequested = false;
    float lastKnownGoodAvgDistance = 0.0f;
    float lastKnownGoodAvgCarry = 0.0f;
    engine::Color defColor = engine::Color::White();
    std::shared_ptr<simulation::TFlightData> mostRecentFlight;

    void Init(simulation::CGameManager* cGameManager, simulation::FlightsModel* flightDataStorage,
              simulation::CBallFlightManager* ballFlightManager, simulation::GameModel* gameModel,
              GameUIHolder* gameUiHolder, simulation::GameTypeModel* gameTypeModel,
              simulation::FlightsController* flightsController);
    /// Sets up the line graphs (for the edition's panel only).
    void Initialize();
    void Show() override;
    void Hide() override;
    void AnimateData();
    virtual void ResetDials();
    void ResetDials(bool resetAvglDisplays);
    void NewSession();
    void OnMainDistanceSettingChanged(bool isTotal);
    virtual void OnBallSpinSettingChanged(bool isSpinAxis);
    void SetAvgTotalDisplay(bool isTotalActive);
    void ToggleAverageDisplay();
    void ToggleDeleteShot(bool isActive);
    void DrawLines();
    void DeleteCurrentShot();
    void SetClubButtonListener(std::function<void()> action);
    void Clean();
    [[nodiscard]] bool IsActive() const;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void FixedUpdate() override;
    void OnDestroy() override;
    /// The tiles only the newer edition has.
    virtual void InitializeEditionTiles() {}
    virtual void AnimateEditionTiles(const simulation::TFlightData& /*flight*/) {}
    void SetDisplayForAvg(bool allowRequestedAnimation);
    void UpdateDistanceDisplay(const simulation::TFlightData* flight);

    simulation::FlightsModel* _flightDataStorage = nullptr;
    simulation::GameModel* _gameModel = nullptr;

  private:
    engine::Routine AnimateLater();

    engine::Ref<simulation::CGameManager> _cGameManager;
    simulation::CBallFlightManager* _ballFlightManager = nullptr;
    GameUIHolder* _gameUiHolder = nullptr;
    simulation::GameTypeModel* _gameTypeModel = nullptr;
    simulation::FlightsController* _flightsController = nullptr;
    engine::SubscriptionId _shotStartedHandle = 0;
    engine::SubscriptionId _shotEndedHandle = 0;
    bool _isUpdateDistancePanel = false;
    bool _isUpdateDistancePanelOnce = false;
    bool _isNewSession = false;
    bool _deleteWired = false;
};

/// The numeric panel of the newer edition: the first edition's tiles plus height, descent, shot
/// score, smash factor, club path, face to path and face to target, and a club-face picture
/// whose arrows turn by the club angles.
class NumericDisplayStaticDARudi : public engine::Cloneable<NumericDisplayStaticDARudi, NumericDisplayStatic>
{
  public:
    engine::Ref<NumericData> descent, maxHeight, shotScore, smashFactor, clubPath, faceToPath, faceToTarget;
    engine::Ref<engine::SceneObject> FaceToTargetArrow, ClubPathArrow, FaceToPathArrow, FaceToPathAxle, ClubFace1,
        ClubFace2, ClubFace3;

    using NumericDisplayStatic::ResetDials;
    void ResetDials() override;
    void OnBallSpinSettingChanged(bool isSpinAxis) override;
    /// Turns the club-face picture by the shot's club angles.
    void SetClubFace(const simulation::TFlightData& flight);

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void InitializeEditionTiles() override;
    void AnimateEditionTiles(const simulation::TFlightData& flight) override;
};

} // namespace hud
