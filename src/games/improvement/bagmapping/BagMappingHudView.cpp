/*
 * Builds the strip through the shared Builder: the view component is attached first, then its
 * inner settings button is stored, and only then does Finish receive the view.
 */
#include "games/improvement/bagmapping/BagMappingHudView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace games
{

BagMappingHudView& BagMappingHudView::Build(engine::SceneObject& parent)
{
    static constexpr Layout kLayout{"BagMappingHudView", kNarrowStrip, "BagMappingHud"};
    Builder build(parent, kLayout);
    auto* view = build.Strip().AddComponent<BagMappingHudView>();
    view->_settingsButtonInSettings = &build.InnerSettingsButton();
    build.Finish(*view);
    return *view;
}

} // namespace games
