/*
 * Gives login tests a known starting state and a way to see which user rows are stored and sent.
 * The fixture resets the static login, language and units state before it installs the recording
 * target, and resets again before it takes the target away. A test calls LogIn for its user, runs
 * the code under test and then inspects the copies the target kept.
 */
#pragma once

#include "accounts/IUserUpdateTarget.h"
#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "data/User.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace accounts::test
{

/// Records the rows `LoginManager::UpdateUser` writes and sends, as they were at that moment.
class RecordingUserTarget final : public IUserUpdateTarget
{
  public:
    struct Sent
    {
        data::User user;
        std::string token;
    };

    void InsertOrUpdate(const data::User& user) override { written.push_back(user); }
    // The token arrives as a view, so it is copied into a string that stays valid after the call.
    void SendUpdate(const data::User& user, std::string_view sessionToken) override
    {
        sent.push_back({user, std::string(sessionToken)});
    }

    std::vector<data::User> written;
    std::vector<Sent> sent;
};

/// Nobody logged in, English, guest units off, updates recorded; all of it undone afterwards.
class LoginStateTest : public ::testing::Test
{
  protected:
    LoginStateTest()
    {
        Reset();
        LoginManager::SetUserUpdateTarget(&target);
    }

    ~LoginStateTest() override
    {
        Reset();
        // The manager must let go of the pointer here, because the target member is destroyed
        // right after this body.
        LoginManager::SetUserUpdateTarget(nullptr);
    }

    /// Logs a user in as master and current user.
    std::shared_ptr<data::User> LogIn(std::string nickName, bool online, bool withSession = true)
    {
        auto user = std::make_shared<data::User>();
        user->Id = 7;
        user->NickName = nickName;
        LoginManager::SetMasterUser(user);
        LoginManager::SetCurrentUser(user);
        LoginManager::SetUserLoggedIn(true);
        LoginManager::SetInternetAvailable(online);
        // For "Ann" the token becomes "session-Ann".
        if (withSession)
            LoginManager::SetUserToken(nickName, "session-" + nickName);
        return user;
    }

    RecordingUserTarget target;

  private:
    static void Reset()
    {
        LoginManager::ClearLoginState();
        LoginManager::SetInternetAvailable(false);
        app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::English, false);
        app::UnitsConverter::Instance().ResetGuestFlags();
        app::UnitsConverter::Instance().OnUnitsChanged.Clear();
    }
};

} // namespace accounts::test
