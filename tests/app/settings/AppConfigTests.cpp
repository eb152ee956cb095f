/*
 * Checks the box name read when none is stored, and which portal address a unit's number selects.
 */
#include "app/settings/AppConfig.h"
#include "engine/config/Config.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

namespace
{

TEST(AppConfigTests, NoStoredBoxNameReadsEmpty)
{
    // The store is shared by the process, so a name left there earlier has to go first.
    engine::KeyValueStore::Instance().DeleteKey(app::AppConfig::kBoxNameLastConnectedKey);
    EXPECT_EQ(app::AppConfig::Instance().BoxNameLastConnected(), "");
}

TEST(AppConfigTests, JapaneseUnitsOpenTheJapanesePortal)
{
    engine::Config& config = engine::Config::Instance();
    config.Set("account.portal_url", "https://portal.test");
    config.Set("account.portal_url_jp", "https://portal-jp.test");
    const app::AppConfig& appConfig = app::AppConfig::Instance();
    // Only the last two characters count, in either letter case. "JP0012" has them at the wrong
    // end, and "" and "P" are too short to hold them.
    for (const char* esn : {"MV0012jp", "MV0012JP", "MV0012Jp"})
        EXPECT_EQ(appConfig.VerandelURLFor(esn), "https://portal-jp.test") << esn;
    for (const char* esn : {"JP0012", "MV0012J", "", "P"})
        EXPECT_EQ(appConfig.VerandelURLFor(esn), "https://portal.test") << esn;
    // The configuration is shared too, and the test addresses must not reach later tests.
    config.Unset("account.portal_url");
    config.Unset("account.portal_url_jp");
}

} // namespace
