#pragma once

#include "data/mapper/DataEntry.h"

#include <cstdint>
#include <memory>

namespace data
{

class User;

/// The link of a master user with one friend (sub) user, a row of the table "Friend". The id is
/// the table's own autoincrement key. Not synchronised.
class Friend : public DataEntry
{
  public:
    Friend() : Friend(0) {}
    explicit Friend(std::int32_t id) : DataEntry(id) {}

    [[nodiscard]] static const RecordType& StaticType();
    [[nodiscard]] const RecordType& Type() const override { return StaticType(); }

    std::shared_ptr<data::User> MasterUser;
    std::shared_ptr<data::User> User;
};

} // namespace data
