/*
 * Drives the in-game settings panel: it turns stored settings into control positions and passes
 * them on to the camera, tracers, grass, weather and field overlays. Initialize fills the lists,
 * takes a working copy of the signed-in user's settings, applies it without saving and then locks
 * what the current game type dictates. Listeners attached in OnEnable lead to the same Select and
 * Apply methods, this time with saving on. The _initialized flag holds back those control
 * listeners and the saving while values are set from code. Init has to come before Initialize,
 * because the game type decides both the values and the locks.
 */
#include "hud/GameSettings.h"

#include "accounts/LoginManager.h"
#include "app/core/DeviceTypeUtility.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/ScreenController.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/settings/UnitsConverter.h"
#include "app/settings/UserSettings.h"
#include "data/ApplicationDataManager.h"
#include "data/User.h"
#include "device/service/IMorvaneSW.h"
#include "engine/format/Culture.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/practice/free/DispersionCirclesClubView.h"
#include "games/practice/free/DispersionCirclesOverheadView.h"
#include "games/practice/free/GameFieldEllipses.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "hud/settings/CameraAnglePopup.h"
#include "hud/settings/CameraOffsetView.h"
#include "hud/settings/SettingsNumberEntry.h"
#include "simulation/camera/CGolfCamera.h"
#include "simulation/flight/WeatherManager.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/RangeDevice.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/game/services/CameraService.h"
#include "simulation/range/TracerManager.h"
#include "simulation/range/graphics/GolfEnvironmentController.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hud
{

namespace
{

namespace entry = settings_number_entry;
using Behavior = simulation::CGolfCamera::CAMERA_BEHAVIOR;
using Grass = simulation::GrassModel::GrassType;

// The row order is the dropdown order. LockByGame also passes enumerator values as row numbers, so
// each row must stand at its enumerator's numeric value.
const std::vector<std::pair<app::CameraAngles, std::string_view>> kCameraAngles{
    {app::CameraAngles::FirstPerson, "UserSettings_CameraAngleFP"},
    {app::CameraAngles::Dynamic, "UserSettings_CameraAngleDYN"},
    {app::CameraAngles::Downrange, "UserSettings_CameraAngleDR"},
    {app::CameraAngles::FollowBall, "UserSettings_CameraAngleFB"},
    {app::CameraAngles::Degree45, "UserSettings_CameraAngle45D"},
};
// SetFromSettings uses the stored enumerator as the row number, so the rows must follow the
// numeric order of the enum.
const std::vector<std::pair<app::Tracers, std::string_view>> kTracers{
    {app::Tracers::SingleShot, "UserSettings_TracersSingle"},
    {app::Tracers::Shots5, "UserSettings_Tracers5S"},
    {app::Tracers::Shots50, "UserSettings_Tracers50S"},
};
// The rows follow the enum's numeric values, as the other tables do. The table's size also tells
// SetGroundConditionSuperSoft whether the extra green row is in the list.
const std::vector<std::pair<Grass, std::string_view>> kGround{
    {Grass::GRASS_TYPE_NORMAL, "UserSettings_GroundNormal"},
    {Grass::GRASS_TYPE_SOFT, "UserSettings_GroundSoft"},
    {Grass::GRASS_TYPE_FIRM, "UserSettings_GroundFirm"},
};
// Kept out of kGround because this row is in the list only while green ground is forced, and so a
// user's pick is never mapped to it.
constexpr std::string_view kGroundGreenKey = "UserSettings_GroundGreen";
// There is no value table for wind or humidity: the row number is cast straight to the
// WeatherManager enum, so inserting or moving a row changes the meaning of stored settings.
const std::vector<std::string_view> kWindDirections{
    "UserSettings_WindDirNone", "UserSettings_WindDirRND", "UserSettings_WindDirNorth", "UserSettings_WindDirNE",
    "UserSettings_WindDirEast", "UserSettings_WindDirSE",  "UserSettings_WindDirSouth", "UserSettings_WindDirSW",
    "UserSettings_WindDirWest", "UserSettings_WindDirNW",
};
const std::vector<std::string_view> kWindSpeeds{"UserSettings_WindSpdNone", "0-5", "5-10", "10-15", "15-20", "20-25"};
const std::vector<std::string_view> kHumidities{"10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%"};
// Row of the auto-detect entry in GraphicsKeys; it follows the five real levels in rows 0 to 4.
constexpr int kGraphicsAutoDetectIndex = 5;
constexpr int kGraphicsLevels = 5;

std::string Localized(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

/// An option's text: the key's text, or the option itself where it is a number band ("0-5",
/// "50%"), which no table holds and which would otherwise be logged as a missing key.
std::string OptionText(std::string_view option)
{
    // The underscore is the whole test: "UserSettings_WindSpdNone" is looked up, "5-10" is shown
    // as it stands. A new key without an underscore would appear raw on screen.
    return option.find('_') == std::string_view::npos ? std::string(option) : Localized(option);
}

std::vector<engine::Dropdown::OptionData> Options(const std::vector<std::string_view>& keys)
{
    std::vector<engine::Dropdown::OptionData> options;
    for (std::string_view key : keys)
        options.emplace_back(OptionText(key));
    return options;
}

// Keeps the table's order, so row i of the dropdown stays entry i of the table.
template <typename T> std::vector<std::string_view> Keys(const std::vector<std::pair<T, std::string_view>>& map)
{
    std::vector<std::string_view> keys;
    for (const auto& [value, key] : map)
        keys.push_back(key);
    return keys;
}

// Gives an empty view when the value has no row.
template <typename T> std::string_view KeyOf(const std::vector<std::pair<T, std::string_view>>& map, T value)
{
    for (const auto& [candidate, key] : map)
        if (candidate == value)
            return key;
    return {};
}

void FillDropdown(engine::Dropdown* dropdown, const std::vector<std::string_view>& keys)
{
    if (dropdown == nullptr)
        return;
    // Initialize can run more than once, so the old rows go first; otherwise the list would grow
    // with each run. This also drops a green ground row added earlier.
    dropdown->ClearOptions();
    dropdown->AddOptions(Options(keys));
    // The open list shows every option at once (ten at most), so none hides below a scroll.
    constexpr float kItemHeight = 24.0f;
    // The margin is added once to the rows' total: the ten humidity rows give 10 * 24 + 8 = 248
    // units.
    constexpr float kListMargin = 8.0f;
    if (engine::SceneObject* list = dropdown->Owner().FindChild("Template"))
        if (auto* rect = list->GetComponent<engine::RectTransform>())
            rect->sizeDelta.y = static_cast<float>(keys.size()) * kItemHeight + kListMargin;
}

bool IsMetric() { return app::UnitsConverter::Instance().IsMetricsEnabled(); }
bool IsCelsius() { return app::UnitsConverter::Instance().IsCelsiusTemperatureEnabled(); }

// The enumerators serve as array indices, so they must stay dense, start at zero and fit the
// arrays in the header.
std::size_t At(GameSettings::Switch which) { return static_cast<std::size_t>(which); }
std::size_t At(GameSettings::Item item) { return static_cast<std::size_t>(item); }

/// Handedness and ball spin read their meaning (left-handed, spin axis) at 0; the others are on at 1.
bool IsInverted(GameSettings::Switch which)
{
    return which == GameSettings::Switch::Handness || which == GameSettings::Switch::BallSpin;
}

// Left-handed is true on an inverted switch, so true != true gives 0. Range markers on is true on
// a normal switch, so true != false gives 1.
float SwitchPosition(GameSettings::Switch which, bool state) { return (state != IsInverted(which)) ? 1.0f : 0.0f; }

// The reverse of SwitchPosition at both ends. A value in between, such as 0.5, reads as false for
// either kind of switch.
bool SwitchState(GameSettings::Switch which, float value) { return IsInverted(which) ? value <= 0.0f : value >= 1.0f; }

// Returns a reference into the settings passed in, so callers can change the value or its block in
// place.
app::SettingValue<bool>& SwitchItem(app::UserIngameSettings& settings, GameSettings::Switch which)
{
    switch (which)
    {
    case GameSettings::Switch::RangeMarkers:
        return settings.RangeMarkers;
    case GameSettings::Switch::Centerline:
        return settings.Centerline;
    case GameSettings::Switch::DispersionCircles:
        return settings.IsDispersionCircles;
    case GameSettings::Switch::MainDistance:
        return settings.IsTotal;
    case GameSettings::Switch::DispersionDistance:
        return settings.IsDispersionCirclesTotal;
    case GameSettings::Switch::Handness:
        return settings.IsLefty;
    case GameSettings::Switch::BallSpin:
        break;
    }
    // Ball spin leaves the switch by break and lands here, which gives the function a return value
    // on every path.
    return settings.IsSpinAxis;
}

// Tests the user record as well as the login state, so callers may dereference CurrentUserData
// once this has returned true.
bool IsLoggedIn() { return accounts::LoginManager::IsUserLoggedIn() && accounts::LoginManager::CurrentUserData(); }

// The application's player data wins; the fallback counts only while there is no data manager.
bool PlayerIsLefty(bool fallback)
{
    if (const data::ApplicationDataManager* manager = simulation::Controllers::ApplicationDataManager())
        return manager->GetPlayerHandednessIsLefty();
    return fallback;
}

// Runs across several frames, so it takes its references by value and looks them up again after
// each wait, as the panel or the slider may be gone by then. In practice the slider is disabled
// around the event, which keeps the user from flipping it again for about a second.
engine::Routine HandnessStep(engine::Ref<GameSettings> settings, engine::Ref<engine::Slider> slider, bool practice)
{
    if (practice)
    {
        co_await engine::WaitForSeconds(0.1f);
        if (engine::Slider* live = slider.Get())
            live->SetInteractable(false);
    }
    // The handedness is read after the wait, so subscribers get the position shown now and not the
    // one that started the step.
    if (GameSettings* live = settings.Get())
        live->OnHandnessChanged.Invoke(live->IsHandnessLefty());
    co_await engine::WaitForSeconds(1.0f);
    if (practice)
    {
        if (engine::Slider* live = slider.Get())
            live->SetInteractable(true);
    }
}

} // namespace

// Gives every switch a fallback position and fills the index lists from the tables, so the getters
// answer sensibly before Initialize has run and when a control is absent.
GameSettings::GameSettings()
{
    for (Switch which : {Switch::RangeMarkers, Switch::Centerline, Switch::DispersionCircles, Switch::MainDistance,
                         Switch::DispersionDistance, Switch::Handness, Switch::BallSpin})
        _switchValues[At(which)] = SwitchPosition(which, SwitchItem(_settings, which).Value);
    for (const auto& [angle, key] : kCameraAngles)
        _cameraAngleIndex.push_back(angle);
    for (const auto& [tracer, key] : kTracers)
        _tracerIndexList.push_back(tracer);
    for (const auto& [ground, key] : kGround)
        _groundIndexList.push_back(ground);
    // The enumerator value doubles as the row number in kGround.
    _groundIndex = static_cast<int>(_settings.GroundCondition.Value);
    _appliedGround = _settings.GroundCondition.Value;
}

const std::vector<std::string_view>& GameSettings::CameraAngleKeys()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string_view> keys = Keys(kCameraAngles);
    return keys;
}

const std::vector<std::string_view>& GameSettings::GraphicsKeys()
{
    // Rows run from lowest to highest quality, the opposite of the controller's level numbers, and
    // SelectGraphics turns them round. Auto-detect has to stay last, at kGraphicsAutoDetectIndex.
    static const std::vector<std::string_view> keys{
        "UserSettings_GraphicsLow",  "UserSettings_GraphicsMediumLow", "UserSettings_GraphicsMedium",
        "UserSettings_GraphicsHigh", "UserSettings_GraphicsMax",       "UserSettings_GraphicsAutoDetect",
    };
    return keys;
}

// Only stores the pointers; nothing is applied yet. Each one may be null, as its users test it
// first, and without a game type model the panel behaves as in practice.
void GameSettings::Init(simulation::GameTypeModel* gameTypeModel, simulation::GameModel* gameModel,
                        simulation::GrassModel* grassModel, simulation::WeatherManager* weatherManager,
                        simulation::CameraService* cameraService, GameUIHolder* gameUiHolder)
{
    _gameTypeModel = gameTypeModel;
    _gameModel = gameModel;
    _grassModel = grassModel;
    _weatherManager = weatherManager;
    _cameraService = cameraService;
    _gameUiHolder = gameUiHolder;
}

// ---- Initialisation ----------------------------------------------------------------------------

void GameSettings::Initialize()
{
    // With no connected device the game is marked as shut down and the panel is left as it was,
    // with neither lists nor settings loaded.
    const device::IMorvaneSW* service = simulation::RangeDevice::Service();
    if (service == nullptr || !service->IsConnected())
    {
        if (_gameModel != nullptr)
            _gameModel->IsShutDown = true;
        return;
    }
    // Keeps the control listeners and the saving quiet until the last line, so that setting up the
    // panel cannot write half-loaded values to the user's record.
    _initialized = false;
    // Starts from defaults so that, with nobody signed in, nothing of an earlier working copy
    // remains.
    _settings = app::UserIngameSettings();
    FillLists();
    // Works on a copy: changes reach the user's record only through SaveUserSettingsIfEnabled.
    if (IsLoggedIn())
        _settings = accounts::LoginManager::CurrentUserData()->Settings().IngameSettings().GetCopy();
    // Values come before locks. LockByGame then overrides what the game dictates, and it keeps the
    // handedness and dispersion distance that were just shown.
    SetFromSettings();
    LockByGame();
    if (engine::Button* detail = _detailViewButton.Get())
        detail->Owner().SetActive(!app::DeviceTypeUtility::IsOriginalMorvane() &&
                                  RulesType() == simulation::GAME_RULES_TYPE::Practice);
    // The scene is searched only while no controller is known; one found earlier is kept.
    if (_graphicsController == nullptr)
        _graphicsController = engine::SceneObject::FindObjectOfType<simulation::GolfEnvironmentController>();
    // SetFromSettings skips a blocked camera angle, so the view is applied once more here to make
    // the camera match the shown row in either case.
    ApplyCameraView();
    if (_graphicsController != nullptr)
    {
        // The answer may come after this screen is gone, so the callback holds a reference it can
        // test instead of a bare this.
        const auto self = engine::Ref<GameSettings>(this);
        _graphicsController->GetCurrentGraphicsQualityLevel(
            [self](int index)
            {
                if (GameSettings* live = self.Get())
                    live->SelectGraphics(index);
            });
    }
    _initialized = true;
}

// Must run before SetFromSettings, which selects rows by number and needs them to be there.
void GameSettings::FillLists()
{
    FillDropdown(_cameraAngleDropdown.Get(), CameraAngleKeys());
    FillDropdown(_tracersDropdown.Get(), Keys(kTracers));
    FillDropdown(_graphicsDropdown.Get(), GraphicsKeys());
    FillDropdown(_groundConditionDropdown.Get(), Keys(kGround));
    FillDropdown(_windDirectionDropdown.Get(), kWindDirections);
    FillDropdown(_windSpeedDropdown.Get(), kWindSpeeds);
    FillDropdown(_humidityDropdown.Get(), kHumidities);
}

void GameSettings::SetFromSettings()
{
    // Camera angles are stored per game type, so the same user can have a different angle in each.
    // Here and below, a blocked setting is skipped so that its control keeps the value a lock has
    // forced on it; Reset relies on this.
    app::SettingValue<app::CameraAngles>& camera = _settings.GetCameraAngleSettingByGameRuleType(RulesType());
    if (!camera.IsBlocked)
    {
        // Chosen by the shown text, as the list shows localised texts only.
        const std::string wanted = Localized(KeyOf(kCameraAngles, camera.Value));
        // Row 0, first person, is the fallback when no row has the wanted text.
        int index = 0;
        for (std::size_t i = 0; i < kCameraAngles.size(); ++i)
            if (Localized(kCameraAngles[i].second) == wanted)
            {
                index = static_cast<int>(i);
                break;
            }
        SelectCameraAngle(index, false);
    }
    if (!_settings.CameraOffset.IsBlocked)
        SetCameraOffset(_settings.CameraOffset.Value);
    if (!_settings.Tracer.IsBlocked)
        SelectTracers(static_cast<int>(_settings.Tracer.Value), false);
    for (Switch which : {Switch::RangeMarkers, Switch::Centerline})
        if (!SwitchItem(_settings, which).IsBlocked)
            SetSwitch(which, SwitchItem(_settings, which).Value, false);
    if (!_settings.GroundCondition.IsBlocked)
    {
        // The user's own ground counts only in practice; other games start on firm. As nothing is
        // saved here, the stored choice is still there for the next practice session.
        const Grass ground = RulesType() == simulation::GAME_RULES_TYPE::Practice ? _settings.GroundCondition.Value
                                                                                  : Grass::GRASS_TYPE_FIRM;
        SelectGround(static_cast<int>(ground), false);
    }
    if (!_settings.WindDirection.IsBlocked)
        SelectWindDirection(static_cast<int>(_settings.WindDirection.Value), false);
    if (!_settings.WindSpeed.IsBlocked)
        SelectWindSpeed(static_cast<int>(_settings.WindSpeed.Value), false);
    if (!_settings.Humidity.IsBlocked)
        SelectHumidity(static_cast<int>(_settings.Humidity.Value), false);
    // Altitude is held in feet and temperature in Fahrenheit; the Apply methods convert them to
    // the unit the user sees.
    if (!_settings.Altitude.IsBlocked)
        ApplyAltitude(_settings.Altitude.Value, false);
    if (!_settings.Temperature.IsBlocked)
        ApplyTemperature(_settings.Temperature.Value, false);
    for (Switch which : {Switch::MainDistance, Switch::BallSpin, Switch::DispersionCircles, Switch::DispersionDistance})
        if (!SwitchItem(_settings, which).IsBlocked)
            SetSwitch(which, SwitchItem(_settings, which).Value, false);
    // The player's handedness takes precedence over the stored one, so Reset does not turn a
    // left-handed player into a right-handed one while player data is present. The step starts
    // even if the position has not changed.
    if (!_settings.IsLefty.IsBlocked)
        UpdateHandnessValue(PlayerIsLefty(_settings.IsLefty.Value));
}

void GameSettings::LockByGame()
{
    using Rules = simulation::GAME_RULES_TYPE;
    const Rules rules = RulesType();
    // Game types fall into three groups: challenges lock the most, improvement games lock the wind
    // as well but leave the camera angle and tracers free, and the rest lock nothing here.
    const bool challenge = rules == Rules::LongDrive || rules == Rules::ClosestToPin || rules == Rules::Bullseye;
    const bool improvement =
        rules == Rules::SkillsAssessment || rules == Rules::BagMapping || rules == Rules::WedgeMatrix;
    if (!challenge && !improvement)
        return;
    LockSwitch(Switch::RangeMarkers, Item::RangeMarkers, false);
    // Locks the switch where it already stands. It still passes through SetSwitch, so another
    // handedness step starts and the event is raised again.
    LockSwitch(Switch::Handness, Item::DominantHand, IsHandnessLefty());
    LockSwitch(Switch::DispersionCircles, Item::DispersionCircles, false);
    LockSwitch(Switch::DispersionDistance, Item::DispersionDistance, IsDispersionDistanceTotal());
    SelectGround(static_cast<int>(Grass::GRASS_TYPE_FIRM), false);
    LockDropdown(_groundConditionDropdown.Get(), Item::GroundConditions);
    // The block is what makes a later Reset leave the ground on firm, since SetFromSettings passes
    // over blocked settings.
    _settings.GroundCondition.IsBlocked = true;
    if (challenge)
    {
        // The enumerator serves as the row number, which holds only while kCameraAngles follows
        // the enum's order.
        SelectCameraAngle(static_cast<int>(app::CameraAngles::FollowBall), false);
        LockDropdown(_cameraAngleDropdown.Get(), Item::CameraAngle);
        // Blocks the angle of this game type only; the angles kept for other types stay open.
        _settings.GetCameraAngleSettingByGameRuleType(rules).IsBlocked = true;
        SelectTracers(static_cast<int>(app::Tracers::SingleShot), false);
        LockDropdown(_tracersDropdown.Get(), Item::Tracers);
        _settings.Tracer.IsBlocked = true;
        LockSwitch(Switch::Centerline, Item::Centerline, false);
        // Challenges score the total: the switch shows it and is locked, so the user's own choice
        // stays in the working copy and is what a later save stores.
        LockSwitch(Switch::MainDistance, Item::MainDistance, true);
        // Challenges stop here, so wind direction and speed stay under the user's control in them.
        return;
    }
    // Improvement games keep the user's own angle for this game type, and the dropdown stays
    // usable.
    SelectCameraAngle(static_cast<int>(_settings.GetCameraAngleSettingByGameRuleType(rules).Value), false);
    // Forces calm conditions without saving, so the user's wind choice stays in the working copy.
    SelectWindDirection(static_cast<int>(simulation::WeatherManager::WindDirection::NONE), false);
    LockDropdown(_windDirectionDropdown.Get(), Item::WindDirection);
    _settings.WindDirection.IsBlocked = true;
    SelectWindSpeed(static_cast<int>(simulation::WeatherManager::WindSpeed::Speed_0), false);
    LockDropdown(_windSpeedDropdown.Get(), Item::WindSpeed);
    _settings.WindSpeed.IsBlocked = true;
}

// Records the lock and dims the item's group, but does not disable the control; callers do that
// themselves. A missing group does no harm, as IsItemLocked reads the recorded flag.
void GameSettings::Lock(Item item, bool locked)
{
    _locked[At(item)] = locked;
    if (engine::CanvasGroup* group = _groups[At(item)].Get())
        group->alpha = locked ? DisabledUIAlpha : 1.0f;
}

// A missing dropdown still counts as locked, so the item's state does not depend on the layout.
void GameSettings::LockDropdown(engine::Dropdown* dropdown, Item item)
{
    if (dropdown != nullptr)
        dropdown->SetInteractable(false);
    Lock(item, true);
}

void GameSettings::LockSwitch(Switch which, Item item, bool on)
{
    // Applied without saving: the forced position reaches the control and the field, while the
    // setting's Value keeps the user's choice.
    SetSwitch(which, on, false);
    if (engine::Slider* slider = _switchSliders[At(which)].Get())
        slider->SetInteractable(false);
    Lock(item, true);
    // Only the block is written to the working copy. It makes SetFromSettings skip this switch
    // from now on.
    SwitchItem(_settings, which).IsBlocked = true;
}

bool GameSettings::IsItemLocked(Item item) const { return _locked[At(item)]; }

// ---- Showing ----------------------------------------------------------------------------------

void GameSettings::Show()
{
    app::UIScreen::Show();
    if (engine::SceneObject* background = _panelBackground.Get())
        background->SetActive(true);
    // The slide is optional: without the component the panel simply appears.
    if (auto* slide = Owner().GetComponent<app::ShowHideSlideAnimationController>())
        slide->SlideFromRightShow(true, kSlideSeconds);
}

void GameSettings::Hide()
{
    if (auto* slide = Owner().GetComponent<app::ShowHideSlideAnimationController>())
        slide->SlideFromRightShow(false, kSlideSeconds);
    app::UIScreen::Hide();
}

bool GameSettings::IsActive() const
{
    // When the panel has a background, its state alone decides. Saving depends on this answer, so
    // a change made by code while the panel is closed is normally not stored.
    if (const engine::SceneObject* background = _panelBackground.Get())
        return background->ActiveInHierarchy();
    return Owner().ActiveInHierarchy() && !IsHidden();
}

// ---- Reading ------------------------------------------------------------------------------------

float GameSettings::SwitchValue(Switch which) const
{
    // The slider is the authority whenever there is one; the stored number stands in for it in
    // layouts without that slider.
    if (const engine::Slider* slider = _switchSliders[At(which)].Get())
        return slider->Value();
    return _switchValues[At(which)];
}

void GameSettings::PutSwitch(Switch which, float value)
{
    // Updates both places SwitchValue may read from. The slider is set without notification,
    // otherwise its listener would apply and save a change that came from code.
    _switchValues[At(which)] = value;
    if (engine::Slider* slider = _switchSliders[At(which)].Get())
        slider->SetValueWithoutNotify(value);
}

bool GameSettings::IsTotalDistance() const
{
    return SwitchState(Switch::MainDistance, SwitchValue(Switch::MainDistance));
}
bool GameSettings::IsHandnessLefty() const { return SwitchState(Switch::Handness, SwitchValue(Switch::Handness)); }
bool GameSettings::DispersionCirclesEnabled() const
{
    return SwitchState(Switch::DispersionCircles, SwitchValue(Switch::DispersionCircles));
}
bool GameSettings::IsDispersionDistanceTotal() const
{
    return SwitchState(Switch::DispersionDistance, SwitchValue(Switch::DispersionDistance));
}
bool GameSettings::IsSpinAxisActive() const { return SwitchState(Switch::BallSpin, SwitchValue(Switch::BallSpin)); }
bool GameSettings::IsCenterlineEnabled() const
{
    return SwitchState(Switch::Centerline, SwitchValue(Switch::Centerline));
}
bool GameSettings::IsRangeMarkersEnabled() const
{
    return SwitchState(Switch::RangeMarkers, SwitchValue(Switch::RangeMarkers));
}

simulation::GAME_RULES_TYPE GameSettings::RulesType() const
{
    // Without a model the answer is practice, the type for which LockByGame locks nothing.
    return _gameTypeModel != nullptr ? _gameTypeModel->CurrentGameType() : simulation::GAME_RULES_TYPE::Practice;
}

bool GameSettings::isPracticeMode() const { return RulesType() == simulation::GAME_RULES_TYPE::Practice; }

bool GameSettings::isGameImprovementMode() const
{
    const auto rules = RulesType();
    return rules == simulation::GAME_RULES_TYPE::SkillsAssessment || rules == simulation::GAME_RULES_TYPE::BagMapping ||
           rules == simulation::GAME_RULES_TYPE::WedgeMatrix;
}

app::CameraAngles GameSettings::ShownCameraAngle() const
{
    const engine::Dropdown* dropdown = _cameraAngleDropdown.Get();
    const int index = dropdown != nullptr ? dropdown->Value() : _cameraIndex;
    // An index outside the list, such as -1, reads as first person.
    if (index < 0 || static_cast<std::size_t>(index) >= _cameraAngleIndex.size())
        return app::CameraAngles::FirstPerson;
    return _cameraAngleIndex[static_cast<std::size_t>(index)];
}

std::string GameSettings::AltitudeText() const
{
    const engine::InputField* field = _altitudeField.Get();
    // The field's text wins, including what the user is still typing; the stored text covers
    // layouts without the field.
    return field != nullptr ? field->GetText() : _altitudeText;
}

std::string GameSettings::TemperatureText() const
{
    const engine::InputField* field = _temperatureField.Get();
    return field != nullptr ? field->GetText() : _temperatureText;
}

simulation::CGolfCamera* GameSettings::Camera() const
{
    return _gameUiHolder != nullptr ? _gameUiHolder->GolfCamera.Get() : nullptr;
}

// ---- Appliers ------------------------------------------------------------------------------------

void GameSettings::SetDropdownIndex(engine::Dropdown* dropdown, int& shown, int index)
{
    // The shown parameter refers to the member that remembers the row, so the row is known even
    // without a dropdown. Setting it without notification keeps the selecting method from being
    // called again by its own listener.
    shown = index;
    if (dropdown != nullptr)
        dropdown->SetValueWithoutNotify(index);
}

void GameSettings::SelectCameraAngle(int index, bool save)
{
    // An unknown row is ignored outright and the old angle stays, unlike the tracers and ground,
    // which fall back to a default.
    if (index < 0 || static_cast<std::size_t>(index) >= _cameraAngleIndex.size())
        return;
    SetDropdownIndex(_cameraAngleDropdown.Get(), _cameraIndex, index);
    if (save)
    {
        // Stored under the current game type, so a choice made in practice does not change the
        // angle of other games.
        _settings.GetCameraAngleSettingByGameRuleType(RulesType()).Value =
            _cameraAngleIndex[static_cast<std::size_t>(index)];
        SaveUserSettingsIfEnabled(false);
    }
    ApplyCameraView();
}

void GameSettings::ApplyCameraView()
{
    // Reads the angle back from the control, so the dropdown must already show the new row when
    // this is called.
    const app::CameraAngles angle = ShownCameraAngle();
    simulation::CGolfCamera* camera = Camera();
    if (camera != nullptr)
    {
        // An earlier override is lifted first, so that leaving the 45 degree view lets the normal
        // behaviour take hold again.
        camera->RemoveOverride();
        if (angle == app::CameraAngles::Degree45)
            camera->UserOverride(Behavior::CAMERA_45_DEGREES);
        else
            camera->SetCameraBehavior(Behavior::CAMERA_STATIC_USER_PERSPECTIVE);
    }
    // The golf camera above is told only 45 degrees or the static view; the service receives the
    // exact mode for each angle.
    if (_cameraService != nullptr)
    {
        switch (angle)
        {
        case app::CameraAngles::FirstPerson:
            _cameraService->ChangeCameraMode(Behavior::CAMERA_STATIC_USER_PERSPECTIVE, true);
            break;
        case app::CameraAngles::Dynamic:
            _cameraService->ChangeCameraMode(Behavior::CAMERA_LAND_DYNAMIC, true);
            break;
        case app::CameraAngles::Downrange:
            _cameraService->ChangeCameraMode(Behavior::CAMERA_STATIC_DOWNRANGE, false);
            break;
        case app::CameraAngles::FollowBall:
            _cameraService->ChangeCameraMode(Behavior::CAMERA_FOLLOW_BEHIND_BALL, false);
            break;
        case app::CameraAngles::Degree45:
            _cameraService->ChangeCameraMode(Behavior::CAMERA_45_DEGREES, false);
            break;
        }
    }
    if (CameraAnglePopup* popup = _cameraAngleDropdown.Get())
    {
        // Asks the camera what it is really doing, which may differ from what was requested. The
        // behaviour is worked out from the chosen angle only when there is no camera.
        const Behavior behavior =
            camera != nullptr ? camera->GetCurrentBehavior()
                              : (angle == app::CameraAngles::Degree45 ? Behavior::CAMERA_45_DEGREES
                                                                      : Behavior::CAMERA_STATIC_USER_PERSPECTIVE);
        // The offset cannot be adjusted in either of the two 45 degree behaviours, so the button
        // is made unavailable for them.
        popup->ChangeAvailabilityAdjustOffsetButton(behavior != Behavior::CAMERA_45_DEGREES &&
                                                    behavior != Behavior::CAMERA_45_DEGREES_ZOOM);
    }
}

int GameSettings::AmountOf(TracerSetting setting)
{
    switch (setting)
    {
    case TracerSetting::Shots5:
        return 5;
    case TracerSetting::Shots50:
        return 50;
    default:
        return kSingleShotTracerAmount;
    }
}

void GameSettings::SelectTracers(int index, bool save)
{
    SetDropdownIndex(_tracersDropdown.Get(), _tracerIndex, index);
    const bool known = index >= 0 && static_cast<std::size_t>(index) < _tracerIndexList.size();
    // The cast from the app's tracer value to TracerSetting needs both enums to use the same
    // numbers. Row 1 becomes Shots5 and gives 5 tracers, row 2 gives 50, and an unknown row gives
    // the single-shot amount.
    _tracerAmount = known ? AmountOf(static_cast<TracerSetting>(_tracerIndexList[static_cast<std::size_t>(index)]))
                          : kSingleShotTracerAmount;
    if (known && save)
    {
        _settings.Tracer.Value = _tracerIndexList[static_cast<std::size_t>(index)];
        SaveUserSettingsIfEnabled(false);
    }
    // The display is updated even for an unknown row, which is then shown as a single shot but not
    // stored.
    if (_gameUiHolder != nullptr)
        if (simulation::TracerManager* tracers = _gameUiHolder->Tracers())
            tracers->ChangeTracerDisplay(_tracerAmount);
}

// Graphics quality is not part of the working copy, so this method has no save flag; the choice
// goes to the controller alone.
void GameSettings::SelectGraphics(int index)
{
    SetDropdownIndex(_graphicsDropdown.Get(), _graphicsIndex, index);
    if (_graphicsController == nullptr)
        return;
    // Auto-detect is not a level itself. The benchmark's result comes back through this same
    // method, so the dropdown then moves from the auto-detect row to the measured one.
    if (index == kGraphicsAutoDetectIndex)
    {
        const auto self = engine::Ref<GameSettings>(this);
        _graphicsController->GetBenchmarkResult(
            [self](int measured)
            {
                if (GameSettings* live = self.Get())
                    live->SelectGraphics(measured);
            });
        return;
    }
    if (index < 0 || index >= kGraphicsLevels)
        return;
    // Turns the row order round: row 0, the lowest, becomes level 4 and row 4, the highest,
    // becomes level 0. Mobile environments use the next block of five, so the same rows become 9
    // and 5.
    int level = kGraphicsLevels - 1 - index;
    if (_graphicsController->GolfEnvironmentType() == simulation::GolfEnvironmentsType::MobileType)
        level += kGraphicsLevels;
    _graphicsController->SetGraphicsQualityLevel(static_cast<simulation::GolfEnvironmentsGraphicsQualityLevel>(level));
}

void GameSettings::SelectGround(int index, bool save)
{
    SetDropdownIndex(_groundConditionDropdown.Get(), _groundIndex, index);
    const bool known = index >= 0 && static_cast<std::size_t>(index) < _groundIndexList.size();
    // A row outside the list falls back to normal grass, which is applied but not stored.
    const Grass ground = known ? _groundIndexList[static_cast<std::size_t>(index)] : Grass::GRASS_TYPE_NORMAL;
    if (known && save)
    {
        _settings.GroundCondition.Value = ground;
        SaveUserSettingsIfEnabled(false);
    }
    _appliedGround = ground;
    // A choice from the list changes the default material, whereas a forced ground goes through
    // SetGrassType.
    if (_grassModel != nullptr)
        _grassModel->ChangeDefaultMaterial(ground);
}

void GameSettings::SelectWindDirection(int index, bool save)
{
    SetDropdownIndex(_windDirectionDropdown.Get(), _windDirectionIndex, index);
    // The row is cast without a range check, so callers must pass a real row of the list; the same
    // holds for wind speed and humidity.
    const auto direction = static_cast<simulation::WeatherManager::WindDirection>(index);
    if (save)
    {
        _settings.WindDirection.Value = direction;
        SaveUserSettingsIfEnabled(false);
    }
    if (_weatherManager != nullptr)
        _weatherManager->SetWindDirection(direction);
}

void GameSettings::SelectWindSpeed(int index, bool save)
{
    SetDropdownIndex(_windSpeedDropdown.Get(), _windSpeedIndex, index);
    const auto speed = static_cast<simulation::WeatherManager::WindSpeed>(index);
    if (save)
    {
        _settings.WindSpeed.Value = speed;
        SaveUserSettingsIfEnabled(false);
    }
    if (_weatherManager != nullptr)
        _weatherManager->SetWindSpeed(speed);
}

void GameSettings::SelectHumidity(int index, bool save)
{
    SetDropdownIndex(_humidityDropdown.Get(), _humidityIndex, index);
    // The value is the row and not the percentage: row 0 stands for "10%" and row 9 for "100%".
    const auto humidity = static_cast<simulation::WeatherManager::Humidity>(index);
    if (save)
    {
        _settings.Humidity.Value = humidity;
        SaveUserSettingsIfEnabled(false);
    }
    if (_weatherManager != nullptr)
        _weatherManager->SetHumidity(humidity);
}

void GameSettings::SetSwitch(Switch which, bool on, bool save)
{
    // The entry point for changes made by code: it moves the control silently and then applies it.
    // A user's move has already changed the slider, so its listener goes straight to ApplySwitch.
    PutSwitch(which, SwitchPosition(which, on));
    ApplySwitch(which, save);
}

void GameSettings::ApplySwitch(Switch which, bool save)
{
    // The state is read from the control and not passed in, so the position must be set before
    // this call.
    const bool state = SwitchState(which, SwitchValue(which));
    if (save)
    {
        // Stored before the effects below, so a subscriber that reads the settings during an event
        // finds the new value.
        SwitchItem(_settings, which).Value = state;
        SaveUserSettingsIfEnabled(false);
    }
    switch (which)
    {
    case Switch::RangeMarkers:
        if (engine::SceneObject* markers = _rangeMarkers.Get())
            markers->SetActive(state);
        break;
    case Switch::Centerline:
        if (engine::SceneObject* line = _centerLine.Get())
            line->SetActive(state);
        break;
    case Switch::DispersionCircles:
        // Each of the three dispersion views may be absent, and those present are switched
        // together.
        if (_gameUiHolder != nullptr)
        {
            if (auto* badge = _gameUiHolder->DispersionCirclesClubView_.Get())
                badge->Show(state);
            if (auto* overhead = _gameUiHolder->DispersionCirclesOverheadView_.Get())
                overhead->Show(state, this);
            if (auto* ellipses = _gameUiHolder->GameFieldEllipses_.Get())
                ellipses->Show(state, this);
        }
        break;
    case Switch::MainDistance:
        OnMainDistanceSettingChanged.Invoke(state);
        break;
    case Switch::DispersionDistance:
        // A single callback that may be unset, so it is tested before the call. It carries no
        // value; the receiver has to ask IsDispersionDistanceTotal.
        if (OnDispersionDistanceSettingChanged)
            OnDispersionDistanceSettingChanged();
        break;
    case Switch::Handness:
        // The handedness event is left to the step, which may raise it a little later and holds
        // the slider meanwhile.
        StartHandnessStep();
        break;
    case Switch::BallSpin:
        OnBallSpinSettingChanged.Invoke(state);
        break;
    }
}

void GameSettings::StartHandnessStep()
{
    const bool practice = RulesType() == simulation::GAME_RULES_TYPE::Practice;
    // The step outlives the panel's visibility, so it runs on the holder, which stays active.
    if (_gameUiHolder != nullptr && _gameUiHolder->Owner().ActiveInHierarchy())
    {
        _gameUiHolder->StartRoutine(
            HandnessStep(engine::Ref<GameSettings>(this), _switchSliders[At(Switch::Handness)], practice));
        return;
    }
    // With no active holder to run the routine, the event is raised at once and the slider is not
    // held.
    OnHandnessChanged.Invoke(IsHandnessLefty());
}

// Shows and announces a handedness decided elsewhere. It leaves the working copy alone, so the
// user's stored setting is not changed by it.
void GameSettings::UpdateHandnessValue(bool isLefty)
{
    PutSwitch(Switch::Handness, SwitchPosition(Switch::Handness, isLefty));
    StartHandnessStep();
}

// Changes the shown distance and tells the subscribers, but stores nothing, so the user's own
// choice stays in the working copy.
void GameSettings::SetDistanceToTotal(bool isTotal)
{
    PutSwitch(Switch::MainDistance, SwitchPosition(Switch::MainDistance, isTotal));
    OnMainDistanceSettingChanged.Invoke(isTotal);
}

void GameSettings::SetSpinAxisOption(bool isSpinAxis) { SetSwitch(Switch::BallSpin, isSpinAxis, true); }

// The two flags are independent: enable decides whether the user may move the switch, value
// whether the line is shown. EnableCenterline(false, true) shows the line and locks it on.
void GameSettings::EnableCenterline(bool enable, bool value)
{
    SetSwitch(Switch::Centerline, value, false);
    if (engine::Slider* slider = _switchSliders[At(Switch::Centerline)].Get())
        slider->SetInteractable(enable);
    Lock(Item::Centerline, !enable);
    _settings.Centerline.IsBlocked = !enable;
}

void GameSettings::ChangeSliderToggleValue(bool value, engine::Slider* slider)
{
    // Uses the notifying setter, so the slider's listener applies the change as if the user had
    // made it. The position is raw: true means 1, even for the inverted switches.
    if (slider != nullptr)
        slider->SetValue(value ? 1.0f : 0.0f);
}

void GameSettings::OnAltitudeEndEdit(const std::string& text, bool save)
{
    if (text.empty())
    {
        // An emptied field returns to the altitude last applied, shown in the current unit, and
        // the weather is left untouched.
        const std::string shown = entry::ShowWhole(entry::AltitudeToShown(_appliedAltitudeFeet, IsMetric()));
        _altitudeText = shown;
        if (engine::InputField* field = _altitudeField.Get())
            field->SetTextWithoutNotify(shown);
        return;
    }
    // Text that cannot be read as a number in the current culture counts as 0.
    const double entered = entry::ParseEntry(text, engine::Culture::Current()).value_or(0.0);
    ApplyAltitude(entry::AltitudeToStored(entered, IsMetric()), save);
}

void GameSettings::OnTemperatureEndEdit(const std::string& text, bool save)
{
    if (text.empty())
    {
        // Works as the altitude does: an empty entry brings back the temperature last applied.
        const std::string shown = entry::ShowWhole(entry::TemperatureToShown(_appliedTemperatureF, IsCelsius()));
        _temperatureText = shown;
        if (engine::InputField* field = _temperatureField.Get())
            field->SetTextWithoutNotify(shown);
        return;
    }
    // Unreadable text counts as 0 in the unit shown, so with Celsius on it is 0 degrees Celsius
    // that gets converted and applied.
    const double entered = entry::ParseEntry(text, engine::Culture::Current()).value_or(0.0);
    ApplyTemperature(entry::TemperatureToStored(entered, IsCelsius()), save);
}

void GameSettings::ApplyAltitude(double feet, bool save)
{
    // Clamped before anything is shown, so an entry above the maximum is corrected in the field
    // too and the field never disagrees with the weather.
    feet = std::clamp(feet, 0.0, static_cast<double>(entry::kAltitudeMaxFeet));
    const std::string shown = entry::ShowWhole(entry::AltitudeToShown(feet, IsMetric()));
    _altitudeText = shown;
    if (engine::InputField* field = _altitudeField.Get())
        field->SetTextWithoutNotify(shown);
    // Keeps the unrounded feet, so showing the altitude again does not start from the rounded
    // text.
    _appliedAltitudeFeet = feet;
    if (_weatherManager != nullptr)
        _weatherManager->SetAltitude(static_cast<float>(feet));
    if (!save)
        return;
    // The setting holds whole feet and drops the fraction: 1234.9 is stored as 1234, while the
    // weather has already received 1234.9.
    _settings.Altitude.Value = static_cast<int>(std::trunc(feet));
    SaveUserSettingsIfEnabled(false);
}

void GameSettings::ApplyTemperature(double fahrenheit, bool save)
{
    // The lower limit is 0 degrees Fahrenheit, so a colder entry in either unit ends up there.
    fahrenheit = std::clamp(fahrenheit, 0.0, static_cast<double>(entry::kTemperatureMaxFahrenheit));
    const std::string shown = entry::ShowWhole(entry::TemperatureToShown(fahrenheit, IsCelsius()));
    _temperatureText = shown;
    if (engine::InputField* field = _temperatureField.Get())
        field->SetTextWithoutNotify(shown);
    _appliedTemperatureF = fahrenheit;
    if (_weatherManager != nullptr)
        _weatherManager->SetTemp(static_cast<float>(fahrenheit));
    if (!save)
        return;
    // The fraction is cut off and not rounded: 71.6 is stored as 71.
    _settings.Temperature.Value = static_cast<int>(std::trunc(fahrenheit));
    SaveUserSettingsIfEnabled(false);
}

// ---- Ground forcing, markers, shut-down -----------------------------------------------------------

void GameSettings::SetGroundConditionSuperSoft(bool block, simulation::GrassModel::GrassType type)
{
    // Lets a game force the ground from outside, with green as an extra row that exists only for
    // this purpose. With block set the user cannot change it, and Reset passes it over.
    engine::Dropdown* dropdown = _groundConditionDropdown.Get();
    const std::size_t mapped = kGround.size();
    if (type == Grass::GRASS_TYPE_GREEN)
    {
        if (dropdown != nullptr)
        {
            // The size check keeps a repeated call from adding a second green row: 3 rows become
            // 4, and 4 stay 4. The new row is then selected as index 3.
            if (dropdown->options.size() == mapped)
                dropdown->AddOptions(std::vector<std::string>{Localized(kGroundGreenKey)});
            const int last = dropdown->options.empty() ? 0 : static_cast<int>(dropdown->options.size()) - 1;
            SetDropdownIndex(dropdown, _groundIndex, last);
        }
        else
            _groundIndex = static_cast<int>(mapped);
    }
    else
    {
        // More rows than the table means that the green one is at the end, so removing the last
        // row restores the normal list.
        if (dropdown != nullptr && dropdown->options.size() > mapped)
        {
            dropdown->options.pop_back();
        }
        // For the three normal types, the type's number is also its row.
        SetDropdownIndex(dropdown, _groundIndex, static_cast<int>(type));
    }
    if (dropdown != nullptr)
        dropdown->SetInteractable(!block);
    Lock(Item::GroundConditions, block);
    // Only the block changes. The stored ground value is left alone, so the user's own choice
    // outlasts the forced one.
    _settings.GroundCondition.IsBlocked = block;
    _appliedGround = type;
    if (_grassModel != nullptr)
        _grassModel->SetGrassType(type);
}

void GameSettings::SetRangeMarkersToggle(engine::SceneObject* markers, std::string header)
{
    // Only remembers the object; the markers are shown or hidden the next time the range marker
    // switch is applied.
    _rangeMarkers = markers;
    _rangeMarkersHeader = std::move(header);
    if (engine::Text* text = _rangeMarkersHeaderText.Get())
        text->text = _rangeMarkersHeader;
}

void GameSettings::OnGameShutDown()
{
    if (!IsLoggedIn())
        return;
    // Announces the player's handedness again, falling back on the user's general setting and not
    // on this panel's switch, which a game may have changed.
    OnHandnessChanged.Invoke(PlayerIsLefty(accounts::LoginManager::CurrentUserData()->Settings().IsLefty));
}

// ---- Saving, reset and the camera offset ------------------------------------------------------------

void GameSettings::SaveUserSettingsIfEnabled(bool ignoreIsActive)
{
    // Saving needs a finished Initialize, an open panel and a signed-in user. The flag waives only
    // the second of these, for changes made while the panel is hidden.
    if (!_initialized || !(IsActive() || ignoreIsActive) || !IsLoggedIn())
        return;
    data::User* user = accounts::LoginManager::CurrentUserData();
    // Values only: the user's record never carries this screen's locks.
    user->Settings().IngameSettings().UpdateSettings(_settings);
    accounts::LoginManager::UpdateUser(user);
}

void GameSettings::Reset()
{
    app::UserIngameSettings defaults;
    // The blocks carry over to the defaults, so SetFromSettings passes over locked items and they
    // keep what the game has forced.
    defaults.CopyBlockings(_settings);
    _settings = defaults;
    const bool initialized = _initialized;
    // The defaults are applied first and saved once, at the end.
    _initialized = false;
    SetFromSettings();
    // Puts the earlier state back instead of setting true, so a Reset before Initialize does not
    // switch saving on.
    _initialized = initialized;
    SaveUserSettingsIfEnabled(false);
}

void GameSettings::OnAdjustCameraOffsetClick()
{
    app::ScreenController* controller = app::ScreenController::Instance();
    CameraOffsetView* view = _cameraOffsetView.Get();
    // Checked before anything is hidden; otherwise a missing view would leave the user with an
    // empty screen.
    if (controller == nullptr || view == nullptr)
        return;
    controller->ForceHideAll();
    const simulation::CGolfCamera* camera = Camera();
    // Starts from the camera's present offset, and from the stored one only when there is no
    // camera.
    view->Init(camera != nullptr ? camera->CameraOffset() : _settings.CameraOffset.Value);
    controller->ShowScreen<CameraOffsetView>(false, app::ShowScreenMode::Push, view->NameOfScreen);
}

// Moves the camera and marks the button when the offset differs from the default, but stores
// nothing. This lets the offset view show a change before the user applies it.
void GameSettings::SetCameraOffset(float value)
{
    if (simulation::CGolfCamera* camera = Camera())
        camera->SetOffset(value);
    if (CameraAnglePopup* popup = _cameraAngleDropdown.Get())
        popup->SetBottomButtonMark(value != CameraOffsetDefaultValue);
}

// Stores the offset and leaves the camera alone, as moving it is the task of SetCameraOffset.
void GameSettings::ApplyCameraOffset(float value)
{
    _settings.CameraOffset.Value = value;
    if (CameraAnglePopup* popup = _cameraAngleDropdown.Get())
        popup->SetBottomButtonMark(value != CameraOffsetDefaultValue);
    // The settings panel was hidden when the offset view opened, so the active check has to be
    // waived or the offset would not be saved.
    SaveUserSettingsIfEnabled(true);
}

// ---- Control listeners ------------------------------------------------------------------------------

void GameSettings::OnEnable()
{
    const auto self = engine::Ref<GameSettings>(this);
    // Wraps a handler so that it does nothing when the screen is gone or Initialize has not
    // finished. Without this, filling the lists or loading values could be taken for the user's
    // choices.
    const auto whenReady = [self](auto action)
    {
        return [self, action](auto value)
        {
            GameSettings* live = self.Get();
            if (live != nullptr && live->_initialized)
                action(*live, value);
        };
    };
    // A control destroyed before this screen takes its listeners with it.
    const auto listen = [this](engine::Component* control, auto& event, auto handler)
    {
        const engine::SubscriptionId id = event.AddListener(handler);
        // The event lives inside its control and is captured by reference, so the owner must be
        // tested before the event is touched; after the control's destruction that reference would
        // dangle.
        _removers.emplace_back(
            [owner = engine::Ref<engine::Component>(control), &event, id]
            {
                if (owner.Get() != nullptr)
                    event.RemoveListener(id);
            });
    };
    if (auto* button = _resetButton.Get())
        listen(button, button->onClick,
               [self]
               {
                   if (GameSettings* live = self.Get())
                       live->Reset();
               });
    // The newer edition's switch between the numeric panel's overview and its detail view.
    if (auto* detail = _detailViewButton.Get())
        listen(detail, detail->onClick,
               [self]
               {
                   GameSettings* live = self.Get();
                   NumericDisplays* displays = live != nullptr && live->_gameUiHolder != nullptr
                                                   ? live->_gameUiHolder->NumericDisplaysView()
                                                   : nullptr;
                   if (displays != nullptr)
                       displays->ToggleBottomNumericPanel(!displays->IsDetailViewShown());
               });
    // These six methods share one signature, so a table of member pointers can serve them all. A
    // pick made by the user is passed on with saving on.
    const std::pair<engine::Dropdown*, void (GameSettings::*)(int, bool)> dropdowns[] = {
        {_cameraAngleDropdown.Get(), &GameSettings::SelectCameraAngle},
        {_tracersDropdown.Get(), &GameSettings::SelectTracers},
        {_groundConditionDropdown.Get(), &GameSettings::SelectGround},
        {_windDirectionDropdown.Get(), &GameSettings::SelectWindDirection},
        {_windSpeedDropdown.Get(), &GameSettings::SelectWindSpeed},
        {_humidityDropdown.Get(), &GameSettings::SelectHumidity},
    };
    for (const auto& [dropdown, select] : dropdowns)
        if (dropdown != nullptr)
            listen(dropdown, dropdown->onValueChanged,
                   whenReady([select](GameSettings& live, int index) { (live.*select)(index, true); }));
    // Handled apart from the table because SelectGraphics takes no save flag.
    if (auto* graphics = _graphicsDropdown.Get())
        listen(graphics, graphics->onValueChanged,
               whenReady([](GameSettings& live, int index) { live.SelectGraphics(index); }));
    // The slider's position in the array is its Switch number, so each handler needs only i,
    // captured by value.
    for (std::size_t i = 0; i < kSwitchCount; ++i)
        if (auto* slider = _switchSliders[i].Get())
            listen(slider, slider->onValueChanged,
                   whenReady(
                       [i](GameSettings& live, float value)
                       {
                           // Recorded before applying, so that SwitchValue gives the same answer
                           // even if the slider is later missing.
                           live._switchValues[i] = value;
                           live.ApplySwitch(static_cast<Switch>(i), true);
                       }));
    if (auto* field = _altitudeField.Get())
        listen(field, field->onEndEdit,
               whenReady([](GameSettings& live, const std::string& text) { live.OnAltitudeEndEdit(text); }));
    if (auto* field = _temperatureField.Get())
        listen(field, field->onEndEdit,
               whenReady([](GameSettings& live, const std::string& text) { live.OnTemperatureEndEdit(text); }));
    if (CameraAnglePopup* popup = _cameraAngleDropdown.Get())
        popup->OnAdjustOffsetButton = [self]
        {
            if (GameSettings* live = self.Get())
                live->OnAdjustCameraOffsetClick();
        };
    if (CameraOffsetView* view = _cameraOffsetView.Get())
    {
        // These two callbacks stay in place when the panel is disabled, which matters because the
        // offset view is used while the panel is hidden.
        view->OnOffsetChanged = [self](float value)
        {
            if (GameSettings* live = self.Get())
                live->SetCameraOffset(value);
        };
        view->OnApplyOffset = [self](float value)
        {
            if (GameSettings* live = self.Get())
                live->ApplyCameraOffset(value);
        };
    }
}

void GameSettings::OnDisable()
{
    // Takes back the event listeners added by OnEnable. The list is then emptied, so the next
    // OnEnable starts afresh and no listener is removed twice.
    for (const auto& remove : _removers)
        remove();
    _removers.clear();
}

void GameSettings::RemapReferences(const engine::CloneMap& map)
{
    // After cloning, the references still name the original's objects; remapping turns them to the
    // clone's own controls. A new reference to a child object has to be added here, or the clone
    // would move the original's control.
    UIScreen::RemapReferences(map);
    _panelBackground = map.Remap(_panelBackground);
    _centerLine = map.Remap(_centerLine);
    _rangeMarkersHeaderText = map.Remap(_rangeMarkersHeaderText);
    _resetButton = map.Remap(_resetButton);
    _detailViewButton = map.Remap(_detailViewButton);
    _cameraAngleDropdown = map.Remap(_cameraAngleDropdown);
    _tracersDropdown = map.Remap(_tracersDropdown);
    _graphicsDropdown = map.Remap(_graphicsDropdown);
    _groundConditionDropdown = map.Remap(_groundConditionDropdown);
    _windSpeedDropdown = map.Remap(_windSpeedDropdown);
    _windDirectionDropdown = map.Remap(_windDirectionDropdown);
    _humidityDropdown = map.Remap(_humidityDropdown);
    for (auto& slider : _switchSliders)
        slider = map.Remap(slider);
    _altitudeField = map.Remap(_altitudeField);
    _temperatureField = map.Remap(_temperatureField);
    for (auto& group : _groups)
        group = map.Remap(group);
    _cameraOffsetView = map.Remap(_cameraOffsetView);
    _rangeMarkers = map.Remap(_rangeMarkers);
    // Cleared without being run: removers copied from the original refer to its controls, and
    // calling them would take away the original's listeners.
    _removers.clear();
}

} // namespace hud
