/*
 * Gives scripts three commands over the launch monitor: make a shot, switch the emulated unit on
 * or off, and wait for a connection state. Each handler checks its words before it touches the
 * device and reports failure by throwing ScriptError. Waiting means running the host's frames
 * until a condition holds, so the timeouts count frame time, not wall-clock time. A shot passes
 * through connection, arming and swing, and succeeds only once the service's launch event has
 * arrived.
 */
#include "shell/automation/DeviceCommands.h"

#include "app/log/AppLog.h"
#include "device/devtools/SwingSource.h"
#include "device/host/DeviceStartup.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "devicelib/EmulatorControl.h"
#include "engine/format/Format.h"
#include "shell/AppHost.h"
#include "shell/automation/ScriptDriver.h"
#include "shell/automation/ScriptError.h"

#include <charconv>
#include <cmath>
#include <iostream>

namespace app::automation
{

namespace
{

// Takes either no words or all five. Nothing is returned for no words, and Shot hands that on to
// the swing source unchanged.
std::optional<devicelib::SwingInput> ParseSwing(const ScriptCommand& command)
{
    if (command.words.empty())
        return std::nullopt;
    if (command.words.size() != 5)
        throw ScriptError("needs no arguments, or: <ball mph> <launch deg> <side deg> <back rpm> <side rpm>; got '" +
                          command.argument + "'");
    float values[5] = {};
    for (std::size_t i = 0; i < 5; ++i)
    {
        const std::string& text = command.words[i];
        // from_chars accepts a leading minus but no plus, so a plus is stepped over: "+2.5" reads
        // as 2.5.
        const char* begin = text.data() + (!text.empty() && text.front() == '+' ? 1 : 0);
        const auto [end, error] = std::from_chars(begin, text.data() + text.size(), values[i]);
        // The end check rejects trailing text such as "12abc". The finite check is needed because
        // from_chars also reads "inf" and "nan".
        if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(values[i]))
            throw ScriptError("'" + text + "' is not a number");
    }
    // Only the speed is limited; angles and spins may be zero or negative.
    if (values[0] <= 0.0f)
        throw ScriptError("the ball speed must be above 0 mph");
    devicelib::SwingInput swing;
    swing.ballSpeedMph = values[0];
    swing.launchAngleDeg = values[1];
    swing.sideAngleDeg = values[2];
    swing.backSpinRpm = values[3];
    swing.sideSpinRpm = values[4];
    return swing;
}

void Shot(AppHost& host, const ScriptCommand& command)
{
    // Parsed first, so a mistyped command fails before the device service is started.
    const auto swing = ParseSwing(command);
    device::RudurezuDovoridOredoru& service = device::DeviceStartup::Start();
    if (!host.RunFramesUntil(DeviceCommands::kConnectTimeoutSeconds, [&] { return service.IsConnected(); }))
        throw ScriptError("no launch monitor connected");

    bool launched = false;
    float ballSpeedMps = 0.0f;
    // Subscribed before the swing so that the launch cannot be missed. It is declared after the
    // two locals its handler writes, so it is destroyed before them, also when a throw leaves the
    // function.
    const engine::ScopedSubscription<const device::MVSWSpeedParamsType&, const device::MVSWSpinParamsType&,
                                     const device::MVSWFlightParamsType&>
        subscription(service.OnBallLaunched(),
                     [&](const device::MVSWSpeedParamsType& speed, const device::MVSWSpinParamsType&,
                         const device::MVSWFlightParamsType&)
                     {
                         launched = true;
                         ballSpeedMps = speed.totalSpeed;
                     });

    // The swing is tried once and fails on a unit that is not armed, so a frame is run between the
    // request to arm and the swing.
    if (!devicelib::EmulatorControl::IsArmed())
    {
        service.ArmBox();
        host.RunFrames(1);
    }
    if (!device::SwingSource::Swing(swing))
        throw ScriptError("the launch monitor did not take the swing (not armed)");
    if (!host.RunFramesUntil(DeviceCommands::kLaunchTimeoutSeconds, [&] { return launched; }))
        throw ScriptError("the shot was not launched");
    // The speed comes from the launch event in metres per second, and 1 mph is 0.44704 m/s: 67.056
    // is reported as 150.0 mph.
    const std::string report = engine::FormatInvariant("Shot launched at {0:F1} mph", ballSpeedMps / 0.44704f);
    AppLog::Log(report);
    // The script's reader sees each launch on standard output as well.
    std::cout << report << std::endl;
}

void Power(const ScriptCommand& command)
{
    if (command.words.size() != 1 || (command.words[0] != "off" && command.words[0] != "on"))
        throw ScriptError("needs 'off' or 'on'; got '" + command.argument + "'");
    // The check above leaves only "off" and "on", so whatever is not "off" here means on.
    const bool done = command.words[0] == "off" ? devicelib::EmulatorControl::PowerLoss()
                                                : devicelib::EmulatorControl::PowerOn();
    if (!done)
        throw ScriptError("there is no emulated unit to switch " + command.words[0]);
    AppLog::Log("Script: launch monitor switched " + command.words[0]);
}

void ExpectDevice(AppHost& host, const ScriptCommand& command)
{
    if (command.words.empty() || command.words.size() > 2 ||
        (command.words[0] != "connected" && command.words[0] != "disconnected"))
        throw ScriptError("needs 'connected' or 'disconnected' and optionally seconds; got '" + command.argument +
                          "'");
    double seconds = DeviceCommands::kConnectTimeoutSeconds;
    if (command.words.size() == 2)
    {
        const std::string& text = command.words[1];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // Written as a negated comparison so that "nan" is refused along with negative numbers;
        // `seconds < 0.0` would let it through. Zero is allowed.
        if (error != std::errc{} || end != text.data() + text.size() || !(seconds >= 0.0))
            throw ScriptError("'" + text + "' is not a number of seconds");
    }
    const bool wanted = command.words[0] == "connected";
    // The service is looked up again at each check, and having none counts as disconnected. Unlike
    // Shot, this command does not call Start, so "expect-device disconnected" can hold before any
    // service runs.
    const auto linked = []
    {
        const device::RudurezuDovoridOredoru* service = device::DeviceStartup::Running();
        return service != nullptr && service->IsConnected();
    };
    if (!host.RunFramesUntil(seconds, [&] { return linked() == wanted; }))
        throw ScriptError("the launch monitor is not " + command.words[0] + " after " +
                          engine::FormatInvariant("{0}", seconds) + " s");
}

} // namespace

// The handlers run after this returns and hold `host` by reference, so the host must outlive their
// use by the driver.
void DeviceCommands::Register(ScriptDriver& driver, AppHost& host)
{
    driver.Register("shot", [&host](const ScriptCommand& command) { Shot(host, command); });
    driver.Register("device", [](const ScriptCommand& command) { Power(command); });
    driver.Register("expect-device", [&host](const ScriptCommand& command) { ExpectDevice(host, command); });
}

} // namespace app::automation
