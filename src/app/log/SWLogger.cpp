/*
 * Info, Warning, Error and Debug share one path: Pass asks CanEnqueue about the bare text and, if
 * it is admitted, adds the prefix and writes the entry, so the same text at two levels counts as a
 * repeat.
 */
#include "app/log/SWLogger.h"

#include "app/log/AppLog.h"

#include <algorithm>

namespace app
{

SWLogger::SWLogger() : _log(&AppLog::Instance()) {}

SWLogger::SWLogger(ApplicationLog& log) : _log(&log) {}

std::string SWLogger::LogFilePath() const { return _log->CurrentWrapperLogPath().string(); }

void SWLogger::Info(std::string_view text) { Pass("(Wrapper Info): ", text); }

void SWLogger::Warning(std::string_view text) { Pass("(Wrapper Warning): ", text); }

void SWLogger::Error(std::string_view text) { Pass("(Wrapper Error): ", text); }

void SWLogger::Debug(std::string_view text) { Pass("(Wrapper Debug): ", text); }

bool SWLogger::CanEnqueue(std::string_view text)
{
    const std::lock_guard lock(_mutex);
    if (_recent.size() >= MaxLogsInQueue)
    {
        // A repeat does not refresh its entry: ten newly admitted texts push the old one out, and
        // it is then logged again.
        if (std::find(_recent.begin(), _recent.end(), text) != _recent.end())
        {
            ++_dropped;
            return false;
        }
        _recent.pop_front();
    }
    _recent.emplace_back(text);
    return true;
}

std::uint64_t SWLogger::DroppedCount() const
{
    const std::lock_guard lock(_mutex);
    return _dropped;
}

void SWLogger::Pass(const char* prefix, std::string_view text)
{
    if (CanEnqueue(text))
        _log->Log(prefix + std::string(text));
}

} // namespace app
