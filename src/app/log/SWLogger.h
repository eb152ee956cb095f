#pragma once

#include "app/log/ILogger.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace app
{

class ApplicationLog;

/// The device-library wrapper's logger: plain application-log entries marked "(Wrapper Info): "
/// and so on. Its `LogFilePath` is the device-wrapper log of this start, where the device
/// emulator writes. The native library repeats itself a lot, so a text equal to any of the last
/// `MaxLogsInQueue` texts is dropped once that many are remembered. Thread-safe (the library
/// logs from its own thread).
class SWLogger final : public ILogger
{
  public:
    static constexpr std::size_t MaxLogsInQueue = 10;

    /// Writes to the process's log (starting it).
    SWLogger();
    /// Writes to this log, which must outlive the adapter.
    explicit SWLogger(ApplicationLog& log);

    [[nodiscard]] std::string LogFilePath() const override;
    void Info(std::string_view text) override;
    void Warning(std::string_view text) override;
    void Error(std::string_view text) override;
    void Debug(std::string_view text) override;

    /// The repeat filter: admits the text (and remembers it) unless `MaxLogsInQueue` texts are
    /// remembered and the text is one of them.
    [[nodiscard]] bool CanEnqueue(std::string_view text);
    [[nodiscard]] std::uint64_t DroppedCount() const;

  private:
    void Pass(const char* prefix, std::string_view text);

    ApplicationLog* _log;
    mutable std::mutex _mutex;
    std::deque<std::string> _recent; // GUARDED_BY(_mutex)
    std::uint64_t _dropped = 0;      // GUARDED_BY(_mutex)
};

} // namespace app
