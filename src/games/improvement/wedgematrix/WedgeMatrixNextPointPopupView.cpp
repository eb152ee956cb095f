/*
 * Fills and builds the card that announces the coming block. Build creates the labels, the swing
 * bar and the buttons and stores them in the view's references; Init later writes one block's
 * club, swing length and callbacks into those same widgets. ShowSwing also remembers the swing
 * length, which AnnouncedSwing reports afterwards. Widgets updated here are checked for null
 * first, so a missing one is skipped and the rest still update.
 */
#include "games/improvement/wedgematrix/WedgeMatrixNextPointPopupView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/improvement/wedgematrix/WedgeMatrixPointInfoView.h"
#include "hud/views/SwingTypes.h"

#include <string>

namespace games
{

namespace ui = app::ShellWidgets;

namespace
{

// A taller card: the swing length's header and bar sit between the club and the timer.
constexpr NextPointPopupView::Layout kLayout{.name = "WedgeMatrixNextPointPopupView",
                                             .geometry = {.size = {540.0f, 400.0f},
                                                          .labelWidth = 500.0f,
                                                          .labelHeight = 32.0f,
                                                          .pictureY = -50.0f,
                                                          .pictureSide = 56.0f,
                                                          .buttonWidth = 156.0f,
                                                          .buttonStep = 170.0f},
                                             .redoButtonName = "RedoPointButton",
                                             .returnToPrevShot = {"BagMapping_RedoShot", true},
                                             .redo = {"WedgeMatrix_RedoBlock", true},
                                             .proceed = {"BagMapping_Proceed", true}};

// Switches the button's whole object, so its caption and picture appear and disappear with it.
void SetShown(const engine::Ref<engine::Button>& button, bool show)
{
    if (engine::Button* live = button.Get())
        live->Owner().SetActive(show);
}

} // namespace

void WedgeMatrixNextPointPopupView::Init(const WedgeMatrixPointSetup* nextPoint, int clubNumber, int, SwingTypes swing,
                                         std::function<void()> proceed, std::function<void()> redo,
                                         std::function<void()> returnToLastShot)
{
    const std::string number = std::to_string(clubNumber);
    if (engine::Text* label = _numberOfPointLabel.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*label, "WedgeMatrix_Club2", {number});
    // The swing number comes from the enum value plus one, so value 2 reads as 3. It is the
    // length's fixed rank, unlike the point panel, which counts the position passed to it as an
    // index.
    if (engine::Text* header = _clubHeader.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*header, "WedgeMatrix_NextSwing",
                                                       {number, static_cast<int>(swing) + 1});
    // A null point and a club without a name both end up as an empty name here.
    ShowClub(nextPoint != nullptr ? nextPoint->ClubInfo.ClubName.value_or("") : std::string());
    ShowSwing(swing);
    WireButtons(std::move(proceed), std::move(redo), std::move(returnToLastShot));
    // Brings back buttons hidden by an earlier ShowButtons call, so a caller that wants fewer of
    // them must call ShowButtons after Init.
    ShowButtons(true, true, true);
}

// The pitch has a label of its own in the same place as the header, so exactly one of the two is
// made visible for a given swing length.
void WedgeMatrixNextPointPopupView::ShowSwing(SwingTypes swing)
{
    _swing = swing;
    const bool pitch = swing == SwingTypes::OneQuarter;
    if (engine::Text* header = _swingTypeHeader.Get())
    {
        // The cast converts between two separate enums by number, so both must list the swing
        // lengths in the same order.
        header->text = hud::SwingTypesExtensions::GetSwingTypeString(static_cast<hud::SwingTypes>(swing));
        header->Owner().SetActive(!pitch);
    }
    if (engine::SceneObject* pitchLabel = _pitchType.Get())
        pitchLabel->SetActive(pitch);
    ShowSwingFill(_swingTypeFill.Get(), swing);
}

// Changes visibility only; the callbacks wired by Init stay in place.
void WedgeMatrixNextPointPopupView::ShowButtons(bool returnToLastShot, bool redo, bool proceed)
{
    SetShown(_returnToPrevShotButton, returnToLastShot);
    SetShown(_redoPrevPointButton, redo);
    SetShown(_proceedButton, proceed);
}

WedgeMatrixNextPointPopupView& WedgeMatrixNextPointPopupView::Build(engine::SceneObject& parent)
{
    Builder build(parent, kLayout);
    auto* view = build.Card().AddComponent<WedgeMatrixNextPointPopupView>();
    view->_clubHeader = &build.Label("ClubHeader", -28.0f, 22, ui::TextPrimary());
    view->_numberOfPointLabel = &build.Label("NumberOfPoint", -64.0f, 18, ui::TextSecondary());
    view->_clubNameLabel = &build.Label("ClubName", -100.0f, 26, ui::Accent());
    view->_swingTypeHeader = &build.Label("SwingTypeHeader", -136.0f, 20, ui::TextPrimary());
    engine::Text& pitch = build.Label("PitchType", -136.0f, 20, ui::TextPrimary());
    app::ExtensionsMethods::SetLocalizedText(pitch, "WedgeMatrix_Pitch");
    // Keeps the object instead of the text, because the localized wording is set once here and
    // only its visibility changes later.
    view->_pitchType = &pitch.Owner();
    view->_swingTypeFill = &BuildSwingFill(build.Card(), {0.5f, 1.0f}, {0.0f, -166.0f}, {220.0f, 12.0f});
    view->_timerLabel = &build.Label("Timer", -196.0f, 22, ui::TextPrimary());
    // The builder's last step hands back the redo button, which RedoButton returns to the shared
    // popup code.
    view->_redoPrevPointButton = &build.Finish(*view);
    return *view;
}

} // namespace games
