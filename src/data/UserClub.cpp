/*
 * Keeps a user's club as a row and derives from it the description the simulation works with. The
 * stored name is looked up in the club catalogue, the row's own name, type, brand and model are
 * laid over the result, and the non-const ClubInfo caches it until an identifying field changes.
 */
#include "data/UserClub.h"

#include "data/User.h"
#include "data/mapper/PropertyBuilders.h"
#include "simulation/clubs/Club.h"

#include <algorithm>
#include <cctype>

namespace data
{

namespace
{

using properties::C;
using properties::Field;
using properties::Reference;

std::vector<PropertyInfo> UserClubProperties()
{
    std::vector<PropertyInfo> p;
    p.push_back(properties::AutoincrementId());
    p.push_back(Reference<UserClub, data::User>(
        "User", [](const UserClub& c) { return c.User; },
        [](UserClub& c, std::shared_ptr<data::User> user) { c.User = std::move(user); }, C("userId")));
    p.push_back(Field("ServerId", &UserClub::ServerId, C("serverId", std::int32_t{0})));
    p.push_back(Field("ClubName", &UserClub::ClubName, C("clubName")));
    p.push_back(Field("ClubType", &UserClub::ClubType, C("clubType")));
    p.push_back(Field("ClubTypeId", &UserClub::ClubTypeId, C("clubTypeId")));
    p.push_back(Field("Brand", &UserClub::Brand, C("clubBrand")));
    p.push_back(Field("Model", &UserClub::Model, C("clubModel")));
    p.push_back(Field("Loft", &UserClub::Loft, C("loft")));
    p.push_back(Field("LastModified", &UserClub::LastModified, C("lastModified")));
    for (PropertyInfo& flag : properties::CommonFlags())
        p.push_back(std::move(flag));
    return p;
}

const bool kRegistered = ((void)UserClub::StaticType(), true);

std::string Upper(std::string text)
{
    // toupper is defined only for unsigned char values and EOF, so the parameter type matters for
    // UTF-8 bytes above 127, which are negative where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

const RecordType& UserClub::StaticType()
{
    static const RecordType type =
        properties::MakeRecordType<UserClub>("UserClub", "UserClub", UserClubProperties());
    static const bool registered = (DataEntry::RegisterRecordType(type), true);
    (void)registered;
    return type;
}

bool UserClub::CacheIsCurrent() const
{
    // The cached ClubId comes from the catalogue, so the cache counts as current only while
    // ClubTypeId agrees with the catalogue's id for ClubName.
    return _clubInfo && _clubInfo->ClubName.value_or(std::string()) == ClubName && _clubInfo->ClubId == ClubTypeId &&
           _clubInfo->ClubBrand.value_or(std::string()) == Brand &&
           _clubInfo->ClubModel.value_or(std::string()) == Model;
}

simulation::ClubInfo UserClub::BuildClubInfo() const
{
    const simulation::ClubInfo catalogue = simulation::Club::GetClubInfoByName(ClubName);
    simulation::ClubInfo info;
    info.ClubName = ClubName;
    info.ClubType = ClubType;
    info.ClubBrand = Brand;
    info.ClubModel = Model;
    info.UserClubId = Id;
    // An all-default result stands for a name the catalogue does not have; id, loft, mass and
    // order then keep their defaults.
    if (!(catalogue == simulation::ClubInfo{}))
    {
        info.ClubId = catalogue.ClubId;
        info.ClubLoft = catalogue.ClubLoft;
        info.ClubMass = catalogue.ClubMass;
        info.ClubOrder = catalogue.ClubOrder;
    }
    // Own loft wins when it is set or the club has a server id. With a catalogue loft of 34, Loft
    // 0 and ServerId 0 give 34, Loft 31.5 gives 31.5, and Loft 0 with ServerId 7 gives 0.
    if (Loft != 0.0f || ServerId != 0)
        info.ClubLoft = Loft;
    return info;
}

const simulation::ClubInfo& UserClub::ClubInfo()
{
    if (!CacheIsCurrent())
    {
        _clubInfo = BuildClubInfo();
        // Under this condition BuildClubInfo left the catalogue's loft in place, so that is the
        // value copied to the row object; nothing is saved here.
        if (Loft == 0.0f && ServerId == 0)
            Loft = _clubInfo->ClubLoft;
    }
    return *_clubInfo;
}

// Returns by value because a description built here is not stored anywhere a reference could point
// to.
simulation::ClubInfo UserClub::ClubInfo() const { return CacheIsCurrent() ? *_clubInfo : BuildClubInfo(); }

bool UserClub::EqualsTo(const std::optional<std::string>& clubName, const std::optional<std::string>& brand,
                        const std::optional<std::string>& model) const
{
    // A stored club's empty name is its missing name.
    const bool namesEqual = clubName ? Upper(ClubName) == Upper(*clubName) : ClubName.empty();
    // A missing brand or model fails the test, while one given as empty text matches a club that
    // has none set. Case is ignored, so "7 Iron" finds "7 IRON".
    return namesEqual && brand && model && Upper(Brand) == Upper(*brand) && Upper(Model) == Upper(*model);
}

} // namespace data
