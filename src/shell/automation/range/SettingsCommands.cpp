/*
 * Drives and checks the range's settings screen, camera offset popup and club choice from a
 * script. Settings are changed with presses, slides and typed input on the real controls, while
 * the expect commands read either what the screen shows or what the signed-in user's record holds.
 * One set of names leads to lists, switches and number fields through lookup helpers that return
 * null for names they don't know. Most of it needs a running range; the stored values and the bag
 * need a signed-in user instead. Choosing a club and filling the bag go straight to the models,
 * without presses.
 */
#include "shell/automation/range/SettingsCommands.h"

#include "accounts/LoginManager.h"
#include "app/core/EnumNames.h"
#include "app/screens/ScreenController.h"
#include "app/settings/UserIngameSettings.h"
#include "app/settings/UserSettings.h"
#include "data/DatabaseManager.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "data/mapper/DataEntry.h"
#include "data/mapper/TableAccess.h"
#include "engine/format/NumberParser.h"
#include "engine/scene/SceneObject.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputQueue.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/settings/CameraAnglePopup.h"
#include "hud/settings/CameraOffsetView.h"
#include "hud/views/ClubSelectionButton.h"
#include "hud/views/ClubSelectionPopup.h"
#include "hud/views/ClubSelectionToggle.h"
#include "hud/PauseMenu.h"
#include "shell/AppHost.h"
#include "shell/automation/driver/DropdownPress.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"
#include "shell/automation/range/RangeUiAccess.h"
#include "simulation/camera/CGolfCamera.h"
#include "simulation/clubs/Club.h"
#include "simulation/game/models/GameModel.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace app::automation
{

namespace
{

using Switch = hud::GameSettings::Switch;

/// How long the settings screen takes at most to come in.
constexpr double kOpenSeconds = 3.0;

// Hands out the screen whether or not it is open. Commands that press its controls check IsActive
// themselves, while expect-setting can also read a closed screen.
hud::GameSettings& Settings()
{
    hud::GameSettings* settings = RunningRangeUi().GameSettingsView();
    if (settings == nullptr)
        throw ScriptError("the range has no settings screen");
    return *settings;
}

// Ties a script name to a member of GameSettings. The pointer to member lets the table be a
// constant that is applied to whichever settings screen is running.
struct DropdownItem
{
    std::string_view name;
    engine::Ref<engine::Dropdown> hud::GameSettings::*dropdown;
};

// A list added here can be set and read by DropdownOf's callers at once, but kNames and
// StoredSetting keep their own lists of names and have to be extended separately.
constexpr std::array kDropdowns{
    DropdownItem{"tracers", &hud::GameSettings::_tracersDropdown},
    DropdownItem{"graphics", &hud::GameSettings::_graphicsDropdown},
    DropdownItem{"ground", &hud::GameSettings::_groundConditionDropdown},
    DropdownItem{"wind-direction", &hud::GameSettings::_windDirectionDropdown},
    DropdownItem{"wind-speed", &hud::GameSettings::_windSpeedDropdown},
    DropdownItem{"humidity", &hud::GameSettings::_humidityDropdown},
};

// Ties a script name to the enum value that is also the slider's index in _switchSliders.
struct SwitchItem
{
    std::string_view name;
    Switch which;
};

constexpr std::array kSwitches{
    SwitchItem{"markers", Switch::RangeMarkers},
    SwitchItem{"centerline", Switch::Centerline},
    SwitchItem{"dispersion", Switch::DispersionCircles},
    SwitchItem{"main-distance", Switch::MainDistance},
    SwitchItem{"dispersion-distance", Switch::DispersionDistance},
    SwitchItem{"handedness", Switch::Handness},
    SwitchItem{"ball-spin", Switch::BallSpin},
};

// Written by hand for the error messages and not derived from the tables, so it has to be kept in
// step with them.
constexpr std::string_view kNames = "camera, tracers, graphics, ground, wind-direction, wind-speed, humidity, "
                                    "altitude, temperature, markers, centerline, dispersion, main-distance, "
                                    "dispersion-distance, handedness or ball-spin";

// Returns null both for a name that is no list and for a list the screen lacks, and callers go on
// to try the other kinds of control.
engine::Dropdown* DropdownOf(hud::GameSettings& settings, std::string_view name)
{
    // The camera list is a CameraAnglePopup, a type derived from Dropdown. A reference to it does
    // not fit the member pointer type of kDropdowns, so it is handled apart.
    if (name == "camera")
        return settings._cameraAngleDropdown.Get();
    for (const DropdownItem& item : kDropdowns)
        if (item.name == name)
            return (settings.*item.dropdown).Get();
    return nullptr;
}

engine::Slider* SliderOf(hud::GameSettings& settings, std::string_view name)
{
    for (const SwitchItem& item : kSwitches)
        if (item.name == name)
            return settings._switchSliders[static_cast<std::size_t>(item.which)].Get();
    return nullptr;
}

// The number fields are looked up last, after the lists and the switches. The names of the three
// kinds don't overlap, so the order does not change the result.
engine::InputField* FieldOf(hud::GameSettings& settings, std::string_view name)
{
    if (name == "altitude")
        return settings._altitudeField.Get();
    if (name == "temperature")
        return settings._temperatureField.Get();
    return nullptr;
}

// The limit given to the parser is far below what an int can hold, so the cast loses nothing.
int Index(const std::string& text)
{
    const auto value = ScriptText::ParseCount(text, 1000);
    if (!value)
        throw ScriptError("needs a list position, not " + ScriptText::Quote(text));
    return static_cast<int>(*value);
}

// Returns everything from the second word to the end of the argument, so a value may contain
// blanks. The search starts after the length of the first word so that it cannot match inside the
// name: in "ground d", searching from 6 finds the value at 7 and not the "d" at 5.
std::string TwoWords(const ScriptCommand& command, const char* what)
{
    if (command.words.size() < 2)
        throw ScriptError(std::string("needs ") + what);
    return command.argument.substr(command.argument.find(command.words[1], command.words[0].size()));
}

/// Changes a control as the player does: the list's row pressed, the switch slid, the number
/// typed into its field (cleared first) and taken with Enter.
void SetSetting(AppHost& host, const ScriptCommand& command)
{
    const std::string value = TwoWords(command, "an item and its value");
    hud::GameSettings& settings = Settings();
    const std::string& name = command.words[0];
    // The controls exist while the screen is closed too, so without this check a press would be
    // aimed at something the player cannot see.
    if (!settings.IsActive())
        throw ScriptError("the settings screen is not open (open-settings first)");
    // The name is tried as a list, then as a switch, then as a field. Each branch returns when
    // done, and only a name that none of them resolves reaches the error at the end.
    if (engine::Dropdown* dropdown = DropdownOf(settings, name))
    {
        // A locked control is refused before the press, so the script learns the reason instead of
        // finding the value unchanged later.
        if (!dropdown->IsInteractable())
            throw ScriptError(name + " is locked in this game");
        PickDropdownRowAt(*dropdown, Index(value), "the " + name + " list");
        return;
    }
    if (engine::Slider* slider = SliderOf(settings, name))
    {
        // Only these exact texts are taken, the same two that ShownSetting gives back for a
        // switch. "1.0" or "on" is refused.
        if (value != "0" && value != "1")
            throw ScriptError("a switch takes 0 or 1");
        if (!slider->IsInteractable())
            throw ScriptError(name + " is locked now");
        // Slide gets the end position of the handle: 1.0 for on and 0.0 for off.
        Pointer::Slide(slider->Owner(), value == "1" ? 1.0f : 0.0f, "the " + name + " switch");
        return;
    }
    if (engine::InputField* field = FieldOf(settings, name))
    {
        // A field that already has the focus is not pressed again.
        if (!field->IsFocused())
            Pointer::Press(field->Owner(), "the " + name + " field");
        // The press needs a frame to take effect; only then does the focus tell whether the field
        // accepts typing.
        host.RunFrames(1);
        if (!field->IsFocused())
            throw ScriptError("the " + name + " field takes no typing");
        engine::InputQueue& input = host.Engine().Input();
        // The caret goes to the end first, because Backspace removes what stands before it. One
        // Backspace per character then empties the field: a text of "120" takes three.
        input.Inject(engine::InputEvent::Edit(engine::EditKey::End));
        for (std::size_t i = 0; i < field->GetText().size(); ++i)
            input.Inject(engine::InputEvent::Edit(engine::EditKey::Backspace));
        input.Inject(engine::InputEvent::Typed(value));
        // Enter has to follow the typed text, as it is what makes the field take the value.
        input.Inject(engine::InputEvent::Edit(engine::EditKey::Enter));
        // The events are only queued so far. This frame lets the field work through them before
        // the next command runs.
        host.RunFrames(1);
        return;
    }
    throw ScriptError("no setting " + ScriptText::Quote(name) + "; one of " + std::string(kNames));
}

// Gives each kind of control as text, in the form set-setting takes: a list as the position of its
// chosen row, a switch as 0 or 1, and a field as its text.
std::string ShownSetting(hud::GameSettings& settings, const std::string& name)
{
    if (const engine::Dropdown* dropdown = DropdownOf(settings, name))
        return std::to_string(dropdown->Value());
    // A handle that has not reached the end counts as off: 0.9 reads "0" and 1.0 reads "1".
    if (const engine::Slider* slider = SliderOf(settings, name))
        return slider->Value() >= 1.0f ? "1" : "0";
    if (const engine::InputField* field = FieldOf(settings, name))
        return field->GetText();
    throw ScriptError("no setting " + ScriptText::Quote(name) + "; one of " + std::string(kNames));
}

// Needs a signed-in user but no running range. The user's data is asked for only after the login
// check, and a null answer is reported in the same way as nobody being signed in.
app::UserIngameSettings& StoredSettings()
{
    data::User* user = accounts::LoginManager::IsUserLoggedIn() ? accounts::LoginManager::CurrentUserData() : nullptr;
    if (user == nullptr)
        throw ScriptError("nobody is signed in (sign-in first)");
    return user->Settings().IngameSettings();
}

// Values come back in their stored wording, unlike the row positions ShownSetting gives for lists.
// The names differ slightly too: "camera-offset" is known only here, and "graphics" has no entry
// and ends in the error.
std::string StoredSetting(const std::string& name)
{
    app::UserIngameSettings& stored = StoredSettings();
    // The camera view is stored per type of game rules. The entry for Practice is read, whichever
    // game is running.
    if (name == "camera")
        return stored.GetCameraAngleSettingByGameRuleType(simulation::GAME_RULES_TYPE::Practice).ToString();
    if (name == "tracers")
        return stored.Tracer.ToString();
    if (name == "ground")
        return stored.GroundCondition.ToString();
    if (name == "wind-direction")
        return stored.WindDirection.ToString();
    if (name == "wind-speed")
        return stored.WindSpeed.ToString();
    if (name == "humidity")
        return stored.Humidity.ToString();
    if (name == "altitude")
        return stored.Altitude.ToString();
    if (name == "temperature")
        return stored.Temperature.ToString();
    if (name == "camera-offset")
        return stored.CameraOffset.ToString();
    // The switches share the type SettingValue<bool>, so one table of pointers covers them. The
    // pointers lead into the user's record and are used only within this call.
    const std::pair<std::string_view, app::SettingValue<bool>*> switches[] = {
        {"markers", &stored.RangeMarkers},
        {"centerline", &stored.Centerline},
        {"dispersion", &stored.IsDispersionCircles},
        {"main-distance", &stored.IsTotal},
        {"dispersion-distance", &stored.IsDispersionCirclesTotal},
        {"handedness", &stored.IsLefty},
        {"ball-spin", &stored.IsSpinAxis}};
    for (const auto& [key, item] : switches)
        if (key == name)
            return item->ToString();
    throw ScriptError("no stored setting " + ScriptText::Quote(name));
}

// The expected text comes before the actual one. Both are strings, so swapping them would compile
// and give a message that says the opposite.
void ExpectEqual(const std::string& what, const std::string& expected, const std::string& actual)
{
    if (expected != actual)
        throw ScriptError(what + " is " + ScriptText::Quote(actual) + ", not " + ScriptText::Quote(expected));
}

/// The settings screen as a golfer opens it: the pause menu's Settings button.
void OpenSettings(AppHost& host)
{
    hud::GameSettings& settings = Settings();
    // An open screen is left as it is, so the command can be repeated without pressing anything.
    if (settings.IsActive())
        return;
    engine::Button* button = OpenPauseMenuByPresses(host)._settingsButton.Get();
    if (button == nullptr)
        throw ScriptError("the pause menu has no Settings button");
    Pointer::Press(button->Owner(), "the pause menu's Settings button");
    const engine::Ref<hud::GameSettings> shown(&settings);
    // The condition asks the reference again each time and treats null as not open, so frames that
    // take the screen away end in the error below.
    if (!host.RunFramesUntil(kOpenSeconds, [&shown] { return shown.Get() != nullptr && shown->IsActive(); }))
        throw ScriptError("the settings screen did not open");
    // Waits until the camera list has stopped moving, as a sign that the whole screen has, so that
    // the next command's press meets a control at rest.
    if (engine::Dropdown* camera = settings._cameraAngleDropdown.Get())
        (void)Pointer::WaitForRest(camera->Owner());
}

// Turns the name of a view into its enum value. The camera-view command uses that value as the row
// to press, so the rows of the list have to stand in the order of the enum values. Names match
// exactly, including upper and lower case.
int CameraIndex(const std::string& name)
{
    for (const auto& entry : app::EnumNames<app::CameraAngles>::kEntries)
        if (entry.name == name)
            return static_cast<int>(entry.value);
    throw ScriptError("no camera view " + ScriptText::Quote(name) +
                      "; one of FirstPerson, Dynamic, Downrange, FollowBall, Degree45");
}

// Two separate steps: "open" brings up the offset popup through the camera view list, and "drag"
// moves the slider of a popup that is already open. A script therefore calls them in this order.
void CameraOffset(const ScriptCommand& command)
{
    hud::GameSettings& settings = Settings();
    hud::CameraOffsetView* view = settings._cameraOffsetView.Get();
    hud::CameraAnglePopup* popup = settings._cameraAngleDropdown.Get();
    if (view == nullptr || popup == nullptr)
        throw ScriptError("the range has no camera offset popup");
    if (command.words.size() == 1 && command.words[0] == "open")
    {
        // Through the open list's offset button, as the player reaches it.
        if (!popup->IsExpanded())
            Pointer::Press(popup->Owner(), "the camera view list");
        // Asked for only after the press above, since the offset button is searched for in the
        // opened list. A null list leaves the button unfound and ends in the same error.
        engine::SceneObject* list = popup->ListObject();
        engine::SceneObject* offset = nullptr;
        if (list != nullptr)
            for (engine::Button* button : list->GetComponentsInChildren<engine::Button>(false))
                if (button->Owner().Name() == "CameraOffsetButton")
                    offset = &button->Owner();
        if (offset == nullptr || !popup->IsButtonActive())
        {
            // The list was opened on the way here, so it is closed again before failing and does
            // not stay over the settings for the commands that follow.
            popup->Hide();
            throw ScriptError("the offset button is not available with this camera view");
        }
        (void)Pointer::WaitForRest(*offset);
        Pointer::Press(*offset, "the camera list's offset button");
        return;
    }
    if (command.words.size() == 2 && command.words[0] == "drag")
    {
        const auto value = engine::number_parse::ParseFloat(command.words[1]);
        // The bounds themselves are allowed: 0 and 1 are the two ends of the slider.
        if (!value || *value < 0.0f || *value > 1.0f)
            throw ScriptError("drag needs an offset from 0 to 1");
        engine::Slider* slider = view->_slider.Get();
        // The slider exists while the popup is closed too, so being active in the scene is what
        // tells that it is open.
        if (slider == nullptr || !view->Owner().ActiveInHierarchy())
            throw ScriptError("the camera offset popup is not open");
        (void)Pointer::WaitForRest(slider->Owner());
        Pointer::Slide(slider->Owner(), *value, "the camera offset slider");
        return;
    }
    throw ScriptError("needs 'open' or 'drag OFFSET'");
}

// Checks the value the camera uses and, if a second one is given, the value in the user's record.
// The two are compared separately, so a script can tell a change that was applied from one that
// was also saved.
void ExpectCameraOffset(const ScriptCommand& command)
{
    if (command.words.empty() || command.words.size() > 2)
        throw ScriptError("needs the camera's offset and, optionally, the stored one");
    const auto near = [](const std::string& text, float actual, const char* what)
    {
        const auto expected = engine::number_parse::ParseFloat(text);
        if (!expected)
            throw ScriptError("needs an offset, not " + ScriptText::Quote(text));
        // Offsets are floats that come from a slider, so a small difference is allowed: with 0.35
        // expected, 0.35005 passes and 0.3502 fails.
        if (std::fabs(*expected - actual) > 1e-4f)
            throw ScriptError(std::string(what) + " is " + std::to_string(actual) + ", not " + text);
    };
    const simulation::CGolfCamera* camera = RunningRangeUi().GolfCamera.Get();
    if (camera == nullptr)
        throw ScriptError("the range has no golf camera");
    near(command.words[0], camera->CameraOffset(), "the camera's offset");
    // The record is touched only when a stored value is given, so the form with one word works
    // without a signed-in user.
    if (command.words.size() == 2)
        near(command.words[1], StoredSettings().CameraOffset.Value, "the stored offset");
}

/// Every club button of the range shows the text.
void ExpectClubButtons(const ScriptCommand& command)
{
    if (command.argument.empty())
        throw ScriptError("needs the text the club buttons show");
    const auto buttons = engine::SceneObject::FindObjectsOfType<hud::ClubSelectionButton>(true);
    // The loop below would pass if it had no buttons to look at. Asking for at least three makes
    // sure that the HUD's and both panels' buttons are really among those compared.
    if (buttons.size() < 3)
        throw ScriptError("expected the HUD's and both numeric panels' club buttons, found " +
                          std::to_string(buttons.size()));
    // The text is compared with the whole argument, so names with blanks such as "7 IRON" need no
    // quoting here.
    for (const hud::ClubSelectionButton* button : buttons)
        if (button->ShownName() != command.argument)
            throw ScriptError("the club button " + button->Owner().Name() + " shows " +
                              ScriptText::Quote(button->ShownName()) + ", not " + ScriptText::Quote(command.argument));
    const hud::ClubPopUpManager* manager = RunningRangeUi().ClubPopUpManager_.Get();
    if (manager == nullptr)
        throw ScriptError("the range has no club picker");
}

// Compares the clubs held by the picker's comparison toggles, in the order of the toggles, with
// the list in the argument. The same clubs in another order fail.
void ExpectComparisons(const ScriptCommand& command)
{
    const hud::ClubPopUpManager* manager = RunningRangeUi().ClubPopUpManager_.Get();
    const hud::ClubSelectionPopup* popup = manager != nullptr ? manager->mainPopUp.Get() : nullptr;
    if (popup == nullptr)
        throw ScriptError("the range has no club picker");
    std::string shown;
    for (const auto& toggle : popup->_clubCompareToggles)
    {
        const hud::ClubSelectionToggle* live = toggle.Get();
        // Toggles that are gone or hold no named club are passed over and leave no empty place in
        // the list.
        if (live == nullptr || !live->Club.ClubName)
            continue;
        // Entries are joined by a comma without a blank, so two clubs read "7 IRON,8 IRON" and the
        // argument has to be written the same way.
        shown += (shown.empty() ? "" : ",") + *live->Club.ClubName;
    }
    ExpectEqual("the comparison list", command.argument, shown);
}

/// A club of the catalogue, with brand and model, stored in the signed-in user's first bag.
void StoreBagClub(const ScriptCommand& command)
{
    if (!data::DatabaseManager::IsReady())
        throw ScriptError("the database is not ready (wait-database first)");
    data::User* user = accounts::LoginManager::IsUserLoggedIn() ? accounts::LoginManager::CurrentUserData() : nullptr;
    if (user == nullptr)
        throw ScriptError("nobody is signed in (sign-in first)");
    if (command.words.size() != 3)
        throw ScriptError("needs a catalogue club id, a brand and a model (no blanks)");
    // The id found is compared with the one asked for, so an answer that carries another club's id
    // counts as not found.
    const simulation::ClubInfo catalogue = simulation::Club::GetClubInfoById(command.words[0]);
    if (!catalogue.ClubName || catalogue.ClubId != command.words[0])
        throw ScriptError("no catalogue club with the id " + ScriptText::Quote(command.words[0]));
    // The login gives a plain pointer, while the records are linked through shared ones. The user
    // is therefore looked up by id to get the shared instance that the club and a new bag refer
    // to.
    const std::shared_ptr<data::User> owner = data::DataEntry::FindInstance<data::User>(user->Id);
    auto club =
        data::DataEntry::Create<data::UserClub>(data::TableAccess::GetAvailableId(data::UserClub::StaticType()));
    // Name, type and type id are copied from the catalogue entry; only brand and model come from
    // the command. The club's own id is a new one, so the same catalogue club can be stored more
    // than once.
    club->User = owner;
    club->ClubName = *catalogue.ClubName;
    club->ClubType = catalogue.ClubType;
    club->ClubTypeId = catalogue.ClubId;
    club->Brand = command.words[1];
    club->Model = command.words[2];
    // The club is stored before the bag, so that the bag's entry refers to a club that already has
    // its record.
    if (!data::TableAccess::InsertOrUpdate(*club).Ok)
        throw ScriptError("the club could not be stored");
    const std::vector<std::shared_ptr<data::UserBag>> bags = data::DatabaseManager::GetUserBags(user->Id);
    // The first bag in the list is used. A user without bags gets a new one, which is stored
    // together with its first club at the end.
    std::shared_ptr<data::UserBag> bag = bags.empty() ? nullptr : bags.front();
    if (bag == nullptr)
    {
        bag = data::DataEntry::Create<data::UserBag>(data::TableAccess::GetAvailableId(data::UserBag::StaticType()));
        bag->User = owner;
        bag->BagName = "Bag";
    }
    data::UserClubInBag entry;
    // Cells count from 1, so a bag with three clubs puts the new one in cell 4. The bag is full
    // when this number goes beyond MaxClubs; a cell equal to MaxClubs is still allowed.
    entry.cellNum = static_cast<std::int32_t>(bag->ClubsInBag().size()) + 1;
    if (entry.cellNum > data::UserBag::MaxClubs)
        throw ScriptError("the bag is full");
    entry.Club = club;
    // This changes only the bag in memory; the InsertOrUpdate below writes it.
    bag->Clubs.push_back(entry);
    if (!data::TableAccess::InsertOrUpdate(*bag).Ok)
        throw ScriptError("the bag could not be stored");
}

void ChooseClub(const ScriptCommand& command)
{
    if (command.argument.empty())
        throw ScriptError("needs a club name");
    hud::ClubPopUpManager* popUp = RunningRangeUi().ClubPopUpManager_.Get();
    if (popUp == nullptr)
        throw ScriptError("the range has no club picker");
    // The lookup takes the whole argument, blanks included. A result without a name or without an
    // id counts as unknown.
    const simulation::ClubInfo club = simulation::Club::GetClubInfoByName(command.argument);
    if (!club.ClubName || club.ClubId.empty())
        throw ScriptError(ScriptText::Quote(command.argument) + " is no club of the catalogue (names as \"7 IRON\")");
    // The popup's pick without the popup: the club becomes current, the player's too.
    popUp->SetClub(club);
    // The current player keeps a club of their own, so it is set as well. With no current player,
    // only the picker's choice changes.
    if (simulation::PLAYER* player = popUp->GetCurrentPlayer())
        player->SetClub(club);
}

} // namespace

// Two handlers keep a reference to the driver and ask it for the host when they run, because they
// have to run frames; the driver has to outlive them. The others need only the command.
void SettingsCommands::Register(ScriptDriver& driver)
{
    driver.Register({"open-settings", "", "open the range's settings screen with the pause menu's Settings button"},
                    [&driver](const ScriptCommand&) { OpenSettings(driver.Host()); });
    driver.Register({"set-setting", "NAME VALUE",
                     "change a setting as the player does: press a list's row by position, slide a switch to 0|1, "
                     "or type a number into its field"},
                    [&driver](const ScriptCommand& command) { SetSetting(driver.Host(), command); });
    driver.Register({"expect-setting", "NAME VALUE", "fail unless the settings screen shows VALUE for NAME"},
                    [](const ScriptCommand& command)
                    {
                        const std::string value = TwoWords(command, "an item and its value");
                        // The value is cut from the argument before the settings are looked up, so
                        // a missing value is reported first.
                        ExpectEqual(command.words[0], value, ShownSetting(Settings(), command.words[0]));
                    });
    driver.Register({"expect-stored-setting", "NAME VALUE",
                     "fail unless the signed-in user's record holds VALUE for NAME (enum names, True/False)"},
                    [](const ScriptCommand& command)
                    {
                        const std::string value = TwoWords(command, "an item and its value");
                        ExpectEqual("the stored " + command.words[0], value, StoredSetting(command.words[0]));
                    });
    driver.Register({"camera-view", "NAME",
                     "press the settings' camera view list, then its row NAME (FirstPerson ... Degree45)"},
                    [](const ScriptCommand& command)
                    {
                        if (command.words.size() != 1)
                            throw ScriptError("needs a camera view");
                        engine::Dropdown* dropdown = Settings()._cameraAngleDropdown.Get();
                        // The dropdown alone would not do, since it exists while the screen is
                        // closed; the screen has to be active for its row to be pressed.
                        if (dropdown == nullptr || !Settings().IsActive())
                            throw ScriptError("the settings screen is not open (open-settings first)");
                        if (!dropdown->IsInteractable())
                            throw ScriptError("the camera view is locked in this game");
                        PickDropdownRowAt(*dropdown, CameraIndex(command.words[0]), "the camera view list");
                    });
    driver.Register({"expect-camera-view", "NAME", "fail unless the settings show the view and the camera follows it"},
                    [](const ScriptCommand& command)
                    {
                        if (command.words.size() != 1)
                            throw ScriptError("needs a camera view");
                        // An unknown name is refused here with the list of views, before it could
                        // show up as a mere difference.
                        const int expected = CameraIndex(command.words[0]);
                        const auto shown = Settings().ShownCameraAngle();
                        ExpectEqual("the camera view", command.words[0], std::string(app::EnumName(shown)));
                        const simulation::CGolfCamera* camera = RunningRangeUi().GolfCamera.Get();
                        // Without a golf camera, the comparison with the settings screen is the
                        // whole check.
                        if (camera == nullptr)
                            return;
                        using Behavior = simulation::CGolfCamera::CAMERA_BEHAVIOR;
                        // Only Degree45 has a camera behavior of its own. For each other view,
                        // such as FirstPerson or Downrange, CAMERA_STATIC_USER_PERSPECTIVE is
                        // expected, so those are told apart by the settings screen alone.
                        const bool degree45 = expected == static_cast<int>(app::CameraAngles::Degree45);
                        const Behavior wanted =
                            degree45 ? Behavior::CAMERA_45_DEGREES : Behavior::CAMERA_STATIC_USER_PERSPECTIVE;
                        // The behaviors are compared by their texts so that a failure can name
                        // both.
                        ExpectEqual("the camera", std::string(simulation::CGolfCamera::ToString(wanted)),
                                    std::string(simulation::CGolfCamera::ToString(camera->GetCurrentBehavior())));
                    });
    driver.Register({"camera-offset", "open|drag OFFSET",
                     "open the camera offset popup with the camera list's offset button, or drag its slider (0 to 1)"},
                    &CameraOffset);
    driver.Register({"expect-camera-offset", "OFFSET [STORED]",
                     "fail unless the camera's offset (and the signed-in user's stored one) is OFFSET"},
                    &ExpectCameraOffset);
    driver.Register(
        {"choose-club", "NAME", "pick the catalogue club NAME (\"7 IRON\") in the club picker, as the user does"},
        &ChooseClub);
    driver.Register({"expect-club-buttons", "TEXT", "fail unless every club button of the range shows TEXT"},
                    &ExpectClubButtons);
    driver.Register({"expect-comparisons", "A,B,...", "fail unless the club picker's comparison entries are these"},
                    &ExpectComparisons);
    driver.Register({"store-bag-club", "CLUBID BRAND MODEL",
                     "store a club of the catalogue with brand and model in the signed-in user's first bag"},
                    &StoreBagClub);
}

} // namespace app::automation
