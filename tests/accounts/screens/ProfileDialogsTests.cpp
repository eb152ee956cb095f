/*
 * These tests drive the dialog that asks for a profile name and the screen that picks a profile,
 * both built headless by the shared fixture. Each test shows a view, acts on it through its
 * buttons or handlers, then reads the view's widgets, the navigator's current screen and the
 * static login state. AddFriend changes the friend list without raising an event, so a test that
 * needs the view to notice must call UpdateView, open the screen afterwards or invoke the event
 * itself. Step runs frames where a screen change has to settle before it is checked.
 */
#include "accounts/screens/profiles/CreateProfileNameView.h"
#include "accounts/screens/profiles/EnterPasswordView.h"
#include "accounts/screens/profiles/ProfileItemView.h"
#include "accounts/screens/profiles/ProfileSelectionView.h"
#include "accounts/screens/users/AddUserDialogView.h"
#include "accounts/screens/users/UserListView.h"
#include "accounts/screens/UserScreensTestSupport.h"
#include "data/web/AuthenticateCallback.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

namespace accounts::test
{
namespace
{

class CreateProfileNameTest : public UserScreensTest
{
  protected:
    CreateProfileNameView& Dialog() { return *screens.createProfileName; }
    engine::InputField& Field() { return *Dialog()._profileNameField.Get(); }
    int ended = 0;
    // Handed to ShowForUser as the completion. The count, rather than a flag, lets a test see a
    // completion that runs twice.
    std::function<void()> onEnd = [this] { ++ended; };
};

// Two separate reasons end the dialog without any input: a login name that is no address, and, in
// the second call, an address that comes with an empty password. Each runs the completion, so the
// count goes from 1 to 2.
TEST_F(CreateProfileNameTest, ANameThatIsNoEmailAddressEndsTheDialogAtOnce)
{
    Dialog().ShowForUser(master.get(), "ann", "secret", onEnd);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Dialog().Owner().ActiveSelf());
    Dialog().ShowForUser(master.get(), "ann@example.org", "", onEnd);
    EXPECT_EQ(ended, 2);
}

// Follows one dialog from opening through a refused save to its closing, because the listener and
// the kept password must be gone after the refusal although the dialog itself stays open.
TEST_F(CreateProfileNameTest, ItListensOnlyToItsOwnRenameAndForgetsThePasswordOnceSent)
{
    Dialog().ShowForUser(master.get(), "ann@example.org", "Typed-SECRET", onEnd);
    ASSERT_TRUE(Dialog().Owner().ActiveSelf());
    EXPECT_EQ(Field().GetText(), "ann");
    EXPECT_FALSE(Dialog()._saveButton.Get()->Interactable()) << "ann is too short";
    EXPECT_FALSE(Dialog().IsListening());

    // A rename elsewhere does not end the open dialog.
    LoginManager::OnUpdateNickName.Invoke();
    EXPECT_TRUE(Dialog().Owner().ActiveSelf());
    EXPECT_EQ(ended, 0);

    // Refused (offline): the reason shows, the password is gone and nothing listens any more.
    LoginManager::SetInternetAvailable(false);
    Field().SetText("ann.player");
    EXPECT_TRUE(Dialog()._saveButton.Get()->Interactable());
    Click(Dialog().Owner(), "Card/SaveButton");
    EXPECT_EQ(Dialog()._errorText.Get()->text, "Internet is not available.");
    EXPECT_FALSE(Dialog().HasKeptPassword());
    EXPECT_FALSE(Dialog().IsListening());
    EXPECT_TRUE(Dialog().Owner().ActiveSelf());

    // Closed: its completion runs once, and later renames never run it again.
    Click(Dialog().Owner(), "Card/CancelButton");
    EXPECT_EQ(ended, 1);
    // Invoked twice after closing, so a listener left behind would raise the count above 1.
    LoginManager::OnUpdateNickName.Invoke();
    LoginManager::OnUpdateNickName.Invoke();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Dialog().Owner().ActiveSelf());
}

TEST_F(CreateProfileNameTest, TheTipAndSaveFollowTheRuleWhileTyping)
{
    Dialog().ShowForUser(master.get(), "ann@example.org", "secret", onEnd);
    // Taken while the dialog is fresh, since the tip has to return to this colour once a valid
    // name is typed.
    const engine::Color normal = Dialog()._errorTip.Get()->color;
    // The first text begins with a dot and the other two contain a blank. The long one shows that
    // length does not rescue a bad character.
    for (const std::string& text : {std::string(".abcdef"), std::string(10000, 'z') + " z", std::string("abc def")})
    {
        Field().SetText(text);
        EXPECT_EQ(Dialog()._errorTip.Get()->color, Dialog()._errorTipColor) << text.substr(0, 10);
        EXPECT_FALSE(Dialog()._saveButton.Get()->Interactable());
    }
    Field().SetText("abc.def");
    EXPECT_EQ(Dialog()._errorTip.Get()->color, normal);
    EXPECT_TRUE(Dialog()._saveButton.Get()->Interactable());
    // Saving the present name ends the dialog without a request.
    Field().SetText("ann");
    // The handler is called directly because "ann" is too short for the button to be enabled, yet
    // it is the user's present name and must be accepted as no change.
    Dialog().OnSaveButtonClick();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Dialog().IsListening());
}

class ProfileSelectionTest : public UserScreensTest
{
  protected:
    ProfileSelectionView& Selection() { return *screens.profileSelection; }
    EnterPasswordView& Prompt() { return *screens.enterPassword; }

    // Shows the screen and lets it build its items. ASSERT_EQ needs a function returning void, and
    // on failure it leaves this helper, not the calling test.
    void Open()
    {
        ASSERT_EQ(navigator->ShowScreen<ProfileSelectionView>(), &Selection());
        Step();
    }

    bool AddShown() { return Selection()._addUserButton.Get()->Owner().ActiveSelf(); }
    bool NotLoggedInShown() { return Selection()._notLoggedInErrorText.Get()->Owner().ActiveSelf(); }

    // Profiles are in display order with the master at 0, followed by the friends as they were
    // added. An index past the end throws from at().
    ProfileItemView* Item(std::size_t i) { return Selection().Profiles().at(i).Get(); }
};

// The master and six friends make seven profiles, which still leaves room for the add button
// behind the last item. One more friend makes eight and hides it.
TEST_F(ProfileSelectionTest, TheAddButtonFollowsTheSeventhProfileAndHidesAtEight)
{
    for (int i = 1; i <= 6; ++i)
        AddFriend("friend" + std::to_string(i));
    Open();
    ASSERT_EQ(Selection().Profiles().size(), 7u);
    EXPECT_TRUE(AddShown());
    EXPECT_GT(Selection()._addUserButton.Get()->Owner().SiblingIndex(), Item(6)->Owner().SiblingIndex());
    EXPECT_TRUE(Item(0)->_activeLabel.Get()->ActiveSelf()) << "the master is active";
    EXPECT_FALSE(Item(1)->_activeLabel.Get()->ActiveSelf());

    AddFriend("friend7");
    // AddFriend raises no event, so the view has to be told to read the list again.
    Selection().UpdateView();
    EXPECT_EQ(Selection().Profiles().size(), 8u);
    EXPECT_FALSE(AddShown());
}

// A friend is present on purpose: the empty screen comes from the missing current user, not from
// an empty list.
TEST_F(ProfileSelectionTest, WithoutACurrentUserTheScreenIsEmpty)
{
    AddFriend("sue");
    LoginManager::SetCurrentUser(nullptr);
    Open();
    EXPECT_TRUE(Selection().Profiles().empty());
    EXPECT_FALSE(AddShown());
}

TEST_F(ProfileSelectionTest, TappingTheActiveProfileOnlyClosesTheScreen)
{
    AddFriend("sue");
    Open();
    Item(0)->OnClick();
    Step();
    EXPECT_FALSE(Selection().Owner().ActiveSelf());
    EXPECT_EQ(LoginManager::CurrentUserData(), master.get());
    EXPECT_NE(navigator->CurrentScreen(), &Prompt());
}

// Having a session from AddFriend is not enough to switch to sue; without
// RememberUserForAutoSwitch the tap leads to the password prompt.
TEST_F(ProfileSelectionTest, ASubUserThatMayNotSwitchGetsThePromptOrOfflineTheNotice)
{
    auto sue = AddFriend("sue");
    Open();
    Item(1)->OnClick();
    Step();
    ASSERT_EQ(navigator->CurrentScreen(), &Prompt());
    EXPECT_EQ(Prompt().NickName(), "sue");
    EXPECT_TRUE(Selection().Owner().ActiveSelf()) << "kept visible behind the prompt";
    navigator->Back();
    Step();

    // Offline, a profile never loaded from the service cannot be selected; one with a gender can.
    LoginManager::SetInternetAvailable(false);
    Item(1)->OnClick();
    EXPECT_TRUE(NotLoggedInShown());
    EXPECT_EQ(navigator->CurrentScreen(), &Selection());
    // The gender stands for data loaded from the service. The same tap that gave the notice now
    // opens the prompt and clears the notice.
    sue->Gender = "F";
    Item(1)->OnClick();
    EXPECT_FALSE(NotLoggedInShown());
    EXPECT_EQ(navigator->CurrentScreen(), &Prompt());
}

// The prompt waits for one nickname, so events about other users must leave it waiting, while a
// failure ends the wait with a message.
TEST_F(ProfileSelectionTest, ThePromptIgnoresEmptyPasswordsAndReadyEventsOfOthers)
{
    AddFriend("sue");
    AddFriend("tom");
    Open();
    Prompt().EnterPasswordFor("sue");
    navigator->ShowScreen<EnterPasswordView>();
    Click(Prompt().Owner(), "Card/LoginButton");
    EXPECT_FALSE(Prompt().IsWaiting()) << "an empty password starts nothing";
    EXPECT_TRUE(Prompt()._errorText.Get()->text.empty());

    // Offline the sign-in fails at once and the prompt shows why.
    LoginManager::SetInternetAvailable(false);
    Prompt()._passwordField.Get()->SetText("secret");
    Prompt().AutoLoginUser("sue");
    // The failure may arrive within the call or later. Both are accepted here, and the events
    // below are raised by hand if the prompt still waits.
    ASSERT_TRUE(Prompt().IsWaiting() || !Prompt()._errorText.Get()->text.empty());
    if (Prompt().IsWaiting())
    {
        // Index 1 is tom, because sue was added first.
        LoginManager::OnQuietUserReady.Invoke(FriendManager::FriendList()[1].get());
        EXPECT_TRUE(Prompt().IsWaiting()) << "tom's sign-in is not sue's";
        LoginManager::OnQuietUserNotReady.Invoke(data::AuthenticateCallbackError(data::AuthErrorCode::AuthError, ""));
    }
    EXPECT_FALSE(Prompt().IsWaiting());
    EXPECT_FALSE(Prompt()._errorText.Get()->text.empty());
    EXPECT_EQ(LoginManager::CurrentUserData(), master.get());
}

// Control goes from the selection screen to the user list with its add dialog open, and back again
// once a friend is reported as added.
TEST_F(ProfileSelectionTest, AddingFromHereOpensTheListsAddDialogAndComesBackWithTheNewProfile)
{
    Open();
    Click(Selection().Owner(), "Profiles/AddUserButton");
    Step();
    UserListView& list = *screens.userList;
    ASSERT_EQ(navigator->CurrentScreen(), &list);
    EXPECT_FALSE(Selection().Owner().ActiveSelf()) << "the caller is closed";
    EXPECT_TRUE(list._addUserDialogView.Get()->Owner().ActiveSelf());
    EXPECT_TRUE(list.CalledFromAddUser());

    auto sue = AddFriend("sue");
    // The friend must be in the list before the event is raised, as the returning screen builds
    // its items from that list.
    FriendManager::OnAddFriend().Invoke(sue.get());
    Step();
    EXPECT_FALSE(list.Owner().ActiveSelf());
    ASSERT_EQ(navigator->CurrentScreen(), &Selection());
    ASSERT_EQ(Selection().Profiles().size(), 2u);
    EXPECT_EQ(Item(1)->User(), sue.get());
}

// The fixture empties the store, so the first check covers a key that was not written yet.
TEST_F(ProfileSelectionTest, TheShowThisScreenKeyReadsAsShownUntilSwitchedOff)
{
    EXPECT_TRUE(ProfileSelectionView::IsSelected());
    Open();
    EXPECT_TRUE(Selection()._showThisScreenToggle.Get()->IsOn());
    Selection()._showThisScreenToggle.Get()->SetIsOn(false);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt(ProfileSelectionView::ShowProfileSelectionScreen, -1), 0);
    EXPECT_FALSE(ProfileSelectionView::IsSelected());
}

} // namespace
} // namespace accounts::test
