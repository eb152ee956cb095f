#pragma once

#include <string>

namespace data
{

/// The tables without a record of their own in this build: the user's clubs and bags (their
/// records carry no column descriptors), and the one-row `Device` table.
class EquipmentTables
{
  public:
    EquipmentTables() = delete;

    /// Creates the table of this version's `UserClub` layout under `name` when missing.
    static bool CreateUserClubTable(const std::string& name);
    /// Creates the table of this version's `UserBag` layout under `name` when missing.
    static bool CreateUserBagTable(const std::string& name);
    /// Creates `Device` when missing and leaves exactly one row: the flag of a row found set
    /// survives, duplicated rows of older files collapse into one, a table without rows gets 0.
    static bool EnsureOneDeviceRow();
};

} // namespace data
