/*
 * Runs the update check from request to prompt. GetAppVersion sends the request,
 * GetAppVersionCallback stores the answer in one shared State, and CheckVersion compares it with
 * the running build and shows the popup, whose buttons lead to OnUpdateClicked or
 * OnOkCancelClicked. A failed request stops before the comparison and is reported to LoginManager
 * instead. Since OnUpdateClicked reads the shared State, the address and the required flag must be
 * stored before the popup is shown.
 */
#include "app/network/SoftwareVersionUpdateController.h"

#include "accounts/LoginManager.h"
#include "app/core/SoftwareVersion.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/network/SystemBrowser.h"
#include "app/overlays/UIData.h"
#include "data/web/WebService.h"
#include "data/web/WebServiceLogText.h"
#include "engine/config/Config.h"
#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

namespace app
{

namespace
{

// What the check keeps between its callbacks: receivedVersion stays unset until an answer carries
// a "Latest" object, and postFields is held so that a failure can be logged with the fields sent.
struct State
{
    std::optional<std::string> receivedVersion;
    std::string url;
    bool required = false;
    std::string currentVersion;
    bool getAppVersionSuccess = false;
    data::WebService::PostFields postFields;
};

// Main thread only, like the popup it drives.
State& Current()
{
    static State state;
    return state;
}

// With "v" set to 1.8.10 the result is "Post Fields: v: 1.8.10, ": credential fields are left out,
// and a field without a value is written as an empty one.
std::string PostFieldsForLog(const data::WebService::PostFields& fields)
{
    std::string text = "Post Fields: ";
    for (const auto& [name, value] : fields)
    {
        // Neither the developer key nor the serial number's hash is written to the log.
        if (data::WebServiceLogText::IsCredentialField(name))
            continue;
        text += name + ": " + value.value_or("") + ", ";
    }
    return text;
}

} // namespace

void SoftwareVersionUpdateController::GetAppVersion(std::string_view swVersion, std::string_view hashedEsn)
{
    State& state = Current();
    state.currentVersion = swVersion;
    state.postFields = {
        {"dev", data::WebService::DevKey()}, {"v", std::string(swVersion)}, {"hashedEsn", std::string(hashedEsn)}};
    data::WebService::CallWebService(data::ServerRequest::GetAppVersion, state.postFields, &GetAppVersionCallback);
}

void SoftwareVersionUpdateController::GetAppVersionCallback(const data::WebServiceResponse& response)
{
    State& state = Current();
    // GetAppVersion does not touch this flag, so while a repeat request runs it still tells of the
    // previous answer.
    state.getAppVersionSuccess = response.Success();
    if (!response.Success())
    {
        AppLog::LogError(
            "WEB CALL \"GET_APP_VERSION\" FAILED - code: " + std::to_string(response.Code()) +
            ", message: " + response.Message().value_or("") + ", status: " + response.Status().value_or("") +
            ", raw response: " +
            data::WebServiceLogText::CapForLog(data::WebServiceLogText::RedactAnswer(response.RawResponse().value_or(""))) +
            ", " + PostFieldsForLog(state.postFields));
        accounts::LoginManager::SetIsWebRequestFailed(true);
        accounts::LoginManager::SetFailedWebRequestMessage("Get App Version: " + response.Message().value_or(""));
        return;
    }
    // The service answered: requests work again.
    accounts::LoginManager::SetIsWebRequestFailed(false);
    // Held in a local object, because the iterators found below point into it.
    const nlohmann::json data = response.Data();
    if (data.is_object())
    {
        const auto software = data.find("Software");
        if (software != data.end() && software->is_object())
        {
            const auto latest = software->find("Latest");
            // value() throws on anything but an object, hence the type test before it.
            if (latest != software->end() && latest->is_object())
            {
                // A missing "Version" is stored as an empty text, which CheckVersion treats as no
                // version.
                state.receivedVersion = latest->value("Version", std::string());
                state.url = engine::Config::Instance().GetOr("version.store_url", "");
                const auto required = latest->find("Required");
                // Only a number above zero makes the update required: 1 does, while 0, the text
                // "1" and true do not.
                state.required = required != latest->end() && required->is_number() && required->get<double>() > 0;
            }
        }
    }
    CheckVersion();
}

void SoftwareVersionUpdateController::CheckVersion()
{
    const State& state = Current();
    if (!state.receivedVersion || state.receivedVersion->empty())
        return;
    // Part by part as numbers: 1.8.10 is older than 1.9.0 (the digits written one after another
    // would say otherwise).
    if (SoftwareVersion::CompareVersions(SoftwareVersion::Version(), *state.receivedVersion) >= 0)
        return;

    MenuPopupData::MenuPopupParams record;
    record.Header = LocalizationManager::GetLocalizedString(UpgradeHeaderKey);
    record.Content =
        LocalizationManager::GetLocalizedString(state.required ? UpgradeRequiredMessageKey : UpgradeMessageKey);
    record.ShowButtonsDelay = 0.0f;
    record.AutoHide = false;
    std::vector<MenuPopupData::MenuPopupButton> buttons;
    if (state.required)
        buttons.push_back({LocalizationManager::GetLocalizedString(ButtonUpgradeKey), &OnUpdateClicked});
    else
    {
        buttons.push_back({LocalizationManager::GetLocalizedString(ButtonYesKey), &OnUpdateClicked});
        buttons.push_back({LocalizationManager::GetLocalizedString(ButtonNoKey), &OnOkCancelClicked});
    }
    record.Buttons = std::move(buttons);
    UIData::menuPopupData.Show(std::move(record));
}

void SoftwareVersionUpdateController::OnUpdateClicked()
{
    const State& state = Current();
    SystemBrowser::OpenUrl(state.url);
    UIData::menuPopupData.HidePopup();
    // The store page is requested before Quit; an optional update leaves the application running.
    if (state.required && engine::Engine::Exists())
        engine::Engine::Instance().Quit();
}

void SoftwareVersionUpdateController::OnOkCancelClicked() { UIData::menuPopupData.HidePopup(); }

bool SoftwareVersionUpdateController::GetAppVersionSuccess() { return Current().getAppVersionSuccess; }

std::optional<std::string> SoftwareVersionUpdateController::ReceivedVersion() { return Current().receivedVersion; }

bool SoftwareVersionUpdateController::IsRequired() { return Current().required; }

// Replacing the whole State also unsets receivedVersion, so CheckVersion shows nothing until an
// answer brings a version.
void SoftwareVersionUpdateController::ResetState() { Current() = State{}; }

} // namespace app
