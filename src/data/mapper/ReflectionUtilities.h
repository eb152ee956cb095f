#pragma once

#include "data/mapper/ColumnAttributes.h"
#include "data/mapper/DataEntry.h"

#include <string>
#include <string_view>
#include <vector>

namespace data
{

/// A mapped property with its column declaration, as the column list gives them.
struct ColumnProperty
{
    const PropertyInfo* Property = nullptr;
    const DataColumnAttribute* Column = nullptr;
};

/// The row mapper over the records' descriptor tables: the ordered column list, the table name,
/// the primary key, and the one text form of every value both ways. Stateless; any thread.
class ReflectionUtilities
{
  public:
    ReflectionUtilities() = delete;

    /// The properties that carry a column, in descriptor order: the id first, the type's own
    /// columns, then the flag columns.
    [[nodiscard]] static std::vector<ColumnProperty> GetDataColumnProperties(const RecordType& type);
    [[nodiscard]] static std::vector<ColumnProperty> GetDataColumnProperties(const std::type_info& type);
    template <Record T> [[nodiscard]] static std::vector<ColumnProperty> GetDataColumnProperties()
    {
        return GetDataColumnProperties(T::StaticType());
    }

    /// Throws `InvalidOperationException` "Data table attribute not found for type: X" or
    /// "Data table name is empty for type: X".
    [[nodiscard]] static std::string GetTableName(const RecordType& type);
    [[nodiscard]] static std::string GetTableName(const std::type_info& type);
    template <Record T> [[nodiscard]] static std::string GetTableName() { return GetTableName(T::StaticType()); }

    /// The first primary-key column; throws `InvalidOperationException` "Table X doesn't have
    /// primary key" when there is none.
    [[nodiscard]] static ColumnProperty GetPrimaryKeyInfo(const RecordType& type);
    [[nodiscard]] static bool IsPrimaryKeyAutoincrement(const RecordType& type);
    /// The key of the record as a 32-bit integer; throws "Primary key of table {0} is type of {1}
    /// (should be int)" for a key of another type.
    [[nodiscard]] static std::int32_t GetPrimaryKey(const RecordType& type, const DataEntry& entry);

    /// The written text of a value of the column type; an absent value is the empty text.
    [[nodiscard]] static std::string GetValue(ColumnType type, const ColumnValue& value);
    /// The written text of the property of the record; an absent value with a declared default
    /// writes the default in the text form of the default's own type.
    [[nodiscard]] static std::string GetValue(const DataEntry& entry, const PropertyInfo& property);
    /// Writes a text into the property. A property without setter is left alone. An empty text
    /// gives the declared default when its type is the property's, else -1 for a 32-bit float,
    /// else the type's default. Other texts are parsed (`FormatException`, property unchanged); a
    /// reference takes the record with that id through the identity map.
    static void SetValue(DataEntry& entry, const PropertyInfo& property, std::string_view value);

    /// 0, false, the empty text, absent, or the earliest date.
    [[nodiscard]] static ColumnValue GetDefault(ColumnType type);
    /// The value as the mapper holds it for the column type (the C++ alternative of `ColumnValue`).
    [[nodiscard]] static bool HoldsTypeOf(ColumnType type, const ColumnValue& value);
};

} // namespace data
