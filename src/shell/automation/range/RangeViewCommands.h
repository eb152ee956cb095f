#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands that read what the range shows: expect-last-ball-speed, expect-wind,
/// expect-ball-markers, expect-challenge-readouts, expect-distance-line and expect-detail-view
/// (their help texts say what they do).
class RangeViewCommands
{
  public:
    RangeViewCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
