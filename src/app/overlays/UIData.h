#pragma once

#include "app/core/MonoSingleton.h"
#include "app/overlays/BatteryPanelData.h"
#include "app/overlays/LoadingPanelData.h"
#include "app/overlays/MenuPopupData.h"
#include "app/overlays/UpgradeRequiredWindowData.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class Scene;
}

namespace device
{
class UnitDisconnectDetector;
class UnitDisconnectedPopup;
} // namespace device

namespace app
{


/// The single holder of the overlays every scene shares: the message popup and its queue, the
/// battery indicator, the notice bubble, the unit-disconnected popup and (debug builds) the
/// developer panel. It rebuilds them on the main canvas of every loaded scene and drives their
/// per-frame steps. Reached through `UIData::Singleton()`.
///
/// The overlays' data (the popup queue with its close callback, the battery indicator's state, the
/// notice bubble) belongs to the process, not to one holder: it survives scene changes and is
/// usable before any holder or scene exists (the device service queues messages at start-up).
class UIData : public MonoSingleton<UIData>
{
  public:
    static constexpr const char* kMainCanvasTag = "MainCanvas";
    static constexpr const char* kUpgradeRequiredWindow = "Prefabs/UpgradeRequiredWindow";
    static constexpr const char* kBatteryPanel = "Prefabs/BatteryPanel";
    static constexpr const char* kBatteryPanelOld = "Prefabs/BatteryPanelOld";
    static constexpr const char* kDebugPanel = "Prefabs/DebugPanel";
    static constexpr const char* kMenuPopup = "Prefabs/MenuPopup";
    static constexpr const char* kUnitDisconnectedPopup = "Prefabs/UnitDisconectedPopup";
    static constexpr const char* kLoadingPanel = "Prefabs/LoadingPanel";

    UIData();
    UIData(const UIData& other);
    ~UIData() override;

    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

    /// Set in the scene: the developer panel exists only when this is on in a debug build.
    bool enableDebugPanel = false;

    /// Clears the overlays and builds them again on the scene's main canvas.
    void InitializeAll(int level);
    /// Destroys the overlays; the queued popups stay in the queue. Raises `OnCleared`.
    void ClearAll();
    /// Raised by `ClearAll`: what belongs to one scene's session (the per-club shot-score
    /// targets) is dropped on it.
    static inline engine::Event<> OnCleared;

    static inline app::MenuPopupData menuPopupData;
    static inline app::BatteryPanelData mBatteryPanelData{menuPopupData};
    static inline app::UpgradeRequiredWindowData mUpgradeRequiredWindowData;
    static inline app::LoadingPanelData _loadingPanelData;
    /// The unit-disconnected popup of the current scene's overlays; null while none is built.
    static inline engine::Ref<device::UnitDisconnectedPopup> unitDisconnectedPopup;

    /// Back to the state of a new start: empty queue, no views, battery checking off.
    static void Reset();

    [[nodiscard]] engine::SceneObject* DebugPanelRoot() const { return _debugPanelRoot.Get(); }
    [[nodiscard]] engine::SceneObject* UiRoot() const { return _uiRoot.Get(); }
    [[nodiscard]] bool NeedUpdatePanels() const { return _needUpdatePanels; }
    [[nodiscard]] bool HasUnitDisconnectDetector() const { return _unitDisconnectDetector != nullptr; }

    /// Builds a fresh, hidden loading panel (no start-up step asks for it).
    void BuildLoadingPanel(int level);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::SceneObject* BuildOverlay(std::string_view templateName, engine::SceneObject* parent, int level,
                                      bool nameWithLevel);
    void BuildBatteryPanel(int level);
    void OnSceneLoaded(engine::Scene& scene);

    engine::Ref<engine::SceneObject> _uiRoot;
    engine::Ref<engine::SceneObject> _debugPanelRoot;
    std::unique_ptr<device::UnitDisconnectDetector> _unitDisconnectDetector;
    engine::SubscriptionId _sceneLoadedSubscription = 0;
    bool _needUpdatePanels = false;
};

} // namespace app
