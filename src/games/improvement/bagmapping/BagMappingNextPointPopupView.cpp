/*
 * Creates the popup and fills it for the coming club. Build lays out the card from a constant
 * layout and stores the labels and the redo button; Init then writes the club texts and hands the
 * three callbacks to the shared button wiring. Init can be called again for each new club, as it
 * replaces texts on the same widgets.
 */
#include "games/improvement/bagmapping/BagMappingNextPointPopupView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace games
{

namespace ui = app::ShellWidgets;

namespace
{

constexpr NextPointPopupView::Layout kLayout{.name = "BagMappingNextPointPopupView",
                                             .geometry = NextPointPopupView::kCardGeometry,
                                             .redoButtonName = "RedoPointButton",
                                             .returnToPrevShot = {"BagMapping_RedoShot", true},
                                             .redo = {"BagMapping_RedoClub", true},
                                             .proceed = {"BagMapping_Proceed", true}};

} // namespace

// Either number label may be absent and is then skipped, while the club name and buttons are still
// set. The callbacks are moved on, so they must not be used here after WireButtons.
void BagMappingNextPointPopupView::Init(const std::string& clubName, int pointNumber, int numberOfPoints,
                                        std::function<void()> proceed, std::function<void()> redo,
                                        std::function<void()> returnToPrevShot)
{
    if (engine::Text* header = _clubHeader.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*header, "BagMapping_NextUp",
                                                       {std::to_string(pointNumber), std::to_string(numberOfPoints)});
    if (engine::Text* number = _numberOfPointLabel.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*number, "BagMapping_Club", {pointNumber});
    ShowClub(clubName);
    WireButtons(std::move(proceed), std::move(redo), std::move(returnToPrevShot));
}

BagMappingNextPointPopupView& BagMappingNextPointPopupView::Build(engine::SceneObject& parent)
{
    Builder build(parent, kLayout);
    auto* view = build.Card().AddComponent<BagMappingNextPointPopupView>();
    view->_clubHeader = &build.Label("ClubHeader", -30.0f, 22, ui::TextPrimary());
    view->_numberOfPointLabel = &build.Label("NumberOfPoint", -70.0f, 18, ui::TextSecondary());
    view->_clubNameLabel = &build.Label("ClubName", -110.0f, 26, ui::Accent());
    view->_timerLabel = &build.Label("Timer", -150.0f, 22, ui::TextPrimary());
    // Finish gets the view after its four labels are stored, and the button it returns is the one
    // RedoButton later hands out.
    view->_redoPrevPointButton = &build.Finish(*view);
    return *view;
}

} // namespace games
