#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <filesystem>

namespace engine
{
class Button;
class InputField;
class SceneObject;
class Toggle;
} // namespace engine

namespace device
{

class ShotRecorderDebugView;

/// The shot recorder's part of the developer panel: a recording toggle, the session file to
/// replay, a parse button and one button per parsed shot, made from a template under a root.
class ShotsRecorderDebugPanel : public engine::Cloneable<ShotsRecorderDebugPanel>
{
  public:
    engine::Ref<engine::Toggle> _toggle;
    engine::Ref<engine::Button> _parseButton;
    /// The file to replay; left empty, the session being recorded now is replayed.
    engine::Ref<engine::InputField> _replayFileInput;
    engine::Ref<engine::SceneObject> _shotButtonsRoot;
    engine::Ref<ShotRecorderDebugView> _shotButtonTemplate;

    /// Parses the chosen file and rebuilds the shot buttons; returns the number of shots.
    int Parse();
    /// The file a parse reads: the field's path, else the current session's file (empty without either).
    [[nodiscard]] std::filesystem::path ReplayFile() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void Rebuild(int shotCount);

    bool _wired = false;
};

} // namespace device
