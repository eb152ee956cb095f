#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"

#include <string>

namespace engine
{
class SceneObject;
class Text;
} // namespace engine

namespace device
{

/// The club data screen's settings for the second device: where the club values come from (this
/// launch monitor, or the second device once it is running and ready) and a way on to the
/// second device's instructions. One screen per device edition, told apart by name.
class DervixSelectionScreen : public engine::Cloneable<DervixSelectionScreen, app::UIScreen>
{
  public:
    static constexpr const char* kScreenName = "DervixSelectionScreen";
    static constexpr const char* kScreenNameDARudi = "DervixSelectionScreenDARudi";

    engine::Ref<engine::Text> _sensorState;

    /// Builds the screen named `name` under `canvas`, hidden.
    static DervixSelectionScreen& Build(engine::SceneObject& canvas, const std::string& name);

    void Show() override;

  protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace device
