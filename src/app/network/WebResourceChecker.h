#pragma once

#include <future>
#include <string_view>

namespace app
{

/// Checks that a web resource answers.
class WebResourceChecker
{
  public:
    WebResourceChecker() = delete;

    /// A GET of the address on a thread of its own; true for a status from 200 to 299, false for
    /// any other status or failure.
    [[nodiscard]] static std::future<bool> CheckResourceAsync(std::string_view address);
};

} // namespace app
