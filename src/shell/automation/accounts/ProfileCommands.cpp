/*
 * Lets a script reach the user list and the profile selection by pressing the buttons a person
 * would press, and then check what the accounts hold. The open commands go through Open, which
 * insists on a signed-in user, stops early when the screen is already up, and otherwise hands its
 * own IsShown test to OpenFromProfilePanel as the sign that the screen has come in. The wait
 * commands run frames until a condition holds or their time is over. A step that cannot be done
 * ends its command with a ScriptError, and nothing is remembered here between commands.
 */
#include "shell/automation/accounts/ProfileCommands.h"

#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "accounts/screens/profiles/ProfileSelectionView.h"
#include "accounts/screens/users/UserListView.h"
#include "data/User.h"
#include "engine/scene/SceneObject.h"
#include "shell/AppHost.h"
#include "shell/automation/driver/InterfaceProbe.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace app::automation
{

namespace
{

/// How long a screen takes at most to come in after its button.
constexpr double kOpenSeconds = 3.0;

/// Presses the object at `path` (named `what`) as a tap does.
void PressAt(const std::string& path, std::string_view what)
{
    // The object is looked up at the moment of the press, so a screen that builds its buttons late
    // must have had its frames before this is called.
    engine::SceneObject* object = InterfaceProbe::FindByPath(path);
    if (object == nullptr)
        throw ScriptError(std::string(what) + " is not in this scene (" + ScriptText::Quote(path) + ")");
    Pointer::Press(*object, what);
}

// Looks at one object of the type and wants all three: it exists, it is not hidden, and it is
// active in the hierarchy. It takes no arguments, so its address can serve directly as the
// condition that OpenFromProfilePanel waits for.
template <typename Screen> bool IsShown()
{
    const Screen* screen = engine::SceneObject::FindObjectOfType<Screen>();
    return screen != nullptr && !screen->IsHidden() && screen->Owner().ActiveInHierarchy();
}

/// The signed-in user's screen behind the profile panel's `button`, unless it is shown already.
template <typename Screen> void Open(ScriptDriver& driver, const char* button, const char* what)
{
    // The sign-in is checked before the screen, so the command is refused for a signed-out user
    // even if the screen happens to be on show.
    if (!accounts::LoginManager::IsUserLoggedIn())
        throw ScriptError(std::string("nobody is signed in: the ") + what + " opens only for a signed-in account");
    if (IsShown<Screen>())
        return;
    ProfileCommands::OpenFromProfilePanel(driver, button, &IsShown<Screen>, what);
}

// Finds a user by exact, case-sensitive nickname, the master first and then the friends. Returns
// null when nobody matches. The pointer is borrowed from the accounts, so use it at once and do
// not keep it while frames run, since the friend list can change meanwhile.
data::User* FindUser(const std::string& nickName)
{
    if (data::User* master = accounts::LoginManager::MasterUser(); master != nullptr && master->NickName == nickName)
        return master;
    for (const auto& user : accounts::FriendManager::FriendList())
        if (user != nullptr && user->NickName == nickName)
            return user.get();
    return nullptr;
}

// Makes two colour codes comparable whatever case they were written in: "ff8800" and "FF8800" both
// become "FF8800".
std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

void ProfileCommands::OpenFromProfilePanel(ScriptDriver& driver, const char* button, const std::function<bool()>& shown,
                                           const char* what)
{
    const std::string panel = "MainMenuCanvas/PlayerProfileView/Panel";
    // Only a panel that is missing or inactive needs the header's button; with the panel up, the
    // press on the header is left out and the panel's own button is pressed straight away.
    const engine::SceneObject* shownPanel = InterfaceProbe::FindByPath(panel);
    if (shownPanel == nullptr || !shownPanel->ActiveInHierarchy())
    {
        PressAt("MainMenuCanvas/Header/ProfileButton", "the header's profile button");
        // The frame gives the panel a chance to come in before a button inside it is looked up and
        // pressed.
        driver.Host().RunFrames(1);
    }
    PressAt(panel + "/" + button, std::string("the profile panel's ") + what + " button");
    // The wait ends as soon as the condition holds, so the three seconds are spent in full only
    // when the screen fails to open.
    if (!driver.Host().RunFramesUntil(kOpenSeconds, shown))
        throw ScriptError(std::string("the profile panel's button opened no ") + what);
    // The rows a screen rebuilds on showing replace the old ones at the end of the frame.
    driver.Host().RunFrames(2);
}

void ProfileCommands::Register(ScriptDriver& driver)
{
    driver.Register({"open-users", "", "open the user list with the profile panel's manage-users button"},
                    [&driver](const ScriptCommand&)
                    { Open<accounts::UserListView>(driver, "LoggedInPanel/ManageUsersButton", "user list"); });
    driver.Register({"open-profiles", "", "open the profile selection with the profile panel's switch-user button"},
                    [&driver](const ScriptCommand&)
                    { Open<accounts::ProfileSelectionView>(driver, "LoggedInPanel/SwitchUserButton", "profile selection"); });
    driver.Register({"wait-closed", "PATH [SECONDS]",
                     "run frames until the object at PATH is switched off (60 seconds at most by default)"},
                    [&driver](const ScriptCommand& command)
                    {
                        if (command.words.empty() || command.words.size() > 2)
                            throw ScriptError("needs PATH [SECONDS]");
                        // Without a second word the limit is 60 seconds. A second word that does
                        // not parse leaves the optional empty and is refused below, rather than
                        // falling back to the default.
                        const auto seconds = command.words.size() == 2 ? ScriptText::ParseSeconds(command.words[1])
                                                                       : std::optional<double>(60.0);
                        if (!seconds)
                            throw ScriptError("needs a number of seconds");
                        const std::string& path = command.words[0];
                        const auto closed = [&path]
                        {
                            // Looked up again on each check, because the object may be destroyed
                            // while frames run and a kept pointer would then dangle. An object
                            // that can no longer be found counts as closed, just like an inactive
                            // one.
                            const engine::SceneObject* object = InterfaceProbe::FindByPath(path);
                            return object == nullptr || !object->ActiveInHierarchy();
                        };
                        if (!driver.Host().RunFramesUntil(*seconds, closed))
                            throw ScriptError(ScriptText::Quote(path) + " is still shown");
                    });
    driver.Register({"wait-friend", "NICKNAME [SECONDS]",
                     "run frames until NICKNAME is among the master's friends (60 seconds at most by default)"},
                    [&driver](const ScriptCommand& command)
                    {
                        if (command.words.empty() || command.words.size() > 2)
                            throw ScriptError("needs NICKNAME [SECONDS]");
                        const auto seconds = command.words.size() == 2 ? ScriptText::ParseSeconds(command.words[1])
                                                                       : std::optional<double>(60.0);
                        if (!seconds)
                            throw ScriptError("needs a number of seconds");
                        const std::string& nickName = command.words[0];
                        if (!driver.Host().RunFramesUntil(*seconds, [&nickName] { return FindUser(nickName) != nullptr; }))
                            throw ScriptError(ScriptText::Quote(nickName) + " did not become a friend");
                        driver.Host().RunFrames(2);
                    });
    driver.Register({"expect-profile-color", "NICKNAME RRGGBB",
                     "the master's settings keep colour RRGGBB for the signed-in user NICKNAME"},
                    [](const ScriptCommand& command)
                    {
                        if (command.words.size() != 2)
                            throw ScriptError("needs NICKNAME RRGGBB");
                        const data::User* master = accounts::LoginManager::MasterUser();
                        // The nickname has to be turned into a user first, because the colours are
                        // stored under the user's id and not under the name.
                        const data::User* user = FindUser(command.words[0]);
                        if (master == nullptr || user == nullptr)
                            throw ScriptError(ScriptText::Quote(command.words[0]) + " is not signed in here");
                        const auto& colors = master->Settings().ColoredUser();
                        const auto found = std::find_if(colors.begin(), colors.end(), [&](const auto& entry)
                                                        { return entry.first == user->MorvaneId; });
                        // A user without an entry reads "none" in lower case. The expected word is
                        // upper-cased before the comparison, so it can never equal this and a
                        // missing colour always fails the check.
                        const std::string stored = found != colors.end() ? Upper(found->second) : "none";
                        if (stored != Upper(command.words[1]))
                            throw ScriptError("the colour of " + ScriptText::Quote(command.words[0]) + " is " +
                                              stored + ", not " + ScriptText::Quote(command.words[1]));
                    });
}

} // namespace app::automation
