/*
 * Fixture for tests that drive the challenge setup wizard through simulated taps. Login, friends,
 * language and the selected game are process-wide state, which is reset both before and after each
 * test. Open has to come before the helpers that look up or tap something in the wizard, because
 * they go through the pointer it sets. The tapping helpers step the engine before they return, so
 * a test can check the result at once.
 */
#pragma once

#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/BlurManager.h"
#include "app/screens/ModifiedDropdown.h"
#include "app/screens/ScreenController.h"
#include "app/settings/TemporarySettings.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/User.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestSupport.h"
#include "games/challenges/setup/ChallengeOptions.h"
#include "games/challenges/setup/ChallengePlayersSelectionView.h"
#include "games/practice/free/CGameSelectManager.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace games::challenges::test
{

/// The setup wizard built on a reference-size canvas with the range's two models, nobody signed
/// in and the remembered settings of a fresh run. Taps go through the engine's input.
class ChallengeSetupTest : public engine::testing::UiTest
{
  protected:
    ChallengeSetupTest()
    {
        // Clears what an earlier test in the same process may have left, before the canvas and its
        // components are built.
        ResetState();
        engine::Screen::SetSize(1280, 720);
        canvas = &app::ShellWidgets::CreateCanvas("Canvas");
        canvas->AddComponent<app::ScreenController>();
    }
    ~ChallengeSetupTest() override { ResetState(); }

    ChallengeOptions& Open(simulation::GAME_RULES_TYPE rules)
    {
        CGameSelectManager::GameSelected = rules;
        typeModel.SetCurrentGameType(rules);
        // The wizard is built on the first call only, so the callback is attached once. A second
        // Open reuses the same object and sets it up again for the new rules.
        if (options == nullptr)
        {
            options = &ChallengeOptions::Build(*canvas);
            options->OnGameStartedCallback = [this](bool value) { started.push_back(value); };
        }
        options->Show();
        options->InitialSetUp(nullptr, &typeModel, &gameModel);
        options->NewGame();
        Step();
        return *options;
    }

    // A missing object is recorded with its path and then thrown, because a reference cannot stand
    // for nothing. The throw also keeps the caller from going on with a wrong object.
    engine::SceneObject& Find(std::string_view path) const
    {
        engine::SceneObject* object = options->Owner().FindChild(path);
        EXPECT_NE(object, nullptr) << path;
        if (object == nullptr)
            throw std::runtime_error("no object " + std::string(path));
        return *object;
    }

    /// Taps the object at `path` under the wizard's root.
    void Tap(std::string_view path)
    {
        TapOn(Find(path));
        Step();
    }

    // A mistyped path throws through Find instead of reading as hidden.
    [[nodiscard]] bool Shown(std::string_view path) const { return Find(path).ActiveInHierarchy(); }

    // Slots count from 0. The number is cast to an unsigned index, so it must not be negative.
    [[nodiscard]] app::ModifiedDropdown& Slot(int slot) const
    {
        return *options->PlayerSelection()->_playerDropdowns[static_cast<std::size_t>(slot)].Get();
    }

    /// Opens a slot's list by a tap and taps its option `option`.
    void Choose(int slot, int option)
    {
        app::ModifiedDropdown& dropdown = Slot(slot);
        TapOn(dropdown.Owner());
        Step();
        // The list is asked for only after the step that handles the first tap. An ASSERT leaves
        // just this helper, so the calling test still runs on after a failure here.
        engine::SceneObject* list = dropdown.ListObject();
        ASSERT_NE(list, nullptr) << "slot " << slot << " did not open";
        engine::SceneObject* item = FindByPrefix(*list, "Item " + std::to_string(option));
        ASSERT_NE(item, nullptr) << "slot " << slot << " has no option " << option;
        TapOn(*item);
        Step(0.5);
    }

    static std::shared_ptr<data::User> MakeUser(const std::string& nickName, const std::string& id)
    {
        auto user = std::make_shared<data::User>();
        user->NickName = nickName;
        user->MorvaneId = id;
        return user;
    }

    /// Signs in `master` with `profiles` as its sub users.
    void SignIn(const std::shared_ptr<data::User>& master, const std::vector<std::shared_ptr<data::User>>& profiles)
    {
        accounts::LoginManager::SetMasterUser(master);
        accounts::LoginManager::SetCurrentUser(master);
        accounts::LoginManager::SetUserLoggedIn(true);
        // Profiles are appended to the shared friend list, so a second SignIn in one test adds to
        // those of the first.
        for (const auto& profile : profiles)
            accounts::FriendManager::FriendList().push_back(profile);
    }

    // Called from the constructor and the destructor, so a test neither inherits this static state
    // nor passes it on. State that a new test changes globally belongs here too.
    static void ResetState()
    {
        accounts::LoginManager::ClearLoginState();
        accounts::FriendManager::ResetFriendManager();
        accounts::LoginManager::TemporarySettings() = app::TemporarySettings{};
        app::BlurManager::Reset();
        app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::English, false);
        CGameSelectManager::GameSelected = simulation::GAME_RULES_TYPE::None;
    }

    engine::SceneObject* canvas = nullptr;
    // Null until the first Open. The fixture refers to the wizard and does not delete it.
    ChallengeOptions* options = nullptr;
    // Handed to the wizard by address, which is why the two models are members and not locals of
    // Open.
    simulation::GameTypeModel typeModel;
    simulation::GameModel gameModel;
    // One entry for each call of the wizard's start callback, in order, so a test can check both
    // the number of starts and their values.
    std::vector<bool> started;

  private:
    // Searches depth first in child order; the root itself is not tested. A name matches if it
    // equals the prefix or goes on with a colon, so "Item 1" finds "Item 1" and "Item 1: Ann" but
    // not "Item 10".
    static engine::SceneObject* FindByPrefix(engine::SceneObject& root, const std::string& prefix)
    {
        for (engine::SceneObject* child : root.Children())
        {
            const std::string& name = child->Name();
            if (name == prefix || name.rfind(prefix + ":", 0) == 0)
                return child;
            if (engine::SceneObject* found = FindByPrefix(*child, prefix))
                return found;
        }
        return nullptr;
    }
};

} // namespace games::challenges::test
