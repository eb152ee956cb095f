#include "data/ApplicationDataManager.h"

#include "accounts/LoginManager.h"
#include "app/core/Messenger.h"
#include "app/log/AppLog.h"
#include "app/settings/UserSettings.h"
#include "data/SessionAndActivityManager.h"
#include "data/ShotFlightDataConverter.h"
#include "data/User.h"
#include "device/service/IMorvaneSW.h"
#include "engine/assets/Material.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/RangeDevice.h"

#include <chrono>

namespace data
{

ApplicationDataManager::ApplicationDataManager(simulation::CGameManager* cGameManager,
                                               simulation::ClubService* clubService)
    : _cGameManager(cGameManager), _clubService(clubService)
{
    CreateColorTracerArray();
    _saveHandler = [this](std::shared_ptr<simulation::TFlightData> flight) { MSNGR_SaveFlightData(std::move(flight)); };
    app::Messenger<std::shared_ptr<simulation::TFlightData>>::AddListener(app::MESSAGE_EVENTS::SHOT_COMPLETE,
                                                                          _saveHandler);
}

ApplicationDataManager::~ApplicationDataManager()
{
    // The handler must not outlive the manager it calls.
    app::Messenger<std::shared_ptr<simulation::TFlightData>>::RemoveListener(app::MESSAGE_EVENTS::SHOT_COMPLETE,
                                                                             _saveHandler);
}

void ApplicationDataManager::Init(simulation::CGameManager* cGameManager, simulation::ClubService* clubService)
{
    _cGameManager = cGameManager;
    _clubService = clubService;
}

std::string ApplicationDataManager::ESN() const
{
    const device::IMorvaneSW* service = simulation::RangeDevice::Service();
    std::string esn = service != nullptr ? service->ESN() : std::string();
    if (esn.empty())
        esn = PreviousESN().value_or(std::string());
    return esn;
}

std::optional<std::string> ApplicationDataManager::PreviousESN() const { return std::nullopt; }

std::int32_t ApplicationDataManager::GenerateLocalEsnID()
{
    using namespace std::chrono;
    auto id = static_cast<std::int32_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
    while (_localEsnIds.contains(id))
        ++id;
    _localEsnIds.insert(id);
    return id;
}

void ApplicationDataManager::CreateColorTracerArray()
{
    _tracerMaterials.clear();
    for (std::size_t i = 0; i < std::size(kTracerColors); ++i)
        _tracerMaterials.emplace_back(kTracerColors[i], engine::Material::Ribbon(std::string(kTracerMaterials[i])));
}

const simulation::TracerMaterial* ApplicationDataManager::GetTracerMaterialByIndex(int index) const
{
    if (_tracerMaterials.empty())
        return nullptr;
    if (index < 0)
        return &_tracerMaterials.front();
    return &_tracerMaterials[static_cast<std::size_t>(index) % _tracerMaterials.size()];
}

simulation::Color32 ApplicationDataManager::ConvertHexColorToRGB(std::string_view hexValue)
{
    return simulation::TracerMaterial::ParseHexColor(hexValue);
}

void ApplicationDataManager::SetPlayerHandednessIsLefty(bool isLefty, bool saveToDB)
{
    User* user = accounts::LoginManager::IsUserLoggedIn() ? accounts::LoginManager::CurrentUserData() : nullptr;
    if (user == nullptr)
    {
        _guestIsLefty = isLefty;
        return;
    }
    user->Settings().IsLefty = isLefty;
    if (!saveToDB)
        return;
    app::AppLog::Log(std::string("Save handedness: ") + (isLefty ? "L" : "R"));
    accounts::LoginManager::UpdateUser();
}

bool ApplicationDataManager::GetPlayerHandednessIsLefty() const
{
    const User* user = accounts::LoginManager::IsUserLoggedIn() ? accounts::LoginManager::CurrentUserData() : nullptr;
    return user != nullptr ? user->Settings().IsLefty : _guestIsLefty;
}

void ApplicationDataManager::MSNGR_SaveFlightData(std::shared_ptr<simulation::TFlightData> flight)
{
    if (!flight || !accounts::LoginManager::IsUserLoggedIn())
        return;
    const Shot shot = *Converters::ShotFlightDataConverter().Convert(*flight);
    SessionAndActivityManager::Instance().AddShotToCurrentSession(shot);
}

} // namespace data
