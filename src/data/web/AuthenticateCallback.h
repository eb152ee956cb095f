#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace accounts
{
class ILoginProcess;
}

namespace data
{

enum class AuthErrorCode : std::int32_t
{
    UnknownError = 0,
    AuthError = 1,
    GetUserInfoError = 2,
    GetCustomerEsnsError = 3,
    UserNotInDBError = 4,
    ResetPasswordError = 5,
};

/// The code's name ("AuthError", ...): the text shown when a failure comes without a message.
[[nodiscard]] constexpr const char* AuthErrorCodeName(AuthErrorCode code)
{
    switch (code)
    {
    case AuthErrorCode::UnknownError:
        return "UnknownError";
    case AuthErrorCode::AuthError:
        return "AuthError";
    case AuthErrorCode::GetUserInfoError:
        return "GetUserInfoError";
    case AuthErrorCode::GetCustomerEsnsError:
        return "GetCustomerEsnsError";
    case AuthErrorCode::UserNotInDBError:
        return "UserNotInDBError";
    case AuthErrorCode::ResetPasswordError:
        return "ResetPasswordError";
    }
    return "UnknownError";
}

/// Why a login process failed.
struct AuthenticateCallbackError
{
    AuthenticateCallbackError(AuthErrorCode errorCode, std::string errorMessage)
        : ErrorCode(errorCode), ErrorMessage(std::move(errorMessage))
    {
    }

    AuthErrorCode ErrorCode;
    std::string ErrorMessage;
};

/// One progress report of a login process: started, complete or failed (with its error).
struct AuthenticateCallback
{
    enum class CallbackType : std::int32_t
    {
        StartAuth = 0,
        Complete = 1,
        Fail = 2,
    };

    AuthenticateCallback(CallbackType authType, accounts::ILoginProcess* userLoginProcess,
                         std::optional<data::AuthenticateCallbackError> error)
        : AuthType(authType), UserLoginProcess(userLoginProcess), AuthenticateCallbackError(std::move(error))
    {
    }

    CallbackType AuthType;
    /// The process that reports; not owned.
    accounts::ILoginProcess* UserLoginProcess;
    std::optional<data::AuthenticateCallbackError> AuthenticateCallbackError;
};

} // namespace data
