#include "engine/core/EngineLog.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace engine
{

namespace
{

std::mutex& SinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

EngineLog::Sink& CurrentSink()
{
    // Never destroyed: static destructors report their failures through it while the process ends.
    static auto* sink = new EngineLog::Sink();
    return *sink;
}

LogLevel& MinimumLevel()
{
    static LogLevel level = LogLevel::Info;
    return level;
}

const char* LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void EngineLog::Write(LogLevel level, std::string_view message, std::source_location where)
{
    std::lock_guard lock(SinkMutex());
    if (level < MinimumLevel())
        return;
    if (CurrentSink())
    {
        CurrentSink()(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s (%s:%u)\n", LevelName(level), static_cast<int>(message.size()), message.data(),
                 where.file_name(), static_cast<unsigned>(where.line()));
}

void EngineLog::SetSink(Sink sink)
{
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

void EngineLog::SetMinimumLevel(LogLevel level)
{
    std::lock_guard lock(SinkMutex());
    MinimumLevel() = level;
}

} // namespace engine
