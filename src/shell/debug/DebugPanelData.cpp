/*
 * Connects the debug panel's elements to the device service, the shot emulator, the logs, the
 * language setting and the key-value store. Setup fills the emulator fields, binds the buttons and
 * then loads the saved ranges into the range fields. A press of the shot button reads those fields
 * back, draws random launch values between them, hands the shot to a replaceable sink and stores
 * the ranges. The hidden flag decides whether the per-frame step refreshes the readouts. Elements
 * are checked for null before use, because a panel need not have them all.
 */
#include "shell/debug/DebugPanelData.h"

#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/log/LogBundle.h"
#include "data/User.h"
#include "device/devtools/EmulatorFiles.h"
#include "device/devtools/LogoShotEmulator.h"
#include "device/devtools/ShotsEmulatorController.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/format/Format.h"
#include "engine/format/NumberParser.h"
#include "engine/io/JsonText.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/debug/DebugPanelUI.h"

#include <cmath>

namespace app
{

namespace
{

// Indexed by the enum's numeric value, as are the defaults below and the panel's range inputs, so
// all of them must keep the same order. The strings are also the keys of the stored JSON: after a
// rename, values saved under the old name are no longer found.
constexpr std::array<const char*, DebugPanelData::kSavingKeyCount> kKeyNames = {
    "MinShotSpeed", "MaxShotSpeed", "MinHorizontalAngle", "MaxHorizontalAngle", "MinLaunchAngle", "MaxLaunchAngle",
    "MinSideSpin",  "MaxSideSpin",  "MinBackSpin",        "MaxBackSpin",        "MinClubSpeed",   "MaxClubSpeed",
};
// Minimum and maximum alternate. Equal pairs such as speed 45/45 and launch angle 15/15 pin the
// value, while side spin -1000/1000 really varies.
constexpr std::array<int, DebugPanelData::kSavingKeyCount> kDefaults = {45,    45,   -25,   25,   15, 15,
                                                                        -1000, 1000, -1000, 1000, 10, 50};

// An absent button drops the action silently. Each call adds a further listener, so binding the
// same button twice would run its action twice per press.
void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action)
{
    if (engine::Button* live = button.Get())
        live->onClick.AddListener(std::move(action));
}

// Looked up anew at every use instead of being kept, since the service may be absent; callers
// check for null.
device::IMorvaneSW* Device() { return device::RudurezuDovoridOredoru::Instance(); }

float Uniform(std::mt19937& random, float low, float high)
{
    // Written as a negation so that equal bounds, reversed bounds and NaN all end here: 45/45
    // gives 45, and 50/10 gives 50. No random number is consumed in this case, so under a fixed
    // seed such a range shifts the values drawn after it.
    if (!(low < high))
        return low;
    // Both bounds included: the top of the range is reachable.
    std::uniform_real_distribution<float> distribution(low, std::nextafter(high, high + 1.0f));
    // The distribution's upper limit lies one float step above `high`, and rounding can return
    // that limit itself, so the result is capped.
    return std::min(distribution(random), high);
}

} // namespace

// `at` throws std::out_of_range for a key cast from a number outside 0 to 11.
const char* DebugPanelData::KeyName(DebugPanelSavingKeys key) { return kKeyNames.at(static_cast<std::size_t>(key)); }

int DebugPanelData::DefaultValue(DebugPanelSavingKeys key) { return kDefaults.at(static_cast<std::size_t>(key)); }

// The default sink captures `this`, which stays valid because the class cannot be copied. The
// panel is not owned and has to outlive this object's use of it.
DebugPanelData::DebugPanelData(DebugPanelUI* ui)
    : Ui(ui), _shotSink([this](const TestShot& shot) { SendTestShot(shot); })
{
}

DebugPanelData::~DebugPanelData() = default;

// The path accessors are static and keep no copy here; they work without a panel.
std::string DebugPanelData::GetInputPath() { return device::EmulatorFiles::InputPath(); }

std::string DebugPanelData::GetOutputPath() { return device::EmulatorFiles::OutputPath(); }

void DebugPanelData::SetInputPath(std::string path) { device::EmulatorFiles::SetInputPath(std::move(path)); }

void DebugPanelData::SetOutputPath(std::string path) { device::EmulatorFiles::SetOutputPath(std::move(path)); }

void DebugPanelData::LoadEmulatorValues()
{
    const engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    const std::string input = store.GetString(EmulatorInputKey);
    // The input path alone decides: when it is empty, the output path goes back to its default
    // too, even if one was stored.
    if (input.empty())
    {
        ResetEmulator();
        return;
    }
    if (engine::InputField* field = Ui != nullptr ? Ui->EmulatorUiInput.Get() : nullptr)
        field->SetTextWithoutNotify(input);
    if (engine::InputField* field = Ui != nullptr ? Ui->EmulatorUiOutput.Get() : nullptr)
        field->SetTextWithoutNotify(store.GetString(EmulatorOutputKey));
}

// Works through the fields: the defaults are written into them first, then the save reads them
// back. A path whose field is absent is therefore not reset.
void DebugPanelData::ResetEmulator()
{
    if (engine::InputField* field = Ui != nullptr ? Ui->EmulatorUiInput.Get() : nullptr)
        field->SetTextWithoutNotify(device::EmulatorFiles::DefaultInputPath());
    if (engine::InputField* field = Ui != nullptr ? Ui->EmulatorUiOutput.Get() : nullptr)
        field->SetTextWithoutNotify(device::EmulatorFiles::DefaultOutputPath());
    SaveEmulatorPaths();
}

void DebugPanelData::SaveEmulatorPaths()
{
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    // Each path is both stored for the next start and put to use at once. An absent field leaves
    // its stored path and its active path as they were.
    if (engine::InputField* field = Ui != nullptr ? Ui->EmulatorUiInput.Get() : nullptr)
    {
        store.SetString(EmulatorInputKey, field->GetText());
        SetInputPath(field->GetText());
    }
    if (engine::InputField* field = Ui != nullptr ? Ui->EmulatorUiOutput.Get() : nullptr)
    {
        store.SetString(EmulatorOutputKey, field->GetText());
        SetOutputPath(field->GetText());
    }
    (void)store.Save();
}

// Meant to run once per panel, as every run adds listeners. The actions hold `this`, so this
// object must live as long as the buttons can fire.
void DebugPanelData::SignOnEvents()
{
    if (Ui == nullptr)
        return;
    Bind(Ui->ShowButton, [this] { Show(); });
    Bind(Ui->CloseButton, [this] { Hide(); });
    Bind(Ui->SendCurrentLogsButton,
         []
         {
             AppLog::Log("Send current log to email");
             LogBundle::SendLogsToServer(true, "", {}, {});
         });
    Bind(Ui->SendPrevLogsButton,
         []
         {
             AppLog::Log("Send previous log to email");
             LogBundle::SendLogsToServer(false, "", {}, {});
         });
    Bind(Ui->ArmBoxButton,
         []
         {
             if (auto* d = Device())
                 d->ArmBox();
         });
    Bind(Ui->DisarmBoxButton,
         []
         {
             if (auto* d = Device())
                 d->DisarmBox();
         });
    // The result is dropped; a range that does not parse shows only as a warning in the log.
    Bind(Ui->MakeShotButton, [this] { (void)MakeShot(); });
    // The emulator's single shots (the preset button carries its own `LogoShotEmulator`).
    Bind(Ui->RandomShotButton, [] { device::ShotsEmulatorController::MakeRandomShot(); });
    Bind(Ui->TestShotButton, [] { device::LogoShotEmulator::EmulateTestShot(); });
    Bind(Ui->ConnectToButton,
         [this]
         {
             if (engine::SceneObject* panel = Ui->ConnectionPanel.Get())
                 panel->SetActive(!panel->ActiveSelf());
         });
    Bind(Ui->ForceDirectModeButton,
         []
         {
             auto* d = Device();
             if (d == nullptr)
                 return;
             // Logged before the switch, so the line tells the mode the unit was in until now.
             AppLog::Log(engine::FormatInvariant(
                 "Debug Panel. Force Direct Mode: Set Force AP Mode to 1. IsInAPMode = {0}", d->IsBoxForcedInAPMode()));
             d->ForceDirectConnect();
         });
    Bind(Ui->ForceNetworkModeButton, [] { AppLog::LogWarning("Force Network Mode Is Deprecated!"); });
    // Shared by both hand buttons and copied into their actions, because this local is gone when
    // they run. The log gives the hand before the change: pressing left on a right-handed unit
    // logs "Current hand = right" and then sets left.
    const auto hand = [](bool lefty)
    {
        auto* d = Device();
        if (d == nullptr)
            return;
        AppLog::Log(std::string(lefty ? "Debug Panel. Left Hand click. Current hand = "
                                      : "Debug Panel. Right Hand click. Current hand = ") +
                    (d->IsLefty() ? "left" : "right"));
        d->SetHandedness(lefty);
    };
    Bind(Ui->RightHandButton, [hand] { hand(false); });
    Bind(Ui->LeftHandButton, [hand] { hand(true); });
    Bind(Ui->SetModeNormalButton,
         []
         {
             AppLog::Log("Debug Panel. Set mode Normal");
             if (auto* d = Device())
                 d->SetShotModeNormal();
         });
    Bind(Ui->SetModePuttingButton,
         []
         {
             AppLog::Log("Debug Panel. Set mode Putting");
             if (auto* d = Device())
                 d->SetShotModePutting();
         });
    Bind(Ui->SaveEmulatorButton, [this] { SaveEmulatorPaths(); });
    Bind(Ui->ResetEmulatorButton, [this] { ResetEmulator(); });
    Bind(Ui->EmulateShotsEventListener,
         [this]
         {
             // Saved first so that the run uses the paths now in the fields, even if the save
             // button was not pressed.
             SaveEmulatorPaths();
             device::ShotsEmulatorController::EmulateShots();
         });
    PrepareLanguageSelection();
}

// Uses the panel without a null check; the caller has already made sure of it.
void DebugPanelData::PrepareLanguageSelection()
{
    engine::Dropdown* dropdown = Ui->LanguageSelection.Get();
    if (dropdown == nullptr)
        return;
    dropdown->ClearOptions();
    // The position in this list is cast straight to the language enum and back, so the list must
    // follow the enum's order from 0.
    dropdown->AddOptions(LocalizationManager::LocalizationList());
    dropdown->SetValueWithoutNotify(static_cast<int>(LocalizationManager::CurrentLocalization()));
    dropdown->onValueChanged.AddListener(
        [](int index)
        {
            const auto language = static_cast<LocalizationManager::Localization>(index);
            LocalizationManager::SetLanguage(language, false);
            // The language has already changed for everyone at this point; only a logged-in user
            // also gets it written to the account's settings.
            if (!accounts::LoginManager::IsUserLoggedIn())
                return;
            if (data::User* user = accounts::LoginManager::CurrentUserData())
            {
                user->Settings().Localization = language;
                accounts::LoginManager::UpdateUser();
            }
        });
}

void DebugPanelData::LoadSavedSettings()
{
    const engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    _savedSettings = nlohmann::json::object();
    if (store.HasKey(SettingsKey))
    {
        std::string reason;
        // Text that does not parse becomes a JSON null, which the object check below handles
        // together with arrays and plain values.
        _savedSettings = engine::ParseJsonText(store.GetString(SettingsKey), reason).value_or(nlohmann::json());
        if (!_savedSettings.is_object())
        {
            AppLog::LogWarning("Stored debug panel settings are not a JSON object; the defaults are shown");
            // It has to be an object again, because PackSetting indexes it by name, and that
            // throws on an array or a number.
            _savedSettings = nlohmann::json::object();
        }
    }
    else
    {
        // These defaults exist only in memory until SaveSettings runs.
        for (int i = 0; i < kSavingKeyCount; ++i)
            _savedSettings[kKeyNames[static_cast<std::size_t>(i)]] = kDefaults[static_cast<std::size_t>(i)];
    }
    if (Ui == nullptr)
        return;
    for (int i = 0; i < kSavingKeyCount; ++i)
    {
        engine::InputField* field = Ui->RangeInputs[static_cast<std::size_t>(i)].Get();
        const auto found = _savedSettings.find(kKeyNames[static_cast<std::size_t>(i)]);
        // Settings of an older build may lack the club-speed keys: those fields keep their text.
        if (field == nullptr || found == _savedSettings.end() || !found->is_number())
            continue;
        // Reading as double accepts whole numbers and fractions alike, so both the integer
        // defaults and the floats saved after a shot come through.
        field->SetTextWithoutNotify(engine::Format("{0}", found->get<double>()));
    }
}

void DebugPanelData::Show()
{
    if (!_isHidden)
        return;
    // Cleared before UpdateValues below, which returns at once while the panel counts as hidden.
    _isHidden = false;
    _ignorePopupListEvent = true;
    if (Ui != nullptr)
    {
        if (engine::SceneObject* panel = Ui->Panel.Get())
            panel->SetActive(true);
        // The language may have been changed elsewhere while the panel was closed. Setting it
        // without notifying keeps the listener from applying and saving it again.
        if (engine::Dropdown* dropdown = Ui->LanguageSelection.Get())
            dropdown->SetValueWithoutNotify(static_cast<int>(LocalizationManager::CurrentLocalization()));
    }
    UpdateValues();
}

// Has no early return, unlike Show: the flag starts out as hidden, so a first call still switches
// off a panel that was built active.
void DebugPanelData::Hide()
{
    _isHidden = true;
    if (Ui != nullptr)
        if (engine::SceneObject* panel = Ui->Panel.Get())
            panel->SetActive(false);
}

void DebugPanelData::Step()
{
    if (!_isHidden)
        UpdateValues();
}

void DebugPanelData::UpdateValues()
{
    if (Ui == nullptr || _isHidden)
        return;
    const device::IMorvaneSW* d = Device();
    // Without a device the counter reads 0 and the mode toggle is off.
    if (engine::Text* counter = Ui->LocalTotalShotsCounter.Get())
        counter->text = std::to_string(d != nullptr ? d->TotalShotsTaken() : 0);
    // Runs every frame while open, so the toggle must not report these updates as user input.
    if (engine::Toggle* status = Ui->ForceAPModeStatus.Get())
        status->SetIsOnWithoutNotify(d != nullptr && d->IsBoxForcedInAPMode());
}

// The order of the draws is part of the result: under a fixed seed, moving one changes the values
// that follow. Total spin runs between the sums of the spin bounds, -2000 to 2000 with the
// defaults, so it need not match the back and side spin of the same shot.
DebugPanelData::TestShot DebugPanelData::Draw(const std::array<float, kSavingKeyCount>& r)
{
    using K = DebugPanelSavingKeys;
    const auto at = [&r](K key) { return r[static_cast<std::size_t>(key)]; };
    TestShot shot;
    shot.speed = Uniform(_random, at(K::MinShotSpeed), at(K::MaxShotSpeed));
    shot.launchAngle = Uniform(_random, at(K::MinLaunchAngle), at(K::MaxLaunchAngle));
    shot.horizontalAngle = Uniform(_random, at(K::MinHorizontalAngle), at(K::MaxHorizontalAngle));
    shot.clubSpeed = Uniform(_random, at(K::MinClubSpeed), at(K::MaxClubSpeed));
    shot.backSpin = Uniform(_random, at(K::MinBackSpin), at(K::MaxBackSpin));
    shot.sideSpin = Uniform(_random, at(K::MinSideSpin), at(K::MaxSideSpin));
    // The spin axis has no saved range; its limits are fixed here.
    shot.spinAxis = Uniform(_random, -30.0f, 30.0f);
    // Drawn by itself, not from the two spins.
    shot.totalSpin = Uniform(_random, at(K::MinBackSpin) + at(K::MinSideSpin), at(K::MaxBackSpin) + at(K::MaxSideSpin));
    return shot;
}

// Parses everything before drawing, so one bad field leaves the generator, the stored ranges and
// the device untouched. True means the shot was drawn and handed on, not that a device took it.
bool DebugPanelData::MakeShot()
{
    if (Ui == nullptr)
        return false;
    std::array<float, kSavingKeyCount> ranges{};
    for (int i = 0; i < kSavingKeyCount; ++i)
    {
        const engine::InputField* field = Ui->RangeInputs[static_cast<std::size_t>(i)].Get();
        // An absent field counts as one that does not parse, so a shot needs all twelve inputs.
        const auto value =
            field != nullptr
                ? engine::number_parse::ParseFloat(field->GetText(), LocalizationManager::CurrentCultureInfo())
                : std::nullopt;
        if (!value)
        {
            AppLog::LogWarning(std::string("Debug panel: ") + kKeyNames[static_cast<std::size_t>(i)] +
                               " is not a number; no test shot");
            return false;
        }
        ranges[static_cast<std::size_t>(i)] = *value;
    }
    const TestShot shot = Draw(ranges);
    // With an empty sink the shot is dropped, yet the ranges are still stored.
    if (_shotSink)
        _shotSink(shot);
    // The bounds are kept, not the values drawn from them, so the next start offers the same
    // ranges.
    for (int i = 0; i < kSavingKeyCount; ++i)
        PackSetting(static_cast<DebugPanelSavingKeys>(i), ranges[static_cast<std::size_t>(i)]);
    SaveSettings();
    return true;
}

void DebugPanelData::SendTestShot(const TestShot& shot) const
{
    device::IMorvaneSW* d = Device();
    if (d == nullptr)
    {
        AppLog::LogWarning("Debug panel: no device service for the test shot");
        return;
    }
    // Value-initialised, so members not assigned below are zero.
    device::MVSWSpeedParamsType speed{};
    speed.totalSpeed = shot.speed;
    speed.launchAngle = shot.launchAngle;
    speed.horizontalAngle = shot.horizontalAngle;
    speed.clubSpeed = shot.clubSpeed;
    // The values are made up, not measured, so each gets the same fixed confidence of 1.
    speed.totalSpeedConfidence = speed.launchAngleConfidence = speed.horizontalAngleConfidence =
        speed.clubSpeedConfidence = 1.0f;
    // Casting through the member's own type avoids naming that type here.
    speed.startBallPositionStatus = static_cast<decltype(speed.startBallPositionStatus)>(0);
    device::MVSWSpinParamsType spin{};
    spin.totalSpin = shot.totalSpin;
    spin.backSpin = shot.backSpin;
    spin.sideSpin = shot.sideSpin;
    spin.spinAxis = shot.spinAxis;
    spin.measurementConfidence = 1.0f;
    // No flight values are supplied; the structure is passed with its initial contents.
    const device::MVSWFlightParamsType flight{};
    d->MakeTestShot(speed, spin, flight);
}

// Changes the settings in memory only; SaveSettings writes them out.
void DebugPanelData::PackSetting(DebugPanelSavingKeys key, float value) { _savedSettings[KeyName(key)] = value; }

void DebugPanelData::SaveSettings()
{
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    // Replaces the stored text with the whole object. Entries that were loaded but are not among
    // the twelve keys are written back unchanged.
    store.SetString(SettingsKey, _savedSettings.dump());
    (void)store.Save();
}

} // namespace app
