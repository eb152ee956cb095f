#pragma once

namespace engine
{
class SceneObject;
}

namespace history
{

class ShotHistoryView;
class ShotHistoryViewDARudi;

/// Builds the shot history screens on a scene's screen canvas, hidden until pushed. The range
/// carries both editions (the pause menu picks one at each click), the main menu the newer one.
struct ShotHistoryScreens
{
    ShotHistoryView* view = nullptr;
    ShotHistoryViewDARudi* viewDARudi = nullptr;

    [[nodiscard]] static ShotHistoryScreens BuildRange(engine::SceneObject& canvas);
    [[nodiscard]] static ShotHistoryViewDARudi* BuildMainMenu(engine::SceneObject& canvas);
};

} // namespace history
