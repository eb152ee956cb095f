#pragma once

#include "app/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine
{
class Texture2D;
}

namespace app
{

/// The component on a screen's blurred background image. Switching it on pushes its image on the
/// `BlurManager` stack, switching it off removes it again.
class BlurredBackground : public engine::Cloneable<BlurredBackground>
{
  public:
    /// The next switch-off was caused by the owning screen itself, so `OnDisableMoveInside` is
    /// not called for it.
    bool DisabledManually = false;
    /// Set by the owning screen: brings the blur back inside the screen after an outside switch-off.
    Delegate<> OnDisableMoveInside;

    /// The image whose enabled flag the stack drives; the first component on this object that is a
    /// drawn image unless set here (the blur's own look, or a test's stand-in).
    void SetImage(engine::Component* image) { _image = image; }
    [[nodiscard]] engine::Component* Image() const { return _image.Get(); }

    /// Shows a blurred copy of `frame` (a picture of what lies behind) on the blur's raw image.
    void SetSourceFrame(const engine::Texture2D* frame);
    /// Asks the frame drawer for the next frame and shows it blurred; nothing in a headless run.
    void CaptureBehind();

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<engine::Component> _image;
};

} // namespace app
