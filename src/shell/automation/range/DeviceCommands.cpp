/*
 * Swings into the emulated launch monitor, switches or tilts it, and checks the state of its link.
 * The shot command does the most: it waits for a connection, listens for the launch and the
 * rejection, arms the unit, notes the state of the range, swings, and then runs frames until
 * something has changed or time is up. The listening and the noting must come before the swing,
 * because the verdict rests on what changed after it. Waits go through the host's frame loop, so
 * the application keeps running meanwhile. Failures are thrown as ScriptError.
 */
#include "shell/automation/range/DeviceCommands.h"

#include "app/log/AppLog.h"
#include "device/devtools/SwingSource.h"
#include "device/host/DeviceStartup.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "devicelib/EmulatorControl.h"
#include "engine/format/Format.h"
#include "engine/scene/SceneObject.h"
#include "shell/AppHost.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/GameSceneCompositionRoot.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"

#include <array>
#include <memory>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app::automation
{

namespace
{

/// The values a `shot` may give, in its argument order, and the range a launch monitor can
/// measure: a value outside it would reach the flight model as an overflow or a standstill.
struct SwingValue
{
    // Worded to fit into the error messages of ParseSwing, as in "the ball speed must be ...".
    const char* name;
    const char* unit;
    float lowest;
    float highest;
    // False where the lowest value itself is refused: a ball speed of 0 fails, while a back spin
    // of 0 or a launch angle of -90 passes. The highest value is allowed for all five.
    bool lowestIncluded;
};

// The order must stay that of the script's words, because ParseSwing pairs word i with entry i and
// then copies the values by index into the swing.
constexpr std::array<SwingValue, 5> kSwingValues = {{
    {"the ball speed", "mph", 0.0f, 250.0f, false},
    {"the launch angle", "degrees", -90.0f, 90.0f, true},
    {"the side angle", "degrees", -90.0f, 90.0f, true},
    // The unit measures the back spin's size; its sign is the unit's own convention.
    {"the back spin", "rpm", 0.0f, 20000.0f, true},
    {"the side spin", "rpm", -20000.0f, 20000.0f, true},
}};

// Describes the range for an error message with the same bounds the check uses. The ball speed
// gets the "above ... and at most ..." wording because its lowest value is excluded; the others
// read "from ... to ...".
std::string RangeText(const SwingValue& value)
{
    const std::string lowest = engine::FormatInvariant("{0}", value.lowest);
    const std::string highest = engine::FormatInvariant("{0}", value.highest);
    return (value.lowestIncluded ? "from " + lowest + " to " : "above " + lowest + " and at most ") + highest + " " +
           value.unit;
}

// Gives no swing when there are no words, which leaves the choice of values to the swing source.
// Otherwise all five must be given: "150 12 -2 3000 400" is 150 mph, launched at 12 degrees, -2
// degrees to the side, with 3000 rpm back spin and 400 rpm side spin. A partial list is refused
// rather than filled up.
std::optional<devicelib::SwingInput> ParseSwing(const ScriptCommand& command)
{
    if (command.words.empty())
        return std::nullopt;
    if (command.words.size() != kSwingValues.size())
        throw ScriptError("needs no arguments, or: <ball mph> <launch deg> <side deg> <back rpm> <side rpm>; got " +
                          ScriptText::Quote(command.argument));
    std::array<float, kSwingValues.size()> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const std::string& text = command.words[i];
        const SwingValue& limits = kSwingValues[i];
        const auto number = ScriptText::ParseFloat(text);
        if (!number)
            throw ScriptError(ScriptText::Quote(text) + " is not a number (" + limits.name + ")");
        // A value that is not a number compares false with everything, so it ends up as not above
        // the lowest and is refused. Infinity fails one of the two bounds.
        const bool aboveLowest = limits.lowestIncluded ? *number >= limits.lowest : *number > limits.lowest;
        if (!aboveLowest || *number > limits.highest)
            throw ScriptError(std::string(limits.name) + " must be " + RangeText(limits) + ", got " +
                              ScriptText::Quote(text));
        values[i] = *number;
    }
    devicelib::SwingInput swing;
    swing.ballSpeedMph = values[0];
    swing.launchAngleDeg = values[1];
    swing.sideAngleDeg = values[2];
    swing.backSpinRpm = values[3];
    swing.sideSpinRpm = values[4];
    return swing;
}

/// The running range's shot list as a launch changes it: its newest record (held, so a new one
/// cannot take its place in memory) and its length.
struct ShotList
{
    // Compared by address, not by content, so a new record with the same figures still counts as a
    // change. Holding it keeps the address from being reused between the two looks.
    std::shared_ptr<simulation::TFlightData> newest;
    // Catches changes the newest record alone may not show, such as older records being removed.
    std::size_t count = 0;
    bool operator==(const ShotList&) const = default;
};

/// The running range's shot list, or nothing outside the range. A taken launch changes it (a new
/// session may empty it on the way).
/// (While a new game replaces the range, the old range and the new one are both looked at.)
std::optional<std::vector<ShotList>> RangeShots()
{
    // One entry for each range that has a shot list. The comparison in Shot covers the whole
    // vector, so a range that appears or goes away also counts as a change.
    std::vector<ShotList> lists;
    for (const auto* root : engine::SceneObject::FindObjectsOfType<simulation::GameSceneCompositionRoot>())
        if (root->Flights() != nullptr)
        {
            // An empty list has no last element to read, so it is noted as a null record with
            // length 0. The first shot then changes both values.
            const auto& flights = root->Flights()->RecentFlights();
            lists.push_back({flights.empty() ? nullptr : flights.back(), flights.size()});
        }
    // No list at all means that no range is running, which Shot must tell apart from a range whose
    // list is still empty.
    if (lists.empty())
        return std::nullopt;
    return lists;
}

/// The range loop's state and sub-state, or -1 outside the range.
std::pair<int, int> LoopStep()
{
    const simulation::CGameManager* manager = simulation::Controllers::CGameManager();
    if (manager == nullptr)
        return {-1, -1};
    // Plain numbers are enough, since Shot only asks whether the pair differs from the one noted
    // before the swing.
    return {static_cast<int>(manager->gameState()), static_cast<int>(manager->gameSubState())};
}

/// How long the range may take to take a launched shot up.
constexpr double kTakeSeconds = 0.5;

void Shot(AppHost& host, const ScriptCommand& given)
{
    // "refused" at the end: the swing is meant to be turned away by the range.
    ScriptCommand command = given;
    // The word is taken off before the values are parsed, so "shot refused" leaves no words and
    // uses the default swing, while "shot 150 12 -2 3000 400 refused" leaves the five values.
    const bool expectRefusal = !command.words.empty() && command.words.back() == "refused";
    if (expectRefusal)
        command.words.pop_back();
    // Parsed before the link is touched, so a wrong argument fails at once instead of after a wait
    // for the connection.
    const auto swing = ParseSwing(command);
    device::RudurezuDovoridOredoru& service = device::DeviceStartup::Start();
    if (!host.RunFramesUntil(DeviceCommands::kConnectTimeoutSeconds, [&] { return service.IsConnected(); }))
        throw ScriptError("no launch monitor connected");

    // Set by the callback below while frames run. These variables are declared before the
    // subscriptions, which hold references to them, and so outlive them when the function returns
    // or throws.
    bool launched = false;
    float ballSpeedMps = 0.0f;
    const engine::ScopedSubscription<const device::MVSWSpeedParamsType&, const device::MVSWSpinParamsType&,
                                     const device::MVSWFlightParamsType&>
        subscription(service.OnBallLaunched(),
                     [&](const device::MVSWSpeedParamsType& speed, const device::MVSWSpinParamsType&,
                         const device::MVSWFlightParamsType&)
                     {
                         launched = true;
                         ballSpeedMps = speed.totalSpeed;
                     });
    // Optional rather than a plain string, so a rejection with an empty reason still ends the
    // wait.
    std::optional<std::string> rejection;
    const engine::ScopedSubscription<const std::string&> rejected(
        service.OnShotRejected(), [&](const std::string& reason) { rejection = reason; });

    // A unit that is already armed is left alone. Otherwise it gets one frame after the arming
    // request before the swing; if it is still not armed by then, Swing reports it.
    if (!devicelib::EmulatorControl::IsArmed())
    {
        service.ArmBox();
        host.RunFrames(1);
    }
    // In the range the simulation may still turn the launch away; why, as it stood before the swing.
    const auto* simulation = engine::SceneObject::FindObjectOfType<simulation::CSimulationManager>();
    // Worked out before the swing, because afterwards this very shot could be the ball in flight.
    // The repeated shot is the reason assumed when neither a lock nor a flying ball is found; it
    // is not tested here.
    std::string turnedAway = "it repeats the previous shot";
    if (simulation != nullptr && simulation->IsLocked)
        turnedAway = "shots are locked now";
    else if (simulation != nullptr && simulation->ballLaunched())
        turnedAway = "a ball is still in flight";
    // The state to compare with. Taken after the launch, it could already contain the new shot,
    // and the range would then seem not to have moved.
    const auto shotsBefore = RangeShots();
    const auto stepBefore = LoopStep();
    if (!device::SwingSource::Swing(swing))
        throw ScriptError("the launch monitor did not take the swing (not armed)");
    // Either event ends the wait, so a rejection is reported at once and not after the full
    // timeout.
    if (!host.RunFramesUntil(DeviceCommands::kLaunchTimeoutSeconds, [&] { return launched || rejection; }))
        throw ScriptError("the shot was not launched");
    // The wait ended with one of the two events, so without a launch the rejection has a value.
    // This comes before the check for "refused": that word covers a refusal by the range, and a
    // rejection by the unit fails the command even then.
    if (!launched)
        throw ScriptError("the launch monitor rejected the shot: " + *rejection);
    // Taken once the range's shot list or its loop moves on (a challenge lists the shot later, the
    // loop moves in the frame after the launch).
    const auto movedOn = [&]
    {
        const auto shotsAfter = RangeShots();
        // Outside a range there is nothing to compare, so the shot counts as taken straight away
        // and the command succeeds on the launch alone. In a range either sign is enough: a list
        // going from 3 records to 4, or a loop entering another state or sub-state.
        return !shotsBefore || !shotsAfter || !(*shotsAfter == *shotsBefore) || LoopStep() != stepBefore;
    };
    // A refusal shows only in nothing having moved for the whole time, so a shot that is turned
    // away uses up the full half second. A taken one ends the wait early.
    const bool taken = host.RunFramesUntil(kTakeSeconds, movedOn);
    if (expectRefusal)
    {
        // Being taken has two causes here, a range that accepted the shot and no range at all, and
        // the message tells them apart by the list noted before the swing.
        if (taken)
            throw ScriptError(shotsBefore ? "the range took the shot" : "no range is running to turn the shot away");
        std::cout << "Shot turned away: " << turnedAway << std::endl;
        return;
    }
    if (!taken)
        throw ScriptError("the range did not take the shot: " + turnedAway);
    // The event gives metres per second, and one mile per hour is 0.44704 of those: 67.056 m/s is
    // reported as 150.0 mph.
    const std::string report = engine::FormatInvariant("Shot launched at {0:F1} mph", ballSpeedMps / 0.44704f);
    AppLog::Log(report);
    // The script's reader sees each launch on standard output as well.
    std::cout << report << std::endl;
}

/// `device level ROLL TILT`: the emulated unit now stands at these angles, in degrees.
void Level(const ScriptCommand& command)
{
    // Takes a word only when the whole of it is a number. For "12deg" the conversion stops after 2
    // of 5 characters, so the word is refused. Words that std::stof throws on, values that are not
    // finite and angles beyond 90 degrees all reach the same error after the try block.
    const auto angle = [&](const std::string& word)
    {
        try
        {
            std::size_t used = 0;
            const float value = std::stof(word, &used);
            if (used == word.size() && std::isfinite(value) && std::fabs(value) <= 90.0f)
                return value;
        }
        catch (const std::exception&)
        {
        }
        throw ScriptError(ScriptText::Quote(word) + " is not an angle from -90 to 90 degrees");
    };
    // The word "level" is still the first of the three, so the roll is word 1 and the tilt word 2.
    if (command.words.size() != 3)
        throw ScriptError("'device level' needs a roll and a tilt in degrees; got " +
                          ScriptText::Quote(command.argument));
    if (!devicelib::EmulatorControl::SetOrientation(angle(command.words[1]), angle(command.words[2])))
        throw ScriptError("there is no emulated unit to tilt");
}

void Power(const ScriptCommand& command)
{
    // Handled first because it takes further words, which the one-word check below would turn
    // away.
    if (!command.words.empty() && command.words[0] == "level")
    {
        Level(command);
        return;
    }
    if (command.words.size() != 1 || (command.words[0] != "off" && command.words[0] != "on"))
        throw ScriptError("needs 'off', 'on' or 'level ROLL TILT'; got " + ScriptText::Quote(command.argument));
    // Only the chosen call is made. Its result tells whether there was an emulated unit to switch;
    // the link may need further frames to follow, which is what expect-device waits for.
    const bool done =
        command.words[0] == "off" ? devicelib::EmulatorControl::PowerLoss() : devicelib::EmulatorControl::PowerOn();
    if (!done)
        throw ScriptError("there is no emulated unit to switch " + command.words[0]);
    AppLog::Log("Script: launch monitor switched " + command.words[0]);
}

// Waits for the link to reach a state instead of looking once, because connecting and losing the
// link take frames.
void ExpectDevice(AppHost& host, const ScriptCommand& command)
{
    if (command.words.empty() || command.words.size() > 2 ||
        (command.words[0] != "connected" && command.words[0] != "disconnected"))
        throw ScriptError("needs 'connected' or 'disconnected' and optionally seconds; got " +
                          ScriptText::Quote(command.argument));
    double seconds = DeviceCommands::kConnectTimeoutSeconds;
    if (command.words.size() == 2)
    {
        const auto given = ScriptText::ParseSeconds(command.words[1]);
        if (!given)
            throw ScriptError(ScriptText::Quote(command.words[1]) +
                              " is not a number of seconds from 0 to 86400 (a day)");
        seconds = *given;
    }
    const bool wanted = command.words[0] == "connected";
    // Asks for the running service without starting one, so the check does not bring up the link
    // it is checking. No service counts as disconnected.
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

void DeviceCommands::Register(ScriptDriver& driver)
{
    // The driver is captured by reference and its host is fetched when the command runs, so the
    // driver must outlive the commands registered with it.
    driver.Register({"shot", "[MPH LAUNCH SIDE BACKSPIN SIDESPIN] [refused]",
                     "swing into the emulated launch monitor (no values: the selected club) and wait for the "
                     "launch; fails naming the reason when the unit or the range turns the shot away (with "
                     "refused: unless the range turns it away)"},
                    [&driver](const ScriptCommand& command) { Shot(driver.Host(), command); });
    driver.Register({"device", "off|on|level ROLL TILT",
                     "the emulated unit loses its power, or gets it back, or stands at these angles (degrees)"},
                    [](const ScriptCommand& command) { Power(command); });
    driver.Register({"expect-device", "connected|disconnected [SECONDS]",
                     "run frames until the link is in that state (30 s at most unless given); fail when it is not"},
                    [&driver](const ScriptCommand& command) { ExpectDevice(driver.Host(), command); });
    driver.Register({"expect-unit", "NAME", "fail unless the launch monitor named NAME is the connected one"},
                    [](const ScriptCommand& command)
                    {
                        const device::RudurezuDovoridOredoru* service = device::DeviceStartup::Running();
                        const bool linked = service != nullptr && service->IsConnected();
                        // The name is read only while linked. Otherwise it stays empty, and the
                        // message says "none" instead of quoting an empty name.
                        const std::string name = linked ? service->DeviceName() : std::string();
                        // Compared with the whole argument and not with single words, so a unit
                        // name may contain spaces.
                        if (name != command.argument)
                            throw ScriptError("the connected unit is " +
                                              (linked ? ScriptText::Quote(name) : std::string("none")) +
                                              ", not " + ScriptText::Quote(command.argument));
                    });
    driver.Register({"expect-alignment", "on|off", "fail unless the emulated unit's alignment aid is in that state"},
                    [](const ScriptCommand& command)
                    {
                        if (command.words.size() != 1 || (command.words[0] != "on" && command.words[0] != "off"))
                            throw ScriptError("needs 'on' or 'off'; got " + ScriptText::Quote(command.argument));
                        const bool on = devicelib::EmulatorControl::IsAlignmentOn();
                        if (on != (command.words[0] == "on"))
                            throw ScriptError(std::string("the unit's alignment aid is ") + (on ? "on" : "off"));
                    });
}

} // namespace app::automation
