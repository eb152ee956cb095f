#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the in-game settings, the camera offset popup and the club picker:
/// open-settings, set-setting, expect-setting, expect-stored-setting, camera-view,
/// expect-camera-view, camera-offset, expect-camera-offset, choose-club, expect-club-buttons,
/// expect-comparisons and store-bag-club (their help texts say what they do).
class SettingsCommands
{
  public:
    SettingsCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
