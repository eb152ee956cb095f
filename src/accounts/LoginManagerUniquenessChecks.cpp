/*
 * Asks the account service whether an e-mail address or a user name is taken and gives the caller
 * the opposite answer, so that true means free. Both public methods pass through one helper and
 * differ just in the request, the name of the sent field and the flag read from the reply. Results
 * come through the two callbacks, either of which may be empty.
 */
#include "accounts/LoginManager.h"
#include "app/core/SoftwareVersion.h"
#include "data/web/ServerRequest.h"
#include "data/web/WebService.h"
#include "data/web/WebServiceResponse.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

// The registration's checks that an e-mail address or a user name is still free.

namespace accounts
{

namespace
{

constexpr const char* kNoInternetMessage = "You don't have internet access";

// The reply handler keeps flag as a bare pointer, so it must outlive the request; the string
// literals passed below do.
void CheckUniqueness(data::ServerRequest request, const char* field, std::string_view value, const char* flag,
                     std::function<void(bool)> onFinish, std::function<void(const std::string&)> onError)
{
    // Without a connection nothing is sent, and onError runs before this call returns.
    if (!LoginManager::IsInternetAvailable())
    {
        if (onError)
            onError(kNoInternetMessage);
        return;
    }
    // The request client's failures (no client running) reach the caller as errors too.
    try
    {
        data::WebService::CallWebService(request,
                                         {{field, std::string(value)},
                                          {"platform", "Linux"},
                                          {"v", app::SoftwareVersion::ShortVersion()},
                                          {"dev", data::WebService::DevKey()}},
                                         [flag, onFinish = std::move(onFinish),
                                          onError = std::move(onError)](const data::WebServiceResponse& response)
                                         {
                                             const nlohmann::json payload = response.Data();
                                             // The order of the tests matters: payload is const,
                                             // and indexing a const object by a missing key is
                                             // undefined. A text value such as "true" counts as no
                                             // answer.
                                             const bool answered = response.Success() && payload.is_object() &&
                                                                   payload.contains(flag) && payload[flag].is_boolean();
                                             if (!answered)
                                             {
                                                 // The message may be empty, for instance when a
                                                 // successful reply lacks the flag.
                                                 if (onError)
                                                     onError(response.Message().value_or(""));
                                                 return;
                                             }
                                             // The service tells whether the value exists, so a
                                             // flag of true becomes onFinish(false).
                                             if (onFinish)
                                                 onFinish(!payload[flag].get<bool>());
                                         });
    }
    catch (const std::exception& exception)
    {
        if (onError)
            onError(exception.what());
    }
}

} // namespace

void LoginManager::CheckEmailUniqueness(std::string_view email, std::function<void(bool)> onFinish,
                                        std::function<void(const std::string&)> onError)
{
    CheckUniqueness(data::ServerRequest::CheckEmailExists, "email", email, "exists", std::move(onFinish),
                    std::move(onError));
}

void LoginManager::CheckUserUniqueness(std::string_view userName, std::function<void(bool)> onFinish,
                                       std::function<void(const std::string&)> onError)
{
    CheckUniqueness(data::ServerRequest::CheckUserExists, "username", userName, "doesUserExist", std::move(onFinish),
                    std::move(onError));
}

} // namespace accounts
