#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>

namespace engine
{
class RectTransform;
}

namespace app
{

/// Captures the screen area of one interface rectangle into a texture and hands it to a callback.
///
/// `MakeScreenshotOf` arms it (and enables it); the next drawn frame is read back right after it
/// is rendered and the rectangle's pixels are copied out; in the late update of the following
/// frame the callback receives the picture and the component disables itself until the next
/// request. A second request before delivery replaces the rectangle and the callback: one picture
/// is delivered. Where no frames are drawn (headless runs) the callback receives null.
class WidgetScreenshot : public engine::Cloneable<WidgetScreenshot>
{
  public:
    using Callback = std::function<void(std::shared_ptr<engine::Texture2D>)>;

    void MakeScreenshotOf(engine::RectTransform* rTrans, Callback callback);

    [[nodiscard]] bool IsCaptureRequested() const { return _takeScreenshot; }
    [[nodiscard]] bool IsScreenshotReady() const { return _screenshotIsReady; }

    /// The rectangle's pixels in a drawn frame (bottom row first, as the frame); the part outside
    /// the frame stays transparent. Null when the rectangle is empty.
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> CopyRectangle(const engine::Texture2D& frame,
                                                                          const engine::RectTransform& rect);

    WidgetScreenshot() = default;
    /// A copy starts unarmed.
    WidgetScreenshot(const WidgetScreenshot& other) : Cloneable(other) {}

  protected:
    void LateUpdate() override;

  private:
    void OnFrameRead(const std::shared_ptr<engine::Texture2D>& frame);
    void Deliver();

    bool _takeScreenshot = false;
    bool _screenshotIsReady = false;
    bool _readPending = false;
    engine::Ref<engine::RectTransform> _sourceTransform;
    std::shared_ptr<engine::Texture2D> _texture;
    Callback _callbackAction;
};

} // namespace app
