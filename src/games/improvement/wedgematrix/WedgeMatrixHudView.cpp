#include "games/improvement/wedgematrix/WedgeMatrixHudView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace games
{

namespace ui = app::ShellWidgets;

WedgeMatrixHudView& WedgeMatrixHudView::Build(engine::SceneObject& parent)
{
    static constexpr Layout kLayout{"WedgeMatrixHudView", kNarrowStrip, "WedgeMatrixHud"};
    Builder build(parent, kLayout);
    auto* view = build.Strip().AddComponent<WedgeMatrixHudView>();
    view->_settingsButtoninSettings = &build.InnerSettingsButton();

    // The layout's own labels: the mode never writes them.
    engine::Text& title = ui::Label("PointNumberLabel", build.Strip(), "", 16, ui::TextPrimary());
    app::ExtensionsMethods::SetLocalizedText(title, "WedgeMatrix_WedgeMatrix");
    // Over the strip's own settings button, clear of the swing label over the extended part.
    ui::Place(title.Owner(), {0.0f, 1.0f}, {8.0f, 10.0f}, {120.0f, 20.0f});
    view->_pointNumberLabel = &title;
    engine::Text& swing = ui::Label("CurrentSwingLabel", build.Extended(), "", 14, ui::TextSecondary());
    app::ExtensionsMethods::SetLocalizedText(swing, "WedgeMatrix_Swing");
    ui::Place(swing.Owner(), {0.5f, 1.0f}, {0.0f, 8.0f}, {120.0f, 18.0f});
    view->_currentSwingLabel = &swing;
    build.Finish(*view);
    return *view;
}

} // namespace games
