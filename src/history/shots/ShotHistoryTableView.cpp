/*
 * Builds and runs a scrolling table of shots: a headings strip above a body in which frozen left
 * and right columns flank a values area that scrolls sideways. BuildLayout creates the objects and
 * listeners, so it comes before Init, which stores the collaborators, refreshes the headings and
 * passes on to UpdateView. UpdateView drops the old blocks, creates one per group and applies the
 * include flag. Changes of block height go through RelayoutBlocks, which sizes the columns and the
 * scrolled content and then culls rows by scroll position. Changed include flags are copied and
 * stored on workers, with a shared counter tracking the writes.
 */
#include "history/shots/ShotHistoryTableView.h"

#include "accounts/LoginManager.h"
#include "app/core/DeviceTypeUtility.h"
#include "app/core/ExtensionsMethods.h"
#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "app/threading/ThreadingUtilities.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "app/settings/UnitsLabelConverter.h"
#include "data/Activity.h"
#include "data/SessionAndActivityManager.h"
#include "data/Shot.h"
#include "data/ShotFlightDataConverter.h"
#include "data/mapper/TableAccess.h"
#include "engine/core/Engine.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/groups/SessionDataSort.h"
#include "history/shots/IShotHistoryGraphView.h"
#include "history/shots/ShotHistoryClubView.h"
#include "history/shots/ShotHistoryRowView.h"
#include "history/shots/ShotHistoryTableMetrics.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "simulation/clubs/ShotsDataLoad.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/controllers/ActivityContoller.h"
#include "simulation/range/RangeScene.h"

#include <array>
#include <string_view>

namespace history
{

namespace
{

namespace ui = app::ShellWidgets;
namespace metrics = ShotHistoryTableMetrics;

// Speed and Distance are resolved through UnitsConverter and so can change while the table lives;
// the other kinds map to a fixed key, and None to an empty label.
enum class HeadingUnit
{
    None,
    Speed,
    Distance,
    Degrees,
    Rpm,
    Seconds,
};

// The column decides both the cell's object name, by which UpdateUnitHeadings finds it again, and
// its horizontal slot. The order of the entries in kHeadings therefore does not set the order on
// screen.
struct Heading
{
    ShotHistoryColumn column;
    std::string_view key;
    HeadingUnit unit;
};

/// The column headings: a translation key and a unit.
constexpr std::array<Heading, kShotHistoryColumnCount> kHeadings{{
    {ShotHistoryColumn::BallSpeed, "ProfileHistory_BallSpeed", HeadingUnit::Speed},
    {ShotHistoryColumn::LaunchAngle, "ProfileHistory_Launch", HeadingUnit::Degrees},
    {ShotHistoryColumn::BackSpin, "ProfileHistory_Back", HeadingUnit::Rpm},
    {ShotHistoryColumn::SideSpin, "ProfileHistory_Side", HeadingUnit::Rpm},
    {ShotHistoryColumn::SideAngle, "ProfileHistory_LeftRight", HeadingUnit::Degrees},
    {ShotHistoryColumn::Offline, "ProfileHistory_Offline", HeadingUnit::Distance},
    {ShotHistoryColumn::Carry, "ProfileHistory_Carry", HeadingUnit::Distance},
    {ShotHistoryColumn::Roll, "ProfileHistory_Roll", HeadingUnit::Distance},
    {ShotHistoryColumn::Total, "ProfileHistory_Total", HeadingUnit::Distance},
    {ShotHistoryColumn::FlightTime, "ProfileHistory_Flight", HeadingUnit::Seconds},
    {ShotHistoryColumn::DescentAngle, "ProfileHistory_Descent", HeadingUnit::Degrees},
    {ShotHistoryColumn::Height, "ProfileHistory_Height", HeadingUnit::Distance},
    {ShotHistoryColumn::ClubSpeed, "ProfileHistory_ClubSpeed", HeadingUnit::Speed},
    {ShotHistoryColumn::Pti, "ProfileHistory_Smash", HeadingUnit::None},
    {ShotHistoryColumn::ClubPath, "ProfileHistory_Path", HeadingUnit::Degrees},
    {ShotHistoryColumn::VImpact, "ProfileHistory_VImpact", HeadingUnit::None},
    {ShotHistoryColumn::HImpact, "ProfileHistory_HImpact", HeadingUnit::None},
    {ShotHistoryColumn::AngleOfAttack, "ProfileHistory_AngleOfAttack", HeadingUnit::Degrees},
    {ShotHistoryColumn::DynamicLoft, "ProfileHistory_DynamicLoft", HeadingUnit::Degrees},
    {ShotHistoryColumn::SwingPath, "ProfileHistory_SwingPath", HeadingUnit::Degrees},
    {ShotHistoryColumn::FaceToPath3p, "ProfileHistory_FaceAngle", HeadingUnit::Degrees},
    {ShotHistoryColumn::FaceToPath, "ProfileHistory_FaceToPath", HeadingUnit::Degrees},
    {ShotHistoryColumn::VerticalImpact, "ProfileHistory_VerticalImpact", HeadingUnit::None},
    {ShotHistoryColumn::HorizontalImpact, "ProfileHistory_HorizontalImpact", HeadingUnit::None},
    {ShotHistoryColumn::FaceToTarget, "ProfileHistory_FaceToTarget", HeadingUnit::Degrees},
    {ShotHistoryColumn::ShotScore, "ProfileHistory_ShotScore", HeadingUnit::None},
}};

/// The translation key of a heading's unit; speeds and distances in the current units.
std::string UnitKey(HeadingUnit unit)
{
    const app::UnitsConverter& units = app::UnitsConverter::Instance();
    switch (unit)
    {
    case HeadingUnit::Speed:
        return units.GetUnitsKey(app::UnitsConverter::ImperialSpeedKey);
    case HeadingUnit::Distance:
        return units.GetUnitsKey(app::UnitsConverter::YardsAbbrKey);
    case HeadingUnit::Degrees:
        return ShotHistoryTableView::DegUnits;
    case HeadingUnit::Rpm:
        return ShotHistoryTableView::RPMUnits;
    case HeadingUnit::Seconds:
        return "ProfileHistory_Sec";
    case HeadingUnit::None:
        break;
    }
    // An empty key stands for "no unit" and is what SetUnitText tests for.
    return {};
}

// Localizes the unit label, or clears it when the heading has no unit, so that no translation is
// looked up for an empty key.
void SetUnitText(engine::Text& text, HeadingUnit unit)
{
    const std::string key = UnitKey(unit);
    if (key.empty())
        text.text.clear();
    else
        app::ExtensionsMethods::SetLocalizedText(text, key);
}

bool InRangeScene()
{
    // The range is recognised by the active scene's name, so the answer can change during a run;
    // UpdateView asks again on each rebuild.
    return engine::Engine::Instance().Scenes().ActiveScene().Name() == simulation::RangeScene::kName;
}

// The anchor (0, 1) is the parent's top left corner and y grows upwards, so anything lower down
// takes a negative y: a title at {0, -4} starts four units below the top.
engine::RectTransform& PlaceTopLeft(engine::SceneObject& object, engine::Vector2 position, engine::Vector2 size)
{
    return ui::Place(object, {0.0f, 1.0f}, position, size);
}

/// A rectangle stretched across its parent's width, `top` below the parent's top and `bottom`
/// above its bottom, with `left` and `right` left free.
engine::RectTransform& Band(engine::SceneObject& object, float left, float right, float top, float bottom)
{
    engine::RectTransform& rect = ui::Stretch(object);
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    // The anchors span the whole parent, so the size is given as what to take away from it. With a
    // centred pivot the middle must then move by half the difference of the margins: top 100 and
    // bottom 20 make the band 120 shorter and shift it by (20 - 100) / 2 = -40, which is
    // downwards.
    rect.sizeDelta = {-(left + right), -(top + bottom)};
    rect.anchoredPosition = {(left - right) / 2.0f, (bottom - top) / 2.0f};
    return rect;
}

/// Writes a detached copy of a record on a worker, so the main thread's record is never read
/// while it may change; the count tells when the writes are done.
template <typename Record>
void WriteOnWorker(const std::shared_ptr<Record>& record, std::shared_ptr<std::atomic<int>> pending,
                   std::string what)
{
    // The copy is made here on the calling thread, before any work is queued. Changes to the
    // record after this point are not part of this write.
    auto copy = std::make_shared<Record>(*record);
    // Counted before the work is queued, so a write that finishes at once cannot take the count
    // below zero, and the count does not read zero while this write is still outstanding.
    ++*pending;
    try
    {
        (void)app::ThreadingUtilities::Run(
            [copy, what]
            {
                const data::QueryStatus status = data::TableAccess::Update(*copy);
                // Update reports failure through its status, so it is turned into an exception
                // here to reach the error callback below.
                if (!status)
                    throw std::runtime_error("The " + what + " could not be stored: " + status.Error);
            },
            [pending] { --*pending; },
            [pending](std::exception_ptr error)
            {
                // A failed write is finished too, so it leaves the count as a successful one does;
                // the error is then logged and goes no further.
                --*pending;
                try
                {
                    // An exception_ptr cannot be read directly; rethrowing it is the way to get at
                    // the exception and its message.
                    std::rethrow_exception(error);
                }
                catch (const std::exception& exception)
                {
                    app::AppLog::LogException(exception);
                }
            });
    }
    catch (const std::exception& exception)
    {
        // Reached when Run itself throws. The count is taken back here, which relies on neither
        // callback being called for work that could not be started; otherwise it would drop twice.
        --*pending;
        app::AppLog::LogException(exception);
    }
}

} // namespace

// Call it once per table: a second call would build a second set of objects and overwrite the
// listener ids that OnDestroy needs. The listeners are added at the end, when the members they
// read have been filled.
void ShotHistoryTableView::BuildLayout()
{
    engine::SceneObject& area = Owner();

    // Toolbar: the extended-columns switch and, in the newer edition, the master include switch.
    engine::Image& toolbar = ui::Panel("Toolbar", area, ui::Surface());
    Band(toolbar.Owner(), 0.0f, 0.0f, 0.0f, 0.0f);
    ui::Place(toolbar.Owner(), {0.5f, 1.0f}, {0.0f, 0.0f}, {ui::kReferenceWidth, metrics::kToolbarHeight});
    engine::Toggle* extended =
        engine::DefaultControls::CreateToggle("ShowExtendedToggle", &toolbar.Owner(), "", {180.0f, 26.0f});
    ui::LocalizeCaption(*extended, "ProfileHistory_Extended");
    ui::Place(extended->Owner(), {0.0f, 0.5f}, {24.0f, 0.0f}, {180.0f, 26.0f});
    // Matches the initial value of _isExtendedEnabled, so the switch and the columns agree from
    // the start.
    extended->SetIsOnWithoutNotify(true);
    _showExtendedToggle = extended;
    engine::SceneObject& include = engine::DefaultControls::CreateRect("IncludeShotScore", &toolbar.Owner())->Owner();
    ui::Place(include, {1.0f, 0.5f}, {-24.0f, 0.0f}, {360.0f, 32.0f});
    engine::Text& includeLabel =
        ui::LocalizedLabel("Label", include, "ProfileHistory_IncludeInShotScore", 16, ui::TextSecondary());
    ui::Place(includeLabel.Owner(), {0.0f, 0.5f}, {0.0f, 0.0f}, {260.0f, 28.0f});
    engine::Slider* slider = engine::DefaultControls::CreateSlider("Switch", &include, {70.0f, 22.0f});
    ui::Place(slider->Owner(), {1.0f, 0.5f}, {0.0f, 0.0f}, {70.0f, 22.0f});
    slider->minValue = 0.0f;
    slider->maxValue = 1.0f;
    // Whole numbers between 0 and 1 make the slider a two-state switch. Code that reads it treats
    // 1 or more as on.
    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(1.0f);
    _removeIncludeShotScoreToggle = slider;

    const float top = metrics::kToolbarHeight;
    // The corner above the left column and the headings row.
    engine::Image& corner = ui::Panel("Corner", area, ui::SurfaceRaised());
    PlaceTopLeft(corner.Owner(), {0.0f, -top}, {metrics::kLeftColumnWidth, metrics::kHeadingHeight});
    engine::Text& cornerText = ui::Label("Text", corner.Owner(), "#", 16, ui::TextSecondary());
    cornerText.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(cornerText.Owner());

    engine::Image& headings = ui::Panel("Headings", area, ui::SurfaceRaised());
    Band(headings.Owner(), metrics::kLeftColumnWidth, metrics::kRightColumnWidth, top, 0.0f);
    engine::RectTransform& headingsRect = *headings.Owner().GetComponent<engine::RectTransform>();
    // Band stretches in both directions, but the strip needs a fixed height, so both anchors move
    // to the parent's top edge. The width still follows the parent.
    headingsRect.anchorMin = {0.0f, 1.0f};
    headingsRect.anchorMax = {1.0f, 1.0f};
    headingsRect.sizeDelta = {-(metrics::kLeftColumnWidth + metrics::kRightColumnWidth), metrics::kHeadingHeight};
    // The strip's centre sits midway between the two side columns and half a heading height below
    // the toolbar. With a left column of 100 and a right one of 60, the strip is 160 narrower than
    // its parent and its centre moves (100 - 60) / 2 = 20 to the right.
    headingsRect.anchoredPosition = {(metrics::kLeftColumnWidth - metrics::kRightColumnWidth) / 2.0f,
                                     -top - metrics::kHeadingHeight / 2.0f};
    // The content below is as wide as all the value columns together and slides sideways, so it
    // has to be clipped or it would run over the corner and the delete heading.
    headings.Owner().AddComponent<engine::RectMask2D>();
    engine::SceneObject& headingContent = engine::DefaultControls::CreateRect("Content", &headings.Owner())->Owner();
    PlaceTopLeft(headingContent, {0.0f, 0.0f}, {metrics::ValuesWidth(true), metrics::kHeadingHeight});
    _headingContent = &headingContent;
    for (const Heading& heading : kHeadings)
    {
        // The slot comes from DisplayIndex and not from the loop, so a column with display index 3
        // starts three cell widths from the left wherever it stands in kHeadings.
        const float x = metrics::kCellWidth * static_cast<float>(metrics::DisplayIndex(heading.column));
        engine::SceneObject& cell =
            engine::DefaultControls::CreateRect(std::string("Heading_") + std::string(ShotHistoryColumnName(heading.column)),
                                                &headingContent)
                ->Owner();
        PlaceTopLeft(cell, {x, 0.0f}, {metrics::kCellWidth, metrics::kHeadingHeight});
        engine::Text& title = ui::LocalizedLabel("Title", cell, heading.key, 14, ui::TextPrimary());
        title.alignment = engine::TextAnchor::MiddleCenter;
        PlaceTopLeft(title.Owner(), {0.0f, -4.0f}, {metrics::kCellWidth, 24.0f});
        engine::Text& unit = ui::Label("Units", cell, "", 12, ui::TextSecondary());
        SetUnitText(unit, heading.unit);
        unit.alignment = engine::TextAnchor::MiddleCenter;
        PlaceTopLeft(unit.Owner(), {0.0f, -28.0f}, {metrics::kCellWidth, 20.0f});
        // Only labels that depend on the chosen units get a converter; degrees, rpm and seconds
        // read the same in either system.
        if (heading.unit == HeadingUnit::Speed)
            app::UnitsLabelConverter::Attach(unit, "MPH");
        else if (heading.unit == HeadingUnit::Distance)
            app::UnitsLabelConverter::Attach(unit, "YD");
        // The two spin headings are kept by reference because UpdateSpinHeadings gives them other
        // texts when the spin axis is shown.
        if (heading.column == ShotHistoryColumn::BackSpin)
        {
            _backSpinHeader = &title;
            _backSpinHeaderUnits = &unit;
        }
        if (heading.column == ShotHistoryColumn::SideSpin)
        {
            _sideSpinHeader = &title;
            _sideSpinHeaderUnits = &unit;
        }
        // Collected so that SetExtendedColumns can switch these cells on and off together.
        if (metrics::IsExtended(heading.column))
            _extendedHeadings.emplace_back(&cell);
    }
    engine::Image& deleteHeading = ui::Panel("DeleteHeading", area, ui::SurfaceRaised());
    ui::Place(deleteHeading.Owner(), {1.0f, 1.0f}, {0.0f, -top}, {metrics::kRightColumnWidth, metrics::kHeadingHeight});
    // UpdateView shows the headings in this list in the range scene and hides them elsewhere.
    _deleteHeaders.emplace_back(&deleteHeading.Owner());

    // The body: one vertical scroll over the three columns; the values scroll sideways inside it.
    engine::ScrollRect* body = engine::DefaultControls::CreateScrollView("Body", &area, {100.0f, 100.0f});
    Band(body->Owner(), 0.0f, 0.0f, top + metrics::kHeadingHeight, 0.0f);
    body->horizontal = false;
    body->vertical = true;
    _bodyScroll = body;
    if (auto* background = body->Owner().GetComponent<engine::Image>())
        background->color = ui::Background();
    engine::RectTransform* bodyContent = body->content.Get();
    bodyContent->anchorMin = {0.0f, 1.0f};
    bodyContent->anchorMax = {1.0f, 1.0f};
    // A pivot at the top keeps the first block in place while the content grows downwards. The
    // height starts at zero and is set by RelayoutBlocks.
    bodyContent->pivot = {0.0f, 1.0f};
    bodyContent->sizeDelta = {0.0f, 0.0f};
    bodyContent->anchoredPosition = {0.0f, 0.0f};
    engine::SceneObject& content = bodyContent->Owner();

    engine::SceneObject& left = engine::DefaultControls::CreateRect("Left", &content)->Owner();
    // The side columns lie inside the body's content, so they scroll vertically with the values
    // but stay put when the values scroll sideways. Their height stays zero until RelayoutBlocks
    // runs.
    PlaceTopLeft(left, {0.0f, 0.0f}, {metrics::kLeftColumnWidth, 0.0f});
    _leftColumn = &left;
    engine::SceneObject& right = engine::DefaultControls::CreateRect("Right", &content)->Owner();
    ui::Place(right, {1.0f, 1.0f}, {0.0f, 0.0f}, {metrics::kRightColumnWidth, 0.0f});
    _rightColumn = &right;
    engine::ScrollRect* values = engine::DefaultControls::CreateScrollView("Values", &content, {100.0f, 100.0f});
    values->horizontal = true;
    values->vertical = false;
    engine::RectTransform& valuesRect = *values->Owner().GetComponent<engine::RectTransform>();
    valuesRect.anchorMin = {0.0f, 0.0f};
    valuesRect.anchorMax = {1.0f, 1.0f};
    // With the pivot at the top left, the position is simply the left column's width, without the
    // half-difference needed in Band. The vertical anchors make this view as tall as the body's
    // content.
    valuesRect.pivot = {0.0f, 1.0f};
    valuesRect.sizeDelta = {-(metrics::kLeftColumnWidth + metrics::kRightColumnWidth), 0.0f};
    valuesRect.anchoredPosition = {metrics::kLeftColumnWidth, 0.0f};
    // Vertical movement belongs to the body alone, and this view is always as tall as its content,
    // so a second vertical bar would have nothing to do.
    if (engine::SceneObject* bar = values->Owner().FindChild("Scrollbar Vertical"))
        bar->SetActive(false);
    if (auto* background = values->Owner().GetComponent<engine::Image>())
        background->color = ui::Background();
    engine::RectTransform* valuesContent = values->content.Get();
    // Anchored to a single point and not stretched, so the content keeps its own width and can be
    // wider than the view, which is what makes it scroll sideways.
    valuesContent->anchorMin = {0.0f, 1.0f};
    valuesContent->anchorMax = {0.0f, 1.0f};
    valuesContent->pivot = {0.0f, 1.0f};
    valuesContent->sizeDelta = {metrics::ValuesWidth(true), 0.0f};
    valuesContent->anchoredPosition = {0.0f, 0.0f};
    _valuesScroll = values;
    // Blocks are created under the scrolled content and not under the scroll view itself, so that
    // they move with it.
    _blockParent = &valuesContent->Owner();

    // The listeners hold a reference that is checked on every call instead of a bare this, so an
    // event that arrives after the table is gone does nothing.
    const auto self = engine::Ref<ShotHistoryTableView>(this);
    _includeListener = slider->onValueChanged.AddListener(
        [self](float value)
        {
            if (ShotHistoryTableView* live = self.Get())
                live->IncludedAllSectionShotScore(value >= 1.0f);
        });
    _extendedListener = extended->onValueChanged.AddListener(
        [self](bool isOn)
        {
            if (ShotHistoryTableView* live = self.Get())
                live->SetExtendedColumns(isOn);
        });
    _bodyScrollListener = body->onValueChanged.AddListener(
        [self](engine::Vector2)
        {
            if (ShotHistoryTableView* live = self.Get())
                live->UpdateVisibleRows();
        });
    // The headings follow the values sideways and keep their own vertical place.
    _scrollListener = values->onValueChanged.AddListener(
        [self](engine::Vector2)
        {
            ShotHistoryTableView* live = self.Get();
            if (live == nullptr)
                return;
            const engine::ScrollRect* scroll = live->_valuesScroll.Get();
            engine::SceneObject* content = live->_headingContent.Get();
            if (scroll == nullptr || content == nullptr || scroll->content.Get() == nullptr)
                return;
            if (auto* rect = content->GetComponent<engine::RectTransform>())
                rect->anchoredPosition = {scroll->content->anchoredPosition.x, rect->anchoredPosition.y};
        });
}

// An id of zero means that nothing is attached, either because BuildLayout has not run or because
// this table is a copy. The controls may be destroyed before the table, so each one is checked
// before its listener is removed.
void ShotHistoryTableView::OnDestroy()
{
    if (engine::Slider* slider = _removeIncludeShotScoreToggle.Get(); slider != nullptr && _includeListener != 0)
        slider->onValueChanged.RemoveListener(_includeListener);
    if (engine::Toggle* toggle = _showExtendedToggle.Get(); toggle != nullptr && _extendedListener != 0)
        toggle->onValueChanged.RemoveListener(_extendedListener);
    if (engine::ScrollRect* scroll = _valuesScroll.Get(); scroll != nullptr && _scrollListener != 0)
        scroll->onValueChanged.RemoveListener(_scrollListener);
    if (engine::ScrollRect* scroll = _bodyScroll.Get(); scroll != nullptr && _bodyScrollListener != 0)
        scroll->onValueChanged.RemoveListener(_bodyScrollListener);
    _includeListener = _extendedListener = _scrollListener = _bodyScrollListener = 0;
}

// Works on a copied table and points its references at the copied objects. A new Ref member that
// refers to an object of the layout must be added here too, or the copy would go on changing the
// source table's object.
void ShotHistoryTableView::RemapReferences(const engine::CloneMap& map)
{
    _blockParent = map.Remap(_blockParent);
    _leftColumn = map.Remap(_leftColumn);
    _rightColumn = map.Remap(_rightColumn);
    for (auto& header : _deleteHeaders)
        header = map.Remap(header);
    for (auto& heading : _extendedHeadings)
        heading = map.Remap(heading);
    _backSpinHeader = map.Remap(_backSpinHeader);
    _backSpinHeaderUnits = map.Remap(_backSpinHeaderUnits);
    _sideSpinHeader = map.Remap(_sideSpinHeader);
    _sideSpinHeaderUnits = map.Remap(_sideSpinHeaderUnits);
    _removeIncludeShotScoreToggle = map.Remap(_removeIncludeShotScoreToggle);
    _showExtendedToggle = map.Remap(_showExtendedToggle);
    _bodyScroll = map.Remap(_bodyScroll);
    _valuesScroll = map.Remap(_valuesScroll);
    _headingContent = map.Remap(_headingContent);
    // The copy starts without blocks and gets its own from the next UpdateView. Keeping the
    // entries would let its ClearView destroy the source table's blocks.
    _clubItems.clear();
    // These ids were given out for the source table's subscriptions, so the copy must not use them
    // in OnDestroy.
    _includeListener = _extendedListener = _scrollListener = _bodyScrollListener = 0;
    // The copied pointer would share the source table's counter, and PendingWrites would then mix
    // the writes of both tables.
    _pendingWrites = std::make_shared<std::atomic<int>>(0);
}

void ShotHistoryTableView::Init(IShotHistoryGraphView* graphView, SessionGroups* globalSortedData,
                                simulation::ActivityContoller* activityContoller, hud::GameUIHolder* gameUiHolder,
                                bool isIncludeShotScore)
{
    // The collaborators are stored first because UpdateSpinHeadings reads the UI holder and
    // UpdateView passes it on to the blocks together with the activity controller. The table does
    // not own them, so they must stay alive until another Init replaces them or the table goes.
    _graphView = graphView;
    _activityContoller = activityContoller;
    _gameUiHolder = gameUiHolder;
    UpdateUnitHeadings();
    UpdateSpinHeadings();
    UpdateView(globalSortedData, isIncludeShotScore);
}

void ShotHistoryTableView::UpdateUnitHeadings()
{
    engine::SceneObject* content = _headingContent.Get();
    if (content == nullptr)
        return;
    for (const Heading& heading : kHeadings)
    {
        // Headings with fixed units are skipped, which also leaves the side spin unit to
        // UpdateSpinHeadings.
        if (heading.unit != HeadingUnit::Speed && heading.unit != HeadingUnit::Distance)
            continue;
        // The path must match the names given in BuildLayout, for example "Heading_" plus the
        // column name, then "/Units". If the names drift apart, the lookup finds nothing and the
        // label silently keeps its old unit.
        const std::string path = "Heading_" + std::string(ShotHistoryColumnName(heading.column)) + "/Units";
        if (engine::SceneObject* units = content->FindChild(path))
            if (auto* text = units->GetComponent<engine::Text>())
                SetUnitText(*text, heading.unit);
    }
}

// The back and side spin columns can stand for total spin and spin axis instead. Without a UI
// holder or its settings, the headings keep the text they have.
void ShotHistoryTableView::UpdateSpinHeadings()
{
    const hud::GameSettings* settings = _gameUiHolder != nullptr ? _gameUiHolder->GameSettingsView() : nullptr;
    if (settings == nullptr)
        return;
    // With the spin axis active, the side heading changes from rpm to degrees. The back heading
    // changes only its title, since back spin and total spin are both in rpm.
    const bool spinAxis = settings->IsSpinAxisActive();
    const auto set = [](const engine::Ref<engine::Text>& text, std::string_view key)
    {
        if (engine::Text* live = text.Get())
            app::ExtensionsMethods::SetLocalizedText(*live, key);
    };
    set(_backSpinHeader, spinAxis ? TotalSpinHeaderName : BackSpinHeaderName);
    set(_sideSpinHeader, spinAxis ? SpinAxisHeaderName : SideHeaderName);
    set(_sideSpinHeaderUnits, spinAxis ? DegUnits : RPMUnits);
}

void ShotHistoryTableView::UpdateView(SessionGroups* globalSortedData, bool isIncludeShotScore)
{
    // Must come before the next assignment, because ClearView also sets _globalSortedData to null.
    ClearView();
    _globalSortedData = globalSortedData;
    const bool inRange = InRangeScene();
    for (const auto& header : _deleteHeaders)
        if (engine::SceneObject* live = header.Get())
            live->SetActive(inRange);
    if (engine::SceneObject* right = _rightColumn.Get())
        right->SetActive(inRange);
    // The master switch: newer edition, signed-in users only.
    if (engine::Slider* slider = _removeIncludeShotScoreToggle.Get())
        if (engine::SceneObject* holder = slider->Owner().Parent())
            holder->SetActive(!(inRange && app::DeviceTypeUtility::IsOriginalMorvane()) &&
                              accounts::LoginManager::IsUserLoggedIn());
    engine::SceneObject* values = _blockParent.Get();
    engine::SceneObject* left = _leftColumn.Get();
    engine::SceneObject* right = _rightColumn.Get();
    // A block spreads over all three columns, so without any one of them no block is created. A
    // null group list gives an empty table.
    if (globalSortedData != nullptr && values != nullptr && left != nullptr && right != nullptr)
    {
        int index = 0;
        for (const auto& group : *globalSortedData)
        {
            ShotHistoryClubView* block =
                ShotHistoryClubView::Create(*values, *left, *right, "Block" + std::to_string(index++));
            // Each new block takes over the table's current choice, so a rebuild does not bring
            // back extended columns the user has hidden.
            block->SetExtendedColumns(_isExtendedEnabled);
            // The block is handed a plain pointer while the group list keeps ownership, so the
            // groups have to outlive the blocks made from them.
            block->InitItem(this, this, group.get(), _activityContoller, _gameUiHolder);
            _clubItems.emplace_back(block);
        }
    }
    RelayoutBlocks();
    // The include switch is hidden in this case, so neither the slider nor the stored flag is
    // touched.
    if (inRange && app::DeviceTypeUtility::IsOriginalMorvane())
        return;
    // The running activity's own flag takes precedence; the argument counts only when there is no
    // activity controller.
    const bool include = _activityContoller != nullptr ? _activityContoller->GetInludeShotScore() : isIncludeShotScore;
    // Set without notifying, since the listener would call IncludedAllSectionShotScore and the
    // direct call below would then be the second one.
    if (engine::Slider* slider = _removeIncludeShotScoreToggle.Get())
        slider->SetValueWithoutNotify(include ? 1.0f : 0.0f);
    IncludedAllSectionShotScore(include);
}

void ShotHistoryTableView::ClearView()
{
    for (const auto& block : _clubItems)
        if (ShotHistoryClubView* live = block.Get())
        {
            // Rows are deselected while their block still exists, so this has to come before
            // Destroy.
            for (ShotHistoryRowView* row : live->ShotRows())
                row->DeselectRow();
            if (ShotHistoryRowView* avg = live->AverageRow())
                avg->DeselectRow();
            // Switched off at once, so the old block is out of sight whatever the moment at which
            // its destruction takes effect.
            live->Owner().SetActive(false);
            // The block's parts in the frozen columns are objects of their own, so hiding the
            // block's main object does not hide them.
            if (engine::SceneObject* leftPart = live->_shotHistoryLeftRowItem.Get())
                leftPart->SetActive(false);
            if (engine::SceneObject* rightPart = live->_shotHistoryRightRowItem.Get())
                rightPart->SetActive(false);
            engine::Destroy(&live->Owner());
        }
    _clubItems.clear();
    _globalSortedData = nullptr;
}

void ShotHistoryTableView::IncludedAllSectionShotScore(bool isInclude)
{
    if (accounts::LoginManager::IsUserLoggedIn())
    {
        const std::shared_ptr<data::Activity> current = data::SessionAndActivityManager::Instance().GetCurrentActivity();
        // Only the collected targets are forgotten here: the flag itself is changed by the save
        // below, which writes only when the flag differs.
        if (current != nullptr && current->IsIncludeShotScore != isInclude)
            simulation::ShotsDataLoad::GetInstance().ClearDictionary();
    }
    // Runs even when the flag is unchanged or nobody is signed in, because UpdateView relies on it
    // to bring newly created blocks into the right state.
    for (ShotHistoryClubView* block : ClubItems())
        block->ToggleIncludeAllShotScore(isInclude);
    if (_activityContoller != nullptr)
    {
        // A false result means there is nothing to store, so a rebuild that applies the same flag
        // again causes no write. With a controller present, the stored activity below is left
        // alone.
        if (_activityContoller->SetIncludeShotScore(isInclude))
            SaveActivityInclude(_activityContoller->CurrentActivity());
        return;
    }
    // Outside the range the switch belongs to the stored activity shown.
    data::Activity* stored = _storedActivity.get();
    // The comparison keeps a mere rebuild from marking the activity as changed; only a real switch
    // by a signed-in user goes on.
    if (stored == nullptr || !accounts::LoginManager::IsUserLoggedIn() || stored->IsIncludeShotScore == isInclude)
        return;
    // All four fields are set before the save, because the save copies the record straight away
    // and later changes would be missing from the database.
    stored->IsIncludeShotScore = isInclude;
    stored->IsDirty = true;
    stored->IsSynchronized = false;
    stored->IsReadyToBeSynchronized = true;
    SaveActivityInclude(_storedActivity);
}

void ShotHistoryTableView::SaveActivityInclude(const std::shared_ptr<data::Activity>& activity)
{
    if (activity == nullptr)
        return;
    WriteOnWorker(activity, _pendingWrites, "activity " + std::to_string(activity->Id));
}

void ShotHistoryTableView::SaveShotIncludeShotScore(const std::shared_ptr<simulation::TFlightData>& flight)
{
    // Only a signed-in user with a running activity can store a shot's flag; otherwise the call
    // returns without doing anything.
    if (flight == nullptr || _activityContoller == nullptr || !accounts::LoginManager::IsUserLoggedIn())
        return;
    std::shared_ptr<data::Shot> shot;
    try
    {
        shot = data::Converters::ShotFlightDataConverter().Convert(*flight);
    }
    catch (const std::exception& exception)
    {
        // A flight that cannot be converted is logged and skipped, so nothing is written and the
        // caller sees no exception.
        app::AppLog::LogException(exception);
        return;
    }
    if (shot == nullptr)
        return;
    shot->IsIncludeShotScore = flight->isIncludeShotScore;
    shot->IsDirty = true;
    // Comes before the write, which copies the shot at once, so that any change made to the shot
    // here is stored as well.
    _activityContoller->ResyncShot(*shot);
    WriteOnWorker(shot, _pendingWrites, "shot " + std::to_string(shot->Id));
}

// Takes the state from the slider itself and follows the same path as its listener; without a
// slider nothing happens.
void ShotHistoryTableView::OnRemoveIncludeShotScore()
{
    if (engine::Slider* slider = _removeIncludeShotScoreToggle.Get())
        IncludedAllSectionShotScore(slider->Value() >= 1.0f);
}

bool ShotHistoryTableView::IsIncludeAllOn() const
{
    const engine::Slider* slider = _removeIncludeShotScoreToggle.Get();
    return slider != nullptr && slider->Value() >= 1.0f;
}

bool ShotHistoryTableView::IsIncludeSwitchShown() const
{
    const engine::Slider* slider = _removeIncludeShotScoreToggle.Get();
    // Asks about the whole hierarchy because UpdateView hides the slider's parent and not the
    // slider. The result is therefore also false while the table itself is hidden.
    return slider != nullptr && slider->Owner().ActiveInHierarchy();
}

// A momentary reading: activity and shot writes share the counter, and failed writes leave it too.
int ShotHistoryTableView::PendingWrites() const { return _pendingWrites->load(); }

void ShotHistoryTableView::SetExtendedColumns(bool shown)
{
    _isExtendedEnabled = shown;
    for (const auto& heading : _extendedHeadings)
        if (engine::SceneObject* live = heading.Get())
            live->SetActive(shown);
    for (ShotHistoryClubView* block : ClubItems())
        block->SetExtendedColumns(shown);
    // The content shrinks with the hidden columns, so sideways scrolling ends at the last column
    // shown. The height is kept because it belongs to RelayoutBlocks.
    if (engine::ScrollRect* values = _valuesScroll.Get())
        if (engine::RectTransform* content = values->content.Get())
            content->sizeDelta = {metrics::ValuesWidth(shown), content->sizeDelta.y};
}

void ShotHistoryTableView::RelayoutBlocks()
{
    // Running distance from the top of the content. Blocks of height 200 and 150 are placed at 0
    // and 200, and the columns and the content all become 350 high; with no blocks the height is
    // 0.
    float y = 0.0f;
    for (ShotHistoryClubView* block : ClubItems())
    {
        block->PlaceAt(y);
        y += block->Height();
    }
    // The three columns are siblings that share the same rows, so they must have equal heights for
    // the parts of a block to stay level.
    for (engine::SceneObject* column : {_leftColumn.Get(), _rightColumn.Get(), _blockParent.Get()})
        if (column != nullptr)
            if (auto* rect = column->GetComponent<engine::RectTransform>())
                rect->sizeDelta = {rect->sizeDelta.x, y};
    if (engine::ScrollRect* body = _bodyScroll.Get())
        if (engine::RectTransform* content = body->content.Get())
            content->sizeDelta = {content->sizeDelta.x, y};
    // Moving the blocks changes which rows lie in view even though the scroll position has not
    // moved, so the culling has to be done again.
    UpdateVisibleRows();
}

void ShotHistoryTableView::UpdateVisibleRows()
{
    // The body's visible height in the reference layout, and a margin of rows either side so a
    // fast scroll never shows an empty band for a frame.
    constexpr float kViewHeight =
        ui::kReferenceHeight - 76.0f - metrics::kToolbarHeight - metrics::kHeadingHeight;
    constexpr float kMargin = metrics::kRowHeight * 8.0f;
    // The content's y is 0 at the top of the list and grows as the list scrolls down. It stays 0
    // here if the scroll view or its content is missing.
    float offset = 0.0f;
    if (const engine::ScrollRect* body = _bodyScroll.Get())
        if (const engine::RectTransform* content = body->content.Get())
            offset = content->anchoredPosition.y;
    // With rows 30 high the margin is 240, so in a view 600 high an offset of 500 gives the range
    // 260 to 1340. Near the top the lower bound is negative, which simply lies above the first
    // row.
    for (ShotHistoryClubView* block : ClubItems())
        block->CullRows(offset - kMargin, offset + kViewHeight + kMargin);
}

// The layout is brought up to date before the event is raised, so listeners find the blocks
// already in their new places.
void ShotHistoryTableView::OnBlockChanged()
{
    RelayoutBlocks();
    OnGroupsChanged.Invoke();
}

void ShotHistoryTableView::ScrollTo(float horizontal, float vertical)
{
    if (engine::ScrollRect* values = _valuesScroll.Get())
        values->SetHorizontalNormalizedPosition(horizontal);
    if (engine::ScrollRect* body = _bodyScroll.Get())
        body->SetVerticalNormalizedPosition(vertical);
}

void ShotHistoryTableView::OnShotSelected(bool isSelected, ShotHistoryRowView& rowView)
{
    // The graph view is optional; without one the selection change is simply not passed on.
    if (_graphView != nullptr)
        _graphView->OnShotSelected(isSelected, rowView);
}

// Only passes the shot on to the event's listeners. The table's own layout follows separately,
// when OnBlockChanged is called.
void ShotHistoryTableView::OnShotDeleted(simulation::TFlightData& flightData) { OnShotDeletedEvent.Invoke(flightData); }

// Leaves out blocks that no longer exist and returns a new list, so a caller's loop is not
// disturbed if _clubItems changes meanwhile. The pointers are valid only as long as the blocks
// live, so they should not be kept.
std::vector<ShotHistoryClubView*> ShotHistoryTableView::ClubItems() const
{
    std::vector<ShotHistoryClubView*> blocks;
    for (const auto& block : _clubItems)
        if (ShotHistoryClubView* live = block.Get())
            blocks.push_back(live);
    return blocks;
}

// Unlike ClubItems, this leaves out blocks that are not shown, so the result can hold fewer rows
// than the group list has shots.
std::vector<ShotHistoryRowView*> ShotHistoryTableView::ShotRows() const
{
    std::vector<ShotHistoryRowView*> rows;
    for (ShotHistoryClubView* block : ClubItems())
        if (block->IsShown())
            for (ShotHistoryRowView* row : block->ShotRows())
                rows.push_back(row);
    return rows;
}

std::vector<ShotHistoryRowView*> ShotHistoryTableView::AverageRows() const
{
    std::vector<ShotHistoryRowView*> rows;
    // A block without an average row adds nothing, so positions in this list need not match those
    // in ClubItems.
    for (ShotHistoryClubView* block : ClubItems())
        if (ShotHistoryRowView* row = block->AverageRow(); row != nullptr && block->IsShown())
            rows.push_back(row);
    return rows;
}

} // namespace history
