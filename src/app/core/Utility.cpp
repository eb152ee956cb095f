/*
 * Logs an error on a false condition and lets execution continue.
 */
#include "app/core/Utility.h"

#include "engine/core/EngineLog.h"

namespace app
{

void Utility::Assert(bool condition)
{
    if (!condition)
        engine::EngineLog::Error("Assert fail.");
}

} // namespace app
