/*
 * Applies the user's changes to a bag and its clubs in memory, then carries them to the database a
 * slice at a time. A handler changes the records, directly or through BagSlots, and passes the
 * touched clubs to MarkBagItemsAsModified, which stamps them with the bag and queues their rows.
 * WriteInSlices drains the row and shot queues at the end of frames, and FlushPendingWrites drains
 * them at once when the object is disabled or the editor closes. Cell numbers from 1 to MaxClubs
 * are bag places and higher ones belong to the collection strip.
 */
#include "accounts/bag/editor/ManageBagView.h"

#include "accounts/LoginManager.h"
#include "accounts/bag/BagSlots.h"
#include "accounts/bag/EquipmentSyncManager.h"
#include "accounts/bag/editor/ClubItemViews.h"
#include "app/log/AppLog.h"
#include "data/DatabaseManager.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "data/mapper/TableAccess.h"
#include "engine/format/DateTime.h"
#include "engine/format/Format.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "simulation/clubs/ClubInfo.h"

#include <algorithm>
#include <exception>

namespace accounts
{

namespace
{

std::shared_ptr<data::User> CurrentUser()
{
    const data::User* user = LoginManager::IsUserLoggedIn() ? LoginManager::CurrentUserData() : nullptr;
    return user != nullptr ? data::DataEntry::GetInstance<data::User>(user->Id) : nullptr;
}

std::string CurrentMorvaneId()
{
    const data::User* user = LoginManager::IsUserLoggedIn() ? LoginManager::CurrentUserData() : nullptr;
    return user != nullptr ? user->MorvaneId : std::string();
}

// Keeps a failed write local: it is logged and the caller goes on with the next row. The row is
// not queued again here.
void WriteRow(data::DataEntry& row)
{
    try
    {
        if (!data::TableAccess::InsertOrUpdate(row).Ok)
            app::AppLog::LogError("ManageBagView: a bag or club row was not written; it stays dirty");
    }
    catch (const std::exception& exception)
    {
        app::AppLog::LogException(exception);
    }
}

} // namespace

void ManageBagView::Init(std::shared_ptr<data::UserBag> bag)
{
    _userBag = std::move(bag);
    InitClubsCollection();
    // An inactive owner is drawn later by OnEnable, so drawing here is needed just for one that is
    // already active.
    if (Owner().ActiveInHierarchy())
        UpdateBag();
}

void ManageBagView::DeInit()
{
    // Comes first because it still needs the bag and the club list that are released below.
    MarkBagReadyToSync();
    ResetBag();
    if (ClubItemsContainer* container = _scrollItemsContainer.Get())
        container->Clear();
    _userBag.reset();
    _userClubs.clear();
}

void ManageBagView::OnEnable() { UpdateBag(); }

void ManageBagView::OnDisable()
{
    // The writer routine stops with the object; nothing queued may be lost.
    FlushPendingWrites();
    // A stopped routine never reaches its own reset of this flag, and left set it would keep
    // MarkBagItemsAsModified from starting a new writer after the next enable.
    _writerRunning = false;
}

void ManageBagView::UpdateBag()
{
    ResetBag();
    if (!_userBag)
        return;
    // Cell 3 is drawn on place index 2. Cells outside 1 to MaxClubs, entries without a club and
    // cells beyond the places that were set up are skipped.
    for (const data::UserClubInBag& entry : _userBag->Clubs)
        if (entry.cellNum >= 1 && entry.cellNum <= data::UserBag::MaxClubs && entry.Club)
            if (ClubBagItemView* place = _clubBagItems.size() >= static_cast<std::size_t>(entry.cellNum)
                                             ? _clubBagItems[entry.cellNum - 1].Get()
                                             : nullptr)
                place->SetItem(entry.Club);
}

void ManageBagView::ResetBag()
{
    for (const auto& ref : _clubBagItems)
        if (ClubBagItemView* place = ref.Get())
            place->ResetItem(true);
}

void ManageBagView::InitClubsCollection()
{
    const std::shared_ptr<data::User> user = CurrentUser();
    _userClubs = user ? data::DatabaseManager::GetUserClubs(user->Id) : std::vector<std::shared_ptr<data::UserClub>>();
    if (!_userBag)
        return;
    // Sorting a copy leaves the order of the bag's own entries alone. Cells MaxClubs + 3, + 1 and
    // + 2 appear in the strip as + 1, + 2 and + 3; equal cells keep their order.
    std::vector<data::UserClubInBag> collection;
    std::copy_if(_userBag->Clubs.begin(), _userBag->Clubs.end(), std::back_inserter(collection),
                 [](const data::UserClubInBag& entry) { return entry.cellNum > data::UserBag::MaxClubs; });
    std::stable_sort(collection.begin(), collection.end(),
                     [](const data::UserClubInBag& a, const data::UserClubInBag& b) { return a.cellNum < b.cellNum; });
    for (const data::UserClubInBag& entry : collection)
        CreateClubScrollItem(entry.Club);
}

void ManageBagView::CreateClubScrollItem(const std::shared_ptr<data::UserClub>& club)
{
    ClubItemsContainer* container = _scrollItemsContainer.Get();
    if (container == nullptr || !club)
        return;
    container->CreateNewItemWithData(club);
    container->ScrollToTheEnd();
}

void ManageBagView::AdjustScrollAfterInteractions(int minClubsAmount)
{
    if (ClubItemsContainer* container = _scrollItemsContainer.Get();
        container != nullptr && container->CurrentClubItemsAmount() >= minClubsAmount)
        container->MoveScrollContent(minClubsAmount);
}

void ManageBagView::RedrawClub(const std::shared_ptr<data::UserClub>& club)
{
    if (ClubItemsContainer* container = _scrollItemsContainer.Get())
        if (ClubScrollItemView* item = container->GetItemWithData(*club))
            item->Redraw();
    // Places are compared by pointer, so the club passed in must be the very object the place
    // holds.
    for (const auto& ref : _clubBagItems)
        if (ClubBagItemView* place = ref.Get(); place != nullptr && place->ItemData() == club)
            place->Redraw();
}

void ManageBagView::OnClubWasAddedToCollection(const simulation::ClubInfo& info)
{
    const std::shared_ptr<data::User> user = CurrentUser();
    if (!_userBag || !user)
        return;
    const std::string brand = info.ClubBrand.value_or(std::string());
    const std::string model = info.ClubModel.value_or(std::string());
    std::shared_ptr<data::UserClub> club = data::DatabaseManager::GetUserClub(user->Id, info.ClubId, brand, model);
    if (!club)
        club = data::DataEntry::Create<data::UserClub>(data::DataEntry::GetAvailableId<data::UserClub>());
    BagSlots::FillAddedClub(*club, user, info);
    if (std::find(_userClubs.begin(), _userClubs.end(), club) == _userClubs.end())
        _userClubs.push_back(club);
    if (BagSlots::SlotOf(*_userBag, *club) == 0)
        (void)BagSlots::AddToCollection(*_userBag, club);
    // The changes to the records must be done before this call, which can write at once when the
    // view is inactive or disabled.
    MarkBagItemsAsModified({club});
    CreateClubScrollItem(club);
    if (OnModelAdded)
        OnModelAdded(model);
}

void ManageBagView::OnClubWasEdited(const std::shared_ptr<data::UserClub>& club, const std::string& newBrand,
                                    const std::string& newModel)
{
    if (!club)
        return;
    // The lookup uses the club's info as it was before the edit, so it has to run before Brand and
    // Model are overwritten below.
    const std::vector<std::shared_ptr<data::Shot>> shots =
        data::DatabaseManager::GetUserClubShots(CurrentMorvaneId(), club->ClubInfo());
    auto info = std::make_shared<simulation::ClubInfo>(club->ClubInfo());
    info->ClubBrand = newBrand;
    info->ClubModel = newModel;
    // The shots are re-tagged on the main thread in slices; the server must learn the new club, so
    // every re-tagged shot is dirty.
    for (const auto& shot : shots)
        _pendingShots.push_back({shot, info});
    // Shots and batches are queued in the same order, and the remaining counts add up to the
    // queued shots. WriteSlice and FlushPendingWrites rely on both.
    _retagBatches.push_back({shots.size(), shots.size(), newBrand, newModel});
    club->Brand = newBrand;
    club->Model = newModel;
    RedrawClub(club);
    MarkBagItemsAsModified({club});
}

void ManageBagView::OnClubWasDeleted(const std::shared_ptr<data::UserClub>& club)
{
    if (!club || !_userBag)
        return;
    // Deleting starts as an edit that keeps the brand and puts the info's unique id in place of
    // the model, so the stored shots found for the club are re-tagged too.
    OnClubWasEdited(club, club->Brand, club->ClubInfo().UniqueId());
    if (ClubItemsContainer* container = _scrollItemsContainer.Get())
        if (ClubScrollItemView* item = container->GetItemWithData(*club))
            container->RemoveItem(*item);
    std::erase(_userClubs, club);
    ChangedClubs changed = BagSlots::RemoveClub(*_userBag, *club);
    club->IsDeleted = true;
    AdjustScrollAfterInteractions(7);
    changed.insert(changed.begin(), club);
    MarkBagItemsAsModified(changed);
}

void ManageBagView::OnClubWasAddedToBag(const std::shared_ptr<data::UserClub>& club, std::int32_t cellNum)
{
    if (!club || !_userBag)
        return;
    const ChangedClubs changed = BagSlots::MoveCollectionClubToBag(*_userBag, *club, cellNum);
    AdjustScrollAfterInteractions(7);
    MarkBagItemsAsModified(changed);
}

// The cell numbers alone decide what moves; the club argument is ignored. An empty result means no
// club changed, so the bag is not stamped and no row is queued.
void ManageBagView::OnClubWasMovedInBag(const std::shared_ptr<data::UserClub>&, std::int32_t fromCell,
                                        std::int32_t toCell)
{
    if (!_userBag)
        return;
    const ChangedClubs changed = BagSlots::MoveInBag(*_userBag, fromCell, toCell);
    if (!changed.empty())
        MarkBagItemsAsModified(changed);
}

void ManageBagView::OnClubWasDeletedFromBag(const std::shared_ptr<data::UserClub>&, std::int32_t cellNumFrom,
                                            std::int32_t cellNumTo)
{
    if (!_userBag)
        return;
    const ChangedClubs changed = BagSlots::MoveBagClubToCollection(*_userBag, cellNumFrom, cellNumTo);
    if (!changed.empty())
        MarkBagItemsAsModified(changed);
}

void ManageBagView::OnClubWasMovedInCollection(const std::shared_ptr<data::UserClub>&, std::int32_t fromCell,
                                               std::int32_t toCell)
{
    if (!_userBag)
        return;
    const ChangedClubs changed = BagSlots::ReorderCollection(*_userBag, fromCell, toCell);
    if (!changed.empty())
        MarkBagItemsAsModified(changed);
}

// Entries must not be null, since they are dereferenced before QueueRow's own null check. The bag
// and its clubs share one time stamp.
void ManageBagView::MarkBagItemsAsModified(const std::vector<std::shared_ptr<data::UserClub>>& clubs)
{
    const engine::DateTime now = engine::DateTime::Now();
    for (const auto& club : clubs)
    {
        club->IsDirty = true;
        club->IsReadyToBeSynchronized = false;
        club->LastModified = now;
    }
    if (_userBag)
    {
        _userBag->IsReadyToBeSynchronized = false;
        _userBag->LastModified = now;
        _userBag->IsDirty = true;
        QueueRow(_userBag);
    }
    for (const auto& club : clubs)
        QueueRow(club);
    // A running writer picks up the new rows by itself. Otherwise one is started if the view can
    // run routines, and if it cannot, the rows are written now, since no later frame would do it.
    if (!_writerRunning && Owner().ActiveInHierarchy() && IsEnabled())
    {
        _writerRunning = true;
        StartRoutine(WriteInSlices());
    }
    else if (!_writerRunning)
        FlushPendingWrites();
}

void ManageBagView::QueueRow(const std::shared_ptr<data::DataEntry>& row)
{
    // The queue holds the object, not a snapshot, so further changes made before the slice runs go
    // out with the entry already queued.
    if (row && std::find(_pendingRows.begin(), _pendingRows.end(), row) == _pendingRows.end())
        _pendingRows.push_back(row);
}

void ManageBagView::WriteSlice(std::size_t shotLimit)
{
    // The bag row first, then its clubs: the order in which they were queued.
    std::vector<std::shared_ptr<data::DataEntry>> rows;
    rows.swap(_pendingRows);
    for (const auto& row : rows)
        WriteRow(*row);
    for (std::size_t done = 0; done < shotLimit && !_pendingShots.empty(); ++done)
    {
        // Taken off the queue before the attempt, so a shot that fails is not tried again and
        // cannot block the ones behind it.
        ShotRetag retag = std::move(_pendingShots.front());
        _pendingShots.pop_front();
        try
        {
            retag.shot->SetClubInfo(*retag.info);
            retag.shot->IsDirty = true;
            if (!data::TableAccess::Update(*retag.shot).Ok)
                app::AppLog::LogError("ManageBagView: a re-tagged shot was not written; it stays dirty");
        }
        catch (const std::exception& exception)
        {
            app::AppLog::LogException(exception);
        }
        // Batches with nothing left must leave the front first, or the unsigned decrement below
        // would wrap round from 0. The countdown also covers shots that failed, which keeps the
        // front batch in step with the shot queue.
        while (!_retagBatches.empty() && _retagBatches.front().remaining == 0)
            _retagBatches.pop_front();
        if (!_retagBatches.empty() && --_retagBatches.front().remaining == 0)
        {
            const RetagBatch& batch = _retagBatches.front();
            app::AppLog::Log(engine::Format("Was updated {0} shots with edited user club brand - {1} and model - {2}",
                                            static_cast<int>(batch.count), batch.brand, batch.model));
            _retagBatches.pop_front();
        }
    }
    // An edit without shots logs its line at once.
    while (!_retagBatches.empty() && _retagBatches.front().remaining == 0)
    {
        const RetagBatch& batch = _retagBatches.front();
        app::AppLog::Log(engine::Format("Was updated {0} shots with edited user club brand - {1} and model - {2}",
                                        static_cast<int>(batch.count), batch.brand, batch.model));
        _retagBatches.pop_front();
    }
}

// Waiting first lets the changes of one frame share a slice. After an edit with 120 shots the
// first slice writes the rows and 50 shots, the next ones 50 and 20, and the last logs the count
// of 120.
engine::Routine ManageBagView::WriteInSlices()
{
    while (HasPendingWrites())
    {
        co_await engine::WaitForEndOfFrame();
        WriteSlice(kShotsPerFrame);
    }
    _writerRunning = false;
}

void ManageBagView::FlushPendingWrites()
{
    // The limit covers the whole shot queue; at 0 the pass still writes rows and clears batches
    // without shots.
    while (HasPendingWrites() || !_retagBatches.empty())
        WriteSlice(_pendingShots.size());
}

void ManageBagView::MarkBagReadyToSync()
{
    // Queued rows and re-tagged shots have to be written before StartSyncEquipment runs at the
    // end.
    FlushPendingWrites();
    if (_userBag)
    {
        _userBag->IsReadyToBeSynchronized = true;
        WriteRow(*_userBag);
    }
    for (const auto& club : _userClubs)
    {
        club->IsReadyToBeSynchronized = true;
        WriteRow(*club);
    }
    EquipmentSyncManager::StartSyncEquipment();
}

} // namespace accounts
