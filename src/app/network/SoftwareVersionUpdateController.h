#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace data
{
class WebServiceResponse;
}

namespace app
{

/// Asks the account service for the newest published version and, when the running build is
/// older, offers the update in the message popup; a required update leaves only the way to the
/// store (and quits once the store page is opened). The store address is the setting
/// "version.store_url". Main thread.
class SoftwareVersionUpdateController
{
  public:
    static constexpr const char* UpgradeHeaderKey = "SoftwareVersion_UpgradeHeader";
    static constexpr const char* UpgradeMessageKey = "SoftwareVersion_UpgradeMessage";
    static constexpr const char* UpgradeRequiredMessageKey = "SoftwareVersion_UpgradeRequiredMessage";
    static constexpr const char* ButtonYesKey = "SoftwareVersion_ButtonYes";
    static constexpr const char* ButtonNoKey = "SoftwareVersion_ButtonNo";
    static constexpr const char* ButtonUpgradeKey = "SoftwareVersion_ButtonUpgrade";

    SoftwareVersionUpdateController() = delete;

    /// Queues the version request with "dev", "v" = `swVersion` and "hashedEsn" (the salted hash
    /// of the serial number); the answer is handled on the main thread.
    static void GetAppVersion(std::string_view swVersion, std::string_view hashedEsn);
    static void GetAppVersionCallback(const data::WebServiceResponse& response);
    /// Queues the update prompt when the received version is newer than the running one.
    static void CheckVersion();

    static void OnUpdateClicked();
    static void OnOkCancelClicked();

    /// Whether the last request succeeded (the login flow asks again while it did not).
    [[nodiscard]] static bool GetAppVersionSuccess();
    [[nodiscard]] static std::optional<std::string> ReceivedVersion();
    [[nodiscard]] static bool IsRequired();

    /// Forgets every answer (for a fresh start of the check).
    static void ResetState();
};

} // namespace app
