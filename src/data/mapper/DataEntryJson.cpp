/*
 * Turns records into synchronisation JSON and back, driven by the column declarations of their
 * record type. Writing takes the columns marked for push and stores each value as text. Reading
 * has two front ends, one over a parsed document and one over a token stream; both reduce the
 * table to column names and rows of strings and pass them to `ApplyTable`. That step matches names
 * to columns, checks all rows, and only then fetches the shared records from the identity map and
 * fills them, so a callback sees a record after its row was written.
 */
#include "data/mapper/DataEntryJson.h"

#include "app/core/ArgumentNullException.h"
#include "data/mapper/JsonTokenReader.h"
#include "data/mapper/MapperErrors.h"
#include "data/mapper/ReflectionUtilities.h"
#include "data/mapper/StringParsing.h"

#include <algorithm>
#include <cctype>

namespace data
{

namespace
{

// Compares byte by byte. The sizes must be tested first, because this form of `std::equal` reads
// as many characters from `b` as `a` has.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // `toupper` is undefined for negative values, which a plain `char` can hold for
               // bytes above 127; hence the cast.
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// Lets the token reader path accept "Columns" or "data" in any case. The parsed-document path
// looks its two members up by their exact names instead.
std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

/// Throws the reader's `FormatException` when the text would not go into the property; changes
/// nothing. Mirrors `ReflectionUtilities::SetValue`.
void CheckText(const PropertyInfo& property, std::string_view text)
{
    // A property without a setter and an empty text pass for every column type, so the parsers
    // below only see non-empty text.
    if (!property.Set || text.empty())
        return;
    switch (property.Type)
    {
    case ColumnType::Int32:
    case ColumnType::Reference: (void)StringParsing::ParseInt(text); break;
    case ColumnType::Int16: (void)StringParsing::ParseShort(text); break;
    case ColumnType::Int64: (void)StringParsing::ParseLong(text); break;
    // "1" and "0" are accepted before the parser is asked, in addition to whatever `ParseBool`
    // takes.
    case ColumnType::Bool:
        if (text != "1" && text != "0")
            (void)StringParsing::ParseBool(text);
        break;
    case ColumnType::DateTime: (void)StringParsing::ParseDateTime(text); break;
    case ColumnType::Float: (void)StringParsing::ParseFloat(text); break;
    case ColumnType::Double: (void)StringParsing::ParseDouble(text); break;
    // These two are not parsed here, so no text is refused for them.
    case ColumnType::Text:
    case ColumnType::OptionalFloat: break;
    }
}

/// The columns of a table's "COLUMNS" names, by position, and where the key is.
struct MatchedColumns
{
    // Owns the columns that `byPosition` points into. Moving the struct keeps the vector's storage
    // and the pointers valid; a copy would still point into the original, and growing this vector
    // after matching would leave the pointers dangling.
    std::vector<DataEntryColumn> all;
    // One entry per name in the JSON, in the same order as the values of a row; null for a name
    // the type doesn't know.
    std::vector<const DataEntryColumn*> byPosition;
    std::optional<std::size_t> keyPosition;
    // Looked up only when the JSON has no key column; stays false otherwise, even for a type whose
    // key is autoincrement.
    bool autoincrement = false;
};

// Pairs each JSON name with a column and settles where ids come from: the key column if the JSON
// has one, else new ids if the type's key is autoincrement. With neither it throws, so a returned
// result can always give every row an id.
MatchedColumns Match(const RecordType& type, const std::vector<std::string>& names)
{
    MatchedColumns matched;
    matched.all = DataEntryJson::GetSynchronizableColumns(type);
    const auto keyColumn = std::find_if(matched.all.begin(), matched.all.end(),
                                        [](const DataEntryColumn& c) { return c.Column && c.Column->IsPrimaryKey; });
    for (std::size_t position = 0; position < names.size(); ++position)
    {
        const auto column = std::find_if(matched.all.begin(), matched.all.end(), [&](const DataEntryColumn& c)
                                         { return EqualsIgnoringCase(c.SynchronizableName, names[position]); });
        // An unknown name keeps its place as null. Dropping it would shift later positions, and
        // values would go into the wrong columns.
        matched.byPosition.push_back(column == matched.all.end() ? nullptr : &*column);
        if (column != matched.all.end() && column->Column && column->Column->IsPrimaryKey)
            matched.keyPosition = position;
    }
    if (!matched.keyPosition)
        matched.autoincrement = ReflectionUtilities::IsPrimaryKeyAutoincrement(type);
    if (!matched.keyPosition && !matched.autoincrement)
    {
        // `keyColumn` only selects the message: either the type declares no synchronizable key at
        // all, or it has one and the JSON left it out.
        if (keyColumn == matched.all.end())
            throw InvalidOperationException("Couldn't find a synchronizable primary key for type " +
                                            std::string(type.Name));
        throw InvalidOperationException("Couldn't find a primary key field in JSON for type " + std::string(type.Name));
    }
    return matched;
}

/// Checks every row, then fills and hands over each record in row order. Nothing is written into
/// a record unless every row fits.
void ApplyTable(const RecordType& type, const std::vector<std::string>& names,
                const std::vector<std::vector<std::string>>& rows,
                const std::function<void(std::shared_ptr<DataEntry>)>& onRecord)
{
    const MatchedColumns matched = Match(type, names);
    std::vector<std::int32_t> ids;
    ids.reserve(rows.size());
    std::int32_t nextNewId = 0;
    for (const std::vector<std::string>& row : rows)
    {
        // Every name needs a value, since the loops below index the row by name position. Surplus
        // values at the end of a row are ignored.
        if (row.size() < names.size())
            throw FormatException("A row of data JSON holds " + std::to_string(row.size()) + " values for " +
                                  std::to_string(names.size()) + " columns");
        std::int32_t id = 0;
        // A bad key throws the parser's own exception, not the `SynchronizationException` used for
        // other columns, as there is no id yet to put in that message.
        if (matched.keyPosition)
            id = StringParsing::ParseInt(row[*matched.keyPosition]);
        else
        {
            // 0 means that no id was handed out yet. The table is asked only once: this pass
            // registers nothing, so a second request could return the same id. If it gives 7, the
            // first row gets 7 and the next starts at 8; when the map already holds 8, that row
            // gets 9.
            id = nextNewId == 0 ? DataEntry::GetAvailableId(type) : nextNewId;
            while (DataEntry::InstanceExists(type, id))
                ++id;
            nextNewId = id + 1;
        }
        ids.push_back(id);
        for (std::size_t position = 0; position < names.size(); ++position)
        {
            const DataEntryColumn* column = matched.byPosition[position];
            // The key has already become the id, and unknown or non-pulled columns are not
            // applied. An empty `keyPosition` equals no position, so without a key column nothing
            // is skipped on that account. The filling loop must use the same condition, or it
            // would write values that were never checked.
            if (position == matched.keyPosition || column == nullptr || !column->Synchronizable->Pull)
                continue;
            try
            {
                CheckText(*column->Property, row[position]);
            }
            catch (const FormatException& error)
            {
                // Adds the column, value, type and id to the parser's message. Other exception
                // types pass through unchanged.
                throw SynchronizationException(
                    DataEntryJson::FillErrorMessage(names[position], row[position], type.Name, id, error.what()));
            }
        }
    }
    for (std::size_t index = 0; index < rows.size(); ++index)
    {
        // Fetched only after all checks, because this call may load or register a record. Rows
        // with the same key get the same shared object: the later row's values win, and the object
        // is handed over once per row.
        std::shared_ptr<DataEntry> record = DataEntry::GetInstance(type, ids[index]);
        for (std::size_t position = 0; position < names.size(); ++position)
        {
            const DataEntryColumn* column = matched.byPosition[position];
            if (position == matched.keyPosition || column == nullptr || !column->Synchronizable->Pull)
                continue;
            column->SetValue(*record, rows[index][position]);
        }
        onRecord(std::move(record));
    }
}

// A number, null or other non-string becomes empty text and keeps its place in the list. An empty
// column name then matches nothing, since `GetSynchronizableColumns` refuses nameless columns.
// `ParseStringsArray` is stricter and throws for such values.
std::string StringOf(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

// For the places where `Read` reports the end of the text although the table still needs a token.
[[noreturn]] void Unexpected() { throw JsonReaderException("JSON is finished unexpectedly"); }

} // namespace

// The result points into `property` and its optional declarations, so the descriptor must outlive
// it and stay where it is.
std::optional<DataEntryColumn> DataEntryColumn::Create(const PropertyInfo& property)
{
    if (!property.Column && !property.Synchronizable)
        return std::nullopt;
    DataEntryColumn column;
    column.Property = &property;
    column.Column = property.Column ? &*property.Column : nullptr;
    column.Synchronizable = property.Synchronizable ? &*property.Synchronizable : nullptr;
    if (column.Synchronizable)
    {
        // The name stays empty when neither declaration supplies one; `GetSynchronizableColumns`
        // turns that into an exception.
        const std::string_view name = !column.Synchronizable->Name.empty() ? column.Synchronizable->Name
                                      : column.Column                      ? column.Column->Name
                                                                           : std::string_view();
        column.SynchronizableName = std::string(name);
    }
    return column;
}

std::string DataEntryColumn::GetValue(const DataEntry& entry) const
{
    return ReflectionUtilities::GetValue(entry, *Property);
}

void DataEntryColumn::SetValue(DataEntry& entry, std::string_view value) const
{
    ReflectionUtilities::SetValue(entry, *Property, value);
}

// Assigning by name means that a second column with the same name replaces the first one's value,
// whereas the table form keeps both.
void DataEntryColumn::AddFieldToJson(nlohmann::ordered_json& json, const DataEntry& entry) const
{
    json[SynchronizableName] = GetValue(entry);
}

void DataEntryColumn::AddToJson(nlohmann::ordered_json& array, const DataEntry& entry) const
{
    array.push_back(GetValue(entry));
}

std::vector<DataEntryColumn> DataEntryJson::GetSynchronizableColumns(const RecordType& type)
{
    std::vector<DataEntryColumn> columns;
    for (const PropertyInfo& property : type.Properties)
    {
        if (!property.Synchronizable)
            continue;
        // The optional always holds a value here, as `Create` returns nothing only for a property
        // with neither declaration.
        DataEntryColumn column = *DataEntryColumn::Create(property);
        // Checked for pull-only and push-only columns alike, so one nameless property stops both
        // writing and reading for the whole type.
        if (column.SynchronizableName.empty())
            throw InvalidOperationException("Property " + std::string(property.Name) +
                                            " doesn't have a name for synchronization");
        columns.push_back(std::move(column));
    }
    return columns;
}

nlohmann::ordered_json DataEntryJson::SerializeToJson(const RecordType& type, const DataEntry& entry)
{
    // Made an object explicitly, so a type without pushed columns gives {} and not null.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const DataEntryColumn& column : GetSynchronizableColumns(type))
    {
        if (column.Synchronizable->Push)
            column.AddFieldToJson(json, entry);
    }
    return json;
}

// The names and each row are built from the same `pushed` list, which keeps value and name at
// equal positions. Columns A and B with two records give
// {"COLUMNS":["A","B"],"DATA":[["1","x"],["2","y"]]}; no records give an empty "DATA" array. The
// entries are dereferenced, so none may be null.
nlohmann::ordered_json DataEntryJson::SerializeToColumnsAndDataJson(const RecordType& type,
                                                                    std::span<const DataEntry* const> entries)
{
    std::vector<DataEntryColumn> pushed;
    for (DataEntryColumn& column : GetSynchronizableColumns(type))
    {
        if (column.Synchronizable->Push)
            pushed.push_back(std::move(column));
    }
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (const DataEntryColumn& column : pushed)
        names.push_back(column.SynchronizableName);
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    for (const DataEntry* entry : entries)
    {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (const DataEntryColumn& column : pushed)
            column.AddToJson(row, *entry);
        data.push_back(std::move(row));
    }
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    // The ordered JSON type keeps insertion order, and "COLUMNS" must come first: the token reader
    // path accepts the members in this order only.
    table[std::string(DataEntry::ColumnsFieldJsonName)] = std::move(names);
    table[std::string(DataEntry::DataFieldJsonName)] = std::move(data);
    return table;
}

// Members are found by name, so their order doesn't matter here and additional members are
// ignored.
std::vector<std::shared_ptr<DataEntry>> DataEntryJson::DeserializeFromColumnsAndDataJson(const RecordType& type,
                                                                                         const nlohmann::json& json)
{
    const auto columns = json.is_object() ? json.find(DataEntry::ColumnsFieldJsonName) : json.end();
    if (!json.is_object() || columns == json.end())
        throw FormatException("Couldn't find COLUMNS field in data JSON");
    const auto data = json.find(DataEntry::DataFieldJsonName);
    if (data == json.end())
        throw FormatException("Couldn't find DATA field in data JSON");

    std::vector<std::string> names;
    if (columns->is_array())
        for (const nlohmann::json& name : *columns)
            names.push_back(StringOf(name));
    std::vector<std::vector<std::string>> rows;
    if (data->is_array())
        for (const nlohmann::json& element : *data)
        {
            std::vector<std::string> row;
            // An element that isn't an array is kept as an empty row, which `ApplyTable` then
            // rejects as too short if there is at least one column.
            if (element.is_array())
                for (const nlohmann::json& value : element)
                    row.push_back(StringOf(value));
            rows.push_back(std::move(row));
        }

    std::vector<std::shared_ptr<DataEntry>> records;
    ApplyTable(type, names, rows, [&](std::shared_ptr<DataEntry> record) { records.push_back(std::move(record)); });
    return records;
}

// Walks the tokens in a fixed order: object start, "COLUMNS" with its array, "DATA" with its
// array. Any other member before or between them throws. The rows are collected in full before the
// first callback, so a text that breaks off halfway delivers no record.
void DataEntryJson::DeserializeFromColumnsAndDataJsonAsync(
    const RecordType& type, JsonTokenReader* reader, const std::function<void(std::shared_ptr<DataEntry>)>& objectCallback,
    const std::function<void()>& onFinish)
{
    if (reader == nullptr)
        throw app::ArgumentNullException("reader");
    if (!objectCallback)
        throw app::ArgumentNullException("objectCallback");

    if (!reader->Read())
        Unexpected();
    if (reader->TokenType() != JsonToken::StartObject)
        throw JsonReaderException("Couldn't find " + std::string(JsonTokenName(JsonToken::StartObject)) + " token");
    if (!reader->Read())
        Unexpected();
    if (reader->TokenType() != JsonToken::PropertyName || UpperCase(reader->Value()) != "COLUMNS")
        throw JsonReaderException("Token COLUMNS not found");
    if (!reader->Read())
        Unexpected();
    const std::vector<std::string> names = ParseStringsArray(*reader);
    // The key and its columns are checked before any row is read.
    (void)Match(type, names);
    if (!reader->Read())
        Unexpected();
    if (reader->TokenType() != JsonToken::PropertyName || UpperCase(reader->Value()) != "DATA")
        throw JsonReaderException("Token DATA not found");
    if (!reader->Read())
        Unexpected();
    if (reader->TokenType() != JsonToken::StartArray)
        throw JsonReaderException("Token " + std::string(JsonTokenName(JsonToken::StartArray)) + " expected");

    std::vector<std::vector<std::string>> rows;
    while (true)
    {
        if (!reader->Read())
            Unexpected();
        // Only the end of the outer array arrives here, because `ParseStringsArray` consumes the
        // closing bracket of each row.
        if (reader->TokenType() == JsonToken::EndArray)
            break;
        rows.push_back(ParseStringsArray(*reader));
    }
    ApplyTable(type, names, rows, objectCallback);
    // Reached only when every record was delivered; an exception from the reading, the checks or
    // the callback skips it.
    if (onFinish)
        onFinish();
}

// Returns with the reader on the closing bracket, so the caller's next `Read` gives what follows
// the array. Nested arrays, numbers and null throw.
std::vector<std::string> DataEntryJson::ParseStringsArray(JsonTokenReader& reader)
{
    if (reader.TokenType() != JsonToken::StartArray)
        throw JsonReaderException("Token " + std::string(JsonTokenName(JsonToken::StartArray)) + " expected");
    std::vector<std::string> values;
    while (true)
    {
        if (!reader.Read())
            Unexpected();
        if (reader.TokenType() == JsonToken::EndArray)
            return values;
        if (reader.TokenType() != JsonToken::String)
            throw JsonReaderException("Unexpected token: " + std::string(JsonTokenName(reader.TokenType())) +
                                      ", value: " + reader.Value());
        values.push_back(reader.Value());
    }
}

std::string DataEntryJson::FillErrorMessage(std::string_view name, std::string_view value, std::string_view typeName,
                                            std::int32_t id, std::string_view error)
{
    return "Failed to fill synchronizable property '" + std::string(name) + "' with value '" + std::string(value) +
           "' for " + std::string(typeName) + " with ID " + std::to_string(id) + ". Exception: " + std::string(error);
}

} // namespace data
