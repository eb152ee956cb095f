#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine
{
class Image;
} // namespace engine

namespace app
{

/// Lets touches on the nearly transparent parts of an image pass through to what lies below:
/// when it starts, the image takes `AlphaThreshold` as its alpha hit-test threshold.
class AlphaButton : public engine::Cloneable<AlphaButton>
{
  public:
    float AlphaThreshold = 0.1f;
    /// The image on the same object when not set.
    engine::Ref<engine::Image> _image;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;
};

} // namespace app
