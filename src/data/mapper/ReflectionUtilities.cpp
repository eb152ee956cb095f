/*
 * Turns record properties into text and text back into properties, driven by the descriptor tables
 * instead of code for each record type. Column lists, table names and primary keys come from a
 * `RecordType`, which the `type_info` overloads look up first. On the way out a value goes from
 * the property's getter to its text form; on the way in a text is parsed by the column type and
 * handed to the setter. Nothing is stored here, but reading a reference goes through the identity
 * map of `DataEntry`.
 */
#include "data/mapper/ReflectionUtilities.h"

#include "data/mapper/MapperErrors.h"
#include "data/mapper/StringParsing.h"

#include <string>
#include <type_traits>

namespace data
{

namespace
{

// These names serve exception messages only. The return after the switch covers a value outside
// the enumerators.
std::string_view KindName(ColumnType type)
{
    switch (type)
    {
    case ColumnType::Int32: return "System.Int32";
    case ColumnType::Int16: return "System.Int16";
    case ColumnType::Int64: return "System.Int64";
    case ColumnType::Bool: return "System.Boolean";
    case ColumnType::Text: return "System.String";
    case ColumnType::DateTime: return "System.DateTime";
    case ColumnType::Float: return "System.Single";
    case ColumnType::Double: return "System.Double";
    case ColumnType::OptionalFloat: return "System.Nullable<System.Single>";
    case ColumnType::Reference: return "DataEntry";
    }
    return "unknown";
}

/// The text form of a value by its own alternative (used for declared defaults).
std::string WriteByAlternative(const ColumnValue& value)
{
    // The alternative held decides the form, not the column type, so a default declared with
    // another type than its column can still be written: an integer default of 1 gives "1" even
    // for a text column. A null reference and an absent value both give the empty text, which
    // `SetValue` reads as a request for the default.
    return std::visit(
        [](const auto& v) -> std::string
        {
            using V = std::decay_t<decltype(v)>;
            // Only the matching branch is compiled for each alternative. The last one needs
            // `v->Id`, so a new alternative of `ColumnValue` that is not a record pointer fails to
            // compile until it gets its own branch.
            if constexpr (std::is_same_v<V, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "1" : "0";
            else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int16_t> ||
                               std::is_same_v<V, std::int64_t>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, engine::DateTime>)
                return StringParsing::FormatDateTime(v);
            else if constexpr (std::is_same_v<V, float>)
                return StringParsing::FormatFloat(v);
            else if constexpr (std::is_same_v<V, double>)
                return StringParsing::FormatDouble(v);
            else
                return v ? std::to_string(v->Id) : std::string();
        },
        value);
}

// Gives the alternative that `HoldsTypeOf` expects for the column type, so that the setter finds
// its own type. A text that does not read throws `FormatException`, except for an optional float,
// which becomes absent.
ColumnValue Parse(const PropertyInfo& property, std::string_view text)
{
    switch (property.Type)
    {
    case ColumnType::Int32: return StringParsing::ParseInt(text);
    case ColumnType::Int16: return StringParsing::ParseShort(text);
    case ColumnType::Int64: return StringParsing::ParseLong(text);
    // The written forms "1" and "0" are tested first because `ParseBool` knows only the words.
    // "True" is accepted as well, while "2" throws.
    case ColumnType::Bool:
        if (text == "1")
            return true;
        if (text == "0")
            return false;
        return StringParsing::ParseBool(text);
    case ColumnType::Text: return std::string(text);
    case ColumnType::DateTime: return StringParsing::ParseDateTime(text);
    case ColumnType::Float: return StringParsing::ParseFloat(text);
    case ColumnType::Double: return StringParsing::ParseDouble(text);
    case ColumnType::OptionalFloat:
        if (const std::optional<float> value = StringParsing::ParseNullableFloat(text))
            return *value;
        return {};
    case ColumnType::Reference:
    {
        // The text of a reference is just an id, so "12" ends as a record object of the referenced
        // type and not as a number.
        const std::int32_t id = StringParsing::ParseInt(text);
        return DataEntry::GetInstance(property.ReferencedType(), id);
    }
    }
    return {};
}

} // namespace

std::vector<ColumnProperty> ReflectionUtilities::GetDataColumnProperties(const RecordType& type)
{
    // The entries point into `type.Properties`, so the descriptor must outlive the list and its
    // property vector must not change meanwhile.
    std::vector<ColumnProperty> columns;
    for (const PropertyInfo& property : type.Properties)
    {
        if (property.Column)
            columns.push_back({&property, &*property.Column});
    }
    return columns;
}

std::vector<ColumnProperty> ReflectionUtilities::GetDataColumnProperties(const std::type_info& type)
{
    return GetDataColumnProperties(DataEntry::RecordTypeOf(type));
}

std::string ReflectionUtilities::GetTableName(const RecordType& type)
{
    if (!type.TableName)
        throw InvalidOperationException("Data table attribute not found for type: " + std::string(type.Name));
    if (type.TableName->empty())
        throw InvalidOperationException("Data table name is empty for type: " + std::string(type.Name));
    return std::string(*type.TableName);
}

std::string ReflectionUtilities::GetTableName(const std::type_info& type)
{
    return GetTableName(DataEntry::RecordTypeOf(type));
}

ColumnProperty ReflectionUtilities::GetPrimaryKeyInfo(const RecordType& type)
{
    for (const ColumnProperty& column : GetDataColumnProperties(type))
    {
        if (column.Column->IsPrimaryKey)
            return column;
    }
    // `GetTableName` may throw first: a type with neither a table name nor a key reports the
    // missing table name.
    throw InvalidOperationException("Table " + GetTableName(type) + " doesn't have primary key");
}

bool ReflectionUtilities::IsPrimaryKeyAutoincrement(const RecordType& type)
{
    return GetPrimaryKeyInfo(type).Column->IsAutoincrement;
}

std::int32_t ReflectionUtilities::GetPrimaryKey(const RecordType& type, const DataEntry& entry)
{
    const ColumnProperty key = GetPrimaryKeyInfo(type);
    // This test has to precede `std::get`, which throws `std::bad_variant_access` when the value
    // holds another alternative. A key without a getter is refused too, since calling an empty
    // function would throw.
    if (key.Property->Type != ColumnType::Int32 || !key.Property->Get)
        throw InvalidOperationException("Primary key of table " + GetTableName(type) + " is type of " +
                                        std::string(KindName(key.Property->Type)) + " (should be int)");
    return std::get<std::int32_t>(key.Property->Get(entry));
}

std::string ReflectionUtilities::GetValue(ColumnType type, const ColumnValue& value)
{
    // An absent value passes for every column type and ends as the empty text. Anything else must
    // match exactly: a 16-bit value for an `Int32` column is refused, not widened.
    if (!std::holds_alternative<std::monostate>(value) && !HoldsTypeOf(type, value))
        throw NotSupportedException("Type " + std::string(KindName(type)) + " is not supported in DB");
    return WriteByAlternative(value);
}

std::string ReflectionUtilities::GetValue(const DataEntry& entry, const PropertyInfo& property)
{
    // A write-only property gives the empty text even when its column declares a default.
    if (!property.Get)
        return {};
    const ColumnValue value = property.Get(entry);
    // Only an absent value takes the default; 0, false and an empty string are values and are
    // written as they are. The default skips the type check of the other overload, so its type may
    // differ from the column's.
    if (std::holds_alternative<std::monostate>(value) && property.Column &&
        !std::holds_alternative<std::monostate>(property.Column->DefaultValue))
        return WriteByAlternative(property.Column->DefaultValue);
    return GetValue(property.Type, value);
}

void ReflectionUtilities::SetValue(DataEntry& entry, const PropertyInfo& property, std::string_view value)
{
    if (!property.Set)
        return;
    if (value.empty())
    {
        // `HoldsTypeOf` is false both for a missing default and for one of another type, so both
        // fall through. A float column with the integer default 5 therefore reads an empty text as
        // -1, while the float default 5.0f gives 5.
        if (property.Column && HoldsTypeOf(property.Type, property.Column->DefaultValue))
            property.Set(entry, property.Column->DefaultValue);
        else if (property.Type == ColumnType::Float)
            property.Set(entry, -1.0f);
        else
            property.Set(entry, GetDefault(property.Type));
        return;
    }
    // The parse finishes before the setter is entered, so an exception leaves the property as it
    // was.
    property.Set(entry, Parse(property, value));
}

// `SetValue` treats a plain float itself, so the 0 given here is not what an empty stored text
// reads as. The absent value for optional floats and references makes their setters clear the
// property.
ColumnValue ReflectionUtilities::GetDefault(ColumnType type)
{
    switch (type)
    {
    case ColumnType::Int32: return std::int32_t{0};
    case ColumnType::Int16: return std::int16_t{0};
    case ColumnType::Int64: return std::int64_t{0};
    case ColumnType::Bool: return false;
    case ColumnType::Text: return std::string();
    case ColumnType::DateTime: return engine::DateTime::MinValue();
    case ColumnType::Float: return 0.0f;
    case ColumnType::Double: return 0.0;
    case ColumnType::OptionalFloat:
    case ColumnType::Reference: return {};
    }
    return {};
}

// An absent value matches no type, which `SetValue` relies on to detect a missing default. An
// optional float has no alternative of its own: it is held as a plain float when present and as
// `monostate` when not.
bool ReflectionUtilities::HoldsTypeOf(ColumnType type, const ColumnValue& value)
{
    switch (type)
    {
    case ColumnType::Int32: return std::holds_alternative<std::int32_t>(value);
    case ColumnType::Int16: return std::holds_alternative<std::int16_t>(value);
    case ColumnType::Int64: return std::holds_alternative<std::int64_t>(value);
    case ColumnType::Bool: return std::holds_alternative<bool>(value);
    case ColumnType::Text: return std::holds_alternative<std::string>(value);
    case ColumnType::DateTime: return std::holds_alternative<engine::DateTime>(value);
    case ColumnType::Float:
    case ColumnType::OptionalFloat: return std::holds_alternative<float>(value);
    case ColumnType::Double: return std::holds_alternative<double>(value);
    case ColumnType::Reference: return std::holds_alternative<std::shared_ptr<DataEntry>>(value);
    }
    return false;
}

} // namespace data
