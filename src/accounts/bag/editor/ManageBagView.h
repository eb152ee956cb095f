#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace data
{
class DataEntry;
class Shot;
class UserBag;
class UserClub;
} // namespace data

namespace simulation
{
struct ClubInfo;
}

namespace accounts
{

class ClubBagItemView;
class ClubItemsContainer;

/// The editing tab of the bag editor: the 14 bag places, the collection strip, and the operations
/// that change the bag and the clubs when the user adds, edits, deletes or drags a club.
///
/// Every operation runs on the main thread, changes the records in memory and marks the clubs it
/// names as modified: dirty, held back from synchronisation until the editor closes. The rows are
/// written by this component on the main thread, a slice per frame (the saves and the re-tagging
/// of the stored shots after an edit), so no record is ever written by two threads; closing the
/// editor writes what is still pending before it releases the rows for synchronisation.
class ManageBagView : public engine::Cloneable<ManageBagView>
{
  public:
    /// The stored shots re-tagged per frame after an edit.
    static constexpr std::size_t kShotsPerFrame = 50;

    /// The 14 bag places, place n at n - 1 (set when the screen is built).
    std::vector<engine::Ref<ClubBagItemView>> _clubBagItems;
    engine::Ref<ClubItemsContainer> _scrollItemsContainer;

    void Init(std::shared_ptr<data::UserBag> bag);
    /// Writes what is pending, releases the rows for synchronisation and empties the views.
    void DeInit();

    /// Redraws the bag places from the bag.
    void UpdateBag();
    void ResetBag();

    // The editing operations.
    void OnClubWasAddedToCollection(const simulation::ClubInfo& info);
    void OnClubWasEdited(const std::shared_ptr<data::UserClub>& club, const std::string& newBrand,
                         const std::string& newModel);
    void OnClubWasDeleted(const std::shared_ptr<data::UserClub>& club);
    void OnClubWasAddedToBag(const std::shared_ptr<data::UserClub>& club, std::int32_t cellNum);
    void OnClubWasMovedInBag(const std::shared_ptr<data::UserClub>& club, std::int32_t fromCell, std::int32_t toCell);
    void OnClubWasDeletedFromBag(const std::shared_ptr<data::UserClub>& club, std::int32_t cellNumFrom,
                                 std::int32_t cellNumTo);
    void OnClubWasMovedInCollection(const std::shared_ptr<data::UserClub>& club, std::int32_t fromCell,
                                    std::int32_t toCell);

    /// Keeps the strip's content in view once it holds at least `minClubsAmount` items (after a
    /// club left the strip, or a bag club was put back).
    void AdjustScrollAfterInteractions(int minClubsAmount);

    /// Marks the clubs and the bag modified now and queues their rows for writing.
    void MarkBagItemsAsModified(const std::vector<std::shared_ptr<data::UserClub>>& clubs);
    /// Releases the bag and every club for synchronisation, writes them and starts the equipment
    /// synchronisation.
    void MarkBagReadyToSync();

    /// Writes every queued row and re-tags every queued shot at once.
    void FlushPendingWrites();
    [[nodiscard]] bool HasPendingWrites() const { return !_pendingRows.empty() || !_pendingShots.empty(); }

    [[nodiscard]] const std::shared_ptr<data::UserBag>& Bag() const { return _userBag; }
    [[nodiscard]] const std::vector<std::shared_ptr<data::UserClub>>& UserClubs() const { return _userClubs; }

    /// Called after each add with the model text (the popups' suggestion source grows with it).
    std::function<void(const std::string&)> OnModelAdded;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct ShotRetag
    {
        std::shared_ptr<data::Shot> shot;
        std::shared_ptr<simulation::ClubInfo> info;
    };

    void InitClubsCollection();
    void CreateClubScrollItem(const std::shared_ptr<data::UserClub>& club);
    void RedrawClub(const std::shared_ptr<data::UserClub>& club);
    void QueueRow(const std::shared_ptr<data::DataEntry>& row);
    void WriteSlice(std::size_t shotLimit);
    engine::Routine WriteInSlices();

    std::vector<std::shared_ptr<data::UserClub>> _userClubs;
    std::shared_ptr<data::UserBag> _userBag;
    std::vector<std::shared_ptr<data::DataEntry>> _pendingRows;
    std::deque<ShotRetag> _pendingShots;
    /// Edits whose shots are queued: the log line is written when the last of them is done.
    struct RetagBatch
    {
        std::size_t remaining = 0;
        std::size_t count = 0;
        std::string brand;
        std::string model;
    };
    std::deque<RetagBatch> _retagBatches;
    bool _writerRunning = false;
};

} // namespace accounts
