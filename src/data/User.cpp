/*
 * Maps an account between the object in memory, its row in the local table and the JSON of the
 * account service. One property list gives each value its column, its JSON member or both. Names,
 * e-mail and session token are held as protected text, and their accessors go through Protect and
 * Unprotect, which both work with UserKey, so the key has to be in place before a plain text is
 * set. Settings and friends travel as JSON text that their setters parse.
 */
#include "data/User.h"

#include "app/log/AppLog.h"
#include "app/security/EncryptionUtility.h"
#include "data/mapper/CurrentDevice.h"
#include "data/mapper/DataEntryJson.h"
#include "data/mapper/MapperErrors.h"
#include "data/mapper/PropertyBuilders.h"
#include "engine/format/Format.h"
#include "platform/crypto/Base64.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace data
{

namespace
{

using properties::Accessor;
using properties::C;
using properties::Field;
using properties::S;

using TextGetter = std::string (User::*)() const;
using TextSetter = void (User::*)(std::string_view);

// Offers a protected text in the clear under a JSON name. It has no column, so the local row gets
// the protected field alone, and a value arriving from the service is protected by the setter on
// its way in.
PropertyInfo Plain(std::string_view name, TextGetter get, TextSetter set, std::string_view syncName)
{
    return Accessor<User, std::string>(
        name, [get](const User& u) { return (u.*get)(); }, [set](User& u, std::string text) { (u.*set)(text); },
        std::nullopt, S(syncName));
}

std::vector<PropertyInfo> UserProperties()
{
    std::vector<PropertyInfo> p;
    p.push_back(properties::AutoincrementId());
    p.push_back(Accessor<User, std::string>("Esn", [](const User&) { return CurrentDevice::GetEsn(); }, {},
                                            std::nullopt, S("esn", true, false)));
    p.push_back(Field("MorvaneId", &User::MorvaneId, C("morvaneId")));
    p.push_back(Field("CustomerId", &User::CustomerId, C("customerId")));
    p.push_back(Field("UserNameProtected", &User::UserNameProtected, C("userName")));
    p.push_back(Field("FirstNameProtected", &User::FirstNameProtected, C("firstName")));
    p.push_back(Field("LastNameProtected", &User::LastNameProtected, C("lastName")));
    p.push_back(Field("EmailProtected", &User::EmailProtected, C("email")));
    p.push_back(Field("NickName", &User::NickName, C("nickname"), S("nickname")));
    p.push_back(Field("Dexterity", &User::Dexterity, C("dexterity"), S("dexterity")));
    p.push_back(Field("BirthDate", &User::BirthDate, C("dateOfBirth"), S("dateOfBirth", true, false)));
    p.push_back(Field("Gender", &User::Gender, C("gender"), S("gender")));
    p.push_back(Field("Status", &User::Status, C("status")));
    p.push_back(Field("Action", &User::Action, std::nullopt, S("action", true, false)));
    p.push_back(Accessor<User, std::string>(
        "UserSettings", [](const User& u) { return u.UserSettingsText(); },
        [](User& u, std::string text) { u.SetUserSettingsText(text); }, C("userSettings"), S("morvane_app_settings")));
    p.push_back(Accessor<User, std::string>(
        "FriendListJson", [](const User& u) { return u.FriendListJson(); },
        [](User& u, std::string text) { u.SetFriendListJson(text); }, C("friendList")));
    p.push_back(Field("SessionToken", &User::SessionTokenProtected, C("session")));
    // Loading a row puts its own key over the random one from the constructor; without that, the
    // row's protected columns could not be read back.
    p.push_back(Field("UserKey", &User::UserKey, C("userKey")));
    p.push_back(Plain("UserName", &User::UserName, &User::SetUserName, "username"));
    p.push_back(Plain("FirstName", &User::FirstName, &User::SetFirstName, "firstName"));
    p.push_back(Plain("LastName", &User::LastName, &User::SetLastName, "lastName"));
    p.push_back(Plain("Email", &User::Email, &User::SetEmail, "email"));
    for (PropertyInfo& flag : properties::CommonFlags(false))
        p.push_back(std::move(flag));
    return p;
}

// Initialising this constant runs StaticType, so registering the type does not wait for the first
// use of a User.
const bool kRegistered = (User::StaticType(), true);

} // namespace

User::User(std::int32_t id) : DataEntry(id), UserKey(app::EncryptionUtility::GetRandomSalt(16)) {}

const RecordType& User::StaticType()
{
    static const RecordType type = properties::MakeRecordType<User>("User", "User", UserProperties());
    static const bool registered = (DataEntry::RegisterRecordType(type), true);
    (void)registered;
    return type;
}

app::UserSettings& User::Settings()
{
    if (!_settings)
        _settings.emplace();
    return *_settings;
}

// The member is mutable so that a read through a const User can create the default object too;
// such a read may therefore write to the user.
const app::UserSettings& User::Settings() const
{
    if (!_settings)
        _settings.emplace();
    return *_settings;
}

std::string User::UserSettingsText() const
{
    // The form the account service and the other clients read: quotes as backslash and quote,
    // apostrophes as backticks. A backtick of the user's own text is written as the JSON escape
    // of it first, which that reverse step leaves alone, so it does not come back as an apostrophe.
    const std::string json = engine::ReplaceAll(Settings().ToJsonText(), "`", "\\u0060");
    // Escapes already in the JSON survive the round trip: a quote inside a value, written there as
    // backslash and quote, becomes two backslashes and a quote, and UnescapeSettingsText takes one
    // backslash off again.
    return engine::ReplaceAll(engine::ReplaceAll(json, "\"", "\\\""), "'", "`");
}

std::string User::UnescapeSettingsText(std::string_view text)
{
    return engine::ReplaceAll(engine::ReplaceAll(text, "\\\"", "\""), "`", "'");
}

void User::SetUserSettingsText(std::string_view text)
{
    if (text.empty())
    {
        if (!_settings)
            _settings.emplace();
        return;
    }
    // Plain JSON comes first because unescaping would damage it: a quote escaped inside a value
    // would lose its backslash and end the string early, and a backtick would become an
    // apostrophe.
    try
    {
        _settings = app::UserSettings::FromJsonText(text);
        return;
    }
    catch (const std::exception&)
    {
        // The escaped form (the usual one) is not JSON as it stands; tried next.
    }
    const std::string older = UnescapeSettingsText(text);
    try
    {
        _settings = app::UserSettings::FromJsonText(older);
    }
    catch (const std::exception& exception)
    {
        app::AppLog::LogException(std::runtime_error("Settings of user " + std::to_string(Id) +
                                                     " could not be read, default settings used: " + exception.what()));
        // Defaults replace whatever was held before, and the parse error is not passed on, so an
        // unreadable settings text does not stop the rest of the row from loading.
        _settings.emplace();
    }
}

std::vector<std::shared_ptr<User>> User::Friends() const
{
    std::vector<std::shared_ptr<User>> friends;
    for (const std::weak_ptr<DataEntry>& weak : _friends)
    {
        // Friends are held weakly, so two users who list each other do not keep each other in
        // memory. An entry whose user is gone is skipped. The cast holds because SetFriends, which
        // fills the list, takes only users.
        if (std::shared_ptr<DataEntry> entry = weak.lock())
            friends.push_back(std::static_pointer_cast<User>(std::move(entry)));
    }
    return friends;
}

void User::SetFriends(const std::vector<std::shared_ptr<User>>& friends)
{
    _friends.assign(friends.begin(), friends.end());
}

std::string User::FriendListJson() const
{
    nlohmann::json ids = nlohmann::json::array();
    for (const std::shared_ptr<User>& user : Friends())
        ids.push_back(user->Id);
    return ids.dump();
}

void User::SetFriendListJson(std::string_view text)
{
    if (text.empty())
        return;
    const nlohmann::json ids = nlohmann::json::parse(text, nullptr, false);
    if (!ids.is_array() || ids.empty())
        return;
    std::vector<std::shared_ptr<User>> friends;
    for (const nlohmann::json& id : ids)
    {
        // One id that is not an integer rejects the whole list: [4,"9"] leaves the friends as they
        // were, since SetFriends is reached only after the last id.
        if (!id.is_number_integer())
            return;
        friends.push_back(DataEntry::GetInstance<User>(id.get<std::int32_t>()));
    }
    SetFriends(friends);
}

std::string User::Protect(std::string_view text) const
{
    if (text.empty())
        return {};
    const std::optional<std::vector<std::uint8_t>> entropy = platform::Base64::Decode(UserKey);
    if (!entropy)
        throw app::UserDataProtectionError("The user's key is not Base64");
    return app::EncryptionUtility::ProtectUserData(text, *entropy).value_or(std::string());
}

// Protected text has to be read with the UserKey it was written with. Code that changes UserKey
// must take the plain texts out first and set them again afterwards.
std::string User::Unprotect(const std::string& stored) const
{
    if (stored.empty())
        return {};
    std::vector<std::uint8_t> entropy = platform::Base64::Decode(UserKey).value_or(std::vector<std::uint8_t>(16));
    return app::EncryptionUtility::UnprotectUserData(stored, entropy).value_or(std::string());
}

void User::SetUserStatus(std::int32_t status)
{
    Status = status;
    BirthDate.clear();
}

// The instance comes from the identity map, so refreshing a known dbId changes the object that
// other holders share. Members absent from the JSON leave their values alone.
std::shared_ptr<User> User::DeserializeUserFromData(const nlohmann::json& json, std::int32_t dbId)
{
    const std::vector<DataEntryColumn> columns = DataEntryJson::GetSynchronizableColumns(StaticType());
    if (dbId <= 0)
        dbId = DataEntry::GetAvailableId<User>();
    std::shared_ptr<User> user = DataEntry::GetInstance<User>(dbId);
    for (const DataEntryColumn& column : columns)
    {
        if (!column.Synchronizable->Pull || !json.contains(column.SynchronizableName))
            continue;
        const nlohmann::json& member = json.at(column.SynchronizableName);
        try
        {
            // Anything but a JSON string reaches the setter as empty text. A nickname of null
            // empties NickName, while null settings change nothing, because SetUserSettingsText
            // keeps what it has on empty text.
            column.SetValue(*user, member.is_string() ? member.get<std::string>() : std::string());
        }
        catch (const FormatException& error)
        {
            throw SynchronizationException(
                DataEntryJson::FillErrorMessage(column.SynchronizableName, member.dump(), "User", user->Id, error.what()));
        }
    }
    CorrectUserSettings(user.get());
    return user;
}

namespace
{

// Club names of an improvement mode's last setup and presets, repaired where the reader left a
// degree sign escaped. The presets are mended where they stand: going through the preset update
// (which puts a preset first and refuses incomplete ones) would reverse their order and drop some.
template <typename Settings> void CorrectClubNames(Settings& settings)
{
    const auto fix = [](std::vector<std::string>& clubs)
    {
        for (std::string& club : clubs)
            club = User::FixClubName(club);
    };
    if (settings.LastGameSettings)
        fix(settings.LastGameSettings->Clubs);
    // This is a copy, so the mended names reach the settings only through SetPresets below.
    auto presets = settings.Presets();
    for (auto& preset : presets)
        fix(preset.Clubs);
    settings.SetPresets(presets);
}

} // namespace

void User::CorrectUserSettings(User* user)
{
    // Looks at the member itself, since Settings() would create a default object for a user that
    // has none.
    if (user == nullptr || !user->_settings)
        return;
    CorrectClubNames(user->_settings->BMSettings());
    CorrectClubNames(user->_settings->SASettings());
    CorrectClubNames(user->_settings->WMSettings());
}

std::string User::FixClubName(std::string_view clubName) { return engine::ReplaceAll(clubName, "\\u00b0", "\xC2\xB0"); }

} // namespace data
