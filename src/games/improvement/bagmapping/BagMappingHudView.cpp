#include "games/improvement/bagmapping/BagMappingHudView.h"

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

void BagMappingHudView::SetSettingsAction(std::function<void()> action)
{
    _settingsAction = std::move(action);
    if (_wired)
        return;
    _wired = true;
    for (engine::Button* button : {_settingsButton.Get(), _settingsButtonInSettings.Get()})
    {
        if (button == nullptr)
            continue;
        button->onClick.AddListener(
            [self = engine::Ref<BagMappingHudView>(this)]
            {
                if (BagMappingHudView* live = self.Get(); live != nullptr && live->_settingsAction)
                    live->_settingsAction();
            });
    }
}

void BagMappingHudView::PlayState(std::string_view state)
{
    if (engine::Animator* animator = _animator.Get())
        animator->Play(std::string(state));
}

void BagMappingHudView::ShowLite()
{
    Owner().SetActive(true);
    _isExtended = false;
    if (engine::SceneObject* content = _extendedContent.Get())
        content->SetActive(false);
    PlayState(ShortViewState);
}

void BagMappingHudView::ShowExtended()
{
    Owner().SetActive(true);
    _isExtended = true;
    if (engine::SceneObject* content = _extendedContent.Get())
        content->SetActive(true);
    PlayState(ViewState);
}

void BagMappingHudView::BlockSettingsButton(bool block)
{
    if (engine::Button* button = _settingsButton.Get())
        button->SetInteractable(!block);
}

BagMappingHudView& BagMappingHudView::Build(engine::SceneObject& parent)
{
    engine::Image& strip = ui::Panel("BagMappingHudView", parent, ui::Surface());
    ui::Place(strip.Owner(), {0.0f, 1.0f}, {150.0f, -40.0f}, {280.0f, 56.0f});
    auto* view = strip.Owner().AddComponent<BagMappingHudView>();

    engine::Button& settings = ui::FlatButton("SettingsButton", strip.Owner(), "", {120.0f, 40.0f}, true);
    ui::Place(settings.Owner(), {0.0f, 0.5f}, {66.0f, 0.0f}, {120.0f, 40.0f});
    if (engine::Text* label = settings.Owner().GetComponentInChildren<engine::Text>())
        app::ExtensionsMethods::SetLocalizedText(*label, "PauseMenu_Settings");
    view->_settingsButton = &settings;

    engine::Image& extended = ui::Panel("Extended", strip.Owner(), ui::SurfaceRaised());
    ui::Place(extended.Owner(), {1.0f, 0.5f}, {-72.0f, 0.0f}, {136.0f, 48.0f});
    engine::Button& inSettings = ui::FlatButton("SettingsButtonInSettings", extended.Owner(), "", {120.0f, 36.0f}, false);
    ui::Place(inSettings.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 36.0f});
    if (engine::Text* label = inSettings.Owner().GetComponentInChildren<engine::Text>())
        app::ExtensionsMethods::SetLocalizedText(*label, "PauseMenu_Settings");
    view->_settingsButtonInSettings = &inSettings;
    view->_extendedContent = &extended.Owner();
    view->_animator = strip.Owner().AddComponent<engine::Animator>();
    extended.Owner().SetActive(false);
    strip.Owner().SetActive(false);
    return *view;
}

} // namespace games
