#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the launch monitor link: shot, device and expect-device (their arguments
/// and what they do are in the help texts they register).
/// The shot command brings the launch monitor link up when needed, waits for a connected unit, arms
/// it, swings and runs frames until the shot is launched; it fails when any of that does not happen,
/// and with the unit's reason when the unit rejects the shot. Values a launch monitor cannot
/// measure (not finite, ball speed not above 0 or above 250 mph, angles beyond 90 degrees, spins
/// beyond 20000 rpm, a negative back spin) are refused before the swing.
class DeviceCommands
{
public:
    DeviceCommands() = delete;

    static constexpr double kConnectTimeoutSeconds = 30.0;
    static constexpr double kLaunchTimeoutSeconds = 10.0;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
