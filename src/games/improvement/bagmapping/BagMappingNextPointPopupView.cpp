#include "games/improvement/bagmapping/BagMappingNextPointPopupView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "simulation/clubs/Club.h"

#include <string>

namespace games
{

namespace ui = app::ShellWidgets;

void BagMappingNextPointPopupView::Init(const std::string& clubName, int pointNumber, int numberOfPoints,
                                        std::function<void()> proceed, std::function<void()> redo,
                                        std::function<void()> returnToPrevShot)
{
    if (engine::Text* header = _clubHeader.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*header, "BagMapping_NextUp",
                                                       {std::to_string(pointNumber), std::to_string(numberOfPoints)});
    if (engine::Text* number = _numberOfPointLabel.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*number, "BagMapping_Club", {pointNumber});
    if (engine::Text* name = _clubNameLabel.Get())
    {
        app::ExtensionsMethods::ResetLocalization(*name);
        name->text = simulation::Club::GetLocalizedClubName(clubName).value_or("");
    }
    _clubPictureName = "_Textures/clubs/" + simulation::Club::GetClubHighresSpriteName(clubName);
    _proceed = std::move(proceed);
    _redo = std::move(redo);
    _returnToPrevShot = std::move(returnToPrevShot);

    const engine::Ref<BagMappingNextPointPopupView> self(this);
    const auto wire = [&self](const engine::Ref<engine::Button>& button,
                              std::function<void()> BagMappingNextPointPopupView::*action)
    {
        engine::Button* live = button.Get();
        if (live == nullptr)
            return;
        live->onClick.RemoveAllListeners();
        live->onClick.AddListener(
            [self, action]
            {
                if (BagMappingNextPointPopupView* popup = self.Get())
                    popup->Run(popup->*action);
            });
    };
    wire(_proceedButton, &BagMappingNextPointPopupView::_proceed);
    wire(_redoPrevPointButton, &BagMappingNextPointPopupView::_redo);
    wire(_returnToPrevShotButton, &BagMappingNextPointPopupView::_returnToPrevShot);
    canHideScreen = false;
}

void BagMappingNextPointPopupView::Run(const std::function<void()>& action)
{
    canHideScreen = true;
    // Copied: the action may re-initialise this popup.
    const std::function<void()> call = action;
    if (call)
        call();
}

void BagMappingNextPointPopupView::Show()
{
    _countdownRunning = false;
    UIScreen::Show();
    _countdownRunning = true;
    _countdownExpired = false;
    _countdownStart = engine::Time::GameTimeSeconds();
    if (engine::Text* timer = _timerLabel.Get())
        timer->text = ":10";
}

void BagMappingNextPointPopupView::Hide()
{
    _countdownRunning = false;
    UIScreen::Hide();
}

void BagMappingNextPointPopupView::Update()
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

BagMappingNextPointPopupView& BagMappingNextPointPopupView::Build(engine::SceneObject& parent)
{
    engine::Image& card = ui::Panel("BagMappingNextPointPopupView", parent, ui::Surface());
    ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 360.0f});
    auto* view = card.Owner().AddComponent<BagMappingNextPointPopupView>();
    const auto label = [&card](const char* name, float y, int size, engine::Color colour)
    {
        engine::Text& text = ui::Label(name, card.Owner(), "", size, colour);
        text.alignment = engine::TextAnchor::MiddleCenter;
        ui::Place(text.Owner(), {0.5f, 1.0f}, {0.0f, y}, {480.0f, 34.0f});
        return &text;
    };
    view->_clubHeader = label("ClubHeader", -30.0f, 22, ui::TextPrimary());
    view->_numberOfPointLabel = label("NumberOfPoint", -70.0f, 18, ui::TextSecondary());
    view->_clubNameLabel = label("ClubName", -110.0f, 26, ui::Accent());
    view->_timerLabel = label("Timer", -150.0f, 22, ui::TextPrimary());
    engine::Image& picture = ui::Panel("ClubImage", card.Owner(), engine::Color::White());
    ui::Place(picture.Owner(), {0.5f, 0.5f}, {0.0f, -20.0f}, {60.0f, 60.0f});
    view->_clubImage = &picture;
    const auto button = [&card](const char* name, const char* key, float x, bool primary)
    {
        engine::Button& made = ui::FlatButton(name, card.Owner(), "", {150.0f, 44.0f}, primary);
        ui::Place(made.Owner(), {0.5f, 0.0f}, {x, 40.0f}, {150.0f, 44.0f});
        if (engine::Text* text = made.Owner().GetComponentInChildren<engine::Text>())
            app::ExtensionsMethods::SetLocalizedText(*text, key);
        return &made;
    };
    view->_returnToPrevShotButton = button("ReturnToPrevShotButton", "BagMapping_RedoShot", -165.0f, false);
    view->_redoPrevPointButton = button("RedoPointButton", "BagMapping_RedoClub", 0.0f, false);
    view->_proceedButton = button("ProceedButton", "BagMapping_Proceed", 165.0f, true);
    card.Owner().SetActive(false);
    return *view;
}

} // namespace games
