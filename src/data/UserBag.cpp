/*
 * Stores a bag as one row whose slots are packed into a single JSON text column. ClubList reduces
 * each slot to its number and club id for saving; SetClubList turns the ids back into club objects
 * through the identity map on loading, so a bag shares its clubs with their other holders. Bag and
 * collection live in the same list and are told apart by slot number alone.
 */
#include "data/UserBag.h"

#include "data/User.h"
#include "data/UserClub.h"
#include "data/mapper/MapperErrors.h"
#include "data/mapper/PropertyBuilders.h"
#include "engine/format/Format.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace data
{

namespace
{

using properties::Accessor;
using properties::C;
using properties::Field;
using properties::Reference;

std::vector<PropertyInfo> UserBagProperties()
{
    std::vector<PropertyInfo> p;
    p.push_back(properties::AutoincrementId());
    p.push_back(Field("BagId", &UserBag::BagId, C("bagId")));
    p.push_back(Reference<UserBag, data::User>(
        "User", [](const UserBag& b) { return b.User; },
        [](UserBag& b, std::shared_ptr<data::User> user) { b.User = std::move(user); }, C("userId")));
    p.push_back(Field("BagName", &UserBag::BagName, C("bagName")));
    p.push_back(Field("LastModified", &UserBag::LastModified, C("lastModified")));
    p.push_back(Accessor<UserBag, std::string>(
        "ClubList", [](const UserBag& b) { return b.ClubList(); },
        [](UserBag& b, std::string text) { b.SetClubList(text); }, C("clubsJson")));
    for (PropertyInfo& flag : properties::CommonFlags())
        p.push_back(std::move(flag));
    return p;
}

const bool kRegistered = ((void)UserBag::StaticType(), true);

} // namespace

std::int32_t UserClubInBag::ClubId() const { return Club ? Club->Id : 0; }

void UserClubInBag::SetClubId(std::int32_t id) { Club = DataEntry::GetInstance<UserClub>(id); }

int UserClubInBag::CompareTo(const UserClubInBag& other) const
{
    // Gives 1 when only this entry has a club, -1 when only the other has one, and 0 when both are
    // without.
    if (!Club || !other.Club)
        return (Club ? 1 : 0) - (other.Club ? 1 : 0);
    // The const overload of ClubInfo returns a copy. The other one may refresh the club's cache
    // and fill in its Loft, so sorting would change the clubs being sorted.
    return std::as_const(*Club).ClubInfo().CompareTo(std::as_const(*other.Club).ClubInfo());
}

const RecordType& UserBag::StaticType()
{
    static const RecordType type = properties::MakeRecordType<UserBag>("UserBag", "UserBag", UserBagProperties());
    static const bool registered = (DataEntry::RegisterRecordType(type), true);
    (void)registered;
    return type;
}

std::string UserBag::ClubList() const
{
    // The ordered type keeps cellNum ahead of ClubId, where the plain one would sort the keys and
    // put ClubId first. Before escaping, club 12 in slot 3 reads [{"cellNum":3,"ClubId":12}].
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const UserClubInBag& entry : Clubs)
    {
        nlohmann::ordered_json item;
        item["cellNum"] = entry.cellNum;
        item["ClubId"] = entry.ClubId();
        entries.push_back(std::move(item));
    }
    return engine::ReplaceAll(entries.dump(), "\"", "\\\"");
}

void UserBag::SetClubList(std::string_view text)
{
    if (text.empty())
        return;
    const nlohmann::json parsed = nlohmann::json::parse(engine::ReplaceAll(text, "\\\"", "\""), nullptr, false);
    if (parsed.is_null())
        return;
    if (parsed.is_discarded() || !parsed.is_array())
        throw FormatException("The slot list of bag " + std::to_string(Id) + " is not a JSON array");
    // Read whole before anything changes, so a bad entry leaves the list as it was.
    std::vector<std::pair<std::int32_t, std::int32_t>> slots;
    for (const nlohmann::json& item : parsed)
    {
        if (!item.is_object() || !item.contains("cellNum") || !item.contains("ClubId") ||
            !item["cellNum"].is_number_integer() || !item["ClubId"].is_number_integer())
            throw FormatException("The slot list of bag " + std::to_string(Id) + " has an entry that is not a slot");
        slots.emplace_back(item["cellNum"].get<std::int32_t>(), item["ClubId"].get<std::int32_t>());
    }
    // Clubs are looked up only now, so a malformed text asks the identity map for nothing. The
    // finished list is moved in at the end, so a lookup that throws also leaves the old slots in
    // place.
    std::vector<UserClubInBag> clubs;
    clubs.reserve(slots.size());
    for (const auto& [cellNum, clubId] : slots)
    {
        UserClubInBag entry;
        entry.cellNum = cellNum;
        entry.SetClubId(clubId);
        clubs.push_back(std::move(entry));
    }
    Clubs = std::move(clubs);
}

std::vector<UserClubInBag> UserBag::ClubsInBag() const
{
    std::vector<UserClubInBag> inBag;
    std::copy_if(Clubs.begin(), Clubs.end(), std::back_inserter(inBag),
                 [](const UserClubInBag& entry) { return entry.cellNum < FirstCollectionSlot; });
    return inBag;
}

std::int32_t UserBag::GetCurrentMaxSlot() const
{
    // Starting at 14 keeps new clubs out of the bag's own slots: with slots 1 and 2 in use the
    // result is 14 and the next collection slot 15; with 15 and 16 also in use it is 16, and the
    // next is 17.
    std::int32_t highest = MaxClubs;
    for (const UserClubInBag& entry : Clubs)
        highest = std::max(highest, entry.cellNum);
    return highest;
}

} // namespace data
