/*
 * Tracks the current club, the clubs in use and the colour number given to each club. The used
 * list shrinks when shots are removed, while colours last until Reset, so a returning club finds
 * its old colour but may get a new position. Clubs are matched by ClubInfo::Equals throughout.
 */
#include "simulation/game/models/ClubModel.h"

#include "simulation/flight/TFlightData.h"

#include <algorithm>

namespace simulation
{

void ClubModel::CurrentClub(const ClubInfo& club)
{
    if (club.Equals(_currentClub))
        return;
    _currentClub = club;
    // Raised after the assignment, so a listener that asks the model for the current club gets the
    // new one.
    OnCurrentClubUpdated.Invoke(_currentClub);
}

int ClubModel::GetClubsColor(const ClubInfo& club) const
{
    for (const UsedClubInfo& used : _usedClubsColors)
    {
        if (used.Info.Equals(club))
            return used.Color;
    }
    // Matches what AddToUsedClubs would assign next: with colours 0 and 1 taken, an unknown club
    // gets 2.
    return _nextClubColorIndex;
}

int ClubModel::GetClubsIndex(const ClubInfo& club) const
{
    for (std::size_t i = 0; i < _usedClubs.size(); ++i)
    {
        if (_usedClubs[i].Equals(club))
            return static_cast<int>(i);
    }
    return static_cast<int>(_usedClubs.size());
}

bool ClubModel::CheckClubUsed(const ClubInfo& club) const
{
    return std::any_of(_usedClubs.begin(), _usedClubs.end(), [&](const ClubInfo& used) { return used.Equals(club); });
}

void ClubModel::AddToUsedClubs(const ClubInfo& club)
{
    if (!CheckClubUsed(club))
        _usedClubs.push_back(club);
    // Checked apart from the used list, because a club dropped after shot removal is still listed
    // here.
    const bool hasColor = std::any_of(_usedClubsColors.begin(), _usedClubsColors.end(),
                                      [&](const UsedClubInfo& used) { return used.Info.Equals(club); });
    if (hasColor)
        return;
    _usedClubsColors.push_back(UsedClubInfo{_nextClubColorIndex, club});
    ++_nextClubColorIndex;
}

void ClubModel::CheckClubsAfterShotRemoval(const std::vector<std::shared_ptr<TFlightData>>& shots)
{
    // Null entries count for no club, and an empty shot list drops them all.
    std::erase_if(_usedClubs,
                  [&](const ClubInfo& used)
                  {
                      return std::none_of(shots.begin(), shots.end(),
                                          [&](const std::shared_ptr<TFlightData>& shot)
                                          { return shot && shot->ClubInfo.Equals(used); });
                  });
}

void ClubModel::Reset()
{
    _usedClubs.clear();
    _usedClubsColors.clear();
    _nextClubColorIndex = 0;
}

} // namespace simulation
