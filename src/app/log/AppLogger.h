#pragma once

#include "app/log/ILogger.h"

namespace app
{

class ApplicationLog;

/// The device service's own logger: plain application-log entries with a level prefix
/// ("INFO: ", "WARNING: ", "ERROR: ", "DEBUG: "), subject to the log's duplicate rule.
class AppLogger final : public ILogger
{
  public:
    /// Writes to the process's log (starting it).
    AppLogger();
    /// Writes to this log, which must outlive the adapter.
    explicit AppLogger(ApplicationLog& log);

    /// The application log of this start.
    [[nodiscard]] std::string LogFilePath() const override;
    void Info(std::string_view text) override;
    void Warning(std::string_view text) override;
    void Error(std::string_view text) override;
    void Debug(std::string_view text) override;

  private:
    ApplicationLog* _log;
};

} // namespace app
