#pragma once

#include "app/log/ILogger.h"

namespace device
{

/// A log sink with four levels, for the device library's own lines and for the device service; the
/// application's adapters (`app::SWLogger`, `app::AppLogger`) implement it.
using ILogger = app::ILogger;

} // namespace device
