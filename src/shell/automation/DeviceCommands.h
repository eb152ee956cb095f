#pragma once

namespace app
{
class AppHost;
}

namespace app::automation
{

class ScriptDriver;

/// Script commands of the launch monitor link:
///   shot                                   a realistic swing of the selected club
///   shot MPH LAUNCH SIDE BACKSPIN SIDESPIN  that swing (mph, degrees, degrees, rpm, rpm)
///   device off | on                        the emulated unit loses its power, or gets it back
///   expect-device connected | disconnected [SECONDS]
///                                          runs frames until the link is in that state (30 s at
///                                          most unless given) and fails when it is not
/// The shot command brings the launch monitor link up when needed, waits for a connected unit, arms
/// it, swings and runs frames until the shot is launched; it fails when any of that does not happen.
class DeviceCommands
{
public:
    DeviceCommands() = delete;

    static constexpr double kConnectTimeoutSeconds = 30.0;
    static constexpr double kLaunchTimeoutSeconds = 10.0;

    static void Register(ScriptDriver& driver, AppHost& host);
};

} // namespace app::automation
