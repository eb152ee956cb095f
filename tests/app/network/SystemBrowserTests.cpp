/*
 * Checks which addresses SystemBrowser agrees to open and what reaches its launcher. The launcher
 * is replaced by one that only records, so no browser starts; it and the config key are
 * process-wide and are taken back in the destructor.
 */
#include "app/log/LogCapture.h"
#include "app/network/SystemBrowser.h"
#include "engine/config/Config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class SystemBrowserTest : public ::testing::Test
{
  protected:
    SystemBrowserTest()
    {
        app::SystemBrowser::SetLauncher(
            [this](const std::string& url)
            {
                opened.push_back(url);
                return true;
            });
    }
    ~SystemBrowserTest() override
    {
        app::SystemBrowser::SetLauncher({});
        engine::Config::Instance().Unset("test.link_url");
    }

    std::vector<std::string> opened;
};

TEST_F(SystemBrowserTest, WebAddressesAreHandedOverWhole)
{
    // The space alone causes the refusal. The second address keeps the shell characters and adds
    // quotes, and it must arrive unchanged; the one-element list also shows that the first was not
    // launched.
    const std::string url = "https://example.org/privacy?lang=en&x=$(reboot);rm -rf";
    EXPECT_FALSE(app::SystemBrowser::OpenUrl(url)) << "spaces are refused";
    const std::string quoted = "https://example.org/privacy?lang=en&x=$(reboot);'\"";
    EXPECT_TRUE(app::SystemBrowser::OpenUrl(quoted));
    EXPECT_EQ(opened, std::vector<std::string>{quoted});
}

TEST_F(SystemBrowserTest, OnlyHttpAddressesOpen)
{
    // Covers other schemes, text before the scheme, a missing host, a line break inside the
    // address and an empty string.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "-x https://a.b", "https://", "https:///path",
                            "http://a.b/\nline", ""})
        EXPECT_FALSE(app::SystemBrowser::IsOpenableUrl(url)) << url;
    // The scheme is matched without regard to letter case.
    EXPECT_TRUE(app::SystemBrowser::IsOpenableUrl("HTTP://example.org"));
    app::test::LogCapture log;
    EXPECT_FALSE(app::SystemBrowser::OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(SystemBrowserTest, ConfiguredAddressIsOpenedAndAMissingOneIsReported)
{
    app::test::LogCapture log;
    // The key is not set yet: nothing opens, and the log names the key.
    EXPECT_FALSE(app::SystemBrowser::OpenConfiguredUrl("test.link_url"));
    EXPECT_TRUE(log.Contains("test.link_url"));
    engine::Config::Instance().Set("test.link_url", "https://example.org/policy");
    EXPECT_TRUE(app::SystemBrowser::OpenConfiguredUrl("test.link_url"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/policy"});
}

} // namespace
