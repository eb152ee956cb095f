/*
 * Builds a device icon and draws the link states on it. Each state hook chooses an animation name,
 * a fill colour and an icon colour and hands them to Draw, which applies them to the parts that
 * are present. Enabling the object redraws at once, because the polling in the base class draws on
 * a change only.
 */
#include "device/screens/UIConnectionStatusDevice.h"

#include "app/widgets/animation/FillImageAnimation.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"

namespace device
{

namespace
{

namespace ui = app::ShellWidgets;

constexpr engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

UIConnectionStatusDevice& UIConnectionStatusDevice::Build(engine::SceneObject& parent, const std::string& name)
{
    engine::Image& background = ui::Panel(name, parent, ui::SurfaceRaised());
    background.raycastTarget = false;
    // Created before the icon, which makes it the earlier sibling and so draws it behind the icon.
    engine::Image* fill = engine::DefaultControls::CreateImage("CircularFill", &background.Owner(), {40.0f, 40.0f});
    ui::Stretch(fill->Owner(), 2.0f);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->raycastTarget = false;
    auto* circular = fill->Owner().AddComponent<app::CircularFillImage>();
    engine::Image* icon = engine::DefaultControls::CreateImage("DeviceIcon", &background.Owner(), {20.0f, 20.0f});
    ui::Stretch(icon->Owner(), 12.0f);
    icon->raycastTarget = false;
    // No animator is assigned here, so Draw skips the animation step until one is set.
    auto* device = background.Owner().AddComponent<UIConnectionStatusDevice>();
    device->_deviceBackground = &background;
    device->_deviceIcon = icon;
    device->_circularFill = circular;
    return *device;
}

void UIConnectionStatusDevice::RemapReferences(const engine::CloneMap& map)
{
    _deviceBackground = map.Remap(_deviceBackground);
    _deviceIcon = map.Remap(_deviceIcon);
    _animator = map.Remap(_animator);
    _circularFill = map.Remap(_circularFill);
}

void UIConnectionStatusDevice::OnEnable() { DrawCurrentStatus(); }

void UIConnectionStatusDevice::Draw(const char* animation, const engine::Color& fill, const engine::Color& icon)
{
    if (engine::Animator* animator = _animator.Get())
        animator->Play(animation);
    // A fill that is not active in the hierarchy gets no animation, while the icon colour below is
    // set either way. OnEnable draws the state again when the icon comes back.
    if (app::CircularFillImage* circular = _circularFill.Get();
        circular != nullptr && circular->Owner().ActiveInHierarchy())
        circular->PlayFillAnimation(fill, _fillCurve);
    if (engine::Image* image = _deviceIcon.Get())
        image->color = icon;
}

// Shares both colours with the not-connected state; the animation name is what sets the two apart.
void UIConnectionStatusDevice::UpdateDiscoveringState() { Draw(DiscoveringState, notConnectedColor, kBlack); }

void UIConnectionStatusDevice::UpdateConnectingState() { Draw(NormalState, connectingColor, kWhite); }

void UIConnectionStatusDevice::UpdateConnectedState() { Draw(NormalState, connectedColor, kWhite); }

void UIConnectionStatusDevice::UpdateNotConnectedState() { Draw(NormalState, notConnectedColor, kBlack); }

// Draws the same as the connecting state, so a change between the two replays the fill in the same
// colour.
void UIConnectionStatusDevice::UpdateReConnectingState() { Draw(NormalState, connectingColor, kWhite); }

} // namespace device
