/*
 * Tests an address with a GET on another thread and delivers the verdict through a future. The
 * settings are read on the calling thread; the new thread gets only the finished request.
 */
#include "app/network/WebResourceChecker.h"

#include "engine/config/Config.h"
#include "platform/http/HttpClient.h"

#include <string>

namespace app
{

namespace
{

constexpr double kResourceTimeoutSeconds = 10.0;

} // namespace

std::future<bool> WebResourceChecker::CheckResourceAsync(std::string_view address)
{
    platform::HttpRequest request;
    request.url = platform::HttpClient::EscapeUri(address);
    request.timeoutSeconds = kResourceTimeoutSeconds;
    request.followRedirects = true;
    request.caFile = engine::Config::Instance().GetOr("web.ca_file", "");
    // The future from std::async waits in its destructor, so dropping it early blocks the caller
    // until the request ends.
    return std::async(std::launch::async,
                      [request = std::move(request)]
                      {
                          if (request.url.empty())
                              return false;
                          return platform::HttpClient::Perform(request).IsSuccessStatus();
                      });
}

} // namespace app
