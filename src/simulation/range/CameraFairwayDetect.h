#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>

namespace engine
{
class Texture2D;
}

namespace simulation
{

/// A render probe over the range: `Detect` moves the probe camera 5 m above a point, and once the
/// next frame has been drawn the pixels at the centre of the picture tell whether anything but
/// opaque black lies under it. The answer reaches the callback from a later frame update, never
/// from inside `Detect`. Main thread only.
class CameraFairwayDetect : public engine::Component
{
  public:
    using DetectCallback = std::function<void(bool detected)>;

    static constexpr float kProbeHeight = 5.0f;

    /// Replaces a callback still waiting for its answer.
    void Detect(const engine::Vector3& pos, DetectCallback callback);

    /// The after-render step: reads the 2 x 2 pixels whose lower-left corner is one pixel below and
    /// left of the picture's centre, when a capture was asked for.
    void OnFrameRendered(const engine::Texture2D* frame);

    [[nodiscard]] bool IsWaiting() const { return _grab || _done; }

  protected:
    void Update() override;

  private:
    bool _grab = false;
    bool _done = false;
    bool _wasDetected = false;
    DetectCallback _detectCallback;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace simulation
