/*
 * Checks how a user's settings pass through their stored text. The text is JSON with its quotes
 * and apostrophes replaced, written by UserSettingsText and read by SetUserSettingsText, which
 * takes plain JSON as well. Unreadable text resets the settings to their defaults and logs one
 * line, while empty text leaves them alone. CorrectUserSettings works on settings already in
 * memory.
 */
#include "app/log/LogCapture.h"
#include "data/User.h"
#include "engine/format/Format.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace data::test
{
namespace
{

TEST(UserTests, SettingsTextIsTheEscapedFormAndBothFormsRead)
{
    User user;
    user.Settings().SetUserColor("o'neil`s \"jr\"", engine::Color::FromBytes(1, 2, 3));
    user.Settings().IsCelsiusTemperatureEnabled = true;

    const std::string text = user.UserSettingsText();
    EXPECT_NE(text.find(R"(\"ColoredUser\":{\"o`neil\u0060s \\"jr\\"\":\"010203\"})"), std::string::npos) << text;
    EXPECT_EQ(text.find('\''), std::string::npos) << text;

    // Read back by the reverse step the service's other clients apply, then as JSON.
    const std::string asPeersRead = engine::ReplaceAll(engine::ReplaceAll(text, "\\\"", "\""), "`", "'");
    EXPECT_EQ(nlohmann::json::parse(asPeersRead)["ColoredUser"].begin().key(), "o'neil`s \"jr\"");

    for (const std::string& form : {text, user.Settings().ToJsonText()})
    {
        User read;
        read.SetUserSettingsText(form);
        EXPECT_TRUE(read.Settings().IsCelsiusTemperatureEnabled) << form;
        ASSERT_EQ(read.Settings().ColoredUser().size(), 1u) << form;
        EXPECT_EQ(read.Settings().ColoredUser()[0].first, "o'neil`s \"jr\"") << form;
    }
}

TEST(UserTests, EscapedDegreeSignsInPresetClubsAreRepairedKeepingEveryPresetInItsPlace)
{
    User user;
    games::BagMappingSetupPreset newest("Newest");
    newest.Clubs = {"60\\u00b0 WEDGE", "7 IRON"};
    games::BagMappingSetupPreset incomplete("Incomplete"); // no clubs: the preset update would refuse it
    games::BagMappingSetupPreset oldest("Oldest");
    oldest.Clubs = {"56\\u00b0 WEDGE"};
    const std::vector<games::BagMappingSetupPreset> presets{newest, incomplete, oldest};
    user.Settings().BMSettings().SetPresets(presets);
    user.Settings().WMSettings().LastGameSettings.emplace("Last");
    user.Settings().WMSettings().LastGameSettings->Clubs = {"52\\u00b0 WEDGE"};

    User::CorrectUserSettings(&user);

    const auto& corrected = user.Settings().BMSettings().Presets();
    ASSERT_EQ(corrected.size(), 3u);
    EXPECT_EQ(corrected[0].PresetName(), "Newest");
    EXPECT_EQ(corrected[0].Clubs, (std::vector<std::string>{"60\xC2\xB0 WEDGE", "7 IRON"}));
    EXPECT_EQ(corrected[1].PresetName(), "Incomplete");
    EXPECT_EQ(corrected[2].Clubs, std::vector<std::string>{"56\xC2\xB0 WEDGE"});
    EXPECT_EQ(user.Settings().WMSettings().LastGameSettings->Clubs, std::vector<std::string>{"52\xC2\xB0 WEDGE"});
}

TEST(UserTests, MalformedTextGivesDefaultsWithOneLogLine)
{
    // Text cut short, text that is no JSON at all, and valid JSON with a string where a boolean
    // belongs.
    for (const char* text : {R"({\"IsLefty\":tru)", "not json", R"({\"IsLefty\":\"yes\"})"})
    {
        User user;
        user.Id = 12;
        // Set away from the default, so that false afterwards proves a reset and not a value left
        // alone.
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
