#include "device/devtools/ShotsRecorderDebugPanel.h"

#include "device/devtools/ShotRecorderDebugView.h"
#include "device/devtools/ShotsRecorderFileWriter.h"
#include "device/devtools/ShotsRecorderService.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace device
{

void ShotsRecorderDebugPanel::Awake()
{
    if (_wired)
        return;
    _wired = true;
    const engine::Ref<ShotsRecorderDebugPanel> self(this);
    if (engine::Toggle* toggle = _toggle.Get())
        toggle->onValueChanged.AddListener([](bool on) { ShotsRecorderService::UpdateRecordingToggle(on); });
    if (engine::Button* parse = _parseButton.Get())
        parse->onClick.AddListener(
            [self]
            {
                if (ShotsRecorderDebugPanel* live = self.Get())
                    (void)live->Parse();
            });
    if (ShotRecorderDebugView* templateView = _shotButtonTemplate.Get())
        templateView->Owner().SetActive(false);
}

void ShotsRecorderDebugPanel::OnEnable()
{
    // The toggle shows the recorder's state without switching it.
    if (engine::Toggle* toggle = _toggle.Get())
        toggle->SetIsOnWithoutNotify(ShotsRecorderService::IsRecording());
}

void ShotsRecorderDebugPanel::RemapReferences(const engine::CloneMap& map)
{
    _toggle = map.Remap(_toggle);
    _parseButton = map.Remap(_parseButton);
    _replayFileInput = map.Remap(_replayFileInput);
    _shotButtonsRoot = map.Remap(_shotButtonsRoot);
    _shotButtonTemplate = map.Remap(_shotButtonTemplate);
    _wired = false;
}

std::filesystem::path ShotsRecorderDebugPanel::ReplayFile() const
{
    if (const engine::InputField* field = _replayFileInput.Get(); field != nullptr && !field->GetText().empty())
        return field->GetText();
    const auto& session = ShotsRecorderService::CurrentSession();
    if (!session || session->FileName.empty())
        return {};
    return ShotsRecorderFileWriter::RecorderFolder() / session->FileName;
}

int ShotsRecorderDebugPanel::Parse()
{
    const std::filesystem::path file = ReplayFile();
    ShotsRecorderService::SetReplayFile(file.empty() ? std::nullopt : std::optional<std::filesystem::path>(file));
    const int count = ShotsRecorderService::ParseShots();
    Rebuild(count);
    return count;
}

void ShotsRecorderDebugPanel::Rebuild(const int shotCount)
{
    engine::SceneObject* root = _shotButtonsRoot.Get();
    const ShotRecorderDebugView* templateView = _shotButtonTemplate.Get();
    if (root == nullptr)
        return;
    for (engine::SceneObject* child : root->Children())
        if (templateView == nullptr || child != &templateView->Owner())
            engine::Destroy(child);
    if (templateView == nullptr)
        return;
    for (int i = 0; i < shotCount; ++i)
    {
        ShotRecorderDebugView* view = engine::Instantiate(*templateView, root);
        view->Owner().SetName("Shot" + std::to_string(i + 1));
        view->Setup(i);
        view->Owner().SetActive(true);
    }
}

} // namespace device
