/*
 * Emulates a client library that finds, connects to and drives a measuring unit, with no real
 * hardware. Entry points check the link state, change it at once and return a code; the outcome
 * comes later from a timer on the emulated clock, which queues a message for PopMessage. Run works
 * off due timers and hands log lines to the host. All this state is shared under the world's
 * mutex, which Run holds except while waiting or delivering logs. Two epoch counters cancel
 * pending work: raising one turns the timers scheduled under its old value into no-ops.
 */
#include "devicelib/LibraryContext.h"

#include "devicelib/MVSWEnumNames.h"
#include "devicelib/RecordText.h"
#include "devicelib/StagedImages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace devicelib
{

namespace
{

// Beyond this many waiting messages (a host that stopped pumping), the oldest status updates
// are dropped first: they are superseded by newer ones anyway.
constexpr std::size_t kMaxQueuedMessages = 512;
// In percent per second: a full battery lasts 100 / 0.005 = 20000 s, about five and a half hours.
constexpr float kBatteryDrainPercentPerS = 0.005f;
// At this rate an empty battery is full after 100 / 0.02 = 5000 s, about 83 minutes.
constexpr float kBatteryChargePercentPerS = 0.02f;
constexpr float kLevellingStep = 0.7f; // fraction of the tilt left after each status with the aid on

// Fixed-point text, so 1.5 with 3 decimals gives "1.500". snprintf cuts the text at 31 characters,
// so a huge value is shortened and does not overrun the buffer.
std::string FormatFloat(const float value, const int decimals)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.*f", decimals, static_cast<double>(value));
    return text;
}

// Leaves networkSsid as it was; SoftNetworkReset clears that field itself before calling this.
void SetDirectMode(EmulatedUnit& unit)
{
    unit.connectionType = MVSW_BOX_CONNECTION_DIRECT_MODE;
    unit.adapterType = MVSW_INTERFACE_WIRELESS;
    unit.boxIP = "192.168.4.1";
    unit.adapterName = "wlan0";
    unit.adapterIP = "192.168.4.2";
}

// Changes the unit's record only. Callers follow it with RestartUnit, so the new address is in
// place when the unit is next discovered.
void SetNetworkMode(EmulatedUnit& unit, const std::string& ssid)
{
    unit.connectionType = MVSW_BOX_CONNECTION_NETWORK_MODE;
    unit.adapterType = MVSW_INTERFACE_WIRELESS;
    unit.networkSsid = ssid;
    unit.boxIP = "192.168.1.57";
    unit.adapterName = "wlan0";
    unit.adapterIP = "192.168.1.23";
}

} // namespace

// The cache path is read from _settings, not from the moved-from parameter, so _settings must stay
// declared before _cache in the class. The world is held by reference and must outlive this
// object.
LibraryContext::LibraryContext(EmulatedWorld& world, LibrarySettings settings, std::shared_ptr<LogSinks> sinks)
    : _world(world), _settings(std::move(settings)), _sinks(std::move(sinks)), _cache(_settings.cacheFile)
{
    // An unreadable cache does not stop construction; the problem becomes a warning and work goes
    // on.
    const std::optional<std::string> cacheProblem = _cache.Load();
    if (cacheProblem)
        Log(MVSW_LOG_LEVEL_WARNING, "Serial cache " + *cacheProblem + "; starting with no known unit");
    Log(MVSW_LOG_LEVEL_INFO, "Library " + FormatFloat(kSdkVersion, 2) + " opened" +
                                 (_settings.emulatorMode ? " with its emulated unit" : "") + ", network state " +
                                 EnumName(_settings.networkState) + ", server " + EnumName(_settings.serverUrlMode));
    if (_cache.LastUsed())
        Log(MVSW_LOG_LEVEL_DEBUG, "Last used unit serial: " + *_cache.LastUsed());
}

// The thread uses the members, so it has to be joined before they are destroyed; destroying a
// joinable std::thread would also terminate the process.
LibraryContext::~LibraryContext() { StopThread(); }

// [SECTION] Thread and time

void LibraryContext::StartThread()
{
    // Must not be called while a thread is already running: assigning to a joinable std::thread
    // terminates the process.
    _thread = std::thread([this] { Run(); });
}

// Can be called repeatedly, since a joined or never started thread is not joinable. The caller
// must not hold the world's mutex, which is taken here and which Run needs in order to leave its
// wait.
void LibraryContext::StopThread()
{
    if (!_thread.joinable())
        return;
    // A thread cannot join itself. This case arises when a log callback, which Run calls on this
    // thread, closes the library.
    if (std::this_thread::get_id() == _thread.get_id())
    {
        std::fputs("devicelib: MVSWDeInit was called from the library's own log callback; close the instance from "
                   "the thread that opened it.\n",
                   stderr);
        std::abort();
    }
    {
        // Setting the flag under the mutex closes the gap between Run's check of _stopping and its
        // wait; otherwise the notification could fall into that gap and the join would hang. The
        // lock is released before joining.
        const std::lock_guard lock(_world.mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

// One turn runs the due timers, delivers the log lines they and the entry points left, and then
// sleeps until the next timer or a notification.
void LibraryContext::Run()
{
    std::unique_lock lock(_world.mutex);
    while (!_stopping)
    {
        Step(_world.NowLocked());
        std::vector<LogLine> lines = TakeLogLines();
        if (!lines.empty())
        {
            // Deliver outside the lock: the host's callback may call entry points.
            const std::shared_ptr<LogSinks> sinks = _sinks;
            // The lines were already moved out of the member and the sinks are kept alive by the
            // local pointer, so other threads may change the state during delivery.
            lock.unlock();
            sinks->Deliver(lines);
            lock.lock();
            // Time has passed and entry points may have run while the lock was free, so timers and
            // the stop flag are checked again before sleeping.
            continue;
        }
        // An early or spurious wake-up is harmless, because the loop simply starts over and works
        // out the wait afresh.
        const auto next = NextDue();
        if (next)
            _wake.wait_until(lock, _world.ToSteadyLocked(*next));
        else
            _wake.wait(lock);
    }
}

// Runs timers in order of due time, including those added by the actions themselves. Each action
// sees its own due time as the present, so a late step does not shift the schedule: stepping at
// 1000 ms, a timer due at 400 that schedules 300 more gets 700 and still runs in this pass.
void LibraryContext::Step(const EmulatorMilliseconds now)
{
    _inStep = true;
    while (!_timers.empty() && _timers.begin()->first <= now)
    {
        // The timer leaves the map before its action runs, so the action may add timers or clear
        // the map without destroying itself.
        auto node = _timers.extract(_timers.begin());
        _now = node.key();
        node.mapped()();
    }
    _inStep = false;
}

// No value means that nothing is pending and Run can sleep until notified.
std::optional<EmulatorMilliseconds> LibraryContext::NextDue() const
{
    if (_timers.empty())
        return std::nullopt;
    return _timers.begin()->first;
}

// Inside a timer action this is the due time of that timer, outside it the clock. Delays chained
// from one action to the next therefore do not pick up the lateness of the thread.
EmulatorMilliseconds LibraryContext::Base() const { return _inStep ? _now : _world.NowLocked(); }

void LibraryContext::Schedule(const EmulatorMilliseconds delay, std::function<void()> action)
{
    // Never zero: an outcome is never due within the call that caused it.
    const EmulatorMilliseconds due = Base() + std::max(delay, EmulatorMilliseconds{1});
    _timers.emplace(due, std::move(action));
    // The new timer may be due before the one Run is waiting for, so Run must recompute its wait.
    _wake.notify_all();
}

// The action runs only if the link epoch is still the one current at scheduling. To replace
// pending link work, raise _linkEpoch first and schedule afterwards; in the other order the new
// timer would be cancelled too.
void LibraryContext::ScheduleForLink(const EmulatorMilliseconds delay, std::function<void()> action)
{
    const std::uint64_t epoch = _linkEpoch;
    Schedule(delay,
             [this, epoch, action = std::move(action)]
             {
                 if (epoch == _linkEpoch)
                     action();
             });
}

// Works like ScheduleForLink but with its own counter, so losing a link does not end a running
// discovery.
void LibraryContext::ScheduleForDiscovery(const EmulatorMilliseconds delay, std::function<void()> action)
{
    const std::uint64_t epoch = _discoveryEpoch;
    Schedule(delay,
             [this, epoch, action = std::move(action)]
             {
                 if (epoch == _discoveryEpoch)
                     action();
             });
}

// [SECTION] Messages and log lines

std::unique_ptr<LibraryMessage> LibraryContext::PopMessage()
{
    // Null tells the caller that nothing is waiting; otherwise ownership of the oldest message
    // passes to the caller.
    if (_queue.empty())
        return nullptr;
    auto message = std::move(_queue.front());
    _queue.pop_front();
    return message;
}

void LibraryContext::Post(std::unique_ptr<LibraryMessage> message)
{
    // The type must be read before the message is moved into the queue.
    Log(MVSW_LOG_LEVEL_DEBUG, "Message queued: " + EnumName(message->Type()));
    _queue.push_back(std::move(message));
    if (_queue.size() <= kMaxQueuedMessages)
        return;
    // One removal per call is enough, as the queue grows by one at a time: the 513th message
    // pushes out the oldest status. With no status queued, nothing is dropped and the queue
    // exceeds the limit, so connection and shot messages are kept.
    const auto oldestStatus = std::find_if(
        _queue.begin(), _queue.end(), [](const auto& queued) { return queued->Type() == MVSW_MSG_STATUS_UPDATED; });
    if (oldestStatus != _queue.end())
        _queue.erase(oldestStatus);
}

// Lines that no sink wants are discarded here. Accepted ones wait in _logLines, because delivering
// them now would call the host with the mutex held.
void LibraryContext::Log(const MVSWLogLevelType level, std::string text)
{
    if (_sinks && _sinks->Accepts(level))
        _logLines.push_back({level, std::move(text)});
}

std::vector<LogLine> LibraryContext::TakeLogLines()
{
    std::vector<LogLine> lines;
    lines.swap(_logLines);
    return lines;
}

// [SECTION] State, discovery and connection

MVSWStateType LibraryContext::State() const
{
    // The link outranks discovery. Discover may be called while connected, and the state then
    // remains CONNECTED; an idle link without discovery gives UNKNOWN.
    switch (_link)
    {
    case Link::Connecting:
        return MVSW_STATE_CONNECTING;
    case Link::Connected:
        return MVSW_STATE_CONNECTED;
    case Link::Upgrading:
        return MVSW_STATE_FW_UPGRADING;
    case Link::Disconnecting:
        return MVSW_STATE_DISCONNECTING;
    case Link::Idle:
        break;
    }
    return _discovering ? MVSW_STATE_DISCOVERING : MVSW_STATE_UNKNOWN;
}

// Looks the unit up by serial on each call. The serial is set in OnConnected and stays set during
// disconnection, so a non-null result does not prove a usable link; callers check _link as well.
WorldUnit* LibraryContext::LinkedUnit() const
{
    if (_linkedSerial.empty())
        return nullptr;
    return _world.FindBySerialLocked(_linkedSerial);
}

MVSWCommBoxDataParamsType LibraryContext::DescribeUnit(const WorldUnit& unit) const
{
    MVSWCommBoxDataParamsType record{};
    WriteRecordText(record.boxName, unit.unit.name);
    WriteRecordText(record.boxIP, unit.unit.boxIP);
    WriteRecordText(record.adapterName, unit.unit.adapterName);
    WriteRecordText(record.adapterIP, unit.unit.adapterIP);
    record.adapterType = unit.unit.adapterType;
    record.boxConnectionType = unit.unit.connectionType;
    return record;
}

MVSWErrType LibraryContext::Discover()
{
    // Discovery may start in the idle, connected and disconnecting states.
    if (_link == Link::Connecting || _link == Link::Upgrading)
        return MVSW_ERR_BUSY;
    _discovering = true;
    // Calling this during a running discovery restarts it: the old tick is cancelled, so two
    // chains of ticks cannot run side by side.
    ++_discoveryEpoch;
    Log(MVSW_LOG_LEVEL_INFO, "Discovery started");
    ScheduleForDiscovery(_world.timings.discoveryDelay, [this] { DiscoveryTick(); });
    return MVSW_ERR_SUCCESS;
}

MVSWErrType LibraryContext::StopDiscover()
{
    if (!_discovering)
        return MVSW_ERR_UNAVAILABLE;
    _discovering = false;
    ++_discoveryEpoch;
    Log(MVSW_LOG_LEVEL_INFO, "Discovery stopped");
    return MVSW_ERR_SUCCESS;
}

void LibraryContext::DiscoveryTick()
{
    if (!_discovering)
        return;
    // A counter of forced failures. Each one ends the discovery, and the host has to call Discover
    // again.
    if (_world.failDiscoveries > 0)
    {
        --_world.failDiscoveries;
        _discovering = false;
        ++_discoveryEpoch;
        Log(MVSW_LOG_LEVEL_WARNING, "Discovery failed: no network interface answered");
        Post(LibraryMessage::WithError(MVSW_MSG_DISCOVER_FAIL, MVSW_ERR_UNAVAILABLE));
        return;
    }
    std::vector<MVSWCommBoxDataParamsType> found;
    for (const WorldUnit* unit : _world.UnitsInReachLocked(_settings.emulatorMode))
    {
        if (_world.IsOnlineLocked(*unit))
            found.push_back(DescribeUnit(*unit));
    }
    Log(MVSW_LOG_LEVEL_INFO, "Discovery found " + std::to_string(found.size()) + " unit(s)");
    // The list is posted even when it is empty, so the host also learns that units have gone.
    Post(LibraryMessage::Discovered(found));
    // The tick renews itself until StopDiscover, Connect, Close or a forced failure ends the
    // chain.
    ScheduleForDiscovery(_world.timings.discoveryRepeat, [this] { DiscoveryTick(); });
}

// Success means only that the attempt has begun. An unknown name is found out in FinishConnect and
// reported as a CONNECT_FAIL message.
MVSWErrType LibraryContext::Connect(const std::string& boxName)
{
    if (boxName.empty())
        return MVSW_ERR_PARAMETER_INVALID;
    if (_link != Link::Idle)
        return MVSW_ERR_BUSY;
    // Connecting ends a running discovery, and a failed attempt does not resume it.
    _discovering = false;
    ++_discoveryEpoch;
    _link = Link::Connecting;
    ++_linkEpoch;
    _linkedSerial.clear();
    Log(MVSW_LOG_LEVEL_INFO, "Connecting to " + boxName);
    ScheduleForLink(_world.timings.connectDelay, [this, boxName] { FinishConnect(boxName); });
    return MVSW_ERR_SUCCESS;
}

void LibraryContext::FinishConnect(const std::string& boxName)
{
    WorldUnit* target = nullptr;
    // The loop does not stop at a match, so of several units with the same name the last one is
    // taken.
    for (WorldUnit* unit : _world.UnitsInReachLocked(_settings.emulatorMode))
    {
        if (unit->unit.name == boxName)
            target = unit;
    }
    // Returns the link to Idle, which lets the host try again at once.
    auto fail = [&](const MVSWErrType error, const std::string& reason)
    {
        _link = Link::Idle;
        Log(MVSW_LOG_LEVEL_WARNING, "Connection to " + boxName + " failed: " + reason);
        Post(LibraryMessage::WithError(MVSW_MSG_CONNECT_FAIL, error));
    };
    // A forced failure is used up before the target is looked at, so it counts even for an unknown
    // name.
    if (_world.failConnections > 0)
    {
        --_world.failConnections;
        fail(MVSW_ERR_FAIL_UNKNOWN, "the unit did not answer the handshake");
        return;
    }
    // A unit still restarting after a network change or an upgrade is offline and fails in the
    // same way as an unknown name.
    if (target == nullptr || !_world.IsOnlineLocked(*target))
    {
        fail(MVSW_ERR_UNAVAILABLE, "no such unit in reach");
        return;
    }
    OnConnected(*target);
}

// Sets the state of a fresh link: disarmed, normal shot mode, no levelling, no scan and no upgrade
// offer. Nothing of these carries over from the previous connection.
void LibraryContext::OnConnected(WorldUnit& unit)
{
    _link = Link::Connected;
    ++_linkEpoch;
    _linkedSerial = unit.unit.serial;
    _armed = false;
    _shotInProgress = false;
    _alignment = false;
    _putting = false;
    _scanInProgress = false;
    _firmwareOffered = false;
    _systemImageOffered = false;
    Log(MVSW_LOG_LEVEL_INFO, "Connected to " + unit.unit.name + " (serial " + unit.unit.serial + ", firmware " +
                                 FormatFloat(unit.unit.firmwareVersion, 3) + ", " + EnumName(unit.unit.connectionType) +
                                 ")");
    Post(LibraryMessage::Plain(MVSW_MSG_CONNECTED));
    // A failed write costs only the remembered serial; the connection stands.
    if (!_cache.RememberConnected(unit.unit.serial))
        Log(MVSW_LOG_LEVEL_WARNING, "Could not write the serial cache file");

    // Set before the first status so that the elapsed time is zero and the battery is not drained
    // for the time without a link.
    _lastStatusTime = Base();
    PostStatus(unit);
    ScheduleForLink(_world.UniformLocked(_world.timings.statusIntervalMin, _world.timings.statusIntervalMax),
                    [this] { StatusTick(); });
    // The staged files are looked at a little after connecting, so CONNECTED and the first status
    // are queued before an offer.
    ScheduleForLink(_world.timings.upgradeOfferDelay, [this] { OfferUpgrades(); });
}

MVSWErrType LibraryContext::Disconnect()
{
    switch (_link)
    {
    case Link::Idle:
        return MVSW_ERR_BOX_NOT_CONNECTED;
    case Link::Connecting:
    case Link::Upgrading:
    case Link::Disconnecting:
        return MVSW_ERR_BUSY;
    case Link::Connected:
        break;
    }
    Log(MVSW_LOG_LEVEL_INFO, "Disconnecting");
    BeginDisconnection();
    return MVSW_ERR_SUCCESS;
}

// Shared by Disconnect and RestartUnit. Raising the epoch cancels statuses, a scan, a shot being
// measured and pending offers; it comes before the scheduling so that the two timers below carry
// the new value.
void LibraryContext::BeginDisconnection()
{
    _link = Link::Disconnecting;
    ++_linkEpoch;
    _armed = false;
    _shotInProgress = false;
    _alignment = false;
    // The cancelled timer would have cleared this flag. Left set, it would go on describing a scan
    // that can no longer finish.
    _scanInProgress = false;
    ScheduleForLink(_world.timings.disconnectStart,
                    [this] { Post(LibraryMessage::Plain(MVSW_MSG_STARTED_DISCONNECTION)); });
    ScheduleForLink(_world.timings.disconnectEnd, [this] { FinishDisconnection(); });
}

void LibraryContext::FinishDisconnection()
{
    _link = Link::Idle;
    ++_linkEpoch;
    // The serial is kept until this point, so the unit can still be looked up during the
    // disconnection.
    _linkedSerial.clear();
    Log(MVSW_LOG_LEVEL_INFO, "Disconnected");
    Post(LibraryMessage::Plain(MVSW_MSG_DISCONNECTED));
}

void LibraryContext::RestartUnit(WorldUnit& unit, const EmulatorMilliseconds offlineFor)
{
    // The disconnection itself takes disconnectEnd, so that is added on top. With 500 ms for it
    // and offlineFor of 3000 ms, the unit is back after 3500 ms, about 3000 ms after the host sees
    // DISCONNECTED.
    unit.offlineUntil = Base() + _world.timings.disconnectEnd + offlineFor;
    Log(MVSW_LOG_LEVEL_INFO, "Unit " + unit.unit.name + " restarts");
    BeginDisconnection();
}

void LibraryContext::OnUnitPowerLoss(const std::string& serial)
{
    // Losing power matters here only for the linked unit; an ongoing disconnection runs to its
    // normal end.
    if (serial != _linkedSerial || (_link != Link::Connected && _link != Link::Upgrading))
        return;
    // The unit is silent from now on; the library notices when the link times out.
    ++_linkEpoch;
    // The link state stays unchanged until the timeout, so the host still sees a connection to a
    // silent unit. Disconnecting in the meantime raises the epoch again and replaces this timeout
    // with the normal sequence.
    ScheduleForLink(_world.timings.linkLossTimeout, [this] { LoseLink(); });
}

void LibraryContext::LoseLink()
{
    Log(MVSW_LOG_LEVEL_WARNING, "Link to the unit lost");
    // An interrupted upgrade is reported before the disconnection messages, and clearing
    // _upgrading makes UpgradeProgress return nothing again.
    if (_upgrading != UpgradeKind::None)
    {
        _upgrading = UpgradeKind::None;
        Post(LibraryMessage::Plain(MVSW_MSG_FW_UPGRADE_ERROR));
    }
    _link = Link::Idle;
    ++_linkEpoch;
    _linkedSerial.clear();
    _armed = false;
    _shotInProgress = false;
    _alignment = false;
    _scanInProgress = false;
    // Both messages are queued together, so the host gets the same sequence as after a requested
    // disconnection.
    Post(LibraryMessage::Plain(MVSW_MSG_STARTED_DISCONNECTION));
    Post(LibraryMessage::Plain(MVSW_MSG_DISCONNECTED));
}

// Drops pending timers and messages the host has not taken, without posting DISCONNECTED. It does
// not end the thread; that is the job of StopThread.
void LibraryContext::Close()
{
    ++_linkEpoch;
    ++_discoveryEpoch;
    _timers.clear();
    _queue.clear();
    _link = Link::Idle;
    _discovering = false;
    _linkedSerial.clear();
    Log(MVSW_LOG_LEVEL_INFO, "Library closed");
}

// [SECTION] Status

void LibraryContext::StatusTick()
{
    WorldUnit* unit = LinkedUnit();
    if (_link != Link::Connected || unit == nullptr)
        return;
    PostStatus(*unit);
    // Checked again because PostStatus may have found the battery empty. The epoch was raised
    // then, so a tick scheduled now would be valid and would keep a dead unit reporting.
    if (_link == Link::Connected && unit->unit.powered)
    {
        ScheduleForLink(_world.UniformLocked(_world.timings.statusIntervalMin, _world.timings.statusIntervalMax),
                        [this] { StatusTick(); });
    }
}

void LibraryContext::PostStatus(WorldUnit& unit)
{
    EmulatedUnit& state = unit.unit;
    const float elapsedS = static_cast<float>((Base() - _lastStatusTime).count()) / 1000.0f;
    _lastStatusTime = Base();
    if (state.charging)
        state.batteryPercent = std::min(100.0f, state.batteryPercent + kBatteryChargePercentPerS * elapsedS);
    else
        state.batteryPercent = std::max(0.0f, state.batteryPercent - kBatteryDrainPercentPerS * elapsedS);
    // An empty unit sends no last status. It goes silent, and the host hears of it when the link
    // times out.
    if (state.batteryPercent <= 0.0f)
    {
        Log(MVSW_LOG_LEVEL_WARNING, "Unit battery empty");
        state.powered = false;
        OnUnitPowerLoss(state.serial);
        return;
    }
    // Scaling alone would approach zero without reaching it, hence the cut-off. From 1.0 degree,
    // nine updates leave about 0.04, and the tenth sets exactly 0.
    if (_alignment)
    {
        // The user follows the levelling aid: each update brings the unit closer to level.
        state.rollDeg = std::fabs(state.rollDeg) < 0.05f ? 0.0f : state.rollDeg * kLevellingStep;
        state.tiltDeg = std::fabs(state.tiltDeg) < 0.05f ? 0.0f : state.tiltDeg * kLevellingStep;
    }

    MVSWBoxParamsType status{};
    status.handednessState = state.handedness;
    status.chargingState = state.charging ? MVSW_BATT_CHARGING : MVSW_BATT_NOT_CHARGING;
    status.batteryPercent = state.batteryPercent;
    // The noise goes into the report only; the stored angles stay exact, so it does not build up.
    status.boxRoll = state.rollDeg + _world.UniformLocked(-0.05f, 0.05f);
    status.boxTilt = state.tiltDeg + _world.UniformLocked(-0.05f, 0.05f);
    status.isBoxInAPMode = state.connectionType == MVSW_BOX_CONNECTION_DIRECT_MODE ? 1 : 0;
    // A USB link has no radio signal and reports 0; the others get a random whole value from -62
    // to -44.
    status.rssiLevel = state.connectionType == MVSW_BOX_CONNECTION_USB_MODE
                           ? 0
                           : static_cast<std::int32_t>(std::lround(_world.UniformLocked(-62.0f, -44.0f)));
    Post(LibraryMessage::Status(status));
}

// [SECTION] Unit commands

MVSWErrType LibraryContext::Arm()
{
    if (_link == Link::Upgrading)
        return MVSW_ERR_UNAVAILABLE;
    if (_link != Link::Connected)
        return MVSW_ERR_BOX_NOT_CONNECTED;
    // The unit cannot be armed while a shot is being measured or the levelling aid is on.
    if (_shotInProgress || _alignment)
        return MVSW_ERR_UNAVAILABLE;
    // Arming an armed unit succeeds without a second log line.
    if (!_armed)
        Log(MVSW_LOG_LEVEL_INFO, "Armed");
    _armed = true;
    return MVSW_ERR_SUCCESS;
}

// Does not cancel a shot already triggered; its result still arrives.
MVSWErrType LibraryContext::Disarm()
{
    if (!IsConnected())
        return MVSW_ERR_BOX_NOT_CONNECTED;
    if (_armed)
        Log(MVSW_LOG_LEVEL_INFO, "Disarmed");
    _armed = false;
    return MVSW_ERR_SUCCESS;
}

MVSWErrType LibraryContext::SetHandedness(const MVSWBoxHandednessStateType handedness)
{
    // Checked before the link, so a bad value gives PARAMETER_INVALID even without a connection.
    if (handedness != MVSW_HANDEDNESS_RIGHT && handedness != MVSW_HANDEDNESS_LEFT)
        return MVSW_ERR_PARAMETER_INVALID;
    WorldUnit* unit = LinkedUnit();
    if (_link != Link::Connected || unit == nullptr)
        return MVSW_ERR_BOX_NOT_CONNECTED;
    // Stored in the unit rather than in this object, so it outlasts the connection and appears in
    // the next status.
    unit->unit.handedness = handedness;
    Log(MVSW_LOG_LEVEL_INFO, "Handedness set to " + EnumName(handedness));
    return MVSW_ERR_SUCCESS;
}

MVSWErrType LibraryContext::SetShotMode(const bool putting)
{
    if (_link != Link::Connected)
        return MVSW_ERR_BOX_NOT_CONNECTED;
    // Holds for this connection only, as OnConnected goes back to normal mode.
    _putting = putting;
    Log(MVSW_LOG_LEVEL_INFO, putting ? "Shot mode: putting" : "Shot mode: normal");
    return MVSW_ERR_SUCCESS;
}

// Needs no connection, but is refused while a connection attempt or an upgrade is under way.
MVSWErrType LibraryContext::AddToCache(const std::string& serial)
{
    if (!SerialCache::IsValidSerial(serial))
        return MVSW_ERR_PARAMETER_INVALID;
    if (_link == Link::Connecting || _link == Link::Upgrading)
        return MVSW_ERR_BUSY;
    if (!_cache.Add(serial))
    {
        Log(MVSW_LOG_LEVEL_WARNING, "Could not write the serial cache file");
        return MVSW_ERR_RESOURCE_ERROR;
    }
    return MVSW_ERR_SUCCESS;
}

MVSWErrType LibraryContext::SetAlignment(const bool on)
{
    if (_link == Link::Upgrading)
        return MVSW_ERR_BUSY;
    if (_link != Link::Connected)
        return MVSW_ERR_BOX_NOT_CONNECTED;
    _alignment = on;
    // Together with the check in Arm this keeps the unit from being armed and levelled at once.
    // Switching the aid off does not arm it again.
    if (on)
        _armed = false;
    Log(MVSW_LOG_LEVEL_INFO, on ? "Levelling aid on" : "Levelling aid off");
    return MVSW_ERR_SUCCESS;
}

// [SECTION] Facts

float LibraryContext::FirmwareVersion() const
{
    const WorldUnit* unit = LinkedUnit();
    // Both checks are needed: the serial outlives the connected state during a disconnection, and
    // the lookup can come back empty. The getters below use the same pair.
    if (!IsConnected() || unit == nullptr)
        return -1.0f;
    return unit->unit.firmwareVersion;
}

// On an error the output parameter is left untouched.
MVSWErrType LibraryContext::ConnectionType(MVSWBoxConnectionType& type) const
{
    const WorldUnit* unit = LinkedUnit();
    if (!IsConnected() || unit == nullptr)
        return MVSW_ERR_BOX_NOT_CONNECTED;
    type = unit->unit.connectionType;
    return MVSW_ERR_SUCCESS;
}

MVSWErrType LibraryContext::UnitType(MVSWUnitType& type) const
{
    const WorldUnit* unit = LinkedUnit();
    if (!IsConnected() || unit == nullptr)
        return MVSW_ERR_BOX_NOT_CONNECTED;
    type = unit->unit.unitType;
    return MVSW_ERR_SUCCESS;
}

MVSWErrType LibraryContext::ShotsData(MVSWBoxShotsDataType& data) const
{
    const WorldUnit* unit = LinkedUnit();
    if (!IsConnected() || unit == nullptr)
        return MVSW_ERR_BOX_NOT_CONNECTED;
    // Starts from a zeroed record, so no field keeps an old value of the caller's.
    data = MVSWBoxShotsDataType{};
    data.totalShotsTaken = unit->unit.totalShotsTaken;
    WriteRecordText(data.swUuid, unit->swUuid);
    return MVSW_ERR_SUCCESS;
}

const char* LibraryContext::ConnectedName()
{
    const WorldUnit* unit = LinkedUnit();
    if (!IsConnected() || unit == nullptr)
        return nullptr;
    // The copy gives the returned pointer a stable home apart from the unit's record. It stays
    // valid until a later call changes _nameOut, or until this object is destroyed.
    _nameOut = unit->unit.name;
    return _nameOut.c_str();
}

const char* LibraryContext::ConnectedSerial()
{
    const WorldUnit* unit = LinkedUnit();
    if (!IsConnected() || unit == nullptr)
        return nullptr;
    // Has its own buffer, so asking for the serial does not disturb a name returned earlier.
    _serialOut = unit->unit.serial;
    return _serialOut.c_str();
}

// Comes from the cache, so it also works without a connection; null means that no unit has been
// remembered.
const char* LibraryContext::LastUsedSerial()
{
    if (!_cache.LastUsed())
        return nullptr;
    _lastUsedOut = *_cache.LastUsed();
    return _lastUsedOut.c_str();
}

// [SECTION] Wi-Fi

MVSWErrType LibraryContext::ScanNetworks()
{
    // Tested before the general link check, so an upgrade gives BUSY rather than
    // BOX_NOT_CONNECTED.
    if (_link == Link::Upgrading)
        return MVSW_ERR_BUSY;
    if (_link != Link::Connected)
        return MVSW_ERR_BOX_NOT_CONNECTED;
    if (_scanInProgress)
        return MVSW_ERR_BUSY;
    // Allows one scan at a time. ScanFinished clears the flag, and so do the paths that cancel its
    // timer: disconnection, link loss and the start of an upgrade.
    _scanInProgress = true;
    Log(MVSW_LOG_LEVEL_INFO, "Network scan started");
    ScheduleForLink(_world.timings.networkScan, [this] { ScanFinished(); });
    return MVSW_ERR_SUCCESS;
}

void LibraryContext::ScanFinished()
{
    _scanInProgress = false;
    std::vector<MVSWNetworkScanListParamsType> found;
    for (const EmulatedNetwork& network : _world.networks)
    {
        MVSWNetworkScanListParamsType record{};
        WriteRecordText(record.SSIDName, network.ssid);
        // Varies the level by up to 3 either way between scans while keeping it within 0 to 100.
        record.signalLevel = std::clamp(network.signalLevel + _world.UniformLocked(-3.0f, 3.0f), 0.0f, 100.0f);
        WriteRecordText(record.securityType, network.securityType);
        record.isSupported = network.supported ? 1 : 0;
        // An SSID has at most 32 bytes, so the reported length is capped there even if the
        // configured name is longer.
        record.ssidLen = static_cast<std::int32_t>(std::min<std::size_t>(network.ssid.size(), 32));
        WriteRecordText(record.macID, network.macId);
        // Maps the level 0 to 100 onto -100 to -50, so a level of 80 becomes -60. It uses the
        // varied level, which keeps the two fields consistent.
        record.rssiLevel = record.signalLevel / 2.0f - 100.0f;
        record.maxDataRate = network.maxDataRateMbps;
        WriteRecordText(record.networkType, network.networkType);
        record.radioBand = network.radioBandGHz;
        // The channel number travels as one raw byte.
        record.channelNum = static_cast<char>(network.channel);
        found.push_back(record);
    }
    Log(MVSW_LOG_LEVEL_INFO, "Network scan found " + std::to_string(found.size()) + " network(s)");
    Post(LibraryMessage::NetworksScanned(found));
}

// Success means that the settings were accepted, not that the unit joined. Either way the unit
// restarts and the link goes down; the host sees the result from the connection type when it finds
// the unit again.
MVSWErrType LibraryContext::SetNetworkConfig(MVSWNetworkConfigType& config)
{
    if (_link == Link::Upgrading)
        return MVSW_ERR_BUSY;
    WorldUnit* unit = LinkedUnit();
    if (_link != Link::Connected || unit == nullptr)
        return MVSW_ERR_BOX_NOT_CONNECTED;
    const std::string ssid = ReadRecordText(config.SSID);
    const std::string password = ReadRecordText(config.password);
    const std::string security = ReadRecordText(config.securityType);
    // Only the exact text "OPEN" allows an empty password.
    const bool open = security == "OPEN";
    if (ssid.empty() || (!open && password.empty()))
        return MVSW_ERR_PARAMETER_INVALID;

    // Complete the caller's record with what the unit settles on.
    config.ssidLen = static_cast<std::int32_t>(ssid.size());
    config.passwordLen = static_cast<std::int32_t>(password.size());
    const auto network = std::find_if(_world.networks.begin(), _world.networks.end(),
                                      [&](const EmulatedNetwork& candidate) { return candidate.ssid == ssid; });
    const bool found = network != _world.networks.end();
    // A channel the caller marked as valid is kept; otherwise the one of the network found is
    // filled in.
    if (found && config.isChannelNumConfigValid == 0)
    {
        config.channelNum = network->channel;
        config.isChannelNumConfigValid = 1;
    }
    // Joining needs a known, supported network and, where one is set, the matching password.
    bool joins = found && network->supported;
    if (joins && network->requiredPassword)
        joins = *network->requiredPassword == password;
    // Catches a caller who declares a secured network as "OPEN" and sends no password. That passes
    // the parameter check above, but the network's own security type decides.
    if (joins && network->securityType != "OPEN" && password.empty())
        joins = false;

    // Never log the password.
    Log(MVSW_LOG_LEVEL_INFO, "Network settings sent: SSID " + ssid + ", security " + security);
    if (joins)
    {
        SetNetworkMode(unit->unit, ssid);
        RestartUnit(*unit, _world.timings.networkJoin);
    }
    else
    {
        Log(MVSW_LOG_LEVEL_WARNING, "The unit cannot join " + ssid + "; it will come back in direct mode");
        SetDirectMode(unit->unit);
        RestartUnit(*unit, _world.timings.networkJoinFallback);
    }
    return MVSW_ERR_SUCCESS;
}

// Keeps the stored network name, unlike SoftNetworkReset.
MVSWErrType LibraryContext::ForceDirectMode()
{
    if (_link == Link::Upgrading)
        return MVSW_ERR_BUSY;
    WorldUnit* unit = LinkedUnit();
    if (_link != Link::Connected || unit == nullptr)
        return MVSW_ERR_BOX_NOT_CONNECTED;
    SetDirectMode(unit->unit);
    RestartUnit(*unit, _world.timings.restartDirect);
    return MVSW_ERR_SUCCESS;
}

// Does the same as ForceDirectMode and also forgets the network name.
MVSWErrType LibraryContext::SoftNetworkReset()
{
    if (_link == Link::Upgrading)
        return MVSW_ERR_BUSY;
    WorldUnit* unit = LinkedUnit();
    if (_link != Link::Connected || unit == nullptr)
        return MVSW_ERR_BOX_NOT_CONNECTED;
    Log(MVSW_LOG_LEVEL_INFO, "Soft network reset");
    unit->unit.networkSsid.clear();
    SetDirectMode(unit->unit);
    RestartUnit(*unit, _world.timings.restartDirect);
    return MVSW_ERR_SUCCESS;
}

// [SECTION] Upgrade

void LibraryContext::OfferUpgrades()
{
    WorldUnit* unit = LinkedUnit();
    if (_link != Link::Connected || unit == nullptr)
        return;
    EmulatedUnit& state = unit->unit;

    // An upgrade written before the unit restarted is confirmed once it runs the new version.
    for (auto it = _awaitedUpgrades.begin(); it != _awaitedUpgrades.end();)
    {
        // Entries of other units stay in the list until those units are connected.
        if (it->serial != state.serial)
        {
            ++it;
            continue;
        }
        // Versions are floats with three decimals in use, so a difference below half of the last
        // place counts as equal: 1.2342 matches 1.234, while 1.235 does not.
        if (it->kind == UpgradeKind::Firmware && std::fabs(state.firmwareVersion - it->firmwareVersion) < 0.0005f)
        {
            Log(MVSW_LOG_LEVEL_INFO, "Firmware upgrade confirmed: " + FormatFloat(state.firmwareVersion, 3));
            Post(LibraryMessage::Plain(MVSW_MSG_FW_UPGRADE_SUCCESS));
        }
        else if (it->kind == UpgradeKind::SystemImage && state.systemImageVersion == it->systemImageVersion)
        {
            Log(MVSW_LOG_LEVEL_INFO, "System image upgrade confirmed: " + state.systemImageVersion);
            Post(LibraryMessage::Plain(MVSW_MSG_OTA_UPGRADE_SUCCESS));
        }
        // The entry goes even if the version did not match, so an upgrade is confirmed once at
        // most and a stale entry cannot be confirmed later.
        it = _awaitedUpgrades.erase(it);
    }

    if (const auto firmware = ReadStagedFirmware(_settings.firmwareFolder))
    {
        // Checks run in order and the first to apply decides: library version, then customer code,
        // then a difference in version. An empty customer code fits this library, too.
        if (firmware->minimumSdkVersion && *firmware->minimumSdkVersion > kSdkVersion + 0.0005f)
        {
            Log(MVSW_LOG_LEVEL_WARNING, "Staged firmware needs a newer library");
            Post(LibraryMessage::Plain(MVSW_MSG_FW_SDK_INCOMPATIBLE));
        }
        else if (!firmware->customerCode.empty() && firmware->customerCode != kCustomerCode)
        {
            Log(MVSW_LOG_LEVEL_WARNING, "Staged firmware is for another customer code");
            Post(LibraryMessage::Plain(MVSW_MSG_FW_SDK_CUSTOMERCODE_INCOMPATIBLE));
        }
        else if (std::fabs(firmware->version - state.firmwareVersion) >= 0.0005f)
        {
            _firmwareOffered = true;
            Log(MVSW_LOG_LEVEL_INFO, "Firmware " + FormatFloat(firmware->version, 3) + " available (unit runs " +
                                         FormatFloat(state.firmwareVersion, 3) + ")");
            Post(LibraryMessage::Plain(MVSW_MSG_FW_UPGRADE_AVAILABLE));
        }
    }
    if (const auto image = ReadStagedSystemImage(_settings.systemImageFolder))
    {
        // Compared as text, so any different version is offered, whether older or newer. This
        // check is independent of the firmware, and both can be on offer together.
        if (image->version != state.systemImageVersion)
        {
            _systemImageOffered = true;
            Log(MVSW_LOG_LEVEL_INFO,
                "System image " + image->version + " available (unit runs " + state.systemImageVersion + ")");
            Post(LibraryMessage::Plain(MVSW_MSG_OTA_UPGRADE_AVAILABLE));
        }
    }
}

MVSWErrType LibraryContext::StartUpgrade()
{
    if (_link == Link::Upgrading)
        return MVSW_ERR_BUSY;
    if (_link != Link::Connected || LinkedUnit() == nullptr)
        return MVSW_ERR_BOX_NOT_CONNECTED;
    // The offer is kept, so the host may try again.
    if (_world.upgradeRefused)
    {
        Log(MVSW_LOG_LEVEL_WARNING, "The unit refused the upgrade");
        return MVSW_ERR_FAIL_UNKNOWN;
    }
    // The staged files are read again: they may have changed since the offer.
    if (_firmwareOffered)
    {
        const auto firmware = ReadStagedFirmware(_settings.firmwareFolder);
        // The offer is used up even if the file turns out to be gone. A second call then moves on
        // to the system image, if one is offered.
        _firmwareOffered = false;
        if (!firmware)
            return MVSW_ERR_UNAVAILABLE;
        _upgrading = UpgradeKind::Firmware;
        _upgradeFirmwareTarget = firmware->version;
    }
    else if (_systemImageOffered)
    {
        // Reached only without a firmware offer: firmware goes first, and the image is offered
        // again on the next connection.
        const auto image = ReadStagedSystemImage(_settings.systemImageFolder);
        _systemImageOffered = false;
        if (!image)
            return MVSW_ERR_UNAVAILABLE;
        _upgrading = UpgradeKind::SystemImage;
        _upgradeSystemImageTarget = image->version;
    }
    else
    {
        return MVSW_ERR_UNAVAILABLE;
    }

    // The checks that can refuse the upgrade are done, so from here on the state changes as a
    // whole.
    _link = Link::Upgrading;
    ++_linkEpoch; // statuses, scans and a shot being measured stop
    _armed = false;
    _shotInProgress = false;
    _alignment = false;
    _scanInProgress = false;
    _upgradeProgress = 0;
    // The forced failure is taken over for this upgrade and cleared at once, so the next one is
    // not affected.
    _upgradeWillFail = _world.failNextUpgrade;
    _world.failNextUpgrade = false;
    Log(MVSW_LOG_LEVEL_INFO,
        _upgrading == UpgradeKind::Firmware ? "Firmware upgrade starting" : "System image upgrade starting");
    ScheduleForLink(_world.timings.upgradeStartDelay,
                    [this]
                    {
                        Post(LibraryMessage::Plain(MVSW_MSG_FW_UPGRADE_STARTED));
                        // Ten steps of a tenth each make up the whole duration, not counting the
                        // start delay.
                        ScheduleForLink(_world.timings.upgradeDuration / 10, [this] { UpgradeStep(); });
                    });
    return MVSW_ERR_SUCCESS;
}

void LibraryContext::UpgradeStep()
{
    WorldUnit* unit = LinkedUnit();
    if (_link != Link::Upgrading || unit == nullptr)
        return;
    _upgradeProgress += 10;
    Log(MVSW_LOG_LEVEL_INFO, "Upgrade progress: " + std::to_string(_upgradeProgress) + "%");
    // With steps of 10, a failing upgrade stops at the fifth, at 50 percent, leaving the unit's
    // version as it was.
    if (_upgradeWillFail && _upgradeProgress >= 50)
    {
        Log(MVSW_LOG_LEVEL_ERROR, "Upgrade failed: the unit rejected the image");
        _upgrading = UpgradeKind::None;
        _link = Link::Connected;
        Post(LibraryMessage::Plain(MVSW_MSG_FW_UPGRADE_ERROR));
        // Status updates ended when the upgrade began and must be restarted here. Resetting the
        // time keeps the next one from draining the battery for the whole upgrade.
        _lastStatusTime = Base();
        ScheduleForLink(_world.timings.statusIntervalMin, [this] { StatusTick(); });
        return;
    }
    if (_upgradeProgress < 100)
    {
        ScheduleForLink(_world.timings.upgradeDuration / 10, [this] { UpgradeStep(); });
        return;
    }

    // Success is not reported yet. The entry is kept by serial across the restart, and
    // OfferUpgrades confirms it after the host connects to this unit again.
    AwaitedUpgrade awaited{unit->unit.serial, _upgrading, 0.0f, {}};
    if (_upgrading == UpgradeKind::Firmware)
    {
        unit->unit.firmwareVersion = _upgradeFirmwareTarget;
        awaited.firmwareVersion = _upgradeFirmwareTarget;
    }
    else
    {
        unit->unit.systemImageVersion = _upgradeSystemImageTarget;
        awaited.systemImageVersion = _upgradeSystemImageTarget;
    }
    _awaitedUpgrades.push_back(std::move(awaited));
    // The disconnection does not reset this, so it must happen here; otherwise UpgradeProgress
    // would go on reporting a finished upgrade.
    _upgrading = UpgradeKind::None;
    Log(MVSW_LOG_LEVEL_INFO, "Upgrade written; the unit restarts");
    RestartUnit(*unit, _world.timings.upgradeReboot);
}

// Withdraws the offers for this connection only; the next one looks at the staged files again.
void LibraryContext::SkipUpgrade()
{
    _firmwareOffered = false;
    _systemImageOffered = false;
    Log(MVSW_LOG_LEVEL_INFO, "Upgrade skipped");
}

std::optional<int> LibraryContext::UpgradeProgress() const
{
    if (_upgrading == UpgradeKind::None)
        return std::nullopt;
    // The last step ends the upgrade in the same call that reaches 100, so a successful upgrade
    // shows 0 to 90 here and 100 only in the log.
    return _upgradeProgress;
}

// [SECTION] Shots

bool LibraryContext::InjectShot(std::unique_ptr<MVSWShotParamsType> shot)
{
    WorldUnit* unit = LinkedUnit();
    // The link can outlive the unit's power until the timeout, so being online is checked
    // separately.
    if (_link != Link::Connected || unit == nullptr || !_world.IsOnlineLocked(*unit))
    {
        Log(MVSW_LOG_LEVEL_DEBUG, "Swing ignored: no unit connected");
        return false;
    }
    if (!_armed || _shotInProgress)
    {
        Log(MVSW_LOG_LEVEL_INFO, "Swing ignored: the unit is not armed");
        return false;
    }
    // The unit disarms at the trigger and stays disarmed until armed again.
    _armed = false;
    _shotInProgress = true;
    // Counted at the trigger, so a shot whose result is lost to a disconnection still counts.
    ++unit->unit.totalShotsTaken;
    Log(MVSW_LOG_LEVEL_INFO, "Shot triggered");
    Post(LibraryMessage::Plain(MVSW_MSG_SHOT_STARTED));
    // std::function needs a copyable callable, which a captured unique_ptr would prevent; hence
    // the shared pointer. The shot must not be null, as it is dereferenced when the timer runs.
    std::shared_ptr<const MVSWShotParamsType> measured(std::move(shot));
    ScheduleForLink(_world.timings.shotProcessing,
                    [this, measured]
                    {
                        _shotInProgress = false;
                        Log(MVSW_LOG_LEVEL_INFO,
                            "Shot measured: ball speed " + FormatFloat(measured->speedParams.totalSpeed, 2) +
                                " m/s, back spin " + FormatFloat(measured->spinParams.backSpin, 0) + " rpm");
                        // The message needs a record of its own, so the shared const one is
                        // copied. If the link ends first, this timer is cancelled and the host
                        // gets no end message for the shot.
                        Post(LibraryMessage::ShotEnded(std::make_unique<MVSWShotParamsType>(*measured)));
                    });
    return true;
}

} // namespace devicelib
