/*
 * Carries one request at a time through several frames, with three flags marking how far it has
 * got. A request sets the first flag, and the late update answers by asking for the coming frame's
 * pixels. The read-back cuts the rectangle out and marks the result ready, and a later late update
 * hands it over. A failed capture takes the same path with a null picture, so the requester still
 * gets an answer.
 */
#include "app/screens/WidgetScreenshot.h"

#include "app/log/AppLog.h"
#include "engine/draw/ScreenCapture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectGeometry.h"

#include <cmath>

namespace app
{

void WidgetScreenshot::MakeScreenshotOf(engine::RectTransform* rTrans, Callback callback)
{
    _sourceTransform = rTrans;
    _callbackAction = std::move(callback);
    _takeScreenshot = true;
    SetEnabled(true);
}

std::shared_ptr<engine::Texture2D> WidgetScreenshot::CopyRectangle(const engine::Texture2D& frame,
                                                                   const engine::RectTransform& rect)
{
    const engine::SceneObject& object = rect.Owner();
    const engine::Rect local = engine::RectGeometry::LocalRect(object);
    const engine::Affine2D toScreen = engine::RectGeometry::LocalToScreen(object);
    const engine::Vector2 first = toScreen.Apply({local.XMin(), local.y});
    const engine::Vector2 second = toScreen.Apply({local.XMin() + local.width, local.y + local.height});
    // The cast drops the fraction: corners at x = 10.5 and 50.25 are 39.75 apart and give 39
    // columns, starting at frame column 10.
    const int width = static_cast<int>(std::fabs(second.x - first.x));
    const int height = static_cast<int>(std::fabs(second.y - first.y));
    if (width <= 0 || height <= 0)
        return nullptr;
    const int left = static_cast<int>(first.x);
    const int bottom = static_cast<int>(first.y);
    auto picture = std::make_shared<engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
    {
        // With bottom = -3, picture rows 0 to 2 have no source and are skipped; row 3 reads frame
        // row 0.
        const int frameY = bottom + y;
        if (frameY < 0 || frameY >= frame.Height())
            continue;
        for (int x = 0; x < width; ++x)
        {
            const int frameX = left + x;
            if (frameX >= 0 && frameX < frame.Width())
                picture->SetPixel32(x, y, frame.GetPixel32(frameX, frameY));
        }
    }
    picture->Apply();
    return picture;
}

void WidgetScreenshot::LateUpdate()
{
    if (_screenshotIsReady)
    {
        Deliver();
        return;
    }
    if (!_takeScreenshot || _readPending)
        return;
    // Must be set before the call below: the callback may run at once and clear it, and setting it
    // afterwards would block every later capture.
    _readPending = true;
    // The callback can outlive this component, so it holds a Ref that is checked instead of a bare
    // pointer.
    const engine::Ref<WidgetScreenshot> self(this);
    // Runs once this frame is rendered (at once, with null, where nothing is drawn).
    engine::ScreenCapture::CaptureScreenshotAsTexture(
        [self](std::shared_ptr<engine::Texture2D> frame)
        {
            if (WidgetScreenshot* screenshot = self.Get())
                screenshot->OnFrameRead(frame);
        });
}

void WidgetScreenshot::OnFrameRead(const std::shared_ptr<engine::Texture2D>& frame)
{
    _readPending = false;
    if (!_takeScreenshot)
        return;
    const engine::RectTransform* rect = _sourceTransform.Get();
    if (frame == nullptr)
        AppLog::LogError("WidgetScreenshot '" + Owner().Name() + "': no frame is drawn, nothing to capture");
    // The rectangle may have been destroyed since the request; that also yields null, and delivery
    // still goes ahead.
    _texture = frame != nullptr && rect != nullptr ? CopyRectangle(*frame, *rect) : nullptr;
    _takeScreenshot = false;
    _screenshotIsReady = true;
}

void WidgetScreenshot::Deliver()
{
    // Taken out first: the callback may ask for the next picture.
    Callback callback = std::move(_callbackAction);
    std::shared_ptr<engine::Texture2D> texture = std::move(_texture);
    _callbackAction = nullptr;
    _texture.reset();
    _screenshotIsReady = false;
    // Disabling comes before the callback, because a new request made inside it enables the
    // component again and must stay enabled.
    SetEnabled(false);
    if (callback)
        callback(std::move(texture));
}

} // namespace app
