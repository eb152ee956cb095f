#include "app/log/LogCapture.h"
#include "data/User.h"

#include <gtest/gtest.h>

namespace data::test
{
namespace
{

TEST(UserTests, ColumnTextIsThePlainJsonAndOlderEscapedRowsStillRead)
{
    User user;
    user.Settings().SetUserColor("o'neil`s", engine::Color::FromBytes(1, 2, 3));
    user.Settings().IsCelsiusTemperatureEnabled = true;

    const std::string text = user.UserSettingsText();
    EXPECT_NE(text.find(R"("ColoredUser":{"o'neil`s":"010203"})"), std::string::npos) << text;

    User read;
    read.SetUserSettingsText(text);
    EXPECT_TRUE(read.Settings().IsCelsiusTemperatureEnabled);
    ASSERT_EQ(read.Settings().ColoredUser().size(), 1u);
    EXPECT_EQ(read.Settings().ColoredUser()[0].first, "o'neil`s");

    // A row written by an older version: quotes escaped, apostrophes as backticks.
    User old;
    old.SetUserSettingsText(R"({\"IsCelsiusTemperatureEnabled\":true,\"ColoredUser\":{\"o`neil\":\"010203\"}})");
    EXPECT_TRUE(old.Settings().IsCelsiusTemperatureEnabled);
    ASSERT_EQ(old.Settings().ColoredUser().size(), 1u);
    EXPECT_EQ(old.Settings().ColoredUser()[0].first, "o'neil");
}

TEST(UserTests, MalformedTextGivesDefaultsWithOneLogLine)
{
    for (const char* text : {R"({\"IsLefty\":tru)", "not json", R"({\"IsLefty\":\"yes\"})"})
    {
        User user;
        user.Id = 12;
        user.Settings().IsLefty = true;

        app::test::LogCapture log;
        user.SetUserSettingsText(text);

        EXPECT_FALSE(user.Settings().IsLefty) << text;
        EXPECT_EQ(user.UserSettingsText(), User().UserSettingsText());
        ASSERT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_NE(log.Lines()[0].find("Settings of user 12 could not be read"), std::string::npos);
    }
}

TEST(UserTests, EmptyTextKeepsTheCurrentSettings)
{
    User user;
    user.Settings().IsMetricDistancesEnabled = true;
    user.SetUserSettingsText("");
    EXPECT_TRUE(user.Settings().IsMetricDistancesEnabled);
}

} // namespace
} // namespace data::test
