/*
 * Signs users in and out from a script and checks who is signed in. A sign-in goes on over several
 * frames, so login starts it and then runs frames until LoginManager's events and flags report an
 * outcome, within a time limit. The checks wait in the same way for the internet state or the
 * expected name, while logout makes its call and returns. Failures are thrown as ScriptError.
 */
#include "shell/automation/accounts/AccountCommands.h"

#include "accounts/LoginManager.h"
#include "data/DatabaseManager.h"
#include "data/User.h"
#include "shell/AppHost.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <chrono>
#include <optional>
#include <string>

namespace app::automation
{

namespace
{

// Limits each wait, not a whole command: login can spend it twice, first on an attempt already
// under way and then on its own, 120 seconds in all.
constexpr int kLoginWaitSeconds = 60;

// The name that expect-user compares with. No login, a null user and an empty nickname all read as
// Guest.
std::string CurrentName()
{
    const data::User* user =
        accounts::LoginManager::IsUserLoggedIn() ? accounts::LoginManager::CurrentUserData() : nullptr;
    return user != nullptr && !user->NickName.empty() ? user->NickName : "Guest";
}

} // namespace

void AccountCommands::Register(ScriptDriver& driver)
{
    driver.Register({"login", "NAME PASSWORD [remember]",
                     "sign NAME in against the account service (offline from the database), waiting for the result"},
                    [&driver](const ScriptCommand& command)
                    {
                        const auto& words = command.words;
                        // Words are split at blanks, so neither the name nor the password can
                        // contain one. A third word has to be exactly 'remember'.
                        if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && words[2] != "remember"))
                            throw ScriptError("needs NAME PASSWORD [remember]");
                        if (!data::DatabaseManager::IsReady())
                            throw ScriptError("the database is not ready (wait-database first)");
                        // An attempt already under way is waited out first, because its events
                        // would otherwise be taken for the result of the attempt started below.
                        if (accounts::LoginManager::IsLoggingIn() &&
                            !driver.Host().RunFramesAndWaitUntil(kLoginWaitSeconds,
                                                          [] { return !accounts::LoginManager::IsLoggingIn(); }))
                            throw ScriptError("another sign-in did not end");
                        std::string failure;
                        bool failed = false;
                        // A master's sign-in ends once its friends are reconciled and its session
                        // started; a sub user's when its own attempt ends.
                        bool completed = accounts::LoginManager::IsUserLoggedIn();
                        // Both subscriptions are made before AuthenticateUser(), so an outcome
                        // raised during that call is not missed.
                        const auto onFail = accounts::LoginManager::OnUserLogInFail.Subscribe(
                            [&](data::AuthErrorCode, const std::string& message)
                            {
                                failed = true;
                                failure = message;
                            });
                        const auto onComplete =
                            accounts::LoginManager::OnUserLogInComplete.Subscribe([&] { completed = true; });
                        accounts::LoginManager::AuthenticateUser(words[0], words[1], words.size() == 3);
                        // A failure ends the wait at once, while success also needs the logging-in
                        // flag to clear. Since completed starts out true when someone is already
                        // signed in, it cannot show by itself that the new attempt is over.
                        const bool ended = driver.Host().RunFramesAndWaitUntil(
                            kLoginWaitSeconds, [&]
                            { return failed || (completed && !accounts::LoginManager::IsLoggingIn()); });
                        // The handlers write to locals of this command, so they have to be removed
                        // before any of the throws below can leave it.
                        accounts::LoginManager::OnUserLogInFail.Unsubscribe(onFail);
                        accounts::LoginManager::OnUserLogInComplete.Unsubscribe(onComplete);
                        if (!ended)
                            throw ScriptError("the sign-in of " + ScriptText::Quote(words[0]) + " did not end");
                        // The signed-in flag is not enough alone: with an earlier user still
                        // signed in, it can be true after a failed attempt.
                        if (failed || !accounts::LoginManager::IsUserLoggedIn())
                            throw ScriptError("the sign-in of " + ScriptText::Quote(words[0]) + " failed: " + failure);
                    });
    driver.Register({"wait-online", "[yes|no] [SECONDS]",
                     "run frames until the login's internet check reports online (no: offline), up to 20 seconds "
                     "of frames and of real time by default"},
                    [&driver](const ScriptCommand& command)
                    {
                        const auto& words = command.words;
                        // Walks over the optional words. For 'no 5' it moves past 'no', then past
                        // '5', and ends at 2, the number of words; for '5' alone online stays true
                        // and it ends at 1.
                        std::size_t next = 0;
                        bool online = true;
                        if (next < words.size() && (words[next] == "yes" || words[next] == "no"))
                            online = words[next++] == "yes";
                        std::optional<double> seconds = 20.0;
                        if (next < words.size())
                            seconds = ScriptText::ParseSeconds(words[next++]);
                        // Catches a bad number and left-over words alike: 'yes 5 6' stops at 2 of
                        // 3 words.
                        if (!seconds || next != words.size())
                            throw ScriptError("needs [yes|no] and a number of seconds from 0 to 86400 (a day), got " +
                                              ScriptText::Quote(command.argument));
                        // The check answers in real time, however fast the frames run.
                        if (!driver.Host().RunFramesAndWaitUntil(
                                *seconds, [online] { return accounts::LoginManager::IsInternetAvailable() == online; }))
                            throw ScriptError(online ? "the internet check did not report online"
                                                     : "the internet check still reports online");
                    });
    driver.Register({"logout", "", "sign every user out"},
                    [](const ScriptCommand&) { accounts::LoginManager::LogOut(); });
    driver.Register({"expect-user", "NAME|Guest", "the signed-in profile is NAME (Guest: nobody is signed in)"},
                    [&driver](const ScriptCommand& command)
                    {
                        if (command.argument.empty())
                            throw ScriptError("needs a name or Guest");
                        // An automatic login at start-up may still be starting or under way.
                        const std::string& expected = command.argument;
                        (void)driver.Host().RunFramesAndWaitUntil(
                            kLoginWaitSeconds, [&expected]
                            { return !accounts::LoginManager::IsLoggingIn() && CurrentName() == expected; });
                        // The result of the wait is dropped because the name read here decides. On
                        // a timeout the message can then say who is signed in, though a wrong user
                        // costs the full wait first.
                        const std::string current = CurrentName();
                        if (current != command.argument)
                            throw ScriptError("the user is " + ScriptText::Quote(current) + ", not " +
                                              ScriptText::Quote(command.argument));
                    });
}

} // namespace app::automation
