#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace app
{

/// The canvas that carries the loading view, kept across scene changes and drawn above every
/// scene's own interface. The first one made wins; a later copy destroys its object.
class LoadingScreenCanvas : public engine::Cloneable<LoadingScreenCanvas>
{
  public:
    static constexpr const char* kObjectName = "LoadingScreenCanvas";
    /// Above the scenes' canvases and their overlays.
    static constexpr int kSortingOrder = 500;

    /// The canvas in use, or null.
    [[nodiscard]] static LoadingScreenCanvas* Instance();
    /// The canvas in use, made (and kept across loads) when there is none.
    static LoadingScreenCanvas& GetOrCreate();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace app
