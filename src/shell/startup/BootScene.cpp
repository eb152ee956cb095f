#include "shell/startup/BootScene.h"

#include "app/threading/Scheduler.h"
#include "data/web/WebService.h"
#include "device/DervixBLEManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace app
{

namespace
{

/// The second device's link stops when the application quits; once per process.
void StopSecondDeviceAtQuit()
{
    static const engine::SubscriptionId subscription =
        Scheduler::OnApplicationQuitting.Subscribe([] { device::DervixBLEManager::StopService(); });
    (void)subscription;
}

} // namespace

void BootScene::Register(engine::SceneManager& scenes)
{
    scenes.Register(kName, kBuildIndex,
                    [](engine::Scene&)
                    {
                        engine::SceneObject::Create("Scheduler")->AddComponent<Scheduler>();
                        StopSecondDeviceAtQuit();
                        // The web request client lives from the first scene on (it keeps itself
                        // across scene loads), so every later scene can queue requests.
                        engine::SceneObject::Create("WebService")->AddComponent<data::WebService>();
                        auto* root = engine::SceneObject::Create("Boot");
                        engine::SceneObject::Create("Canvas", root);
                    });
}

} // namespace app
