/*
 * Keeps a map from shot id to a graph copied from the template, and decides which of those graphs
 * are visible. Initialize has to run first, since it creates the map and stores the managers used
 * later. CreateLineGraph adds graphs, and DrawLines hides those in the map and switches on either
 * the replay graph or a window of shots. When the flights model reports a deleted flight, the
 * matching graph is destroyed and its entry removed. The replay graph is held apart from the map
 * and has its own reset.
 */
#include "hud/numeric/LineGraphManager.h"

#include "app/log/AppLog.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "hud/tiles/GraphCurve.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/range/TracerManager.h"

#include <algorithm>

namespace hud
{

namespace
{

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

} // namespace

LineGraphManager::LineGraphManager(const LineGraphManager& other)
    : Cloneable(other), lineGraph(other.lineGraph), _enableShotSelection(other._enableShotSelection)
{
    // A copy starts without graphs and is initialised by its own panel.
}

LineGraphManager::~LineGraphManager() = default;

void LineGraphManager::RemapReferences(const engine::CloneMap& map) { lineGraph = map.Remap(lineGraph); }

void LineGraphManager::OnDestroy()
{
    // The flights model may already be gone when the scene is unloaded, so the subscription is
    // left in place; its handler holds a weak reference and ignores a destroyed manager.
    _deletedHandle = 0;
    _flightDataStorage = nullptr;
}

void LineGraphManager::Unsubscribe()
{
    // Zero stands for no subscription, which makes a repeated call harmless.
    if (_flightDataStorage != nullptr && _deletedHandle != 0)
        _flightDataStorage->OnFlightWasDeleted.Unsubscribe(_deletedHandle);
    _deletedHandle = 0;
}

void LineGraphManager::Initialize(bool enableShotSelection, simulation::TracerManager* tracerManager,
                                  simulation::FlightsModel* flightDataStorage,
                                  simulation::CBallFlightManager* ballFlightManager)
{
    // Must happen while the old model pointer is still stored; otherwise a second Initialize would
    // leave the former handler subscribed beside the new one.
    Unsubscribe();
    _lineGraphDict.emplace();
    _enableShotSelection = enableShotSelection;
    _tracerManager = tracerManager;
    _flightDataStorage = flightDataStorage;
    _ballFlightManager = ballFlightManager;
    if (flightDataStorage != nullptr)
        _deletedHandle = flightDataStorage->OnFlightWasDeleted.Subscribe(
            [self = engine::Ref<LineGraphManager>(this)](simulation::TFlightData& flight)
            {
                if (LineGraphManager* live = self.Get())
                    live->DeleteLineFor(flight);
            });
    _initialized = true;
}

// Gives null in three cases: before Initialize, for an unknown id, and when the graph object has
// been destroyed but its entry remains.
GraphCurve* LineGraphManager::GraphFor(int esnShotId) const
{
    if (!_lineGraphDict)
        return nullptr;
    const auto found = _lineGraphDict->find(esnShotId);
    return found != _lineGraphDict->end() ? found->second.Get() : nullptr;
}

void LineGraphManager::CreateLineGraph(simulation::TFlightData* flightData, bool isReplay)
{
    GraphCurve* graphTemplate = lineGraph.Get();
    if (flightData == nullptr || graphTemplate == nullptr || !_lineGraphDict)
        return;
    // A shot that already has a living graph is left as it is. A replay passes this check, because
    // it may repeat a shot that is in the map.
    if (!isReplay && GraphFor(flightData->esnShotId) != nullptr)
        return;
    // The copy becomes a sibling of the template, so it shares the same parent and layout area.
    engine::SceneObject* copy = engine::Instantiate(graphTemplate->Owner(), graphTemplate->Owner().Parent());
    auto* curve = copy->GetComponent<GraphCurve>();
    if (curve == nullptr)
        return;
    copy->SetActive(true);
    // Works on a copy of the points. The flight manager is asked for a path just when the shot
    // came without one.
    std::vector<simulation::TFlightPoint> points = flightData->trajectory;
    if (points.empty() && _ballFlightManager != nullptr)
        points = _ballFlightManager->GenerateMissingTrajectory(flightData);
    curve->RenderLine(points, curve->DefaultColor(), false, 1.0f, 1.0f, true, GraphCurve::kDefaultMaxDistance);
    // A replay graph never enters the map, so it does not count as a shot and does not shift the
    // indices in DrawLines. At most one is kept: the previous one is destroyed before its
    // reference is overwritten.
    if (isReplay)
    {
        if (GraphCurve* previous = _replayCurve.Get())
            engine::Destroy(&previous->Owner());
        _replayCurve = curve;
        copy->SetName("Graph_Replay");
        return;
    }
    (*_lineGraphDict)[flightData->esnShotId] = curve;
    copy->SetName(engine::Format("Graph_{0}", flightData->esnShotId));
}

void LineGraphManager::DrawLines(int selectedShot)
{
    // A missing map means that Initialize has not run; the state goes to the log and nothing is
    // drawn.
    if (!_lineGraphDict)
    {
        app::AppLog::Log(engine::Format("Initialized: {0}", _initialized ? "True" : "False"));
        app::AppLog::Log(engine::Format("Selected Shot Count : {0}", selectedShot));
        app::AppLog::Log("Line Graph Dict is null");
        return;
    }
    if (_lineGraphDict->empty())
        return;
    // Starts from everything hidden, so that graphs which have left the window since the last call
    // do not stay visible.
    DisableAllLines();
    if (GraphCurve* replay = _replayCurve.Get())
    {
        // While a replay graph exists it is the only one shown.
        replay->RenderLine();
        replay->Owner().SetActive(true);
        return;
    }
    int amount = _tracerManager != nullptr ? _tracerManager->TracersAmount() : simulation::TracerManager::ALL;
    // An amount of zero is raised to one, so the newest shot still gets a graph.
    if (amount == 0)
        amount = 1;
    const int count = static_cast<int>(_lineGraphDict->size());
    if (_enableShotSelection && _tracerManager != nullptr)
    {
        // The tracer manager sets both window limits here, in the same index terms as the branch
        // below.
        _tracerManager->CalulateMinMaxDisplayedTracers(amount, count, _minSelectedShotIdx, _maxSelectedShotIdx);
    }
    else
    {
        // The newest shots: with 10 graphs and an amount of 3 the window is 7 to 9. With 2 graphs
        // the lower limit would be -1 and becomes 0.
        _minSelectedShotIdx = std::max(0, count - amount);
        _maxSelectedShotIdx = count - 1;
    }
    // Limits from either branch are forced into the map's range. The count is at least 1 here,
    // because an empty map returned earlier.
    _minSelectedShotIdx = std::clamp(_minSelectedShotIdx, 0, count - 1);
    _maxSelectedShotIdx = std::clamp(_maxSelectedShotIdx, 0, count - 1);

    // The map is ordered by shot id, so graph i stands for shot i + 1.
    GraphCurve* selected = nullptr;
    int index = 0;
    for (auto& [id, ref] : *_lineGraphDict)
    {
        GraphCurve* curve = ref.Get();
        // Advances before the checks, so that an entry whose graph is gone still takes up its
        // index and later shots keep their numbers.
        const int i = index++;
        if (curve == nullptr || i < _minSelectedShotIdx || i > _maxSelectedShotIdx)
            continue;
        // Selected shot 3 is index 2. A selected shot outside the window has already been skipped
        // and is not drawn.
        if (i + 1 == selectedShot)
        {
            // Lies above the depths of the others: with 5 graphs the selected one gets 25, while
            // the rest lie between 20 and 24.
            curve->SetZDepth(static_cast<float>(count + 20));
            curve->RenderLine();
            selected = curve;
        }
        else
        {
            curve->SetZDepth(static_cast<float>(i + 20));
            // The points are passed as a separate copy, not as a reference to the curve's own
            // FlightData, since the call works on that same curve.
            curve->RenderLine(std::vector<simulation::TFlightPoint>(curve->FlightData), kGrey, false, 1.0f, 1.0f, true,
                              GraphCurve::kDefaultMaxDistance);
            curve->SetGraphColor(kGrey, kGrey, false);
        }
        curve->Owner().SetActive(true);
    }
    // Interface graphics draw in sibling order: the selected line lies in front.
    if (selected != nullptr)
        selected->Owner().SetAsLastSibling();
}

// Covers the shot graphs in the map; a replay graph keeps its state.
void LineGraphManager::DisableAllLines()
{
    if (!_lineGraphDict)
        return;
    for (auto& [id, ref] : *_lineGraphDict)
    {
        if (GraphCurve* curve = ref.Get())
            curve->Owner().SetActive(false);
    }
}

// Also the handler for deleted flights, so an id without a graph is normal and ignored. The entry
// is erased even if its graph object is already gone.
void LineGraphManager::DeleteLineFor(const simulation::TFlightData& flightData)
{
    if (!_lineGraphDict)
        return;
    const auto found = _lineGraphDict->find(flightData.esnShotId);
    if (found == _lineGraphDict->end())
        return;
    if (GraphCurve* curve = found->second.Get())
        engine::Destroy(&curve->Owner());
    _lineGraphDict->erase(found);
}

void LineGraphManager::DeleteLines()
{
    if (!_lineGraphDict)
        return;
    for (auto& [id, ref] : *_lineGraphDict)
    {
        if (GraphCurve* curve = ref.Get())
            engine::Destroy(&curve->Owner());
    }
    // The map stays present but empty, so new graphs can be added without another Initialize.
    _lineGraphDict->clear();
}

void LineGraphManager::ResetReplayCurve()
{
    if (GraphCurve* replay = _replayCurve.Get())
        engine::Destroy(&replay->Owner());
    // Once the reference is empty, DrawLines shows the window of shots again.
    _replayCurve.Reset();
}

} // namespace hud
