#pragma once

#include "hud/NumericDisplayControl.h"
#include "hud/clubdata/ClubDataRules.h"

#include <string_view>

namespace engine
{
class Image;
}

namespace hud
{

/// A wide tile: launch angle, back spin, descent angle or total spin with the optimal range of the
/// shot's club at its club speed and a background coloured by where the value lies.
class NumericDisplayWideControl : public engine::Cloneable<NumericDisplayWideControl, NumericDisplayControl>
{
  public:
    static constexpr std::string_view OPTIMAL_COLOR_HEX = "#03AC13";
    static constexpr std::string_view NORMAL_COLOR_HEX = "#E19405";
    static constexpr std::string_view BAD_COLOR_HEX = "#C00000";

    engine::Ref<engine::Image> valueBackground;
    engine::Ref<engine::Text> rangeText;

    void InitControl() override;
    void UpdateControl(const simulation::TFlightData& flight) override;
    void UpdateControlBallSelected(const simulation::TFlightData& flight) override;
    void ToggleSpinAxis(bool spinAxisOn) override;
    /// Range text and background for the shot's club and club speed; a club speed without a row
    /// in the table leaves the background grey with the range "-".
    void UpdateValueBackgroundColorFromConfig(const simulation::TFlightData& flight);

    [[nodiscard]] RangeColor ShownColor() const { return _shown; }
    [[nodiscard]] bool IsWide() const override { return true; }

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void ApplyRange(int low, int high, RangeColor color);

    RangeColor _shown = RangeColor::Green;
};

} // namespace hud
