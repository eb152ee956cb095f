#pragma once

#include "device/screens/NetworkItemView.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <array>
#include <functional>
#include <vector>

namespace engine
{
class Button;
class Dropdown;
class InputField;
class SceneObject;
} // namespace engine

namespace device
{

/// The network list popup: networks of a scan, saved networks and networks added by hand. A row's
/// click hands its network to `OnNetworkSelected` and hides the popup.
class SelectNetworkPopupView final : public engine::Cloneable<SelectNetworkPopupView>
{
  public:
    static constexpr std::array<const char*, 7> _securityTypes = {"OPEN",     "WEP",        "WEP SHARED", "WPA",
                                                                  "WPA2 AES", "WPA2 Mixed", "WPA2 TKIP"};

    engine::Ref<engine::SceneObject> _scanningProcessImage;
    engine::Ref<engine::SceneObject> _networkItemPlace;
    engine::Ref<engine::SceneObject> _manuallyAddNetworkButtonGO;
    engine::Ref<engine::SceneObject> _cancelScanButtonGO;
    engine::Ref<engine::InputField> _networkNameInput;
    engine::Ref<engine::InputField> _networkPasswordInput;
    engine::Ref<engine::Dropdown> _securityTypeDropdown;
    engine::Ref<engine::Button> _closeButton;
    std::function<void(const ManualNetworkParams&)> OnNetworkSelected;
    std::function<void()> OnScanCanceled;

    /// Builds the popup, hidden, under `parent`.
    static SelectNetworkPopupView& Build(engine::SceneObject& parent);

    void Show(bool show);
    [[nodiscard]] bool IsShown() const;
    void ShowScanNetwork();
    /// Hides the scanning indicator and adds the networks (nothing more for no list).
    void SetNetworkList(const std::vector<MVSWNetworkScanListParamsType>* list);
    void OnAddNetworkClick();
    void OnCancelScanButtonClick();
    void ShowHideScanningProcess(bool show);

    [[nodiscard]] const std::vector<engine::Ref<NetworkItemView>>& NetworkList() const { return _networkList; }

  protected:
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void AddNetwork(const ManualNetworkParams& params);
    void RemoveAllRows();
    void OnRowClick(const ManualNetworkParams& params);

    std::vector<engine::Ref<NetworkItemView>> _networkList;
};

} // namespace device
