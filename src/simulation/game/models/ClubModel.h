/*
 * Holds the range's club state behind IClubModel. Reads and subscriptions are answered inline from
 * the members, while changes and searches are in the source file.
 */
#pragma once

#include "simulation/game/models/IClubModel.h"

namespace simulation
{

/// The club model of the range (one per range scene).
class ClubModel final : public IClubModel
{
  public:
    engine::SubscriptionId AddOnCurrentClubUpdated(std::function<void(const ClubInfo&)> handler) override
    {
        return OnCurrentClubUpdated.Subscribe(std::move(handler));
    }
    void RemoveOnCurrentClubUpdated(engine::SubscriptionId handle) override
    {
        OnCurrentClubUpdated.Unsubscribe(handle);
    }
    [[nodiscard]] const ClubInfo& CurrentClub() const override { return _currentClub; }
    void CurrentClub(const ClubInfo& club) override;
    [[nodiscard]] const std::vector<ClubInfo>& UsedClubs() const override { return _usedClubs; }
    [[nodiscard]] const std::vector<UsedClubInfo>& UsedClubsColors() const override { return _usedClubsColors; }
    [[nodiscard]] int GetClubsColor(const ClubInfo& club) const override;
    [[nodiscard]] int GetClubsIndex(const ClubInfo& club) const override;
    [[nodiscard]] bool CheckClubUsed(const ClubInfo& club) const override;
    void AddToUsedClubs(const ClubInfo& club) override;
    void CheckClubsAfterShotRemoval(const std::vector<std::shared_ptr<TFlightData>>& shots) override;
    void Reset() override;

    // The interface's add and remove methods forward to this event, so handlers subscribed either
    // way are called together.
    engine::Event<const ClubInfo&> OnCurrentClubUpdated;

  private:
    /// Empty at creation: not the catalogue's undefined club.
    ClubInfo _currentClub;
    // In order of first use; positions serve as club indexes, so removing an entry shifts those
    // after it.
    std::vector<ClubInfo> _usedClubs;
    // Entries outlive those of _usedClubs and go only with Reset.
    std::vector<UsedClubInfo> _usedClubsColors;
    // Equals the size of _usedClubsColors: each new entry takes this number and then raises it.
    int _nextClubColorIndex = 0;
};

} // namespace simulation
