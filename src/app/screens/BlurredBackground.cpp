/*
 * Ties a background image to the `BlurManager` stack through the component's enable and disable
 * events, and fills it with a blurred picture of a frame. `Awake` settles which image is used,
 * `OnEnable` pushes it and `OnDisable` removes it. `CaptureBehind` requests a frame, which later
 * reaches `SetSourceFrame` and is blurred there.
 */
#include "app/screens/BlurredBackground.h"

#include "app/screens/BlurManager.h"
#include "app/screens/FrameBlur.h"
#include "engine/assets/Texture2D.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Image.h"

namespace app
{
namespace
{

engine::Component* FindDrawnImage(engine::SceneObject& object)
{
    if (auto* image = object.GetComponent<engine::Image>())
        return image;
    return object.GetComponent<engine::RawImage>();
}

} // namespace

void BlurredBackground::Awake()
{
    // An image chosen earlier through `SetImage` is kept.
    if (!_image)
        _image = FindDrawnImage(Owner());
}

void BlurredBackground::OnEnable() { BlurManager::EnableBlur(_image.Get()); }

void BlurredBackground::OnDisable()
{
    // The stack is updated before the owner's callback, which may switch the blur on again.
    BlurManager::DisableBlurForLastImage(_image.Get());
    if (!DisabledManually && OnDisableMoveInside)
        OnDisableMoveInside();
    // Cleared on every switch-off, so the mark counts for one only.
    DisabledManually = false;
}

void BlurredBackground::RemapReferences(const engine::CloneMap& map)
{
    _image = map.Remap(_image);
    // The owning screen of the copy sets its own callback.
    OnDisableMoveInside = {};
}

void BlurredBackground::SetSourceFrame(const engine::Texture2D* frame)
{
    auto* raw = dynamic_cast<engine::RawImage*>(_image.Get());
    if (raw == nullptr)
        raw = Owner().GetComponent<engine::RawImage>();
    if (raw == nullptr)
        return;
    // A null or empty frame yields a null texture here, which replaces the former one.
    raw->texture = FrameBlur::Blur(frame);
}

void BlurredBackground::CaptureBehind()
{
    auto* drawer = engine::FrameDrawer::Current();
    if (drawer == nullptr)
        return;
    drawer->RequestFrameTexture(
        [blur = engine::Ref<BlurredBackground>(this)](std::shared_ptr<engine::Texture2D> frame)
        {
            // The frame may arrive after this component is destroyed, so the `Ref` is checked
            // first.
            if (auto* live = blur.Get(); live != nullptr && frame)
                live->SetSourceFrame(frame.get());
        });
}

} // namespace app
