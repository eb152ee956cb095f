#include "games/improvement/wedgematrix/WedgeMatrixNextPointPopupView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/improvement/wedgematrix/WedgeMatrixPointInfoView.h"
#include "hud/views/SwingTypes.h"
#include "simulation/clubs/Club.h"

#include <string>

namespace games
{

namespace ui = app::ShellWidgets;

namespace
{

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
    _swing = swing;
    const std::string number = std::to_string(clubNumber);
    if (engine::Text* label = _numberOfPointLabel.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*label, "WedgeMatrix_Club2", {number});
    if (engine::Text* header = _clubHeader.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*header, "WedgeMatrix_NextSwing",
                                                       {number, static_cast<int>(swing) + 1});
    const std::string clubName = nextPoint != nullptr ? nextPoint->ClubInfo.ClubName.value_or("") : std::string();
    if (engine::Text* name = _clubNameLabel.Get())
    {
        app::ExtensionsMethods::ResetLocalization(*name);
        name->text = simulation::Club::GetLocalizedClubName(clubName).value_or("");
    }
    _clubPictureName = "_Textures/clubs/" + simulation::Club::GetClubHighresSpriteName(clubName);
    const bool pitch = swing == SwingTypes::OneQuarter;
    if (engine::Text* header = _swingTypeHeader.Get())
    {
        header->text = hud::SwingTypesExtensions::GetSwingTypeString(static_cast<hud::SwingTypes>(swing));
        header->Owner().SetActive(!pitch);
    }
    if (engine::SceneObject* pitchLabel = _pitchType.Get())
        pitchLabel->SetActive(pitch);
    if (engine::Image* fill = _swingTypeFill.Get())
    {
        fill->SetFillAmount(SwingFillAmount(swing));
        fill->color = SwingColor(swing);
    }

    _proceed = std::move(proceed);
    _redo = std::move(redo);
    _returnToLastShot = std::move(returnToLastShot);
    const engine::Ref<WedgeMatrixNextPointPopupView> self(this);
    const auto wire =
        [&self](const engine::Ref<engine::Button>& button, std::function<void()> WedgeMatrixNextPointPopupView::*action)
    {
        engine::Button* live = button.Get();
        if (live == nullptr)
            return;
        live->onClick.RemoveAllListeners();
        live->onClick.AddListener(
            [self, action]
            {
                if (WedgeMatrixNextPointPopupView* popup = self.Get())
                    popup->Run(popup->*action);
            });
    };
    wire(_proceedButton, &WedgeMatrixNextPointPopupView::_proceed);
    wire(_redoPrevPointButton, &WedgeMatrixNextPointPopupView::_redo);
    wire(_returnToPrevShotButton, &WedgeMatrixNextPointPopupView::_returnToLastShot);
    ShowButtons(true, true, true);
    canHideScreen = false;
}

void WedgeMatrixNextPointPopupView::ShowButtons(bool returnToLastShot, bool redo, bool proceed)
{
    SetShown(_returnToPrevShotButton, returnToLastShot);
    SetShown(_redoPrevPointButton, redo);
    SetShown(_proceedButton, proceed);
}

void WedgeMatrixNextPointPopupView::Run(const std::function<void()>& action)
{
    canHideScreen = true;
    // The countdown acts at most once per showing, whichever of it and a button comes first.
    _countdownRunning = false;
    // Copied: the action may re-initialise this popup.
    const std::function<void()> call = action;
    if (call)
        call();
}

void WedgeMatrixNextPointPopupView::Show()
{
    _countdownRunning = false;
    UIScreen::Show();
    _countdownRunning = true;
    _countdownExpired = false;
    _countdownStart = engine::Time::GameTimeSeconds();
    if (engine::Text* timer = _timerLabel.Get())
        timer->text = ":10";
}

void WedgeMatrixNextPointPopupView::Hide()
{
    _countdownRunning = false;
    UIScreen::Hide();
}

void WedgeMatrixNextPointPopupView::Update()
{
    if (!_countdownRunning)
        return;
    if (_countdownExpired)
    {
        // The frame after the time ran out: proceed as the button does, if still shown.
        _countdownRunning = false;
        if (!IsHidden() && Owner().ActiveInHierarchy())
            Run(_proceed);
        return;
    }
    const double elapsed = engine::Time::GameTimeSeconds() - _countdownStart;
    if (engine::Text* timer = _timerLabel.Get())
        timer->text = ":" + engine::FormatInvariant("{0:F0}", DefaultTimeInterval - elapsed);
    if (elapsed >= DefaultTimeInterval)
        _countdownExpired = true;
}

WedgeMatrixNextPointPopupView& WedgeMatrixNextPointPopupView::Build(engine::SceneObject& parent)
{
    engine::Image& card = ui::Panel("WedgeMatrixNextPointPopupView", parent, ui::Surface());
    ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {540.0f, 400.0f});
    auto* view = card.Owner().AddComponent<WedgeMatrixNextPointPopupView>();
    const auto label = [&card](const char* name, float y, int size, engine::Color colour)
    {
        engine::Text& text = ui::Label(name, card.Owner(), "", size, colour);
        text.alignment = engine::TextAnchor::MiddleCenter;
        ui::Place(text.Owner(), {0.5f, 1.0f}, {0.0f, y}, {500.0f, 32.0f});
        return &text;
    };
    view->_clubHeader = label("ClubHeader", -28.0f, 22, ui::TextPrimary());
    view->_numberOfPointLabel = label("NumberOfPoint", -64.0f, 18, ui::TextSecondary());
    view->_clubNameLabel = label("ClubName", -100.0f, 26, ui::Accent());
    view->_swingTypeHeader = label("SwingTypeHeader", -136.0f, 20, ui::TextPrimary());
    engine::Text* pitch = label("PitchType", -136.0f, 20, ui::TextPrimary());
    app::ExtensionsMethods::SetLocalizedText(*pitch, "WedgeMatrix_Pitch");
    view->_pitchType = &pitch->Owner();
    engine::Image& track = ui::Panel("SwingTypeTrack", card.Owner(), ui::SurfaceRaised());
    ui::Place(track.Owner(), {0.5f, 1.0f}, {0.0f, -166.0f}, {220.0f, 12.0f});
    engine::Image& fill = ui::Panel("SwingTypeFill", track.Owner(), engine::Color::White());
    ui::Stretch(fill.Owner());
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    view->_swingTypeFill = &fill;
    view->_timerLabel = label("Timer", -196.0f, 22, ui::TextPrimary());
    engine::Image& picture = ui::Panel("ClubImage", card.Owner(), engine::Color::White());
    ui::Place(picture.Owner(), {0.5f, 0.5f}, {0.0f, -50.0f}, {56.0f, 56.0f});
    view->_clubImage = &picture;
    const auto button = [&card](const char* name, const char* key, float x, bool primary)
    {
        engine::Button& made = ui::FlatButton(name, card.Owner(), "", {156.0f, 44.0f}, primary);
        ui::Place(made.Owner(), {0.5f, 0.0f}, {x, 40.0f}, {156.0f, 44.0f});
        if (engine::Text* text = made.Owner().GetComponentInChildren<engine::Text>())
            app::ExtensionsMethods::SetLocalizedText(*text, key);
        return &made;
    };
    view->_returnToPrevShotButton = button("ReturnToPrevShotButton", "BagMapping_RedoShot", -170.0f, false);
    view->_redoPrevPointButton = button("RedoPointButton", "BagMapping_RedoClub", 0.0f, false);
    view->_proceedButton = button("ProceedButton", "BagMapping_Proceed", 170.0f, true);
    card.Owner().SetActive(false);
    return *view;
}

} // namespace games
