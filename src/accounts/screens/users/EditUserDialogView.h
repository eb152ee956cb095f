#pragma once

#include "accounts/UserDialogView.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/format/FormatArg.h"
#include "engine/math/Color.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace data
{
class User;
}

namespace engine
{
class Button;
class Image;
class Text;
} // namespace engine

namespace accounts
{

class ColorPickerView;
class EditProfileNameView;
class UserListItem;
class UserListView;

/// The dialog that opens under a row of the user list: the user's masked e-mail and nickname, and
/// the buttons to pick the profile colour, rename, delete a sub user and log a user out.
class EditUserDialogView : public UserDialogView
{
  public:
    static constexpr const char* NotAllowedOfflineText = "MAccounts_NotAllowedOffline";

    engine::Ref<engine::Button> _deleteButton;
    engine::Ref<engine::Button> _logOutButton;
    engine::Ref<engine::Button> _editButton;
    engine::Ref<engine::Button> _selectColorButton;
    engine::Ref<engine::Text> _emailText;
    engine::Ref<engine::Text> _nickNameText;
    engine::Ref<engine::Text> _errorText;
    engine::Ref<engine::Image> _selectColorImage;
    engine::Ref<ColorPickerView> _colorPickerView;
    engine::Ref<EditProfileNameView> _editProfileNameView;
    /// Shows the login screen once every screen is hidden and logs the whole account out; without
    /// one the account is only logged out.
    std::function<void()> _showLoginScreen;
    /// False while the colour picker, the name editor or the delete confirmation is open.
    bool canHideScreen = true;

    void Init(UserListView* list);
    void ShowForUser(UserListItem* item);
    void UpdateButtons();
    void UpdateView();
    void OnEditButtonClick();
    void OnSelectColorButtonColor();
    void OnDeleteUserClick();
    void OnLogOutButtonClick();
    void RedirectToLoginScreen();
    void OnUserChangeColor(const engine::Color& color);
    void ShowOfflineError();
    [[nodiscard]] data::User* User() const { return _user; }

    void Show() override;
    void Hide() override;
    [[nodiscard]] bool OnClose() override { return canHideScreen; }

    /// An address with an "@" as its first character, "***@", the part after the last "@" and a
    /// blank; other texts unchanged.
    [[nodiscard]] static std::string MaskEmail(std::string_view email);
    /// Delete shows when exactly one holds: the current user is this user, the current user is
    /// the master.
    [[nodiscard]] static bool IsDeleteVisible(const data::User* user, const data::User* current,
                                              const data::User* master);
    /// Log out shows for a user remembered for automatic switching (asked by nickname) while the
    /// current user is this user or the master.
    [[nodiscard]] static bool IsLogOutVisible(const data::User* user, const data::User* current,
                                              const data::User* master);

    /// Builds the dialog, hidden, under `parent` (the list's rows).
    static EditUserDialogView& Build(engine::SceneObject& parent);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void SetError(const std::string& text);
    /// The error text of `key`, filled with `args`; it follows the language.
    void SetErrorKey(std::string_view key, std::vector<engine::FormatArg> args = {});

    engine::Ref<UserListView> _userListView;
    data::User* _user = nullptr;
    engine::Ref<UserListItem> _userItem;
    engine::SubscriptionId _nickNameUpdated = 0;
    engine::SubscriptionId _currentUserChanged = 0;
};

} // namespace accounts
