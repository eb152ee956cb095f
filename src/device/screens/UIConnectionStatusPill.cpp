#include "device/screens/UIConnectionStatusPill.h"

#include "app/localization/LocalizedText.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace device
{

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
    if (engine::Image* image = _fillImage.Get())
        image->color = fill;
}

} // namespace device
