#pragma once

#include "engine/math/Color.h"

#include <string>

namespace data
{
class User;
}

namespace games::challenges
{

/// One player chosen in the challenge setup.
struct ChallengePlayer
{
    /// Shown everywhere; the key of the player's colour.
    std::string PlayerName;
    /// One or two letters for markers.
    std::string ShortName;
    engine::Color PlayerColor;
    /// The profile's stored user row; null for a guest. Not owned.
    data::User* PlayerUser = nullptr;
    bool IsLefty = false;

    [[nodiscard]] bool IsGuest() const { return PlayerUser == nullptr; }
};

} // namespace games::challenges
