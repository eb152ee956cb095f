/*
 * Builds and runs the popup in which the user scans for launch monitors and picks one, together
 * with its rows, its two yes/no questions and its scanning overlay. A scan forbids automatic
 * connection, forces a discovery and shows the overlay; the service's discovery event then
 * replaces the rows, and a row click leads through a question to `OnUnitSelected`. Hiding the
 * popup normally allows automatic connection again. The device service is looked up at each use
 * and may be null. The build functions set the references first, since the `Awake` methods wire
 * the buttons from them.
 */
#include "device/screens/SelectUnitPopupView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/screens/ScreenController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/core/Time.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace device
{

namespace
{

namespace ui = app::ShellWidgets;

// Height and gap together give the distance between rows: 56 + 6 = 62 units from the top of one
// row to the top of the next.
constexpr float kRowHeight = 56.0f;
constexpr float kRowGap = 6.0f;
constexpr float kRowWidth = 600.0f;

// Connects a click to a member function through an `engine::Ref` instead of a raw pointer. The
// target is looked up at each click, so a button that outlives it does nothing.
template <typename T> void Wire(engine::Button& button, T* self, void (T::*action)())
{
    button.onClick.AddListener(
        [ref = engine::Ref<T>(self), action]
        {
            if (T* live = ref.Get())
                (live->*action)();
        });
}

// A connection still being made counts as busy, and a null service counts as not busy. Callers
// rely on the second: once `Busy` returned true, the service pointer can be used without another
// null check.
bool Busy(const IMorvaneSW* service)
{
    return service != nullptr && (service->IsConnected() || service->IsConnecting());
}

engine::Text& RowLabel(engine::SceneObject& row, const std::string& name, const int size, const engine::Color color,
                       const float x, const float width)
{
    engine::Text& label = ui::Label(name, row, "", size, color);
    label.alignment = engine::TextAnchor::MiddleLeft;
    // The label takes no pointer hits itself, so it does not stand between the pointer and the
    // row.
    label.raycastTarget = false;
    ui::Place(label.Owner(), {0.0f, 0.5f}, {x, 0.0f}, {width, 40.0f});
    return label;
}

/// One row, named after its unit so that scripts can click it.
UnitItemView& MakeRow(engine::SceneObject& parent, const std::string& boxName, const std::size_t index)
{
    engine::Image& row = ui::Panel(boxName, parent, ui::Surface());
    // Rows hang from the top centre of the list and grow downwards, hence the minus sign: index 0
    // sits at y = 0, index 2 at y = -(2 * 62) = -124.
    ui::Place(row.Owner(), {0.5f, 1.0f}, {0.0f, -static_cast<float>(index) * (kRowHeight + kRowGap)},
              {kRowWidth, kRowHeight});
    auto* item = row.Owner().AddComponent<UnitItemView>();
    item->_unitName = &RowLabel(row.Owner(), "Name", 20, ui::TextPrimary(), 16.0f, 220.0f);
    item->_unitType = &RowLabel(row.Owner(), "Model", 18, ui::TextSecondary(), 240.0f, 60.0f);
    item->_connectionType = &RowLabel(row.Owner(), "ConnectionType", 16, ui::TextSecondary(), 304.0f, 140.0f);
    engine::Text& connected = RowLabel(row.Owner(), "CurrentlyConnected", 16, ui::Success(), 450.0f, 140.0f);
    app::ExtensionsMethods::SetLocalizedText(connected, "DeviceConnections_Connected");
    // The object is kept here, not the text, because `UpdateItem` switches the whole label on and
    // off and never changes its wording.
    item->_currentlyConnectedText = &connected.Owner();
    engine::Button& select =
        ui::LocalizedButton("SelectButton", row.Owner(), "DeviceConnections_Select", {120.0f, 40.0f}, true);
    ui::Place(select.Owner(), {1.0f, 0.5f}, {-10.0f, 0.0f}, {120.0f, 40.0f});
    item->_selectButton = &select;
    // The button calls `OnItemClick`, which forwards to `OnClick`. That function is still empty
    // here; `AddUnit` sets it after the row is made.
    Wire(select, item, &UnitItemView::OnItemClick);
    return *item;
}

engine::SceneObject& MakeCard(engine::SceneObject& root, const engine::Vector2 size)
{
    engine::Image& card = ui::Panel("Card", root, ui::Surface());
    ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    return card.Owner();
}

/// The scrim, card and buttons of a yes/no question; the scrim is the outside-close area.
template <typename T> T& BuildQuestion(engine::SceneObject& parent, const std::string& name, std::string_view key)
{
    // The dark panel fills the parent and is the root of the question: it carries the popup
    // component and also the button that answers false when the area around the card is clicked.
    engine::Image& scrim = ui::Panel(name, parent, {0.0f, 0.0f, 0.0f, 0.55f});
    ui::Stretch(scrim.Owner());
    auto* popup = scrim.Owner().AddComponent<T>();
    auto* outside = scrim.Owner().AddComponent<engine::Button>();
    outside->targetGraphic = &scrim;
    popup->_outsideCloseButton = outside;
    // Back buttons take the question off the screen, while `Answer` only reports the choice. Every
    // button that answers therefore has to be registered here as well, as the loop below does for
    // the other three.
    popup->AddBackButton(&scrim.Owner());
    engine::SceneObject& card = MakeCard(scrim.Owner(), {520.0f, 240.0f});
    popup->_container = &card;
    engine::Text& question = ui::LocalizedLabel("Question", card, key, 20, ui::TextPrimary());
    question.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(question.Owner(), {0.5f, 1.0f}, {0.0f, -40.0f}, {460.0f, 60.0f});
    engine::Button& close = ui::FlatButton("CloseButton", card, "X", {44.0f, 44.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-10.0f, -10.0f}, {44.0f, 44.0f});
    engine::Button& no = ui::LocalizedButton("NoButton", card, "DeviceConnections_No", {160.0f, 50.0f}, false);
    ui::Place(no.Owner(), {0.5f, 0.0f}, {-100.0f, 30.0f}, {160.0f, 50.0f});
    engine::Button& yes = ui::LocalizedButton("YesButton", card, "DeviceConnections_Yes", {160.0f, 50.0f}, true);
    ui::Place(yes.Owner(), {0.5f, 0.0f}, {100.0f, 30.0f}, {160.0f, 50.0f});
    popup->_closeButton = &close;
    popup->_noButton = &no;
    popup->_yesButton = &yes;
    for (engine::Button* button : {&close, &no, &yes})
        popup->AddBackButton(&button->Owner());
    // Runs last because `Hide` also switches off `_container`, which has to be set by then.
    popup->Hide();
    return *popup;
}

} // namespace

// [SECTION] Rows

const char* UnitItemView::ConnectionKey(const MVSWBoxConnectionType type)
{
    // The result is a localisation key, not display text. Types without a case fall to "-", which
    // is also what the placeholder made in `AddConnectedUnit` shows.
    switch (type)
    {
    case devicelib::MVSW_BOX_CONNECTION_DIRECT_MODE:
        return DirectMode;
    case devicelib::MVSW_BOX_CONNECTION_NETWORK_MODE:
        return NetworkMode;
    case devicelib::MVSW_BOX_CONNECTION_USB_MODE:
        return UsbMode;
    default:
        return "-";
    }
}

const char* UnitItemView::ModelName(const std::string& boxName)
{
    // The keyword may stand anywhere in the name, but the case must match: "X-DARUDI-1" gives
    // "MV+", while "darudi" or an empty name gives "MV".
    return boxName.find(MVPKeyword) != std::string::npos ? MVPName : MVName;
}

// Serves new rows and rows already in the list. The stored record is what a click hands on and
// what `AddUnit` compares to find an existing row, so it must be replaced together with the texts.
void UnitItemView::UpdateItem(const MVSWCommBoxDataParamsType& unitParams, const bool connected)
{
    _unitParams = unitParams;
    _deviceName = unitParams.boxName;
    if (engine::Text* name = _unitName.Get())
        name->text = _deviceName;
    if (engine::Text* connection = _connectionType.Get())
        app::ExtensionsMethods::SetLocalizedText(*connection, ConnectionKey(unitParams.boxConnectionType));
    if (engine::Text* model = _unitType.Get())
        model->text = ModelName(_deviceName);
    if (engine::SceneObject* current = _currentlyConnectedText.Get())
        current->SetActive(connected);
    if (engine::Button* select = _selectButton.Get())
        select->SetInteractable(!connected);
}

void UnitItemView::OnItemClick()
{
    if (OnClick)
        OnClick(_unitParams);
}

void UnitItemView::RemapReferences(const engine::CloneMap& map)
{
    // After cloning, the references still point at the parts of the source row; the map turns them
    // into the matching parts of the copy. A new reference field needs a line here too, or the
    // copy would change the source's widgets.
    _unitName = map.Remap(_unitName);
    _unitType = map.Remap(_unitType);
    _connectionType = map.Remap(_connectionType);
    _currentlyConnectedText = map.Remap(_currentlyConnectedText);
    _selectButton = map.Remap(_selectButton);
}

// [SECTION] Questions

YesNoPopup::YesNoPopup(const YesNoPopup& other)
    : UIScreen(other), _closeButton(other._closeButton), _outsideCloseButton(other._outsideCloseButton),
      _noButton(other._noButton), _yesButton(other._yesButton), _container(other._container)
{
}

void YesNoPopup::Awake()
{
    // The card starts hidden and appears with `Show`.
    if (engine::SceneObject* container = _container.Get())
        container->SetActive(false);
    const engine::Ref<YesNoPopup> self(this);
    // The helper uses `self` by reference only while `Awake` runs; each listener stores its own
    // copy of the reference, so it stays valid after this method returns.
    const auto wire = [&self](const engine::Ref<engine::Button>& button, const bool value)
    {
        if (engine::Button* live = button.Get())
            live->onClick.AddListener(
                [self, value]
                {
                    if (const YesNoPopup* popup = self.Get())
                        popup->Answer(value);
                });
    };
    wire(_closeButton, false);
    wire(_outsideCloseButton, false);
    wire(_noButton, false);
    wire(_yesButton, true);
}

void YesNoPopup::RemapReferences(const engine::CloneMap& map)
{
    // The base class remaps its own references first; an override that left this out would drop
    // them.
    UIScreen::RemapReferences(map);
    _closeButton = map.Remap(_closeButton);
    _outsideCloseButton = map.Remap(_outsideCloseButton);
    _noButton = map.Remap(_noButton);
    _yesButton = map.Remap(_yesButton);
    _container = map.Remap(_container);
}

void YesNoPopup::Show()
{
    // The screen is shown before its card, and `Hide` goes the other way round, so the card is
    // never left active by a hidden screen.
    UIScreen::Show();
    if (engine::SceneObject* container = _container.Get())
        container->SetActive(true);
}

void YesNoPopup::Hide()
{
    if (engine::SceneObject* container = _container.Get())
        container->SetActive(false);
    UIScreen::Hide();
}

void YesNoPopup::Open(std::function<void(bool)> onAnswer)
{
    // Replaces the action of an earlier question, so only the latest caller gets the answer. The
    // copy constructor leaves this field out: a cloned popup has no action until it is opened
    // itself.
    _onAnswer = std::move(onAnswer);
    app::ScreenController* screens = app::ScreenController::Instance();
    if (screens == nullptr)
    {
        // Without a screen controller the popup shows itself, bypassing the navigation.
        Show();
        return;
    }
    // The controller is asked for the general type `YesNoPopup`, which both questions share, so
    // the name is what tells them apart. An unnamed screen takes the name of its object.
    if (NameOfScreen.empty())
        NameOfScreen = Owner().Name();
    screens->ShowScreen<YesNoPopup>(false, app::ShowScreenMode::Push, NameOfScreen, false);
}

void YesNoPopup::Answer(const bool value) const
{
    // A copy: the answer may open this popup again with a new action.
    if (const auto action = _onAnswer)
        action(value);
}

void SelectUnitConfirmationPopup::Initialization(std::function<void(bool)> onAnswer, const std::string& unitID)
{
    // The unit name is filled in before opening, so the question never appears with the name of
    // the previous choice.
    if (engine::Text* text = _selectedUnitIdText.Get())
        text->text = unitID;
    Open(std::move(onAnswer));
}

void SelectUnitConfirmationPopup::RemapReferences(const engine::CloneMap& map)
{
    YesNoPopup::RemapReferences(map);
    _selectedUnitIdText = map.Remap(_selectedUnitIdText);
}

void StartDevicesScanConfirmationPopup::Initialization(std::function<void(bool)> onAnswer)
{
    Open(std::move(onAnswer));
}

// Follows the state of the overlay object, which `ShowHideScanningProcess` switches. `_container`
// is the part inside the overlay, not the overlay itself.
void ScanningDevicesLoadingScreen::OnEnable()
{
    if (engine::SceneObject* container = _container.Get())
        container->SetActive(true);
}

void ScanningDevicesLoadingScreen::OnDisable()
{
    if (engine::SceneObject* container = _container.Get())
        container->SetActive(false);
}

void ScanningDevicesLoadingScreen::RemapReferences(const engine::CloneMap& map) { _container = map.Remap(_container); }

// [SECTION] The popup

SelectUnitPopupView& SelectUnitPopupView::Build(engine::SceneObject& parent, engine::Button& scanButton,
                                                engine::SceneObject& screensParent)
{
    auto* root = engine::DefaultControls::CreateRect("SelectUnitPopup", &parent, {0.0f, 0.0f});
    ui::Stretch(root->Owner());
    auto* popup = root->Owner().AddComponent<SelectUnitPopupView>();
    popup->_scanButton = &scanButton;

    engine::Image& container = ui::Panel("Container", root->Owner(), {0.0f, 0.0f, 0.0f, 0.55f});
    ui::Stretch(container.Owner());
    // Only this container is switched when the popup shows or hides. The root with the component
    // stays active, so `Update` goes on setting the scan button and the scan timer while the popup
    // is hidden.
    popup->_container = &container.Owner();
    engine::SceneObject& card = MakeCard(container.Owner(), {680.0f, 560.0f});
    engine::Text& title = ui::LocalizedLabel("Title", card, "DeviceConnections_LaunchMonitors", 24, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    ui::Place(title.Owner(), {0.0f, 1.0f}, {40.0f, -20.0f}, {400.0f, 36.0f});
    engine::Button& close = ui::LocalizedButton("CloseButton", card, "DeviceConnections_Close", {120.0f, 40.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-20.0f, -18.0f}, {120.0f, 40.0f});
    popup->_closeButton = &close;
    auto* rows = engine::DefaultControls::CreateRect("Rows", &card, {kRowWidth, 420.0f});
    ui::Place(rows->Owner(), {0.5f, 1.0f}, {0.0f, -80.0f}, {kRowWidth, 420.0f});
    popup->_unitItemPlace = &rows->Owner();

    // The scanning overlay covers the list while a discovery runs.
    engine::Image& overlay = ui::Panel("ScanningOverlay", card, ui::Surface());
    // Same anchor, offset and size as the rows area above; change both together, or the overlay no
    // longer covers the list.
    ui::Place(overlay.Owner(), {0.5f, 1.0f}, {0.0f, -80.0f}, {kRowWidth, 420.0f});
    auto* loading = overlay.Owner().AddComponent<ScanningDevicesLoadingScreen>();
    engine::Text& scanning =
        ui::LocalizedLabel("Scanning", overlay.Owner(), "DeviceConnections_ScanningUnits", 20, ui::Accent());
    scanning.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(scanning.Owner(), {0.5f, 0.5f}, {0.0f, 40.0f}, {440.0f, 40.0f});
    loading->_container = &scanning.Owner();
    engine::Button& cancel = ui::LocalizedButton("CancelScanButton", overlay.Owner(), "Menu_Cancel", {160.0f, 44.0f}, false);
    ui::Place(cancel.Owner(), {0.5f, 0.5f}, {0.0f, -30.0f}, {160.0f, 44.0f});
    popup->_cancelScanButton = &cancel;
    // Matches the initial `_scanningStatus` of false. `ShowHideScanningProcess` skips calls that
    // change nothing, so an overlay left active here would not be hidden by a call with false.
    overlay.Owner().SetActive(false);
    popup->_scanningUnitsLoadingScreen = loading;

    auto& confirmUnit = BuildQuestion<SelectUnitConfirmationPopup>(screensParent, "SelectUnitConfirmationPopup",
                                                                   "DeviceConnections_ConnectUnitQuestion");
    // The container can be dereferenced directly because `BuildQuestion` has just set it.
    engine::Text& unitId = ui::Label("UnitId", *confirmUnit._container.Get(), "", 22, ui::Accent());
    unitId.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(unitId.Owner(), {0.5f, 1.0f}, {0.0f, -100.0f}, {460.0f, 36.0f});
    confirmUnit._selectedUnitIdText = &unitId;
    popup->_unitConfirmationPopup = &confirmUnit;
    popup->_devicesScanConfirmationPopup = &BuildQuestion<StartDevicesScanConfirmationPopup>(
        screensParent, "StartDevicesScanConfirmationPopup", "DeviceConnections_ScanDisconnectsQuestion");
    container.Owner().SetActive(false);
    return *popup;
}

void SelectUnitPopupView::Awake()
{
    _allScannedUnits.clear();
    // The subscription is attempted only here. With no service at this moment the popup gets no
    // discovery events, though scanning and the other calls look the service up again.
    if (IMorvaneSW* service = RudurezuDovoridOredoru::Instance())
    {
        _subscribedService = service;
        const engine::Ref<SelectUnitPopupView> self(this);
        _discovered = service->OnMultipleUnitDiscover().Subscribe(
            [self](const std::vector<MVSWCommBoxDataParamsType>& units)
            {
                if (SelectUnitPopupView* live = self.Get())
                    live->OnUnitsDiscovered(units);
            });
    }
    if (engine::Button* scan = _scanButton.Get())
        Wire(*scan, this, &SelectUnitPopupView::OnScanButtonClick);
    if (engine::Button* close = _closeButton.Get())
        Wire(*close, this, &SelectUnitPopupView::OnCloseButtonClick);
    if (engine::Button* cancel = _cancelScanButton.Get())
        Wire(*cancel, this, &SelectUnitPopupView::OnCancelScanButtonClick);
    // Besides hiding the container, this starts automatic discovery when a service exists and
    // nothing is linked, because `_popupStatus` is still false.
    Show(false);
}

void SelectUnitPopupView::OnDestroy()
{
    // Only the service that was subscribed to, and only while it still runs.
    if (_subscribedService != nullptr && _subscribedService == RudurezuDovoridOredoru::Instance() && _discovered != 0)
        _subscribedService->OnMultipleUnitDiscover().Unsubscribe(_discovered);
    // Zero stands for no subscription, so a repeated call does nothing.
    _discovered = 0;
    _subscribedService = nullptr;
}

void SelectUnitPopupView::RemapReferences(const engine::CloneMap& map)
{
    _unitItemPlace = map.Remap(_unitItemPlace);
    _closeButton = map.Remap(_closeButton);
    _scanButton = map.Remap(_scanButton);
    _cancelScanButton = map.Remap(_cancelScanButton);
    _container = map.Remap(_container);
    _unitConfirmationPopup = map.Remap(_unitConfirmationPopup);
    _devicesScanConfirmationPopup = map.Remap(_devicesScanConfirmationPopup);
    _scanningUnitsLoadingScreen = map.Remap(_scanningUnitsLoadingScreen);
    // These belong to the source popup. Keeping the row list would let the copy's `RemoveAllRows`
    // destroy the source's rows, and keeping the subscription would let the copy's `OnDestroy` end
    // it. The copy subscribes in its own `Awake`.
    _unitList.clear();
    _subscribedService = nullptr;
    _discovered = 0;
}

void SelectUnitPopupView::Show(const bool show)
{
    if (!show)
    {
        // Automatic connection was forbidden for the scan. It comes back whether or not a unit
        // is linked now (a scan that disconnected one would otherwise leave it off for the rest
        // of the run); only a unit the user picked and that is still connecting keeps it off,
        // and the service allows it again once that connection is made.
        const IMorvaneSW* service = RudurezuDovoridOredoru::Instance();
        const bool pickedAndConnecting = _selectedUnitParams && service != nullptr && service->IsConnecting();
        if (_popupStatus && !pickedAndConnecting)
            AllowAutoConnection(true);
        else if (!_popupStatus && !Busy(service))
            AllowAutoConnection(true); // hiding a popup that was not up: only when nothing is linked
        // Cleared only after the test above has used it. The lines above also need the old
        // `_popupStatus`, which is why it is assigned after this block.
        _selectedUnitParams.reset();
    }
    _popupStatus = show;
    if (engine::SceneObject* container = _container.Get())
        container->SetActive(show);
    // Showing clears the rows as well as hiding, so rows have to be added after `Show`, never
    // before. `_allScannedUnits` is kept.
    RemoveAllRows();
}

void SelectUnitPopupView::AllowAutoConnection(const bool allow) const
{
    IMorvaneSW* service = RudurezuDovoridOredoru::Instance();
    if (service == nullptr)
        return;
    // The two directions differ: allowing always reaches the service, while forbidding is skipped
    // when a unit is connected or connecting.
    if (allow)
        service->StartAutoDiscovering();
    else if (!Busy(service))
        service->StopAutoDiscovering();
}

void SelectUnitPopupView::OnScanButtonClick()
{
    IMorvaneSW* service = RudurezuDovoridOredoru::Instance();
    // With nothing linked there is nothing to lose, so the scan starts without a question.
    if (!Busy(service))
    {
        Scan();
        return;
    }
    StartDevicesScanConfirmationPopup* question = _devicesScanConfirmationPopup.Get();
    if (question == nullptr)
        return;
    const engine::Ref<SelectUnitPopupView> self(this);
    question->Initialization(
        [self](const bool yes)
        {
            SelectUnitPopupView* live = self.Get();
            if (live == nullptr)
                return;
            if (yes)
            {
                // The answer comes later, so the service is looked up again instead of being
                // captured. Only an established connection is cut here, not one still being made.
                if (IMorvaneSW* current = RudurezuDovoridOredoru::Instance();
                    current != nullptr && current->IsConnected())
                    current->ForceDisconnect();
                live->Scan();
                return;
            }
            // Answering no closes the unit popup too, not just the question.
            live->Show(false);
            if (StartDevicesScanConfirmationPopup* asked = live->_devicesScanConfirmationPopup.Get())
                asked->Hide();
        });
}

void SelectUnitPopupView::Scan()
{
    // Automatic connection is stopped before the discovery starts, so that the service does not
    // pick a unit while the user is still choosing.
    AllowAutoConnection(false);
    if (IMorvaneSW* service = RudurezuDovoridOredoru::Instance())
        service->ForceDiscover();
    _elapsedScanningTime = 0.0;
    // `OnUnitsDiscovered` ignores units while the popup is not up, and `Show` empties the list
    // before the overlay covers it.
    Show(true);
    ShowHideScanningProcess(true);
}

void SelectUnitPopupView::ShowHideScanningProcess(const bool show)
{
    // Repeated calls with the same value are harmless, which lets `Update` and the discovery
    // handler call this freely. Only the overlay changes; the rows and the service are left alone.
    if (show == _scanningStatus)
        return;
    _scanningStatus = show;
    if (ScanningDevicesLoadingScreen* overlay = _scanningUnitsLoadingScreen.Get())
        overlay->Owner().SetActive(show);
}

void SelectUnitPopupView::OnCloseButtonClick() { Show(false); }

void SelectUnitPopupView::OnCancelScanButtonClick()
{
    Show(false);
    ShowHideScanningProcess(false);
}

void SelectUnitPopupView::Update()
{
    // Counts all the time, scan or not; `Scan` sets it back to zero, and the timeout matters only
    // while scanning. Unscaled time keeps it independent of the game's time scale. With updates of
    // 0.5 s, the 40th after a scan starts reaches 20.0 and ends it.
    _elapsedScanningTime += engine::Time::UnscaledDeltaTime();
    if (_elapsedScanningTime >= ScanningTimeout && _scanningStatus)
    {
        _elapsedScanningTime = 0.0;
        ShowHideScanningProcess(false);
        RemoveAllRows();
        // After a scan without results the list holds at most the unit in use.
        AddConnectedUnit();
    }
    const IMorvaneSW* service = RudurezuDovoridOredoru::Instance();
    const bool connecting = service != nullptr && service->IsConnecting();
    if (engine::Button* scan = _scanButton.Get())
        scan->SetInteractable(!connecting);
    // A connection in progress ends the scanning display, but the popup itself stays up.
    if (connecting && _scanningStatus)
        ShowHideScanningProcess(false);
}

void SelectUnitPopupView::OnUnitsDiscovered(const std::vector<MVSWCommBoxDataParamsType>& units)
{
    if (!_popupStatus)
        return;
    // Each report replaces the whole list rather than adding to it.
    RemoveAllRows();
    ShowHideScanningProcess(false);
    for (const auto& unit : units)
    {
        // Remembered units are unique by name alone, and the first record wins: if "A" is reported
        // in direct mode and later in network mode, only the direct record is kept here.
        const bool known =
            std::any_of(_allScannedUnits.begin(), _allScannedUnits.end(),
                        [&](const MVSWCommBoxDataParamsType& seen) { return seen.boxName == unit.boxName; });
        if (!known)
            _allScannedUnits.push_back(unit);
    }
    // Added first, so the unit in use gets the top row.
    AddConnectedUnit();
    for (const auto& unit : units)
    {
        // Only name and connection type are carried over. This reduced record is what the row
        // stores and what a click finally hands to `OnUnitSelected`.
        MVSWCommBoxDataParamsType shown;
        shown.boxName = unit.boxName;
        shown.boxConnectionType = unit.boxConnectionType;
        AddUnit(shown, false);
    }
}

void SelectUnitPopupView::AddConnectedUnit()
{
    const IMorvaneSW* service = RudurezuDovoridOredoru::Instance();
    if (!Busy(service))
        return;
    const std::string name = service->DeviceName();
    auto match = std::find_if(_allScannedUnits.begin(), _allScannedUnits.end(),
                              [&](const MVSWCommBoxDataParamsType& unit) { return unit.boxName == name; });
    if (match == _allScannedUnits.end())
    {
        // The service can be linked to a unit that no scan has reported. It gets a placeholder
        // with an unknown connection type, so that it still has a row.
        MVSWCommBoxDataParamsType unit;
        unit.boxName = name;
        unit.adapterType = devicelib::MVSW_INTERFACE_UNKNOWN;
        unit.boxConnectionType = devicelib::MVSW_BOX_CONNECTION_UNKNOWN;
        _allScannedUnits.push_back(std::move(unit));
        // Adding to the vector may move its elements and invalidate `match`, so it is taken anew
        // from the end.
        match = std::prev(_allScannedUnits.end());
    }
    // A copy: adding may grow the list the match points into.
    const MVSWCommBoxDataParamsType connected = *match;
    AddUnit(connected, true);
}

void SelectUnitPopupView::AddUnit(const MVSWCommBoxDataParamsType& unit, const bool connected)
{
    // A row is identified by name and connection type together: "A" in direct mode and "A" in
    // network mode get two rows, while a second "A" in direct mode updates the first.
    for (const auto& ref : _unitList)
        if (UnitItemView* row = ref.Get(); row != nullptr && row->UnitParams().boxName == unit.boxName &&
                                           row->UnitParams().boxConnectionType == unit.boxConnectionType)
        {
            row->UpdateItem(unit, connected);
            return;
        }
    engine::SceneObject* place = _unitItemPlace.Get();
    if (place == nullptr)
        return;
    // The current list size is the index of the new row and so sets its height; the row must join
    // `_unitList` only afterwards.
    UnitItemView& row = MakeRow(*place, unit.boxName, _unitList.size());
    row.UpdateItem(unit, connected);
    const engine::Ref<SelectUnitPopupView> self(this);
    row.OnClick = [self](const MVSWCommBoxDataParamsType& clicked)
    {
        if (SelectUnitPopupView* live = self.Get())
            live->OnRowClick(clicked);
    };
    _unitList.emplace_back(&row);
}

void SelectUnitPopupView::RemoveAllRows()
{
    for (const auto& ref : _unitList)
        if (UnitItemView* row = ref.Get())
            engine::DestroyImmediate(&row->Owner());
    _unitList.clear();
}

void SelectUnitPopupView::OnRowClick(const MVSWCommBoxDataParamsType& unit)
{
    // Copied, because a new report may destroy the clicked row, and the record inside it, while
    // the question is open.
    _selectedUnitParams = unit;
    SelectUnitConfirmationPopup* question = _unitConfirmationPopup.Get();
    if (question == nullptr)
        return;
    const engine::Ref<SelectUnitPopupView> self(this);
    question->Initialization(
        [self](const bool yes)
        {
            SelectUnitPopupView* live = self.Get();
            if (live == nullptr || !yes)
                return;
            // The choice may have been cleared by `Show(false)` in the meantime, hence the check.
            // The call must come before the `Show(false)` below, which forgets the choice and
            // leaves automatic connection off only if the picked unit is already connecting.
            if (live->_selectedUnitParams && OnUnitSelected)
                OnUnitSelected(*live->_selectedUnitParams);
            live->Show(false);
        },
        unit.boxName);
}

} // namespace device
