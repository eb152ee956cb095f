#include "accounts/bag/BagSlots.h"

#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "simulation/clubs/ClubInfo.h"

#include <algorithm>
#include <numeric>

namespace accounts::BagSlots
{

namespace
{

using data::UserBag;
using data::UserClub;
using data::UserClubInBag;

UserClubInBag* EntryAt(UserBag& bag, std::int32_t cellNum)
{
    const auto it = std::find_if(bag.Clubs.begin(), bag.Clubs.end(),
                                 [cellNum](const UserClubInBag& entry) { return entry.cellNum == cellNum; });
    return it == bag.Clubs.end() ? nullptr : &*it;
}

UserClubInBag* EntryOf(UserBag& bag, const UserClub& club)
{
    const auto it = std::find_if(bag.Clubs.begin(), bag.Clubs.end(),
                                 [&club](const UserClubInBag& entry) { return entry.Club.get() == &club; });
    return it == bag.Clubs.end() ? nullptr : &*it;
}

/// Adds `step` to the slot of every entry but `except` for which `inRange` holds; returns their clubs.
template <typename Predicate>
ChangedClubs Shift(UserBag& bag, const UserClubInBag* except, std::int32_t step, Predicate inRange)
{
    ChangedClubs shifted;
    for (UserClubInBag& entry : bag.Clubs)
        if (&entry != except && inRange(entry.cellNum))
        {
            entry.cellNum += step;
            shifted.push_back(entry.Club);
        }
    return shifted;
}

} // namespace

void FillAddedClub(UserClub& club, std::shared_ptr<data::User> user, const simulation::ClubInfo& info)
{
    club.User = std::move(user);
    club.ClubName = info.ClubName.value_or(std::string());
    club.ClubType = info.ClubType;
    club.ClubTypeId = info.ClubId;
    club.Brand = info.ClubBrand.value_or(std::string());
    club.Model = info.ClubModel.value_or(std::string());
    club.IsDeleted = false;
}

std::int32_t AddToCollection(UserBag& bag, std::shared_ptr<UserClub> club)
{
    UserClubInBag entry;
    entry.cellNum = bag.GetCurrentMaxSlot() + 1;
    entry.Club = std::move(club);
    bag.Clubs.push_back(std::move(entry));
    return bag.Clubs.back().cellNum;
}

ChangedClubs RemoveClub(UserBag& bag, const UserClub& club)
{
    const UserClubInBag* entry = EntryOf(bag, club);
    if (entry == nullptr)
        return {};
    const std::int32_t removed = entry->cellNum;
    bag.Clubs.erase(bag.Clubs.begin() + (entry - bag.Clubs.data()));
    return Shift(bag, nullptr, -1, [removed](std::int32_t cell) { return cell > removed; });
}

ChangedClubs MoveCollectionClubToBag(UserBag& bag, const UserClub& club, std::int32_t cellNum)
{
    UserClubInBag* entry = EntryOf(bag, club);
    if (entry == nullptr)
        return {};
    const std::int32_t from = entry->cellNum;
    (void)Shift(bag, entry, -1, [from](std::int32_t cell) { return cell > from; });
    entry->cellNum = cellNum;
    return {entry->Club};
}

ChangedClubs MoveInBag(UserBag& bag, std::int32_t fromCell, std::int32_t toCell)
{
    if (fromCell == toCell)
        return {};
    UserClubInBag* entry = EntryAt(bag, fromCell);
    if (entry == nullptr)
        return {};
    entry->cellNum = toCell;
    return {entry->Club};
}

ChangedClubs MoveBagClubToCollection(UserBag& bag, std::int32_t cellNumFrom, std::int32_t cellNumTo)
{
    UserClubInBag* entry = EntryAt(bag, cellNumFrom);
    if (entry == nullptr)
        return {};
    ChangedClubs changed{entry->Club};
    ChangedClubs shifted = Shift(bag, entry, 1, [cellNumTo](std::int32_t cell) { return cell >= cellNumTo; });
    entry->cellNum = cellNumTo;
    changed.insert(changed.end(), shifted.begin(), shifted.end());
    return changed;
}

ChangedClubs ReorderCollection(UserBag& bag, std::int32_t fromCell, std::int32_t toCell)
{
    if (fromCell == toCell)
        return {};
    UserClubInBag* entry = EntryAt(bag, fromCell);
    if (entry == nullptr)
        return {};
    ChangedClubs changed{entry->Club};
    ChangedClubs shifted =
        fromCell < toCell
            ? Shift(bag, entry, -1, [=](std::int32_t cell) { return fromCell < cell && cell <= toCell; })
            : Shift(bag, entry, 1, [=](std::int32_t cell) { return toCell <= cell && cell < fromCell; });
    entry->cellNum = toCell;
    changed.insert(changed.end(), shifted.begin(), shifted.end());
    return changed;
}

ChangedClubs RenumberCollection(UserBag& bag)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < bag.Clubs.size(); ++i)
        if (bag.Clubs[i].cellNum >= UserBag::FirstCollectionSlot)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&bag](std::size_t a, std::size_t b) { return bag.Clubs[a].cellNum < bag.Clubs[b].cellNum; });
    ChangedClubs changed;
    std::int32_t next = UserBag::FirstCollectionSlot;
    for (const std::size_t index : order)
    {
        UserClubInBag& entry = bag.Clubs[index];
        if (entry.cellNum != next)
        {
            entry.cellNum = next;
            changed.push_back(entry.Club);
        }
        ++next;
    }
    return changed;
}

std::int32_t SlotOf(const UserBag& bag, const UserClub& club)
{
    const auto it = std::find_if(bag.Clubs.begin(), bag.Clubs.end(),
                                 [&club](const UserClubInBag& entry) { return entry.Club.get() == &club; });
    return it == bag.Clubs.end() ? 0 : it->cellNum;
}

std::shared_ptr<UserClub> ClubAt(const UserBag& bag, std::int32_t cellNum)
{
    const auto it = std::find_if(bag.Clubs.begin(), bag.Clubs.end(),
                                 [cellNum](const UserClubInBag& entry) { return entry.cellNum == cellNum; });
    return it == bag.Clubs.end() ? nullptr : it->Club;
}

} // namespace accounts::BagSlots
