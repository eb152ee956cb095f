#pragma once

#include "engine/format/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

namespace data
{

class DataEntry;
struct RecordType;

/// The kinds of value a mapped property may hold. Each has one text form (StringParsing).
enum class ColumnType
{
    Int32,
    Int16,
    Int64,
    Bool,
    Text,
    DateTime,
    Float,
    Double,
    /// An optional 32-bit float; absent is written as the empty text.
    OptionalFloat,
    /// Another record, stored as its id.
    Reference,
};

/// A property's value as the mapper moves it. `std::monostate` is an absent value (an absent
/// optional float or reference, or no declared default).
using ColumnValue = std::variant<std::monostate, std::int32_t, std::int16_t, std::int64_t, bool, std::string,
                                 engine::DateTime, float, double, std::shared_ptr<DataEntry>>;

/// A property's database column: name, key flags and the value used for an empty text or an
/// absent value (`std::monostate`: none).
struct DataColumnAttribute
{
    std::string_view Name;
    bool IsPrimaryKey = false;
    bool IsAutoincrement = false;
    ColumnValue DefaultValue;
};

/// A property's member in the synchronisation JSON. An empty name means the column's name.
struct SynchronizableAttribute
{
    std::string_view Name;
    bool Push = true;
    bool Pull = true;
};

/// One property of a record type: its declarations and how to read and write it. An empty `Get`
/// is a write-only property, an empty `Set` a read-only one.
struct PropertyInfo
{
    std::string_view Name;
    ColumnType Type = ColumnType::Int32;
    /// The record type of a reference property.
    const RecordType& (*ReferencedType)() = nullptr;
    std::optional<DataColumnAttribute> Column;
    std::optional<SynchronizableAttribute> Synchronizable;
    std::function<ColumnValue(const DataEntry&)> Get;
    std::function<void(DataEntry&, const ColumnValue&)> Set;
};

/// The static facts of one record type: its name, its table and its properties in declaration
/// order (the type's own first, then those it keeps from `DataEntry`), and how to make a record
/// of it. The property list is the one column list shared by the table creator, the readers, the
/// JSON forms and the synchronisation selection.
struct RecordType
{
    std::string_view Name;
    /// The table name; absent for a type without a table declaration.
    std::optional<std::string_view> TableName;
    std::vector<PropertyInfo> Properties;
    /// A new record with the id, not yet in the identity map; empty for `DataEntry` itself.
    std::function<std::shared_ptr<DataEntry>(std::int32_t)> Construct;
    const std::type_info* TypeInfo = nullptr;
};

} // namespace data
