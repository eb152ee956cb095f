#pragma once

#include <string>
#include <string_view>

namespace app
{

/// The remembered launch monitor (kept in the persistent key-value store) and the member-portal
/// addresses (settings "account.portal_url" and "account.portal_url_jp").
class AppConfig
{
public:
    static constexpr const char* kBoxNameLastConnectedKey = "BoxNameLastConnected";
    /// The serial-number ending of units sold for Japan.
    static constexpr std::string_view ESNJapanEndsWith = "JP";

    [[nodiscard]] static AppConfig& Instance();

    /// The `boxName` of the launch monitor connected last; empty when never written.
    [[nodiscard]] std::string BoxNameLastConnected() const;
    void BoxNameLastConnected(std::string_view boxName);

    /// Base addresses of the member portal for the rest of the world and for Japan.
    [[nodiscard]] std::string VerandelURL() const;
    [[nodiscard]] std::string JPVerandelURL() const;
    /// The portal for a unit: the Japanese one when the serial number ends with
    /// `ESNJapanEndsWith` (ignoring case), else the other.
    [[nodiscard]] std::string VerandelURLFor(std::string_view esn) const;

private:
    AppConfig() = default;
};

} // namespace app
