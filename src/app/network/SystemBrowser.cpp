/*
 * Opens web addresses in the user's browser. OpenConfiguredUrl looks an address up and passes it
 * to OpenUrl, which admits http and https through IsOpenableUrl and then uses the replaceable
 * launcher or, when none is set, LaunchXdgOpen. A true result from xdg-open's path means that the
 * program was started, not that a page was shown.
 */
#include "app/network/SystemBrowser.h"

#include "app/log/AppLog.h"
#include "engine/config/Config.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

extern char** environ;

namespace app
{
namespace
{

std::mutex g_launcherMutex;
SystemBrowser::Launcher g_launcher; // guarded by g_launcherMutex

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
    {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

} // namespace

bool SystemBrowser::IsOpenableUrl(std::string_view url)
{
    const bool web = StartsWithIgnoreCase(url, "https://") || StartsWithIgnoreCase(url, "http://");
    if (!web)
        return false;
    for (const char c : url)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || byte == ' ')
            return false;
    }
    const auto hostStart = url.find("://") + 3;
    return hostStart < url.size() && url[hostStart] != '/';
}

bool SystemBrowser::OpenUrl(std::string_view url)
{
    if (!IsOpenableUrl(url))
    {
        // The address itself is not logged: it may carry tokens.
        AppLog::LogError("The browser was not opened: the address is not an http or https address");
        return false;
    }
    Launcher launcher;
    {
        // The launcher is copied and called after the lock is released, so one that calls
        // SetLauncher does not deadlock on the mutex.
        const std::lock_guard lock(g_launcherMutex);
        launcher = g_launcher;
    }
    const std::string address(url);
    const bool started = launcher ? launcher(address) : LaunchXdgOpen(address);
    if (!started)
        AppLog::LogError("The browser could not be started (xdg-open)");
    return started;
}

bool SystemBrowser::OpenConfiguredUrl(std::string_view configKey)
{
    const auto url = engine::Config::Instance().Get(configKey);
    if (!url || url->empty())
    {
        AppLog::LogError("No address is configured under \"" + std::string(configKey) + "\"");
        return false;
    }
    return OpenUrl(*url);
}

void SystemBrowser::SetLauncher(Launcher launcher)
{
    const std::lock_guard lock(g_launcherMutex);
    g_launcher = std::move(launcher);
}

bool SystemBrowser::LaunchXdgOpen(const std::string& url)
{
    std::string program = "xdg-open";
    std::string argument = url;
    // argv takes non-const pointers and ends with a null one; with no shell in between, characters
    // such as & in the address arrive unchanged.
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int result = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (result != 0)
    {
        // posix_spawnp returns the error number itself, so errno is not consulted.
        AppLog::LogError(std::string("xdg-open could not be started: ") + std::strerror(result));
        return false;
    }
    // xdg-open hands the address to the browser and ends; reap it without holding up the caller.
    std::thread([child] {
        int status = 0;
        // The wait is repeated when a signal interrupts it; without it the ended child would stay
        // as a zombie.
        while (waitpid(child, &status, 0) == -1 && errno == EINTR)
        {
        }
    }).detach();
    return true;
}

} // namespace app
