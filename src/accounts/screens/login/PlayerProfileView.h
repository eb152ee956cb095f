#pragma once

#include "app/screens/UIScreen.h"
#include "data/SynchronizationManager.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine
{
class Button;
class Dropdown;
class Image;
class SceneObject;
class Slider;
class Text;
} // namespace engine

namespace accounts
{

/// The profile panel of the main menu: who is signed in (profile colour, nickname, master), the
/// synchronisation state, four switches (hand, distance, speed and temperature units; position 0
/// is left-handed, metric, km/h and Celsius), the language, and the buttons that lead on (history,
/// bag mapping, about, switch user, manage users, log out, log in). The menu binds the buttons.
class PlayerProfileView final : public engine::Cloneable<PlayerProfileView, app::UIScreen>
{
  public:
    static constexpr std::string_view SyncInProgressString = "Profile_Syncing";
    static constexpr std::string_view SyncIsDoneString = "Profile_DataSynced";
    static constexpr std::string_view SyncErrorString = "Profile_DataError";
    /// Seconds a synchronisation state lasts before the panel shows it.
    static constexpr float StateChangeDelay = 3.0f;
    static constexpr float kSlideSeconds = 0.5f;

    /// Builds the panel, hidden, under `parent` (before the screen controller wakes).
    static PlayerProfileView& Build(engine::SceneObject& parent);

    PlayerProfileView() = default;
    PlayerProfileView(const PlayerProfileView& other);
    ~PlayerProfileView() override;

    void Show() override;
    void Hide() override;

    void SetHistoryButtonListener(std::function<void()> action);
    /// The statistics button: opens the signed-in user's profile statistics.
    void SetStatisticsButtonListener(std::function<void()> action);
    void SetBagMappingButtonListener(std::function<void()> action);
    void SetAboutScreenButtonListener(std::function<void()> action);
    void SetProfileSelectionButtonListener(std::function<void()> action);
    /// Binds both the manage-users button and the user-name button.
    void SetOnManageUserButtonListener(std::function<void()> action);
    void SetLogOutButtonListener(std::function<void()> action);
    void SetLogInButtonListener(std::function<void()> action);

    /// Reads the login state into the panel.
    void Refresh();

    enum SwitchIndex : std::size_t
    {
        Hand,
        Distance,
        Speed,
        Temperature,
    };

    // Set by `Build`.
    engine::Ref<engine::Text> _syncStatusLabel;
    engine::Ref<engine::SceneObject> _syncSection;
    engine::Ref<engine::SceneObject> SyncInProgress;
    engine::Ref<engine::SceneObject> SyncNotDone;
    engine::Ref<engine::SceneObject> SyncDone;
    engine::Ref<engine::SceneObject> SyncError;
    engine::Ref<engine::Text> _userNameLabel;
    engine::Ref<engine::Text> _masterNameLabel;
    engine::Ref<engine::SceneObject> _masterMarker;
    std::array<engine::Ref<engine::Slider>, 4> _switches;
    engine::Ref<engine::Dropdown> _languageDropdown;
    engine::Ref<engine::SceneObject> _loggedInPanel;
    engine::Ref<engine::SceneObject> _notLoggedInPanel;
    engine::Ref<engine::Button> _loggedInButton;
    engine::Ref<engine::Button> _notLoggedInButton;
    engine::Ref<engine::Image> _profilePicture;
    engine::Ref<engine::Button> _historyButton;
    engine::Ref<engine::Button> _statisticsButton;
    engine::Ref<engine::Button> _bagMappingButton;
    engine::Ref<engine::Button> _aboutButton;
    engine::Ref<engine::Button> _switchUserButton;
    engine::Ref<engine::Button> _manageUsersButton;
    engine::Ref<engine::Button> _userNameButton;
    engine::Ref<engine::Button> _logOutButton;
    engine::Ref<engine::Button> _logInButton;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Subscribe();
    void Unsubscribe();
    void ShowSyncState(data::SynchronizationState state);
    void ShowLoggedInState(bool loggedIn);
    void UpdateProfileColor();
    void UpdateNames();
    void SetUserButtonsInteractable(bool interactable);
    void OnSwitchChanged(SwitchIndex which, float value);
    void PutSwitches();

    std::optional<data::SynchronizationState> _lastSyncState;
    float _lastSyncStateTime = 0.0f;
    bool _syncStateShown = false;
    bool _started = false;
    std::vector<std::function<void()>> _unsubscribe;
};

} // namespace accounts
