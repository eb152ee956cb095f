/*
 * Keeps one canvas alive for the loading view through a function-local static reference.
 * `GetOrCreate` returns the registered canvas or builds a new one, and `Awake` registers it and
 * exempts it from scene unloading. `OnDestroy` clears the reference, so a later `GetOrCreate`
 * builds anew.
 */
#include "app/overlays/LoadingScreenCanvas.h"

#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace app
{

namespace
{

engine::Ref<LoadingScreenCanvas>& InstanceRef()
{
    static engine::Ref<LoadingScreenCanvas> instance;
    return instance;
}

} // namespace

LoadingScreenCanvas* LoadingScreenCanvas::Instance() { return InstanceRef().Get(); }

LoadingScreenCanvas& LoadingScreenCanvas::GetOrCreate()
{
    if (LoadingScreenCanvas* existing = Instance())
        return *existing;
    engine::SceneObject& canvas = ShellWidgets::CreateCanvas(kObjectName, kSortingOrder);
    // Not a scene's main canvas: the overlays of each scene are built on that one.
    canvas.SetTag("Untagged");
    return *canvas.AddComponent<LoadingScreenCanvas>();
}

void LoadingScreenCanvas::Awake()
{
    if (LoadingScreenCanvas* existing = Instance(); existing != nullptr && existing != this)
    {
        engine::Destroy(&Owner());
        return;
    }
    InstanceRef() = this;
    engine::DontDestroyOnLoad(&Owner());
}

void LoadingScreenCanvas::OnDestroy()
{
    // A rejected copy also ends here; the check keeps it from clearing the reference to the first
    // canvas.
    if (InstanceRef().Get() == this)
        InstanceRef() = nullptr;
}

} // namespace app
