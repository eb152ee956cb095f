#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "hud/NumericDisplayControl.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace hud
{

class HelpPopupPanel;
class NumericDisplaySmallControl;
class NumericDisplayWideControl;

/// The newer edition's panel of numeric tiles below the 3D view: wide tiles with the optimal
/// ranges, small tiles with the session's averages and deviations. After a shot it completes the
/// record with the estimated club values and has the stored row resynchronised.
/// `SetSmallControlData` writes only atomics, so any thread may call it; everything else runs on
/// the main thread.
class BottomNumDetailPanel : public engine::Cloneable<BottomNumDetailPanel>
{
  public:
    using DisplayType = NumericDisplayControl::DisplayType;

    BottomNumDetailPanel() = default;
    BottomNumDetailPanel(const BottomNumDetailPanel& other);
    /// A panel destroyed without having woken is no longer the instance either.
    ~BottomNumDetailPanel() override;

    engine::Ref<HelpPopupPanel> helpPopupPanel;
    /// Whether the last update happened while the panel was hidden: it counts up when shown.
    bool animatePostShot = false;

    /// The panel of the running range; null without one.
    [[nodiscard]] static BottomNumDetailPanel* Instance();

    void Init(const TileCollaborators& collaborators);
    /// Post-shot update: club-head estimate, resync of the stored row and every tile.
    void UpdateControlData();
    /// When shown again after a hidden update: every tile with the newest flight.
    void AnimateData();
    void UpdateControlDataSelected(const std::shared_ptr<simulation::TFlightData>& flight);
    void UpdateControlDataReplay();
    void ResetControl();
    /// The small tiles show the shot score, or for `ShotRemaining` the counted shots still needed.
    void SetSmallControlData(DisplayType displayType, std::int32_t shotRemaining);
    void OnBallSpinSettingChanged(bool isSpinAxis);
    void ToggleSpinAxis(bool spinAxisOn);

    [[nodiscard]] DisplayType SmallControlDisplayType() const { return _displayType; }
    [[nodiscard]] std::int32_t SmallControlShotRemaining() const { return _shotRemaining; }
    [[nodiscard]] bool NeedsSmallControlRefresh() const { return _needsRefresh; }
    /// The newest flight of the session, or null.
    [[nodiscard]] std::shared_ptr<simulation::TFlightData> NewestFlight() const;
    [[nodiscard]] bool IsSpinAxis() const { return _isSpinAxis; }
    [[nodiscard]] const std::vector<engine::Ref<NumericDisplayWideControl>>& WideTiles() const { return _wide; }
    [[nodiscard]] const std::vector<engine::Ref<NumericDisplaySmallControl>>& SmallTiles() const { return _small; }
    /// Number of resyncs handed back to the main thread and run there.
    [[nodiscard]] int ResyncsDone() const { return _resyncsDone; }

    /// Starts the resync's worker; replaced by tests.
    static void SetResyncLauncher(std::function<void(std::function<void()>)> launcher);

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void InitTiles(bool rewire);
    void ForEachTile(const std::function<void(NumericDisplayControl&)>& action) const;
    void ResyncShot(const simulation::TFlightData& flight);
    [[nodiscard]] bool IsHidden() const;

    TileCollaborators _collaborators;
    std::vector<engine::Ref<NumericDisplayWideControl>> _wide;
    std::vector<engine::Ref<NumericDisplaySmallControl>> _small;
    std::shared_ptr<simulation::TFlightData> _flightDataPreShot;
    bool _isSpinAxis = false;
    int _resyncsDone = 0;
    std::atomic<DisplayType> _displayType{DisplayType::ShotScore};
    std::atomic<std::int32_t> _shotRemaining{0};
    std::atomic<bool> _needsRefresh{false};
};

} // namespace hud
