/*
 * Runs a target-green round from the ball events. ApplySettings turns the target on, draws a
 * distance and places the green; BallReadyToHit draws again for the next ball; BallEndedFlight
 * lets the green judge the ball, and the verdict comes back through SetBallHitResult. The distance
 * of the live round stays in _distance, while a replay moves only the green, which is how the
 * round can be resumed afterwards. ShutDown clears the setting and puts back the ground condition
 * saved by ApplySettings.
 */
#include "games/practice/greens/PracticeGreensController.h"

#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/scene/Transform.h"
#include "games/practice/area/IPracticeAreaController.h"
#include "games/practice/area/PracticeShotResult.h"
#include "games/practice/fairways/GolfFieldFairwaysView.h"
#include "games/practice/greens/DistanceToTargetView.h"
#include "games/practice/greens/GreenTargetView.h"
#include "games/practice/settings/PracticeGreensSettingsView.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/range/HitMissView.h"
#include "simulation/range/OfflinePanelTargetView.h"

#include <array>
#include <cmath>
#include <random>

namespace games::practice
{

namespace
{

using GrassType = simulation::GrassModel::GrassType;

/// Green sizes in yards, by field index.
constexpr std::array<float, 9> kFieldSizeYards{50.0f, 60.0f, 70.0f, 35.0f, 45.0f, 35.0f, 20.0f, 20.0f, 15.0f};

/// Uniform in [min, max], both ends included; the minimum itself when they are equal.
float UniformInclusive(float min, float max)
{
    // Written as a negation so that a reversed range or a NaN bound also returns min, instead of
    // giving the distribution a range it does not allow.
    if (!(max > min))
        return min;
    // Seeded once and kept between calls, so successive balls continue one random sequence.
    static std::mt19937 generator{std::random_device{}()};
    // The distribution excludes its upper bound, so the bound is moved to the next float above max
    // to make max itself reachable; the std::min below keeps that extra value from getting out.
    std::uniform_real_distribution<float> distribution(min, std::nextafter(max, max + 1.0f));
    return std::min(distribution(generator), max);
}

} // namespace

PracticeGreensController::PracticeGreensController(simulation::CGameManager* gameManager,
                                                   simulation::FlightsModel* flightsModel,
                                                   simulation::GameModel* gameModel, simulation::GrassModel* grassModel,
                                                   hud::GameUIHolder* uiHolder)
    : _gameManager(gameManager), _flightsModel(flightsModel), _gameModel(gameModel), _grassModel(grassModel),
      _uiHolder(uiHolder), _distanceSource(UniformInclusive)
{
}

// Must run before the other calls for views and coordinator to take part; every view may be
// missing, and later code checks each before use. The target stays off until a setting is applied.
void PracticeGreensController::Setup(IPracticeAreaController* mainController)
{
    _mainController = mainController;
    if (_uiHolder != nullptr)
    {
        _settingsView = _uiHolder->PracticeGreensSettingsView_.Get();
        _offlineTargetView = _uiHolder->OfflinePanelTargetView_.Get();
        _greenTargetView = _uiHolder->GreenTargetView_.Get();
        _hitMissView = _uiHolder->HitMissView_.Get();
        _distanceToTargetView = _uiHolder->DistanceToTargetView_.Get();
        _golfFieldView = _uiHolder->GolfFieldFairwaysView_.Get();
    }
    if (_settingsView != nullptr)
        _settingsView->Setup(mainController);
    _isTurnedOn = false;
}

bool PracticeGreensController::ApplySettings(const PracticeGreenSettings& settings)
{
    app::AppLog::Log(engine::Format("Target practice, applied settings, field: {0} distance: {1}",
                                    std::string(FieldName(settings.FieldType)), settings.MinDistance));
    // The stored setting starts out all default, so applying an all-default setting also returns
    // here and leaves the target off.
    if (settings == _settings)
        return false;

    _isTurnedOn = true;
    _settings = settings;
    HideBanner();
    _distance = GetRandomTargetDistance();
    SetupTargetDistance(_distance);
    if (_golfFieldView != nullptr)
        _golfFieldView->ShowRoughGameField(true);
    ShowDistanceView();

    // Only a condition of the user's own is remembered: a second apply finds the forced green.
    const GrassType current = _grassModel != nullptr ? _grassModel->CurrentGrassType() : GrassType::GRASS_TYPE_NORMAL;
    if (current != GrassType::GRASS_TYPE_GREEN)
        _savedGroundConditionSetting = current;
    // The settings view is preferred for changing the ground; the grass model is set directly just
    // when there is no such view.
    hud::GameSettings* gameSettings = _uiHolder != nullptr ? _uiHolder->GameSettingsView() : nullptr;
    if (gameSettings != nullptr)
        gameSettings->SetGroundConditionSuperSoft(true, GrassType::GRASS_TYPE_GREEN);
    else if (_grassModel != nullptr)
        _grassModel->SetGrassType(GrassType::GRASS_TYPE_GREEN);
    return true;
}

void PracticeGreensController::BallReadyToHit()
{
    if (_isReplay)
    {
        // Back from a replay: the green of this round returns, no new distance is drawn.
        SetupTargetDistance(_distance);
        _isReplay = false;
    }
    else
        SetupNextTargetDistance();
    HideBanner();
    ShowDistanceView();
}

void PracticeGreensController::BallStartedFlight()
{
    if (_gameModel != nullptr && _gameModel->IsReplay && _flightsModel != nullptr)
    {
        const hud::NumericDisplays* displays = _uiHolder != nullptr ? _uiHolder->NumericDisplaysView() : nullptr;
        // SelectedShot counts from 1, so 3 reads flights[2]. Zero, or a number beyond the list,
        // falls back to the most recent flight.
        const int selected = displays != nullptr ? displays->SelectedShot() : 0;
        const auto& flights = _flightsModel->RecentFlights();
        simulation::FlightsModel::FlightPtr flight;
        if (selected >= 1 && selected <= static_cast<int>(flights.size()))
            flight = flights[static_cast<std::size_t>(selected - 1)];
        else
            flight = _flightsModel->GetMostRecentFlight();
        // Uses the distance SetBallHitResult stored on the flight, so the green stands where it
        // stood for that shot. _distance is left alone for BallReadyToHit to return to.
        if (flight != nullptr)
            SetupTargetDistance(flight->targetDistance);
        _isReplay = true;
    }
    if (_distanceToTargetView != nullptr)
        _distanceToTargetView->Show(false, 0);
}

void PracticeGreensController::BallEndedFlight(engine::Transform& ballTransform)
{
    // The verdict arrives through SetBallHitResult before this call returns, provided the green
    // has a receiver and finds a detection service.
    if (_isTurnedOn && _greenTargetView != nullptr)
        _greenTargetView->CheckBall(ballTransform);
}

void PracticeGreensController::SetBallHitResult(bool hit)
{
    app::AppLog::Log(engine::Format("Target practice shot result: {0}", hit ? "True" : "False"));
    ShowHitOrMiss(_hitMissView, hit);
    // A replayed shot shows its banner again but must not be recorded twice, nor have its flight's
    // distance overwritten by that of the live round.
    if (_gameModel != nullptr && _gameModel->IsReplay)
        return;

    if (_flightsModel != nullptr)
        if (const auto flight = _flightsModel->GetMostRecentFlight())
            flight->targetDistance = _distance;

    RecordLastShotResult(hit, _distance, _mainController, "target-green");
}

// Removes before creating, because the green view would otherwise lose its reference to the old
// green and leave it in the scene. Does not change _distance, so callers that start a new round
// store it themselves.
void PracticeGreensController::SetupTargetDistance(float yards)
{
    if (_greenTargetView != nullptr)
    {
        _greenTargetView->RemoveTarget();
        _greenTargetView->CreateTarget(_settings.FieldType, yards, this);
    }
    if (_offlineTargetView != nullptr)
    {
        _offlineTargetView->RemoveTarget();
        _offlineTargetView->CreateTarget(_settings.FieldType, yards);
    }
    if (_mainController != nullptr)
        _mainController->UpdateTargetInfo(_settings.FieldType, yards);
}

float PracticeGreensController::GetRandomTargetDistance()
{
    return _distanceSource(_settings.MinDistance, _settings.MaxDistance);
}

void PracticeGreensController::SetupNextTargetDistance()
{
    _distance = GetRandomTargetDistance();
    SetupTargetDistance(_distance);
}

void PracticeGreensController::ShutDown()
{
    _isTurnedOn = false;
    // Back to defaults, so that applying the same setting after a shutdown counts as a change;
    // otherwise ApplySettings would return early and the target would stay off.
    _settings = {};
    if (_greenTargetView != nullptr)
        _greenTargetView->RemoveTarget();
    if (_offlineTargetView != nullptr)
        _offlineTargetView->RemoveTarget();
    if (_golfFieldView != nullptr)
        _golfFieldView->ShowRoughGameField(false);
    hud::GameSettings* gameSettings = _uiHolder != nullptr ? _uiHolder->GameSettingsView() : nullptr;
    if (gameSettings != nullptr)
        gameSettings->SetGroundConditionSuperSoft(false, _savedGroundConditionSetting);
    else if (_grassModel != nullptr)
        _grassModel->SetGrassType(_savedGroundConditionSetting);
    if (_distanceToTargetView != nullptr)
        _distanceToTargetView->Show(false, 0);
}

void PracticeGreensController::ShowDistanceView()
{
    if (_distanceToTargetView == nullptr)
        return;
    // Decided by the bounds and not by IsRandomizerActive: with equal bounds the label stays
    // hidden even if that flag is set.
    const bool randomized = !_settings.IsFixedDistance();
    const float shown = app::UnitsConverter::Instance().GetDistance(_distance);
    // Halves round to the even number, so 150.5 shows as 150 and 151.5 as 152.
    _distanceToTargetView->Show(randomized, engine::rounding::RoundHalfEvenToInt(shown));
}

void PracticeGreensController::HideBanner()
{
    if (_hitMissView != nullptr)
        _hitMissView->HideAll();
}

engine::Vector3 PracticeGreensController::GetFieldSize(PracticeAreaFieldType field)
{
    const int index = ToIndex(field);
    // Guards the table look-up: an index outside 0 to 8 gets unit scale instead of reading past
    // the array.
    if (index < 0 || index >= static_cast<int>(kFieldSizeYards.size()))
        return engine::Vector3::One();
    const float size = app::UnitsConverter::Instance().GetDistance(kFieldSizeYards[static_cast<std::size_t>(index)]);
    return {size, size, 1.0f};
}

} // namespace games::practice
