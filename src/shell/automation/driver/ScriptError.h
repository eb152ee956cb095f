#pragma once

#include <stdexcept>

namespace app::automation
{

/// A script command failed (an expectation not met, a bad argument, a command not available).
/// The driver adds the line number to the message.
class ScriptError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

} // namespace app::automation
