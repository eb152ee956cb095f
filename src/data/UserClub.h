#pragma once

#include "simulation/clubs/ClubInfo.h"

namespace data
{

/// A user's own club as stored. First form: only its club record.
class UserClub
{
  public:
    /// The club record of the user's club.
    [[nodiscard]] const simulation::ClubInfo& ClubInfo() const { return _clubInfo; }
    void SetClubInfo(const simulation::ClubInfo& clubInfo) { _clubInfo = clubInfo; }

  private:
    simulation::ClubInfo _clubInfo;
};

} // namespace data
