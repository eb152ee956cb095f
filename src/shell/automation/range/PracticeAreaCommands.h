#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of free practice's practice area: practice-area (greens, fairway, off, open),
/// practice-performance and the expect-practice-* checks (their help texts say what
/// they do).
class PracticeAreaCommands
{
  public:
    PracticeAreaCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
