/*
 * This fixture gives each user screen test a canvas with the built screens, a navigator and a
 * signed-in master, and offers helpers to add friends and press buttons. Much of the state behind
 * the screens is static, so it is reset in both the constructor and the destructor to keep tests
 * independent of their order. Tests reach the views through the screens member and change the
 * login state directly.
 */
#pragma once

#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "accounts/screens/users/UserScreens.h"
#include "accounts/LoginTestSupport.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/BlurManager.h"
#include "app/screens/ScreenController.h"
#include "data/User.h"
#include "engine/EngineTestSupport.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"

#include <memory>
#include <string>

namespace accounts::test
{

/// The user screens on a canvas with its navigator, a master "ann" signed in online, and no
/// friends yet; the login state, the friend list and the store are emptied before and after.
class UserScreensTest : public engine::testing::EngineTest
{
  protected:
    // The order counts: old state is cleared first, the update target is registered before the
    // login state is filled, and the last step lets the new screens start.
    UserScreensTest()
    {
        ResetState();
        LoginManager::SetUserUpdateTarget(&target);
        canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        screens = UserScreens::Build(*canvas);
        navigator = canvas->AddComponent<app::ScreenController>();
        master = MakeUser("ann", "id-ann");
        LoginManager::SetMasterUser(master);
        LoginManager::SetCurrentUser(master);
        LoginManager::SetUserLoggedIn(true);
        LoginManager::SetInternetAvailable(true);
        LoginManager::SetUserToken("ann", "session-ann");
        Step();
    }

    // The target is a member that ends with the fixture, so the static manager must let go of its
    // address here.
    ~UserScreensTest() override
    {
        ResetState();
        LoginManager::SetUserUpdateTarget(nullptr);
    }

    static std::shared_ptr<data::User> MakeUser(const std::string& nickName, const std::string& id)
    {
        auto user = std::make_shared<data::User>();
        user->NickName = nickName;
        user->MorvaneId = id;
        user->SetEmail(nickName + "@example.org");
        return user;
    }

    /// A sub user in the friend list, signed in (with a session) unless told otherwise.
    std::shared_ptr<data::User> AddFriend(const std::string& nickName, bool signedIn = true)
    {
        auto user = MakeUser(nickName, "id-" + nickName);
        // No event is raised, so screens already open do not learn of the friend from this.
        FriendManager::FriendList().push_back(user);
        if (signedIn)
            LoginManager::SetUserToken(nickName, "session-" + nickName);
        return user;
    }

    // Invokes the button's event directly instead of simulating a pointer. A wrong path fails with
    // the path in the message.
    static void Click(engine::SceneObject& root, std::string_view path)
    {
        engine::SceneObject* object = root.FindChild(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->onClick.Invoke();
    }

    void PressBack()
    {
        GetEngine().Input().PressBack();
        // The press is queued input, so a frame has to run before a screen can react to it.
        Step(0.1);
    }

    RecordingUserTarget target;
    engine::SceneObject* canvas = nullptr;
    UserScreens screens;
    app::ScreenController* navigator = nullptr;
    std::shared_ptr<data::User> master;

  private:
    // Leaves the state offline and in English. Several tests compare English texts literally, so
    // the language must not carry over from another test.
    static void ResetState()
    {
        LoginManager::ClearLoginState();
        LoginManager::SetInternetAvailable(false);
        FriendManager::ResetFriendManager();
        app::BlurManager::Reset();
        engine::KeyValueStore::Instance().DeleteAll();
        app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::English, false);
    }
};

} // namespace accounts::test
