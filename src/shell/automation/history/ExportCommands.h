#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the shot-history export dialog: export-open, export-type, export-player,
/// export-notes, export-start, wait-export and the expect-export-* checks (their help texts say
/// what they do).
class ExportCommands
{
  public:
    ExportCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
