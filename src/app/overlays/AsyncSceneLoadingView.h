#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine
{
class AsyncOperation;
class Slider;
class TemplateRegistry;
class Text;
} // namespace engine

namespace app
{

/// The asynchronous scene-loading view: its bar always runs for the given loading time before the
/// new scene is switched in. The one view is a copy of the template "Prefabs/LoadingScreen" on the
/// loading-screen canvas, made on first use and kept across scene changes.
class AsyncSceneLoadingView : public engine::Cloneable<AsyncSceneLoadingView>
{
  public:
    static constexpr const char* kObjectName = "LoadingScreen";
    static constexpr const char* kTemplateName = "Prefabs/LoadingScreen";

    /// Set in the template.
    engine::Ref<engine::Slider> _loadingProgressBar;
    engine::Ref<engine::Text> _loadingPercent;

    /// Registers the loading-screen template.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

    /// Starts loading `sceneName` behind the bar; the scene appears at least 0.75 s after the bar
    /// has run for `loadingTime` seconds of smoothed frame time.
    static void LoadScene(const std::string& sceneName, float loadingTime);
    /// The view object is switched off.
    void Hide();

    /// The bar's fill, 0..1.
    [[nodiscard]] float Fill() const { return _fill; }
    [[nodiscard]] static AsyncSceneLoadingView* Instance();
    /// Number of loads started in this process (each scene change through the view counts once).
    [[nodiscard]] static int LoadsStarted() { return _loadsStarted; }

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Routine LoadSceneRoutine(std::string sceneName, float loadingTime);
    void Show(float fill);

    std::shared_ptr<engine::AsyncOperation> _asyncOperation;
    float _fill = 0.0f;
    static inline int _loadsStarted = 0;
};

} // namespace app
