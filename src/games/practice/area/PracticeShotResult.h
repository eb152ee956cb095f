#pragma once

#include <optional>
#include <string_view>

namespace simulation
{
class HitMissView;
}

namespace games
{
class IPracticeAreaController;
}

namespace games::practice
{

/// Shows the hit or the miss banner, when there is a banner.
void ShowHitOrMiss(simulation::HitMissView* view, bool hit);

/// Marks the current activity's last shot hit (1) or missed (0), with its target distance when
/// given, hands it to the coordinator and stores it. Without a last shot nothing happens; a failed
/// store is logged as the `what` result of that shot.
void RecordLastShotResult(bool hit, std::optional<float> targetDistance, IPracticeAreaController* mainController,
                          std::string_view what);

} // namespace games::practice
