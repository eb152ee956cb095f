#pragma once

#include "data/web/AccountApi.h"
#include "data/web/AuthenticateCallback.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app
{
class TemporarySettings;
}

namespace data
{
class User;
}

namespace accounts
{

class IUserUpdateTarget;
class ILoginProcess;

/// The login state: the master account, the current user, whether one is logged in, whether the
/// internet is available, and the session tokens of the login processes. First form: the state is
/// set by the login flow through the setters below.
///
/// The flags may be read from any thread; everything else belongs to the main thread.
class LoginManager
{
  public:
    /// Whether a user (the master account or a sub user) is logged in.
    [[nodiscard]] static bool IsUserLoggedIn();
    /// The user of the current login process, or null.
    [[nodiscard]] static data::User* CurrentUserData();
    /// True while a login attempt runs.
    [[nodiscard]] static bool IsLoggingIn();
    /// Set by the login flow while an attempt runs.
    static void SetLoggingIn(bool loggingIn);
    /// The master account's row, or null.
    [[nodiscard]] static data::User* MasterUser();
    /// The login manager's online flag.
    [[nodiscard]] static bool IsInternetAvailable();
    /// Re-checks the internet and updates the online flag (true only when verified online).
    static void CheckInternetConnection();
    /// The session token of the login process of that nick name; empty when there is none.
    [[nodiscard]] static std::string GetUserToken(std::string_view nickName);
    /// User name of the current user's row (its nick name until the row carries the account's
    /// user name); absent when no user is current.
    [[nodiscard]] static std::optional<std::string> Username();
    /// The session token of the current user's login process; absent when no user is active.
    [[nodiscard]] static std::optional<std::string> TokenPennatel();

    /// Whether the last web request failed to reach the account service, and why. The web
    /// request client and the version check write them on the main thread; any thread may read.
    [[nodiscard]] static bool IsWebRequestFailed();
    static void SetIsWebRequestFailed(bool failed);
    [[nodiscard]] static std::string FailedWebRequestMessage();
    static void SetFailedWebRequestMessage(std::string_view message);

    /// The challenge settings of this process.
    [[nodiscard]] static app::TemporarySettings& TemporarySettings();

    /// `UpdateUser(CurrentUserData())`.
    static void UpdateUser();
    /// Saves a changed user row: writes it to the local database at once, online or not, so that
    /// nothing changed offline is lost; while the internet is available and the user has a login
    /// process, also sends it to the account service. A row changed offline reaches the service
    /// with the user's next update made online. Nothing happens for a null user.
    static void UpdateUser(data::User* user);

    // Set by the login flow.
    static void SetMasterUser(std::shared_ptr<data::User> user);
    static void SetCurrentUser(std::shared_ptr<data::User> user);
    static void SetUserLoggedIn(bool loggedIn);
    static void SetInternetAvailable(bool available);
    /// Records (or, with an empty token, forgets) the session of a nick name's login process.
    static void SetUserToken(std::string_view nickName, std::string token);
    /// Nobody logged in, no users, no sessions (logging out).
    static void ClearLoginState();

    /// Replaces where updated rows go (null restores the database and the account service).
    /// The target must outlive its use.
    static void SetUserUpdateTarget(IUserUpdateTarget* target);

    // --- Login processes -------------------------------------------------------------------

    /// Prefix of the remembered-user keys of the key-value store.
    static constexpr std::string_view sES2_REMEMBER_ME = "RememberMe";
    static constexpr std::string_view _lastActiveUserPref = "lastActiveUser";
    static constexpr int InternetCheckInterval = 5;

    /// Start-up: clears the remembered master once on a new database and registers the internet
    /// check (which also starts the automatic login) with the scheduler, first run at once.
    static void Initialize();

    /// Starts the sign-in of a name with a password; a name already signed in gets
    /// `OnQuietUserNotReady` and nothing starts.
    static void AuthenticateUser(std::string_view name, std::string_view password, bool remember);
    static void AuthenticateSubUser(std::string_view nickName, std::string_view password);
    /// Starts the sign-in with the user's stored session (no password).
    static void AuthenticateUserUsingSession(std::string_view nickName, bool remember, bool offline = false);
    /// Makes a signed-in user current; false when that is not possible.
    static bool ActivateUser(std::string_view nickName, bool checkAutoSwitch);
    static void RememberUserForAutoSwitch(std::string_view nickName, bool allowed);
    [[nodiscard]] static bool IsUserRememberedForAutoSwitch(std::string_view nickName);
    /// Signs out the master and every sub user: their stored sessions are cleared.
    static void LogOut();

    /// Whether "RememberMe" names a master.
    [[nodiscard]] static bool RememberUser();
    [[nodiscard]] static bool IsUserRemembered(std::string_view nickName);
    static void EnableAutoLogin(std::string_view keySuffix, std::string_view nickName);
    static void DisableAutoLogin();
    static void DisableAutoLoginForUser(std::string_view nickName);
    /// The nickname made current last under the master ("lastActiveUser" + master nickname, or
    /// "lastActiveUser" alone while no master exists); "" when absent.
    [[nodiscard]] static std::string GetLastActiveUser();

    // --- Account operations ----------------------------------------------------------------

    /// Forgets the user's login process and auto-switch permission on this device, and that it is
    /// remembered.
    static void DeleteUser(const data::User& user);
    /// Changes the user's nickname on the account service; the outcome arrives as
    /// `OnUpdateNickName` or `OnErrorUpdateNickName`. On success the process, the permission, the
    /// remembered keys and the last-active entry follow the new nickname, and the row is saved.
    static void UpdateNickName(std::shared_ptr<data::User> user, std::string_view newNickName,
                               std::string_view password);
    /// Creates an account from the registration fields and signs it in (the master when nobody is
    /// signed in, else a sub user). Failures arrive like a failed sign-in: `OnUserLogInFail`
    /// while no master exists, `OnQuietUserNotReady` otherwise.
    static void CreateAccount(const data::AccountApi::Parameters& parameters);
    /// Whether the e-mail address (the user name) is still free on the account service: the finish
    /// callback gets true when it is; offline or on a failed request the error callback gets a text.
    static void CheckEmailUniqueness(std::string_view email, std::function<void(bool)> onFinish,
                                     std::function<void(const std::string&)> onError);
    static void CheckUserUniqueness(std::string_view userName, std::function<void(bool)> onFinish,
                                    std::function<void(const std::string&)> onError);
    using ResetPasswordError = std::function<void(data::AuthErrorCode, const std::string&)>;
    /// Asks the account service to reset the password; offline the error comes at once.
    static void ResetPassword(std::string_view userName, std::function<void()> onFinish, ResetPasswordError onError);

    /// The policy step: the process waits as the current one until the screen continues or cancels.
    static void SaveInProgressLoginProcess(ILoginProcess* process);
    static void ContinueAuthUserAfterAgreeingToNewPolicy(std::string_view password);
    static void CancelAuthProcess();
    /// The process parked at the policy step, or null.
    [[nodiscard]] static ILoginProcess* InProgressLoginProcess();
    [[nodiscard]] static bool IsUserChangingPasswordWithESN();
    static void SetIsUserChangingPasswordWithESN(bool value);
    [[nodiscard]] static std::string LastAuthUserName();
    /// Whether the login screen was closed without a login (guest use until the next log-out).
    [[nodiscard]] static bool IsUserSkippedLogIn();
    static void SetIsUserSkippedLogIn(bool skipped);
    /// The member-portal token of the current user's process; absent when there is none.
    [[nodiscard]] static std::optional<std::string> TokenVerandel();
    /// Serial numbers of the master's launch monitors, as the service gave them last.
    [[nodiscard]] static std::vector<std::string> CustomerEsns();
    static void SetCustomerEsns(std::vector<std::string> esns);

    /// The friend synchronisation started after a master signs in: it calls `finished` once done.
    /// Without one, the quiet logins of remembered friends follow at once.
    using FriendSynchronization = std::function<void(std::function<void()> finished)>;
    static void SetFriendSynchronization(FriendSynchronization start);
    /// The equipment synchronisation, started after a master signs in and on every user change,
    /// and reset at log-out.
    struct EquipmentSynchronization
    {
        std::function<void()> start;
        std::function<void()> reset;
    };
    static void SetEquipmentSynchronization(EquipmentSynchronization sync);

    static inline engine::Event<std::string> OnStartAuthProcess;
    static inline engine::Event<> OnUserLogInComplete;
    static inline engine::Event<data::AuthErrorCode, std::string> OnUserLogInFail;
    static inline engine::Event<data::User*> OnQuietUserReady;
    static inline engine::Event<data::AuthenticateCallbackError> OnQuietUserNotReady;
    static inline engine::Event<> OnCurrentUserChanged;
    static inline engine::Event<> OnUserLoggedOut;
    static inline engine::Event<> OnUpdateNickName;
    static inline engine::Event<std::string> OnErrorUpdateNickName;
    /// The policy and password step is wanted (the screens show it).
    static inline engine::Event<> OnPolicyStepRequested;

    /// The report handler of every process.
    static void OnAuthCallback(const data::AuthenticateCallback& report);
};

} // namespace accounts
