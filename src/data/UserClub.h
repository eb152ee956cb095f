#pragma once

#include "data/mapper/DataEntry.h"
#include "engine/format/DateTime.h"
#include "simulation/clubs/ClubInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace data
{

class User;

/// One club a user owns, a row of the table "UserClub". The id is the table's own autoincrement
/// key. Clubs are not pushed or pulled row by row: they travel inside the bag requests. An empty
/// brand or model means none is set.
class UserClub : public DataEntry
{
  public:
    UserClub() : UserClub(0) {}
    explicit UserClub(std::int32_t id) : DataEntry(id) {}

    [[nodiscard]] static const RecordType& StaticType();
    [[nodiscard]] const RecordType& Type() const override { return StaticType(); }

    /// The club's description, rebuilt when name, type id, brand or model changed since the last
    /// read. A club with neither own loft nor server id takes the catalogue loft into `Loft`.
    [[nodiscard]] const simulation::ClubInfo& ClubInfo();
    /// The same description without touching the cache or `Loft`.
    [[nodiscard]] simulation::ClubInfo ClubInfo() const;

    /// Whether the club has this name, brand and model, compared upper-cased; two missing names
    /// are equal, a missing brand or model never matches.
    [[nodiscard]] bool EqualsTo(const std::optional<std::string>& clubName, const std::optional<std::string>& brand,
                                const std::optional<std::string>& model) const;

    std::shared_ptr<data::User> User;
    /// The club's id on the account service; 0 until it was uploaded.
    std::int32_t ServerId = 0;
    /// Catalogue club name such as "7 IRON".
    std::string ClubName;
    std::string ClubType;
    /// Catalogue club id of the type, such as "7I".
    std::string ClubTypeId;
    std::string Brand;
    std::string Model;
    /// Own loft in degrees; 0 means the catalogue's loft applies.
    float Loft = 0.0f;
    /// Local time of the last change.
    engine::DateTime LastModified;

  private:
    [[nodiscard]] bool CacheIsCurrent() const;
    [[nodiscard]] simulation::ClubInfo BuildClubInfo() const;

    std::optional<simulation::ClubInfo> _clubInfo;
};

} // namespace data
