#include "device/VpnDetectedView.h"

#include "app/localization/LocalizationManager.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace device
{

namespace
{

namespace ui = app::ShellWidgets;

std::string Localized(const std::string& key)
{
    return key.empty() ? std::string() : app::LocalizationManager::GetLocalizedString(key);
}

} // namespace

VpnDetectedView& VpnDetectedView::Build(engine::SceneObject& parent)
{
    engine::Image& card = ui::Panel("VpnDetectedView", parent, ui::SurfaceRaised());
    ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 210.0f});
    engine::Image& stripe = ui::Panel("Stripe", card.Owner(), ui::Warning());
    ui::Place(stripe.Owner(), {0.0f, 0.5f}, {0.0f, 0.0f}, {8.0f, 210.0f});
    engine::Text& title = ui::Label("Title", card.Owner(), "", 22, ui::Warning());
    title.fontStyle = engine::FontStyle::Bold;
    title.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(title.Owner(), {0.0f, 1.0f}, {32.0f, -18.0f}, {520.0f, 34.0f});
    engine::Text& text = ui::Label("Text", card.Owner(), "", 17, ui::TextPrimary());
    text.alignment = engine::TextAnchor::UpperLeft;
    text.lineSpacing = 1.2f;
    ui::Place(text.Owner(), {0.0f, 1.0f}, {32.0f, -62.0f}, {576.0f, 80.0f});
    engine::Button& close =
        ui::LocalizedButton("CloseButton", card.Owner(), "VpnNotice_Close", {140.0f, 44.0f}, true);
    ui::Place(close.Owner(), {1.0f, 0.0f}, {-24.0f, 18.0f}, {140.0f, 44.0f});

    auto* view = card.Owner().AddComponent<VpnDetectedView>();
    view->_close = &close;
    view->_titleText = &title;
    view->_mainText = &text;
    view->_vpnDescriptions = {
        {app::VPNType::Default, "VpnNotice_Title", "VpnNotice_Text"},
        {app::VPNType::VPNAdapter, "VpnNotice_AdapterTitle", "VpnNotice_AdapterText"},
    };
    view->Awake();
    view->Hide();
    return *view;
}

void VpnDetectedView::Awake()
{
    if (_closeWired)
        return;
    if (engine::Button* close = _close.Get())
    {
        _closeWired = true;
        close->onClick.AddListener(
            [self = engine::Ref<VpnDetectedView>(this)]
            {
                if (VpnDetectedView* live = self.Get())
                    live->Hide();
            });
    }
}

void VpnDetectedView::RemapReferences(const engine::CloneMap& map)
{
    _close = map.Remap(_close);
    _titleText = map.Remap(_titleText);
    _mainText = map.Remap(_mainText);
    _closeWired = false;
}

void VpnDetectedView::Show(app::VPNType vpnType)
{
    const auto entry = std::find_if(_vpnDescriptions.begin(), _vpnDescriptions.end(),
                                    [vpnType](const VPNDescription& d) { return d.VPNType == vpnType; });
    const bool found = entry != _vpnDescriptions.end();
    if (engine::Text* title = _titleText.Get())
        title->text = found ? Localized(entry->Title) : std::string();
    if (engine::Text* text = _mainText.Get())
        text->text = found ? Localized(entry->Description) : std::string();
    _shownType = vpnType;
    Owner().SetActive(true);
}

void VpnDetectedView::Hide()
{
    _shownType.reset();
    Owner().SetActive(false);
}

} // namespace device
