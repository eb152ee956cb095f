/*
 * Puts a level prefix before each message and hands it to ApplicationLog::Log, even for errors, so
 * two Error("x") calls in a row leave a single "ERROR: x" entry.
 */
#include "app/log/AppLogger.h"

#include "app/log/AppLog.h"

#include <string>

namespace app
{

AppLogger::AppLogger() : _log(&AppLog::Instance()) {}

AppLogger::AppLogger(ApplicationLog& log) : _log(&log) {}

std::string AppLogger::LogFilePath() const { return _log->CurrentLogPath().string(); }

void AppLogger::Info(std::string_view text) { _log->Log("INFO: " + std::string(text)); }

void AppLogger::Warning(std::string_view text) { _log->Log("WARNING: " + std::string(text)); }

void AppLogger::Error(std::string_view text) { _log->Log("ERROR: " + std::string(text)); }

void AppLogger::Debug(std::string_view text) { _log->Log("DEBUG: " + std::string(text)); }

} // namespace app
