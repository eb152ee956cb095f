/*
 * Turns the rows selected in the shot history into pairs of flight curves and one dispersion
 * ellipse per group. Init lends the view a group list; a selection then updates the group's
 * dispersion sets and creates, shows or hides the row's curves. Average paths are cached by club
 * key and checked against the group's present shots before CurrentAveragePath reuses them. Curves
 * are cached per row and outlive a deselection, so rows destroyed meanwhile must be weeded out
 * first. Ellipses are drawn separately, when the tab is enabled, the groups change or the
 * dispersion toggle moves.
 */
#include "history/shots/graph/ShotHistoryGraphView.h"

#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/drawing/EllipseImage.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "games/practice/free/ShotsDispersionData.h"
#include "history/groups/SessionDataSort.h"
#include "history/shots/ShotHistoryRowView.h"
#include "history/shots/graph/GraphColors.h"
#include "history/shots/graph/SelectedShotsGraphView.h"
#include "hud/GameSettings.h"
#include "hud/views/SwingTypes.h"
#include "simulation/flight/GenerateTrajectoryService.h"
#include "simulation/flight/TFlightData.h"

#include <algorithm>
#include <chrono>

namespace history
{

namespace
{

// The result serves as a snapshot of the group's membership: CurrentAveragePath compares the
// addresses in order and does not dereference them, so a snapshot may hold pointers to shots that
// have since been freed.
std::vector<const simulation::TFlightData*> ShotsOf(const SessionDataSort& group)
{
    std::vector<const simulation::TFlightData*> shots;
    shots.reserve(group.dataListTFlightData.size());
    for (const auto& shot : group.dataListTFlightData)
        shots.push_back(shot.get());
    return shots;
}

/// The dispersion set holds exactly the group's shots, in group order.
bool HoldsShotsOf(const games::ShotsDispersionData& set, const SessionDataSort& group)
{
    const auto& held = set.Shots();
    // The size check comes first so that the loop below can index both lists with the same i.
    if (held.size() != group.dataListTFlightData.size())
        return false;
    for (std::size_t i = 0; i < held.size(); ++i)
        if (held[i].get() != group.dataListTFlightData[i].get())
            return false;
    return true;
}

// Turns a raw shot address back into the group's own shared pointer, which a dispersion set needs
// to hold the shot. Null means the group no longer lists the shot, and the caller then adds
// nothing.
SessionDataSort::FlightPtr SharedShot(const SessionDataSort& group, const simulation::TFlightData* shot)
{
    for (const auto& held : group.dataListTFlightData)
        if (held.get() == shot)
            return held;
    return nullptr;
}

} // namespace

// ---- keys and geometry ----------------------------------------------------------------------

std::string ShotHistoryGraphView::GetClubKey(const simulation::ClubInfo& club, int swingType,
                                             const std::string& eventPlayer)
{
    std::string key = club.UniqueId() + eventPlayer;
    const auto type = static_cast<hud::SwingTypes>(swingType);
    // A full swing adds no suffix, so its key is just the club id and player name run together.
    // Half and three-quarter swings end in " SWING)", other types in the bare name and ")".
    if (type != hud::SwingTypes::Full)
    {
        key += " (" + hud::SwingTypesExtensions::GetSwingTypeString(type);
        if (type == hud::SwingTypes::Half || type == hud::SwingTypes::ThreeQuarters)
            key += " SWING";
        key += ")";
    }
    return key;
}

app::EllipseData ShotHistoryGraphView::MakeEllipseData(float imageWidth, float aYards, float bYards,
                                                       float angleDegrees, engine::Vector2 centreYards,
                                                       simulation::Color32 clubColor)
{
    const app::UnitsConverter& units = app::UnitsConverter::Instance();
    // Pixels per distance unit. An image 700 pixels wide gives 700 / 350 = 2, so a semi-axis of 10
    // units becomes 20 pixels.
    const float s = imageWidth / kMaxDistance;
    const float a = s * units.GetDistance(aYards);
    const float b = s * units.GetDistance(bYards);
    // The ellipse angle is measured from the lateral axis; in the image distance runs along x.
    const float rotation = 270.0f - angleDegrees;
    // Image coordinates are relative to the image's middle, hence the half width taken off. At 700
    // pixels, a centre 175 units downrange gives 2 * 175 - 350 = 0, the middle, and the tee at 0
    // gives -350, the left edge.
    const float x = s * units.GetDistance(centreYards.y) - imageWidth / 2.0f;
    // The tee's lateral offset is removed in yards, before the unit conversion, because
    // kTeeLateralYards is in yards. The sign flips, so a centre with a larger lateral coordinate
    // than the tee lands at negative y.
    const float y = -s * units.GetDistance(centreYards.x - kTeeLateralYards);
    app::EllipseData ellipse(a, b, rotation, {x, y});
    engine::Color colour = ToColor(clubColor);
    // Replaces whatever alpha the club colour had, so that overlapping ellipses and the curves
    // under them stay visible.
    colour.a = kEllipseAlpha;
    ellipse.SetEllipseColor(colour);
    return ellipse;
}

app::EllipseData ShotHistoryGraphView::GetEllipseData(bool isTotal, simulation::Color32 clubColor,
                                                      games::ShotsDispersionData& dispData) const
{
    const app::EllipseImage* image = _ellipseImage.Get();
    // Without an image the width is 0, which makes the scale 0 and collapses the axes and the
    // centre to 0 instead of failing.
    const float width = image != nullptr ? image->Width() : 0.0f;
    if (isTotal)
        return MakeEllipseData(width, dispData.EllipseTotalAYards(), dispData.EllipseTotalBYards(),
                               dispData.EllipseTotalAngle(), dispData.EllipseTotalCenterPoint(), clubColor);
    return MakeEllipseData(width, dispData.EllipseCarryAYards(), dispData.EllipseCarryBYards(),
                           dispData.EllipseCarryAngle(), dispData.EllipseCarryCenterPoint(), clubColor);
}

// ---- building and clearing ------------------------------------------------------------------

void ShotHistoryGraphView::Init(SessionGroups* globalSortedData, bool storedShots)
{
    _globalSortedData = globalSortedData;
    _storedShots = storedShots;
    // Cached averages depend on both the list and the storedShots mode, as StoreAveragePath builds
    // them differently in each, so none may carry over.
    _averageTrajectories.clear();

    if (SelectedShotsGraphView* panels = _selectedShotsView.Get())
        panels->OnGraphShotSelectedAction = [this](bool selected, ShotHistoryRowView* row)
        { OnGraphShotSelected(selected, row); };
    // A repeated Init must not add a second listener, or one toggle change would draw twice. An id
    // of 0 stands for not subscribed.
    if (engine::Toggle* toggle = _showDispersionToggle.Get(); toggle != nullptr && _dispersionToggleSubscription == 0)
        _dispersionToggleSubscription =
            toggle->onValueChanged.AddListener([this](bool) { DrawDispersionEllipses(true); });
}

void ShotHistoryGraphView::ClearView()
{
    if (SelectedShotsGraphView* panels = _selectedShotsView.Get())
        panels->ClearView();
    // The entries hold only references to scene objects, so the curves have to be destroyed before
    // the list is cleared; clearing alone would leave them in the scene with nothing pointing to
    // them.
    for (const RowCurves& entry : _graphCurveObjs)
        entry.curves.Destroy();
    _graphCurveObjs.clear();
    _averageTrajectories.clear();
    _drawnEllipses.clear();
    if (app::EllipseImage* image = _ellipseImage.Get())
    {
        image->Clear();
        image->Owner().SetActive(false);
    }
    // From here until the next Init, FindGroup returns null and no ellipse is drawn, so the owner
    // may release the list.
    _globalSortedData = nullptr;
}

// Compares addresses only and never reads through the argument, so it can be asked about a cached
// group pointer whose group has already been freed.
bool ShotHistoryGraphView::HoldsGroup(const SessionDataSort* group) const
{
    if (_globalSortedData == nullptr || group == nullptr)
        return false;
    return std::any_of(_globalSortedData->begin(), _globalSortedData->end(),
                       [group](const auto& held) { return held.get() == group; });
}

void ShotHistoryGraphView::StoreAveragePath(const SessionDataSort& group)
{
    const std::string key = GetClubKey(group.clubInfo, group.swingType, group.eventPlayer);
    // Two groups with one key: the first keeps it.
    if (std::any_of(_averageTrajectories.begin(), _averageTrajectories.end(),
                    [&key](const AverageTrajectory& held) { return held.key == key; }))
        return;
    AverageTrajectory average;
    average.key = key;
    average.group = &group;
    // Recorded before any simulation so that CurrentAveragePath can later tell whether a shot was
    // added, removed or reordered.
    average.shots = ShotsOf(group);
    const auto started = std::chrono::steady_clock::now();
    std::size_t simulated = 0;
    simulation::TFlightTrajectory trajectory({}, {});
    if (_storedShots)
    {
        std::vector<const simulation::TFlightData*> shots;
        for (const auto& shot : group.dataListTFlightData)
        {
            if (shot == nullptr)
                continue;
            // An empty trajectory marks a shot not simulated yet. The result is written back to
            // the shot, so later averages and RowPath find it there and skip the work.
            if (shot->trajectory.empty())
            {
                shot->trajectory = simulation::GenerateTrajectoryService::GenerateTrajectory(shot.get());
                ++simulated;
            }
            shots.push_back(shot.get());
        }
        trajectory = simulation::GenerateTrajectoryService::AverageOfKeptTrajectories(shots, kAveragePathPoints);
    }
    else
    {
        std::vector<simulation::TFlightData*> shots;
        for (const auto& shot : group.dataListTFlightData)
            shots.push_back(shot.get());
        // This branch hands the whole group to the simulation, so the count for the log is the
        // group size, unlike the stored branch, which counts just the shots that lacked a path.
        simulated = shots.size();
        trajectory = simulation::GenerateTrajectoryService::CalculateAverageTrajectory(shots, kAveragePathPoints);
    }
    // An average made purely from kept paths is not logged, since nothing was simulated.
    if (simulated > 0)
    {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        app::AppLog::Log(engine::Format("Re-simulated {0} shots for the average path of {1} in {2} ms", simulated,
                                        key, elapsed.count()));
    }
    average.path.assign(trajectory.TotalTrajectory().begin(), trajectory.TotalTrajectory().end());
    _averageTrajectories.push_back(std::move(average));
}

// Looks up by key and not by group identity, so groups sharing a key share a path. It does not
// check whether the path is still current; CurrentAveragePath does that. The pointer leads into
// the cache and may dangle after an entry is added or erased.
const std::vector<simulation::TFlightPoint>* ShotHistoryGraphView::AveragePath(const SessionDataSort& group) const
{
    const std::string key = GetClubKey(group.clubInfo, group.swingType, group.eventPlayer);
    for (const AverageTrajectory& held : _averageTrajectories)
        if (held.key == key)
            return &held.path;
    return nullptr;
}

// Returns a reference into the cache, valid only until the cache next changes, which is why
// RowPath returns a copy.
const std::vector<simulation::TFlightPoint>& ShotHistoryGraphView::CurrentAveragePath(const SessionDataSort& group)
{
    const std::string key = GetClubKey(group.clubInfo, group.swingType, group.eventPlayer);
    auto found = std::find_if(_averageTrajectories.begin(), _averageTrajectories.end(),
                              [&key](const AverageTrajectory& held) { return held.key == key; });
    if (found != _averageTrajectories.end())
    {
        // The entry may have been made from another group with the same key. While that group is
        // still listed it stays the source, so both go on sharing one path; once it is gone, the
        // group asked for takes over.
        const SessionDataSort* origin = HoldsGroup(found->group) ? found->group : &group;
        if (origin == found->group && ShotsOf(*origin) == found->shots)
            return found->path;
        // A shot of the group was deleted since: average what is left.
        const SessionDataSort& source = *origin;
        // The source refers to the group itself and not to the cache entry, so it survives this
        // erase. The old entry has to go first, because StoreAveragePath returns early when the
        // key is already present.
        _averageTrajectories.erase(found);
        StoreAveragePath(source);
    }
    else
    {
        StoreAveragePath(group);
    }
    // The dereference relies on StoreAveragePath having left an entry under this key, which it
    // does even when the averaged path is empty.
    return *AveragePath(group);
}

// ---- selection ------------------------------------------------------------------------------

SessionDataSort* ShotHistoryGraphView::FindGroup(const simulation::TFlightData& shot) const
{
    if (_globalSortedData == nullptr)
        return nullptr;
    // The whole list is searched for actual membership before any matching by attributes, so a
    // shot still held by a later group is not claimed by an earlier one with the same club.
    for (const auto& group : *_globalSortedData)
        if (group != nullptr && group->Contains(&shot))
            return group.get();
    // A shot already taken out of its group (deleted) still finds the group it formed.
    for (const auto& group : *_globalSortedData)
    {
        if (group == nullptr || !group->clubInfo.Equals(shot.ClubInfo))
            continue;
        // A group with an event player is matched by player and ignores the swing length; a group
        // without one is matched by swing length.
        const bool sameGroup =
            group->eventPlayer.empty() ? group->swingType == shot.swingLength : group->eventPlayer == shot.eventPlayer;
        if (sameGroup)
            return group.get();
    }
    return nullptr;
}

void ShotHistoryGraphView::UpdateDispersionSelection(bool isSelected, const ShotHistoryRowView& rowView)
{
    if (rowView.FlightData == nullptr)
        return;
    SessionDataSort* group = FindGroup(*rowView.FlightData);
    if (group == nullptr)
        return;
    HistoryDispersionData& dispersion = group->HistoryDispersionData;
    // The set is optional and comes into being with the first selection in a group, so the code
    // below may dereference it.
    if (!dispersion.SelectedShotsDispData)
        dispersion.SelectedShotsDispData.emplace();
    if (rowView.IsAvg)
    {
        // An average row only sets the flag and leaves the picked shots alone, so deselecting it
        // lets the ellipse fall back to them.
        dispersion.IsAvgSelected = isSelected;
        return;
    }
    const simulation::TFlightData* shot = &*rowView.FlightData;
    // Removing first covers both cases: a deselection ends here, and a shot selected twice is not
    // entered twice.
    dispersion.SelectedShotsDispData->RemoveShot(shot);
    if (isSelected)
        if (SessionDataSort::FlightPtr shared = SharedShot(*group, shot))
            dispersion.SelectedShotsDispData->AddShot(std::move(shared));
}

std::vector<simulation::TFlightPoint> ShotHistoryGraphView::RowPath(const ShotHistoryRowView& rowView)
{
    if (rowView.FlightData == nullptr)
        return {};
    if (rowView.IsAvg)
    {
        // An average row carries one of its group's shots, which is enough to find the group. If
        // none matches, the path is empty.
        SessionDataSort* group = FindGroup(*rowView.FlightData);
        return group != nullptr ? CurrentAveragePath(*group) : std::vector<simulation::TFlightPoint>{};
    }
    simulation::TFlightData& shot = *rowView.FlightData;
    // Stored shots come without their path: re-simulate it once and keep it with the record.
    if (shot.trajectory.empty())
        shot.trajectory = simulation::GenerateTrajectoryService::GenerateTrajectory(&shot);
    return shot.trajectory;
}

void ShotHistoryGraphView::ForgetDestroyedRows()
{
    std::erase_if(_graphCurveObjs,
                  [](const RowCurves& entry)
                  {
                      if (entry.rowLife.IsAlive())
                          return false;
                      // The curves hang under the templates' parent and not under the row, so they
                      // do not vanish with it and must be destroyed here.
                      entry.curves.Destroy();
                      return true;
                  });
}

ShotHistoryGraphView::RowCurves* ShotHistoryGraphView::FindCurves(const ShotHistoryRowView& rowView)
{
    // The address alone is not enough: a new row could be created where a destroyed one was and
    // would inherit its curves.
    for (RowCurves& entry : _graphCurveObjs)
        if (entry.row == &rowView && entry.rowLife.IsAlive())
            return &entry;
    return nullptr;
}

const ShotCurvesInfo* ShotHistoryGraphView::CurvesOf(const ShotHistoryRowView& rowView) const
{
    for (const RowCurves& entry : _graphCurveObjs)
        if (entry.row == &rowView && entry.rowLife.IsAlive())
            return &entry.curves;
    return nullptr;
}

std::size_t ShotHistoryGraphView::ShownCurveCount() const
{
    return static_cast<std::size_t>(std::count_if(_graphCurveObjs.begin(), _graphCurveObjs.end(),
                                                  [](const RowCurves& entry)
                                                  {
                                                      // The top curve stands for the pair, since SetActive
                                                      // switches both together.
                                                      const hud::GraphCurve* top = entry.curves.TopCurve.Get();
                                                      return entry.rowLife.IsAlive() && top != nullptr &&
                                                             top->Owner().ActiveSelf();
                                                  }));
}

void ShotHistoryGraphView::OnGroupsChanged()
{
    ForgetDestroyedRows();
    if (_globalSortedData == nullptr)
        return;
    // Paths of groups gone from the list (emptied by deletes) are forgotten with them.
    std::erase_if(_averageTrajectories, [this](const AverageTrajectory& held) { return !HoldsGroup(held.group); });
    // Unlike Init, this brings the average of each listed group up to date, including groups not
    // drawn so far, which may simulate their shots.
    for (const auto& group : *_globalSortedData)
    {
        if (group == nullptr)
            continue;
        (void)CurrentAveragePath(*group);
        RefreshFullDispersion(*group);
    }
    // A hidden tab can wait, because OnEnable draws the ellipses when it is shown.
    if (IsActiveAndEnabled())
        OnEnable();
}

void ShotHistoryGraphView::RefreshFullDispersion(SessionDataSort& group)
{
    games::ShotsDispersionData& full = group.HistoryDispersionData.FullDispersionData;
    // Leaves an unchanged set untouched, so that repeated draws do not refill it.
    if (HoldsShotsOf(full, group))
        return;
    full.Clear();
    for (const auto& shot : group.dataListTFlightData)
        full.AddShot(shot);
}

void ShotHistoryGraphView::OnShotSelected(bool isSelected, ShotHistoryRowView& row)
{
    app::AppLog::Log(std::string("Shot History Graph View: Shot was ") + (isSelected ? "selected" : "unselected"));
    ShotHistoryRowView* rowView = &row;
    // Has to precede FindCurves and the push at the end, so that the list does not gather entries
    // of dead rows.
    ForgetDestroyedRows();
    if (SelectedShotsGraphView* panels = _selectedShotsView.Get())
        panels->OnShotSelected(isSelected, *rowView);
    UpdateDispersionSelection(isSelected, *rowView);

    RowCurves* existing = FindCurves(*rowView);
    if (!isSelected)
    {
        if (existing == nullptr)
            app::AppLog::LogError("Trying to remove graph obj tha is not exist");
        else
            existing->curves.SetActive(false);
        // Deselected curves are only hidden, so selecting the row again needs neither a new path
        // nor new objects.
        return;
    }
    if (existing != nullptr)
    {
        existing->curves.SetActive(true);
        return;
    }
    hud::GraphCurve* topTemplate = _topCurveTemplate.Get();
    hud::GraphCurve* bottomTemplate = _bottomCurveTemplate.Get();
    // By now the panels and the dispersion selection are already updated; only the curves are
    // skipped when a template or the shot is missing.
    if (topTemplate == nullptr || bottomTemplate == nullptr || rowView->FlightData == nullptr)
        return;

    const std::vector<simulation::TFlightPoint> path = RowPath(*rowView);
    // An average row takes the colour of its group's first shot, which is the row's shot.
    const engine::Color colour = ToColor(rowView->FlightData->flightColor);
    RowCurves entry;
    entry.row = rowView;
    // The raw row pointer cannot tell whether the row still exists, so this reference tracks its
    // life alongside it.
    entry.rowLife = static_cast<engine::Object*>(rowView);
    for (auto [curveTemplate, slot] : {std::pair{topTemplate, &entry.curves.TopCurve},
                                       std::pair{bottomTemplate, &entry.curves.BottomCurve}})
    {
        hud::GraphCurve* curve = engine::Instantiate(*curveTemplate, curveTemplate->Owner().Parent());
        curve->Owner().SetActive(true);
        // Both graphs get the same path and the same kMaxDistance that MakeEllipseData scales by,
        // which keeps curves and ellipses to one scale.
        curve->RenderLine(path, colour, false, 1.0f, 1.0f, true, kMaxDistance);
        *slot = curve;
    }
    _graphCurveObjs.push_back(std::move(entry));
}

void ShotHistoryGraphView::OnGraphShotSelected(bool selected, ShotHistoryRowView* rowView)
{
    if (rowView == nullptr)
        return;
    if (RowCurves* entry = FindCurves(*rowView))
        entry->curves.Select(selected);
}

// ---- ellipses -------------------------------------------------------------------------------

void ShotHistoryGraphView::OnDispersionDistanceSettingChanged(hud::GameSettings* gameSettings)
{
    // A later object is accepted only if none was kept or the kept one has been destroyed.
    if (!_gameSettings.IsAlive() && gameSettings != nullptr)
        _gameSettings = gameSettings;
}

bool ShotHistoryGraphView::IsDispersionShown() const
{
    const engine::Toggle* toggle = _showDispersionToggle.Get();
    // A layout without the toggle shows the ellipses.
    return toggle == nullptr || toggle->IsOn();
}

void ShotHistoryGraphView::DrawDispersionEllipses(bool isTotal)
{
    // Cleared ahead of the early returns, so DrawnEllipses never reports ellipses from an earlier
    // drawing.
    _drawnEllipses.clear();
    app::EllipseImage* image = _ellipseImage.Get();
    if (image == nullptr)
        return;
    if (!IsDispersionShown() || _globalSortedData == nullptr)
    {
        image->Clear();
        image->Owner().SetActive(false);
        return;
    }
    for (const auto& group : *_globalSortedData)
    {
        if (group == nullptr)
            continue;
        HistoryDispersionData& dispersion = group->HistoryDispersionData;
        // A selected average row takes precedence over picked shots: the group gets one ellipse
        // over all its shots, not two.
        if (dispersion.IsAvgSelected)
        {
            // The set of all shots follows the group: a deleted shot leaves it too.
            RefreshFullDispersion(*group);
            _drawnEllipses.push_back(GetEllipseData(isTotal, group->swatchColor, dispersion.FullDispersionData));
        }
        else if (dispersion.SelectedShotsDispData && dispersion.SelectedShotsDispData->IsDispersionAvailable())
        {
            _drawnEllipses.push_back(GetEllipseData(isTotal, group->swatchColor, *dispersion.SelectedShotsDispData));
        }
    }
    if (_drawnEllipses.empty())
    {
        image->Clear();
        image->Owner().SetActive(false);
        return;
    }
    image->Owner().SetActive(true);
    image->DrawEllipses(_drawnEllipses);
}

void ShotHistoryGraphView::OnEnable()
{
    const hud::GameSettings* settings = _gameSettings.Get();
    // Until settings are handed over, the total distance is used.
    DrawDispersionEllipses(settings == nullptr || settings->IsDispersionDistanceTotal());
}

void ShotHistoryGraphView::OnDestroy()
{
    // The listener captures this view, so it must be removed before the view goes in case the
    // toggle lives longer.
    if (engine::Toggle* toggle = _showDispersionToggle.Get(); toggle != nullptr && _dispersionToggleSubscription != 0)
        toggle->onValueChanged.RemoveListener(_dispersionToggleSubscription);
    _dispersionToggleSubscription = 0;
}

void ShotHistoryGraphView::RemapReferences(const engine::CloneMap& map)
{
    _selectedShotsView = map.Remap(_selectedShotsView);
    _topCurveTemplate = map.Remap(_topCurveTemplate);
    _bottomCurveTemplate = map.Remap(_bottomCurveTemplate);
    _ellipseImage = map.Remap(_ellipseImage);
    _showDispersionToggle = map.Remap(_showDispersionToggle);
    _averageTrajectories.clear();
    // The copied entries point to the source view's curves, so they are dropped without Destroy,
    // which would remove the curves from the source's graph.
    _graphCurveObjs.clear();
    _globalSortedData = nullptr;
    _drawnEllipses.clear();
    // The copied id names the source's listener. Resetting it lets Init subscribe the copy to its
    // own toggle and keeps OnDestroy from removing a listener by a foreign id.
    _dispersionToggleSubscription = 0;
}

// ---- curves ---------------------------------------------------------------------------------

void ShotCurvesInfo::SetActive(bool active) const
{
    // Each reference is resolved on its own, so a curve that is already gone does not stop the
    // other from being switched.
    for (const auto& curve : {TopCurve, BottomCurve})
        if (hud::GraphCurve* drawn = curve.Get())
            drawn->Owner().SetActive(active);
}

void ShotCurvesInfo::Select(bool select) const
{
    for (const auto& curve : {TopCurve, BottomCurve})
        if (hud::GraphCurve* drawn = curve.Get())
            drawn->SetSelected(select);
}

void ShotCurvesInfo::Destroy() const
{
    for (const auto& curve : {TopCurve, BottomCurve})
        if (hud::GraphCurve* drawn = curve.Get())
        {
            // Switching off first hides the curve at once, whenever the destruction itself takes
            // effect.
            drawn->Owner().SetActive(false);
            engine::Destroy(&drawn->Owner());
        }
}

} // namespace history
