#pragma once

#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace engine
{
class Text;
}

namespace app
{

/// A cover that stays up at the start of a scene for at least `_prepareDelay` seconds of game
/// time, and for as long as work is pending (`WaitProcessCounter` above 0). Raising the counter
/// after the cover went brings it back until the counter returns to 0.
class PrepareSceneView : public engine::Cloneable<PrepareSceneView>
{
  public:
    /// Minimum seconds of game time the cover stays up after the scene started.
    float _prepareDelay = 2.0f;
    /// The text on the cover (may be absent).
    engine::Ref<engine::Text> _message;

    [[nodiscard]] int WaitProcessCounter() const { return _waitProcessCounter; }
    /// Stores the count of pending work; above 0 with no wait running, the cover comes back.
    void WaitProcessCounter(int value);
    /// Switches the cover on and starts its wait.
    void StartWaitProcess();
    /// The cover's text shows the localised text of `key`.
    void SetMessage(std::string_view key);
    [[nodiscard]] const std::string& MessageKey() const { return _messageKey; }
    [[nodiscard]] bool IsWaiting() const { return _waitRoutine.IsRunning(); }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;

  private:
    engine::Routine WaitRoutine();

    int _waitProcessCounter = 0;
    float _startTime = 0.0f;
    std::string _messageKey;
    engine::RoutineHandle _waitRoutine;
};

} // namespace app
