#pragma once

#include "hud/views/ClubDataHud.h"
#include "hud/views/ClubPickerLayout.h"

namespace engine
{
class SceneObject;
class Text;
} // namespace engine

namespace hud
{

class CameraOffsetView;
class GameExitPanelView;
class GameSettings;
class HUDView;
class NumericDisplayStatic;
class NumericDisplayStaticDARudi;
class NumericDisplays;
class PanelFade;
class PauseMenu;
class PreAndPostShotPillView;
class ReplayDeleteView;
class WindView;

/// One wind indicator: a card with the wind text and an arrow that turns with the wind.
struct WindIndicator
{
    engine::SceneObject* root = nullptr;
    engine::Text* label = nullptr;
    engine::SceneObject* arrow = nullptr;
};

/// The range HUD's screens and tiles, built in code in place of a screen layout: the numeric
/// display panel with its shot browser and line graphs, the HUD view with the pause button, the
/// pause menu, both editions' static numeric panels, the exit panel, the challenge pill and the
/// wind view, the in-game settings with the camera offset popup and the club picker, all under one
/// canvas whose screen controller owns them.
struct RangeHud
{
    engine::SceneObject* canvas = nullptr;
    HUDView* hudView = nullptr;
    PauseMenu* pauseMenu = nullptr;
    NumericDisplayStatic* numericDisplayStatic = nullptr;
    NumericDisplayStaticDARudi* numericDisplayStaticDARudi = nullptr;
    GameExitPanelView* gameExitPanel = nullptr;
    PreAndPostShotPillView* prePostPill = nullptr;
    WindView* windView = nullptr;
    /// The range's wind indicator and those of the two static numeric panels.
    WindIndicator wind;
    WindIndicator windNumeric;
    WindIndicator windNumericDARudi;
    GameSettings* gameSettings = nullptr;
    CameraOffsetView* cameraOffsetView = nullptr;
    ClubPickerLayout clubPicker;
    ClubDataHud clubData;

    /// Builds the HUD and fills the numeric display panel's references.
    static RangeHud Build(NumericDisplays& displays, PanelFade& panelFade, ReplayDeleteView& replayDelete);
};

} // namespace hud
