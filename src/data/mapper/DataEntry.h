#pragma once

#include "data/mapper/ColumnAttributes.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string_view>
#include <typeinfo>

namespace data
{

class DataEntry;

/// A stored record type: derived from `DataEntry` and describing itself with `StaticType()`.
template <class T>
concept Record = std::derived_from<T, DataEntry> && requires {
    { T::StaticType() } -> std::same_as<const RecordType&>;
};

/// Base of every stored and synchronised row: the integer id and five state flags, and the
/// process-wide identity map that holds exactly one shared object per record type and id.
///
/// Records made with `Create` or found through `GetInstance` are the shared ones; a record built
/// with a constructor is a detached value (a copy, a snapshot, a test fixture) and is not in the
/// map. Once in the map an object stays there for the rest of the process, so the object in memory
/// is the authority for its row: reads never refresh it.
///
/// Thread rule: the map's own operations are guarded by one mutex and may be called from any
/// thread; it is never held while a statement runs. A record itself is not guarded: records are
/// written on the main thread, and workers hand their results there through the engine's
/// main-thread queue.
class DataEntry : public std::enable_shared_from_this<DataEntry>
{
  public:
    static constexpr std::string_view ColumnsFieldJsonName = "COLUMNS";
    static constexpr std::string_view DataFieldJsonName = "DATA";

    /// A detached record with id 0.
    DataEntry() = default;
    /// A detached record with the id; dirty, the other four flags false.
    explicit DataEntry(std::int32_t id) : Id(id) {}
    DataEntry(const DataEntry&) = default;
    DataEntry& operator=(const DataEntry&) = default;
    virtual ~DataEntry() = default;

    /// The id and the five flags, with no table of their own.
    [[nodiscard]] static const RecordType& StaticType();
    /// The run-time record type of this object.
    [[nodiscard]] virtual const RecordType& Type() const { return StaticType(); }

    /// Called by the table access right before the row is written.
    virtual void WillBeSavedToDatabase() {}
    /// Called by the table access right after the row was written successfully.
    virtual void WasSavedToDatabase() {}

    std::int32_t Id = 0;
    /// The record has changes not yet pushed.
    bool IsDirty = true;
    bool IsSynchronized = false;
    bool IsOnServer = false;
    bool IsDeleted = false;
    bool IsReadyToBeSynchronized = false;

    // ---- Identity map --------------------------------------------------------------------------

    /// Makes the shared record of the type with the id and registers it. Throws
    /// `DataEntryException` "{type} with ID {id} is already created" when the map holds one; the
    /// map is then unchanged.
    static std::shared_ptr<DataEntry> Create(const RecordType& type, std::int32_t id);
    template <Record T> static std::shared_ptr<T> Create(std::int32_t id)
    {
        return std::static_pointer_cast<T>(Create(T::StaticType(), id));
    }

    /// The one object of the type with the id: the one in memory, else the stored row (loaded and
    /// registered), else a new registered record with that id. Never empty. Throws when the table
    /// cannot be read, and then creates nothing.
    static std::shared_ptr<DataEntry> GetInstance(const RecordType& type, std::int32_t id);
    /// As above for a C++ type; throws `ArgumentException` "Type X is not subclass of DataEntry"
    /// for a type that is not a record type.
    static std::shared_ptr<DataEntry> GetInstance(const std::type_info& type, std::int32_t id);
    template <Record T> static std::shared_ptr<T> GetInstance(std::int32_t id)
    {
        return std::static_pointer_cast<T>(GetInstance(T::StaticType(), id));
    }

    /// Whether the map holds the object; nothing is loaded.
    static bool InstanceExists(const RecordType& type, std::int32_t id);
    static bool InstanceExists(const std::type_info& type, std::int32_t id);
    template <Record T> static bool InstanceExists(std::int32_t id) { return InstanceExists(T::StaticType(), id); }

    /// The object in the map, or null; nothing is loaded.
    static std::shared_ptr<DataEntry> FindInstance(const RecordType& type, std::int32_t id);
    template <Record T> static std::shared_ptr<T> FindInstance(std::int32_t id)
    {
        return std::static_pointer_cast<T>(FindInstance(T::StaticType(), id));
    }

    /// A new id for a record of the type: the table's next free id, raised while the map holds it.
    static std::int32_t GetAvailableId(const RecordType& type);
    template <Record T> static std::int32_t GetAvailableId() { return GetAvailableId(T::StaticType()); }

    /// Registers an object made from a row, or gives the one registered meanwhile by another
    /// thread (which then wins, so the map never holds two objects for one row).
    static std::shared_ptr<DataEntry> RegisterOrGet(std::shared_ptr<DataEntry> entry);
    /// Moves a registered object to its new id after its key changed (autoincrement insert), so
    /// map and table agree. Nothing when `entry` is not the object registered under `oldId`.
    static void Rekey(const DataEntry& entry, std::int32_t oldId);

    /// Takes the object out of the map when it is the one registered under its id (a row that
    /// failed to load must not stay as if it had been read).
    static void Forget(const DataEntry& entry);

    /// Forgets every object of the map, for a database made anew (and for tests that start one).
    static void ClearInstances();

    /// The record type of a C++ type; throws `ArgumentException` "Type {0} is not subclass of
    /// DataEntry" for any other type.
    static const RecordType& RecordTypeOf(const std::type_info& type);
    /// Makes a record type known to `RecordTypeOf`; the record types register themselves.
    static void RegisterRecordType(const RecordType& type);
};

} // namespace data
