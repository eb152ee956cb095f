#pragma once

#include "accounts/ColorSettings.h"
#include "engine/math/Color.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace games::challenges
{

/// Gives each player of a challenge a colour of the profile palette: the still available colours
/// in palette order, then (once all are taken) colours reused by position.
class ChallengeUserColorSequence
{
  public:
    /// The palette must hold at least one colour.
    explicit ChallengeUserColorSequence(accounts::ColorSettings colorSettings);

    /// Records the colour for a name that has none yet and takes the first equal colour (within
    /// four decimal places per channel) out of the available ones.
    void SetUserWithColor(const std::string& name, const engine::Color& color);
    /// The name's colour, given at the first request.
    [[nodiscard]] engine::Color GetUserColor(const std::string& name);

  private:
    accounts::ColorSettings _colorSettings;
    std::map<std::string, engine::Color, std::less<>> _colors;
    std::vector<engine::Color> _available;
};

} // namespace games::challenges
