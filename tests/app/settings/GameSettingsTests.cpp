/*
 * Checks how a dropdown is set from a setting's value. The value leads to a localisation key, the
 * key to its text in the current language, and the text to the option that shows it, so language
 * and option texts have to agree. The fixture sets up a German dropdown and records the index of
 * each change it reports.
 */
#include "app/UiTextTestSupport.h"
#include "app/settings/GameSettings.h"
#include "engine/ui/Dropdown.h"
#include "simulation/flight/GrassModel.h"

#include <gtest/gtest.h>

namespace app::test
{
namespace
{

using Language = LocalizationManager::Localization;
using GrassType = simulation::GrassModel::GrassType;

class SetDropdownValueTests : public UiTextTest
{
  protected:
    SetDropdownValueTests()
    {
        // Set before the lookups because options are matched by their shown text: in another
        // language "Fest" would not be found.
        LocalizationManager::SetLanguage(Language::German, false);
        dropdown = engine::DefaultControls::CreateDropdown("Ground", &canvas->Owner());
        // The options as the settings screen fills them: localised texts, one missing.
        dropdown->AddOptions(std::vector<std::string>{"Normal", "Weich", "Fest"});
        // Added after the options are filled in, so the list starts with the changes the tests
        // make.
        dropdown->onValueChanged.AddListener([this](int value) { changes.push_back(value); });
    }

    // Covers four values while the dropdown has three options, which leaves GRASS_TYPE_GREEN with
    // a key but nothing to select.
    const std::map<GrassType, std::string> locMap{{GrassType::GRASS_TYPE_NORMAL, "UserSettings_GroundNormal"},
                                                  {GrassType::GRASS_TYPE_SOFT, "UserSettings_GroundSoft"},
                                                  {GrassType::GRASS_TYPE_FIRM, "UserSettings_GroundFirm"},
                                                  {GrassType::GRASS_TYPE_GREEN, "UserSettings_GroundGreen"}};
    engine::Dropdown* dropdown = nullptr;
    std::vector<int> changes;
};

TEST_F(SetDropdownValueTests, SelectsTheOptionShowingTheValuesLocalisedText)
{
    // GRASS_TYPE_FIRM gives "UserSettings_GroundFirm", in German "Fest", the third option and so
    // index 2.
    GameSettings::SetDropdownValue(*dropdown, locMap, GrassType::GRASS_TYPE_FIRM);
    EXPECT_EQ(dropdown->Value(), 2);
    GameSettings::SetDropdownValue(*dropdown, locMap, GrassType::GRASS_TYPE_SOFT);
    EXPECT_EQ(dropdown->Value(), 1);
    // "Grün" is no option: the first option is shown.
    GameSettings::SetDropdownValue(*dropdown, locMap, GrassType::GRASS_TYPE_GREEN);
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
}

TEST_F(SetDropdownValueTests, AValueWithoutKeyIsACallerError)
{
    // A value missing from the map is an assertion failure, unlike a text missing from the
    // options, which falls back to the first one.
    const std::map<GrassType, std::string> partial{{GrassType::GRASS_TYPE_NORMAL, "UserSettings_GroundNormal"}};
    EXPECT_THROW(GameSettings::SetDropdownValue(*dropdown, partial, GrassType::GRASS_TYPE_FIRM),
                 engine::AssertionFailure);
}

} // namespace
} // namespace app::test
