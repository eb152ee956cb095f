#pragma once

#include "devicelib/EmulatorControl.h"
#include "simulation/clubs/ClubInfo.h"

#include <functional>
#include <optional>

namespace device
{

/// A swing for people without a launch monitor at hand: puts a swing into the emulated unit,
/// which then measures and reports it like a real one. The script driver's `shot` command and the
/// window's space key both call `Swing`.
class SwingSource
{
public:
    using ClubProvider = std::function<simulation::ClubInfo()>;

    SwingSource() = delete;

    /// The given launch, or without one a realistic launch for the selected club with a little
    /// random spread. False when the unit is not connected and armed.
    static bool Swing(const std::optional<devicelib::SwingInput>& swing = std::nullopt);

    /// Where the selected club comes from; by default the driver.
    static void SetSelectedClubProvider(ClubProvider provider);
    [[nodiscard]] static simulation::ClubInfo SelectedClub();
    /// The emulated club whose launch fits the club best.
    [[nodiscard]] static devicelib::EmulatedClub EmulatedClubFor(const simulation::ClubInfo& club);
};

} // namespace device
