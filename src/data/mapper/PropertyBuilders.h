#pragma once

#include "data/mapper/ColumnAttributes.h"
#include "data/mapper/DataEntry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

// Helpers that build the descriptor tables of the record types: a field, a property with its
// own getter and setter, or a reference to another record. The value's C++ type gives the column
// type; any other type does not compile.
namespace data::properties
{

/// The column declaration of a plain (non-key) column, with the value an empty stored text reads as.
inline DataColumnAttribute C(std::string_view name, ColumnValue defaultValue = {})
{
    return DataColumnAttribute{name, false, false, std::move(defaultValue)};
}

/// The member of a property in the synchronisation JSON; an empty name means the column's name.
inline SynchronizableAttribute S(std::string_view name, bool push = true, bool pull = true)
{
    return SynchronizableAttribute{name, push, pull};
}

template <class F> struct ColumnTypeOf;
template <> struct ColumnTypeOf<std::int32_t> : std::integral_constant<ColumnType, ColumnType::Int32> {};
template <> struct ColumnTypeOf<std::int16_t> : std::integral_constant<ColumnType, ColumnType::Int16> {};
template <> struct ColumnTypeOf<std::int64_t> : std::integral_constant<ColumnType, ColumnType::Int64> {};
template <> struct ColumnTypeOf<bool> : std::integral_constant<ColumnType, ColumnType::Bool> {};
template <> struct ColumnTypeOf<std::string> : std::integral_constant<ColumnType, ColumnType::Text> {};
template <> struct ColumnTypeOf<engine::DateTime> : std::integral_constant<ColumnType, ColumnType::DateTime> {};
template <> struct ColumnTypeOf<float> : std::integral_constant<ColumnType, ColumnType::Float> {};
template <> struct ColumnTypeOf<double> : std::integral_constant<ColumnType, ColumnType::Double> {};
template <>
struct ColumnTypeOf<std::optional<float>> : std::integral_constant<ColumnType, ColumnType::OptionalFloat> {};

template <class F> ColumnValue ToValue(const F& value)
{
    if constexpr (std::is_same_v<F, std::optional<float>>)
        return value ? ColumnValue(*value) : ColumnValue();
    else
        return ColumnValue(value);
}

/// The setters receive the value of the property's own type (the mapper converts first); a
/// mismatch is a fault of the descriptor table.
template <class F> F FromValue(const ColumnValue& value)
{
    if constexpr (std::is_same_v<F, std::optional<float>>)
        return std::holds_alternative<float>(value) ? std::optional<float>(std::get<float>(value)) : std::nullopt;
    else
        return std::holds_alternative<F>(value) ? std::get<F>(value) : F{};
}

/// A plain member of the record.
template <class T, class F>
PropertyInfo Field(std::string_view name, F T::*member, std::optional<DataColumnAttribute> column,
                   std::optional<SynchronizableAttribute> synchronizable = std::nullopt)
{
    PropertyInfo info;
    info.Name = name;
    info.Type = ColumnTypeOf<F>::value;
    info.Column = std::move(column);
    info.Synchronizable = synchronizable;
    info.Get = [member](const DataEntry& entry) { return ToValue<F>(static_cast<const T&>(entry).*member); };
    info.Set = [member](DataEntry& entry, const ColumnValue& value) {
        static_cast<T&>(entry).*member = FromValue<F>(value);
    };
    return info;
}

/// A property with code behind it. An empty getter or setter makes it write-only or read-only.
template <class T, class F>
PropertyInfo Accessor(std::string_view name, std::function<F(const T&)> get, std::function<void(T&, F)> set,
                      std::optional<DataColumnAttribute> column,
                      std::optional<SynchronizableAttribute> synchronizable = std::nullopt)
{
    PropertyInfo info;
    info.Name = name;
    info.Type = ColumnTypeOf<F>::value;
    info.Column = std::move(column);
    info.Synchronizable = synchronizable;
    if (get)
        info.Get = [get](const DataEntry& entry) { return ToValue<F>(get(static_cast<const T&>(entry))); };
    if (set)
        info.Set = [set](DataEntry& entry, const ColumnValue& value) {
            set(static_cast<T&>(entry), FromValue<F>(value));
        };
    return info;
}

/// A reference to a record of type R, stored as its id.
template <class T, class R>
PropertyInfo Reference(std::string_view name, std::function<std::shared_ptr<R>(const T&)> get,
                       std::function<void(T&, std::shared_ptr<R>)> set, std::optional<DataColumnAttribute> column,
                       std::optional<SynchronizableAttribute> synchronizable = std::nullopt)
{
    PropertyInfo info;
    info.Name = name;
    info.Type = ColumnType::Reference;
    info.ReferencedType = &R::StaticType;
    info.Column = std::move(column);
    info.Synchronizable = synchronizable;
    if (get)
        info.Get = [get](const DataEntry& entry) {
            std::shared_ptr<R> record = get(static_cast<const T&>(entry));
            return record ? ColumnValue(std::static_pointer_cast<DataEntry>(record)) : ColumnValue();
        };
    if (set)
        info.Set = [set](DataEntry& entry, const ColumnValue& value) {
            std::shared_ptr<DataEntry> record = std::holds_alternative<std::shared_ptr<DataEntry>>(value)
                                                    ? std::get<std::shared_ptr<DataEntry>>(value)
                                                    : nullptr;
            set(static_cast<T&>(entry), std::static_pointer_cast<R>(record));
        };
    return info;
}

/// The id with the base column "id" (primary key, not autoincrement) and, optionally, the
/// record type's own synchronisation name.
PropertyInfo BaseId(std::optional<SynchronizableAttribute> synchronizable = std::nullopt);
/// The id redeclared as the record type's own autoincrement primary key.
PropertyInfo AutoincrementId();
/// The five flag columns every record ends with; of them only "isDeleted" is synchronised.
/// `withDeleted` false leaves out "isDeleted" (a type that hides the base flag).
std::vector<PropertyInfo> CommonFlags(bool withDeleted = true);

/// A record type's descriptor with its C++ type and constructor filled in.
template <class T>
RecordType MakeRecordType(std::string_view name, std::optional<std::string_view> tableName,
                          std::vector<PropertyInfo> properties)
{
    RecordType type;
    type.Name = name;
    type.TableName = tableName;
    type.Properties = std::move(properties);
    type.TypeInfo = &typeid(T);
    type.Construct = [](std::int32_t id) -> std::shared_ptr<DataEntry> { return std::make_shared<T>(id); };
    return type;
}

} // namespace data::properties
