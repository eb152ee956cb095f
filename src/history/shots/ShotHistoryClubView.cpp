/*
 * Shows one group of shots as a block spread over three columns of the history table: number cells
 * at the left, values in the middle, switches and delete buttons at the right. Create builds the
 * fixed parts, InitItem binds a group's data, and rows are then made on demand while CullRows
 * follows the scrolled view. The row lists run parallel to the data list, so index i stands for
 * shot number i + 1. Changes to the selection, the folding or the shots come in through button
 * handlers, which update the block first and then tell the table. PlaceAt has to come before
 * CullRows, which counts from the stored top.
 */
#include "history/shots/ShotHistoryClubView.h"

#include "app/core/DeviceTypeUtility.h"
#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/core/Engine.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/groups/SessionDataSort.h"
#include "history/shots/IShotHistoryTableView.h"
#include "history/shots/ShotHistoryHeaderView.h"
#include "history/shots/ShotHistoryRowView.h"
#include "history/shots/ShotHistoryTableMetrics.h"
#include "history/shots/ShotHistoryTableView.h"
#include "hud/BottomNumDetailPanel.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/tiles/ClubFacePanelNewScript.h"
#include "hud/tiles/HeatMapPanelScript.h"
#include "simulation/clubs/ShotsDataLoad.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/range/RangeScene.h"

namespace history
{

namespace
{

namespace ui = app::ShellWidgets;
namespace metrics = ShotHistoryTableMetrics;

// The label takes no pointer input, so it can lie over other controls without catching their taps.
// Position counts from the parent's top left corner, so a negative y goes down.
engine::Text& SmallLabel(const std::string& name, engine::SceneObject& parent, const std::string& text, int size,
                         engine::Color color, engine::Vector2 position, engine::Vector2 extent)
{
    engine::Text& label = ui::Label(name, parent, text, size, color);
    label.raycastTarget = false;
    ui::Place(label.Owner(), {0.0f, 1.0f}, position, extent);
    return label;
}

// Made with an empty caption; whoever owns the button sets the text later. The font size and
// shrinking are set now so that a long caption still fits the small face.
engine::Button& SmallButton(const std::string& name, engine::SceneObject& parent, engine::Vector2 position,
                            engine::Vector2 size)
{
    engine::Button& button = ui::FlatButton(name, parent, "", size, false);
    ui::Place(button.Owner(), {0.0f, 1.0f}, position, size);
    if (engine::SceneObject* text = button.Owner().FindChild("Text"))
        if (auto* caption = text->GetComponent<engine::Text>())
        {
            caption->fontSize = 12;
            ui::ShrinkToFit(*caption);
        }
    return button;
}

// Null when the button has no child named "Text" or that child carries no text component, so the
// result has to be checked before use.
engine::Text* ButtonCaption(engine::Button& button)
{
    engine::SceneObject* text = button.Owner().FindChild("Text");
    return text != nullptr ? text->GetComponent<engine::Text>() : nullptr;
}

} // namespace

// Builds the parts that exist once per block: the header card, the band and the average row. It
// makes no shot rows and binds no data; InitItem has to follow. The component sits on the values
// part and keeps references to the left and right parts, which hang under other parents.
ShotHistoryClubView* ShotHistoryClubView::Create(engine::SceneObject& valuesParent, engine::SceneObject& leftParent,
                                                 engine::SceneObject& rightParent, const std::string& name)
{
    engine::SceneObject& values = engine::DefaultControls::CreateRect(name, &valuesParent)->Owner();
    // All three parts start with height 0; Relayout gives them their real height once the number
    // of shots is known.
    ui::Place(values, {0.0f, 1.0f}, {0.0f, 0.0f}, {metrics::ValuesWidth(true), 0.0f});
    engine::SceneObject& left = engine::DefaultControls::CreateRect(name + "Left", &leftParent)->Owner();
    ui::Place(left, {0.0f, 1.0f}, {0.0f, 0.0f}, {metrics::kLeftColumnWidth, 0.0f});
    engine::SceneObject& right = engine::DefaultControls::CreateRect(name + "Right", &rightParent)->Owner();
    ui::Place(right, {0.0f, 1.0f}, {0.0f, 0.0f}, {metrics::kRightColumnWidth, 0.0f});
    auto* block = values.AddComponent<ShotHistoryClubView>();
    block->_shotHistoryLeftRowItem = &left;
    block->_shotHistoryRightRowItem = &right;

    // The group's band over the values, level with the header in the left column.
    engine::Image& band = ui::Panel("HeaderBand", values, ui::Surface());
    ui::Place(band.Owner(), {0.0f, 1.0f}, {0.0f, 0.0f}, {metrics::ValuesWidth(true), metrics::kBlockHeaderHeight});
    band.raycastTarget = false;

    // The header card in the left column.
    engine::Image& card = ui::Panel("Header", left, ui::SurfaceRaised());
    ui::Place(card.Owner(), {0.0f, 1.0f}, {0.0f, 0.0f}, {metrics::kLeftColumnWidth, metrics::kBlockHeaderHeight});
    auto* header = card.Owner().AddComponent<ShotHistoryHeaderView>();
    engine::Image& swatch = ui::Panel("ClubColor", card.Owner(), ui::Accent());
    ui::Place(swatch.Owner(), {0.0f, 1.0f}, {8.0f, -10.0f}, {10.0f, 40.0f});
    header->_clubColorImage = &swatch;
    header->_clubNameLabel =
        &SmallLabel("ClubName", card.Owner(), "", 18, ui::TextPrimary(), {24.0f, -6.0f}, {180.0f, 24.0f});
    header->_swingTypeLabel =
        &SmallLabel("SwingType", card.Owner(), "", 14, ui::TextSecondary(), {24.0f, -30.0f}, {180.0f, 18.0f});
    engine::SceneObject& brandPanel = engine::DefaultControls::CreateRect("UserClub", &card.Owner())->Owner();
    ui::Place(brandPanel, {0.0f, 1.0f}, {8.0f, -48.0f}, {196.0f, 18.0f});
    header->_userClubStringPanel = &brandPanel;
    header->_userClubString =
        &SmallLabel("Text", brandPanel, "", 13, ui::TextSecondary(), {16.0f, 0.0f}, {180.0f, 18.0f});
    header->_dispersionLabel =
        &SmallLabel("Dispersion", card.Owner(), "", 11, ui::TextSecondary(), {8.0f, -64.0f}, {198.0f, 28.0f});
    engine::Button& selectAll = SmallButton("SelectAllButton", card.Owner(), {8.0f, -92.0f}, {96.0f, 22.0f});
    header->_selectAllButton = &selectAll;
    header->_selectAllButtonLabel = ButtonCaption(selectAll);
    engine::Button& avgOnly = SmallButton("AvgOnlyButton", card.Owner(), {108.0f, -92.0f}, {96.0f, 22.0f});
    header->_avgOnlyButton = &avgOnly;
    header->_collapseButtonLabel = ButtonCaption(avgOnly);
    block->_header = header;

    // The average row is split like a shot row: its values lie in this column, its label in the
    // left one. Relayout has to move both by the same amount.
    block->_avgRowView = ShotHistoryRowView::Create(values, "AvgRow", false);
    engine::Image& avgNumber = ui::Panel("AvgNumber", left, ui::Surface());
    ui::Place(avgNumber.Owner(), {0.0f, 1.0f}, {0.0f, 0.0f}, {metrics::kLeftColumnWidth, metrics::kRowHeight});
    engine::Text& avgText = SmallLabel("ShotNumber", avgNumber.Owner(), "", 17, ui::Accent(), {16.0f, 0.0f},
                                       {120.0f, metrics::kRowHeight});
    app::ExtensionsMethods::SetLocalizedText(avgText, "ProfileHistory_Avg");
    avgText.alignment = engine::TextAnchor::MiddleLeft;
    block->_avgNumberItem = &avgNumber.Owner();
    return block;
}

// Points a cloned block at its own copies of the parts. The row lists and the data are dropped,
// not carried over, so a clone starts without rows and needs its own InitItem.
void ShotHistoryClubView::RemapReferences(const engine::CloneMap& map)
{
    _avgRowView = map.Remap(_avgRowView);
    _shotHistoryLeftRowItem = map.Remap(_shotHistoryLeftRowItem);
    _shotHistoryRightRowItem = map.Remap(_shotHistoryRightRowItem);
    _avgNumberItem = map.Remap(_avgNumberItem);
    _header = map.Remap(_header);
    _shotRows.clear();
    _numberItems.clear();
    _rightItems.clear();
    _data = nullptr;
}

void ShotHistoryClubView::OnDestroy()
{
    // The left and right parts live in other columns; they go with the block.
    if (engine::SceneObject* left = _shotHistoryLeftRowItem.Get())
        engine::Destroy(left);
    if (engine::SceneObject* right = _shotHistoryRightRowItem.Get())
        engine::Destroy(right);
}

bool ShotHistoryClubView::InRangeScene() const
{
    return engine::Engine::Instance().Scenes().ActiveScene().Name() == simulation::RangeScene::kName;
}

// Null when no UI holder was given to InitItem.
const hud::GameSettings* ShotHistoryClubView::Settings() const
{
    return _gameUiHolder != nullptr ? _gameUiHolder->GameSettingsView() : nullptr;
}

// Binds a group to the block. It expects a block without shot rows, because BuildRowsUpTo goes on
// after the rows already there and does not replace them. With null data the block is shown, but
// neither handlers nor rows are set up.
void ShotHistoryClubView::InitItem(IShotHistoryTableView* parentView, ShotHistoryTableView* tableView,
                                   SessionDataSort* data, simulation::ActivityContoller* activityContoller,
                                   hud::GameUIHolder* gameUiHolder)
{
    _parentView = parentView;
    _tableView = tableView;
    _data = data;
    _activityContoller = activityContoller;
    _gameUiHolder = gameUiHolder;
    // A block whose last shot was deleted has been hidden, so it is switched on again before it is
    // filled.
    ShowBlock(true);
    if (_data == nullptr)
        return;
    if (ShotHistoryHeaderView* header = _header.Get())
    {
        UpdateDispersionText();
        // The handlers hold a reference that yields null once the block is gone, not a bare this.
        // A click that arrives after the block's end then does nothing.
        const auto self = engine::Ref<ShotHistoryClubView>(this);
        // Cleared before subscribing, so a second InitItem does not leave two handlers that would
        // both run on one click.
        header->OnSelectAllButtonClickEvent.Clear();
        header->OnCollapseButtonClickEvent.Clear();
        header->OnSelectAllButtonClickEvent.Subscribe(
            [self](bool select)
            {
                if (ShotHistoryClubView* live = self.Get())
                    live->OnSelectAll(select);
            });
        header->OnCollapseButtonClickEvent.Subscribe(
            [self](bool collapsed)
            {
                if (ShotHistoryClubView* live = self.Get())
                    live->OnCollapse(collapsed);
            });
    }
    BuildShotRows();
    UpdateAvgShotRow();
    Relayout();
}

// Refreshes the whole header card, not just the dispersion figures: the club, colour, swing type
// and player go through the same call. The figures read "--" when no dispersion is available or
// the localized pattern cannot be filled.
void ShotHistoryClubView::UpdateDispersionText()
{
    ShotHistoryHeaderView* header = _header.Get();
    if (header == nullptr || _data == nullptr)
        return;
    games::ShotsDispersionData& dispersion = _data->HistoryDispersionData.FullDispersionData;
    std::string text = "--";
    if (dispersion.IsDispersionAvailable())
    {
        const app::UnitsConverter& units = app::UnitsConverter::Instance();
        const std::string unit = app::UnitsConverter::CurrentDistanceUnitsShort();
        // The order is fixed by the localized pattern's placeholders: 0 is carry, 1 is total, 2 is
        // the unit. Both distances are converted to the user's unit first, to agree with the unit
        // text.
        const engine::FormatArg args[] = {engine::FormatArg(units.GetDistance(dispersion.ShotCarryDispersion())),
                                          engine::FormatArg(units.GetDistance(dispersion.ShotTotalDispersion())),
                                          engine::FormatArg(unit)};
        text = engine::TryFormatWith(engine::FormatOptions{},
                                     app::LocalizationManager::GetLocalizedString("ProfileHistory_DispersionString"),
                                     args)
                   .value_or("--");
    }
    header->UpdateItem(_data->clubInfo, text, _data->swatchColor, _data->swingType, _data->eventPlayer);
}

// Makes the left column's part of a shot row, with number counted from 1. The left part must be
// alive, as it is used unchecked. The item starts at the top of the column; Relayout moves it to
// its row.
ShotHistoryClubView::NumberItem ShotHistoryClubView::CreateNumberItem(int number, bool isLefty)
{
    engine::SceneObject& left = *_shotHistoryLeftRowItem.Get();
    engine::Image& item = ui::Panel("Number" + std::to_string(number), left, ui::Surface());
    ui::Place(item.Owner(), {0.0f, 1.0f}, {0.0f, 0.0f}, {metrics::kLeftColumnWidth, metrics::kRowHeight});
    item.raycastTarget = false;
    engine::Text& shotNumber = SmallLabel("ShotNumber", item.Owner(), std::to_string(number), 17, ui::TextPrimary(),
                                          {16.0f, 0.0f}, {80.0f, metrics::kRowHeight});
    shotNumber.alignment = engine::TextAnchor::MiddleLeft;
    engine::Text& hand = SmallLabel(
        "Hand", item.Owner(),
        app::LocalizationManager::GetLocalizedString(isLefty ? "ProfileHistory_L" : "ProfileHistory_R"), 15,
        ui::TextSecondary(), {120.0f, 0.0f}, {60.0f, metrics::kRowHeight});
    hand.alignment = engine::TextAnchor::MiddleCenter;
    return NumberItem{&item.Owner(), &shotNumber, &hand};
}

// Makes the right column's part of a shot row. The handlers capture the shot number by value, so
// an item is valid only as long as its shot keeps that number; this is why a deletion rebuilds the
// rows.
ShotHistoryClubView::RightItem ShotHistoryClubView::CreateRightItem(int number, bool isIncluded)
{
    engine::SceneObject& right = *_shotHistoryRightRowItem.Get();
    engine::SceneObject& item = engine::DefaultControls::CreateRect("Item" + std::to_string(number), &right)->Owner();
    ui::Place(item, {0.0f, 1.0f}, {0.0f, 0.0f}, {metrics::kRightColumnWidth, metrics::kRowHeight});
    RightItem created{&item, nullptr, nullptr};
    const auto self = engine::Ref<ShotHistoryClubView>(this);
    // Without the switch, the include reference stays null, so each user of a RightItem has to
    // test it.
    if (!app::DeviceTypeUtility::IsOriginalMorvane())
    {
        engine::Toggle* include = engine::DefaultControls::CreateToggle("IncludeSwitch", &item, "", {40.0f, 26.0f});
        ui::Place(include->Owner(), {0.0f, 0.5f}, {14.0f, 0.0f}, {40.0f, 26.0f});
        // The whole switch takes a finger's tap, not only its small box at the left.
        include->Owner().AddComponent<engine::Image>()->color = engine::Color::Clear();
        // The state is set before the handler, so building raises nothing.
        include->SetIsOnWithoutNotify(isIncluded);
        include->onValueChanged.AddListener(
            [self, number](bool isOn)
            {
                if (ShotHistoryClubView* live = self.Get())
                    live->OnIncludeShotScoreClick(isOn, number);
            });
        created.include = include;
    }
    engine::Button& remove = ui::FlatButton("DeleteButton", item, "X", {40.0f, 30.0f}, false);
    ui::Place(remove.Owner(), {0.0f, 0.5f}, {74.0f, 0.0f}, {40.0f, 30.0f});
    remove.onClick.AddListener(
        [self, number]
        {
            if (ShotHistoryClubView* live = self.Get())
                live->OnDeleteShotClick(number);
        });
    created.remove = &remove;
    return created;
}

// Makes no row itself: it hands the header the present list and the full shot count, and applies
// the column state to what exists. After InitItem on a new block, or after ClearRows, that is just
// the average row.
void ShotHistoryClubView::BuildShotRows()
{
    // Rows are made as they come into view (`CullRows`): a block of thousands of shots opens with
    // the rows on screen only, and a row once made keeps its selection while it scrolls away.
    WatchBuiltRows();
    SetExtendedColumns(_extended);
}

// Makes the missing rows up to count and leaves existing ones alone, so it can be called on every
// scroll step. With 10 shots and 4 rows made, a count of 7 adds indices 4 to 6, which are shots 5
// to 7; a count of 25 is cut to 10.
void ShotHistoryClubView::BuildRowsUpTo(std::size_t count)
{
    if (_data == nullptr)
        return;
    count = std::min(count, _data->dataListTFlightData.size());
    if (_shotRows.size() >= count)
        return;
    const bool inRange = InRangeScene();
    const hud::GameSettings* settings = Settings();
    engine::SceneObject& values = Owner();
    for (std::size_t i = _shotRows.size(); i < count; ++i)
    {
        const std::shared_ptr<simulation::TFlightData>& shot = _data->dataListTFlightData[i];
        const int n = static_cast<int>(i) + 1;
        // The name uses a counter that ClearRows does not reset, so a rebuilt row never shares a
        // name with a row that is just being removed. The shot number n, by contrast, starts at 1
        // again.
        ShotHistoryRowView* row = ShotHistoryRowView::Create(values, "Row" + std::to_string(++_rowsBuilt), n % 2 == 0);
        row->InitItem(_parentView, shot, n, settings);
        // The lists must grow together, because other methods pair them by index. The right list
        // is the exception: outside the range scene it stays empty, so its users check its size.
        _shotRows.emplace_back(row);
        _numberItems.push_back(CreateNumberItem(n, shot->isLefty));
        if (inRange)
            _rightItems.push_back(CreateRightItem(n, shot->isIncludeShotScore));
        // A late row takes the state the block's rows already have.
        ApplyExtendedColumns(*row, _extended);
        // CullRows makes nothing while the block is folded, so this serves OnSelectAll and
        // OnIncludeShotScoreClick, which can ask for rows at any time. Without it the new rows
        // would appear in a folded block.
        if (_isCollapsed)
        {
            row->Show(false);
            if (engine::SceneObject* number = _numberItems.back().object.Get())
                number->SetActive(false);
            if (inRange)
                if (engine::SceneObject* item = _rightItems.back().object.Get())
                    item->SetActive(false);
        }
        // Until ToggleIncludeAllShotScore has been called once, a row keeps the score state that
        // InitItem gave it. Afterwards a score needs both the general switch and the shot's own
        // flag: general on and own flag off leaves it disabled.
        if (_includeApplied)
        {
            row->EnableShotScore(_includeAll && shot->isIncludeShotScore);
            if (inRange)
                if (engine::Toggle* include = _rightItems.back().include.Get())
                    include->SetInteractable(_includeAll);
        }
    }
    // The header holds the list it was last given, so it needs a new one whenever rows are added.
    WatchBuiltRows();
    Relayout();
}

// Passes the rows made so far along with the number of all shots. The two differ while part of the
// block has not been scrolled into view.
void ShotHistoryClubView::WatchBuiltRows()
{
    if (ShotHistoryHeaderView* header = _header.Get())
        header->SetShots(ShotRows(), _data != nullptr ? _data->dataListTFlightData.size() : 0);
}

// The averages come from the data list, not from the rows, so shots whose rows are not made yet
// count too. _data must not be null here; both callers check it beforehand.
void ShotHistoryClubView::UpdateAvgShotRow()
{
    ShotHistoryRowView* avg = _avgRowView.Get();
    if (avg == nullptr)
        return;
    // This changes only the order among siblings present at this moment. The place on screen comes
    // from Relayout.
    avg->Owner().SetAsLastSibling();
    if (engine::SceneObject* number = _avgNumberItem.Get())
        number->SetAsLastSibling();
    avg->InitAvgItem(_parentView, _data->dataListTFlightData, Settings());
    // The same devices get no include switches in CreateRightItem, so in the range scene the
    // average score is switched off as well and not computed.
    const bool firstEditionRange = InRangeScene() && app::DeviceTypeUtility::IsOriginalMorvane();
    if (firstEditionRange)
    {
        avg->EnableShotScore(false);
        return;
    }
    avg->UpdateAvgShotScore(_data->dataListTFlightData);
}

// Leaves out rows that no longer exist. OnCollapse and OnIncludeShotScoreClick use the position in
// this result as shot number minus 1, which relies on rows living until ClearRows drops them all
// together.
std::vector<ShotHistoryRowView*> ShotHistoryClubView::ShotRows() const
{
    std::vector<ShotHistoryRowView*> rows;
    for (const auto& row : _shotRows)
        if (ShotHistoryRowView* live = row.Get())
            rows.push_back(live);
    return rows;
}

// Takes the shot number from 1. Null for a row not made yet, outside the range scene, and on
// devices where CreateRightItem makes no switch.
engine::Toggle* ShotHistoryClubView::IncludeSwitch(int num) const
{
    if (num < 1 || num > static_cast<int>(_rightItems.size()))
        return nullptr;
    return _rightItems[static_cast<std::size_t>(num - 1)].include.Get();
}

// Null for a row not made yet and outside the range scene, where the right column has no items.
engine::Button* ShotHistoryClubView::DeleteButton(int num) const
{
    if (num < 1 || num > static_cast<int>(_rightItems.size()))
        return nullptr;
    return _rightItems[static_cast<std::size_t>(num - 1)].remove.Get();
}

// Empty for a number out of range and for a shot whose row has not been made, even though the shot
// exists in the data.
std::string ShotHistoryClubView::RowNumberText(int num) const
{
    if (num < 1 || num > static_cast<int>(_numberItems.size()))
        return {};
    const engine::Text* text = _numberItems[static_cast<std::size_t>(num - 1)].shotNumber.Get();
    return text != nullptr ? text->text : std::string();
}

std::string ShotHistoryClubView::RowHandText(int num) const
{
    if (num < 1 || num > static_cast<int>(_numberItems.size()))
        return {};
    const engine::Text* text = _numberItems[static_cast<std::size_t>(num - 1)].hand.Get();
    return text != nullptr ? text->text : std::string();
}

bool ShotHistoryClubView::IsShown() const { return Owner().ActiveSelf(); }

// Selection is kept in the row objects, so selecting all first has to make every row. Deselecting
// needs no new rows, since a row not made cannot be selected. The average row is never selected
// here, but it is cleared with the rest.
void ShotHistoryClubView::OnSelectAll(bool select)
{
    if (select && _data != nullptr && _shotRows.size() < _data->dataListTFlightData.size())
    {
        BuildRowsUpTo(_data->dataListTFlightData.size());
        // The rows just made off screen are switched off again.
        if (_tableView != nullptr)
            _tableView->RelayoutBlocks();
    }
    for (ShotHistoryRowView* row : ShotRows())
    {
        if (select)
            row->SelectRow();
        else
            row->DeselectRow();
    }
    if (!select)
        if (ShotHistoryRowView* avg = _avgRowView.Get())
            avg->DeselectRow();
}

// Folding deselects the shot rows, unfolding deselects the average row. Rows are hidden, not
// destroyed, so unfolding brings back the same objects.
void ShotHistoryClubView::OnCollapse(bool collapsed)
{
    if (!collapsed)
        if (ShotHistoryRowView* avg = _avgRowView.Get())
            avg->DeselectRow();
    _isCollapsed = collapsed;
    const std::vector<ShotHistoryRowView*> rows = ShotRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        if (collapsed)
            rows[i]->DeselectRow();
        rows[i]->Show(!collapsed);
        if (i < _numberItems.size())
            if (engine::SceneObject* number = _numberItems[i].object.Get())
                number->SetActive(!collapsed);
        if (i < _rightItems.size())
            if (engine::SceneObject* item = _rightItems[i].object.Get())
                item->SetActive(!collapsed);
    }
    // The flag is already set, so this moves the average row up under the header or back below the
    // shots. The table comes after it, because the block's Height has changed and the blocks below
    // have to move.
    Relayout();
    if (_tableView != nullptr)
        _tableView->RelayoutBlocks();
}

// A general switch over the shots' own flags. It does not write to isIncludeShotScore, so turning
// it off and on again restores each shot's own choice. Both fields are kept for rows made later.
void ShotHistoryClubView::ToggleIncludeAllShotScore(bool isInclude)
{
    _includeAll = isInclude;
    _includeApplied = true;
    for (const RightItem& item : _rightItems)
        if (engine::Toggle* include = item.include.Get())
            include->SetInteractable(isInclude);
    for (ShotHistoryRowView* row : ShotRows())
        row->EnableShotScore(isInclude && row->FlightData != nullptr && row->FlightData->isIncludeShotScore);
    if (ShotHistoryRowView* avg = _avgRowView.Get())
        avg->EnableShotScore(isInclude);
}

// Handles one shot's switch. The flag is changed in the shared flight data, so the average and
// later rebuilt rows see it.
void ShotHistoryClubView::OnIncludeShotScoreClick(bool isInclude, int num)
{
    // The row may not have been scrolled into view yet. The count is cut to the number of shots,
    // so a number that is too high is caught by the range check below.
    if (num > 0)
        BuildRowsUpTo(static_cast<std::size_t>(num));
    const std::vector<ShotHistoryRowView*> rows = ShotRows();
    if (num < 1 || num > static_cast<int>(rows.size()))
        return;
    ShotHistoryRowView* row = rows[static_cast<std::size_t>(num - 1)];
    const std::shared_ptr<simulation::TFlightData> shot = row->FlightData;
    // An unchanged flag ends here, so nothing is computed or saved twice.
    if (shot == nullptr || shot->isIncludeShotScore == isInclude)
        return;
    shot->isIncludeShotScore = isInclude;
    // With the general switch off, the score stays disabled although the shot's own flag is now
    // set.
    row->EnableShotScore(isInclude && _includeAll);
    if (ShotHistoryRowView* avg = _avgRowView.Get())
        avg->UpdateAvgShotScore(_data->dataListTFlightData);
    if (_tableView != nullptr)
        _tableView->SaveShotIncludeShotScore(shot);
    simulation::ShotsDataLoad::GetInstance().UpdateTargetDistance(shot->clubTypeID(), true);
}

// Removes one shot and rebuilds the block from what is left. The number is checked against the
// data, not the rows, so it also works for a shot without a row.
void ShotHistoryClubView::OnDeleteShotClick(int num)
{
    if (_data == nullptr || num < 1 || num > static_cast<int>(_data->dataListTFlightData.size()))
        return;
    // A shared pointer is copied, not referenced: RemoveShot takes the entry out of the list, and
    // a reference into it would no longer name this shot.
    const std::shared_ptr<simulation::TFlightData> shot = _data->dataListTFlightData[static_cast<std::size_t>(num - 1)];
    const std::string clubId = shot->clubTypeID();
    hud::HeatMapPanelScript* heatMap = _gameUiHolder != nullptr ? _gameUiHolder->HeatMapPanel.Get() : nullptr;
    if (heatMap != nullptr)
    {
        heatMap->DisableHeatMap();
        heatMap->ClearHeatMapView();
    }
    // Told before the removal, while the shot is still part of the group.
    if (_parentView != nullptr)
        _parentView->OnShotDeleted(*shot);
    // The shot also leaves the group's dispersion sets, whose figures are computed again on the
    // next read: the header and the graph show the remaining shots.
    _data->RemoveShot(shot.get());

    if (!app::DeviceTypeUtility::IsOriginalMorvane())
    {
        hud::ClubPopUpManager* clubs = _gameUiHolder != nullptr ? _gameUiHolder->ClubPopUpManager_.Get() : nullptr;
        if (heatMap != nullptr && clubs != nullptr)
            heatMap->EnableHeatMap(clubs->SelectedClub());
        hud::BottomNumDetailPanel* bottom = hud::BottomNumDetailPanel::Instance();
        if (_data->dataListTFlightData.empty())
        {
            if (hud::ClubFacePanelNewScript* face = hud::ClubFacePanelNewScript::Instance())
                face->ResetData();
            if (bottom != nullptr)
                bottom->ResetControl();
        }
        else if (bottom != nullptr)
        {
            // The list is already shorter, so back() is the last remaining shot: after deleting
            // the third of 3, the panel shows the second.
            bottom->UpdateControlDataSelected(_data->dataListTFlightData.back());
        }
        simulation::ShotsDataLoad::GetInstance().UpdateTargetDistance(clubId, true);
    }

    // With no shots left the block is hidden, and Height then returns 0, so it takes no room in
    // the table. InitItem can show it again with new data.
    if (_data->dataListTFlightData.empty())
    {
        ClearRows();
        ShowBlock(false);
    }
    else
    {
        // All rows go, not just the deleted one, because the numbers shift. After deleting shot 2
        // of 4, the old shots 3 and 4 become 2 and 3, while their labels and handlers would still
        // hold the old numbers.
        ClearRows();
        BuildShotRows();
        UpdateAvgShotRow();
        // No shot rows exist at this point, so this acts on the average row, whose score was just
        // refreshed. The rows made later read _includeAll themselves.
        ToggleIncludeAllShotScore(_includeAll);
        UpdateDispersionText();
        Relayout();
    }
    if (_tableView != nullptr)
        _tableView->OnBlockChanged();
}

// Empties the three lists together, so that their indices still match when BuildRowsUpTo starts
// again from 0. The header and the average row stay.
void ShotHistoryClubView::ClearRows()
{
    // Rows are deselected before they go, so the graph hears of every change.
    for (const auto& row : _shotRows)
        if (ShotHistoryRowView* live = row.Get())
            live->DeleteRow();
    if (ShotHistoryRowView* avg = _avgRowView.Get())
        avg->DeselectRow();
    // These items lie in the other columns, not inside the value rows, so they have to be removed
    // separately. Switching them off first hides them at once, whenever the destruction takes
    // effect.
    for (const NumberItem& item : _numberItems)
        if (engine::SceneObject* object = item.object.Get())
        {
            object->SetActive(false);
            engine::Destroy(object);
        }
    for (const RightItem& item : _rightItems)
        if (engine::SceneObject* object = item.object.Get())
        {
            object->SetActive(false);
            engine::Destroy(object);
        }
    _shotRows.clear();
    _numberItems.clear();
    _rightItems.clear();
}

// The three parts have different parents, so hiding one does not hide the others. IsShown looks at
// the values part alone and relies on all three being switched here together.
void ShotHistoryClubView::ShowBlock(bool show)
{
    Owner().SetActive(show);
    if (engine::SceneObject* left = _shotHistoryLeftRowItem.Get())
        left->SetActive(show);
    if (engine::SceneObject* right = _shotHistoryRightRowItem.Get())
        right->SetActive(show);
}

// The loop index serves both as the column value and as the position in _cells, so the cells must
// be stored in the order of ShotHistoryColumn.
void ShotHistoryClubView::ApplyExtendedColumns(ShotHistoryRowView& row, bool shown)
{
    for (std::size_t i = 0; i < kShotHistoryColumnCount; ++i)
    {
        const auto column = static_cast<ShotHistoryColumn>(i);
        if (!metrics::IsExtended(column))
            continue;
        // The shot-score cell keeps its own visibility; the others follow the switch.
        if (engine::Text* cell = row._cells[i].Get(); cell != nullptr && column != ShotHistoryColumn::ShotScore)
            cell->Owner().SetActive(shown);
    }
}

// Stored as well as applied, because rows made later take their state from _extended.
void ShotHistoryClubView::SetExtendedColumns(bool shown)
{
    _extended = shown;
    for (ShotHistoryRowView* row : ShotRows())
        ApplyExtendedColumns(*row, shown);
    if (ShotHistoryRowView* avg = _avgRowView.Get())
        ApplyExtendedColumns(*avg, shown);
}

// The room the block takes in the table. It counts all shots, made or not, so the length of the
// table does not change while rows are made during scrolling. Three shots give the header, 3 rows,
// the average row and the gap; folded, the 3 rows drop out.
float ShotHistoryClubView::Height() const
{
    if (!IsShown())
        return 0.0f;
    const std::size_t shots = _data != nullptr ? _data->dataListTFlightData.size() : _shotRows.size();
    const float rows = _isCollapsed ? 0.0f : metrics::kRowHeight * static_cast<float>(shots);
    return metrics::kBlockHeaderHeight + rows + metrics::kRowHeight + metrics::kBlockGap;
}

// Places the rows and the average row inside the block and sets the height of all three parts. y
// grows downwards from the block's top and is negated when written. Unlike Height, the part height
// leaves out the gap, which is space between blocks.
void ShotHistoryClubView::Relayout()
{
    const auto placeAt = [](engine::SceneObject* object, float top)
    {
        if (object != nullptr)
            if (auto* rect = object->GetComponent<engine::RectTransform>())
                rect->anchoredPosition = {0.0f, -top};
    };
    float y = metrics::kBlockHeaderHeight;
    if (!_isCollapsed)
    {
        for (std::size_t i = 0; i < _shotRows.size(); ++i)
        {
            if (ShotHistoryRowView* row = _shotRows[i].Get())
                placeAt(&row->Owner(), y);
            if (i < _numberItems.size())
                placeAt(_numberItems[i].object.Get(), y);
            if (i < _rightItems.size())
                placeAt(_rightItems[i].object.Get(), y);
            y += metrics::kRowHeight;
        }
        // Shots whose rows are not made yet keep their place.
        const std::size_t shots = _data != nullptr ? _data->dataListTFlightData.size() : 0;
        // With 5 shots and 2 rows made, y stands at the header height plus 2 rows; adding the
        // missing 3 puts the average row below the fifth place, where it stays as the rows are
        // filled in.
        if (shots > _shotRows.size())
            y += metrics::kRowHeight * static_cast<float>(shots - _shotRows.size());
    }
    if (ShotHistoryRowView* avg = _avgRowView.Get())
        placeAt(&avg->Owner(), y);
    placeAt(_avgNumberItem.Get(), y);
    const float height = y + metrics::kRowHeight;
    for (engine::SceneObject* part : {&Owner(), _shotHistoryLeftRowItem.Get(), _shotHistoryRightRowItem.Get()})
        if (part != nullptr)
            if (auto* rect = part->GetComponent<engine::RectTransform>())
                rect->sizeDelta = {rect->sizeDelta.x, height};
}

// Moves the three parts to the same top so that they stay level across the columns. The value is
// kept because CullRows works out the row positions from it.
void ShotHistoryClubView::PlaceAt(float top)
{
    _top = top;
    for (engine::SceneObject* part : {&Owner(), _shotHistoryLeftRowItem.Get(), _shotHistoryRightRowItem.Get()})
        if (part != nullptr)
            if (auto* rect = part->GetComponent<engine::RectTransform>())
                rect->anchoredPosition = {0.0f, -top};
}

// Makes the rows that the view has reached and switches off those outside it. Both bounds are
// measured downwards from the same origin as the top given to PlaceAt. A folded block is skipped,
// as this would switch its hidden rows on again.
void ShotHistoryClubView::CullRows(float viewTop, float viewBottom)
{
    if (!IsShown() || _isCollapsed)
        return;
    // The rows that come into view are made now.
    const float firstRowTop = _top + metrics::kBlockHeaderHeight;
    // The test keeps the difference from being negative, which must not be cast to an unsigned
    // count. If the view ends 2.5 row heights below the first row's top, the cast gives 2 and the
    // added 1 makes 3 rows, the last one partly visible.
    if (viewBottom >= firstRowTop)
        BuildRowsUpTo(static_cast<std::size_t>((viewBottom - firstRowTop) / metrics::kRowHeight) + 1);
    for (std::size_t i = 0; i < _shotRows.size(); ++i)
    {
        const float rowTop = _top + metrics::kBlockHeaderHeight + metrics::kRowHeight * static_cast<float>(i);
        // A row that only touches an edge counts as visible, which agrees with the count above: a
        // view ending exactly at a row's top has that row made and shown.
        const bool visible = rowTop + metrics::kRowHeight >= viewTop && rowTop <= viewBottom;
        // Switched only on a real change, since this runs over all the rows made so far and most
        // keep their state from one scroll step to the next.
        if (ShotHistoryRowView* row = _shotRows[i].Get(); row != nullptr && row->Owner().ActiveSelf() != visible)
            row->Owner().SetActive(visible);
        if (i < _numberItems.size())
            if (engine::SceneObject* number = _numberItems[i].object.Get(); number != nullptr && number->ActiveSelf() != visible)
                number->SetActive(visible);
        if (i < _rightItems.size())
            if (engine::SceneObject* item = _rightItems[i].object.Get(); item != nullptr && item->ActiveSelf() != visible)
                item->SetActive(visible);
    }
}

} // namespace history
