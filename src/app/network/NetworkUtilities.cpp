/*
 * Judges the connection by fetching web pages: the blocking check looks for a marker in the search
 * page, while the asynchronous one leaves the shop page to WebResourceChecker.
 */
#include "app/network/NetworkUtilities.h"

#include "app/network/WebResourceChecker.h"
#include "engine/config/Config.h"
#include "platform/http/HttpClient.h"

namespace app
{

namespace
{

constexpr double kPageTimeoutSeconds = 10.0;

} // namespace

bool NetworkUtilities::IsInternetAvailable()
{
    const std::string address = engine::Config::Instance().GetOr("internet.search_home_url", "");
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        // The 18-character marker has to lie wholly within the 80 kept, so it must start at offset
        // 62 or earlier.
        if (GetHtmlFromUri(address).find(kSearchPageMarker) != std::string::npos)
            return true;
    }
    return false;
}

std::future<bool> NetworkUtilities::IsInternetAvailableAsync()
{
    return WebResourceChecker::CheckResourceAsync(engine::Config::Instance().GetOr("internet.shop_home_url", ""));
}

std::string NetworkUtilities::GetHtmlFromUri(std::string_view address)
{
    if (address.empty())
        return {};
    platform::HttpRequest request;
    request.url = platform::HttpClient::EscapeUri(address);
    request.timeoutSeconds = kPageTimeoutSeconds;
    request.followRedirects = true;
    request.caFile = engine::Config::Instance().GetOr("web.ca_file", "");
    const platform::HttpResponse response = platform::HttpClient::Perform(request);
    if (!response.transferOk || response.statusCode < 200 || response.statusCode >= 299)
        return {};
    // An accepted answer gives exactly 80 characters: a body of 30 is followed by 50 NULs, and
    // even an empty body gives a non-empty result, unlike a failure.
    std::string prefix(kPagePrefixCharacters, '\0');
    prefix.replace(0, std::min(response.body.size(), kPagePrefixCharacters), response.body, 0,
                   std::min(response.body.size(), kPagePrefixCharacters));
    return prefix;
}

} // namespace app
