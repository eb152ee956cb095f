/*
 * Fills a panel of shot tiles from the newest flight in the flight store. Init keeps the
 * collaborators and titles the tiles, AnimateData counts a flight's numbers up, and FixedUpdate
 * polls the store for the distance tiles and the delete button. Flags carry state between these
 * steps: animationIsRequested lets the averages count up, _isUpdateDistancePanel and
 * _isUpdateDistancePanelOnce ask for a distance refresh, and _isNewSession holds back the old
 * flight's distances. The derived panel adds its tiles through InitializeEditionTiles and
 * AnimateEditionTiles, which Init and AnimateData call. Init must run before Initialize, which
 * hands the stored collaborators to the line graphs.
 */
#include "hud/numeric/NumericDisplayStatic.h"

#include "app/core/DeviceTypeUtility.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/settings/UnitsConverter.h"
#include "engine/core/EngineLog.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "hud/clubdata/ClubDataHooks.h"
#include "hud/numeric/LineGraphManager.h"
#include "hud/numeric/NumericData.h"
#include "hud/numeric/ShotTileValues.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/controllers/FlightsController.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"

namespace hud
{

namespace values = ShotTileValues;

namespace
{

std::string Localized(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

// A panel may leave a tile unassigned; a null tile is skipped. The value kind is stored before
// Initialize so that it is already in place when the tile is set up.
void InitTile(NumericData* tile, int maximum, std::string_view title, bool canCenter = false,
              std::string_view unit = {}, NumericData::ValueKind kind = NumericData::ValueKind::Whole)
{
    if (tile == nullptr)
        return;
    tile->valueKind = kind;
    tile->Initialize(0, maximum, title, unit, canCenter, "");
}

void SetActive(NumericData* tile, bool active)
{
    if (tile != nullptr)
        tile->Owner().SetActive(active);
}

// Sets an absolute angle, so repeated calls do not add up. The sign is flipped: 4 degrees becomes
// a z angle of -4, with x and y set to zero.
void Turn(engine::SceneObject* object, float degrees)
{
    if (object != nullptr)
        object->GetTransform().SetEulerAngles({0.0f, 0.0f, -degrees});
}

} // namespace

void NumericDisplayStatic::RemapReferences(const engine::CloneMap& map)
{
    app::UIScreen::RemapReferences(map);
    _bgObj = map.Remap(_bgObj);
    _button = map.Remap(_button);
    // The list holds the members' addresses, so each remapped reference is written back into its
    // member. A tile added to the class has to be added here too, or a clone keeps the reference
    // it was copied with.
    for (auto* tile : {&backSpin, &launchAngle, &ballSpeed, &clubSpeed, &sideAngle, &sideSpin, &mainDistanceDisplay,
                       &secondaryDistanceDisplay, &avgTotal, &avgCarry, &offline, &spinAxis, &totalSpin})
        *tile = map.Remap(*tile);
    deleteShotButton = map.Remap(deleteShotButton);
    lineGraphManager = map.Remap(lineGraphManager);
    _showHideSlideAnimationController = map.Remap(_showHideSlideAnimationController);
    // The listener added in Init captures the panel it was made for. Clearing the flag lets the
    // next Init wire this panel's own button to this panel.
    _deleteWired = false;
}

// The background object decides when one is assigned, otherwise the panel's own object does.
// Activity is taken from the hierarchy, so a switched-off parent counts as inactive.
bool NumericDisplayStatic::IsActive() const
{
    const engine::SceneObject* background = _bgObj.Get();
    return background != nullptr ? background->ActiveInHierarchy() : Owner().ActiveInHierarchy();
}

void NumericDisplayStatic::Init(simulation::CGameManager* cGameManager, simulation::FlightsModel* flightDataStorage,
                                simulation::CBallFlightManager* ballFlightManager, simulation::GameModel* gameModel,
                                GameUIHolder* gameUiHolder, simulation::GameTypeModel* gameTypeModel,
                                simulation::FlightsController* flightsController)
{
    // Must come before _cGameManager is overwritten: the stored handles belong to the old manager
    // and can only be given back to that one.
    Clean();
    _cGameManager = cGameManager;
    _ballFlightManager = ballFlightManager;
    _gameModel = gameModel;
    _gameUiHolder = gameUiHolder;
    _gameTypeModel = gameTypeModel;
    _flightsController = flightsController;
    const std::string speedUnit = app::UnitsConverter::CurrentSpeedUnits();
    InitTile(backSpin.Get(), values::kSpinMaxCap, Localized("Practice_BackSpin"));
    InitTile(launchAngle.Get(), values::kLaunchAngleMax, Localized("Practice_LaunchAngle"));
    InitTile(ballSpeed.Get(), values::SpeedMax(), Localized("Practice_BallSpeed"), false, speedUnit);
    InitTile(clubSpeed.Get(), values::SpeedMax(), Localized("Practice_ClubSpeed"), false, speedUnit);
    InitTile(sideAngle.Get(), values::kSideAngleMax, Localized("Practice_SideAngle"), true);
    InitTile(sideSpin.Get(), 5000, Localized("Practice_SideSpin"), true);
    // The titles of the two distance tiles hold only until OnMainDistanceSettingChanged further
    // down, which initializes both again to suit the total or carry setting.
    InitTile(mainDistanceDisplay.Get(), maxYardage, Localized("Menu_Total") + " " + Localized("Menu_Distance"));
    InitTile(secondaryDistanceDisplay.Get(), maxYardage, Localized("Menu_Carry"));
    InitTile(avgTotal.Get(), maxYardage, Localized("Menu_AvgTotal"));
    InitTile(avgCarry.Get(), maxYardage, Localized("Menu_AvgCarry"));
    InitTile(spinAxis.Get(), 360, Localized("Practice_SpinAxis"), true);
    InitTile(totalSpin.Get(), values::kSpinMaxCap, Localized("Practice_TotalSpin"));
    SetDisplayForAvg(true);
    InitTile(offline.Get(), maxYardage, app::UnitsConverter::Instance().GetUnits("Units_OfflineYards"));
    InitializeEditionTiles();
    ToggleDeleteShot(false);
    ResetDials();
    OnMainDistanceSettingChanged(isMainDistanceTotalDistance);
    // Init can run more than once on the same panel. Without this guard each run would add another
    // listener, and one click would then call DeleteCurrentShot several times.
    if (!_deleteWired)
    {
        _deleteWired = true;
        if (engine::Button* button = deleteShotButton.Get())
            button->onClick.AddListener([this] { DeleteCurrentShot(); });
    }
    if (cGameManager != nullptr)
    {
        // Between these two events FixedUpdate refreshes the distance tiles on every step, so they
        // follow the ball. Both callbacks capture this panel, which is why OnDestroy has to
        // unsubscribe them through Clean.
        _shotStartedHandle = cGameManager->OnShotStarted.Subscribe([this] { _isUpdateDistancePanel = true; });
        _shotEndedHandle = cGameManager->OnShotEnded.Subscribe([this] { _isUpdateDistancePanel = false; });
    }
    _flightDataStorage = flightDataStorage;
}

// Relies on Init having stored the tracer holder, the flight store and the ball flight manager. A
// missing game manager is only logged, and the graphs are still set up.
void NumericDisplayStatic::Initialize()
{
    if (_cGameManager.Get() == nullptr)
        engine::EngineLog::Write(engine::LogLevel::Info, "NULLLLLL");
    if (LineGraphManager* graphs = lineGraphManager.Get())
        graphs->Initialize(false, _gameUiHolder != nullptr ? _gameUiHolder->Tracers() : nullptr, _flightDataStorage,
                           _ballFlightManager);
}

// A handle of 0 means not subscribed. Zeroing both handles at the end makes a second call
// harmless, and if the manager reference yields null the handles are just dropped.
void NumericDisplayStatic::Clean()
{
    if (simulation::CGameManager* manager = _cGameManager.Get())
    {
        if (_shotStartedHandle != 0)
            manager->OnShotStarted.Unsubscribe(_shotStartedHandle);
        if (_shotEndedHandle != 0)
            manager->OnShotEnded.Unsubscribe(_shotEndedHandle);
    }
    _shotStartedHandle = 0;
    _shotEndedHandle = 0;
}

void NumericDisplayStatic::OnDestroy() { Clean(); }

void NumericDisplayStatic::Show()
{
    app::UIScreen::Show();
    if (auto* slide = _showHideSlideAnimationController.Get())
        slide->SlideFromRightShow(true, 0.5f);
    // Clears the previous numbers and animationIsRequested, so the tiles start empty and stay so
    // until AnimateLater fires.
    ResetDials();
    StartRoutine(AnimateLater());
}

// The flight is looked up after the wait, not when Show was called, so a shot stored within those
// 0.2 seconds is the one shown.
engine::Routine NumericDisplayStatic::AnimateLater()
{
    co_await engine::WaitForSeconds(0.2f);
    AnimateData();
}

void NumericDisplayStatic::Hide()
{
    if (auto* slide = _showHideSlideAnimationController.Get())
        slide->SlideFromRightShow(false, 0.5f);
    app::UIScreen::Hide();
}

// Shows one of the two average tiles and hides the other, yet writes a value to both. Does nothing
// while the panel is inactive; isAvgTotalDisplay keeps the choice for the next call.
void NumericDisplayStatic::SetDisplayForAvg(bool allowRequestedAnimation)
{
    if (!IsActive())
        return;
    SetActive(avgTotal.Get(), isAvgTotalDisplay);
    SetActive(avgCarry.Get(), !isAvgTotalDisplay);
    if (NumericData* tile = avgTotal.Get())
        tile->Initialize(0, maxYardage, Localized(isAvgTotalDisplay ? "Menu_AvgTotal" : "Menu_AvgCarry"), "", false,
                         "");
    // Counting needs the caller's permission and an AnimateData call since the last reset. The
    // visible tile then counts to a fresh average from the controller while the hidden one takes
    // the stored value. In all other cases both tiles show the stored averages at once.
    if (allowRequestedAnimation && animationIsRequested && _flightsController != nullptr)
    {
        if (isAvgTotalDisplay)
        {
            values::Count(avgTotal.Get(), _flightsController->GetAVGTotalDistance(), maxYardage, defColor);
            values::Show(avgCarry.Get(), lastKnownGoodAvgCarry, maxYardage, defColor);
        }
        else
        {
            values::Show(avgTotal.Get(), lastKnownGoodAvgDistance, maxYardage, defColor);
            values::Count(avgCarry.Get(), _flightsController->GetAVGTotalCarry(), maxYardage, defColor);
        }
        return;
    }
    values::Show(avgTotal.Get(), lastKnownGoodAvgDistance, maxYardage, defColor);
    values::Show(avgCarry.Get(), lastKnownGoodAvgCarry, maxYardage, defColor);
}

void NumericDisplayStatic::SetAvgTotalDisplay(bool isTotalActive)
{
    isAvgTotalDisplay = isTotalActive;
    SetDisplayForAvg(true);
}

void NumericDisplayStatic::ToggleAverageDisplay() { SetAvgTotalDisplay(!isAvgTotalDisplay); }

void NumericDisplayStatic::AnimateData()
{
    // Both flags are set before the activity check, so a request made while the panel is inactive
    // is remembered: FixedUpdate still refreshes the distances once, and a later
    // SetDisplayForAvg(true) may count up.
    animationIsRequested = true;
    _isUpdateDistancePanelOnce = true;
    mostRecentFlight = _flightDataStorage != nullptr ? _flightDataStorage->GetMostRecentFlight() : nullptr;
    if (!IsActive())
        return;
    // With no flight left, the stored averages go to zero and are shown without counting. The
    // other tiles are not touched here; clearing them is the job of ResetDials.
    if (mostRecentFlight == nullptr)
    {
        lastKnownGoodAvgDistance = 0.0f;
        lastKnownGoodAvgCarry = 0.0f;
        SetDisplayForAvg(false);
        return;
    }
    const simulation::TFlightData& f = *mostRecentFlight;
    values::Count(backSpin.Get(), f.backSpin, values::kSpinMaxCap, defColor);
    values::Count(launchAngle.Get(), f.launchAngle, values::kLaunchAngleMax, defColor);
    values::Count(ballSpeed.Get(), values::Speed(f.totalSpeedMPH), values::SpeedMax(), defColor);
    // The last two arguments give the width of the centre zone and switch it on. A side angle of
    // 1.0 lies within 1.5, so the tile shows the centre word in place of a number; side spin uses
    // 200 and spin axis 3 in the same way.
    values::Count(sideAngle.Get(), f.side, values::kSideAngleMax, defColor, 1.5f, true);
    values::Count(sideSpin.Get(), f.sideSpin, 5000, defColor, 200.0f, true);
    values::Count(totalSpin.Get(), f.totalSpin, values::kSpinMaxCap, defColor);
    values::Count(spinAxis.Get(), f.spinAxis, 360, defColor, 3.0f, true);
    AnimateEditionTiles(f);
    if (_flightsController != nullptr)
    {
        // Stored before SetDisplayForAvg runs, because that call reads these fields for the hidden
        // tile, or for both tiles when nothing counts up.
        lastKnownGoodAvgDistance = _flightsController->GetAVGTotalDistance();
        lastKnownGoodAvgCarry = _flightsController->GetAVGTotalCarry();
    }
    SetDisplayForAvg(true);
    values::Count(offline.Get(), values::Distance(f.offline), values::kOfflineMaxCap, defColor);
    if (LineGraphManager* graphs = lineGraphManager.Get())
        graphs->CreateLineGraph(mostRecentFlight.get(), _gameModel != nullptr && _gameModel->IsReplay);
    DrawLines();
    values::Count(clubSpeed.Get(), values::ClubSpeed(f), values::SpeedMax(), values::ClubSpeedColor(f, defColor));
}

// Leaves the average tiles alone, and also clears _isNewSession and animationIsRequested. Code
// that wants either flag set has to set it after this call.
void NumericDisplayStatic::ResetDials()
{
    _isNewSession = false;
    animationIsRequested = false;
    for (NumericData* tile :
         {backSpin.Get(), launchAngle.Get(), ballSpeed.Get(), clubSpeed.Get(), sideAngle.Get(), sideSpin.Get(),
          offline.Get(), spinAxis.Get(), totalSpin.Get(), mainDistanceDisplay.Get(), secondaryDistanceDisplay.Get()})
        values::ResetTile(tile);
    if (LineGraphManager* graphs = lineGraphManager.Get())
    {
        graphs->DisableAllLines();
        graphs->ResetReplayCurve();
    }
}

// Resets and then refills: the closing AnimateData plays the newest flight again and sets
// animationIsRequested once more. With the argument true, the averages are first read anew and
// shown without counting.
void NumericDisplayStatic::ResetDials(bool resetAvglDisplays)
{
    ResetDials();
    if (resetAvglDisplays)
    {
        if (_flightsController != nullptr)
        {
            lastKnownGoodAvgDistance = _flightsController->GetAVGTotalDistance();
            lastKnownGoodAvgCarry = _flightsController->GetAVGTotalCarry();
        }
        SetDisplayForAvg(false);
    }
    AnimateData();
}

void NumericDisplayStatic::FixedUpdate()
{
    if (_flightDataStorage == nullptr)
        return;
    mostRecentFlight = _flightDataStorage->GetMostRecentFlight();
    if (auto* button = deleteShotButton.Get())
    {
        // The challenges keep every shot: they score each one.
        const bool challenge =
            _gameTypeModel != nullptr && simulation::IsChallengeMode(_gameTypeModel->CurrentGameType());
        // Evaluated on each step once a flight store is set, so it overrides whatever
        // ToggleDeleteShot chose before. It runs ahead of the null return below, which lets the
        // button vanish when no flight remains.
        const bool show = mostRecentFlight != nullptr && mostRecentFlight->dataIsNotDeleted && _gameModel != nullptr &&
                          _gameModel->IsReplayAvailable && _flightDataStorage->IsLastFlightOk() && !challenge;
        button->Owner().SetActive(show);
    }
    if (mostRecentFlight == nullptr)
        return;
    // The one-time request is dropped only after a refresh has been made, so it stays pending
    // while there is no flight.
    if (_isUpdateDistancePanel || _isUpdateDistancePanelOnce)
    {
        // After NewSession the store may still return a flight of the last session; passing null
        // keeps its distances off the tiles until ResetDials clears the flag.
        UpdateDistanceDisplay(_isNewSession ? nullptr : mostRecentFlight.get());
        _isUpdateDistancePanelOnce = false;
    }
}

// Value and label swap together. With a total of 250 and a carry of 230, the main tile shows 250
// with the total label and the secondary one 230 with the carry label; when carry is the main
// distance, the two trade places. UpdateData is used, not a count-up, since this may run on every
// step of a shot.
void NumericDisplayStatic::UpdateDistanceDisplay(const simulation::TFlightData* flight)
{
    const values::Distances d = values::RoundedDistances(flight);
    const std::vector<std::string> carryLabel{Localized("BagMapping_Carry")};
    const std::vector<std::string> totalLabel{Localized("BagMapping_Total")};
    NumericData* main = mainDistanceDisplay.Get();
    NumericData* secondary = secondaryDistanceDisplay.Get();
    if (main != nullptr)
        main->UpdateData(static_cast<float>(isMainDistanceTotalDistance ? d.total : d.carry), maxYardage, defColor,
                         0.0f, false, isMainDistanceTotalDistance ? &totalLabel : &carryLabel);
    if (secondary != nullptr)
        secondary->UpdateData(static_cast<float>(isMainDistanceTotalDistance ? d.carry : d.total), maxYardage, defColor,
                              0.0f, false, isMainDistanceTotalDistance ? &carryLabel : &totalLabel);
}

// The order matters. ResetDials(true) ends in AnimateData, which can draw lines again, so the
// lines are deleted afterwards. It also clears _isNewSession, so that flag is set last.
void NumericDisplayStatic::NewSession()
{
    ResetDials(true);
    if (LineGraphManager* graphs = lineGraphManager.Get())
        graphs->DeleteLines();
    ToggleDeleteShot(false);
    _isNewSession = true;
}

// Changes titles and flags; the numbers follow at the next UpdateDistanceDisplay, which reads the
// same flag.
void NumericDisplayStatic::OnMainDistanceSettingChanged(bool isTotal)
{
    isMainDistanceTotalDistance = isTotal;
    if (NumericData* main = mainDistanceDisplay.Get())
        main->Initialize(0, maxYardage, Localized(isTotal ? "Menu_TotalDistance" : "Menu_CarryDistance"), "", false,
                         "");
    if (NumericData* secondary = secondaryDistanceDisplay.Get())
        secondary->Initialize(0, maxYardage, Localized(isTotal ? "Menu_Carry" : "Menu_Total"), "", false, "");
    // The averages follow the main distance, but only the flag changes here. The visible tile
    // switches at the next SetDisplayForAvg.
    isAvgTotalDisplay = isTotal;
}

// The tiles work in pairs: spin axis with total spin, or back spin with side spin. All four are
// reset, including the hidden pair, and get values again from the next AnimateData.
void NumericDisplayStatic::OnBallSpinSettingChanged(bool isSpinAxis)
{
    SetActive(spinAxis.Get(), isSpinAxis);
    SetActive(totalSpin.Get(), isSpinAxis);
    SetActive(backSpin.Get(), !isSpinAxis);
    SetActive(sideSpin.Get(), !isSpinAxis);
    for (NumericData* tile : {backSpin.Get(), sideSpin.Get(), spinAxis.Get(), totalSpin.Get()})
        values::ResetTile(tile);
}

void NumericDisplayStatic::ToggleDeleteShot(bool isActive)
{
    if (engine::Button* button = deleteShotButton.Get())
        button->Owner().SetActive(isActive);
}

void NumericDisplayStatic::DrawLines()
{
    if (LineGraphManager* graphs = lineGraphManager.Get())
        graphs->DrawLines(_flightDataStorage != nullptr ? _flightDataStorage->ShotsCount() : 0);
}

void NumericDisplayStatic::DeleteCurrentShot()
{
    // Asks the store again instead of using mostRecentFlight, which is only as recent as the last
    // FixedUpdate or AnimateData.
    const auto newest = _flightDataStorage != nullptr ? _flightDataStorage->GetMostRecentFlight() : nullptr;
    if (newest == nullptr || _ballFlightManager == nullptr)
        return;
    // Captures its own copy of the flight pointer, so the flight stays alive while the deletion
    // runs, even if the store lets go of it.
    const auto remove = [this, newest] { _ballFlightManager->DeleteShot(newest.get()); };
    // The newer edition's panel also brings its heat map, bottom tiles and club face up to date.
    if (dynamic_cast<NumericDisplayStaticDARudi*>(this) != nullptr && !app::DeviceTypeUtility::IsOriginalMorvane())
        ClubDataHooks::DeleteFromHud(_gameUiHolder, *newest, _flightDataStorage, remove);
    else
        remove();
}

// Adds to the listeners already there: calling this twice leaves both actions on the button.
// Without a button the action is dropped.
void NumericDisplayStatic::SetClubButtonListener(std::function<void()> action)
{
    if (engine::Button* button = _button.Get())
        button->onClick.AddListener(std::move(action));
}

// [SECTION] The newer edition

void NumericDisplayStaticDARudi::RemapReferences(const engine::CloneMap& map)
{
    // The base call handles the shared tiles and resets the delete wiring; only the tiles and dial
    // objects of this panel are left to do here.
    NumericDisplayStatic::RemapReferences(map);
    for (auto* tile : {&descent, &maxHeight, &shotScore, &smashFactor, &clubPath, &faceToPath, &faceToTarget})
        *tile = map.Remap(*tile);
    for (auto* object :
         {&FaceToTargetArrow, &ClubPathArrow, &FaceToPathArrow, &FaceToPathAxle, &ClubFace1, &ClubFace2, &ClubFace3})
        *object = map.Remap(*object);
}

void NumericDisplayStaticDARudi::InitializeEditionTiles()
{
    using Kind = NumericData::ValueKind;
    InitTile(maxHeight.Get(), maxYardage, Localized("Practice_MaxHeight"));
    InitTile(descent.Get(), values::kLaunchAngleMax, Localized("Practice_Descent"));
    InitTile(shotScore.Get(), maxYardage, Localized("Practice_ShotScore"));
    // Two decimals are needed because smash factors differ in the fraction: 1.41 and 1.48 would
    // look alike as whole numbers. The three club angles below get one decimal for the same
    // reason.
    InitTile(smashFactor.Get(), maxYardage, Localized("Practice_SmashFactor"), false, {}, Kind::TwoDecimals);
    InitTile(clubPath.Get(), maxYardage, Localized("NumericDisplay_ClubPath_Title"), false, {}, Kind::OneDecimal);
    InitTile(faceToPath.Get(), maxYardage, Localized("NumericDisplay_FaceToPath_Title"), false, {}, Kind::OneDecimal);
    InitTile(faceToTarget.Get(), maxYardage, Localized("NumericDisplay_FaceToTarget_Title"), false, {},
             Kind::OneDecimal);
}

// Called from AnimateData only when the panel is active and a flight exists, so the flight needs
// no check here. Heights go through the distance conversion, while the angles are passed on as
// stored.
void NumericDisplayStaticDARudi::AnimateEditionTiles(const simulation::TFlightData& f)
{
    values::Count(maxHeight.Get(), values::Distance(f.maxHeight), maxYardage, defColor);
    values::Count(descent.Get(), f.descentAngle, values::kLaunchAngleMax, defColor);
    values::Count(shotScore.Get(), f.shotScore, maxYardage, defColor);
    // Shown at once, unlike its neighbours, which count up.
    values::Show(smashFactor.Get(), f.smashFactor, 2, defColor);
    values::Count(clubPath.Get(), f.clubPath, 90, defColor);
    values::Count(faceToPath.Get(), f.faceToPath, 60, defColor);
    values::Count(faceToTarget.Get(), f.faceToTarget, 60, defColor);
    SetClubFace(f);
}

// The two arrows for club path and face to path take their own angles; the remaining five objects
// all follow the face-to-target angle. With path 2, face to path 3 and face to target 5, the z
// angles become -2, -3 and -5.
void NumericDisplayStaticDARudi::SetClubFace(const simulation::TFlightData& flight)
{
    for (engine::SceneObject* object : {FaceToTargetArrow.Get(), ClubPathArrow.Get(), FaceToPathArrow.Get(),
                                        FaceToPathAxle.Get(), ClubFace1.Get(), ClubFace2.Get(), ClubFace3.Get()})
        Turn(object, 0.0f);
    Turn(ClubPathArrow.Get(), flight.clubPath);
    Turn(FaceToPathArrow.Get(), flight.faceToPath);
    for (engine::SceneObject* object :
         {FaceToTargetArrow.Get(), FaceToPathAxle.Get(), ClubFace1.Get(), ClubFace2.Get(), ClubFace3.Get()})
        Turn(object, flight.faceToTarget);
}

// The base call resets the shared tiles, flags and graphs; this part then clears the added tiles
// and turns the dial objects back to zero, so no angle of the last shot remains.
void NumericDisplayStaticDARudi::ResetDials()
{
    NumericDisplayStatic::ResetDials();
    for (NumericData* tile : {descent.Get(), maxHeight.Get(), shotScore.Get(), smashFactor.Get(), clubPath.Get(),
                              faceToPath.Get(), faceToTarget.Get()})
        values::ResetTile(tile);
    for (engine::SceneObject* object : {FaceToTargetArrow.Get(), ClubPathArrow.Get(), FaceToPathArrow.Get(),
                                        FaceToPathAxle.Get(), ClubFace1.Get(), ClubFace2.Get(), ClubFace3.Get()})
        Turn(object, 0.0f);
}

// Does not call the base version, since that would reset all four spin tiles; only their
// visibility is switched.
void NumericDisplayStaticDARudi::OnBallSpinSettingChanged(bool isSpinAxis)
{
    // Unlike the first edition's panel, this one keeps the spin tiles' values.
    SetActive(spinAxis.Get(), isSpinAxis);
    SetActive(totalSpin.Get(), isSpinAxis);
    SetActive(backSpin.Get(), !isSpinAxis);
    SetActive(sideSpin.Get(), !isSpinAxis);
}

} // namespace hud
