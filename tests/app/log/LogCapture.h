/*
 * Keeps engine log messages in memory so that a test can search them. The constructor installs a
 * sink in the static EngineLog and the destructor replaces it with an empty one, so a sink set
 * earlier is not restored. A mutex guards the lines, as messages may come from other threads.
 */
#pragma once

#include "engine/core/EngineLog.h"

#include <mutex>
#include <string>
#include <vector>

namespace app::test
{

/// Collects what the application log passes on to the engine's diagnostics while it lives.
class LogCapture
{
  public:
    LogCapture()
    {
        engine::EngineLog::SetSink(
            [this](engine::LogLevel, std::string_view message)
            {
                const std::lock_guard lock(_mutex);
                _lines.emplace_back(message);
            });
    }
    ~LogCapture() { engine::EngineLog::SetSink({}); }
    // The sink holds this object's address, so the object must not be copied.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<std::string> Lines() const
    {
        const std::lock_guard lock(_mutex);
        return _lines;
    }

    [[nodiscard]] bool Contains(std::string_view fragment) const
    {
        // Lines() returns a copy made under the lock, so the search itself does not hold up
        // logging.
        for (const std::string& line : Lines())
        {
            if (line.find(fragment) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

  private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

} // namespace app::test
