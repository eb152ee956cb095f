#include "accounts/screens/users/UserScreens.h"

#include "accounts/screens/profiles/ColorPickerView.h"
#include "accounts/screens/profiles/CreateProfileNameView.h"
#include "accounts/screens/profiles/EditProfileNameView.h"
#include "accounts/screens/profiles/EnterPasswordView.h"
#include "accounts/screens/profiles/ProfileSelectionView.h"
#include "accounts/screens/users/AddUserDialogView.h"
#include "accounts/screens/users/DeleteUserView.h"
#include "accounts/screens/users/EditUserDialogView.h"
#include "accounts/screens/users/UserListView.h"

namespace accounts
{

UserScreens UserScreens::Build(engine::SceneObject& canvas)
{
    UserScreens screens;
    // Sibling order is drawing order: the dialogs a screen opens come after it.
    screens.enterPassword = &EnterPasswordView::Build(canvas);
    screens.userList = &UserListView::Build(canvas);
    screens.profileSelection = &ProfileSelectionView::Build(canvas, screens.userList, screens.enterPassword);
    screens.enterPassword->Owner().SetAsLastSibling();
    screens.deleteUser = &DeleteUserView::Build(canvas);
    screens.colorPicker = &ColorPickerView::Build(canvas);
    screens.editProfileName = &EditProfileNameView::Build(canvas);
    screens.createProfileName = &CreateProfileNameView::Build(canvas);

    screens.userList->_deleteUserView = screens.deleteUser;
    if (EditUserDialogView* edit = screens.userList->_editUserDialogView.Get())
    {
        edit->_colorPickerView = screens.colorPicker;
        edit->_editProfileNameView = screens.editProfileName;
    }
    if (AddUserDialogView* add = screens.userList->_addUserDialogView.Get())
        add->_createProfileNameView = screens.createProfileName;
    return screens;
}

} // namespace accounts
