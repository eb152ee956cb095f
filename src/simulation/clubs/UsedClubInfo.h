#pragma once

#include "simulation/clubs/ClubInfo.h"

namespace simulation
{

/// A club used in the session and its tracer colour index.
struct UsedClubInfo
{
    int Color = 0;
    ClubInfo Info;
};

} // namespace simulation
