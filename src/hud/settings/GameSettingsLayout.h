#pragma once

namespace engine
{
class SceneObject;
}

namespace hud
{

class CameraOffsetView;
class GameSettings;

/// The in-game settings panel and the camera offset popup, built in code in place of a screen
/// layout under the range HUD's canvas (before its screen controller is added, so both are
/// screens of it).
struct GameSettingsLayout
{
    GameSettings* settings = nullptr;
    CameraOffsetView* cameraOffsetView = nullptr;

    static GameSettingsLayout Build(engine::SceneObject& canvas);
};

} // namespace hud
