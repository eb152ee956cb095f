/*
 * Gives access to a remembered device name and chooses a portal address by serial number. The name
 * lives in the key-value store and the addresses in the configuration; both are looked up on each
 * call, so nothing is cached here.
 */
#include "app/settings/AppConfig.h"

#include "engine/config/Config.h"
#include "engine/storage/KeyValueStore.h"

#include <cctype>

namespace app
{

AppConfig& AppConfig::Instance()
{
    static AppConfig instance;
    return instance;
}

std::string AppConfig::BoxNameLastConnected() const
{
    return engine::KeyValueStore::Instance().GetString(kBoxNameLastConnectedKey);
}

void AppConfig::BoxNameLastConnected(std::string_view boxName)
{
    auto& store = engine::KeyValueStore::Instance();
    store.SetString(kBoxNameLastConnectedKey, boxName);
    // Saved at once, without waiting for some later save.
    store.Save();
}

std::string AppConfig::VerandelURL() const { return engine::Config::Instance().GetOr("account.portal_url", ""); }

std::string AppConfig::JPVerandelURL() const
{
    return engine::Config::Instance().GetOr("account.portal_url_jp", "");
}

std::string AppConfig::VerandelURLFor(std::string_view esn) const
{
    const std::string_view ending = ESNJapanEndsWith;
    // A serial shorter than the ending skips the loop, where the index subtraction would wrap
    // around.
    bool japan = esn.size() >= ending.size();
    for (std::size_t i = 0; japan && i < ending.size(); ++i)
    {
        const char c = esn[esn.size() - ending.size() + i];
        // Only the serial's character is upper-cased, so the ending constant must stay in
        // capitals. For "ab12jp", indexes 4 and 5 give "J" and "P", a match.
        japan = std::toupper(static_cast<unsigned char>(c)) == static_cast<unsigned char>(ending[i]);
    }
    return japan ? JPVerandelURL() : VerandelURL();
}

} // namespace app
