/*
 * These tests run the user list with the dialogs that open from it: editing, adding and deleting a
 * user, renaming and choosing a colour. They press the real buttons by their path in the scene,
 * step the engine and then check widgets, row order and the navigator's current screen. A
 * recurring check is EditDialog().OnClose(), which is false while another screen lies over the
 * edit dialog and true once the dialog has its back action again. Rows exist while the list is
 * shown, so a test opens the list before it looks up or clicks a row.
 */
#include "accounts/screens/profiles/ColorItemView.h"
#include "accounts/screens/profiles/ColorPickerView.h"
#include "accounts/screens/profiles/CreateProfileNameView.h"
#include "accounts/screens/profiles/EditProfileNameView.h"
#include "accounts/screens/users/AddUserDialogView.h"
#include "accounts/screens/users/DeleteUserView.h"
#include "accounts/screens/users/EditUserDialogView.h"
#include "accounts/screens/users/UserListItem.h"
#include "accounts/screens/users/UserListView.h"
#include "accounts/screens/UserScreensTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace accounts::test
{
namespace
{

// Path from the canvas to the parent of the rows. The trailing slash lets a row name be appended
// directly.
constexpr std::string_view kRows = "UserListView/Panel/Users/Viewport/Content/";

class UserListViewTest : public UserScreensTest
{
  protected:
    UserListView& List() { return *screens.userList; }
    EditUserDialogView& EditDialog() { return *List()._editUserDialogView.Get(); }

    void Open()
    {
        ASSERT_EQ(navigator->ShowScreen<UserListView>(), &List());
        Step();
    }

    // Gives nullptr when there is no such row, which the test on hiding relies on. The other
    // callers use the result unchecked, so the row must exist there.
    engine::SceneObject* Row(const std::string& nickName)
    {
        return canvas->FindChild(std::string(kRows) + UserListItem::RowName(nickName));
    }

    // Presses the row's edit button, which toggles: a second call for the same name closes the
    // dialog, while a call for another name moves it to that user.
    void Edit(const std::string& nickName)
    {
        Click(*canvas, std::string(kRows) + UserListItem::RowName(nickName) + "/EditButton");
        Step();
    }

    bool AddButtonShown() { return List()._addNewUserButton.Get()->Owner().ActiveSelf(); }
    std::string EditError() { return EditDialog()._errorText.Get()->text; }
};

// The master and six friends fill seven rows and the add button stays. The eighth row hides it.
TEST_F(UserListViewTest, RowsFollowTheLoginAndTheFriendListAndTheAddButtonStopsAtEight)
{
    for (int i = 1; i <= 6; ++i)
        AddFriend("friend" + std::to_string(i));
    Open();
    EXPECT_EQ(List().RowCount(), 7u);
    EXPECT_TRUE(AddButtonShown());
    EXPECT_TRUE(Row("ann")->FindChild("MasterMarker")->ActiveSelf());
    EXPECT_TRUE(Row("ann")->FindChild("ActiveMarker")->ActiveSelf());
    EXPECT_FALSE(Row("friend1")->FindChild("MasterMarker")->ActiveSelf());
    // The row shows the nickname in capitals, while its object is still found under the nickname
    // as given.
    EXPECT_EQ(Row("friend1")->FindChild("UserName")->GetComponent<engine::Text>()->text, "FRIEND1");

    // The same added user reported twice gets one row.
    auto eighth = AddFriend("friend7");
    // The list has already been built, so the event is what adds the row. The second event carries
    // the same user and must be recognised as a duplicate.
    FriendManager::OnAddFriend().Invoke(eighth.get());
    FriendManager::OnAddFriend().Invoke(eighth.get());
    EXPECT_EQ(List().RowCount(), 8u);
    EXPECT_FALSE(AddButtonShown());

    // Hiding destroys the rows; showing builds them again.
    navigator->Back();
    Step();
    EXPECT_EQ(List().RowCount(), 0u);
    // The lookup goes through the scene, so it also proves that the row objects are gone and not
    // just the list's record of them.
    EXPECT_EQ(Row("friend7"), nullptr);
    Open();
    EXPECT_EQ(List().RowCount(), 8u);
}

// Each row's button holds two child objects, BeginEdit and EndEdit, of which one shows. Closing
// the dialog must switch sue's back and leave ann's as it was.
TEST_F(UserListViewTest, TheEditButtonPressedTwiceClosesTheDialogAndEveryRowReturnsToBeginEdit)
{
    AddFriend("sue");
    Open();
    Edit("sue");
    EXPECT_TRUE(EditDialog().Owner().ActiveSelf());
    EXPECT_EQ(EditDialog().User()->NickName, "sue");
    EXPECT_EQ(EditDialog()._emailText.Get()->text, "s***@example.org ");
    // Dialog and rows share a parent, so being placed next means the dialog's index is one above
    // the row's.
    EXPECT_EQ(EditDialog().Owner().SiblingIndex(), Row("sue")->SiblingIndex() + 1) << "the dialog sits under its row";
    EXPECT_TRUE(Row("sue")->FindChild("EditButton/EndEdit")->ActiveSelf());
    EXPECT_TRUE(Row("ann")->FindChild("EditButton/BeginEdit")->ActiveSelf());

    Edit("sue");
    EXPECT_FALSE(EditDialog().Owner().ActiveSelf());
    for (const char* nick : {"ann", "sue"})
    {
        EXPECT_TRUE(Row(nick)->FindChild("EditButton/BeginEdit")->ActiveSelf()) << nick;
        EXPECT_FALSE(Row(nick)->FindChild("EditButton/EndEdit")->ActiveSelf()) << nick;
    }
}

// Each press of back may close one layer. The edit dialog declines OnClose while the picker is
// open, so the same press cannot close both.
TEST_F(UserListViewTest, BackClosesTheColourPickerThenTheDialogThenTheList)
{
    Open();
    Edit("ann");
    Click(EditDialog().Owner(), "SelectColorButton");
    Step();
    ASSERT_EQ(navigator->CurrentScreen(), screens.colorPicker);
    // Declined here because the picker on top has to take the back action first.
    EXPECT_FALSE(EditDialog().OnClose());

    PressBack();
    EXPECT_FALSE(screens.colorPicker->Owner().ActiveSelf());
    EXPECT_TRUE(EditDialog().Owner().ActiveSelf());
    EXPECT_TRUE(EditDialog().OnClose());
    PressBack();
    EXPECT_FALSE(EditDialog().Owner().ActiveSelf());
    EXPECT_TRUE(List().Owner().ActiveSelf());
    PressBack();
    EXPECT_FALSE(List().Owner().ActiveSelf());
}

// The account name is set to something other than the nickname, so a lookup by account name would
// miss the remembered entry and hide the log out button.
TEST_F(UserListViewTest, LogOutShowsForAUserRememberedUnderItsNicknameNotItsAccountName)
{
    auto sue = AddFriend("sue");
    sue->SetUserName("sue.account@example.org");
    AddFriend("tom");
    LoginManager::RememberUserForAutoSwitch("sue", true);
    Open();

    Edit("sue");
    EXPECT_TRUE(EditDialog()._logOutButton.Get()->Owner().ActiveSelf());
    EXPECT_TRUE(EditDialog()._deleteButton.Get()->Owner().ActiveSelf());
    Edit("tom");
    EXPECT_FALSE(EditDialog()._logOutButton.Get()->Owner().ActiveSelf());

    // An active sub user sees delete only on itself; the buttons follow the current user.
    LoginManager::SetCurrentUser(sue);
    // The dialog still shows tom. Raising the event must refresh its buttons without the dialog
    // being opened again.
    LoginManager::OnCurrentUserChanged.Invoke();
    EXPECT_FALSE(EditDialog()._deleteButton.Get()->Owner().ActiveSelf());
    EXPECT_FALSE(EditDialog()._logOutButton.Get()->Owner().ActiveSelf()) << "tom is not remembered";
    // With sue active, the master's entry offers no deletion either.
    Edit("ann");
    EXPECT_FALSE(EditDialog()._deleteButton.Get()->Owner().ActiveSelf());
}

// Three users give the three refusals: tom has no session, sue has one but is not the current
// user, and ann is current but offline. Each leaves its own message and opens no editor.
TEST_F(UserListViewTest, RenamingIsRefusedOfflineWithoutASessionAndForAnInactiveUser)
{
    AddFriend("sue");
    AddFriend("tom", false);
    Open();
    Edit("tom");
    Click(EditDialog().Owner(), "EditButton");
    // This text is specific to the missing session. Tom is inactive as well, so the session is
    // what gets reported when both conditions apply.
    EXPECT_EQ(EditError(), "tom is not logged in. Try to log in first.");
    Edit("sue");
    Click(EditDialog().Owner(), "EditButton");
    EXPECT_EQ(EditError(), "Can't edit since sue is not an active user.");
    LoginManager::SetInternetAvailable(false);
    Edit("ann");
    Click(EditDialog().Owner(), "EditButton");
    // Compared through the localization table, so a change of wording there does not break the
    // test.
    EXPECT_EQ(EditError(), app::LocalizationManager::GetLocalizedString("MAccounts_NotAllowedOffline"));
    Click(EditDialog().Owner(), "DeleteButton");
    EXPECT_EQ(navigator->CurrentScreen(), &List()) << "no deletion offline";
    // Still true, since neither refused button has put another screen over the dialog.
    EXPECT_TRUE(EditDialog().OnClose());

    // Online and active: the editor opens over the dialog, which then stays open on back.
    LoginManager::SetInternetAvailable(true);
    Click(EditDialog().Owner(), "EditButton");
    Step();
    ASSERT_EQ(navigator->CurrentScreen(), screens.editProfileName);
    EXPECT_EQ(screens.editProfileName->_currentNameField.Get()->GetText(), "ann");
    // Disabled at first, because no new name and no password have been entered.
    EXPECT_FALSE(screens.editProfileName->_saveChangesButton.Get()->Interactable());
    PressBack();
    EXPECT_TRUE(EditDialog().Owner().ActiveSelf());
    EXPECT_TRUE(EditDialog().OnClose());
}

// Saving needs a valid name that differs from the present one and a password that is not blank. A
// wrong name gives a message, while a blank password just keeps the button off.
TEST_F(UserListViewTest, TheNameEditorEnablesSaveOnlyForANewValidNameWithAPassword)
{
    Open();
    Edit("ann");
    Click(EditDialog().Owner(), "EditButton");
    Step();
    EditProfileNameView& editor = *screens.editProfileName;
    struct Case
    {
        const char* name;
        const char* password;
        bool save;
        const char* error;
    };
    const Case cases[] = {
        {"ann.player", "secret", true, ""},
        {"ann.player", "   ", false, ""},
        {"ann", "secret", false, "MAccounts_ProfileNameLess6"},
        {"abc@defg", "secret", false, "MAccounts_ProfileCannotContain"},
        {"abc..def", "secret", false, "MAccounts_ProfileNameLetters"},
    };
    for (const Case& c : cases)
    {
        // Both fields are set before anything is checked, so values left over from the previous
        // case do not affect the result.
        editor._passwordField.Get()->SetText(c.password);
        editor._newNameField.Get()->SetText(c.name);
        EXPECT_EQ(editor._saveChangesButton.Get()->Interactable(), c.save) << c.name;
        // An empty key means no message is expected, so it is not looked up.
        const std::string error = *c.error ? app::LocalizationManager::GetLocalizedString(c.error) : "";
        EXPECT_EQ(editor._errorText.Get()->text, error) << c.name;
    }
    // A save forced past the disabled button sends nothing.
    editor._newNameField.Get()->SetText(std::string(10000, '.') + "\x01");
    // Calls the handler directly, since the button is disabled for this name. The wait panel
    // staying hidden shows that no request was started.
    editor.SaveChanges();
    EXPECT_FALSE(editor._waitPanel.Get()->ActiveSelf());
    // The present name is no change.
    master->NickName = "ann.player";
    editor._newNameField.Get()->SetText("ann.player");
    EXPECT_FALSE(editor._saveChangesButton.Get()->Interactable());
}

// While the question is open the edit dialog declines OnClose. Answering no must restore that and
// leave both the friend and the row in place.
TEST_F(UserListViewTest, ANoToTheDeletionKeepsTheRowAndGivesTheDialogBackItsBackAction)
{
    AddFriend("sue");
    Open();
    Edit("sue");
    Click(EditDialog().Owner(), "DeleteButton");
    Step();
    ASSERT_EQ(navigator->CurrentScreen(), screens.deleteUser);
    EXPECT_EQ(screens.deleteUser->_questionText.Get()->text, "Are you sure you want to delete sue?");
    EXPECT_FALSE(EditDialog().OnClose());
    Click(screens.deleteUser->Owner(), "Card/NoButton");
    Step();
    EXPECT_EQ(navigator->CurrentScreen(), &List());
    EXPECT_TRUE(EditDialog().OnClose());
    // Sue is the sole friend, hence index 0.
    EXPECT_NE(List().RowOf(FriendManager::FriendList()[0].get()), nullptr);
}

TEST_F(UserListViewTest, TheAddDialogChecksItsFieldsAndASecondPressClosesIt)
{
    Open();
    AddUserDialogView& add = *List()._addUserDialogView.Get();
    Click(List().Owner(), "Panel/AddNewUserButton");
    ASSERT_TRUE(add.Owner().ActiveSelf());
    add._userNameField.Get()->SetText("   ");
    Click(add.Owner(), "LoginButton");
    // The two fields are compared with each other: the name is blank and marked, and its colour
    // has to differ from that of the password field.
    EXPECT_NE(add._userNameField.Get()->colors.normalColor, add._passwordField.Get()->colors.normalColor)
        << "the blank name shows the error colours";
    EXPECT_FALSE(add.IsWaitingForFriend());

    LoginManager::SetInternetAvailable(false);
    // Long text with a control character and a non-ASCII letter. The field check lets it through,
    // so the message that appears is the offline one.
    add._userNameField.Get()->SetText(std::string(10000, 'x') + "\x01\xe5\x90\x8d");
    add._passwordField.Get()->SetText("secret");
    Click(add.Owner(), "LoginButton");
    EXPECT_EQ(add._errorText.Get()->text, "Internet is not available.");
    EXPECT_FALSE(add.IsWaitingForFriend());

    Click(List().Owner(), "Panel/AddNewUserButton");
    EXPECT_FALSE(add.Owner().ActiveSelf());
}

// Marks follow the pending choice at once, while the stored colour is read after Apply. The picker
// needs at least three items: ann's, sue's and a free one.
TEST_F(UserListViewTest, TheColourPickerMarksOwnAndUsedColoursAndAppliesTheChoice)
{
    auto sue = AddFriend("sue");
    ColorPickerView& picker = *screens.colorPicker;
    ASSERT_GE(picker.Items().size(), 3u);
    const engine::Color third = picker.Items()[2].Get()->ItemColor();
    // Ann takes the first free colour, sue the next.
    (void)master->Settings().GetUserColor(std::string_view("id-ann"));
    (void)master->Settings().GetUserColor(std::string_view("id-sue"));
    Open();
    Edit("ann");
    Click(EditDialog().Owner(), "SelectColorButton");
    Step();
    // Reads the two marks of an item as the pair selected, used.
    const auto marks = [&](std::size_t i)
    {
        engine::SceneObject& item = picker.Items()[i].Get()->Owner();
        return std::pair{item.FindChild("Selected")->ActiveSelf(), item.FindChild("Used")->ActiveSelf()};
    };
    EXPECT_EQ(marks(0), std::pair(true, false)) << "own colour: selected, never used";
    EXPECT_EQ(marks(1), std::pair(false, true)) << "sue's colour";
    EXPECT_EQ(marks(2), std::pair(false, false));

    picker.OnColorClick(third);
    // Ann's former colour loses its mark and does not turn into a used one, since no other user
    // holds it.
    EXPECT_EQ(marks(0), std::pair(false, false));
    EXPECT_EQ(marks(2), std::pair(true, false));
    Click(picker.Owner(), "Card/ApplyButton");
    Step();
    EXPECT_EQ(master->Settings().GetUserColor(std::string_view("id-ann")), third);
    // The dialog below the picker must show the new colour without being opened again.
    EXPECT_EQ(EditDialog()._selectColorImage.Get()->color, third);
    EXPECT_EQ(navigator->CurrentScreen(), &List()) << "applying closes the picker";
    EXPECT_TRUE(EditDialog().OnClose());
}

} // namespace
} // namespace accounts::test
