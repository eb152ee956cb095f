#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace app
{

/// The `morvane` executable: reads its options, runs headless for a number of frames, a script
/// or until stopped, and returns the process exit status (0 success, 1 a failed run or script,
/// 2 a bad command line).
class AppMain
{
  public:
    AppMain() = delete;

    /// `args` are the arguments after the program name.
    [[nodiscard]] static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};

} // namespace app
