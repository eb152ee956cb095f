#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <array>
#include <memory>

namespace engine
{
class Button;
class Dropdown;
class Image;
class InputField;
class SceneObject;
class TemplateRegistry;
class Text;
class Toggle;
} // namespace engine

namespace device
{
class ShotsRecorderDebugPanel;
}

namespace app
{

class DebugPanelData;

/// The developer panel's elements, set in its template "Prefabs/DebugPanel"; any may be absent.
/// The component owns the panel's data, runs its build steps when it wakes and its step every frame.
class DebugPanelUI : public engine::Cloneable<DebugPanelUI>
{
  public:
    static constexpr const char* kTemplateName = "Prefabs/DebugPanel";

    DebugPanelUI();
    DebugPanelUI(const DebugPanelUI& other);
    ~DebugPanelUI() override;

    /// Registers the panel's template (replacing a plainer one).
    static void RegisterTemplate(engine::TemplateRegistry& templates);

    engine::Ref<engine::SceneObject> Root;
    engine::Ref<engine::SceneObject> Panel;
    engine::Ref<engine::Button> ShowButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Button> SendCurrentLogsButton;
    engine::Ref<engine::Button> SendPrevLogsButton;
    engine::Ref<engine::Button> ArmBoxButton;
    engine::Ref<engine::Button> DisarmBoxButton;
    engine::Ref<engine::Button> MakeShotButton;
    engine::Ref<engine::Button> ConnectToButton;
    engine::Ref<engine::SceneObject> ConnectionPanel;
    engine::Ref<engine::Button> ForceDirectModeButton;
    engine::Ref<engine::Button> ForceNetworkModeButton;
    engine::Ref<engine::Button> LeftHandButton;
    engine::Ref<engine::Button> RightHandButton;
    engine::Ref<engine::Button> SetModePuttingButton;
    engine::Ref<engine::Button> SetModeNormalButton;
    engine::Ref<engine::Toggle> ForceAPModeStatus;
    engine::Ref<engine::Text> LocalTotalShotsCounter;
    engine::Ref<engine::InputField> EmulatorUiInput;
    engine::Ref<engine::InputField> EmulatorUiOutput;
    engine::Ref<engine::Button> SaveEmulatorButton;
    engine::Ref<engine::Button> ResetEmulatorButton;
    engine::Ref<engine::Button> EmulateShotsEventListener;
    /// The twelve range inputs, in the order of `DebugPanelData::DebugPanelSavingKeys`.
    std::array<engine::Ref<engine::InputField>, 12> RangeInputs;
    engine::Ref<engine::Dropdown> LanguageSelection;
    /// The emulator's single shots: the next preset, a random shot and the fixed 85 mph test shot.
    engine::Ref<engine::Button> PresetShotButton;
    engine::Ref<engine::Button> RandomShotButton;
    engine::Ref<engine::Button> TestShotButton;
    engine::Ref<device::ShotsRecorderDebugPanel> ShotsRecorderPanel;

    [[nodiscard]] DebugPanelData* Data() const { return _data.get(); }
    /// The panel currently built, or null.
    [[nodiscard]] static DebugPanelUI* Current();

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    std::unique_ptr<DebugPanelData> _data;
};

} // namespace app
