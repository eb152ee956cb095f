#pragma once

#include <string>
#include <string_view>

namespace app
{

/// A logger handed to the device service: the service and its library wrapper write their own
/// diagnostics through it. Members in this order: the file the logger stands for, then one call
/// per level.
class ILogger
{
  public:
    virtual ~ILogger() = default;

    /// The file this logger's entries belong to.
    [[nodiscard]] virtual std::string LogFilePath() const = 0;
    virtual void Info(std::string_view text) = 0;
    virtual void Warning(std::string_view text) = 0;
    virtual void Error(std::string_view text) = 0;
    virtual void Debug(std::string_view text) = 0;
};

} // namespace app
