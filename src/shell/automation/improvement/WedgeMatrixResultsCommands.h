#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the Wedge Matrix results screen: wm-results (page, switch, close) and
/// print-wm-results.
class WedgeMatrixResultsCommands
{
  public:
    WedgeMatrixResultsCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
