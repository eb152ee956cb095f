#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the club data screens, the bottom tiles and the heat map:
/// expect-club-colors, expect-club-graphs, expect-bottom-tile, expect-heat-map and
/// expect-help-video (their help texts say what they do).
class ClubDataCommands
{
  public:
    ClubDataCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
