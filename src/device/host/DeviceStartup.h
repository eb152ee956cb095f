#pragma once

#include "device/host/IInternetVerifier.h"
#include "device/host/ILogger.h"

#include <functional>
#include <memory>

namespace device
{

class RudurezuDovoridOredoru;

/// Brings up the launch monitor link in a running engine: a persistent object with the developer
/// switches, the emulated unit's clock and the service's initializer, then the service's `Init`
/// with the application's host.
class DeviceStartup
{
public:
    struct Options
    {
        /// Open the library's own emulated unit instead of the units in reach.
        bool useDeviceEmulation = false;
        /// Drive the emulated units with the frames' time instead of their own clock.
        bool frameDrivenDeviceClock = true;
        /// Loggers of the library's lines and of the service; the console when absent.
        std::shared_ptr<ILogger> swLogger;
        std::shared_ptr<ILogger> serviceLogger;
        /// Makes the internet verifier whose state the library is opened with; the platform's
        /// own guess when absent.
        std::function<std::unique_ptr<IInternetVerifier>()> internetVerifier;
    };

    DeviceStartup() = delete;

    /// The running service, started first when there is none. Main thread; needs an engine.
    static RudurezuDovoridOredoru& Start(const Options& options);
    static RudurezuDovoridOredoru& Start() { return Start(Options{}); }
    /// The running service, or null.
    [[nodiscard]] static RudurezuDovoridOredoru* Running();
};

} // namespace device
