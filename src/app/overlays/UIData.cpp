#include "app/overlays/UIData.h"

#include "app/log/AppLog.h"
#include "app/overlays/BatteryPanelUI.h"
#include "app/overlays/MenuPopupUI.h"
#include "app/overlays/UpgradeRequiredWindowUI.h"
#include "device/screens/UnitDisconnectDetector.h"
#include "device/screens/UnitDisconnectedPopup.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/resources/TemplateRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace app
{
namespace
{

/// The range scene and later ones carry the pause menu that hosts the battery indicator.
constexpr int kFirstRangeBuildIndex = 2;

std::string TemplateShortName(std::string_view templateName)
{
    const auto slash = templateName.rfind('/');
    return std::string(slash == std::string_view::npos ? templateName : templateName.substr(slash + 1));
}

/// The first object named `name` at or below `object`, inactive ones included.
engine::SceneObject* FindDescendant(engine::SceneObject& object, std::string_view name)
{
    if (object.Name() == name)
        return &object;
    for (engine::SceneObject* child : object.Children())
        if (engine::SceneObject* found = FindDescendant(*child, name))
            return found;
    return nullptr;
}

/// The battery root of the range's pause menu: its descendant "BatteryRoot", or the menu itself.
/// The menu is a screen that stays switched off until it is opened, so inactive objects count.
engine::SceneObject* RangeBatteryRoot()
{
    engine::SceneObject* pauseMenu = nullptr;
    for (engine::RectTransform* rect : engine::SceneObject::FindObjectsOfType<engine::RectTransform>(true))
        if (rect->Owner().Name() == "PauseMenuPanelNew")
        {
            pauseMenu = &rect->Owner();
            break;
        }
    if (pauseMenu == nullptr)
        return nullptr;
    engine::SceneObject* root = FindDescendant(*pauseMenu, "BatteryRoot");
    return root != nullptr ? root : pauseMenu;
}

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

} // namespace

UIData::UIData() = default;

UIData::UIData(const UIData& other) : MonoSingleton<UIData>(), enableDebugPanel(other.enableDebugPanel) {}

UIData::~UIData() = default;

std::unique_ptr<engine::Component> UIData::Clone() const { return std::make_unique<UIData>(*this); }

void UIData::Reset()
{
    menuPopupData.Reset();
    mBatteryPanelData.Reset();
    mUpgradeRequiredWindowData.SetUi(nullptr);
    _loadingPanelData.LoadingPanelUi.Reset();
    unitDisconnectedPopup.Reset();
}

void UIData::Awake()
{
    if (IsSingletonInitialized && MInstance != nullptr && &MInstance->Owner() != &Owner())
    {
        // A later copy brought by a newly loaded scene: the first holder stays. It gets no
        // disconnect detector of its own, so device events are handled once.
        engine::Destroy(&Owner());
        return;
    }
    if (IsSingletonInitialized && MInstance == this)
        return;
    MonoSingleton::Awake();
    if (mDontDestroy)
        engine::DontDestroyOnLoad(&Owner());
    InitializeAll(0);
    _sceneLoadedSubscription = engine::Engine::Instance().Scenes().SceneLoaded.Subscribe(
        [holder = engine::Ref<UIData>(this)](engine::Scene& scene)
        {
            if (auto* live = holder.Get())
                live->OnSceneLoaded(scene);
        });
    _unitDisconnectDetector = std::make_unique<device::UnitDisconnectDetector>();
}

void UIData::OnDestroy()
{
    // A duplicate that removed itself owns nothing and must leave the instance in place.
    if (GetSingleton() != this)
        return;
    if (_sceneLoadedSubscription != 0 && engine::Engine::Exists())
        engine::Engine::Instance().Scenes().SceneLoaded.Unsubscribe(_sceneLoadedSubscription);
    _sceneLoadedSubscription = 0;
    // The detector goes with its holder: no handler of a gone holder stays on the device events.
    _unitDisconnectDetector.reset();
    if (auto* ui = menuPopupData.Ui())
        ui->StopAllRoutines(); // its waits call back into this holder's popup data
    mBatteryPanelData.OnDestroy();
    MonoSingleton::OnDestroy();
}

void UIData::OnSceneLoaded(engine::Scene& scene)
{
    if (GetSingleton() == this)
        InitializeAll(scene.BuildIndex());
}

void UIData::InitializeAll(int level)
{
    ClearAll();
    _uiRoot = engine::SceneObject::FindWithTag(kMainCanvasTag);
    if (_uiRoot.Get() == nullptr)
    {
        AppLog::LogWarning("No object tagged MainCanvas in this scene: the overlays are not built");
        return;
    }
    auto* root = _uiRoot.Get();

    if (auto* bubble = BuildOverlay(kUpgradeRequiredWindow, root, level, true))
    {
        mUpgradeRequiredWindowData.SetUi(bubble->GetComponent<UpgradeRequiredWindowUI>());
        mUpgradeRequiredWindowData.Hide();
    }
    BuildBatteryPanel(level);
    if (kDebugBuild && enableDebugPanel)
        _debugPanelRoot = BuildOverlay(kDebugPanel, root, level, true);
    if (auto* popup = BuildOverlay(kMenuPopup, root, level, true))
    {
        popup->SetActive(false);
        menuPopupData.SetUi(popup->GetComponent<MenuPopupUI>());
    }
    if (auto* unitPopup = BuildOverlay(kUnitDisconnectedPopup, root, level, false))
    {
        unitDisconnectedPopup = unitPopup->GetComponent<device::UnitDisconnectedPopup>();
        unitPopup->SetActive(false);
    }
    _needUpdatePanels = true;
}

engine::SceneObject* UIData::BuildOverlay(std::string_view templateName, engine::SceneObject* parent, int level,
                                          bool nameWithLevel)
{
    auto* copy = engine::Engine::Instance().Templates().Instantiate(templateName, parent);
    if (copy == nullptr)
    {
        AppLog::LogError("Overlay template " + std::string(templateName) + " is missing");
        return nullptr;
    }
    copy->SetName(nameWithLevel ? TemplateShortName(templateName) + " Level:" + std::to_string(level)
                                : TemplateShortName(templateName));
    return copy;
}

void UIData::BuildBatteryPanel(int level)
{
    const int sceneIndex = engine::Engine::Instance().Scenes().ActiveScene().BuildIndex();
    engine::SceneObject* panel = nullptr;
    if (sceneIndex >= kFirstRangeBuildIndex)
    {
        if (auto* batteryRoot = RangeBatteryRoot())
            panel = BuildOverlay(kBatteryPanel, batteryRoot, level, true);
        else
            AppLog::LogWarning("The range has no PauseMenuPanelNew: the battery indicator is not built");
    }
    else
    {
        panel = BuildOverlay(kBatteryPanelOld, _uiRoot.Get(), level, true);
        if (panel != nullptr)
            if (auto* rect = panel->GetComponent<engine::RectTransform>())
                rect->anchoredPosition = {-175.0f, -25.0f};
    }
    // Hidden until its step finds a connected device with battery checking on.
    if (panel != nullptr)
        panel->SetActive(false);
    mBatteryPanelData.SetUi(panel != nullptr ? panel->GetComponent<BatteryPanelUI>() : nullptr);
    mBatteryPanelData.Initialize();
}

void UIData::BuildLoadingPanel(int level)
{
    if (auto* old = _loadingPanelData.LoadingPanelUi.Get())
        engine::Destroy(old);
    auto* panel = BuildOverlay(kLoadingPanel, _uiRoot.Get(), level, true);
    if (panel != nullptr)
        panel->SetActive(false);
    _loadingPanelData.LoadingPanelUi = panel;
}

void UIData::ClearAll()
{
    if (auto* ui = mUpgradeRequiredWindowData.Ui())
    {
        if (auto* root = ui->Root.Get(); root != nullptr && !root->IsChildOf(ui->Owner()))
            engine::Destroy(root);
        engine::Destroy(&ui->Owner());
    }
    mUpgradeRequiredWindowData.SetUi(nullptr);
    if (auto* ui = mBatteryPanelData.Ui())
    {
        mBatteryPanelData.OnDestroy();
        if (auto* root = ui->Root.Get(); root != nullptr && !root->IsChildOf(ui->Owner()))
            engine::Destroy(root);
        engine::Destroy(&ui->Owner());
    }
    mBatteryPanelData.SetUi(nullptr);
    if (auto* ui = menuPopupData.Ui())
    {
        ui->StopAllRoutines();
        engine::Destroy(&ui->Owner());
    }
    menuPopupData.SetUi(nullptr);
    if (auto* debugPanel = _debugPanelRoot.Get())
        engine::Destroy(debugPanel);
    _debugPanelRoot.Reset();
    if (auto* popup = unitDisconnectedPopup.Get())
        engine::Destroy(&popup->Owner());
    unitDisconnectedPopup.Reset();
    OnCleared.Invoke();
    _needUpdatePanels = false;
}

void UIData::Update()
{
    // The holder is made before the device service starts: its detector binds to the service
    // once there is one, or the disconnected popup could never open.
    if (GetSingleton() == this && (_unitDisconnectDetector == nullptr || !_unitDisconnectDetector->IsBound()) &&
        device::RudurezuDovoridOredoru::Instance() != nullptr)
        _unitDisconnectDetector = std::make_unique<device::UnitDisconnectDetector>();
    if (!_needUpdatePanels)
        return;
    const float deltaTime = engine::Time::DeltaTime();
    mUpgradeRequiredWindowData.Update(deltaTime);
    mBatteryPanelData.Update(deltaTime);
}

} // namespace app
