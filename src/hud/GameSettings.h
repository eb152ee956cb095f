#pragma once

#include "app/screens/UIScreen.h"
#include "app/settings/UserIngameSettings.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "simulation/flight/GrassModel.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Button;
class CanvasGroup;
class Dropdown;
class InputField;
class SceneObject;
class Slider;
class Text;
} // namespace engine

namespace simulation
{
class CameraService;
class CGolfCamera;
class GameModel;
class GameTypeModel;
class GolfEnvironmentController;
class WeatherManager;
} // namespace simulation

namespace hud
{

class CameraAnglePopup;
class CameraOffsetView;
class GameUIHolder;

/// The range's slide-in settings panel: camera view and offset, tracers, graphics level, ground,
/// wind, humidity, altitude, temperature and seven switches. Every change applies at once to the
/// range; a signed-in user's changes are stored in the user's record. Some game types force and
/// lock items: the controls then show the forced value while the working copy, and so a save, keeps
/// the user's own.
///
/// Every control is optional: without one the screen holds the item's shown value itself, so the
/// game loop reads the same values with or without a panel.
class GameSettings : public engine::Cloneable<GameSettings, app::UIScreen>
{
  public:
    static constexpr float DisabledUIAlpha = 0.7f;
    static constexpr int CAltitudeDefaultValue = 500;
    static constexpr int CTemperatureDefaultValue = 70;
    static constexpr float CameraOffsetDefaultValue = 0.5f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr int kSingleShotTracerAmount = 2147483647;

    /// Amounts of the tracer setting.
    enum class TracerSetting
    {
        SingleShot,
        Shots5,
        Shots50,
    };

    /// The two-position switches, in the order of their sliders.
    enum class Switch
    {
        RangeMarkers,
        Centerline,
        DispersionCircles,
        MainDistance,
        DispersionDistance,
        Handness,
        BallSpin,
    };
    static constexpr std::size_t kSwitchCount = 7;

    /// The items that have a group of their own (locked items are dimmed through it).
    enum class Item
    {
        CameraAngle,
        Tracers,
        MainDistance,
        DispersionCircles,
        RangeMarkers,
        Centerline,
        DominantHand,
        BallSpin,
        WindDirection,
        WindSpeed,
        Humidity,
        Temperature,
        Altitude,
        DispersionDistance,
        GroundConditions,
    };
    static constexpr std::size_t kItemCount = 15;

    GameSettings();

    // ---- Scene references (all optional) ------------------------------------------------------
    engine::Ref<engine::SceneObject> _panelBackground;
    engine::Ref<engine::SceneObject> _centerLine;
    engine::Ref<engine::Text> _rangeMarkersHeaderText;
    engine::Ref<engine::Button> _resetButton;
    engine::Ref<engine::Button> _detailViewButton;
    engine::Ref<CameraAnglePopup> _cameraAngleDropdown;
    engine::Ref<engine::Dropdown> _tracersDropdown;
    engine::Ref<engine::Dropdown> _graphicsDropdown;
    engine::Ref<engine::Dropdown> _groundConditionDropdown;
    engine::Ref<engine::Dropdown> _windSpeedDropdown;
    engine::Ref<engine::Dropdown> _windDirectionDropdown;
    engine::Ref<engine::Dropdown> _humidityDropdown;
    std::array<engine::Ref<engine::Slider>, kSwitchCount> _switchSliders;
    engine::Ref<engine::InputField> _altitudeField;
    engine::Ref<engine::InputField> _temperatureField;
    std::array<engine::Ref<engine::CanvasGroup>, kItemCount> _groups;
    engine::Ref<CameraOffsetView> _cameraOffsetView;
    simulation::GolfEnvironmentController* _graphicsController = nullptr;

    void Init(simulation::GameTypeModel* gameTypeModel, simulation::GameModel* gameModel,
              simulation::GrassModel* grassModel, simulation::WeatherManager* weatherManager,
              simulation::CameraService* cameraService, GameUIHolder* gameUiHolder);

    /// Without a connected launch monitor only sets `GameModel.IsShutDown`; otherwise fills the
    /// lists, loads the user's settings (defaults for a guest), applies them and locks by game type.
    void Initialize();
    [[nodiscard]] bool IsInitialized() const { return _initialized; }

    void Show() override;
    void Hide() override;
    /// The panel is up.
    [[nodiscard]] bool IsActive() const;

    // ---- Reading the switches and lists --------------------------------------------------------
    [[nodiscard]] bool IsTotalDistance() const;
    [[nodiscard]] bool IsHandnessLefty() const;
    [[nodiscard]] bool DispersionCirclesEnabled() const;
    [[nodiscard]] bool IsDispersionDistanceTotal() const;
    [[nodiscard]] bool IsSpinAxisActive() const;
    [[nodiscard]] bool IsCenterlineEnabled() const;
    [[nodiscard]] bool IsRangeMarkersEnabled() const;
    [[nodiscard]] int TracerAmount() const { return _tracerAmount; }
    /// The ground the range plays on: the shown (possibly forced) condition.
    [[nodiscard]] simulation::GrassModel::GrassType GrassType() const { return _appliedGround; }
    [[nodiscard]] bool IsGroundBlocked() const { return _settings.GroundCondition.IsBlocked; }
    [[nodiscard]] bool isPracticeMode() const;
    [[nodiscard]] bool isGameImprovementMode() const;
    /// The working copy (the user's own values of locked items included).
    [[nodiscard]] const app::UserIngameSettings& WorkingSettings() const { return _settings; }
    /// The shown camera view.
    [[nodiscard]] app::CameraAngles ShownCameraAngle() const;
    /// Whether an item's control can be changed (locked items cannot).
    [[nodiscard]] bool IsItemLocked(Item item) const;
    /// The shown text of the altitude and temperature fields.
    [[nodiscard]] std::string AltitudeText() const;
    [[nodiscard]] std::string TemperatureText() const;

    // ---- Changes made by other parts (none is saved unless said) -------------------------------
    /// Sets the handedness switch and runs the handedness step.
    void UpdateHandnessValue(bool isLefty);
    /// Sets the main-distance switch and raises `OnMainDistanceSettingChanged`.
    void SetDistanceToTotal(bool isTotal);
    /// Sets the ball-spin switch and applies it, saving.
    void SetSpinAxisOption(bool isSpinAxis);
    /// Sets the centre line to `value`, locked while `enable` is false.
    void EnableCenterline(bool enable, bool value);
    /// The centre-line switch is locked (a mode draws its own lines).
    [[nodiscard]] bool IsCenterlineBlocked() const { return _settings.Centerline.IsBlocked; }
    /// The object the centre-line switch shows and hides; may be absent.
    void SetCenterlineObject(engine::SceneObject* centerLine) { _centerLine = centerLine; }
    /// Forces a ground condition (the green too) and locks (true) or unlocks the choice.
    void SetGroundConditionSuperSoft(bool block, simulation::GrassModel::GrassType type);
    /// The object the range-markers switch shows and hides, and the switch's header text.
    void SetRangeMarkersToggle(engine::SceneObject* markers, std::string header);
    [[nodiscard]] engine::SceneObject* RangeMarkersObject() const { return _rangeMarkers.Get(); }
    [[nodiscard]] const std::string& RangeMarkersHeader() const { return _rangeMarkersHeader; }
    /// With a logged-in user raises the handedness event with the player's stored handedness.
    void OnGameShutDown();
    /// Sets a switch to 1 or 0.
    static void ChangeSliderToggleValue(bool value, engine::Slider* slider);

    // ---- What the controls do (the panel's handlers call these) -------------------------------
    /// Selects a list entry of an item as its control would, applying it (saving when `save`).
    void SelectCameraAngle(int index, bool save = true);
    void SelectTracers(int index, bool save = true);
    void SelectGraphics(int index);
    void SelectGround(int index, bool save = true);
    void SelectWindDirection(int index, bool save = true);
    void SelectWindSpeed(int index, bool save = true);
    void SelectHumidity(int index, bool save = true);
    void SetSwitch(Switch which, bool on, bool save = true);
    /// The end of an edit of the altitude or temperature field.
    void OnAltitudeEndEdit(const std::string& text, bool save = true);
    void OnTemperatureEndEdit(const std::string& text, bool save = true);
    /// The reset button: defaults, keeping the locks, applied and saved.
    void Reset();
    /// Opens the camera offset popup on the camera's current offset.
    void OnAdjustCameraOffsetClick();
    /// The offset popup's live change (not stored).
    void SetCameraOffset(float value);
    /// The offset popup's apply: stored and saved.
    void ApplyCameraOffset(float value);

    /// Tracer setting through its index; kept for callers that name the setting.
    void SetTracerSetting(TracerSetting setting) { SelectTracers(static_cast<int>(setting), false); }
    [[nodiscard]] static int AmountOf(TracerSetting setting);
    void SetDispersionDistanceTotal(bool isTotal) { SetSwitch(Switch::DispersionDistance, isTotal, false); }
    void SetDispersionCirclesEnabled(bool enabled) { SetSwitch(Switch::DispersionCircles, enabled, false); }
    void SetRangeMarkersShown(bool shown) { SetSwitch(Switch::RangeMarkers, shown, false); }

    /// Stores the working copy in the signed-in user's record (see `Saving` in the source).
    void SaveUserSettingsIfEnabled(bool ignoreIsActive);

    // ---- Events ---------------------------------------------------------------------------------
    std::function<void()> OnDispersionDistanceSettingChanged;
    engine::Event<bool> OnMainDistanceSettingChanged;
    engine::Event<bool> OnBallSpinSettingChanged;
    /// Raised with true for left-handed when the handedness changes.
    engine::Event<bool> OnHandnessChanged;

    /// The list texts' keys, in list order.
    [[nodiscard]] static const std::vector<std::string_view>& CameraAngleKeys();
    [[nodiscard]] static const std::vector<std::string_view>& GraphicsKeys();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void FillLists();
    void SetFromSettings();
    void LockByGame();
    void Lock(Item item, bool locked);
    void LockDropdown(engine::Dropdown* dropdown, Item item);
    void LockSwitch(Switch which, Item item, bool on);
    void ApplyCameraView();
    void ApplySwitch(Switch which, bool save);
    void ApplyAltitude(double feet, bool save);
    void ApplyTemperature(double fahrenheit, bool save);
    void StartHandnessStep();
    void SetDropdownIndex(engine::Dropdown* dropdown, int& shown, int index);
    [[nodiscard]] float SwitchValue(Switch which) const;
    void PutSwitch(Switch which, float value);
    [[nodiscard]] simulation::GAME_RULES_TYPE RulesType() const;
    [[nodiscard]] simulation::CGolfCamera* Camera() const;
    void SetGraphicsIndex(int index);

    engine::Ref<engine::SceneObject> _rangeMarkers;
    std::string _rangeMarkersHeader;
    simulation::GameTypeModel* _gameTypeModel = nullptr;
    simulation::GameModel* _gameModel = nullptr;
    simulation::GrassModel* _grassModel = nullptr;
    simulation::WeatherManager* _weatherManager = nullptr;
    simulation::CameraService* _cameraService = nullptr;
    GameUIHolder* _gameUiHolder = nullptr;

    app::UserIngameSettings _settings;
    bool _initialized = false;
    int _tracerAmount = kSingleShotTracerAmount;

    // Shown state of the controls, kept also when a control is missing.
    std::array<float, kSwitchCount> _switchValues{};
    std::array<bool, kItemCount> _locked{};
    int _cameraIndex = 0;
    int _tracerIndex = 0;
    int _graphicsIndex = 0;
    int _groundIndex = 0;
    int _windDirectionIndex = 0;
    int _windSpeedIndex = 0;
    int _humidityIndex = 0;
    std::string _altitudeText;
    std::string _temperatureText;
    std::vector<app::CameraAngles> _cameraAngleIndex;
    std::vector<app::Tracers> _tracerIndexList;
    std::vector<simulation::GrassModel::GrassType> _groundIndexList;
    /// What was last handed to the grass and weather models.
    simulation::GrassModel::GrassType _appliedGround = simulation::GrassModel::GrassType::GRASS_TYPE_FIRM;
    double _appliedAltitudeFeet = CAltitudeDefaultValue;
    double _appliedTemperatureF = CTemperatureDefaultValue;
    /// Removes the control listeners added while the screen is enabled.
    std::vector<std::function<void()>> _removers;
};

} // namespace hud
