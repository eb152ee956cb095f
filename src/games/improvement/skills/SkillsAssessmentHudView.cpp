#include "games/improvement/skills/SkillsAssessmentHudView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/math/Rounding.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/improvement/skills/SkillsAssessmentData.h"

#include <string>

namespace games
{

namespace ui = app::ShellWidgets;

namespace
{

void SetText(const engine::Ref<engine::Text>& label, const std::string& text)
{
    if (engine::Text* live = label.Get())
        live->text = text;
}

/// The strip's two layouts as animator states, the short one first.
std::shared_ptr<const engine::AnimatorController> HudAnimatorController()
{
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "SkillsAssessmentHud";
    for (const std::string_view name :
         {SkillsAssessmentHudView::ShortViewState, SkillsAssessmentHudView::ExtendedViewState})
    {
        engine::AnimatorState state;
        state.name = std::string(name);
        controller->states.push_back(std::move(state));
    }
    controller->defaultState = std::string(SkillsAssessmentHudView::ShortViewState);
    return controller;
}

} // namespace

void SkillsAssessmentHudView::Init(std::function<void()> setupClickedCallback)
{
    _settingsAction = std::move(setupClickedCallback);
    if (_wired)
        return;
    _wired = true;
    for (engine::Button* button : {_settingsButton.Get(), _settingsButtonInSettings.Get()})
    {
        if (button == nullptr)
            continue;
        button->onClick.AddListener(
            [self = engine::Ref<SkillsAssessmentHudView>(this)]
            {
                if (SkillsAssessmentHudView* live = self.Get(); live != nullptr && live->_settingsAction)
                    live->_settingsAction();
            });
    }
}

void SkillsAssessmentHudView::UpdatePanel(SkillAssessmentTargetSetup* target, int targetNum, int maxTargets,
                                          int maxShotsPerPoint)
{
    const bool hasShots = target != nullptr && !target->Shots().empty();
    SetText(_accuracy,
            hasShots ? std::to_string(engine::rounding::RoundHalfEvenToInt(target->GreenAccuracy() * 100.0f)) + "%" : "-");
    SetText(_hits, std::to_string(target != nullptr ? target->Hits() : 0) + "/" + std::to_string(maxShotsPerPoint));
    SetText(_misses, std::to_string(target != nullptr ? target->Misses() : 0));
    if (engine::Text* number = _targetNumber.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*number, "SkillsAssessment_TargetOf", {targetNum, maxTargets});
    const std::string distance =
        target != nullptr
            ? std::to_string(engine::rounding::RoundHalfEvenToInt(app::UnitsConverter::Instance().GetDistance(target->Distance)))
            : std::string("0");
    SetText(_targetDistance, distance);
    SetText(_distanceValue, distance);
    SetText(_targetDistanceUnit, app::UnitsConverter::CurrentDistanceUnitsShort());
}

void SkillsAssessmentHudView::PlayState(std::string_view state)
{
    if (engine::Animator* animator = _animator.Get())
        animator->Play(std::string(state));
}

void SkillsAssessmentHudView::ShowLite()
{
    Owner().SetActive(true);
    _isExtended = false;
    if (engine::SceneObject* content = _extendedContent.Get())
        content->SetActive(false);
    PlayState(ShortViewState);
}

void SkillsAssessmentHudView::ShowExtended()
{
    Owner().SetActive(true);
    _isExtended = true;
    if (engine::SceneObject* content = _extendedContent.Get())
        content->SetActive(true);
    PlayState(ExtendedViewState);
}

void SkillsAssessmentHudView::BlockSettingsButton(bool block)
{
    if (engine::Button* button = _settingsButton.Get())
        button->SetInteractable(!block);
}

SkillsAssessmentHudView& SkillsAssessmentHudView::Build(engine::SceneObject& parent)
{
    engine::Image& strip = ui::Panel("SkillsAssessmentHudView", parent, ui::Surface());
    ui::Place(strip.Owner(), {0.0f, 1.0f}, {210.0f, -40.0f}, {400.0f, 56.0f});
    auto* view = strip.Owner().AddComponent<SkillsAssessmentHudView>();

    engine::Button& settings = ui::FlatButton("SettingsButton", strip.Owner(), "", {110.0f, 40.0f}, true);
    ui::Place(settings.Owner(), {0.0f, 0.5f}, {62.0f, 0.0f}, {110.0f, 40.0f});
    if (engine::Text* label = settings.Owner().GetComponentInChildren<engine::Text>())
        app::ExtensionsMethods::SetLocalizedText(*label, "PauseMenu_Settings");
    view->_settingsButton = &settings;

    engine::Image& extended = ui::Panel("Extended", strip.Owner(), ui::SurfaceRaised());
    ui::Place(extended.Owner(), {1.0f, 0.5f}, {-140.0f, 0.0f}, {272.0f, 52.0f});
    const auto label = [&extended](const char* name, float x, float y, float width, int size)
    {
        engine::Text& text = ui::Label(name, extended.Owner(), "", size, ui::TextPrimary());
        ui::Place(text.Owner(), {0.0f, 0.5f}, {x + width / 2.0f, y}, {width, 22.0f});
        return &text;
    };
    view->_targetNumber = label("TargetNumber", 4.0f, 12.0f, 120.0f, 14);
    view->_targetDistance = label("TargetDistance", 4.0f, -12.0f, 40.0f, 16);
    view->_targetDistanceUnit = label("TargetDistanceUnit", 44.0f, -12.0f, 40.0f, 14);
    view->_distanceValue = label("DistanceValue", 84.0f, -12.0f, 40.0f, 14);
    view->_accuracy = label("Accuracy", 128.0f, 12.0f, 60.0f, 14);
    view->_hits = label("Hits", 128.0f, -12.0f, 60.0f, 14);
    view->_misses = label("Misses", 190.0f, -12.0f, 30.0f, 14);
    engine::Button& inSettings = ui::FlatButton("SettingsButtonInSettings", extended.Owner(), "", {44.0f, 36.0f}, false);
    ui::Place(inSettings.Owner(), {1.0f, 0.5f}, {-26.0f, 0.0f}, {44.0f, 36.0f});
    view->_settingsButtonInSettings = &inSettings;
    view->_extendedContent = &extended.Owner();
    auto* animator = strip.Owner().AddComponent<engine::Animator>();
    animator->controller = HudAnimatorController();
    view->_animator = animator;
    extended.Owner().SetActive(false);
    strip.Owner().SetActive(false);
    return *view;
}

} // namespace games
