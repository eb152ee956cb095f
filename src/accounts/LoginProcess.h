#pragma once

#include "data/web/AuthenticateCallback.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace data
{
class User;
class WebServiceResponse;
struct UserLoginData;
} // namespace data

namespace accounts
{

using AuthHandler = std::function<void(const data::AuthenticateCallback&)>;

/// One sign-in of one user of the account service. It reports StartAuth once, then Complete or
/// Fail (the policy step may come between). A completed process keeps the user, the session and
/// the portal token for as long as the user stays signed in.
class ILoginProcess
{
  public:
    virtual ~ILoginProcess() = default;
    [[nodiscard]] virtual bool IsMaster() const = 0;
    [[nodiscard]] virtual bool IsSuccess() const = 0;
    [[nodiscard]] virtual const std::string& AuthNickName() const = 0;
    [[nodiscard]] virtual std::shared_ptr<data::User> User() const = 0;
    [[nodiscard]] virtual const std::string& Token() const = 0;
    [[nodiscard]] virtual const std::string& Session() const = 0;
    virtual void StartLoginProcess(std::string_view name, std::string_view password, bool isHashed, bool remember,
                                   AuthHandler handler) = 0;
    virtual void BuildUserOnline(std::string_view sessionToken, std::string_view name, AuthHandler handler) = 0;
    virtual void ContinueAuthProcess(std::string_view newPassword) = 0;
    virtual void CancelAuthProcess() = 0;
};

/// The sign-in of a sub user: online with a password or a stored session, offline from the
/// local database. Offline, a typed password must match the local verifier kept from the last
/// online sign-in.
class UserLoginProcess : public ILoginProcess
{
  public:
    UserLoginProcess();
    ~UserLoginProcess() override;

    [[nodiscard]] bool IsMaster() const override { return false; }
    [[nodiscard]] bool IsSuccess() const override { return _isSuccess; }
    [[nodiscard]] const std::string& AuthNickName() const override { return _authNickName; }
    [[nodiscard]] std::shared_ptr<data::User> User() const override { return _user; }
    [[nodiscard]] const std::string& Token() const override { return _token; }
    [[nodiscard]] const std::string& Session() const override { return _session; }

    void StartLoginProcess(std::string_view name, std::string_view password, bool isHashed, bool remember,
                           AuthHandler handler) override;
    /// The same without a password: the stored session signs in.
    void StartLoginProcessUsingSession(std::string_view name, bool remember, AuthHandler handler);
    void BuildUserOnline(std::string_view sessionToken, std::string_view name, AuthHandler handler) override;
    void ContinueAuthProcess(std::string_view newPassword) override;
    void CancelAuthProcess() override;

  protected:
    virtual void RememberUser();
    virtual void GetUserESNs() {}
    void Report(data::AuthenticateCallback::CallbackType type,
                std::optional<data::AuthenticateCallbackError> error = std::nullopt);
    void Fail(data::AuthErrorCode code, std::string message);

    bool _rememberUser = false;

  private:
    void TryToLogIn(std::string hashedEsn, std::optional<std::string> hashedPassword);
    void ContinueAfterInternetTest(bool online, const std::string& hashedEsn,
                                   const std::optional<std::string>& hashedPassword);
    void SignInOnline(const std::string& hashedEsn, const std::optional<std::string>& hashedPassword);
    void SignInOffline(bool withPassword);
    void HandleAuthResponse(const data::WebServiceResponse& response);
    void GoToPolicyStep(bool changingPasswordWithEsn);
    void AskForUserInfo();
    void ResponseGetUserInfo(const data::WebServiceResponse& response);
    void KeepPasswordVerifier();
    void ForgetPlainPassword();

    bool _isSuccess = false;
    std::shared_ptr<data::User> _user;
    std::string _authNickName;
    std::string _token;
    std::string _session;
    AuthHandler _actionCallback;
    /// The offline candidate found at the start of an attempt (a local row with a stored session).
    bool _foundOffline = false;
    std::string _offlineSession;
    /// The typed password, kept only until the attempt ends, to make or check the local verifier.
    std::string _plainPassword;
    bool _hasPlainPassword = false;
    /// Guards the asynchronous continuations: they do nothing once the process is gone.
    std::shared_ptr<UserLoginProcess*> _alive;
};

/// The sign-in of the master account: remembered under "RememberMe", and fetching the serial
/// numbers of the customer's launch monitors after it completes.
class MasterLoginProcess final : public UserLoginProcess
{
  public:
    [[nodiscard]] bool IsMaster() const override { return true; }

  protected:
    void RememberUser() override;
    void GetUserESNs() override;
};

} // namespace accounts
