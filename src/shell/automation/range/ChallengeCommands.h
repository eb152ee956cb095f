#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the challenges on the range: challenge-start (the setup values given
/// directly), challenge-event-player, challenge-exit and the expect-challenge-*, expect-mini-board,
/// expect-rounds-strip and expect-next-player checks (their help texts say what they do).
class ChallengeCommands
{
  public:
    ChallengeCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
