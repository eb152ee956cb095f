#pragma once

#include "device/host/DeviceStartup.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace app
{

/// The once-per-process start step of the main menu: starts the translation download, logs the
/// build, brings up the device service with the application's loggers and host interface, takes
/// over the device library's log path, settles the device serial number and, when online, asks
/// the account service for the newest version. Later visits of the main menu do nothing.
class AppInitializeManager : public engine::Cloneable<AppInitializeManager>
{
  public:
    /// The serial number sent (hashed) with the version request.
    [[nodiscard]] static std::string Esn();
    static void SetEsn(std::string esn);

    /// Sends the version request with the short version and the hashed serial number.
    static void GetAppVersion();

    /// How the device service is started (loggers, emulation); set by the executable.
    static void SetDeviceOptions(device::DeviceStartup::Options options);

    /// Whether the start step has run in this process.
    [[nodiscard]] static bool IsInitialized();
    /// Forgets the start step and the serial number (a new run in the same process).
    static void ResetForNewRun();

    /// The serial number rule: the connected device's, else the library's cached one, else the
    /// newest stored session's (logged on the way).
    [[nodiscard]] static std::string ChooseEsn(std::string_view deviceEsn, std::string_view cachedEsn,
                                               std::string_view sessionEsn);

  protected:
    void Awake() override;

  private:
    static void RunStartStep();
};

} // namespace app
