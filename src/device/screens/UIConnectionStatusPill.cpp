/*
 * Shows the link state as localised text on a pill with an animated fill. Each state hook picks a
 * text key and a colour and passes them to Draw; the connected state first asks the service for
 * its connection mode. Build can put a button on the same object but attaches no click handler,
 * which is left to the caller.
 */
#include "device/screens/UIConnectionStatusPill.h"

#include "app/localization/LocalizedText.h"
#include "app/widgets/animation/FillImageAnimation.h"
#include "app/widgets/drawing/ShaderImage.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/assets/Material.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Button.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace device
{

UIConnectionStatusPill& UIConnectionStatusPill::Build(engine::SceneObject& parent, const std::string& name,
                                                      const bool pressable)
{
    namespace ui = app::ShellWidgets;
    engine::Image& background = ui::Panel(name, parent, ui::SurfaceRaised());
    auto* fill = engine::SceneObject::Create("Fill", &background.Owner())->AddComponent<app::ShaderImage>();
    ui::Stretch(fill->Owner());
    // Each pill gets a material of its own, so a value set on it does not show on another pill.
    fill->material = std::make_shared<engine::Material>(std::string(app::ShaderImage::kTwoSidesFillShader));
    // Starts in the colour of the background, so the fill does not stand out before the first
    // state is drawn.
    fill->color = ui::SurfaceRaised();
    fill->raycastTarget = false;
    engine::Text& text = ui::Label("Label", background.Owner(), "", 17, ui::TextPrimary());
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.fontStyle = engine::FontStyle::Bold;
    text.raycastTarget = false;
    ui::Stretch(text.Owner(), 4.0f);
    auto* pill = background.Owner().AddComponent<UIConnectionStatusPill>();
    pill->_pillBackground = &background;
    pill->_connStatusText = &text;
    pill->_fillImage = fill->Owner().AddComponent<app::TwoSidesFillImage>();
    // Fill and label take no raycasts, so presses land on the background, which is the button's
    // graphic. Without a button the background gives them up as well and lets them through to what
    // lies beneath.
    if (pressable)
        background.Owner().AddComponent<engine::Button>()->targetGraphic = &background;
    else
        background.raycastTarget = false;
    return *pill;
}

void UIConnectionStatusPill::RemapReferences(const engine::CloneMap& map)
{
    _pillBackground = map.Remap(_pillBackground);
    _connStatusText = map.Remap(_connStatusText);
    _fillImage = map.Remap(_fillImage);
}

// Supplies the first text too: Build leaves the label empty, and polling alone would not draw
// NotConnected, the state the base class starts from.
void UIConnectionStatusPill::OnEnable() { DrawCurrentStatus(); }

const char* UIConnectionStatusPill::ConnectedKey(const MVSWBoxConnectionType type)
{
    switch (type)
    {
    case devicelib::MVSW_BOX_CONNECTION_DIRECT_MODE:
        return DirectMode;
    case devicelib::MVSW_BOX_CONNECTION_NETWORK_MODE:
        return NetworkMode;
    case devicelib::MVSW_BOX_CONNECTION_USB_MODE:
        return UsbMode;
    // Takes in the unknown mode and any value not listed above, so the caller gets a usable key
    // for every input and never null.
    default:
        return UnknownMode;
    }
}

void UIConnectionStatusPill::UpdateConnectedState()
{
    const IMorvaneSW* service = RudurezuDovoridOredoru::Instance();
    Draw(ConnectedKey(service != nullptr ? service->ConnectionType() : devicelib::MVSW_BOX_CONNECTION_UNKNOWN), connectedColor);
}

void UIConnectionStatusPill::Draw(const char* key, const engine::Color& fill)
{
    if (engine::Text* text = _connStatusText.Get())
    {
        // Through the element's localised text, so the pill follows later language changes.
        auto* localized = text->Owner().GetComponent<app::LocalizedText>();
        if (localized == nullptr)
            localized = text->Owner().AddComponent<app::LocalizedText>();
        localized->UpdateLocalization(key);
    }
    // The text above is updated even while the pill is hidden, but the animation needs an active
    // object; OnEnable plays it when the pill returns.
    if (app::TwoSidesFillImage* image = _fillImage.Get(); image != nullptr && image->Owner().ActiveInHierarchy())
        image->PlayFillAnimation(fill, _fillCurve);
}

} // namespace device
