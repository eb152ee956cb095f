/*
 * Describes a friend link to the mapper as an id, two user references and the common flags, and
 * registers that description once at program start.
 */
#include "data/Friend.h"

#include "data/User.h"
#include "data/mapper/PropertyBuilders.h"

namespace data
{

namespace
{

std::vector<PropertyInfo> FriendProperties()
{
    using properties::Reference;
    std::vector<PropertyInfo> p;
    p.push_back(properties::AutoincrementId());
    p.push_back(Reference<Friend, User>(
        "MasterUser", [](const Friend& f) { return f.MasterUser; },
        [](Friend& f, std::shared_ptr<User> user) { f.MasterUser = std::move(user); }, DataColumnAttribute{"MasterId"}));
    p.push_back(Reference<Friend, User>(
        "User", [](const Friend& f) { return f.User; },
        [](Friend& f, std::shared_ptr<User> user) { f.User = std::move(user); }, DataColumnAttribute{"UserId"}));
    for (PropertyInfo& flag : properties::CommonFlags())
        p.push_back(std::move(flag));
    return p;
}

// Forces the registration while globals are initialised, so the type is known before the first
// `Friend` is made.
const bool kRegistered = (Friend::StaticType(), true);

} // namespace

const RecordType& Friend::StaticType()
{
    // Must precede `registered`, which passes the finished type on. Both statics run once.
    static const RecordType type = properties::MakeRecordType<Friend>("Friend", "Friend", FriendProperties());
    static const bool registered = (DataEntry::RegisterRecordType(type), true);
    (void)registered;
    return type;
}

} // namespace data
