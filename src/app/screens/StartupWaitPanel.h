#pragma once

#include <functional>
#include <utility>

namespace app
{

/// The wait panel of the start-up screen. Start-up work below the shell (the database's first
/// opening) shows and hides it here; the splash screen installs the panel when it wakes. With no
/// panel installed the calls do nothing. Main thread only.
class StartupWaitPanel
{
  public:
    /// Shows (true) or hides (false) the panel.
    using Panel = std::function<void(bool shown)>;

    StartupWaitPanel() = delete;

    static void Install(Panel panel) { Current() = std::move(panel); }
    static void SetStatus(bool shown)
    {
        if (const Panel& panel = Current())
            panel(shown);
    }

  private:
    static Panel& Current()
    {
        static Panel panel;
        return panel;
    }
};

} // namespace app
