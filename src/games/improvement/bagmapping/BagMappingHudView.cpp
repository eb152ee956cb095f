#include "games/improvement/bagmapping/BagMappingHudView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace games
{

BagMappingHudView& BagMappingHudView::Build(engine::SceneObject& parent)
{
    static constexpr Layout kLayout{"BagMappingHudView", 150.0f, 280.0f, 66.0f, 120.0f,
                                    -72.0f,              {136.0f, 48.0f}, "BagMappingHud"};
    Builder build(parent, kLayout);
    auto* view = build.Strip().AddComponent<BagMappingHudView>();
    view->_settingsButtonInSettings =
        &build.InnerSettingsButton({0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 36.0f}, "PauseMenu_Settings");
    build.Finish(*view);
    return *view;
}

} // namespace games
