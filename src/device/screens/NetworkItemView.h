#pragma once

#include "device/native/MVSWRecords.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace engine
{
class Image;
class Text;
} // namespace engine

namespace device
{

/// A network offered for the unit to join, with the password known for it (none from a scan or
/// the saved list; the typed one for a network added by hand).
struct ManualNetworkParams
{
    MVSWNetworkScanListParamsType NetParams;
    std::optional<std::string> Password;
};

/// One row of the network list: name, security type and a strength bar filled to the signal.
class NetworkItemView final : public engine::Cloneable<NetworkItemView>
{
  public:
    engine::Ref<engine::Text> _networkName;
    engine::Ref<engine::Text> _securityType;
    engine::Ref<engine::Image> _networkStrengthSprite;
    std::function<void(const ManualNetworkParams&)> OnClick;

    void UpdateItem(const ManualNetworkParams& params);
    void OnItemClick();
    [[nodiscard]] const ManualNetworkParams& NetworkParams() const { return _networkParams; }

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    ManualNetworkParams _networkParams;
};

} // namespace device
