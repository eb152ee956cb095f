#include "simulation/range/CameraFairwayDetect.h"

#include "engine/assets/Texture2D.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace simulation
{

void CameraFairwayDetect::Detect(const engine::Vector3& pos, DetectCallback callback)
{
    _detectCallback = std::move(callback);
    GetTransform().SetPosition({pos.x, kProbeHeight, pos.z});
    _grab = true;
    _done = false;

    engine::FrameDrawer* drawer = engine::FrameDrawer::Current();
    if (drawer == nullptr)
    {
        // Nothing draws (headless): no frame will ever show the point, so it counts as not detected.
        OnFrameRendered(nullptr);
        return;
    }
    // The drawer outlives no component for sure: the callback checks that this one still exists.
    std::weak_ptr<bool> alive = _alive;
    drawer->RequestFrameTexture(
        [this, alive](std::shared_ptr<engine::Texture2D> frame)
        {
            if (!alive.expired())
                OnFrameRendered(frame.get());
        });
}

void CameraFairwayDetect::OnFrameRendered(const engine::Texture2D* frame)
{
    if (!_grab)
        return;
    _wasDetected = false;
    if (frame != nullptr && frame->Width() >= 2 && frame->Height() >= 2)
    {
        // Texture rows run upwards, as screen pixels from the bottom-left do.
        const int x = static_cast<int>(std::floor(static_cast<float>(frame->Width()) * 0.5f)) - 1;
        const int y = static_cast<int>(std::floor(static_cast<float>(frame->Height()) * 0.5f)) - 1;
        const engine::Color32 pixel = frame->GetPixel32(x, y);
        const bool opaqueBlack = pixel.r == 0 && pixel.g == 0 && pixel.b == 0 && pixel.a == 255;
        _wasDetected = !opaqueBlack;
    }
    _grab = false;
    _done = true;
}

void CameraFairwayDetect::Update()
{
    if (!_done)
        return;
    _done = false;
    if (_detectCallback)
    {
        // The callback may start a new probe; it must not be overwritten by clearing afterwards.
        DetectCallback callback = std::move(_detectCallback);
        _detectCallback = nullptr;
        callback(_wasDetected);
    }
}

} // namespace simulation
