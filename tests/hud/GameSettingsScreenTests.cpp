/*
 * Drives the in-game settings panel through its own controls and follows changes to where they end
 * up: the panel's working settings, the weather component and the user record. The fixture builds
 * the canvas, panel and weather on a headless engine; a test then prepares the device or the user
 * and calls Start, which fills the controls, so that preparation has to come first. Saved records
 * land in a recording target and are read back with Stored. Login state, unit flags and language
 * are shared by the whole process, so the fixture puts them back after each test.
 */
#include "accounts/LoginManager.h"
#include "accounts/LoginTestSupport.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/LogCapture.h"
#include "app/screens/ScreenController.h"
#include "app/settings/UnitsConverter.h"
#include "app/settings/UserSettings.h"
#include "data/User.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/settings/CameraAnglePopup.h"
#include "hud/settings/CameraOffsetView.h"
#include "hud/settings/GameSettingsLayout.h"
#include "simulation/FakeMorvaneSW.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/flight/WeatherManager.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using Rules = simulation::GAME_RULES_TYPE;
using Switch = hud::GameSettings::Switch;
using Item = hud::GameSettings::Item;
using Grass = simulation::GrassModel::GrassType;
using Weather = simulation::WeatherManager;

/// The settings panel as the range lays it out, on a headless engine with a connected stand-in
/// unit; the user's record updates are recorded instead of written.
class GameSettingsScreenTest : public engine::testing::EngineTest
{
  protected:
    // Clears any login left in the process before the recording target goes in, so a test begins
    // as a guest. The canvas is made before the layout because the layout is built on it, and one
    // frame runs before the test body starts.
    GameSettingsScreenTest()
    {
        accounts::LoginManager::ClearLoginState();
        accounts::LoginManager::SetUserUpdateTarget(&target);
        app::UnitsConverter::Instance().ResetGuestFlags();
        canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        layout = hud::GameSettingsLayout::Build(*canvas);
        canvas->AddComponent<app::ScreenController>();
        weather = engine::SceneObject::Create("Weather")->AddComponent<Weather>();
        Step();
    }

    // The recording target is a member, so the login manager must let go of its address here,
    // before the members are destroyed. The language is put back here too, because a failed ASSERT
    // leaves a test early and would otherwise carry German or French into the next one.
    ~GameSettingsScreenTest() override
    {
        app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::English, false);
        accounts::LoginManager::ClearLoginState();
        accounts::LoginManager::SetUserUpdateTarget(nullptr);
        app::UnitsConverter::Instance().ResetGuestFlags();
    }

    // Sets both the current user and the logged-in flag. Call it before Start, so that the panel
    // finds the user's settings when it fills its controls. The fixture keeps its own share of the
    // user, so a reference into the settings stays valid after the returned pointer is gone.
    std::shared_ptr<data::User> SignIn()
    {
        user = std::make_shared<data::User>();
        user->Id = 3;
        accounts::LoginManager::SetCurrentUser(user);
        accounts::LoginManager::SetUserLoggedIn(true);
        return user;
    }

    /// Initialises for the game type and opens the panel, as the pause menu does.
    hud::GameSettings& Start(Rules rules)
    {
        // The rules are set before the panel initialises, because they decide which items are
        // forced and locked.
        gameType.SetCurrentGameType(rules);
        hud::GameSettings& settings = *layout.settings;
        settings.Init(&gameType, &gameModel, &grass, weather, nullptr, nullptr);
        settings.Initialize();
        app::ScreenController::Instance()->ShowScreen<hud::GameSettings>(false, app::ShowScreenMode::Push,
                                                                         settings.NameOfScreen);
        return settings;
    }

    // The enumerator's value is the index into the slider array, so the order of Switch and the
    // order of the array have to agree.
    engine::Slider& SwitchSlider(Switch which)
    {
        return *layout.settings->_switchSliders[static_cast<std::size_t>(which)].Get();
    }

    // Reads the newest record. There must be at least one, which is why tests assert that the list
    // is not empty before calling this.
    const app::UserIngameSettings& Stored() const { return target.written.back().Settings().IngameSettings(); }

    // Goes through the field's whole editing cycle instead of just setting the text, because the
    // panel takes the entry over when editing ends. Clearing the field first keeps the value
    // already shown from mixing with the typed one.
    static void EndEdit(engine::InputField& field, const std::string& text)
    {
        field.ActivateInputField();
        field.SetText("");
        field.ProcessTextInput(text);
        field.DeactivateInputField();
    }

    simulation::testing::FakeMorvaneSW device;
    accounts::test::RecordingUserTarget target;
    engine::SceneObject* canvas = nullptr;
    hud::GameSettingsLayout layout;
    simulation::GameTypeModel gameType;
    simulation::GameModel gameModel;
    simulation::GrassModel grass;
    Weather* weather = nullptr;
    std::shared_ptr<data::User> user;
};

TEST_F(GameSettingsScreenTest, WithoutAConnectedUnitTheGameShutsDownAndNothingIsFilled)
{
    // The connection is cut before Start, since the panel looks at it while initialising.
    device.connected = false;
    hud::GameSettings& settings = Start(Rules::Practice);
    EXPECT_TRUE(gameModel.IsShutDown);
    EXPECT_FALSE(settings.IsInitialized());
    // An empty option list shows that initialisation stopped before any control was filled.
    EXPECT_TRUE(settings._windDirectionDropdown->options.empty());
}

TEST_F(GameSettingsScreenTest, AGuestsWindChangeReachesTheWeatherButNoRecord)
{
    hud::GameSettings& settings = Start(Rules::Practice);
    settings._windDirectionDropdown->SetValue(static_cast<int>(Weather::WindDirection::NORTH));
    settings._humidityDropdown->SetValue(static_cast<int>(Weather::Humidity::p90));
    // The p90 option arrives in the weather as the plain number 90.
    EXPECT_DOUBLE_EQ(weather->humindity, 90.0);
    EXPECT_EQ(settings.WorkingSettings().WindDirection.Value, Weather::WindDirection::NORTH);
    // Nobody is signed in, so the two changes above leave no record behind.
    EXPECT_TRUE(target.written.empty());
}

// The improvement modes force no wind and a firm ground on the controls only: a humidity change
// stores the user's own wind and ground.
TEST_F(GameSettingsScreenTest, ForcedItemsKeepTheUsersOwnValuesInTheRecord)
{
    // These values differ from the forced ones, so a forced value leaking into the record would
    // show up below.
    auto& own = SignIn()->Settings().IngameSettings();
    own.WindDirection = Weather::WindDirection::NORTH;
    own.WindSpeed = Weather::WindSpeed::Speed_10_15;
    own.GroundCondition = Grass::GRASS_TYPE_SOFT;
    hud::GameSettings& settings = Start(Rules::SkillsAssessment);
    EXPECT_EQ(settings._windDirectionDropdown->Value(), static_cast<int>(Weather::WindDirection::NONE));
    EXPECT_FALSE(settings._windDirectionDropdown->IsInteractable());
    EXPECT_TRUE(settings.IsItemLocked(Item::WindSpeed));
    EXPECT_EQ(settings.GrassType(), Grass::GRASS_TYPE_FIRM);
    // Changing an item that is not forced triggers a save of the whole record, including the items
    // that are locked on screen.
    settings._humidityDropdown->SetValue(static_cast<int>(Weather::Humidity::p30));
    ASSERT_FALSE(target.written.empty());
    EXPECT_EQ(Stored().Humidity.Value, Weather::Humidity::p30);
    EXPECT_EQ(Stored().WindDirection.Value, Weather::WindDirection::NORTH);
    EXPECT_EQ(Stored().WindSpeed.Value, Weather::WindSpeed::Speed_10_15);
    EXPECT_EQ(Stored().GroundCondition.Value, Grass::GRASS_TYPE_SOFT);
}

// A challenge scores the total: the switch shows total and is locked, but a later save keeps the
// user's carry. Reset keeps every challenge lock.
TEST_F(GameSettingsScreenTest, AChallengeShowsTotalButSavesTheUsersMainDistance)
{
    // Carry is the opposite of what the challenge forces, so the shown value and the saved value
    // can be told apart.
    SignIn()->Settings().IngameSettings().IsTotal = false;
    hud::GameSettings& settings = Start(Rules::ClosestToPin);
    EXPECT_TRUE(settings.IsTotalDistance());
    EXPECT_FALSE(SwitchSlider(Switch::MainDistance).IsInteractable());
    settings._humidityDropdown->SetValue(static_cast<int>(Weather::Humidity::p70));
    ASSERT_FALSE(target.written.empty());
    EXPECT_FALSE(Stored().IsTotal.Value);

    // Reset puts defaults back, which must neither release the challenge's locks nor turn the
    // centerline and range markers on again.
    settings._resetButton->onClick.Invoke();
    for (const Item item : {Item::Tracers, Item::Centerline, Item::RangeMarkers, Item::GroundConditions})
        EXPECT_TRUE(settings.IsItemLocked(item)) << static_cast<int>(item);
    EXPECT_FALSE(settings.IsCenterlineEnabled());
    EXPECT_FALSE(settings.IsRangeMarkersEnabled());
    EXPECT_EQ(settings.GrassType(), Grass::GRASS_TYPE_FIRM);
}

struct EntryCase
{
    const char* field; // "altitude" or "temperature"
    // Refers to metric distances in an altitude case and to Celsius in a temperature case.
    bool metricOrCelsius;
    std::string typed;
    std::string shown;
    // The fraction is dropped, not rounded: 1.5 is stored as 1 although the field shows 2.
    int stored;
    double applied; // feet or °F handed to the weather
};

// Adds the table parameter to the panel fixture, so each case gets a fresh panel, user and record
// list.
class GameSettingsEntryTest : public GameSettingsScreenTest, public ::testing::WithParamInterface<EntryCase>
{
};

// Entries are read with decimals, converted to the stored unit (metres to feet for altitude),
// clamped, shown again in the user's unit and stored as whole numbers.
TEST_P(GameSettingsEntryTest, EntriesAreConvertedClampedAndStored)
{
    const EntryCase& c = GetParam();
    // Wrapped in a string so that the characters are compared and not the addresses of two
    // literals.
    const bool altitude = std::string(c.field) == "altitude";
    // The unit preference is set before Start, so that the field is already in the user's unit
    // when the text is typed.
    auto signedIn = SignIn();
    (altitude ? signedIn->Settings().IsMetricDistancesEnabled : signedIn->Settings().IsCelsiusTemperatureEnabled) =
        c.metricOrCelsius;
    hud::GameSettings& settings = Start(Rules::Practice);
    engine::InputField& field = altitude ? *settings._altitudeField.Get() : *settings._temperatureField.Get();
    EndEdit(field, c.typed);
    EXPECT_EQ(field.GetText(), c.shown);
    ASSERT_FALSE(target.written.empty());
    EXPECT_EQ(altitude ? Stored().Altitude.Value : Stored().Temperature.Value, c.stored);
    // The weather receives the value before its fraction is dropped, hence a tolerance instead of
    // the whole number that is stored.
    EXPECT_NEAR(altitude ? weather->altitude : weather->temperature, c.applied, 0.01);
}

// Limits apply in the stored unit, after conversion. 1000 m becomes 3280.84 ft, within the 10000
// ft limit, so the field still shows 1000 and 3280 is stored. 60 °C would be 140 °F, is held at
// 120 °F, and comes back as 48.9 °C, shown as 49. A lone minus sign is not a number and counts as
// 0.
INSTANTIATE_TEST_SUITE_P(Entries, GameSettingsEntryTest,
                         ::testing::Values(EntryCase{"altitude", false, "-50", "0", 0, 0.0},
                                           EntryCase{"altitude", false, "25000", "10000", 10000, 10000.0},
                                           EntryCase{"altitude", true, "1000", "1000", 3280, 3280.84},
                                           EntryCase{"temperature", false, "1.5", "2", 1, 1.5},
                                           EntryCase{"temperature", true, "60", "49", 120, 120.0},
                                           EntryCase{"temperature", false, "-", "0", 0, 0.0}));

// In Practice a handedness change locks the switch from 0.1 s until about 1.1 s after it; the
// event comes once the lock is on.
TEST_F(GameSettingsScreenTest, PracticeHandednessChangeLocksTheSwitchForASecond)
{
    // Start passes no holder, so this test initialises the panel by hand in order to supply one.
    auto* holderObject = engine::SceneObject::Create("Holder");
    auto* holder = holderObject->AddComponent<hud::GameUIHolder>();
    gameType.SetCurrentGameType(Rules::Practice);
    hud::GameSettings& settings = *layout.settings;
    settings.Init(&gameType, &gameModel, &grass, weather, nullptr, holder);
    settings.Initialize();
    std::vector<bool> raised;
    settings.OnHandnessChanged.Subscribe([&](bool lefty) { raised.push_back(lefty); });
    // The step of the initial handedness runs out first.
    for (int frame = 0; frame < 90; ++frame)
        Step();
    // Drops events raised by the initial handedness, so that only the change below is counted.
    raised.clear();
    engine::Slider& slider = SwitchSlider(Switch::Handness);
    settings.UpdateHandnessValue(true);
    // Neither the event nor the lock comes within the call itself; both need frames to pass.
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(slider.IsInteractable());
    const auto runFor = [this](int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            Step();
    };
    // At 60 frames a second, 8 frames are about 0.13 s, just past the 0.1 s delay.
    runFor(8);
    EXPECT_FALSE(slider.IsInteractable());
    ASSERT_EQ(raised, std::vector<bool>{true});
    // 62 frames in total, about 1.03 s: still short of the release at about 1.1 s.
    runFor(54);
    EXPECT_FALSE(slider.IsInteractable()) << "still locked about 1 s after the change";
    // 74 frames in total, about 1.23 s, which is past the release.
    runFor(12);
    EXPECT_TRUE(slider.IsInteractable());
}

// The 45-degree view has no sideways offset: the list's offset button is there but cannot be used.
TEST_F(GameSettingsScreenTest, The45DegreeViewDisablesTheOffsetButton)
{
    hud::GameSettings& settings = Start(Rules::Practice);
    hud::CameraAnglePopup& popup = *settings._cameraAngleDropdown.Get();
    popup.SetValue(static_cast<int>(app::CameraAngles::Degree45));
    EXPECT_EQ(settings.WorkingSettings().CameraAnglesArray[0].Value, app::CameraAngles::Degree45);
    // The list is asked for only once the popup is open.
    popup.Show();
    engine::SceneObject* list = popup.ListObject();
    ASSERT_NE(list, nullptr);
    engine::Button* offset = nullptr;
    for (engine::Button* button : list->GetComponentsInChildren<engine::Button>(true))
        if (button->Owner().Name() == "CameraOffsetButton")
            offset = button;
    // Tells a button that is absent apart from one that is present but disabled.
    ASSERT_NE(offset, nullptr);
    EXPECT_FALSE(offset->Interactable());
}

// The captions follow a language switch while the panel exists; the number bands of wind speed and
// humidity are shown as they are, and no option is looked up as a missing key.
TEST_F(GameSettingsScreenTest, CaptionsFollowTheLanguageAndNumberBandsStayAsTheyAre)
{
    using Language = app::LocalizationManager::Localization;
    // Chosen before Start, so the dropdown options are built while German is active.
    app::LocalizationManager::SetLanguage(Language::German, false);
    std::vector<std::string> warnings;
    {
        // The capture covers only the filling of the panel; its lines are copied out before it
        // goes out of scope.
        app::test::LogCapture log;
        hud::GameSettings& settings = Start(Rules::Practice);
        EXPECT_EQ(settings._windSpeedDropdown->options.at(1).text, "0-5");
        EXPECT_EQ(settings._humidityDropdown->options.at(4).text, "50%");
        warnings = log.Lines();
    }
    for (const std::string& line : warnings)
        EXPECT_EQ(line.find("is missing"), std::string::npos) << line;
    // Finds a row's caption by its path under the canvas. A wrong path gives a readable
    // placeholder, so the comparison fails with a message instead of a crash.
    const auto caption = [this](const char* row)
    {
        const engine::SceneObject* text = canvas->FindChild(std::string("GameSettings/Panel/") + row + "/Caption");
        return text != nullptr ? text->GetComponent<engine::Text>()->text : std::string("(no caption)");
    };
    EXPECT_EQ(caption("Humidity"), "Luftfeuchtigkeit");
    // The panel is not started again here, so the existing caption texts have to change by
    // themselves.
    app::LocalizationManager::SetLanguage(Language::French, false);
    EXPECT_EQ(caption("Humidity"), "Humidité");
    EXPECT_EQ(caption("WindSpeed"), "Vitesse du vent");
    app::LocalizationManager::SetLanguage(Language::English, false);
    EXPECT_EQ(caption("Humidity"), "Humidity");
}

// Only Apply stores the offset; it is saved while the panel itself is hidden behind the popup.
TEST_F(GameSettingsScreenTest, OnlyApplyStoresTheCameraOffset)
{
    // Without a signed-in user nothing would be recorded, and the final check could not succeed.
    SignIn();
    hud::GameSettings& settings = Start(Rules::Practice);
    hud::CameraOffsetView& view = *layout.cameraOffsetView;
    settings.OnAdjustCameraOffsetClick();
    ASSERT_FALSE(settings.IsActive());
    // Moving the slider, resetting it and cancelling are all tried in one visit, and none of them
    // may write a record.
    view._slider->SetValue(0.9f);
    view.ResetOffset();
    view.Cancel();
    EXPECT_TRUE(target.written.empty());
    // Cancel closed the popup, so it is opened again for the visit that ends with Apply.
    settings.OnAdjustCameraOffsetClick();
    view._slider->SetValue(0.25f);
    view.Apply();
    ASSERT_FALSE(target.written.empty());
    EXPECT_FLOAT_EQ(Stored().CameraOffset.Value, 0.25f);
    // Applying an offset also turns on the checkmark of the camera angle dropdown.
    EXPECT_TRUE(settings._cameraAngleDropdown->IsCheckmarkActive());
}

} // namespace
