#include "accounts/bag/EquipmentSyncManager.h"

#include "accounts/LoginManager.h"
#include "app/core/SoftwareVersion.h"
#include "app/log/AppLog.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/DatabaseManager.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "data/mapper/TableAccess.h"
#include "data/web/EquipmentApi.h"
#include "engine/format/Culture.h"
#include "engine/format/DateFormatter.h"
#include "engine/storage/KeyValueStore.h"
#include "simulation/clubs/Club.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>

namespace accounts
{
namespace
{

using data::DataEntry;
using data::OldApiBagModel;
using data::OldApiClubModel;
using data::TableAccess;
using data::UserBag;
using data::UserClub;
using data::UserClubInBag;

std::atomic<bool> isSyncInProgress{false};
std::atomic<bool> bagWasPulled{false};
// Raised by every `Reset` (log-out, another user): an answer of a run started before belongs to
// a user who is no longer current and must not touch any row.
std::atomic<unsigned> userGeneration{0};
std::atomic<unsigned> runGeneration{0};
// Written only by the run that holds the in-progress flag.
std::string userToken;
std::shared_ptr<data::User> user;

constexpr const char* kPrefix = "Pennatel SynchronizationManager: ";

/// Times closer than a second are the same time: the service keeps whole seconds.
bool EqualToTheSecond(const engine::DateTime& a, const engine::DateTime& b)
{
    return std::abs(a.SecondsSince(b)) < 1.0;
}

/// `a` is later than `b` by a second or more.
bool LaterBySecond(const engine::DateTime& a, const engine::DateTime& b) { return a.SecondsSince(b) >= 1.0; }

std::string FormatTime(const engine::DateTime& time)
{
    return engine::date_format::Format(time, "G", engine::Culture::Current());
}

std::string ModelText(const std::optional<std::string>& model)
{
    return model && *model != "NULL" ? *model : std::string();
}

std::string VersionKey(const data::User& forUser)
{
    return forUser.MorvaneId + EquipmentSyncManager::LastBagSyncUpdateVersionKey;
}

/// Writes the row (a bag made during the run has none yet, so it is inserted rather than lost).
void WriteRow(DataEntry& entry, const char* marker)
{
    try
    {
        const data::QueryStatus status = TableAccess::InsertOrUpdate(entry);
        if (!status.Ok)
            app::AppLog::LogError(std::string("EquipmentSyncManager: Exception during ") + marker +
                                  " method: the row was not written");
    }
    catch (const std::exception& exception)
    {
        app::AppLog::LogError(std::string("EquipmentSyncManager: Exception during ") + marker + " method " +
                              exception.what());
    }
}

std::int32_t UserId() { return user ? user->Id : 0; }

} // namespace

void EquipmentSyncManager::StartSyncEquipment()
{
    app::ThreadingUtilities::Run([] { SyncEquipment(); }, nullptr,
                                 [](std::exception_ptr error)
                                 {
                                     try
                                     {
                                         std::rethrow_exception(error);
                                     }
                                     catch (const std::exception& exception)
                                     {
                                         app::AppLog::LogException(exception);
                                     }
                                     catch (...)
                                     {
                                         app::AppLog::LogError("EquipmentSyncManager: unknown failure of a run");
                                     }
                                 });
}

void EquipmentSyncManager::Reset()
{
    bagWasPulled = false;
    ++userGeneration;
}

bool EquipmentSyncManager::EndIfStale()
{
    if (runGeneration.load() == userGeneration.load())
        return false;
    app::AppLog::Log(std::string(kPrefix) + "the equipment answer of a user who is no longer signed in was dropped");
    user.reset();
    userToken.clear();
    isSyncInProgress = false;
    // The run the new user's login asked for was refused while this one ran: it starts now.
    const std::optional<std::string> token = LoginManager::TokenPennatel();
    if (LoginManager::IsUserLoggedIn() && token && !token->empty() && LoginManager::CurrentUserData() != nullptr)
        StartSyncEquipment();
    return true;
}

bool EquipmentSyncManager::IsSyncInProgress() { return isSyncInProgress; }

bool EquipmentSyncManager::BagWasPulled() { return bagWasPulled; }

void EquipmentSyncManager::ResetProcessState()
{
    isSyncInProgress = false;
    bagWasPulled = false;
    userToken.clear();
    user.reset();
    runGeneration = userGeneration.load();
}

void EquipmentSyncManager::SyncEquipment()
{
    const std::optional<std::string> token = LoginManager::TokenPennatel();
    data::User* current = LoginManager::CurrentUserData();
    if (isSyncInProgress || !token || token->empty() || current == nullptr || !LoginManager::IsInternetAvailable())
        return;
    if (isSyncInProgress.exchange(true))
        return;
    std::size_t waiting = 0;
    try
    {
        runGeneration = userGeneration.load();
        userToken = *token;
        user = std::static_pointer_cast<data::User>(current->shared_from_this());
        waiting = data::DatabaseManager::GetDirtyEquipment(user->Id).size();
        if (waiting == 0 && bagWasPulled)
        {
            isSyncInProgress = false;
            return;
        }
        data::EquipmentApi::GetBag(
            userToken,
            [waiting](const std::optional<OldApiBagModel>& onlineBag)
            {
                if (EndIfStale())
                    return;
                if (!onlineBag)
                {
                    // Without a default bag on the service there is nothing to merge with; the
                    // local rows stay as they are.
                    EndWithFailure("the account service holds no default bag");
                    return;
                }
                try
                {
                    SyncUserBag(*onlineBag, waiting);
                }
                catch (const std::exception& exception)
                {
                    EndWithFailure(exception.what());
                }
            },
            [](const std::string& message)
            {
                if (EndIfStale())
                    return;
                app::AppLog::LogError(std::string(kPrefix) + "Error during equipment sync process: " + message);
                EndWithFailure(message);
            });
    }
    catch (...)
    {
        isSyncInProgress = false;
        throw;
    }
}

void EquipmentSyncManager::SyncUserBag(const OldApiBagModel& onlineBag, std::size_t waiting)
{
    engine::DateTime onlineTime = OldApiClubModel{}.LastModified();
    bool anyOnline = false;
    for (const OldApiClubModel& club : onlineBag.clubs)
    {
        const engine::DateTime time = club.LastModified();
        if (!anyOnline || time > onlineTime)
            onlineTime = time;
        anyOnline = true;
    }

    std::vector<std::shared_ptr<UserBag>> bags = data::DatabaseManager::GetUserBags(UserId());
    std::shared_ptr<UserBag> localBag =
        bags.empty() ? DataEntry::Create<UserBag>(DataEntry::GetAvailableId<UserBag>()) : bags.front();
    localBag->BagId = onlineBag.id;
    localBag->User = user;

    const std::vector<std::shared_ptr<UserClub>> localClubs = data::DatabaseManager::GetUserClubs(UserId());
    engine::DateTime localTime = localBag->LastModified;
    for (const std::shared_ptr<UserClub>& club : localClubs)
        localTime = std::max(localTime, club->LastModified);

    if (LaterBySecond(localTime, onlineTime) || waiting > 0 || IsForceSync(*user))
    {
        app::AppLog::Log(std::string(kPrefix) + "BAG SYNC: Pushing local bag. Local modified time: " +
                         FormatTime(localTime) + ", online modified time: " + FormatTime(onlineTime));
        PushLocalBag(onlineBag, localBag, localClubs, waiting);
        return;
    }
    if (LaterBySecond(onlineTime, localTime))
    {
        app::AppLog::Log(std::string(kPrefix) + "BAG SYNC: Updating local bag. Local modified time: " +
                         FormatTime(localTime) + ", online modified time: " + FormatTime(onlineTime));
        UpdateLocalBag(onlineBag, *localBag, onlineTime);
    }
    EndWithSuccess(waiting);
}

void EquipmentSyncManager::PushLocalBag(const OldApiBagModel& onlineBag, const std::shared_ptr<UserBag>& localBag,
                                        const std::vector<std::shared_ptr<UserClub>>& localClubs, std::size_t waiting)
{
    MergeBags(onlineBag, *localBag, false);
    MarkPushStarted(*localBag);
    for (const std::shared_ptr<UserClub>& club : localClubs)
        MarkPushStarted(*club);

    data::EquipmentApi::UpdateBag(
        userToken, *localBag,
        [localBag, localClubs, waiting](const OldApiBagModel& stored)
        {
            if (EndIfStale())
                return;
            try
            {
                std::optional<engine::DateTime> latest;
                std::vector<std::shared_ptr<UserClub>> returned;
                for (const OldApiClubModel& club : stored.clubs)
                {
                    std::shared_ptr<UserClub> found = data::DatabaseManager::GetUserClubByServerId(UserId(), club.id);
                    if (!found)
                    {
                        for (UserClubInBag& entry : localBag->Clubs)
                            if (entry.Club && club.EqualsTo(*entry.Club))
                            {
                                found = entry.Club;
                                break;
                            }
                    }
                    if (!found)
                        continue;
                    found->LastModified = club.LastModified();
                    found->ServerId = club.id;
                    latest = latest ? std::max(*latest, found->LastModified) : found->LastModified;
                    returned.push_back(found);
                }
                localBag->LastModified = latest ? *latest : engine::DateTime::Now();
                MarkPushed(*localBag);
                for (const std::shared_ptr<UserClub>& club : localClubs)
                    MarkPushed(*club);
                for (const std::shared_ptr<UserClub>& club : returned)
                    if (std::find(localClubs.begin(), localClubs.end(), club) == localClubs.end())
                        MarkPushed(*club);
                EndWithSuccess(waiting);
            }
            catch (const std::exception& exception)
            {
                EndWithFailure(exception.what());
            }
        },
        [](const std::string& message)
        {
            if (!EndIfStale())
                EndWithFailure(message);
        });
}

void EquipmentSyncManager::UpdateLocalBag(const OldApiBagModel& onlineBag, UserBag& localBag,
                                          const engine::DateTime& lastModified)
{
    localBag.BagName = onlineBag.name;
    MergeBags(onlineBag, localBag, true);
    localBag.User = user;
    localBag.LastModified = lastModified;
    for (UserClubInBag& entry : localBag.Clubs)
        if (entry.Club)
            MarkPulled(*entry.Club, true);
    MarkPulled(localBag, true);
}

void EquipmentSyncManager::MergeBags(const OldApiBagModel& onlineBag, UserBag& localBag, bool pulling)
{
    // Only a pull drops local clubs the server lacks. A push against a bag without clubs (a new
    // or emptied account) uploads the local clubs instead of deleting them here.
    if (pulling)
        RemoveDeletedClubsFromBag(onlineBag, localBag);
    const std::int32_t highest = MergeClubs(onlineBag, localBag, pulling);
    MergeSlotNumbers(localBag, highest);
    NormalizeSlotNumbers(localBag);
}

void EquipmentSyncManager::RemoveDeletedClubsFromBag(const OldApiBagModel& onlineBag, UserBag& localBag)
{
    std::vector<UserClubInBag> kept;
    for (UserClubInBag& entry : localBag.Clubs)
    {
        const bool online =
            entry.Club && std::any_of(onlineBag.clubs.begin(), onlineBag.clubs.end(),
                                      [&](const OldApiClubModel& club) { return club.id == entry.Club->ServerId; });
        if (entry.Club && entry.Club->ServerId != 0 && !online)
        {
            entry.Club->IsDeleted = true;
            entry.Club->IsDirty = false;
            WriteRow(*entry.Club, "RemoveDeletedClubsFromBag");
            continue;
        }
        kept.push_back(entry);
    }
    localBag.Clubs = std::move(kept);
}

std::int32_t EquipmentSyncManager::MergeClubs(const OldApiBagModel& onlineBag, UserBag& localBag, bool pulling)
{
    std::int32_t highest = localBag.GetCurrentMaxSlot();
    const auto addToBag = [&](const std::shared_ptr<UserClub>& club, const OldApiClubModel& online)
    {
        if (!club)
            return;
        std::int32_t slot = 0;
        if (online.slot)
            slot = *online.slot;
        else
            slot = ++highest;
        localBag.Clubs.push_back(UserClubInBag{slot, club});
    };
    const auto takeOnline = [](UserClub& club, const OldApiClubModel& online)
    {
        club.LastModified = online.LastModified();
        if (online.alt_brand)
            club.Brand = *online.alt_brand;
        if (online.alt_model)
            club.Model = ModelText(online.alt_model);
        club.ClubTypeId = online.type;
        club.Loft = online.loft;
    };

    for (const OldApiClubModel& online : onlineBag.clubs)
    {
        const engine::DateTime onlineTime = online.LastModified();
        auto inBag = std::find_if(localBag.Clubs.begin(), localBag.Clubs.end(),
                                  [&](const UserClubInBag& entry)
                                  { return entry.Club && entry.Club->ServerId == online.id && online.id != 0; });
        if (inBag != localBag.Clubs.end())
        {
            if (LaterBySecond(onlineTime, inBag->Club->LastModified))
            {
                takeOnline(*inBag->Club, online);
                if (online.slot)
                    inBag->cellNum = *online.slot;
            }
            continue;
        }
        std::shared_ptr<UserClub> stored =
            online.id != 0 ? data::DatabaseManager::GetUserClubByServerId(UserId(), online.id) : nullptr;
        if (stored)
        {
            // The row exists but is not in the bag: it goes back into the bag as itself, never as
            // a second row with the same server id.
            if (!stored->IsDeleted)
            {
                if (LaterBySecond(onlineTime, stored->LastModified))
                    takeOnline(*stored, online);
                addToBag(stored, online);
            }
            else if (LaterBySecond(onlineTime, stored->LastModified))
            {
                takeOnline(*stored, online);
                stored->IsDeleted = false;
                stored->IsDirty = false;
                WriteRow(*stored, "MergeClubs");
                addToBag(stored, online);
            }
            else if (pulling)
                MarkPulled(*stored, true);
            else
                MarkPushed(*stored);
            continue;
        }
        auto equal = std::find_if(localBag.Clubs.begin(), localBag.Clubs.end(),
                                  [&](UserClubInBag& entry) { return entry.Club && online.EqualsTo(*entry.Club); });
        if (equal != localBag.Clubs.end())
        {
            equal->Club->ServerId = online.id;
            continue;
        }
        addToBag(GetUserClubForMerge(online), online);
    }
    return highest;
}

std::shared_ptr<UserClub> EquipmentSyncManager::GetUserClubForMerge(const OldApiClubModel& online)
{
    const simulation::ClubInfo info = simulation::Club::GetClubInfoById(online.type);
    if (!info.ClubName || info.ClubName->empty() || info.ClubType.empty())
        return nullptr;
    std::shared_ptr<UserClub> club = DataEntry::Create<UserClub>(DataEntry::GetAvailableId<UserClub>());
    club->ClubName = *info.ClubName;
    club->ClubType = info.ClubType;
    club->ClubTypeId = info.ClubId;
    club->Brand = online.alt_brand.value_or(std::string());
    club->Model = ModelText(online.alt_model);
    club->LastModified = online.LastModified();
    club->ServerId = online.id;
    club->User = user;
    club->IsDeleted = false;
    club->IsDirty = false;
    club->Loft = online.loft;
    WriteRow(*club, "GetUserClubForMerge");
    return club;
}

void EquipmentSyncManager::MergeSlotNumbers(UserBag& localBag, std::int32_t localBagMaxSlotNumber)
{
    std::vector<UserClubInBag>& clubs = localBag.Clubs;
    const auto timeOf = [](const UserClubInBag& entry)
    { return entry.Club ? entry.Club->LastModified : engine::DateTime::MinValue(); };
    std::stable_sort(clubs.begin(), clubs.end(),
                     [&](const UserClubInBag& a, const UserClubInBag& b) { return timeOf(a) > timeOf(b); });
    std::int32_t highest = localBagMaxSlotNumber;
    for (std::size_t i = 0; i < clubs.size(); ++i)
    {
        for (;;)
        {
            auto other = std::find_if(clubs.begin(), clubs.end(),
                                      [&](const UserClubInBag& entry)
                                      { return &entry != &clubs[i] && entry.cellNum == clubs[i].cellNum; });
            if (other == clubs.end())
                break;
            ++highest;
            const engine::DateTime mine = timeOf(clubs[i]);
            const engine::DateTime theirs = timeOf(*other);
            if (EqualToTheSecond(theirs, mine) || theirs <= mine)
                other->cellNum = highest;
            else
                clubs[i].cellNum = highest;
        }
    }
}

void EquipmentSyncManager::NormalizeSlotNumbers(UserBag& localBag)
{
    std::vector<UserClubInBag>& clubs = localBag.Clubs;
    std::stable_sort(clubs.begin(), clubs.end(),
                     [](const UserClubInBag& a, const UserClubInBag& b) { return a.cellNum < b.cellNum; });
    std::int32_t next = UserBag::FirstCollectionSlot;
    for (UserClubInBag& entry : clubs)
        if (entry.cellNum > UserBag::MaxClubs)
            entry.cellNum = next++;
}

bool EquipmentSyncManager::IsForceSync(const data::User& forUser)
{
    return engine::KeyValueStore::Instance().GetString(VersionKey(forUser)) != app::SoftwareVersion::ShortVersion();
}

void EquipmentSyncManager::UpdateLastBagSyncUpdateVersion(const data::User& forUser)
{
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    store.SetString(VersionKey(forUser), app::SoftwareVersion::ShortVersion());
    (void)store.Save();
}

void EquipmentSyncManager::MarkPushStarted(DataEntry& entry)
{
    entry.IsDirty = false;
    entry.IsSynchronized = false;
    WriteRow(entry, "MarkPushStarted");
}

void EquipmentSyncManager::MarkPushed(DataEntry& entry)
{
    entry.IsSynchronized = true;
    entry.IsOnServer = true;
    WriteRow(entry, "MarkPushed");
}

void EquipmentSyncManager::MarkPulled(DataEntry& entry, bool updateDatabase)
{
    entry.IsDirty = false;
    entry.IsSynchronized = true;
    entry.IsOnServer = true;
    entry.IsReadyToBeSynchronized = true;
    if (updateDatabase)
        WriteRow(entry, "MarkPulled");
}

void EquipmentSyncManager::EndWithSuccess(std::size_t waiting)
{
    try
    {
        app::AppLog::Log("Sync Bag was success. Dirty data length = " + std::to_string(waiting));
        if (user)
            UpdateLastBagSyncUpdateVersion(*user);
    }
    catch (const std::exception& exception)
    {
        app::AppLog::LogException(exception);
    }
    bagWasPulled = true;
    isSyncInProgress = false;
}

void EquipmentSyncManager::EndWithFailure(const std::string& message)
{
    try
    {
        app::AppLog::LogError("Sync bag was failed with error: " + message);
    }
    catch (...)
    {
    }
    isSyncInProgress = false;
}

} // namespace accounts
