/*
 * Sets up the shared ground for tests of the device link: a temporary folder with packaged
 * firmware and system images, reset global state, captured log lines and an engine whose time
 * moves only when a test asks. SetUp builds the engine but leaves the link down; a test calls
 * StartDevice first, then advances frames with Step, RunSeconds or RunUntil and inspects the log
 * or the popup. Much of the state is process-wide, so TearDown puts it back before the next test.
 */
#pragma once

#include "accounts/LoginManager.h"
#include "app/overlays/UIData.h"
#include "app/threading/ThreadingUtilities.h"
#include "device/host/DeviceStartup.h"
#include "device/host/PackagedAssets.h"
#include "device/screens/UnitDisconnectedPopup.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "devicelib/EmulatorControl.h"
#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/core/ManualClock.h"
#include "engine/io/Paths.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace device::testing
{

/// Writes a packaged firmware package of `version` and the four system files into `folder`.
inline void WritePackagedImages(const std::filesystem::path& folder, const std::string& firmwareVersion,
                                const std::string& systemVersion)
{
    namespace fs = std::filesystem;
    fs::create_directories(folder / "fw");
    fs::create_directories(folder / "ota");
    // Drops the second character, taken to be the dot after a one-digit major version: "3.118"
    // gives "MVFW_3118.zip". A version shorter than two characters makes substr throw.
    const std::string package = "MVFW_" + firmwareVersion.substr(0, 1) + firmwareVersion.substr(2) + ".zip";
    std::ofstream(folder / "fw" / "upginfo.ini", std::ios::binary)
        << "package=" << package << "\r\nversion=" << firmwareVersion << "\r\ncustomer=MORVANE\r\n";
    std::ofstream(folder / "fw" / package, std::ios::binary) << "firmware " << firmwareVersion;
    std::ofstream(folder / "ota" / "bsp_ota.ini", std::ios::binary) << "version=" << systemVersion << "\n";
    for (const char* image : {"uboot.img", "boot.img", "trust.img"})
        std::ofstream(folder / "ota" / image, std::ios::binary) << image << " " << systemVersion;
}

/// A headless engine on a hand-driven clock with the launch monitor link brought up against the
/// emulated units, each test in its own data folder. `Step` moves engine and units on together.
class DeviceServiceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A failed engine assertion becomes an exception, so it fails the running test instead of
        // going unnoticed.
        engine::Assertions::SetHandler([](std::string_view message, std::source_location)
                                       { throw engine::AssertionFailure(std::string(message)); });
        engine::EngineLog::SetSink(
            [this](engine::LogLevel, std::string_view message)
            {
                // Messages may come from threads other than the test's, so every access to the
                // stored lines takes this lock.
                const std::lock_guard lock(_logMutex);
                _logs.emplace_back(message);
            });
        // A failure here ends SetUp and skips the test body, yet TearDown still runs; it copes
        // because resetting an empty engine pointer does nothing.
        ASSERT_TRUE(devicelib::EmulatorControl::Reset());
        engine::Paths::SetDataFolder(_data.Path() / "data");
        std::filesystem::create_directories(_data.Path() / "data");
        PackagedAssets::SetFolder(_data.Path() / "assets");
        WritePackagedImages(_data.Path() / "assets", "3.118", "1.7.0");
        engine::KeyValueStore::Instance().DeleteKey("BoxNameLastConnected");
        app::UIData::Reset();
        accounts::LoginManager::SetLoggingIn(false);

        auto clock = std::make_unique<engine::ManualClock>();
        // Keep the raw pointer before ownership moves into the engine; it is valid only while the
        // engine lives.
        _clock = clock.get();
        _engine = std::make_unique<engine::Engine>(std::move(clock));
        _engine->Scenes().Register("Range", 0, [](engine::Scene&) {});
        _engine->Scenes().LoadScene("Range");
    }

    void TearDown() override
    {
        accounts::LoginManager::SetLoggingIn(false);
        // Worker threads must finish before the engine they may be using is destroyed.
        app::ThreadingUtilities::JoinAll();
        _engine.reset();
        app::UIData::Reset();
        PackagedAssets::SetFolder(std::nullopt);
        devicelib::EmulatorControl::Reset();
        engine::Paths::Reset();
        // The sink captures this fixture, so it has to go before the fixture does.
        engine::EngineLog::SetSink({});
        engine::Assertions::SetHandler({});
    }

    /// Brings the link up (the application's start-up) with a popup for the disconnect notice.
    RudurezuDovoridOredoru& StartDevice(bool emulation = false,
                                        std::function<std::unique_ptr<IInternetVerifier>()> internetVerifier = {})
    {
        auto* popupObject = engine::SceneObject::Create("UnitDisconectedPopup");
        // Keeps the popup alive when a test loads another scene.
        engine::DontDestroyOnLoad(popupObject);
        auto* popup = popupObject->AddComponent<UnitDisconnectedPopup>();
        popup->Hide();
        // Registered before the start-up call, so the link finds the popup from its first moment.
        app::UIData::unitDisconnectedPopup = popup;
        DeviceStartup::Options options;
        options.useDeviceEmulation = emulation;
        options.internetVerifier = std::move(internetVerifier);
        return DeviceStartup::Start(options);
    }

    void Step(double seconds = 1.0 / 60.0)
    {
        // Time moves first, so the frame already sees the new time.
        _clock->Advance(seconds);
        _engine->Frame();
    }

    void RunSeconds(double seconds)
    {
        // Rounds to the nearest frame at 60 per second: 0.01 s is 0.6 frames and runs one, 0.005 s
        // is 0.3 and runs none.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i)
            Step();
    }

    /// Runs frames until `condition` holds, at most `seconds`; true when it held.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 20.0)
    {
        const int frames = static_cast<int>(seconds * 60.0);
        // The condition is tested before each step, so one that already holds runs no frame. It is
        // evaluated once more on return, which counts the last frame's effect, so it must be
        // repeatable.
        for (int i = 0; i < frames && !condition(); ++i)
            Step();
        return condition();
    }

    [[nodiscard]] bool Logged(std::string_view part) const
    {
        const std::lock_guard lock(_logMutex);
        for (const auto& line : _logs)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    [[nodiscard]] int CountLogged(std::string_view part) const
    {
        const std::lock_guard lock(_logMutex);
        int count = 0;
        // Counts matching lines, not occurrences: a line holding the text twice adds one.
        for (const auto& line : _logs)
            count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    void ClearLogs()
    {
        const std::lock_guard lock(_logMutex);
        _logs.clear();
    }

    [[nodiscard]] std::filesystem::path DataFolder() const { return _data.Path() / "data"; }
    [[nodiscard]] std::filesystem::path AssetsFolder() const { return _data.Path() / "assets"; }
    // Needs StartDevice first, since SetUp clears the slot this dereferences.
    [[nodiscard]] UnitDisconnectedPopup& Popup() const { return *app::UIData::unitDisconnectedPopup.Get(); }

  private:
    engine::testing_support::TempFolder _data;
    engine::ManualClock* _clock = nullptr;
    std::unique_ptr<engine::Engine> _engine;
    // Mutable so that the const log queries can lock it.
    mutable std::mutex _logMutex;
    std::vector<std::string> _logs;
};

} // namespace device::testing
