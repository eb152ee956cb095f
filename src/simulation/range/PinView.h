#pragma once

#include "engine/scene/Component.h"

namespace engine
{
class SceneObject;
}

namespace hud
{
class GameUIHolder;
}

namespace simulation
{

/// The fixed furniture of the target area, grouped so that the game modes can switch it on and
/// off: pin and flag, the green, the target rings and the yard markers.
class PinView : public engine::Cloneable<PinView>
{
  public:
    static constexpr const char* kRangeMarkersKey = "Menu_RangeMarkers";

    // Set in the scene; not owned.
    engine::SceneObject* pinAndFlag = nullptr;
    engine::SceneObject* theGreen = nullptr;
    engine::SceneObject* targetRings = nullptr;
    engine::SceneObject* yardMarkers = nullptr;

    void Init(hud::GameUIHolder* gameUiHolder) { _gameUiHolder = gameUiHolder; }
    /// Gives the settings screen's range-markers switch the yard markers and its header text.
    void SetToggleToMarkers();

  private:
    hud::GameUIHolder* _gameUiHolder = nullptr;
};

} // namespace simulation
