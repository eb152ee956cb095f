#pragma once

#include "simulation/range/graphics/GolfEnvironmentController.h"

namespace simulation
{

/// The graphics levels of phones and tablets: engine presets 9 (maximum) down to 5 (lowest), the
/// vignette and bloom only at the maximum, edge smoothing at the two highest levels.
class GolfMobileEnvironmentController : public GolfEnvironmentController
{
  public:
    void SetGraphicsQualityLevel(GolfEnvironmentsGraphicsQualityLevel level) override;

  protected:
    void PrepareVariant() override;
};

} // namespace simulation
