#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace data
{
class User;
class UserBag;
class UserClub;
} // namespace data

namespace simulation
{
struct ClubInfo;
}

namespace accounts
{

/// The clubs whose slot an operation changed; the editor marks exactly these as modified.
using ChangedClubs = std::vector<std::shared_ptr<data::UserClub>>;

/// The bag editor's operations on a bag's slot list, as plain functions over the records.
///
/// Slots 1 to 14 are the bag places; 15 and above are the collection, kept contiguous from 15.
/// Every function but `FillAddedClub` changes only `UserBag::Clubs`; the caller marks and saves
/// the records. An operation whose entry is missing changes
/// nothing and returns no club.
namespace BagSlots
{

/// Gives a club being added the owner, name, type, type id, brand and model of `info` and clears
/// its deleted flag: a stored twin (same type id, brand and model) marked deleted comes back under
/// its old id.
void FillAddedClub(data::UserClub& club, std::shared_ptr<data::User> user, const simulation::ClubInfo& info);

/// Appends the club at the end of the collection (the highest slot, but never below 14, plus one)
/// and returns its slot.
std::int32_t AddToCollection(data::UserBag& bag, std::shared_ptr<data::UserClub> club);

/// Takes the club's entry out of the list; every entry above it moves down by one. Returns the
/// renumbered clubs (the removed one is not among them).
ChangedClubs RemoveClub(data::UserBag& bag, const data::UserClub& club);

/// A collection club dropped on bag place `cellNum`: the collection closes the gap and the club
/// takes the place. Returns the moved club only (the renumbered collection travels with the bag).
ChangedClubs MoveCollectionClubToBag(data::UserBag& bag, const data::UserClub& club, std::int32_t cellNum);

/// A bag club moved from one place to another. Nothing when the places are equal.
ChangedClubs MoveInBag(data::UserBag& bag, std::int32_t fromCell, std::int32_t toCell);

/// A bag club dropped into the collection at `cellNumTo` (15 or more): the collection from there
/// on moves up by one and the club takes `cellNumTo`. Returns the club and every shifted club.
ChangedClubs MoveBagClubToCollection(data::UserBag& bag, std::int32_t cellNumFrom, std::int32_t cellNumTo);

/// A collection club moved from `fromCell` to `toCell`; the clubs between close up behind it.
/// Returns the club and every shifted club.
ChangedClubs ReorderCollection(data::UserBag& bag, std::int32_t fromCell, std::int32_t toCell);

/// Renumbers the collection 15, 16, ... in slot order (list order for equal slots). Returns the
/// renumbered clubs.
ChangedClubs RenumberCollection(data::UserBag& bag);

/// The slot of the club's entry, or 0 when the bag does not hold it.
[[nodiscard]] std::int32_t SlotOf(const data::UserBag& bag, const data::UserClub& club);
/// The club in a slot, or null.
[[nodiscard]] std::shared_ptr<data::UserClub> ClubAt(const data::UserBag& bag, std::int32_t cellNum);

} // namespace BagSlots

} // namespace accounts
