#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace device
{

/// One shot button of the recorder's developer panel: "Shot N" (1-based); a click replays the
/// parsed session's shot `ShotIndex` (0-based).
class ShotRecorderDebugView : public engine::Cloneable<ShotRecorderDebugView>
{
  public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _text;
    int ShotIndex = 0;

    void Setup(int shotIndex);

  protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    bool _wired = false;
};

} // namespace device
