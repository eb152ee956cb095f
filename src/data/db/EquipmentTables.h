#pragma once

namespace data
{

/// The one-row `Device` table, which has no record of its own (the clubs and bags are created
/// from their records' column descriptors).
class EquipmentTables
{
  public:
    EquipmentTables() = delete;

    /// Creates `Device` when missing and leaves exactly one row: the flag of a row found set
    /// survives, duplicated rows of older files collapse into one, a table without rows gets 0.
    static bool EnsureOneDeviceRow();
};

} // namespace data
