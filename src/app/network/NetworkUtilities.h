#pragma once

#include <future>
#include <string>
#include <string_view>

namespace app
{

/// Direct internet checks that fetch a web page. Settings (engine::Config):
/// "internet.search_home_url" (a public search engine's home page, whose first 80 characters
/// carry "schema.org/WebPage") and "internet.shop_home_url" (the web shop's home page).
class NetworkUtilities
{
  public:
    static constexpr std::size_t kPagePrefixCharacters = 80;
    static constexpr std::string_view kSearchPageMarker = "schema.org/WebPage";
    static constexpr int kAttempts = 3;

    NetworkUtilities() = delete;

    /// Up to three fetches of the search engine's home page, one after another; true as soon as
    /// one carries the marker in its first 80 characters. Blocks: call it from a worker thread.
    [[nodiscard]] static bool IsInternetAvailable();

    /// Whether the web shop's home page answers with a success status; never blocks the caller.
    [[nodiscard]] static std::future<bool> IsInternetAvailableAsync();

    /// The first 80 characters of the page (positions the body did not fill are NUL characters)
    /// when it answers with a status from 200 to 298; otherwise, and on any failure, the empty text.
    [[nodiscard]] static std::string GetHtmlFromUri(std::string_view address);
};

} // namespace app
