#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace data
{

/// What records read of the connected device when they are written: its serial number (a shot
/// without activity, a user) and its firmware version (every activity row). The application data
/// service installs the providers; until then both read empty.
class CurrentDevice
{
  public:
    CurrentDevice() = delete;

    static void SetProviders(std::function<std::string()> esn, std::function<std::string()> firmwareVersion)
    {
        const std::lock_guard lock(Mutex());
        Esn() = std::move(esn);
        FirmwareVersion() = std::move(firmwareVersion);
    }
    [[nodiscard]] static std::string GetEsn()
    {
        const std::lock_guard lock(Mutex());
        return Esn() ? Esn()() : std::string();
    }
    [[nodiscard]] static std::string GetFirmwareVersion()
    {
        const std::lock_guard lock(Mutex());
        return FirmwareVersion() ? FirmwareVersion()() : std::string();
    }

  private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::function<std::string()>& Esn()
    {
        static std::function<std::string()> provider;
        return provider;
    }
    static std::function<std::string()>& FirmwareVersion()
    {
        static std::function<std::string()> provider;
        return provider;
    }
};

} // namespace data
