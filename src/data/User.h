#pragma once

#include "app/settings/UserSettings.h"
#include "data/mapper/DataEntry.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data
{

/// The stored form of one account on this device, a row of the table "User": the master account
/// or one of its sub users. The names, the e-mail address and the session token are kept in
/// protected form with the user's own random key (`UserKey`), which is stored with the row. The
/// id is the table's own autoincrement key. A user has no "isDeleted" column: it is never
/// deleted and its `IsDeleted` reads false.
class User : public DataEntry
{
  public:
    static constexpr std::string_view SPlayerIsLefty = "L";
    static constexpr std::string_view SPlayerIsRighty = "R";
    static constexpr std::string_view ActionAdd = "add";
    static constexpr std::string_view ActionUpdate = "update";

    enum class UserStatus : std::int32_t
    {
        Guest = 2,
        DeviceOwner = 8,
    };

    /// A guest with action "update", no friends and a new key of 16 random bytes.
    User() : User(0) {}
    explicit User(std::int32_t id);

    [[nodiscard]] static const RecordType& StaticType();
    [[nodiscard]] const RecordType& Type() const override { return StaticType(); }

    /// The user's settings; a default object when the row has none yet.
    [[nodiscard]] app::UserSettings& Settings();
    [[nodiscard]] const app::UserSettings& Settings() const;
    void SetSettings(app::UserSettings settings) { _settings = std::move(settings); }

    /// The settings text of the column and of "morvane_app_settings": their JSON escaped as the
    /// account service keeps it (double quotes as backslash and double quote, apostrophes as
    /// backticks, a backtick of a value as its JSON escape).
    [[nodiscard]] std::string UserSettingsText() const;
    /// Reads the settings text back, in the escaped form or as plain JSON (rows of an earlier
    /// version of this application). An empty text keeps the current settings. Text that cannot
    /// be read is logged once and gives default settings.
    void SetUserSettingsText(std::string_view text);
    /// The escaped settings form turned back into JSON: backslash and double quote as a double
    /// quote, backticks as apostrophes.
    [[nodiscard]] static std::string UnescapeSettingsText(std::string_view text);

    /// The friends, in list order; `FriendListJson` is the JSON array of their ids ("[4,9]").
    [[nodiscard]] std::vector<std::shared_ptr<User>> Friends() const;
    void SetFriends(const std::vector<std::shared_ptr<User>>& friends);
    [[nodiscard]] std::string FriendListJson() const;
    /// An empty, unreadable or empty list leaves the friends unchanged; otherwise they become the
    /// users with those ids, through the identity map.
    void SetFriendListJson(std::string_view text);

    /// Plain texts through the protected columns; an empty text stores nothing and reads empty.
    [[nodiscard]] std::string UserName() const { return Unprotect(UserNameProtected); }
    void SetUserName(std::string_view text) { UserNameProtected = Protect(text); }
    [[nodiscard]] std::string FirstName() const { return Unprotect(FirstNameProtected); }
    void SetFirstName(std::string_view text) { FirstNameProtected = Protect(text); }
    [[nodiscard]] std::string LastName() const { return Unprotect(LastNameProtected); }
    void SetLastName(std::string_view text) { LastNameProtected = Protect(text); }
    [[nodiscard]] std::string Email() const { return Unprotect(EmailProtected); }
    void SetEmail(std::string_view text) { EmailProtected = Protect(text); }
    /// The account-service session token, protected like the names. A token stored in the clear
    /// by an older version reads as it was stored.
    [[nodiscard]] std::string SessionToken() const { return Unprotect(SessionTokenProtected); }
    void SetSessionToken(std::string_view text) { SessionTokenProtected = Protect(text); }

    /// A text protected (and read back) with this user's own key, as the names are.
    [[nodiscard]] std::string ProtectText(std::string_view text) const { return Protect(text); }
    [[nodiscard]] std::string UnprotectText(const std::string& stored) const { return Unprotect(stored); }

    /// Sets the status and empties the birth date.
    void SetUserStatus(std::int32_t status);

    /// Builds or refreshes a user from the account service's user object: `dbId` 0 or less takes
    /// a new id. Throws `SynchronizationException` for a value that does not fit. Nothing is saved.
    static std::shared_ptr<User> DeserializeUserFromData(const nlohmann::json& json, std::int32_t dbId);
    /// Repairs escaped degree signs in the club names of the improvement-mode settings.
    static void CorrectUserSettings(User* user);
    /// Every "\u00b0" left escaped by a JSON reader becomes "°".
    [[nodiscard]] static std::string FixClubName(std::string_view clubName);

    std::string MorvaneId;
    std::int32_t CustomerId = 0;
    std::string UserNameProtected;
    std::string FirstNameProtected;
    std::string LastNameProtected;
    std::string EmailProtected;
    std::string NickName;
    /// "L" or "R".
    std::string Dexterity;
    std::string BirthDate;
    std::string Gender;
    /// A `UserStatus` value.
    std::int32_t Status = static_cast<std::int32_t>(UserStatus::Guest);
    /// "update" from construction; the account requests set "add" or "update".
    std::string Action = std::string(ActionUpdate);
    std::string SessionTokenProtected;
    /// Base64 text of 16 random bytes; protects the names and the token.
    std::string UserKey;
    /// The server's id, kept in memory only.
    std::int32_t ServerId = 0;

  private:
    [[nodiscard]] std::string Protect(std::string_view text) const;
    [[nodiscard]] std::string Unprotect(const std::string& stored) const;

    mutable std::optional<app::UserSettings> _settings;
    std::vector<std::weak_ptr<DataEntry>> _friends;
};

} // namespace data
