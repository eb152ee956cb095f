#pragma once

#include "app/widgets/drawing/AxisArcRasterizer.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <atomic>
#include <memory>
#include <vector>

namespace engine
{
class RawImage;
class Texture2D;
} // namespace engine

namespace app
{

/// Draws distance arcs into a texture on a worker thread and shows it on the raw image beside it.
/// One request at a time: a request while one is being drawn is ignored. The worker fills the
/// pixel buffer and then raises a flag (release); the main thread checks the flag each frame
/// (acquire) and only then reads the buffer and shows the texture.
class CoordinateAxisTexture : public engine::Cloneable<CoordinateAxisTexture>
{
  public:
    CoordinateAxisTexture() = default;
    CoordinateAxisTexture(const CoordinateAxisTexture& other);

    void DrawTexture(int texSizeX, int texSizeY, int minDistance, int maxDistance, const std::vector<int>& axisDistances,
                     AxisDirection direction, const engine::Color& axisColor, int thickness);
    /// Takes the texture off the raw image and drops it.
    void CleanUp();

    [[nodiscard]] bool IsGenerating() const { return _generatingStarted; }
    [[nodiscard]] const std::shared_ptr<engine::Texture2D>& Texture() const { return _texture; }
    [[nodiscard]] const AxisArcLayout& Layout() const { return _job->layout; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    /// Everything the worker touches, kept alive by the worker itself should the component go first.
    struct Job
    {
        AxisArcRequest request;
        AxisArcLayout layout;
        AxisArcPixels pixels;
        std::atomic<bool> isTextureGenerated{false};
    };

    void ShowGenerated();

    engine::Ref<engine::RawImage> _rawImage;
    std::shared_ptr<engine::Texture2D> _texture;
    std::shared_ptr<Job> _job = std::make_shared<Job>();
    bool _generatingStarted = false;
};

} // namespace app
