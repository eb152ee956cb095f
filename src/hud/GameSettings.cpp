#include "hud/GameSettings.h"

#include "engine/scene/SceneObject.h"

#include "accounts/LoginManager.h"
#include "app/settings/UserIngameSettings.h"
#include "app/settings/UserSettings.h"
#include "data/User.h"
#include "device/service/IMorvaneSW.h"
#include "hud/GameUIHolder.h"
#include "simulation/flight/WeatherManager.h"
#include "simulation/game/RangeDevice.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/game/services/CameraService.h"
#include "simulation/range/TracerManager.h"

namespace hud
{

namespace
{

// The logged-in user's range settings, or the defaults for a guest.
app::UserIngameSettings LoadUserSettings()
{
    if (accounts::LoginManager::IsUserLoggedIn())
    {
        if (const data::User* user = accounts::LoginManager::CurrentUserData())
            return user->Settings().IngameSettings().GetCopy();
    }
    return app::UserIngameSettings();
}

GameSettings::TracerSetting ToTracerSetting(app::Tracers tracers)
{
    switch (tracers)
    {
    case app::Tracers::Shots5:
        return GameSettings::TracerSetting::Shots5;
    case app::Tracers::Shots50:
        return GameSettings::TracerSetting::Shots50;
    default:
        return GameSettings::TracerSetting::SingleShot;
    }
}

simulation::CGolfCamera::CAMERA_BEHAVIOR FlightCamera(app::CameraAngles angle)
{
    using Behavior = simulation::CGolfCamera::CAMERA_BEHAVIOR;
    switch (angle)
    {
    case app::CameraAngles::Dynamic:
        return Behavior::CAMERA_LAND_DYNAMIC;
    case app::CameraAngles::Downrange:
        return Behavior::CAMERA_STATIC_DOWNRANGE;
    case app::CameraAngles::FollowBall:
        return Behavior::CAMERA_FOLLOW_BEHIND_BALL;
    case app::CameraAngles::Degree45:
        return Behavior::CAMERA_45_DEGREES;
    default:
        return Behavior::CAMERA_STATIC_USER_PERSPECTIVE;
    }
}

} // namespace

void GameSettings::Init(simulation::GameTypeModel* gameTypeModel, simulation::GameModel* gameModel,
                        simulation::GrassModel* grassModel, simulation::WeatherManager* weatherManager,
                        simulation::CameraService* cameraService, GameUIHolder* gameUiHolder)
{
    _gameTypeModel = gameTypeModel;
    _gameModel = gameModel;
    _grassModel = grassModel;
    _weatherManager = weatherManager;
    _cameraService = cameraService;
    _gameUiHolder = gameUiHolder;
}

void GameSettings::Initialize()
{
    const device::IMorvaneSW* service = simulation::RangeDevice::Service();
    if (service == nullptr || !service->IsConnected())
    {
        if (_gameModel != nullptr)
            _gameModel->IsShutDown = true;
        return;
    }
    const app::UserIngameSettings settings = LoadUserSettings();
    _isLefty = settings.IsLefty;
    _isDispersionDistanceTotal = settings.IsDispersionCirclesTotal;
    _dispersionCirclesEnabled = settings.IsDispersionCircles;
    _grassType = settings.GroundCondition;
    if (_grassModel != nullptr)
        _grassModel->SetGrassType(_grassType);
    if (_weatherManager != nullptr)
    {
        _weatherManager->SetAltitude(static_cast<float>(settings.Altitude.Value));
        _weatherManager->SetTemp(static_cast<float>(settings.Temperature.Value));
        _weatherManager->SetHumidity(settings.Humidity);
        _weatherManager->SetWindDirection(settings.WindDirection);
        _weatherManager->SetWindSpeed(settings.WindSpeed);
    }
    if (_cameraService != nullptr && _gameTypeModel != nullptr)
    {
        const auto type = static_cast<std::size_t>(_gameTypeModel->CurrentGameType());
        const app::CameraAngles angle = type >= 1 && type <= settings.CameraAnglesArray.size()
                                            ? settings.CameraAnglesArray[type - 1].Value
                                            : app::CameraAngles::FirstPerson;
        _cameraService->ChangeCameraMode(FlightCamera(angle), false);
    }
    SetTracerSetting(ToTracerSetting(settings.Tracer));
    _initialized = true;
}

void GameSettings::UpdateHandnessValue(bool isLefty)
{
    _isLefty = isLefty;
    OnHandnessChanged.Invoke(isLefty);
}

void GameSettings::SetGroundConditionSuperSoft(bool block, simulation::GrassModel::GrassType type)
{
    _grassType = type;
    _groundBlocked = block;
    if (_grassModel != nullptr)
        _grassModel->SetGrassType(type);
}

int GameSettings::AmountOf(TracerSetting setting)
{
    switch (setting)
    {
    case TracerSetting::Shots5:
        return 5;
    case TracerSetting::Shots50:
        return 50;
    default:
        return 2147483647;
    }
}

void GameSettings::SetTracerSetting(TracerSetting setting)
{
    _tracerAmount = AmountOf(setting);
    if (_gameUiHolder == nullptr)
        return;
    if (simulation::TracerManager* tracers = _gameUiHolder->Tracers())
        tracers->ChangeTracerDisplay(_tracerAmount);
}

void GameSettings::SetDispersionDistanceTotal(bool isTotal)
{
    if (_isDispersionDistanceTotal == isTotal)
        return;
    _isDispersionDistanceTotal = isTotal;
    if (OnDispersionDistanceSettingChanged)
        OnDispersionDistanceSettingChanged();
}

void GameSettings::OnGameShutDown()
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return;
    if (const data::User* user = accounts::LoginManager::CurrentUserData())
        OnHandnessChanged.Invoke(user->Settings().IsLefty);
}

void GameSettings::SetRangeMarkersToggle(engine::SceneObject* markers, std::string header)
{
    _rangeMarkers = markers;
    _rangeMarkersHeader = std::move(header);
}

void GameSettings::EnableCenterline(bool interactable, bool value)
{
    _centerlineBlocked = !interactable;
    _centerlineEnabled = value;
    if (engine::SceneObject* line = _centerLine.Get())
        line->SetActive(value);
}

void GameSettings::SetCenterlineObject(engine::SceneObject* centerLine)
{
    _centerLine = centerLine;
}

void GameSettings::SetRangeMarkersShown(bool shown)
{
    if (engine::SceneObject* markers = _rangeMarkers.Get())
        markers->SetActive(shown);
}

} // namespace hud
