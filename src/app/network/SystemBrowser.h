#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace app
{

/// Opens web addresses in the system's browser. The address goes to `xdg-open` as one argument of
/// a spawned process, never through a shell, and only http and https addresses are opened.
class SystemBrowser
{
  public:
    /// Starts the program that shows the address; true when it was started.
    using Launcher = std::function<bool(const std::string& url)>;

    SystemBrowser() = delete;

    /// Opens `url`; false (with a log line) when the address is refused or no browser could start.
    static bool OpenUrl(std::string_view url);
    /// Opens the address stored in the configuration under `configKey`; false when none is set.
    static bool OpenConfiguredUrl(std::string_view configKey);

    /// Whether the address is an http or https address without control characters.
    [[nodiscard]] static bool IsOpenableUrl(std::string_view url);

    /// Replaces the launcher (tests); an empty one restores `xdg-open`.
    static void SetLauncher(Launcher launcher);

    /// Starts `xdg-open url` without waiting for it; the child is reaped by a detached thread.
    static bool LaunchXdgOpen(const std::string& url);
};

} // namespace app
