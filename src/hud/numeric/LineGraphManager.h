#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <map>
#include <memory>
#include <optional>

namespace simulation
{
class CBallFlightManager;
class FlightsModel;
class TFlightData;
class TracerManager;
} // namespace simulation

namespace hud
{

class GraphCurve;

/// One small flight-path graph per shot of the session, plus one for a replay. It shows a window
/// of them with the selected shot in its own colour and the others in grey. With shot selection
/// the window follows the tracer selection; without it the window is the newest shots.
class LineGraphManager : public engine::Cloneable<LineGraphManager>
{
  public:
    LineGraphManager() = default;
    LineGraphManager(const LineGraphManager& other);
    ~LineGraphManager() override;

    /// Template graph; each shot's graph is a copy of it under the same parent.
    engine::Ref<GraphCurve> lineGraph;

    void Initialize(bool enableShotSelection, simulation::TracerManager* tracerManager,
                    simulation::FlightsModel* flightDataStorage, simulation::CBallFlightManager* ballFlightManager);
    void CreateLineGraph(simulation::TFlightData* flightData, bool isReplay);
    /// Shows the window of graphs; `selectedShot` is 1-based.
    void DrawLines(int selectedShot);
    void DisableAllLines();
    void DeleteLineFor(const simulation::TFlightData& flightData);
    void DeleteLines();
    void ResetReplayCurve();

    [[nodiscard]] int GraphCount() const { return _lineGraphDict ? static_cast<int>(_lineGraphDict->size()) : 0; }
    [[nodiscard]] GraphCurve* GraphFor(int esnShotId) const;
    [[nodiscard]] GraphCurve* ReplayCurve() const { return _replayCurve.Get(); }
    [[nodiscard]] int MinSelectedShotIdx() const { return _minSelectedShotIdx; }
    [[nodiscard]] int MaxSelectedShotIdx() const { return _maxSelectedShotIdx; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnDestroy() override;

  private:
    void Unsubscribe();

    /// Created by `Initialize`; absent before it.
    std::optional<std::map<int, engine::Ref<GraphCurve>>> _lineGraphDict;
    engine::Ref<GraphCurve> _replayCurve;
    simulation::TracerManager* _tracerManager = nullptr;
    simulation::FlightsModel* _flightDataStorage = nullptr;
    simulation::CBallFlightManager* _ballFlightManager = nullptr;
    engine::SubscriptionId _deletedHandle = 0;
    bool _enableShotSelection = false;
    int _minSelectedShotIdx = 0;
    int _maxSelectedShotIdx = 0;
    bool _initialized = false;
};

} // namespace hud
