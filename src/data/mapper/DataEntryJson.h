#pragma once

#include "data/mapper/ColumnAttributes.h"
#include "data/mapper/DataEntry.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace data
{

class JsonTokenReader;

/// One synchronisation column of a record type: the property with its declarations and its name
/// in the synchronisation JSON (the declared name, else the column's name).
struct DataEntryColumn
{
    const PropertyInfo* Property = nullptr;
    const DataColumnAttribute* Column = nullptr;
    const SynchronizableAttribute* Synchronizable = nullptr;
    std::string SynchronizableName;

    /// Nothing when the property carries neither declaration.
    [[nodiscard]] static std::optional<DataEntryColumn> Create(const PropertyInfo& property);
    /// The property's text, the column default for an absent value.
    [[nodiscard]] std::string GetValue(const DataEntry& entry) const;
    void SetValue(DataEntry& entry, std::string_view value) const;
    /// Adds the member `SynchronizableName` with the text as a JSON string.
    void AddFieldToJson(nlohmann::ordered_json& json, const DataEntry& entry) const;
    /// Appends the text as a JSON string to an array.
    void AddToJson(nlohmann::ordered_json& array, const DataEntry& entry) const;
};

/// The JSON forms in which records travel to and from the account service: the push object of one
/// record, the columns-and-data table {"COLUMNS": [...], "DATA": [[...], ...]} of several, and its
/// two readers. Every value is a JSON string holding the column text.
///
/// A pulled table is applied all or nothing: every row and value is checked before any record is
/// touched, so a bad value leaves every record as it was.
class DataEntryJson
{
  public:
    DataEntryJson() = delete;

    /// Every property with a synchronisation declaration, in descriptor order. Throws
    /// `InvalidOperationException` "Property X doesn't have a name for synchronization".
    [[nodiscard]] static std::vector<DataEntryColumn> GetSynchronizableColumns(const RecordType& type);

    /// One member per pushed column.
    [[nodiscard]] static nlohmann::ordered_json SerializeToJson(const RecordType& type, const DataEntry& entry);
    [[nodiscard]] static nlohmann::ordered_json
    SerializeToColumnsAndDataJson(const RecordType& type, std::span<const DataEntry* const> entries);

    /// The records of a parsed table, filled from their rows. Throws `FormatException` ("Couldn't
    /// find COLUMNS field in data JSON", a bad key value), `InvalidOperationException` (no key) and
    /// `SynchronizationException` for a value that does not fit its column.
    [[nodiscard]] static std::vector<std::shared_ptr<DataEntry>>
    DeserializeFromColumnsAndDataJson(const RecordType& type, const nlohmann::json& json);

    /// Reads a table from the token reader, which must stand before its start; each record goes to
    /// `objectCallback`, then `onFinish` (may be empty) runs. The reader is left just after the
    /// "DATA" array. Runs on the caller's thread. Malformed input throws `JsonReaderException`.
    static void DeserializeFromColumnsAndDataJsonAsync(const RecordType& type, JsonTokenReader* reader,
                                                       const std::function<void(std::shared_ptr<DataEntry>)>& objectCallback,
                                                       const std::function<void()>& onFinish);

    /// One array of strings at the reader's position (which must be its start).
    [[nodiscard]] static std::vector<std::string> ParseStringsArray(JsonTokenReader& reader);

    template <Record T> [[nodiscard]] static nlohmann::ordered_json SerializeToJson(const T& entry)
    {
        return SerializeToJson(T::StaticType(), entry);
    }
    template <Record T> [[nodiscard]] static nlohmann::ordered_json SerializeToColumnsAndDataJson(const T& entry)
    {
        const DataEntry* one[] = {&entry};
        return SerializeToColumnsAndDataJson(T::StaticType(), one);
    }
    template <Record T>
    [[nodiscard]] static nlohmann::ordered_json SerializeToColumnsAndDataJson(std::span<const std::shared_ptr<T>> entries)
    {
        std::vector<const DataEntry*> pointers;
        for (const std::shared_ptr<T>& entry : entries)
            pointers.push_back(entry.get());
        return SerializeToColumnsAndDataJson(T::StaticType(), pointers);
    }
    template <Record T>
    [[nodiscard]] static std::vector<std::shared_ptr<T>> DeserializeFromColumnsAndDataJson(const nlohmann::json& json)
    {
        std::vector<std::shared_ptr<T>> records;
        for (std::shared_ptr<DataEntry>& entry : DeserializeFromColumnsAndDataJson(T::StaticType(), json))
            records.push_back(std::static_pointer_cast<T>(std::move(entry)));
        return records;
    }
    template <Record T>
    static void DeserializeFromColumnsAndDataJsonAsync(JsonTokenReader* reader,
                                                       const std::function<void(std::shared_ptr<T>)>& objectCallback,
                                                       const std::function<void()>& onFinish)
    {
        std::function<void(std::shared_ptr<DataEntry>)> forward;
        if (objectCallback)
            forward = [&objectCallback](std::shared_ptr<DataEntry> entry)
            { objectCallback(std::static_pointer_cast<T>(std::move(entry))); };
        DeserializeFromColumnsAndDataJsonAsync(T::StaticType(), reader, forward, onFinish);
    }

    /// The message of a value that does not fit: "Failed to fill synchronizable property '{0}'
    /// with value '{1}' for {2} with ID {3}. Exception: {4}".
    [[nodiscard]] static std::string FillErrorMessage(std::string_view name, std::string_view value,
                                                      std::string_view typeName, std::int32_t id,
                                                      std::string_view error);
};

} // namespace data
