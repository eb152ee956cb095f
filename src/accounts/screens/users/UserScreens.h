#pragma once

namespace engine
{
class SceneObject;
}

namespace accounts
{

class AddUserDialogView;
class ColorPickerView;
class CreateProfileNameView;
class DeleteUserView;
class EditProfileNameView;
class EnterPasswordView;
class ProfileSelectionView;
class UserListView;

/// The user list, the profile selection and the dialogs they open, built together and wired to
/// each other, as screens of the navigator on `canvas`.
struct UserScreens
{
    UserListView* userList = nullptr;
    ProfileSelectionView* profileSelection = nullptr;
    EnterPasswordView* enterPassword = nullptr;
    DeleteUserView* deleteUser = nullptr;
    ColorPickerView* colorPicker = nullptr;
    EditProfileNameView* editProfileName = nullptr;
    CreateProfileNameView* createProfileName = nullptr;

    /// Builds every screen hidden; call before the navigator on `canvas` wakes.
    static UserScreens Build(engine::SceneObject& canvas);
};

} // namespace accounts
