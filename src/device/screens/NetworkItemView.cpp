/*
 * Copies a network record into a row's widgets and hands the same record back when the row is
 * clicked, so the listener gets the password too although the row does not show it.
 */
#include "device/screens/NetworkItemView.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace device
{

void NetworkItemView::UpdateItem(const ManualNetworkParams& params)
{
    _networkParams = params;
    if (engine::Text* name = _networkName.Get())
        name->text = params.NetParams.SSIDName;
    if (engine::Text* security = _securityType.Get())
        security->text = params.NetParams.securityType;
    // Scales a level of 0 to 100 to a fill of 0 to 1; a level of 50 fills half the bar.
    if (engine::Image* strength = _networkStrengthSprite.Get())
        strength->SetFillAmount(params.NetParams.signalLevel / 100.0f);
}

void NetworkItemView::OnItemClick()
{
    if (OnClick)
        OnClick(_networkParams);
}

void NetworkItemView::RemapReferences(const engine::CloneMap& map)
{
    _networkName = map.Remap(_networkName);
    _securityType = map.Remap(_securityType);
    _networkStrengthSprite = map.Remap(_networkStrengthSprite);
}

} // namespace device
