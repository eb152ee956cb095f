/*
 * Builds an improvement mode's HUD strip and switches it between a short and an extended layout.
 * The builder creates the strip, its settings button and the extended panel, and `Finish` hands
 * them to the view, adds the animator and hides the strip. `Init` then wires the settings buttons
 * to one replaceable action, and `ShowLite` or `ShowExtended` makes the strip visible and plays
 * the matching state.
 */
#include "games/improvement/common/ImprovementHudView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace games
{

namespace ui = app::ShellWidgets;

namespace
{

void LabelButton(engine::Button& button, const char* key)
{
    if (key == nullptr)
        return;
    if (engine::Text* label = button.Owner().GetComponentInChildren<engine::Text>(true))
        app::ExtensionsMethods::SetLocalizedText(*label, key);
}

/// The strip's two layouts as animator states, the short one first.
std::shared_ptr<const engine::AnimatorController> StripController(const char* name, std::string_view shortState,
                                                                  std::string_view extendedState)
{
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = name;
    for (const std::string_view state : {shortState, extendedState})
    {
        engine::AnimatorState made;
        made.name = std::string(state);
        controller->states.push_back(std::move(made));
    }
    // Starting in the short state agrees with `Finish`, which leaves the extended panel inactive.
    controller->defaultState = std::string(shortState);
    return controller;
}

} // namespace

void ImprovementHudView::Init(std::function<void()> settingsAction)
{
    // Replaced on each call, while the listeners below are added once. A second `Init` thus
    // changes what a click does without making it run twice.
    _settingsAction = std::move(settingsAction);
    if (_wired)
        return;
    _wired = true;
    // Both buttons must be assigned before the first `Init`, since a button set later gets no
    // listener.
    for (engine::Button* button : {_settingsButton.Get(), SettingsButtonInSettings()})
    {
        if (button == nullptr)
            continue;
        // The listener holds a ref and looks the view up at each click, so a click after the view
        // is gone does nothing.
        button->onClick.AddListener(
            [self = engine::Ref<ImprovementHudView>(this)]
            {
                if (ImprovementHudView* live = self.Get(); live != nullptr && live->_settingsAction)
                    live->_settingsAction();
            });
    }
}

void ImprovementHudView::PlayState(std::string_view state)
{
    if (engine::Animator* animator = _animator.Get())
        animator->Play(std::string(state));
}

void ImprovementHudView::ShowLite() { ShowLayout(false); }

void ImprovementHudView::ShowExtended() { ShowLayout(true); }

void ImprovementHudView::ShowLayout(bool extended)
{
    // `Finish` leaves the strip inactive, so the first layout shown is also what makes it appear.
    Owner().SetActive(true);
    _isExtended = extended;
    if (engine::SceneObject* content = _extendedContent.Get())
        content->SetActive(extended);
    PlayState(extended ? _extendedState : _shortState);
}

void ImprovementHudView::BlockSettingsButton(bool block)
{
    if (engine::Button* button = _settingsButton.Get())
        button->SetInteractable(!block);
}

ImprovementHudView::Builder::Builder(engine::SceneObject& parent, const Layout& layout)
    : _layout(layout), _strip(ui::Panel(layout.name, parent, ui::Surface()).Owner()),
      _settingsButton(ui::FlatButton("SettingsButton", _strip, "", {layout.geometry.settingsButtonWidth, 40.0f}, true)),
      _extended(ui::Panel("Extended", _strip, ui::SurfaceRaised()).Owner())
{
    const Geometry& geometry = layout.geometry;
    // `x` is a distance and is negated here (24 becomes -24), while `extendedX` below carries its
    // own sign.
    ui::Place(_strip, {1.0f, 1.0f}, {-geometry.x, -24.0f}, {geometry.width, 56.0f});
    ui::Place(_settingsButton.Owner(), {0.0f, 0.5f}, {geometry.settingsButtonX, 0.0f},
              {geometry.settingsButtonWidth, 40.0f});
    LabelButton(_settingsButton, "PauseMenu_Settings");
    ui::Place(_extended, {1.0f, 0.5f}, {geometry.extendedX, 0.0f}, geometry.extendedSize);
}

engine::Button& ImprovementHudView::Builder::InnerSettingsButton(engine::Vector2 anchor, engine::Vector2 position,
                                                                 engine::Vector2 size, const char* key) const
{
    engine::Button& button = ui::FlatButton("SettingsButtonInSettings", _extended, "", size, false);
    ui::Place(button.Owner(), anchor, position, size);
    LabelButton(button, key);
    return button;
}

engine::Button& ImprovementHudView::Builder::InnerSettingsButton() const
{
    // In the 136 by 48 panel of `kNarrowStrip`, this size leaves 8 at each side and 6 above and
    // below.
    return InnerSettingsButton({0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 36.0f}, "PauseMenu_Settings");
}

void ImprovementHudView::Builder::Finish(ImprovementHudView& view)
{
    view._settingsButton = &_settingsButton;
    view._extendedContent = &_extended;
    auto* animator = _strip.AddComponent<engine::Animator>();
    // The state names come from the view itself, so they match the ones `ShowLayout` plays later.
    animator->controller = StripController(_layout.animatorName, view._shortState, view._extendedState);
    view._animator = animator;
    _extended.SetActive(false);
    _strip.SetActive(false);
}

} // namespace games
