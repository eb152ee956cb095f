#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace data
{

class User;
class WebServiceResponse;

/// A required parameter of a request was not given; nothing was sent.
class MissingParameterException : public std::out_of_range
{
  public:
    using std::out_of_range::out_of_range;
};

/// The account requests: account creation, password reset, profile upload and nickname change,
/// queued on the web request client. Every call returns at once; its callbacks run later on the
/// main thread, once, and only when given. A failed request reaches `onError` as a text; nothing
/// is thrown for it.
class AccountApi
{
  public:
    struct CreateAccountResponse
    {
        /// The name the account was created with.
        std::string Username;
        /// The session token the service returned. Never log it.
        std::string Token;
    };

    using Parameters = std::map<std::string, std::string, std::less<>>;
    using ErrorCallback = std::function<void(const std::string&)>;
    using DoneCallback = std::function<void()>;

    /// How often `UpdateUser` sends one profile at most while the service keeps asking for the
    /// other action, and the wait before the first repetition (doubled for each further one).
    static constexpr int MaxUpdateUserTries = 5;
    static constexpr float UpdateUserFirstRetryDelaySeconds = 2.0f;
    static constexpr std::string_view AccountNotCreatedMessage = "ERROR: Unknown error - Account was not created";
    /// The platform name the nickname change reports.
    static constexpr std::string_view PlatformName = "Linux";

    AccountApi() = delete;

    /// Creates an account from "username", "password" (sent hashed), "email", "gender",
    /// "firstname", "lastname", "dexterity" and "nickname", with the optional country, phone,
    /// lead-source and shipping fields. A missing required parameter throws
    /// `MissingParameterException` and sends nothing.
    static void CreateAccount(const Parameters& parameters,
                              std::function<void(const CreateAccountResponse&)> onFinish, ErrorCallback onError);
    static void ResetPassword(std::string_view username, DoneCallback onFinish, ErrorCallback onError);
    /// Uploads the user's profile with the action ("update" or "add"). While the service answers
    /// that the user already exists (or does not exist) it is sent again with the other action,
    /// spaced out on the engine's clock, at most `MaxUpdateUserTries` times in all; giving up is
    /// logged as an error. The repetitions are scheduled from the answer, on the main thread.
    static void UpdateUser(std::shared_ptr<User> user, std::string_view action, std::string_view token);
    /// Changes the nickname; `hashedPassword` is the caller's hash of the password. Code 1136 (the
    /// name is taken) gives the localised "MAccounts_NameAlreadyTaken" text.
    static void UpdateNickName(std::string_view newNickName, std::string_view token, std::string_view hashedPassword,
                               DoneCallback onFinish, ErrorCallback onError);
};

} // namespace data
