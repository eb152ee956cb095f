#pragma once

#include "hud/NumericDisplayControl.h"

namespace hud
{

/// A small tile: one shot value with the running average of the session up to the shown shot and
/// the standard deviation over all its shots.
class NumericDisplaySmallControl : public engine::Cloneable<NumericDisplaySmallControl, NumericDisplayControl>
{
  public:
    engine::Ref<engine::Text> avgValueText, arrowAvgValueText, errorValueText;

    void InitControl() override;
    void UpdateControl(const simulation::TFlightData& flight) override;
    void UpdateControlBallSelected(const simulation::TFlightData& flight) override;
    /// A shot-score tile shows when `isShotScore`, a shots-remaining tile when not.
    void ShotScoreDisplay(bool isShotScore);

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void UpdateAverageAndDeviation(const simulation::TFlightData& flight);
};

} // namespace hud
