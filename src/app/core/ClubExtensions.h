#pragma once

#include "data/UserClub.h"
#include "simulation/clubs/ClubInfo.h"

namespace app
{

class ClubExtensions
{
  public:
    /// The club's type is exactly "Putter".
    [[nodiscard]] static bool IsPutterClub(const simulation::ClubInfo& clubInfo)
    {
        return clubInfo.ClubType == "Putter";
    }
    [[nodiscard]] static bool IsPutterClub(const data::UserClub& userClub) { return IsPutterClub(userClub.ClubInfo()); }
};

} // namespace app
