#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <filesystem>
#include <string_view>

namespace engine
{
class SceneObject;
class Slider;
class Text;
} // namespace engine

namespace app
{

/// The splash scene's controller. From its first frame it shows the version, starts the internet
/// check, clears what a new build must not inherit (the key-value store, the device library's
/// cache files), opens the local database, then fills the progress bar over about one second of
/// smoothed frame time and loads the main menu directly.
class UISplashScene : public engine::Cloneable<UISplashScene>
{
  public:
    /// Seconds of frame time over which the bar fills.
    static constexpr float loadTime = 1.0f;
    static constexpr const char* kMainMenuScene = "MainNew";

    /// Set in the scene.
    engine::Ref<engine::Slider> _loadingProgressBar;
    engine::Ref<engine::Text> _loadingPercent;
    /// The version line; its parent is switched on by the splash routine.
    engine::Ref<engine::Text> _version;
    /// Shown while the database is migrated; may be absent.
    engine::Ref<engine::SceneObject> _waitPanelDbMigration;

    /// The splash component while the splash scene is loaded, else null.
    [[nodiscard]] static UISplashScene* Instance();

    /// Shows or hides the migration panel when there is one.
    void SetWaitPanelStatus(bool active);
    /// Writes `status` into the percent text.
    void ChangeStatus(std::string_view status);
    /// The database start-up's finish: zero percent, then the progress bar fills.
    void OnDBInitFinish();

    /// Deletes every file directly in `folder` whose name contains "cache.sqlite". The first
    /// failure stops the clean-up (the rest stay) and is logged; returns the number deleted.
    static int DeleteDeviceCacheFiles(const std::filesystem::path& folder);

    /// The bar's fill as last shown.
    [[nodiscard]] float Fill() const { return _shownFill; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine SplashRoutine();
    engine::Routine ProgressRoutine();
    void ShowFill(float fill);

    float _shownFill = 0.0f;
};

} // namespace app
