/*
 * Builds and runs a panel that slides in from the right with the user's names, sync state, four
 * switches and language. Build creates the widgets and stores references to them; Start, reached
 * through Show, attaches the listeners once. From then on login, nickname and colour events update
 * the widgets, while input on a switch goes through OnSwitchChanged to the units, the handedness
 * and the device. Refresh sets the controls without notifying, so showing a value does not count
 * as input. Update polls the sync state and shows a change only once it has lasted.
 */
#include "accounts/screens/login/PlayerProfileView.h"

#include "accounts/ColorSettings.h"
#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "accounts/screens/login/LoginWidgets.h"
#include "accounts/screens/login/PasswordRules.h"
#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/BlurredBackground.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "app/widgets/layout/SliderTrack.h"
#include "app/widgets/toggles/CustomSwitch.h"
#include "data/ApplicationDataManager.h"
#include "data/User.h"
#include "device/service/IMorvaneSW.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/core/Time.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "simulation/game/Controllers.h"

#include <cctype>

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;

// The cast to unsigned char is required: UTF-8 bytes from 0x80 up may be negative as char, and
// std::toupper is undefined for negative values other than EOF.
std::string UpperCase(std::string text)
{
    // ASCII letters only: other scripts have no simple byte-wise upper case and stay as they are.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

/// A button of the panel; its caption shows the text of `labelKey` (none when it is empty).
engine::Button& PanelButton(engine::SceneObject& parent, const std::string& name, std::string_view labelKey,
                            engine::Vector2 position, engine::Vector2 size, bool primary = false)
{
    engine::Button& button = ui::FlatButton(name, parent, "", size, primary);
    ui::Place(button.Owner(), {0.0f, 1.0f}, position, size);
    // The caption is looked up as a child object named "Text"; if there is none, the font settings
    // are skipped and the button is still returned.
    if (engine::SceneObject* caption = button.Owner().FindChild("Text"))
    {
        auto* text = caption->GetComponent<engine::Text>();
        text->fontSize = 18;
        text->fontStyle = engine::FontStyle::Normal;
    }
    ui::LocalizeCaption(button.Owner(), labelKey);
    return button;
}

/// The text of a switch's end: a key's text, or a unit's symbol as it is.
struct EndText
{
    // Localization key; when it is empty, EndLabel writes the symbol instead.
    std::string_view key;
    // Used only when the key is empty, for example "km/h", which reads the same in every language.
    std::string_view symbol;
};

// Creates the label through the localizing helper in both cases, then overwrites the text if there
// is no key. {"Profile_Left", {}} gives a translated word, {{}, "mph"} gives the literal mph.
engine::Text& EndLabel(const std::string& name, engine::SceneObject& parent, EndText end)
{
    engine::Text& label = ui::LocalizedLabel(name, parent, end.key, 17, ui::TextPrimary());
    if (end.key.empty())
        label.text = std::string(end.symbol);
    return label;
}

/// A two-position switch with its caption and the texts of both ends.
engine::Slider& Switch(engine::SceneObject& parent, const std::string& name, std::string_view captionKey, EndText left,
                       EndText right, float y)
{
    // The row is laid out from left to right: the left text spans 196 to 306, the track 318 to 390
    // and the right text starts at 402, which leaves 12 units on both sides of the track.
    engine::Text& label = ui::LocalizedLabel(name + "Label", parent, captionKey, 18, ui::TextSecondary());
    ui::Place(label.Owner(), {0.0f, 1.0f}, {32.0f, y}, {170.0f, 40.0f});
    engine::Text& leftText = EndLabel(name + "Left", parent, left);
    leftText.alignment = engine::TextAnchor::MiddleRight;
    ui::Place(leftText.Owner(), {0.0f, 1.0f}, {196.0f, y}, {110.0f, 40.0f});

    auto* slider = &ui::SliderTrack<app::CustomSwitch>(name, parent, {32.0f, 0.0f});
    // The track is 32 high in a row of 40, so it is placed 4 units lower to sit in the middle of
    // the texts.
    ui::Place(slider->Owner(), {0.0f, 1.0f}, {318.0f, y - 4.0f}, {72.0f, 32.0f});
    // The range 0 to 1 is what OnSwitchChanged and PutSwitches rely on: 0 is the left end, 1 the
    // right end.
    slider->minValue = 0.0f;
    slider->maxValue = 1.0f;

    engine::Text& rightText = EndLabel(name + "Right", parent, right);
    ui::Place(rightText.Owner(), {0.0f, 1.0f}, {402.0f, y}, {110.0f, 40.0f});
    return *slider;
}

// Creates one sync state marker, inactive and not a raycast target. The markers share the same
// position, so ShowSyncState has to keep at most one of them active.
engine::SceneObject& Marker(engine::SceneObject& parent, const std::string& name, engine::Color color)
{
    engine::Image& marker = ui::Panel(name, parent, color);
    ui::Place(marker.Owner(), {0.0f, 0.5f}, {0.0f, 0.0f}, {16.0f, 16.0f});
    marker.raycastTarget = false;
    marker.Owner().SetActive(false);
    return marker.Owner();
}

// Ignores a missing button or an empty function, so the public setters below need no checks of
// their own. It adds a listener and removes none, so a setter is meant to be called once per
// action.
void BindAction(engine::Button* button, std::function<void()> action)
{
    if (button != nullptr && action)
        button->onClick.AddListener(std::move(action));
}

} // namespace

// Creates the widget tree under `parent`, hands the references to the view and leaves the whole
// screen inactive until it is shown. Positions with anchor {0, 1} count from the top left corner
// of the panel, so y is negative going down.
PlayerProfileView& PlayerProfileView::Build(engine::SceneObject& parent)
{
    engine::SceneObject& rootObject =
        ui::Stretch(engine::DefaultControls::CreateRect("PlayerProfileView", &parent)->Owner()).Owner();
    auto* view = rootObject.AddComponent<PlayerProfileView>();
    // The shared dimmed background: it leaves with the panel, which lets the menu's log-out and
    // log-in sequences go on once it is gone.
    view->SetAnimated(true);
    engine::Image& blur = LoginWidgets::ScreenRoot(rootObject, "Blur");
    blur.Owner().AddComponent<app::BlurredBackground>();

    engine::Image& panel = ui::Panel("Panel", rootObject, ui::Surface());
    engine::RectTransform& panelRect = ui::Place(panel.Owner(), {1.0f, 0.5f}, {0.0f, 0.0f}, {560.0f, 0.0f});
    // The anchors are widened to the full height of the right edge after Place. With a height of 0
    // on top of stretched anchors the panel is exactly as tall as its parent, while the width
    // stays 560.
    panelRect.anchorMin = {1.0f, 0.0f};
    panelRect.anchorMax = {1.0f, 1.0f};
    engine::SceneObject& body = panel.Owner();

    engine::Button& back = PanelButton(body, "BackButton", "Menu_Back", {24.0f, -20.0f}, {120.0f, 44.0f});

    // The picture starts in the offline colour; UpdateProfileColor replaces it once a user is
    // logged in.
    engine::Image& picture = ui::Panel("ProfilePicture", body, ColorSettings::OfflineColor);
    ui::Place(picture.Owner(), {0.0f, 1.0f}, {32.0f, -84.0f}, {88.0f, 88.0f});
    picture.raycastTarget = false;
    engine::Button& userName = ui::FlatButton("UserNameButton", body, "", {400.0f, 48.0f}, false);
    ui::Place(userName.Owner(), {0.0f, 1.0f}, {136.0f, -84.0f}, {392.0f, 48.0f});
    engine::Text* userLabel = userName.Owner().FindChild("Text")->GetComponent<engine::Text>();
    userLabel->fontSize = 26;
    userLabel->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text& masterMarker = ui::LocalizedLabel("MasterMarker", body, "Profile_MasterAccount", 15, ui::Accent());
    masterMarker.fontStyle = engine::FontStyle::Bold;
    ui::Place(masterMarker.Owner(), {0.0f, 1.0f}, {146.0f, -136.0f}, {200.0f, 24.0f});
    engine::Button& master = PanelButton(body, "MasterNameButton", "", {350.0f, -132.0f}, {178.0f, 36.0f});
    engine::Text* masterLabel = master.Owner().FindChild("Text")->GetComponent<engine::Text>();
    masterLabel->fontSize = 15;

    engine::SceneObject& sync = engine::DefaultControls::CreateRect("SyncSection", &body)->Owner();
    ui::Place(sync, {0.0f, 1.0f}, {32.0f, -188.0f}, {496.0f, 28.0f});
    engine::SceneObject& inProgress = Marker(sync, "SyncInProgress", ui::Warning());
    engine::SceneObject& notDone = Marker(sync, "SyncNotDone", ui::TextSecondary());
    engine::SceneObject& done = Marker(sync, "SyncDone", ui::Success());
    engine::SceneObject& failed = Marker(sync, "SyncError", PasswordRules::ErrorPasswordRuleColor);
    engine::Text& syncLabel = ui::Label("SyncStatusLabel", sync, "", 17, ui::TextSecondary());
    ui::Place(syncLabel.Owner(), {0.0f, 0.5f}, {28.0f, 0.0f}, {460.0f, 28.0f});

    // The order must match SwitchIndex, since the position in this array becomes the index in
    // _switches, in the change listeners and in PutSwitches. In each row the left end is the value
    // 0: left hand, metres, km/h and °C.
    const std::array<engine::Slider*, 4> switches{
        &Switch(body, "HandSwitch", "Profile_Hand", {"Profile_Left", {}}, {"Profile_Right", {}}, -232.0f),
        &Switch(body, "DistanceSwitch", "Profile_Distance", {"Profile_Metres", {}}, {"Profile_Yards", {}}, -280.0f),
        &Switch(body, "SpeedSwitch", "Profile_Speed", {{}, "km/h"}, {{}, "mph"}, -328.0f),
        &Switch(body, "TemperatureSwitch", "UserSettings_Temperature", {{}, "°C"}, {{}, "°F"}, -376.0f),
    };
    // The downcast is valid because Switch creates each slider as an app::CustomSwitch and only
    // returns it as its base type.
    static_cast<app::CustomSwitch*>(switches[Hand])->_isPlayer = true;

    engine::Text& languageLabel =
        ui::LocalizedLabel("LanguageLabel", body, "Profile_Language", 18, ui::TextSecondary());
    ui::Place(languageLabel.Owner(), {0.0f, 1.0f}, {32.0f, -424.0f}, {170.0f, 40.0f});
    engine::Dropdown* language = engine::DefaultControls::CreateDropdown("LanguageDropdown", &body, {290.0f, 40.0f});
    ui::Place(language->Owner(), {0.0f, 1.0f}, {238.0f, -424.0f}, {290.0f, 40.0f});
    std::vector<std::string> languages;
    // The names are added in the numeric order of the Localization enum, so an option's index is
    // the enum value. The change listener in Start and the selection in Refresh cast between the
    // two directly.
    for (int i = 0; i < app::LocalizationManager::kLanguageCount; ++i)
        languages.emplace_back(
            app::LocalizationManager::DisplayName(static_cast<app::LocalizationManager::Localization>(i)));
    language->AddOptions(languages);

    // The panel is 496 wide, which is 560 less a margin of 32 on both sides. Two buttons of 240
    // with a gap of 16 fill a row, and four rows of 48 with gaps of 8 fill the height: 4 * 48 + 3
    // * 8 = 216.
    engine::SceneObject& loggedIn = engine::DefaultControls::CreateRect("LoggedInPanel", &body)->Owner();
    ui::Place(loggedIn, {0.0f, 0.0f}, {32.0f, 24.0f}, {496.0f, 216.0f});
    engine::Button& history =
        PanelButton(loggedIn, "HistoryButton", "ProfileHistory_History", {0.0f, 0.0f}, {240.0f, 48.0f});
    engine::Button& bag =
        PanelButton(loggedIn, "BagMappingButton", "ClubSelection_CustomBag", {256.0f, 0.0f}, {240.0f, 48.0f});
    engine::Button& switchUser =
        PanelButton(loggedIn, "SwitchUserButton", "Profile_SwitchUser", {0.0f, -56.0f}, {240.0f, 48.0f});
    engine::Button& manage =
        PanelButton(loggedIn, "ManageUsersButton", "Profile_ManageUsers", {256.0f, -56.0f}, {240.0f, 48.0f});
    engine::Button& about = PanelButton(body, "AboutButton", "Profile_About", {408.0f, -20.0f}, {120.0f, 44.0f});
    engine::Button& statistics =
        PanelButton(loggedIn, "StatisticsButton", "ProfileStats_Statistics", {0.0f, -112.0f}, {496.0f, 48.0f});
    engine::Button& logOut =
        PanelButton(loggedIn, "LogOutButton", "Profile_LogOut", {0.0f, -168.0f}, {496.0f, 48.0f}, true);

    // Occupies the same rectangle as the logged-in panel; ShowLoggedInState activates one and
    // deactivates the other.
    engine::SceneObject& notLoggedIn = engine::DefaultControls::CreateRect("NotLoggedInPanel", &body)->Owner();
    ui::Place(notLoggedIn, {0.0f, 0.0f}, {32.0f, 24.0f}, {496.0f, 216.0f});
    engine::Text& guestText = ui::LocalizedLabel("Text", notLoggedIn, "Profile_GuestHint", 18, ui::TextSecondary());
    ui::Place(guestText.Owner(), {0.0f, 1.0f}, {0.0f, -56.0f}, {496.0f, 52.0f});
    engine::Button& logIn =
        PanelButton(notLoggedIn, "LogInButton", "Login_LogIn", {0.0f, -112.0f}, {496.0f, 52.0f}, true);

    // From here on the view reaches its widgets only through these references. The other methods
    // test each one before use, so a widget that is gone is skipped.
    view->_syncStatusLabel = &syncLabel;
    view->_syncSection = &sync;
    view->SyncInProgress = &inProgress;
    view->SyncNotDone = &notDone;
    view->SyncDone = &done;
    view->SyncError = &failed;
    view->_userNameLabel = userLabel;
    view->_masterNameLabel = masterLabel;
    view->_masterMarker = &masterMarker.Owner();
    for (std::size_t i = 0; i < switches.size(); ++i)
        view->_switches[i] = switches[i];
    view->_languageDropdown = language;
    view->_loggedInPanel = &loggedIn;
    view->_notLoggedInPanel = &notLoggedIn;
    // The log-out button is stored twice: here for its visibility in ShowLoggedInState and below
    // as _logOutButton for its click action. The log-in button is handled the same way.
    view->_loggedInButton = &logOut;
    view->_notLoggedInButton = &logIn;
    view->_profilePicture = &picture;
    view->_historyButton = &history;
    view->_statisticsButton = &statistics;
    view->_bagMappingButton = &bag;
    view->_aboutButton = &about;
    view->_switchUserButton = &switchUser;
    view->_manageUsersButton = &manage;
    view->_userNameButton = &userName;
    view->_logOutButton = &logOut;
    view->_logInButton = &logIn;
    view->AddBackButton(&back.Owner());

    // The slide offset of 600 exceeds the panel's width of 560, so the panel clears the screen
    // edge completely when it is out.
    auto* slide = app::ShowHideSlideAnimationController::AddTo(rootObject, panelRect, {600.0f, 0.0f});
    slide->_objectsToActivate.push_back(&panel.Owner());
    // Both the panel and the root start inactive. The panel is also listed in the slide
    // controller's objects to activate.
    panel.Owner().SetActive(false);
    rootObject.SetActive(false);
    return *view;
}

// Copies the widget references only. The started flag, the sync tracking and above all the
// _unsubscribe list are left out: a copied list would let the copy cancel the subscriptions of the
// original. The copy subscribes for itself when its own Start runs.
PlayerProfileView::PlayerProfileView(const PlayerProfileView& other)
    : Cloneable(other), _syncStatusLabel(other._syncStatusLabel), _syncSection(other._syncSection),
      SyncInProgress(other.SyncInProgress), SyncNotDone(other.SyncNotDone), SyncDone(other.SyncDone),
      SyncError(other.SyncError), _userNameLabel(other._userNameLabel), _masterNameLabel(other._masterNameLabel),
      _masterMarker(other._masterMarker), _switches(other._switches), _languageDropdown(other._languageDropdown),
      _loggedInPanel(other._loggedInPanel), _notLoggedInPanel(other._notLoggedInPanel),
      _loggedInButton(other._loggedInButton), _notLoggedInButton(other._notLoggedInButton),
      _profilePicture(other._profilePicture), _historyButton(other._historyButton),
      _statisticsButton(other._statisticsButton),
      _bagMappingButton(other._bagMappingButton), _aboutButton(other._aboutButton),
      _switchUserButton(other._switchUserButton), _manageUsersButton(other._manageUsersButton),
      _userNameButton(other._userNameButton), _logOutButton(other._logOutButton), _logInButton(other._logInButton)
{
}

// Repeats the clean-up of OnDestroy for a view that is destructed without it. After an OnDestroy
// the list is already empty and the call does nothing.
PlayerProfileView::~PlayerProfileView() { Unsubscribe(); }

void PlayerProfileView::OnDestroy() { Unsubscribe(); }

// Attaches the widget listeners and the event subscriptions and shows the initial sync state. Show
// calls this on every opening, so the flag keeps a second run from doubling each listener.
void PlayerProfileView::Start()
{
    if (_started)
        return;
    _started = true;
    // The listeners hold this reference instead of a bare pointer and ask it for the view on each
    // call, so a late event finds null rather than a destroyed view.
    const engine::Ref<PlayerProfileView> self(this);
    for (std::size_t i = 0; i < _switches.size(); ++i)
        if (engine::Slider* slider = _switches[i].Get())
            slider->onValueChanged.AddListener(
                [self, i](float value)
                {
                    if (PlayerProfileView* live = self.Get())
                        live->OnSwitchChanged(static_cast<SwitchIndex>(i), value);
                });
    if (engine::Dropdown* language = _languageDropdown.Get())
        language->onValueChanged.AddListener(
            [](int value)
            {
                const auto chosen = static_cast<app::LocalizationManager::Localization>(value);
                // The language changes for guests too; only a logged-in user has settings to keep
                // it in. The setting is written before UpdateUser so that the call sees the new
                // value.
                app::LocalizationManager::SetLanguage(chosen, false);
                if (data::User* user = LoginManager::IsUserLoggedIn() ? LoginManager::CurrentUserData() : nullptr)
                {
                    user->Settings().Localization = chosen;
                    LoginManager::UpdateUser(user);
                }
            });
    Subscribe();
    // The state at start shows at once; later ones only once they lasted.
    ShowSyncState(data::SynchronizationManager::State());
    // Recording the state as already shown keeps Update from treating it as a change on its first
    // run.
    _lastSyncState = data::SynchronizationManager::State();
    _syncStateShown = true;
    if (!LoginManager::IsUserLoggedIn())
    {
        // Without a user no log-in event has come yet, so the two user buttons are disabled here;
        // OnUserLogInComplete enables them.
        SetUserButtonsInteractable(false);
        const data::ApplicationDataManager* manager = simulation::Controllers::ApplicationDataManager();
        const bool lefty = manager != nullptr && manager->GetPlayerHandednessIsLefty();
        // This uses SetValue, not the variant without notification, after the change listeners
        // were attached. Left-handed gives 0 and right-handed 1, and a missing manager counts as
        // right-handed.
        if (engine::Slider* hand = _switches[Hand].Get())
            hand->SetValue(lefty ? 0.0f : 1.0f);
    }
}

// Connects the view to the account events and to the device. Each subscription pushes its own
// removal into _unsubscribe, so a new one added here needs no change in Unsubscribe.
void PlayerProfileView::Subscribe()
{
    const engine::Ref<PlayerProfileView> self(this);
    auto refresh = [self]
    {
        if (PlayerProfileView* live = self.Get())
            live->Refresh();
    };
    // The removal keeps a reference to the event itself, so only events that outlive the view may
    // be passed. Those used below belong to the manager classes, not to a view.
    auto add = [this](engine::Event<>& event, std::function<void()> handler)
    {
        const auto id = event.Subscribe(std::move(handler));
        _unsubscribe.push_back([&event, id] { event.Unsubscribe(id); });
    };
    add(LoginManager::OnCurrentUserChanged, refresh);
    add(FriendManager::OnUserChangedColor(),
        [self]
        {
            if (PlayerProfileView* live = self.Get())
                live->UpdateProfileColor();
        });
    add(LoginManager::OnUpdateNickName,
        [self]
        {
            if (PlayerProfileView* live = self.Get())
                live->UpdateNames();
        });
    // Logging out only disables the two user buttons here; swapping the panels is the work of
    // Refresh, which runs on OnCurrentUserChanged.
    add(LoginManager::OnUserLoggedOut,
        [self]
        {
            if (PlayerProfileView* live = self.Get())
                live->SetUserButtonsInteractable(false);
        });
    add(LoginManager::OnUserLogInComplete,
        [self]
        {
            if (PlayerProfileView* live = self.Get())
                live->SetUserButtonsInteractable(true);
        });
    if (device::IMorvaneSW* box = device::RudurezuDovoridOredoru::Instance())
    {
        // A device that connects later has missed earlier switch changes, so the current
        // handedness is sent to it on connection. The handler looks up the device and the manager
        // at that moment and does not depend on the view.
        const auto id = box->AddOnConnected(
            []
            {
                device::IMorvaneSW* connected = device::RudurezuDovoridOredoru::Instance();
                const data::ApplicationDataManager* manager = simulation::Controllers::ApplicationDataManager();
                if (connected != nullptr && manager != nullptr)
                    connected->SetHandedness(manager->GetPlayerHandednessIsLefty());
            });
        // The device is looked up again at removal, because the pointer from subscription time may
        // no longer be valid by then.
        _unsubscribe.push_back(
            [id]
            {
                if (device::IMorvaneSW* live = device::RudurezuDovoridOredoru::Instance())
                    live->RemoveOnConnected(id);
            });
    }
}

// Runs the stored removals and empties the list, so a repeated call is harmless. The listeners on
// the panel's own widgets are not in this list; they rely on the checked reference.
void PlayerProfileView::Unsubscribe()
{
    for (const auto& remove : _unsubscribe)
        remove();
    _unsubscribe.clear();
}

// Start comes before Refresh, so on the first opening the listeners exist before the current
// values are put into the controls. Refresh runs on each opening and picks up units or handedness
// changed elsewhere, for which there is no subscription here.
void PlayerProfileView::Show()
{
    UIScreen::Show();
    Start();
    if (auto* slide = Owner().GetComponent<app::ShowHideSlideAnimationController>())
        slide->SlideFromRightShow(true, kSlideSeconds);
    Refresh();
}

// Starts the slide out before the base class hides the screen. The event subscriptions stay, so
// Refresh can also run while the panel is hidden.
void PlayerProfileView::Hide()
{
    if (auto* slide = Owner().GetComponent<app::ShowHideSlideAnimationController>())
        slide->SlideFromRightShow(false, kSlideSeconds);
    UIScreen::Hide();
}

// Brings the whole panel in line with the current user, or with the guest state if there is none.
// It runs on Show and whenever the current user changes.
void PlayerProfileView::Refresh()
{
    const bool loggedIn = LoginManager::IsUserLoggedIn();
    data::User* user = loggedIn ? LoginManager::CurrentUserData() : nullptr;
    ShowLoggedInState(loggedIn);
    if (user != nullptr)
    {
        // The user's language is applied first, because the dropdown at the end of this method is
        // set from CurrentLocalization.
        app::LocalizationManager::SetLanguage(user->Settings().Localization, false);
        // While logged out both labels were given the key "Profile_Unregistered". Their
        // localization is reset before UpdateNames writes plain names into them.
        for (const auto& label : {_userNameLabel, _masterNameLabel})
            if (engine::Text* live = label.Get())
                app::ExtensionsMethods::ResetLocalization(*live);
        // The marker appears only if the current user is the very object that LoginManager holds
        // as master.
        if (engine::SceneObject* marker = _masterMarker.Get())
            marker->SetActive(user == LoginManager::MasterUser());
        UpdateNames();
    }
    PutSwitches();
    if (engine::Dropdown* language = _languageDropdown.Get())
        language->SetValueWithoutNotify(static_cast<int>(app::LocalizationManager::CurrentLocalization()));
}

// Shows the stored settings on the switches. It does not notify, otherwise each refresh would run
// OnSwitchChanged and write the same settings back.
void PlayerProfileView::PutSwitches()
{
    const data::ApplicationDataManager* manager = simulation::Controllers::ApplicationDataManager();
    const app::UnitsConverter& units = app::UnitsConverter::Instance();
    // Each entry says whether the left end applies, in the order of SwitchIndex. With metres and
    // mph, for example, Distance is set to 0 and Speed to 1.
    const bool atZero[4] = {manager != nullptr && manager->GetPlayerHandednessIsLefty(), units.IsMetricsEnabled(),
                            units.IsKPHEnabled(), units.IsCelsiusTemperatureEnabled()};
    for (std::size_t i = 0; i < _switches.size(); ++i)
        if (engine::Slider* slider = _switches[i].Get())
            slider->SetValueWithoutNotify(atZero[i] ? 0.0f : 1.0f);
}

// Stores the choice made on a switch; it is the inverse of PutSwitches, so both must agree that 0
// means left hand, metres, km/h and °C.
void PlayerProfileView::OnSwitchChanged(SwitchIndex which, float value)
{
    const bool atZero = value <= 0.0f;
    app::UnitsConverter& units = app::UnitsConverter::Instance();
    switch (which)
    {
    // Handedness goes to two places: the application data, which PutSwitches reads back, and the
    // device if there is one. Either may be missing without blocking the other.
    case Hand:
        if (data::ApplicationDataManager* manager = simulation::Controllers::ApplicationDataManager())
            manager->SetPlayerHandednessIsLefty(atZero, true);
        if (device::IMorvaneSW* box = device::RudurezuDovoridOredoru::Instance())
            box->SetHandedness(atZero);
        break;
    case Distance:
        units.SetIsMetricsEnabled(atZero);
        break;
    case Speed:
        units.SetIsKPHEnabled(atZero);
        break;
    case Temperature:
        units.SetIsCelsiusTemperatureEnabled(atZero);
        break;
    }
}

// Delays the display of sync changes so that brief states do not flicker. A state must stay the
// same for longer than StateChangeDelay before its marker and text appear.
void PlayerProfileView::Update()
{
    const data::SynchronizationState state = data::SynchronizationManager::State();
    const float now = engine::Time::UnscaledTime();
    // Each change restarts the wait. If InProgress turns into Done before the delay is over,
    // InProgress is never shown and Done has to last the full delay itself. An empty
    // _lastSyncState counts as a change.
    if (!_lastSyncState || *_lastSyncState != state)
    {
        _lastSyncState = state;
        _lastSyncStateTime = now;
        _syncStateShown = false;
    }
    // The flag limits this to one display per change; without it the label would be set again on
    // every update.
    if (!_syncStateShown && now - _lastSyncStateTime > StateChangeDelay)
    {
        _syncStateShown = true;
        ShowSyncState(state);
    }
}

// Clears the markers first and then activates the one for the state, so the previous state need
// not be known.
void PlayerProfileView::ShowSyncState(data::SynchronizationState state)
{
    for (const auto& marker : {SyncInProgress, SyncNotDone, SyncDone, SyncError})
        if (engine::SceneObject* live = marker.Get())
            live->SetActive(false);
    auto show = [this](const engine::Ref<engine::SceneObject>& marker, std::string_view key)
    {
        if (engine::SceneObject* live = marker.Get())
            live->SetActive(true);
        // An empty key leaves the label's text as it is, so NotPossible changes only the marker.
        if (engine::Text* label = _syncStatusLabel.Get(); label != nullptr && !key.empty())
            app::ExtensionsMethods::SetLocalizedText(*label, key);
    };
    using State = data::SynchronizationState;
    switch (state)
    {
    // Four states share one display, so moving between them, say from Pushing to Pulling, changes
    // nothing the user can read.
    case State::Waiting:
    case State::Pushing:
    case State::InProgress:
    case State::Pulling:
        show(SyncInProgress, SyncInProgressString);
        break;
    case State::Done:
        show(SyncDone, SyncIsDoneString);
        break;
    case State::Error:
        show(SyncError, SyncErrorString);
        break;
    case State::NotPossible:
        show(SyncNotDone, {});
        break;
    }
}

// Switches between the logged-in and the guest layout. When logged in it sets only the colour and
// the visibility; names and the master marker are left to Refresh.
void PlayerProfileView::ShowLoggedInState(bool loggedIn)
{
    if (loggedIn && LoginManager::CurrentUserData() != nullptr)
        UpdateProfileColor();
    for (const auto& shown : {_loggedInPanel, _syncSection})
        if (engine::SceneObject* live = shown.Get())
            live->SetActive(loggedIn);
    if (engine::Button* button = _loggedInButton.Get())
        button->Owner().SetActive(loggedIn);
    if (engine::SceneObject* panel = _notLoggedInPanel.Get())
        panel->SetActive(!loggedIn);
    if (engine::Button* button = _notLoggedInButton.Get())
        button->Owner().SetActive(!loggedIn);
    // Resets what the last user left behind: colour, names and master marker. The names become a
    // localized text, which Refresh has to undo at the next login.
    if (!loggedIn)
    {
        if (engine::Image* picture = _profilePicture.Get())
            picture->color = ColorSettings::OfflineColor;
        for (const auto& label : {_userNameLabel, _masterNameLabel})
            if (engine::Text* live = label.Get())
                app::ExtensionsMethods::SetLocalizedText(*live, "Profile_Unregistered");
        if (engine::SceneObject* marker = _masterMarker.Get())
            marker->SetActive(false);
    }
}

// The colour comes from the master's settings, looked up by the current user's id, so the master
// account decides how each of its users is coloured. If either user or the picture is missing, the
// present colour stays.
void PlayerProfileView::UpdateProfileColor()
{
    data::User* master = LoginManager::MasterUser();
    const data::User* user = LoginManager::CurrentUserData();
    engine::Image* picture = _profilePicture.Get();
    if (master == nullptr || user == nullptr || picture == nullptr)
        return;
    picture->color = master->Settings().GetUserColor(std::string_view(user->MorvaneId));
}

// The two labels are independent: one shows the current user, the other the master, and they match
// when the master is logged in. A missing user leaves its label unchanged.
void PlayerProfileView::UpdateNames()
{
    const data::User* user = LoginManager::CurrentUserData();
    const data::User* master = LoginManager::MasterUser();
    if (engine::Text* label = _userNameLabel.Get(); label != nullptr && user != nullptr)
        label->text = UpperCase(user->NickName);
    if (engine::Text* label = _masterNameLabel.Get(); label != nullptr && master != nullptr)
        label->text = UpperCase(master->NickName);
}

// Affects only managing and switching users; the other buttons of the logged-in panel are not
// touched.
void PlayerProfileView::SetUserButtonsInteractable(bool interactable)
{
    for (const auto& button : {_manageUsersButton, _switchUserButton})
        if (engine::Button* live = button.Get())
            live->SetInteractable(interactable);
}

void PlayerProfileView::SetHistoryButtonListener(std::function<void()> action)
{
    BindAction(_historyButton.Get(), std::move(action));
}

void PlayerProfileView::SetStatisticsButtonListener(std::function<void()> action)
{
    BindAction(_statisticsButton.Get(), std::move(action));
}

void PlayerProfileView::SetBagMappingButtonListener(std::function<void()> action)
{
    BindAction(_bagMappingButton.Get(), std::move(action));
}

void PlayerProfileView::SetAboutScreenButtonListener(std::function<void()> action)
{
    BindAction(_aboutButton.Get(), std::move(action));
}

void PlayerProfileView::SetProfileSelectionButtonListener(std::function<void()> action)
{
    BindAction(_switchUserButton.Get(), std::move(action));
}

// Two buttons open the user management, the user's name being the second. The action is copied for
// the first and moved only for the last, since a moved-from function must not be bound.
void PlayerProfileView::SetOnManageUserButtonListener(std::function<void()> action)
{
    BindAction(_manageUsersButton.Get(), action);
    BindAction(_userNameButton.Get(), std::move(action));
}

void PlayerProfileView::SetLogOutButtonListener(std::function<void()> action)
{
    BindAction(_logOutButton.Get(), std::move(action));
}

// This button sits in the guest panel, so its action can be reached only while nobody is logged
// in.
void PlayerProfileView::SetLogInButtonListener(std::function<void()> action)
{
    BindAction(_logInButton.Get(), std::move(action));
}

} // namespace accounts
