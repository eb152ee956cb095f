#pragma once

#include "data/mapper/DataEntry.h"
#include "engine/format/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace data
{

class User;
class UserClub;

/// One slot of a bag: slots 1 to 14 are the bag itself, 15 and higher the clubs the user keeps
/// out of the bag (the collection, contiguous from 15).
struct UserClubInBag
{
    std::int32_t cellNum = 0;
    std::shared_ptr<UserClub> Club;

    /// The club's id; 0 without club.
    [[nodiscard]] std::int32_t ClubId() const;
    /// Takes the club with the id from the identity map (loaded or created when not in memory).
    void SetClubId(std::int32_t id);

    /// Entries compare as their clubs' descriptions do (catalogue order); an entry without club
    /// sorts before any other.
    [[nodiscard]] int CompareTo(const UserClubInBag& other) const;
    bool operator<(const UserClubInBag& other) const { return CompareTo(other) < 0; }
};

/// The default slot order as a comparer object.
struct UserClubInBagComparer
{
    bool operator()(const UserClubInBag& a, const UserClubInBag& b) const { return a.CompareTo(b) < 0; }
};

/// A user's bag, a row of the table "UserBag". The id is the table's own autoincrement key; the
/// slot list is kept as JSON text in the column "clubsJson".
class UserBag : public DataEntry
{
  public:
    /// The number of slots of a bag.
    static constexpr std::int32_t MaxClubs = 14;
    /// The first slot of the collection.
    static constexpr std::int32_t FirstCollectionSlot = 15;

    UserBag() : UserBag(0) {}
    explicit UserBag(std::int32_t id) : DataEntry(id) {}

    [[nodiscard]] static const RecordType& StaticType();
    [[nodiscard]] const RecordType& Type() const override { return StaticType(); }

    /// The slot list as stored: [{"cellNum":n,"ClubId":id},...] with every double quote written
    /// as backslash and double quote.
    [[nodiscard]] std::string ClubList() const;
    /// Reads the stored text back. An empty text or JSON null keeps the current list; a text
    /// that is not such a list throws `FormatException` (the row does not load).
    void SetClubList(std::string_view text);

    /// The entries in slots 1 to 14, in list order.
    [[nodiscard]] std::vector<UserClubInBag> ClubsInBag() const;
    /// The highest slot in use, but at least 14: the next collection slot is this + 1.
    [[nodiscard]] std::int32_t GetCurrentMaxSlot() const;

    /// The server's bag id.
    std::int32_t BagId = 0;
    std::shared_ptr<data::User> User;
    std::string BagName;
    /// Local time of the last change.
    engine::DateTime LastModified;
    std::vector<UserClubInBag> Clubs;
};

} // namespace data
