#pragma once

namespace app::automation
{

class ScriptDriver;

/// The script commands of the bag editor: open-bag, drag, select, expect-bag-slot,
/// expect-strip-clubs and expect-bag-rows.
class BagCommands
{
  public:
    BagCommands() = delete;

    /// Adds the commands to `driver`.
    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
