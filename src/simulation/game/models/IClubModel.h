#pragma once

#include "engine/core/Event.h"
#include "simulation/clubs/ClubInfo.h"
#include "simulation/clubs/UsedClubInfo.h"

#include <memory>
#include <vector>

namespace simulation
{

class TFlightData;

/// The current club and the clubs used in the session with their tracer colours.
class IClubModel
{
  public:
    virtual ~IClubModel() = default;

    virtual engine::SubscriptionId AddOnCurrentClubUpdated(std::function<void(const ClubInfo&)> handler) = 0;
    virtual void RemoveOnCurrentClubUpdated(engine::SubscriptionId handle) = 0;
    [[nodiscard]] virtual const ClubInfo& CurrentClub() const = 0;
    /// Raises the update event when the club differs from the current one.
    virtual void CurrentClub(const ClubInfo& club) = 0;
    [[nodiscard]] virtual const std::vector<ClubInfo>& UsedClubs() const = 0;
    [[nodiscard]] virtual const std::vector<UsedClubInfo>& UsedClubsColors() const = 0;
    /// The club's colour index, or the one it would get.
    [[nodiscard]] virtual int GetClubsColor(const ClubInfo& club) const = 0;
    /// The club's position among the used clubs, or the position it would get.
    [[nodiscard]] virtual int GetClubsIndex(const ClubInfo& club) const = 0;
    [[nodiscard]] virtual bool CheckClubUsed(const ClubInfo& club) const = 0;
    virtual void AddToUsedClubs(const ClubInfo& club) = 0;
    /// Drops the used clubs no remaining shot carries; colours stay assigned.
    virtual void CheckClubsAfterShotRemoval(const std::vector<std::shared_ptr<TFlightData>>& shots) = 0;
    /// Forgets the used clubs and their colours; the current club stays.
    virtual void Reset() = 0;
};

} // namespace simulation
