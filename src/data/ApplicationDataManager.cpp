/*
 * Saves completed shots and supplies device identity, handedness and tracer colours to other code.
 * The constructor builds the palette, subscribes to the shot-complete message and registers the
 * device providers; from then on a broadcast flight becomes a shot of the current session while a
 * user is logged in. Serial number and firmware are read on the main thread and cached under a
 * mutex for worker threads. The list of earlier serial numbers carries the key of its master
 * account, so a change of account makes it stop matching. Handedness goes to the signed-in user's
 * record, or to a member variable for a guest.
 */
#include "data/ApplicationDataManager.h"

#include "accounts/LoginManager.h"
#include "app/core/Messenger.h"
#include "app/log/AppLog.h"
#include "app/settings/UserSettings.h"
#include "data/DatabaseManager.h"
#include "data/SessionAndActivityManager.h"
#include "data/ShotFlightDataConverter.h"
#include "data/mapper/CurrentDevice.h"
#include "data/User.h"
#include "device/service/IMorvaneSW.h"
#include "engine/assets/Material.h"
#include "engine/core/MainThread.h"
#include "engine/storage/KeyValueStore.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/RangeDevice.h"
#include "simulation/game/services/ClubService.h"

#include <algorithm>
#include <ctime>
#include <iostream>

namespace data
{

ApplicationDataManager::ApplicationDataManager(simulation::CGameManager* cGameManager,
                                               simulation::ClubService* clubService)
    : _cGameManager(cGameManager), _clubService(clubService)
{
    CreateColorTracerArray();
    // The delegate is kept in a member because the destructor has to hand the same one to
    // RemoveListener.
    _saveHandler = [this](std::shared_ptr<simulation::TFlightData> flight) { MSNGR_SaveFlightData(std::move(flight)); };
    app::Messenger<std::shared_ptr<simulation::TFlightData>>::AddListener(app::MESSAGE_EVENTS::SHOT_COMPLETE,
                                                                          _saveHandler);
    // Records stamp the device they were made with: activities its firmware version, users and
    // sign-ins its serial number. The device service is the main thread's: a record written or
    // sent from a worker reads the values the main thread saw last.
    CurrentDevice::SetProviders([this] { return DeviceFact(_cachedEsn, [this] { return ESN(); }); },
                                [this] { return DeviceFact(_cachedFirmware, [this] { return FWVersion(); }); });
}

// The main thread runs the reader and refreshes the cache; other threads get the cached copy,
// which stays empty until the main thread has asked for that fact once.
std::string ApplicationDataManager::DeviceFact(std::string& cached, const std::function<std::string()>& read) const
{
    if (engine::MainThread::IsCurrent())
    {
        // The read happens before the lock is taken, so a worker waits only for a string copy and
        // not for the device service.
        std::string value = read();
        const std::lock_guard lock(_deviceFactsMutex);
        cached = value;
        return value;
    }
    const std::lock_guard lock(_deviceFactsMutex);
    return cached;
}

ApplicationDataManager::~ApplicationDataManager()
{
    // The handler and the device providers must not outlive the manager they call.
    CurrentDevice::SetProviders({}, {});
    app::Messenger<std::shared_ptr<simulation::TFlightData>>::RemoveListener(app::MESSAGE_EVENTS::SHOT_COMPLETE,
                                                                             _saveHandler);
}

void ApplicationDataManager::Init(simulation::CGameManager* cGameManager, simulation::ClubService* clubService)
{
    // Only the two pointers change here; the palette, the subscription and the ids handed out so
    // far carry over from one range to the next.
    _cGameManager = cGameManager;
    _clubService = clubService;
}

std::string ApplicationDataManager::ESN() const
{
    const device::IMorvaneSW* service = simulation::RangeDevice::Service();
    std::string esn = service != nullptr ? service->ESN() : std::string();
    // A device that reports an empty serial number is treated like no device: both fall back to
    // the account's earlier one.
    if (esn.empty())
        esn = PreviousESN().value_or(std::string());
    return esn;
}

namespace
{

// Who the serial-number list belongs to: the signed-in master account, or nobody.
std::string MasterAccountKey()
{
    // The key joins both ids, so Id 7 with MorvaneId "abc" gives "7/abc"; an empty key stands for
    // nobody.
    if (!accounts::LoginManager::IsUserLoggedIn())
        return {};
    const User* master = accounts::LoginManager::MasterUser();
    if (master == nullptr)
        master = accounts::LoginManager::CurrentUserData();
    return master != nullptr ? std::to_string(master->Id) + "/" + master->MorvaneId : std::string();
}

bool IsStoredId(std::int32_t id)
{
    // With the database closed, only the ids remembered in this run guard against reuse.
    if (!DatabaseManager::IsOpen())
        return false;
    // Shots and activities share one id space, so both tables are searched, and a single hit is
    // enough.
    const auto rows = DatabaseManager::TryExecuteQuery<std::int64_t>(
        "SELECT id FROM Shot WHERE id = ? UNION ALL SELECT id FROM Activity WHERE id = ? LIMIT 1;",
        {std::int64_t{id}, std::int64_t{id}}, [](const DbRow& row) { return row.GetInt64("id"); });
    return !rows.Rows.empty();
}

std::int64_t LocalWallClockSeconds()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is the offset east of UTC in seconds: two hours ahead of UTC, 1700000000 becomes
    // 1700007200.
    return static_cast<std::int64_t>(now) + local.tm_gmtoff;
}

} // namespace

std::optional<std::string> ApplicationDataManager::PreviousESN() const
{
    if (_userUsedESNs.empty() || _userUsedESNsOwner != MasterAccountKey())
        return std::nullopt;
    return _userUsedESNs.front();
}

std::string ApplicationDataManager::FWVersion() const
{
    const device::IMorvaneSW* service = simulation::RangeDevice::Service();
    return service != nullptr ? service->FWVersion() : std::string("NONE");
}

void ApplicationDataManager::SetPreviousUsedESNList(const std::vector<std::string>& esns)
{
    const std::string owner = MasterAccountKey();
    if (owner != _userUsedESNsOwner)
    {
        // A list for the same account is appended without removing duplicates, and the front
        // entry, the one PreviousESN returns, stays the same.
        _userUsedESNs.clear();
        _userUsedESNsOwner = owner;
    }
    _userUsedESNs.insert(_userUsedESNs.end(), esns.begin(), esns.end());
}

std::int32_t ApplicationDataManager::GenerateLocalEsnID()
{
    auto id = static_cast<std::int32_t>(LocalWallClockSeconds());
    // Two requests in the same second give neighbouring ids: if the first took 1000, the second
    // finds 1000 in the set and takes 1001. The set is asked first, which spares a query for ids
    // it knows, and it also covers ids whose rows are not written yet.
    while (_localEsnIds.contains(id) || IsStoredId(id))
        ++id;
    _localEsnIds.insert(id);
    return id;
}

void ApplicationDataManager::CreateColorTracerArray()
{
    // Clearing lets a repeated call rebuild the palette instead of doubling it. Pointers obtained
    // from GetTracerMaterialByIndex before that are no longer valid.
    _tracerMaterials.clear();
    // Colours and materials are paired by position, so both arrays must keep the same length and
    // order.
    for (std::size_t i = 0; i < std::size(kTracerColors); ++i)
        _tracerMaterials.emplace_back(kTracerColors[i], engine::Material::Ribbon(std::string(kTracerMaterials[i])));
}

const simulation::TracerMaterial* ApplicationDataManager::GetTracerMaterialByIndex(int index) const
{
    if (_tracerMaterials.empty())
        return nullptr;
    if (index < 0)
        return &_tracerMaterials.front();
    // With six entries, index 7 gives 7 % 6 = 1, the orange tracer. Negative values have returned
    // above, so the cast cannot wrap.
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
        // A guest's choice lives only in memory, whatever saveToDB says.
        _guestIsLefty = isLefty;
        return;
    }
    // Letter and flag are set together because GetPlayerHandednessIsLefty reads only the flag,
    // while the letter is the user row's own field.
    user->Dexterity = isLefty ? "L" : "R";
    user->Settings().IsLefty = isLefty;
    if (!saveToDB)
        return;
    std::cout << "Save hand to profile and DB" << std::endl;
    app::AppLog::Log("ApplicationDataManager: Update current profile handedness" + user->Dexterity);
    accounts::LoginManager::UpdateUser();
}

void ApplicationDataManager::AssignTracerColorsToTFlightData(std::vector<std::shared_ptr<simulation::TFlightData>>& flights) const
{
    // Past this check GetTracerMaterialByIndex cannot return null, which the dereferences below
    // rely on.
    if (_tracerMaterials.empty())
        return;
    if (_cGameManager != nullptr && _clubService != nullptr)
    {
        // The range's own rule, so a listed shot has the colour of its club's tracer.
        for (const auto& flight : flights)
        {
            if (flight != nullptr)
                flight->flightColor = GetTracerMaterialByIndex(_clubService->GetClubColorIndex(flight->ClubInfo))->color();
        }
        return;
    }
    // Outside the range: clubs in the order they first appear, the palette repeating after six.
    std::vector<std::string> clubs;
    for (const auto& flight : flights)
    {
        if (flight == nullptr)
            continue;
        const std::string club = flight->ClubInfo.UniqueId();
        auto position = std::find(clubs.begin(), clubs.end(), club);
        // insert may reallocate the vector, so its returned iterator replaces the old one.
        if (position == clubs.end())
            position = clubs.insert(clubs.end(), club);
        // The position in the list is the colour index: shots with clubs A, B, A get 0, 1, 0, and
        // a seventh club gets 6 % 6 = 0, the first club's colour.
        flight->flightColor = GetTracerMaterialByIndex(static_cast<int>(position - clubs.begin()))->color();
    }
}

void ApplicationDataManager::SetUserHandednessFromRegistration(bool isLefty)
{
    // Only the key-value store is written; the guest value in memory and a signed-in user's
    // settings stay as they are.
    engine::KeyValueStore::Instance().SetInt(kOfflineModeIsLeftyKey, isLefty ? 1 : 0);
    (void)engine::KeyValueStore::Instance().Save();
}

bool ApplicationDataManager::GetPlayerHandednessIsLefty() const
{
    const User* user = accounts::LoginManager::IsUserLoggedIn() ? accounts::LoginManager::CurrentUserData() : nullptr;
    return user != nullptr ? user->Settings().IsLefty : _guestIsLefty;
}

void ApplicationDataManager::StartSession() { SessionAndActivityManager::Instance().CreateNewSession(); }

void ApplicationDataManager::MSNGR_SaveFlightData(std::shared_ptr<simulation::TFlightData> flight)
{
    if (!flight || !accounts::LoginManager::IsUserLoggedIn())
        return;
    // The shared shot of the flight's id (in memory, stored, else new) with the flight's values.
    const std::shared_ptr<Shot> shot = Converters::ShotFlightDataConverter().Convert(*flight);
    SessionAndActivityManager::Instance().AddShotToSession(shot);
}

} // namespace data
