#pragma once

namespace app
{

/// Development check: a false condition writes "Assert fail." to the engine console. (Pausing the
/// engine, as a development editor would, has no meaning in this application.)
class Utility
{
  public:
    Utility() = delete;
    static void Assert(bool condition);
};

} // namespace app
