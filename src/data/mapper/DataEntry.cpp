#include "data/mapper/DataEntry.h"

#include "data/mapper/MapperErrors.h"
#include "data/mapper/PropertyBuilders.h"
#include "data/mapper/TableAccess.h"
#include "engine/core/TypeName.h"

#include <map>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace data
{

namespace
{

/// Record type name to (id to object). Keyed by the type's name: every record type has its own.
class IdentityMap
{
  public:
    std::shared_ptr<DataEntry> Find(const RecordType& type, std::int32_t id)
    {
        const std::lock_guard lock(_mutex);
        const auto byType = _entries.find(type.Name);
        if (byType == _entries.end())
            return nullptr;
        const auto found = byType->second.find(id);
        return found == byType->second.end() ? nullptr : found->second;
    }

    /// Adds the object; false (map unchanged) when the id is taken.
    bool TryAdd(const std::shared_ptr<DataEntry>& entry, std::shared_ptr<DataEntry>* existing = nullptr)
    {
        const std::lock_guard lock(_mutex);
        auto& byId = _entries[entry->Type().Name];
        const auto [position, added] = byId.try_emplace(entry->Id, entry);
        if (!added && existing != nullptr)
            *existing = position->second;
        return added;
    }

    void Rekey(const DataEntry& entry, std::int32_t oldId)
    {
        const std::lock_guard lock(_mutex);
        const auto byType = _entries.find(entry.Type().Name);
        if (byType == _entries.end())
            return;
        const auto found = byType->second.find(oldId);
        if (found == byType->second.end() || found->second.get() != &entry)
            return;
        std::shared_ptr<DataEntry> object = found->second;
        byType->second.erase(found);
        byType->second.insert_or_assign(entry.Id, std::move(object));
    }

    /// Drops the object when it is the one registered under its id; returns it for release
    /// outside the lock.
    std::shared_ptr<DataEntry> Forget(const DataEntry& entry)
    {
        const std::lock_guard lock(_mutex);
        const auto byType = _entries.find(entry.Type().Name);
        if (byType == _entries.end())
            return nullptr;
        const auto found = byType->second.find(entry.Id);
        if (found == byType->second.end() || found->second.get() != &entry)
            return nullptr;
        std::shared_ptr<DataEntry> object = std::move(found->second);
        byType->second.erase(found);
        return object;
    }

    void Clear()
    {
        std::map<std::string_view, std::unordered_map<std::int32_t, std::shared_ptr<DataEntry>>> released;
        {
            const std::lock_guard lock(_mutex);
            released.swap(_entries);
        }
        // The objects are released outside the lock: a record's destructor may release others.
    }

  private:
    std::mutex _mutex;
    std::map<std::string_view, std::unordered_map<std::int32_t, std::shared_ptr<DataEntry>>> _entries;
};

IdentityMap& Map()
{
    static IdentityMap map;
    return map;
}

struct RecordTypeRegistry
{
    std::mutex mutex;
    std::unordered_map<std::type_index, const RecordType*> types;
};

RecordTypeRegistry& Registry()
{
    static RecordTypeRegistry registry;
    return registry;
}

PropertyInfo Flag(std::string_view name, bool DataEntry::*member, std::string_view column, bool synchronizable)
{
    return properties::Field(name, member, DataColumnAttribute{column},
                             synchronizable ? std::optional<SynchronizableAttribute>(SynchronizableAttribute{column})
                                            : std::nullopt);
}

} // namespace

namespace properties
{

PropertyInfo BaseId(std::optional<SynchronizableAttribute> synchronizable)
{
    return Field("Id", &DataEntry::Id, DataColumnAttribute{"id", true, false}, synchronizable);
}

PropertyInfo AutoincrementId() { return Field("Id", &DataEntry::Id, DataColumnAttribute{"id", true, true}); }

std::vector<PropertyInfo> CommonFlags(bool withDeleted)
{
    std::vector<PropertyInfo> flags;
    flags.push_back(Flag("IsDirty", &DataEntry::IsDirty, "isDirty", false));
    flags.push_back(Flag("IsSynchronized", &DataEntry::IsSynchronized, "isSynchronized", false));
    flags.push_back(Flag("IsOnServer", &DataEntry::IsOnServer, "isOnServer", false));
    if (withDeleted)
        flags.push_back(Flag("IsDeleted", &DataEntry::IsDeleted, "isDeleted", true));
    flags.push_back(Flag("IsReadyToBeSynchronized", &DataEntry::IsReadyToBeSynchronized, "isReadyToBeSynchronized",
                         false));
    return flags;
}

} // namespace properties

const RecordType& DataEntry::StaticType()
{
    static const RecordType type = []
    {
        RecordType base;
        base.Name = "DataEntry";
        base.TypeInfo = &typeid(DataEntry);
        base.Properties.push_back(properties::BaseId());
        for (PropertyInfo& flag : properties::CommonFlags())
            base.Properties.push_back(std::move(flag));
        RegisterRecordType(base);
        return base;
    }();
    return type;
}

std::shared_ptr<DataEntry> DataEntry::Create(const RecordType& type, std::int32_t id)
{
    if (!type.Construct)
        throw InvalidOperationException("Type " + std::string(type.Name) + " cannot be constructed");
    std::shared_ptr<DataEntry> entry = type.Construct(id);
    if (!Map().TryAdd(entry))
        throw DataEntryException(std::string(type.Name) + " with ID " + std::to_string(id) + " is already created");
    return entry;
}

std::shared_ptr<DataEntry> DataEntry::GetInstance(const RecordType& type, std::int32_t id)
{
    if (std::shared_ptr<DataEntry> inMemory = Map().Find(type, id))
        return inMemory;
    // The map's lock is not held here: loading runs a statement, and rows load their references.
    if (std::shared_ptr<DataEntry> stored = TableAccess::Select(type, id))
        return stored;
    std::shared_ptr<DataEntry> created = type.Construct(id);
    std::shared_ptr<DataEntry> existing;
    if (!Map().TryAdd(created, &existing))
        return existing;
    return created;
}

std::shared_ptr<DataEntry> DataEntry::GetInstance(const std::type_info& type, std::int32_t id)
{
    return GetInstance(RecordTypeOf(type), id);
}

bool DataEntry::InstanceExists(const RecordType& type, std::int32_t id) { return Map().Find(type, id) != nullptr; }

bool DataEntry::InstanceExists(const std::type_info& type, std::int32_t id)
{
    return InstanceExists(RecordTypeOf(type), id);
}

std::shared_ptr<DataEntry> DataEntry::FindInstance(const RecordType& type, std::int32_t id)
{
    return Map().Find(type, id);
}

std::int32_t DataEntry::GetAvailableId(const RecordType& type)
{
    std::int32_t id = TableAccess::GetAvailableId(type);
    while (InstanceExists(type, id))
        ++id;
    return id;
}

std::shared_ptr<DataEntry> DataEntry::RegisterOrGet(std::shared_ptr<DataEntry> entry)
{
    std::shared_ptr<DataEntry> existing;
    if (!Map().TryAdd(entry, &existing))
        return existing;
    return entry;
}

void DataEntry::Rekey(const DataEntry& entry, std::int32_t oldId) { Map().Rekey(entry, oldId); }

void DataEntry::Forget(const DataEntry& entry) { (void)Map().Forget(entry); }

void DataEntry::ClearInstances() { Map().Clear(); }

const RecordType& DataEntry::RecordTypeOf(const std::type_info& type)
{
    StaticType();
    {
        RecordTypeRegistry& registry = Registry();
        const std::lock_guard lock(registry.mutex);
        if (const auto found = registry.types.find(std::type_index(type)); found != registry.types.end())
            return *found->second;
    }
    throw ArgumentException("Type " + engine::TypeName(type) + " is not subclass of DataEntry");
}

void DataEntry::RegisterRecordType(const RecordType& type)
{
    if (type.TypeInfo == nullptr)
        return;
    RecordTypeRegistry& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    registry.types.insert_or_assign(std::type_index(*type.TypeInfo), &type);
}

} // namespace data
