#include "games/improvement/skills/SkillsAssessmentNextTargetPopupView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "simulation/clubs/Club.h"

#include <string>

namespace games
{

namespace ui = app::ShellWidgets;

void SkillsAssessmentNextTargetPopupView::Init(const SkillAssessmentTargetSetup& setup, int targetNumber,
                                               std::function<void()> onProceedCallback,
                                               std::function<void()> onRedoPrevCallback,
                                               std::function<void()> onReturnToPrevCallback)
{
    if (engine::Text* number = _targetNumber.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*number, "SkillsAssessment_NextUp", {targetNumber});
    if (engine::Text* distance = _targetDistance.Get())
        distance->text =
            std::to_string(engine::rounding::RoundHalfEvenToInt(app::UnitsConverter::Instance().GetDistance(setup.Distance)));
    const std::string clubName = setup.ClubInfo.ClubName.value_or("");
    if (engine::Text* name = _clubName.Get())
    {
        app::ExtensionsMethods::ResetLocalization(*name);
        name->text = simulation::Club::GetLocalizedClubName(clubName).value_or("");
    }
    _clubPictureName = "_Textures/clubs/" + simulation::Club::GetClubHighresSpriteName(clubName);
    _proceed = std::move(onProceedCallback);
    _redoPrev = std::move(onRedoPrevCallback);
    _returnToPrev = std::move(onReturnToPrevCallback);

    const engine::Ref<SkillsAssessmentNextTargetPopupView> self(this);
    const auto wire = [&self](const engine::Ref<engine::Button>& button,
                              std::function<void()> SkillsAssessmentNextTargetPopupView::*action)
    {
        engine::Button* live = button.Get();
        if (live == nullptr)
            return;
        live->onClick.RemoveAllListeners();
        live->onClick.AddListener(
            [self, action]
            {
                if (SkillsAssessmentNextTargetPopupView* popup = self.Get())
                    popup->Run(popup->*action);
            });
    };
    wire(_proceedButton, &SkillsAssessmentNextTargetPopupView::_proceed);
    wire(_redoPrevTargetButton, &SkillsAssessmentNextTargetPopupView::_redoPrev);
    wire(_returnToPrevShotButton, &SkillsAssessmentNextTargetPopupView::_returnToPrev);
    canHideScreen = false;
}

void SkillsAssessmentNextTargetPopupView::Run(const std::function<void()>& action)
{
    canHideScreen = true;
    // Copied: the action may re-initialise this popup.
    const std::function<void()> call = action;
    if (call)
        call();
}

void SkillsAssessmentNextTargetPopupView::Show()
{
    _countdownRunning = false;
    UIScreen::Show();
    _countdownRunning = true;
    _countdownStarted = false;
    _elapsed = 0.0;
    if (engine::Text* timer = _countdown.Get())
        timer->text = ":10";
}

void SkillsAssessmentNextTargetPopupView::Hide()
{
    _countdownRunning = false;
    UIScreen::Hide();
}

void SkillsAssessmentNextTargetPopupView::Update()
{
    if (!_countdownRunning)
        return;
    // The start is taken on the first step; the end is judged on the time measured a frame before.
    if (!_countdownStarted)
    {
        _countdownStarted = true;
        _countdownStart = engine::Time::GameTimeSeconds();
    }
    if (_elapsed >= DefaultTimeInterval)
    {
        _countdownRunning = false;
        if (!IsHidden() && Owner().ActiveInHierarchy())
            Run(_proceed);
        return;
    }
    _elapsed = engine::Time::GameTimeSeconds() - _countdownStart;
    if (engine::Text* timer = _countdown.Get())
        timer->text = ":" + engine::FormatInvariant("{0:F0}", DefaultTimeInterval - _elapsed);
}

SkillsAssessmentNextTargetPopupView& SkillsAssessmentNextTargetPopupView::Build(engine::SceneObject& parent)
{
    engine::Image& card = ui::Panel("SkillsAssessmentNextTargetPopupView", parent, ui::Surface());
    ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 360.0f});
    auto* view = card.Owner().AddComponent<SkillsAssessmentNextTargetPopupView>();
    const auto label = [&card](const char* name, float y, int size, engine::Color colour)
    {
        engine::Text& text = ui::Label(name, card.Owner(), "", size, colour);
        text.alignment = engine::TextAnchor::MiddleCenter;
        ui::Place(text.Owner(), {0.5f, 1.0f}, {0.0f, y}, {480.0f, 34.0f});
        return &text;
    };
    view->_targetNumber = label("TargetNumber", -30.0f, 22, ui::TextPrimary());
    view->_targetDistance = label("TargetDistance", -70.0f, 26, ui::Accent());
    view->_clubName = label("ClubName", -110.0f, 20, ui::TextSecondary());
    view->_countdown = label("Countdown", -150.0f, 22, ui::TextPrimary());
    engine::Image& picture = ui::Panel("ClubImage", card.Owner(), engine::Color::White());
    ui::Place(picture.Owner(), {0.5f, 0.5f}, {0.0f, -20.0f}, {60.0f, 60.0f});
    view->_clubImage = &picture;
    const auto button = [&card](const char* name, const char* text, float x, bool primary)
    {
        engine::Button& made = ui::FlatButton(name, card.Owner(), text, {150.0f, 44.0f}, primary);
        ui::Place(made.Owner(), {0.5f, 0.0f}, {x, 40.0f}, {150.0f, 44.0f});
        return &made;
    };
    view->_returnToPrevShotButton = button("ReturnToPrevShotButton", "Previous Shot", -165.0f, false);
    view->_redoPrevTargetButton = button("RedoTargetButton", "Redo Target", 0.0f, false);
    view->_proceedButton = button("ProceedButton", "Proceed", 165.0f, true);
    card.Owner().SetActive(false);
    return *view;
}

} // namespace games
