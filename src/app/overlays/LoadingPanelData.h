#pragma once

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"

namespace app
{

/// A full-screen loading panel ("Prefabs/LoadingPanel").
class LoadingPanelData
{
  public:
    engine::Ref<engine::SceneObject> LoadingPanelUi;

    void Show();
    void Hide();
};

} // namespace app
