/*
 * Drives the registration and about screens from a script and checks the controls on them. Opening
 * the registration depends on where it starts: from the login screen the view is started directly,
 * while from the profile selection or the user list the script presses through the add button and
 * the add-user dialog, using ProfileCommands to bring up the first screen if needed. Both ways end
 * in the same wait for the registration to show and finish its slide. The other commands look up a
 * control or text by path or content and either check it once or run frames through RunUntil until
 * it fits.
 */
#include "shell/automation/accounts/RegistrationCommands.h"

#include "accounts/screens/about/AboutScreenView.h"
#include "accounts/screens/login/LoginScreenView.h"
#include "accounts/screens/profiles/ProfileSelectionView.h"
#include "accounts/screens/registration/RegistrationView.h"
#include "accounts/screens/users/AddUserDialogView.h"
#include "accounts/screens/users/UserListView.h"
#include "app/screens/ScreenController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "shell/AppHost.h"
#include "shell/automation/accounts/ProfileCommands.h"
#include "shell/automation/driver/DropdownPress.h"
#include "shell/automation/driver/InterfaceProbe.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace app::automation
{

namespace
{

/// Frames for a panel's slide to end (0.5 s at the target frame rate, and a little more).
constexpr double kSlideSeconds = 0.6;
/// How long a screen takes at most to come in after its button.
constexpr double kOpenSeconds = 3.0;

// Turns a missing object into a ScriptError, so callers can use the result without a null check.
engine::SceneObject& Find(const std::string& path)
{
    engine::SceneObject* object = InterfaceProbe::FindByPath(path);
    if (object == nullptr)
        throw ScriptError("no object " + ScriptText::Quote(path));
    return *object;
}

// Compares the whole list of words and not just the first, so "login" is accepted but "login now"
// is refused. No word at all means the login screen.
accounts::eStartCreatingAccountFrom ParseOrigin(const ScriptCommand& command)
{
    if (command.words.empty() || command.words == std::vector<std::string>{"login"})
        return accounts::eStartCreatingAccountFrom::LoginScreen;
    if (command.words == std::vector<std::string>{"profile-selection"})
        return accounts::eStartCreatingAccountFrom::ProfileSelectionPanel;
    if (command.words == std::vector<std::string>{"user-list"})
        return accounts::eStartCreatingAccountFrom::UserList;
    throw ScriptError("needs login, profile-selection or user-list, got " + ScriptText::Quote(command.argument));
}

/// Whether a screen (or a dialog, shown while active) is on show.
template <typename Screen> bool IsOnShow(const Screen& screen)
{
    // Decided at compile time: a type with IsHidden must also not be hidden, while a type without
    // it, such as a dialog, is judged by being active alone. The same helpers can therefore serve
    // both kinds.
    if constexpr (requires { screen.IsHidden(); })
        if (screen.IsHidden())
            return false;
    return screen.Owner().ActiveInHierarchy();
}

// Goes through all objects of the type, so a hidden copy found first does not mask another copy
// that is on show.
template <typename Screen> bool IsShown()
{
    for (const Screen* screen : engine::SceneObject::FindObjectsOfType<Screen>())
        if (IsOnShow(*screen))
            return true;
    return false;
}

/// Presses the button named `name` on the shown screen of type `Screen`.
template <typename Screen> void PressOn(const std::string& name, const std::string& what)
{
    // Screens not on show are passed over, so a button of the same name on a hidden copy is not
    // pressed. The first match ends the search. A shown screen without such a button leads to the
    // same error as no shown screen.
    for (Screen* screen : engine::SceneObject::FindObjectsOfType<Screen>())
    {
        if (!IsOnShow(*screen))
            continue;
        // The "template" keyword is required here because the type of the screen depends on the
        // template parameter; without it the "<" would be read as a comparison.
        for (engine::Button* button : screen->Owner().template GetComponentsInChildren<engine::Button>(false))
            if (button->Owner().Name() == name)
            {
                Pointer::Press(button->Owner(), what);
                return;
            }
    }
    throw ScriptError(what + " is not shown");
}

/// The registration: from the profile selection or the user list as a person reaches it (their
/// add button, then the add-user dialog's sign-up); from the login screen as its button opens it.
void OpenRegistration(ScriptDriver& driver, accounts::eStartCreatingAccountFrom origin)
{
    AppHost& host = driver.Host();
    if (origin == accounts::eStartCreatingAccountFrom::LoginScreen)
    {
        // Online, the login screen's create-account button leads to the web site's registration;
        // the in-app pages are reached by a person only offline there. They are opened here as
        // the login screen opens them, so that their pages can be driven online.
        if (!IsShown<accounts::LoginScreenView>())
            throw ScriptError("the login screen is not shown");
        // A scene may have no screen controller; that case and a controller that yields no view
        // both end in the error below.
        auto* view = ScreenController::Instance() != nullptr
                         ? ScreenController::Instance()->NeedCopyOfScreen<accounts::RegistrationView>("")
                         : nullptr;
        if (view == nullptr)
            throw ScriptError("this scene has no registration screen");
        view->AccountRegistrationStart(nullptr, origin);
    }
    else
    {
        // ParseOrigin yields three origins and the login screen was handled above, so here
        // anything but the profile selection means the user list.
        const bool fromProfiles = origin == accounts::eStartCreatingAccountFrom::ProfileSelectionPanel;
        // The way through the profile panel is taken only when the starting screen is not up yet,
        // so a script may open it beforehand and go on from there.
        if (fromProfiles && !IsShown<accounts::ProfileSelectionView>())
            ProfileCommands::OpenFromProfilePanel(driver, "LoggedInPanel/SwitchUserButton",
                                                  &IsShown<accounts::ProfileSelectionView>, "profile selection");
        if (!fromProfiles && !IsShown<accounts::UserListView>())
            ProfileCommands::OpenFromProfilePanel(driver, "LoggedInPanel/ManageUsersButton",
                                                  &IsShown<accounts::UserListView>, "user list");
        if (fromProfiles)
            PressOn<accounts::ProfileSelectionView>("AddUserButton", "the profile selection's add button");
        else
            PressOn<accounts::UserListView>("AddNewUserButton", "the user list's add button");
        // PressOn looks once and throws if the dialog is not there, so the dialog must be on show
        // before its sign-up button is pressed.
        if (!host.RunFramesUntil(kOpenSeconds, &IsShown<accounts::AddUserDialogView>))
            throw ScriptError("the add button opened no add-user dialog");
        PressOn<accounts::AddUserDialogView>("SignUpButton", "the add-user dialog's sign-up button");
    }
    // Both ways in meet here. Neither the direct start nor the sign-up press is taken as proof;
    // the command succeeds only once a registration view is really on show.
    if (!host.RunFramesUntil(kOpenSeconds, &IsShown<accounts::RegistrationView>))
        throw ScriptError("no registration screen opened");
    // The registration slides in before its fields are pressed.
    host.RunFrames(host.FramesFor(kSlideSeconds));
}

void Choose(const ScriptCommand& command)
{
    // At least two words rather than exactly two, because an option may itself consist of several
    // words, as in "New Zealand".
    if (command.words.size() < 2)
        throw ScriptError("needs PATH OPTION");
    PickDropdownRowAt(command.words[0], command.argument.substr(command.argument.find(command.words[1])));
}

/// Whether the control at the command's PATH is usable, and whether "yes" was asked.
std::pair<bool, bool> Usable(const ScriptCommand& command)
{
    // A word other than yes or no is refused here, so further down "not yes" can safely be read as
    // "no".
    if (command.words.size() != 2 || (command.words[1] != "yes" && command.words[1] != "no"))
        throw ScriptError("needs PATH yes|no");
    auto* control = Find(command.words[0]).GetComponent<engine::Selectable>();
    if (control == nullptr)
        throw ScriptError(ScriptText::Quote(command.words[0]) + " is no control");
    // The first value is the state now, the second the state asked for. A control counts as usable
    // only if it is both active and interactable; one that accepts input but sits in an inactive
    // panel is reported as not usable.
    return {control->Owner().ActiveInHierarchy() && control->IsInteractable(), command.words[1] == "yes"};
}

// Checks once, without running frames. It is also what wait-usable calls after its time is over,
// so both commands report a wrong state in the same words.
void ExpectUsable(const ScriptCommand& command)
{
    const auto [usable, wanted] = Usable(command);
    if (usable != wanted)
        throw ScriptError(ScriptText::Quote(command.words[0]) + (usable ? " is usable" : " is not usable"));
}

// Writes a colour as eight upper-case digits in the order red, green, blue, alpha, the form that
// ExpectColor compares against.
std::string Hex(const engine::Color& color)
{
    const auto byte = [](float value) {
        // Clamps to 0..255 and rounds to the nearest whole number: 0.5 gives 127.5 + 0.5 = 128,
        // written as 80. The clamp keeps each channel at two digits, so the text has a fixed
        // length.
        return static_cast<unsigned>(value <= 0.0f ? 0.0f : value >= 1.0f ? 255.0f : value * 255.0f + 0.5f);
    };
    char text[16];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
    return text;
}

void ExpectColor(const ScriptCommand& command)
{
    // All eight digits are needed, alpha included; a six-digit colour is refused instead of being
    // taken as opaque.
    if (command.words.size() != 2 || command.words[1].size() != 8)
        throw ScriptError("needs PATH RRGGBBAA");
    auto* graphic = Find(command.words[0]).GetComponent<engine::Graphic>();
    if (graphic == nullptr)
        throw ScriptError(ScriptText::Quote(command.words[0]) + " draws nothing");
    // The colour is read once, so a graphic that is still fading is compared in its state at that
    // moment. Let the fade end before using the command.
    const std::string shown = Hex(graphic->color);
    std::string expected = command.words[1];
    // Hex writes upper-case digits, so the expected value is brought to the same case and scripts
    // may write either.
    for (char& c : expected)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (shown != expected)
        throw ScriptError(ScriptText::Quote(command.words[0]) + " is coloured " + shown + ", not " + expected);
}

/// Runs frames until the condition holds or `limit` of real time has passed: answers of the
/// account service take real time, however fast the frames run.
bool RunUntil(AppHost& host, const std::function<bool()>& condition,
              std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    // A steady clock does not jump when the system time is changed, so the limit keeps its length.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds succeeds without running
    // a frame, and one that comes true in the last frame still counts even if that frame went past
    // the deadline.
    while (!condition())
    {
        // A host that has quit ends the wait at once instead of letting it spin until the
        // deadline.
        if (std::chrono::steady_clock::now() > deadline || host.IsQuit())
            return false;
        host.RunFrames(1);
    }
    return true;
}

// Matches an element's whole text, not a part of it. This overload takes a text, while the
// template of the same name takes a screen type.
bool IsShown(const std::string& text)
{
    const auto texts = InterfaceProbe::ShownTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

// The handlers hold the driver by reference, so it must stay alive and in place for as long as its
// commands can run.
void RegistrationCommands::Register(ScriptDriver& driver)
{
    driver.Register({"open-registration", "[login|profile-selection|user-list]",
                     "open the registration as the login screen does (opened directly: online its button leads to "
                     "the web site), or by presses from the profile selection or the user list (add, then sign up)"},
                    [&driver](const ScriptCommand& command) { OpenRegistration(driver, ParseOrigin(command)); });
    driver.Register({"open-about", "", "open the about screen with the profile panel's About button"},
                    [&driver](const ScriptCommand&)
                    {
                        // One test serves twice: it skips the presses when the about screen is
                        // already up, and it tells OpenFromProfilePanel when to stop waiting.
                        const auto shown = []
                        {
                            const auto* about = engine::SceneObject::FindObjectOfType<accounts::AboutScreenView>();
                            return about != nullptr && !about->IsHidden() && about->Owner().ActiveInHierarchy();
                        };
                        if (!shown())
                            ProfileCommands::OpenFromProfilePanel(driver, "AboutButton", shown, "about screen");
                    });
    driver.Register({"choose", "PATH OPTION", "press the dropdown at PATH, then its list's row OPTION"},
                    [](const ScriptCommand& command) { Choose(command); });
    driver.Register({"wait-no-text", "TEXT", "run frames until no active text element shows TEXT (20 s at most)"},
                    [&driver](const ScriptCommand& command)
                    {
                        if (command.argument.empty())
                            throw ScriptError("needs a text");
                        // A text that is not on show to begin with lets the command succeed at
                        // once. To see a message come and go, wait for it to appear first.
                        if (!RunUntil(driver.Host(), [&] { return !IsShown(command.argument); }))
                            throw ScriptError("a text on show still reads " + ScriptText::Quote(command.argument));
                    });
    driver.Register({"wait-usable", "PATH yes|no", "run frames until the control at PATH is (or is not) usable"},
                    [&driver](const ScriptCommand& command)
                    {
                        (void)Usable(command);
                        // The control is looked up again on each round, so it may be rebuilt
                        // during the wait, but a round in which it is missing ends the command
                        // with an error. After a timeout, ExpectUsable looks once more: it throws
                        // with the current state, or lets the command pass if the state has just
                        // become right.
                        if (!RunUntil(driver.Host(), [&] { return Usable(command).first == Usable(command).second; }))
                            ExpectUsable(command);
                    });
    driver.Register({"expect-usable", "PATH yes|no", "fail unless the control at PATH is (or is not) usable"},
                    [](const ScriptCommand& command) { ExpectUsable(command); });
    driver.Register({"expect-color", "PATH RRGGBBAA", "fail unless the graphic at PATH has that colour"},
                    [](const ScriptCommand& command) { ExpectColor(command); });
}

} // namespace app::automation
