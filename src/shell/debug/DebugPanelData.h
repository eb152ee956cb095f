#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace app
{

class DebugPanelUI;

/// The developer panel of debug builds: sends logs, drives the launch monitor (arm, disarm,
/// handedness, shot mode, direct mode), makes test shots with random launch values inside saved
/// ranges, runs the shot emulator on CSV files and switches the language. The ranges live in the
/// key-value store under "DebugPanelSettings" (JSON), the emulator's files under "EmulatorInput"
/// and "EmulatorOutput". Every element of the panel may be absent; only those present are bound.
class DebugPanelData
{
  public:
    static constexpr const char* SettingsKey = "DebugPanelSettings";
    static constexpr const char* EmulatorInputKey = "EmulatorInput";
    static constexpr const char* EmulatorOutputKey = "EmulatorOutput";

    enum class DebugPanelSavingKeys
    {
        MinShotSpeed = 0,
        MaxShotSpeed = 1,
        MinHorizontalAngle = 2,
        MaxHorizontalAngle = 3,
        MinLaunchAngle = 4,
        MaxLaunchAngle = 5,
        MinSideSpin = 6,
        MaxSideSpin = 7,
        MinBackSpin = 8,
        MaxBackSpin = 9,
        MinClubSpeed = 10,
        MaxClubSpeed = 11,
    };
    static constexpr int kSavingKeyCount = 12;
    /// The key's name, as written into the saved JSON object.
    [[nodiscard]] static const char* KeyName(DebugPanelSavingKeys key);
    /// The value put into the settings when none are stored.
    [[nodiscard]] static int DefaultValue(DebugPanelSavingKeys key);

    /// One test shot's launch values (mph, degrees, rpm), as drawn from the ranges.
    struct TestShot
    {
        float speed = 0.0f;
        float launchAngle = 0.0f;
        float horizontalAngle = 0.0f;
        float clubSpeed = 0.0f;
        float backSpin = 0.0f;
        float sideSpin = 0.0f;
        float spinAxis = 0.0f;
        float totalSpin = 0.0f;
    };
    /// Where test shots go; by default the device service's test-shot entry.
    using ShotSink = std::function<void(const TestShot&)>;

    explicit DebugPanelData(DebugPanelUI* ui);
    DebugPanelData(const DebugPanelData&) = delete;
    DebugPanelData& operator=(const DebugPanelData&) = delete;
    ~DebugPanelData();

    /// The build steps, in this order.
    void LoadEmulatorValues();
    void SignOnEvents();
    void LoadSavedSettings();

    void Show();
    void Hide();
    [[nodiscard]] bool IsHidden() const { return _isHidden; }
    /// The per-frame step: refreshes the values while the panel is open.
    void Step();
    void UpdateValues();

    /// The test shot of the shot button: parses the twelve ranges (current culture), draws the
    /// values and sends them; false when a range does not parse (nothing is sent or stored).
    bool MakeShot();
    /// Draws one shot inside the ranges, both bounds included.
    [[nodiscard]] TestShot Draw(const std::array<float, kSavingKeyCount>& ranges);
    void SetShotSink(ShotSink sink) { _shotSink = std::move(sink); }
    void SetSeed(unsigned seed) { _random.seed(seed); }

    /// The emulator's paths: the data folder's "ShotsToEmulateInput.csv" and
    /// "ShotsToEmulateOutput.csv", then saved.
    void ResetEmulator();
    /// Stores the emulator fields' texts.
    void SaveEmulatorPaths();
    void SaveSettings();
    void PackSetting(DebugPanelSavingKeys key, float value);
    [[nodiscard]] const nlohmann::json& SavedSettings() const { return _savedSettings; }

    /// The emulator input file: the open panel's field, else the stored path, else the default.
    [[nodiscard]] static std::string GetInputPath();
    [[nodiscard]] static std::string GetOutputPath();
    /// Replace the paths the emulator uses (tests and tools).
    static void SetInputPath(std::string path);
    static void SetOutputPath(std::string path);

    /// Kept for the template's bindings; they do nothing.
    void OnConnectToDeviceClick(const void*) {}
    void OnAutoConnectionClicked() {}
    void OnAutoArmClicked() {}

  private:
    void SendTestShot(const TestShot& shot) const;
    void PrepareLanguageSelection();

    DebugPanelUI* Ui = nullptr;
    bool _isHidden = true;
    bool _ignorePopupListEvent = true;
    nlohmann::json _savedSettings = nlohmann::json::object();
    std::mt19937 _random{std::random_device{}()};
    ShotSink _shotSink;
};

} // namespace app
