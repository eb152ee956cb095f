/*
 * Shows the software version and the connected device's values, switches the language and opens
 * the popup for sending logs. Build lays out the widgets, stores their references in the view and
 * leaves it inactive. Start fills the dropdown once, while each enable refreshes the values and
 * attaches the listeners that OnDisable removes. Device events lead back to UpdateValues, and a
 * dropdown change goes through OnLanguageChanged to the localisation manager and, for a logged-in
 * user, on to the user's settings.
 */
#include "accounts/screens/about/AboutScreenView.h"

#include "accounts/LoginManager.h"
#include "accounts/screens/about/SendLogsPopupView.h"
#include "accounts/screens/registration/RegistrationWidgets.h"
#include "app/core/ExtensionsMethods.h"
#include "app/core/SoftwareVersion.h"
#include "app/screens/ScreenController.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/User.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;

// Works byte by byte. The unsigned char step is required, because std::toupper is undefined for
// most negative values; in the default C locale bytes outside ASCII stay as they are.
std::string UpperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Does not detach a translation key, so it suits just a label that never had one, such as the
// software version.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text)
{
    if (engine::Text* live = label.Get())
        live->text = text;
}

/// A value of the connected unit as it reads, or the not-connected text of `key`, which follows
/// the language chosen on this screen.
void SetDeviceValue(const engine::Ref<engine::Text>& label, const std::optional<std::string>& value,
                    std::string_view key)
{
    engine::Text* live = label.Get();
    if (live == nullptr)
        return;
    if (!value)
    {
        app::ExtensionsMethods::SetLocalizedText(*live, key);
        return;
    }
    // The label may still carry the key from a disconnected spell; without the reset a language
    // switch could put that text back over the value.
    app::ExtensionsMethods::ResetLocalization(*live);
    live->text = *value;
}

} // namespace

void AboutScreenView::Start()
{
    // A second run would add the language options again.
    if (_started)
        return;
    _started = true;
    if (engine::Dropdown* dropdown = _languageDropdown.Get())
    {
        std::vector<std::string> options;
        for (const Localization language : localizations)
            options.push_back(UpperCase(app::ExtensionsMethods::ToDisplayName(language)));
        dropdown->AddOptions(options);
        SetCurrentLanguage();
    }
}

void AboutScreenView::OnEnable()
{
    UpdateValues();
    // Removes what an earlier enable attached, so that no event is handled twice.
    Unbind();
    _bound = true;
    // The listeners hold this reference instead of the bare pointer: once the view is gone, Get()
    // yields null and a late event does nothing.
    const engine::Ref<AboutScreenView> self(this);
    if (device::IMorvaneSW* deviceService = device::RudurezuDovoridOredoru::Instance())
    {
        _connectedListener = deviceService->AddOnConnected(
            [self]
            {
                if (AboutScreenView* live = self.Get())
                    live->UpdateValues();
            });
        _disconnectedListener = deviceService->OnDisconnected().Subscribe(
            [self]
            {
                if (AboutScreenView* live = self.Get())
                    live->UpdateValues();
            });
    }
    // Selects the row before the dropdown listener is attached and without notifying, so opening
    // the screen does not count as a language choice.
    SetCurrentLanguage();
    if (engine::Dropdown* dropdown = _languageDropdown.Get())
        _languageListener = dropdown->onValueChanged.AddListener(
            [self](int position)
            {
                if (AboutScreenView* live = self.Get())
                    live->OnLanguageChanged(position);
            });
    if (engine::Button* button = _sendLogsButton.Get())
        _sendLogsListener = button->onClick.AddListener(
            [self]
            {
                if (AboutScreenView* live = self.Get())
                    live->OnSendLogsButtonClick();
            });
}

void AboutScreenView::OnDisable() { Unbind(); }

// Does nothing unless OnEnable has bound, so both OnEnable and OnDisable can call it. Each source
// is looked up again, because it may be gone by now.
void AboutScreenView::Unbind()
{
    if (!_bound)
        return;
    _bound = false;
    if (engine::Dropdown* dropdown = _languageDropdown.Get())
        (void)dropdown->onValueChanged.RemoveListener(_languageListener);
    if (engine::Button* button = _sendLogsButton.Get())
        (void)button->onClick.RemoveListener(_sendLogsListener);
    if (device::IMorvaneSW* deviceService = device::RudurezuDovoridOredoru::Instance())
    {
        deviceService->RemoveOnConnected(_connectedListener);
        (void)deviceService->OnDisconnected().Unsubscribe(_disconnectedListener);
    }
}

void AboutScreenView::Update()
{
    // The internet may come and go while the screen is open.
    if (engine::Button* button = _sendLogsButton.Get())
        if (button->Interactable() != LoginManager::IsInternetAvailable())
            button->SetInteractable(LoginManager::IsInternetAvailable());
}

void AboutScreenView::Show()
{
    UIScreen::Show();
    UpdateValues();
    SetCurrentLanguage();
    if (app::ShowHideSlideAnimationController* slide = _slideAnimation.Get())
        slide->SlideFromRightShow(true, SlideSeconds);
}

void AboutScreenView::Hide()
{
    if (app::ShowHideSlideAnimationController* slide = _slideAnimation.Get())
        slide->SlideFromRightShow(false, SlideSeconds);
    UIScreen::Hide();
}

std::string AboutScreenView::SoftwareVersionText()
{
    std::string text = app::SoftwareVersion::ShortVersion() + " (" + app::SoftwareVersion::BuildNumber() + ")";
    if (const auto manifest = app::SoftwareVersion::BuildManifest(); manifest && !manifest->buildStartTime.empty())
        text += ", " + manifest->buildStartTime;
    return text;
}

void AboutScreenView::UpdateValues()
{
    const device::IMorvaneSW* deviceService = device::RudurezuDovoridOredoru::Instance();
    if (deviceService == nullptr)
        return;
    SetText(_softwareVersionText, SoftwareVersionText());
    const bool connected = deviceService->IsConnected();
    // The device is asked in either case, but while disconnected its answers are replaced by
    // nullopt, so the labels show the not-connected text whatever the service returns.
    const auto value = [connected](std::string text)
    { return connected ? std::optional(std::move(text)) : std::nullopt; };
    SetDeviceValue(_serialNumberText, value(deviceService->BoxSerialNumber()), NotConnectedText);
    SetDeviceValue(_firmwareVersionText, value(deviceService->FWVersion()), NotConnectedText);
    SetDeviceValue(_sdkVersionText, value(deviceService->SDKVersion()), NotConnectedText);
    if (engine::Button* button = _sendLogsButton.Get())
        button->SetInteractable(LoginManager::IsInternetAvailable());
}

// With French current the search stops at index 2 and row 2 is selected. A language missing from
// the list leaves the selection as it was, and the silent setter keeps OnLanguageChanged from
// running.
void AboutScreenView::SetCurrentLanguage()
{
    engine::Dropdown* dropdown = _languageDropdown.Get();
    if (dropdown == nullptr)
        return;
    const auto found =
        std::find(localizations.begin(), localizations.end(), app::LocalizationManager::CurrentLocalization());
    if (found != localizations.end())
        dropdown->SetValueWithoutNotify(static_cast<int>(found - localizations.begin()));
}

void AboutScreenView::OnLanguageChanged(int position)
{
    if (position < 0 || position >= static_cast<int>(localizations.size()))
        return;
    app::LocalizationManager::SetLanguage(localizations[static_cast<std::size_t>(position)], false);
    // Without a master user or a login the language still changes, but it is not stored in a
    // user's settings.
    if (LoginManager::MasterUser() == nullptr || !LoginManager::IsUserLoggedIn())
        return;
    if (data::User* user = LoginManager::CurrentUserData())
    {
        // Read back after SetLanguage, so the stored value is the language in effect, and set
        // before UpdateUser so that the call sees it.
        user->Settings().Localization = app::LocalizationManager::CurrentLocalization();
        LoginManager::UpdateUser();
    }
}

void AboutScreenView::OnSendLogsButtonClick()
{
    if (app::ScreenController* controller = app::ScreenController::Instance())
        (void)controller->ShowScreen<SendLogsPopupView>(false, app::ShowScreenMode::Push);
}

// After cloning, the references still point at the source's widgets and are moved to their copies.
// A new widget reference has to be added here too.
void AboutScreenView::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    _softwareVersionText = map.Remap(_softwareVersionText);
    _serialNumberText = map.Remap(_serialNumberText);
    _firmwareVersionText = map.Remap(_firmwareVersionText);
    _sdkVersionText = map.Remap(_sdkVersionText);
    _languageDropdown = map.Remap(_languageDropdown);
    _sendLogsButton = map.Remap(_sendLogsButton);
    _slideAnimation = map.Remap(_slideAnimation);
    // The copied flag and listener ids belong to the source view: left set, Unbind would try to
    // remove the source's device listeners. Clearing _started lets the clone's own Start run.
    _bound = false;
    _started = false;
}

AboutScreenView& AboutScreenView::Build(engine::SceneObject& parent)
{
    namespace w = RegistrationWidgets;
    engine::Image& root = ui::Panel("AboutScreenView", parent, engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    ui::Stretch(root.Owner());
    auto* view = root.Owner().AddComponent<AboutScreenView>();
    engine::Image& card = ui::Panel("Panel", root.Owner(), ui::Surface());
    engine::RectTransform& cardRect = ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 600.0f});
    engine::Text& title = ui::LocalizedLabel("Title", card.Owner(), "ProfileAbout_Header", 34, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    ui::Place(title.Owner(), {0.0f, 1.0f}, {40.0f, -28.0f}, {600.0f, 48.0f});

    // The three arrays run in parallel: index i gives one row's caption key, its object name and
    // the view's reference to fill.
    const char* captions[4] = {"ProfileAbout_SoftwareVersion", "ProfileAbout_SerialNumber",
                               "ProfileAbout_FirmwareVersion", "ProfileAbout_DeviceLibraryVersion"};
    const char* names[4] = {"SoftwareVersion", "SerialNumber", "FirmwareVersion", "SdkVersion"};
    engine::Ref<engine::Text>* targets[4] = {&view->_softwareVersionText, &view->_serialNumberText,
                                             &view->_firmwareVersionText, &view->_sdkVersionText};
    for (int i = 0; i < 4; ++i)
    {
        // Captions land at -100, -170, -240 and -310, each value 24 below its caption, so the last
        // value at -334 with a height of 32 stays above the language caption at -390.
        const float y = -100.0f - 70.0f * static_cast<float>(i);
        engine::Text& caption =
            w::Label(card.Owner(), std::string(names[i]) + "Caption", captions[i], 14, {40.0f, y}, {360.0f, 22.0f});
        caption.characterSpacing = 1.5f;
        engine::Text& value = ui::Label(names[i], card.Owner(), "", 22, ui::TextPrimary());
        // Shows a value literally, even if it contains something that looks like a markup tag.
        value.supportRichText = false;
        ui::Place(value.Owner(), {0.0f, 1.0f}, {40.0f, y - 24.0f}, {820.0f, 32.0f});
        *targets[i] = &value;
    }

    w::Label(card.Owner(), "LanguageCaption", "ProfileAbout_Language", 14, {40.0f, -390.0f}, {360.0f, 22.0f});
    engine::Ref<engine::Text> dropdownCaption;
    engine::Ref<engine::SceneObject> unusedFrame;
    engine::Dropdown& language = w::DropdownField(card.Owner(), "LanguageDropdown", "", {40.0f, -416.0f},
                                                  {360.0f, 56.0f}, dropdownCaption, unusedFrame);
    view->_languageDropdown = &language;

    engine::Button& send =
        w::Button(card.Owner(), "SendLogsButton", "ProfileAbout_SendLogs", {560.0f, -416.0f}, true, {300.0f, 56.0f});
    view->_sendLogsButton = &send;
    engine::Button& back =
        w::Button(card.Owner(), "BackButton", "ProfileAbout_Back", {40.0f, -520.0f}, false, {180.0f, 56.0f});
    view->AddBackButton(&back.Owner());

    view->_slideAnimation =
        app::ShowHideSlideAnimationController::AddTo(root.Owner(), cardRect, {ui::kReferenceWidth, 0.0f});
    root.Owner().SetActive(false);
    // OnSendLogsButtonClick asks for this popup by type, so it is built along with the screen.
    SendLogsPopupView::Build(parent);
    return *view;
}

} // namespace accounts
