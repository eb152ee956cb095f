/*
 * Shows the Wi-Fi networks a user can pick from, filled by a scan or by hand, and reports the
 * choice through a callback. A scan runs from ShowScanNetwork, which empties the list and shows
 * the progress state, to SetNetworkList, which ends that state and adds the results. Both sources
 * meet in AddNetwork, which keeps one row per name and security type. A click travels from the
 * row's button through NetworkItemView to OnRowClick, which passes on the record and hides the
 * popup. Rows and widgets are held as Ref handles and checked before use, since their objects can
 * be destroyed separately.
 */
#include "device/screens/SelectNetworkPopupView.h"

#include "app/log/AppLog.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace device
{

namespace
{

namespace ui = app::ShellWidgets;

constexpr float kRowHeight = 52.0f;
constexpr float kRowGap = 6.0f;
constexpr engine::Color kInvalidNameTint{1.0f, 0.7f, 0.7f, 1.0f};

// The listener captures a Ref instead of the raw pointer, so a click that arrives after the target
// is destroyed does nothing rather than calling into freed memory.
template <typename T> void Wire(engine::Button& button, T* self, void (T::*action)())
{
    button.onClick.AddListener(
        [ref = engine::Ref<T>(self), action]
        {
            if (T* live = ref.Get())
                (live->*action)();
        });
}

/// One row, named after its network so that scripts can click it.
NetworkItemView& MakeRow(engine::SceneObject& parent, const std::string& ssid, const std::size_t index)
{
    engine::Button& button = ui::FlatButton(ssid, parent, "", {560.0f, kRowHeight}, false);
    // Rows hang from the top edge, each 58 units (52 + 6) below the one before: index 2 sits at
    // -116. Five rows take 5 * 52 + 4 * 6 = 284 of the container's 290 units.
    ui::Place(button.Owner(), {0.5f, 1.0f}, {0.0f, -static_cast<float>(index) * (kRowHeight + kRowGap)},
              {560.0f, kRowHeight});
    // The row draws its own labels, so the caption that comes with the button is removed.
    if (engine::SceneObject* caption = button.Owner().FindChild("Text"))
        engine::DestroyImmediate(caption);
    auto* row = button.Owner().AddComponent<NetworkItemView>();
    engine::Text& name = ui::Label("Name", button.Owner(), "", 20, ui::TextPrimary());
    name.alignment = engine::TextAnchor::MiddleLeft;
    // The labels and the bar lie over the button; without this they would catch the pointer
    // themselves and keep clicks from reaching it.
    name.raycastTarget = false;
    ui::Place(name.Owner(), {0.0f, 0.5f}, {20.0f, 0.0f}, {330.0f, 40.0f});
    engine::Text& security = ui::Label("Security", button.Owner(), "", 16, ui::TextSecondary());
    security.alignment = engine::TextAnchor::MiddleLeft;
    security.raycastTarget = false;
    ui::Place(security.Owner(), {0.0f, 0.5f}, {360.0f, 0.0f}, {120.0f, 40.0f});
    engine::Image& strength = ui::Panel("Strength", button.Owner(), ui::Success());
    // The fill amount set by UpdateItem only has an effect on an image of the filled type.
    strength.type = engine::Image::Type::Filled;
    strength.fillMethod = engine::Image::FillMethod::Horizontal;
    strength.raycastTarget = false;
    // Measured from the right edge: the bar covers 480 to 540 of the 560 units, starting where the
    // security label (360 to 480) ends.
    ui::Place(strength.Owner(), {1.0f, 0.5f}, {-20.0f, 0.0f}, {60.0f, 14.0f});
    row->_networkName = &name;
    row->_securityType = &security;
    row->_networkStrengthSprite = &strength;
    Wire(button, row, &NetworkItemView::OnItemClick);
    return *row;
}

} // namespace

// Creates the popup as a full-size scrim with a card on it and returns it hidden. The component
// sits on the scrim, so switching that one object shows or hides everything. Cancel and Add are
// wired here, Close in Start.
SelectNetworkPopupView& SelectNetworkPopupView::Build(engine::SceneObject& parent)
{
    engine::Image& scrim = ui::Panel("SelectNetworkPopup", parent, {0.0f, 0.0f, 0.0f, 0.55f});
    ui::Stretch(scrim.Owner());
    auto* popup = scrim.Owner().AddComponent<SelectNetworkPopupView>();
    engine::Image& card = ui::Panel("Card", scrim.Owner(), ui::Surface());
    ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 620.0f});
    engine::Text& title = ui::LocalizedLabel("Title", card.Owner(), "DeviceConnections_WiFiNetworks", 24, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    ui::Place(title.Owner(), {0.0f, 1.0f}, {40.0f, -20.0f}, {400.0f, 36.0f});

    engine::Button& close =
        ui::LocalizedButton("CloseButton", card.Owner(), "DeviceConnections_Close", {120.0f, 40.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-20.0f, -18.0f}, {120.0f, 40.0f});
    popup->_closeButton = &close;

    // An empty container whose children are the rows. Keeping them apart from the card's fixed
    // widgets lets the list be rebuilt without touching the rest.
    auto* rows = engine::DefaultControls::CreateRect("Rows", &card.Owner(), {560.0f, 290.0f});
    ui::Place(rows->Owner(), {0.5f, 1.0f}, {0.0f, -76.0f}, {560.0f, 290.0f});
    popup->_networkItemPlace = &rows->Owner();

    engine::Text& scanning =
        ui::LocalizedLabel("Scanning", card.Owner(), "DeviceConnections_ScanningNetworks", 20, ui::Accent());
    scanning.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(scanning.Owner(), {0.5f, 1.0f}, {0.0f, -180.0f}, {400.0f, 40.0f});
    popup->_scanningProcessImage = &scanning.Owner();
    engine::Button& cancel = ui::LocalizedButton("CancelScanButton", card.Owner(), "Menu_Cancel", {160.0f, 44.0f}, false);
    ui::Place(cancel.Owner(), {0.5f, 1.0f}, {0.0f, -236.0f}, {160.0f, 44.0f});
    popup->_cancelScanButtonGO = &cancel.Owner();
    Wire(cancel, popup, &SelectNetworkPopupView::OnCancelScanButtonClick);

    // Adding a network by hand: name, password, security type.
    auto* name = engine::DefaultControls::CreateInputField("NetworkNameInput", &card.Owner(), "", {270.0f, 44.0f});
    ui::LocalizeCaption(name->Owner(), "DeviceConnections_NetworkName", "Placeholder");
    // The lower controls form a grid of two columns: 40 + 270 + 20 + 270 + 40 fills the card's 640
    // units. The two lines start at 24 and 86 from the bottom, which leaves 18 units between
    // controls 44 high.
    ui::Place(name->Owner(), {0.0f, 0.0f}, {40.0f, 86.0f}, {270.0f, 44.0f});
    popup->_networkNameInput = name;
    auto* password =
        engine::DefaultControls::CreateInputField("NetworkPasswordInput", &card.Owner(), "", {270.0f, 44.0f});
    ui::LocalizeCaption(password->Owner(), "DeviceConnections_Password", "Placeholder");
    password->contentType = engine::InputField::ContentType::Password;
    ui::Place(password->Owner(), {1.0f, 0.0f}, {-40.0f, 86.0f}, {270.0f, 44.0f});
    popup->_networkPasswordInput = password;
    auto* security = engine::DefaultControls::CreateDropdown("SecurityTypeDropdown", &card.Owner(), {270.0f, 44.0f});
    ui::Place(security->Owner(), {0.0f, 0.0f}, {40.0f, 24.0f}, {270.0f, 44.0f});
    security->ClearOptions();
    // The option text itself becomes the network's securityType in OnAddNetworkClick, so these
    // entries are data as well as captions and must not be translated on their own.
    security->AddOptions(std::vector<std::string>(_securityTypes.begin(), _securityTypes.end()));
    popup->_securityTypeDropdown = security;
    engine::Button& add =
        ui::LocalizedButton("AddNetworkButton", card.Owner(), "DeviceConnections_AddNetwork", {270.0f, 44.0f}, true);
    ui::Place(add.Owner(), {1.0f, 0.0f}, {-40.0f, 24.0f}, {270.0f, 44.0f});
    popup->_manuallyAddNetworkButtonGO = &add.Owner();
    Wire(add, popup, &SelectNetworkPopupView::OnAddNetworkClick);

    // The indicator and Cancel button start hidden to match the idle state that
    // ShowHideScanningProcess(false) sets.
    scanning.Owner().SetActive(false);
    cancel.Owner().SetActive(false);
    scrim.Owner().SetActive(false);
    return *popup;
}

void SelectNetworkPopupView::Start()
{
    if (engine::Button* close = _closeButton.Get())
        close->onClick.AddListener(
            [self = engine::Ref<SelectNetworkPopupView>(this)]
            {
                SelectNetworkPopupView* popup = self.Get();
                if (popup == nullptr)
                    return;
                // Hiding comes before the service call, so the popup closes even if arming the
                // unit throws.
                popup->Show(false);
                // Leaving the list: the unit takes shots again.
                try
                {
                    // There may be no service instance, in which case closing just hides the list.
                    // An exception is logged here and does not escape into the button's event.
                    if (IMorvaneSW* service = RudurezuDovoridOredoru::Instance())
                        service->ArmBox();
                }
                catch (const std::exception& error)
                {
                    app::AppLog::LogWarning(error.what());
                }
            });
}

// Points a clone's handles at its own widgets; a Ref field left out would still lead to the popup
// it was copied from. The row handles need the same treatment, one by one.
void SelectNetworkPopupView::RemapReferences(const engine::CloneMap& map)
{
    _scanningProcessImage = map.Remap(_scanningProcessImage);
    _networkItemPlace = map.Remap(_networkItemPlace);
    _manuallyAddNetworkButtonGO = map.Remap(_manuallyAddNetworkButtonGO);
    _cancelScanButtonGO = map.Remap(_cancelScanButtonGO);
    _networkNameInput = map.Remap(_networkNameInput);
    _networkPasswordInput = map.Remap(_networkPasswordInput);
    _securityTypeDropdown = map.Remap(_securityTypeDropdown);
    _closeButton = map.Remap(_closeButton);
    for (auto& row : _networkList)
        row = map.Remap(row);
}

void SelectNetworkPopupView::Show(const bool show) { Owner().SetActive(show); }

bool SelectNetworkPopupView::IsShown() const { return Owner().ActiveSelf(); }

// The old rows go before the scan starts, so the list cannot mix networks from an earlier scan
// with new ones. Rows added by hand are dropped as well.
void SelectNetworkPopupView::ShowScanNetwork()
{
    Show(true);
    RemoveAllRows();
    ShowHideScanningProcess(true);
}

// Ends the scanning state in any case; a null list means there are no results to add and leaves
// the current rows alone. Existing rows are not cleared here, so results are merged into them.
void SelectNetworkPopupView::SetNetworkList(const std::vector<MVSWNetworkScanListParamsType>* list)
{
    ShowHideScanningProcess(false);
    if (list == nullptr)
        return;
    for (const auto& network : *list)
        AddNetwork({network, std::nullopt});
}

// Turns the typed name, password and chosen security type into a row. It does not select the
// network: the user still has to click the new row.
void SelectNetworkPopupView::OnAddNetworkClick()
{
    engine::InputField* name = _networkNameInput.Get();
    if (name == nullptr)
        return;
    if (name->GetText().empty())
    {
        if (auto* background = name->Owner().GetComponent<engine::Image>())
            background->color = kInvalidNameTint;
        return;
    }
    ManualNetworkParams params;
    params.NetParams.SSIDName = name->GetText();
    // The dropdown value is checked at both ends before it is used as an index. With nothing valid
    // selected, securityType keeps its default.
    if (const engine::Dropdown* security = _securityTypeDropdown.Get();
        security != nullptr && security->Value() >= 0 &&
        static_cast<std::size_t>(security->Value()) < security->options.size())
        params.NetParams.securityType = security->options[static_cast<std::size_t>(security->Value())].text;
    // No signal was measured for a typed network, so a middle value is used, which draws the
    // strength bar half full.
    params.NetParams.signalLevel = 50.0f;
    if (const engine::InputField* password = _networkPasswordInput.Get())
        params.Password = password->GetText();
    AddNetwork(params);
}

// Only passes the request on. The indicator stays visible until SetNetworkList is called, which
// accepts null for a scan without results.
void SelectNetworkPopupView::OnCancelScanButtonClick()
{
    if (OnScanCanceled)
        OnScanCanceled();
}

// Switches between two exclusive states. While scanning, Cancel replaces the Add button and Close
// is disabled, so the unit cannot be armed through Close in the middle of a scan.
void SelectNetworkPopupView::ShowHideScanningProcess(const bool show)
{
    if (engine::SceneObject* indicator = _scanningProcessImage.Get())
        indicator->SetActive(show);
    if (engine::SceneObject* cancel = _cancelScanButtonGO.Get())
        cancel->SetActive(show);
    if (engine::SceneObject* add = _manuallyAddNetworkButtonGO.Get())
        add->SetActive(!show);
    if (engine::Button* close = _closeButton.Get())
        close->SetInteractable(!show);
}

// Name and security type together identify a network. A repeat updates the existing row with the
// whole new record, password included: "Home" with the same security at level 70 and then 40
// leaves one row at 40, while another security type gets its own row.
void SelectNetworkPopupView::AddNetwork(const ManualNetworkParams& params)
{
    for (const auto& row : _networkList)
    {
        NetworkItemView* live = row.Get();
        if (live != nullptr && live->NetworkParams().NetParams.SSIDName == params.NetParams.SSIDName &&
            live->NetworkParams().NetParams.securityType == params.NetParams.securityType)
        {
            live->UpdateItem(params);
            return;
        }
    }
    engine::SceneObject* place = _networkItemPlace.Get();
    if (place == nullptr)
        return;
    // The list size before the append is the new row's index, so the first row gets 0 and lands at
    // the top. Appending earlier would shift each row down by one place.
    NetworkItemView& row = MakeRow(*place, params.NetParams.SSIDName, _networkList.size());
    row.OnClick = [self = engine::Ref<SelectNetworkPopupView>(this)](const ManualNetworkParams& chosen)
    {
        if (SelectNetworkPopupView* popup = self.Get())
            popup->OnRowClick(chosen);
    };
    row.UpdateItem(params);
    _networkList.emplace_back(&row);
}

// Destroys each row's whole object, button and labels included, and then empties the list so that
// positions count from zero again. Handles whose row is already gone are skipped.
void SelectNetworkPopupView::RemoveAllRows()
{
    for (const auto& row : _networkList)
        if (NetworkItemView* live = row.Get())
            engine::DestroyImmediate(&live->Owner());
    _networkList.clear();
}

void SelectNetworkPopupView::OnRowClick(const ManualNetworkParams& params)
{
    // The argument refers to the record inside the clicked row. The copy keeps it valid if the
    // callback starts a new scan, which destroys the rows.
    const ManualNetworkParams chosen = params;
    if (OnNetworkSelected)
        OnNetworkSelected(chosen);
    // Hides the popup after the callback has run. Unlike the Close button, this path does not arm
    // the unit.
    Show(false);
}

} // namespace device
