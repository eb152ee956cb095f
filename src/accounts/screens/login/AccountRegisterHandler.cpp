/*
 * Chooses between two ways to register and builds the web address for one of them. Execute(bool)
 * takes the browser only when the verifier gives exactly 1 and the caller asks for it; otherwise
 * it falls back to the callback given at construction, if there is one.
 */
#include "accounts/screens/login/AccountRegisterHandler.h"

#include "app/network/AppInternetVerifier.h"
#include "app/network/SystemBrowser.h"
#include "app/settings/AppConfig.h"
#include "device/service/IMorvaneSW.h"
#include "device/service/RudurezuDovoridOredoru.h"

namespace accounts
{

namespace
{

/// The serial number as one query text: letters, digits and "-._~" stay, every other byte is
/// percent-encoded, so a unit's odd serial cannot add query fields or a fragment.
std::string QueryText(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text)
    {
        // A plain char may be signed, and a negative value would make the shift below index
        // outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~')
            out.push_back(c);
        else
        {
            // The high half of the byte comes first: '/' is 0x2F and becomes %2F.
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

} // namespace

AccountRegisterHandler::AccountRegisterHandler(std::function<void()> registerInApp, NetworkState networkState)
    : _registerInApp(std::move(registerInApp)), _inetVerifier(std::move(networkState))
{
    // Calling an empty std::function throws, so a missing verifier is replaced by the real check.
    if (!_inetVerifier)
        _inetVerifier = [] { return app::AppInternetVerifier().GetNetworkState(); };
}

void AccountRegisterHandler::Execute()
{
    if (_registerInApp)
        _registerInApp();
}

void AccountRegisterHandler::Execute(bool goToWebsite)
{
    if (_inetVerifier() == 1 && goToWebsite)
        app::SystemBrowser::OpenUrl(RegisterUrl());
    else
        Execute();
}

std::string AccountRegisterHandler::RegisterUrl()
{
    const device::IMorvaneSW* service = device::RudurezuDovoridOredoru::Instance();
    return RegisterUrlFor(service != nullptr ? service->BoxSerialNumber() : std::string());
}

std::string AccountRegisterHandler::RegisterUrlFor(const std::string& serialNumber)
{
    const app::AppConfig& config = app::AppConfig::Instance();
    if (serialNumber.empty())
        return config.VerandelURL() + "/sign-up";
    // The serial is the whole query, with no field name: "A 1" gives /register?A%201.
    return config.VerandelURLFor(serialNumber) + "/register?" + QueryText(serialNumber);
}

} // namespace accounts
