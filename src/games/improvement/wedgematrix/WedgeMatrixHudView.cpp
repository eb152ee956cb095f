#include "games/improvement/wedgematrix/WedgeMatrixHudView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace games
{

namespace ui = app::ShellWidgets;

namespace
{

/// The strip's two layouts as animator states, short first.
std::shared_ptr<const engine::AnimatorController> StripAnimatorController()
{
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "WedgeMatrixHud";
    for (const std::string_view name : {WedgeMatrixHudView::ShortViewState, WedgeMatrixHudView::ExtendedViewState})
    {
        engine::AnimatorState state;
        state.name = std::string(name);
        controller->states.push_back(std::move(state));
    }
    controller->defaultState = std::string(WedgeMatrixHudView::ShortViewState);
    return controller;
}

} // namespace

void WedgeMatrixHudView::Init(std::function<void()> settingsAction)
{
    _settingsAction = std::move(settingsAction);
    if (_wired)
        return;
    _wired = true;
    for (engine::Button* button : {_settingsButton.Get(), _settingsButtoninSettings.Get()})
    {
        if (button == nullptr)
            continue;
        button->onClick.AddListener(
            [self = engine::Ref<WedgeMatrixHudView>(this)]
            {
                if (WedgeMatrixHudView* live = self.Get(); live != nullptr && live->_settingsAction)
                    live->_settingsAction();
            });
    }
}

void WedgeMatrixHudView::PlayState(std::string_view state)
{
    if (engine::Animator* animator = _animator.Get())
        animator->Play(std::string(state));
}

void WedgeMatrixHudView::ShowLite()
{
    Owner().SetActive(true);
    _isExtended = false;
    if (engine::SceneObject* content = _extendedContent.Get())
        content->SetActive(false);
    PlayState(ShortViewState);
}

void WedgeMatrixHudView::ShowExtended()
{
    Owner().SetActive(true);
    _isExtended = true;
    if (engine::SceneObject* content = _extendedContent.Get())
        content->SetActive(true);
    PlayState(ExtendedViewState);
}

void WedgeMatrixHudView::BlockSettingsButton(bool block)
{
    if (engine::Button* button = _settingsButton.Get())
        button->SetInteractable(!block);
}

WedgeMatrixHudView& WedgeMatrixHudView::Build(engine::SceneObject& parent)
{
    engine::Image& strip = ui::Panel("WedgeMatrixHudView", parent, ui::Surface());
    ui::Place(strip.Owner(), {0.0f, 1.0f}, {150.0f, -40.0f}, {280.0f, 56.0f});
    auto* view = strip.Owner().AddComponent<WedgeMatrixHudView>();

    engine::Button& settings = ui::FlatButton("SettingsButton", strip.Owner(), "", {120.0f, 40.0f}, true);
    ui::Place(settings.Owner(), {0.0f, 0.5f}, {66.0f, 0.0f}, {120.0f, 40.0f});
    if (engine::Text* label = settings.Owner().GetComponentInChildren<engine::Text>())
        app::ExtensionsMethods::SetLocalizedText(*label, "PauseMenu_Settings");
    view->_settingsButton = &settings;

    engine::Image& extended = ui::Panel("Extended", strip.Owner(), ui::SurfaceRaised());
    ui::Place(extended.Owner(), {1.0f, 0.5f}, {-72.0f, 0.0f}, {136.0f, 48.0f});
    engine::Button& inSettings =
        ui::FlatButton("SettingsButtonInSettings", extended.Owner(), "", {120.0f, 36.0f}, false);
    ui::Place(inSettings.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 36.0f});
    if (engine::Text* label = inSettings.Owner().GetComponentInChildren<engine::Text>())
        app::ExtensionsMethods::SetLocalizedText(*label, "PauseMenu_Settings");
    view->_settingsButtoninSettings = &inSettings;

    // The layout's own labels: the mode never writes them.
    engine::Text& title = ui::Label("PointNumberLabel", strip.Owner(), "", 16, ui::TextPrimary());
    app::ExtensionsMethods::SetLocalizedText(title, "WedgeMatrix_WedgeMatrix");
    ui::Place(title.Owner(), {0.0f, 1.0f}, {66.0f, 10.0f}, {120.0f, 20.0f});
    view->_pointNumberLabel = &title;
    engine::Text& swing = ui::Label("CurrentSwingLabel", extended.Owner(), "", 14, ui::TextSecondary());
    app::ExtensionsMethods::SetLocalizedText(swing, "WedgeMatrix_Swing");
    ui::Place(swing.Owner(), {0.5f, 1.0f}, {0.0f, 8.0f}, {120.0f, 18.0f});
    view->_currentSwingLabel = &swing;

    view->_extendedContent = &extended.Owner();
    engine::Animator* animator = strip.Owner().AddComponent<engine::Animator>();
    animator->controller = StripAnimatorController();
    view->_animator = animator;
    extended.Owner().SetActive(false);
    strip.Owner().SetActive(false);
    return *view;
}

} // namespace games
