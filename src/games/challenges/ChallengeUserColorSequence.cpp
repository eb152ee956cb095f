/*
 * Hands out player colours from a working copy of the palette that shrinks as colours are
 * assigned, while a map remembers the colour of each name so that later requests return the same
 * one.
 */
#include "games/challenges/ChallengeUserColorSequence.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace games::challenges
{

namespace
{

bool NearlyEqual(const engine::Color& a, const engine::Color& b)
{
    constexpr float kTolerance = 0.0001f;
    return std::fabs(a.r - b.r) < kTolerance && std::fabs(a.g - b.g) < kTolerance &&
           std::fabs(a.b - b.b) < kTolerance && std::fabs(a.a - b.a) < kTolerance;
}

} // namespace

// The working copy is made from the member, not from the parameter, which has been moved from by
// then; this relies on _colorSettings being declared before _available.
ChallengeUserColorSequence::ChallengeUserColorSequence(accounts::ColorSettings colorSettings)
    : _colorSettings(std::move(colorSettings)), _available(_colorSettings.ProfileColors)
{
    assert(!_colorSettings.ProfileColors.empty() && "The colour settings hold no profile colours; load the palette.");
}

void ChallengeUserColorSequence::SetUserWithColor(const std::string& name, const engine::Color& color)
{
    // A name that already has a colour leaves here, so it neither changes colour nor uses up a
    // second one.
    if (!_colors.emplace(name, color).second)
    {
        return;
    }
    const auto it = std::find_if(_available.begin(), _available.end(),
                                 [&color](const engine::Color& candidate) { return NearlyEqual(candidate, color); });
    if (it != _available.end())
    {
        _available.erase(it);
    }
}

engine::Color ChallengeUserColorSequence::GetUserColor(const std::string& name)
{
    if (const auto found = _colors.find(name); found != _colors.end())
    {
        return found->second;
    }
    const std::vector<engine::Color>& palette = _colorSettings.ProfileColors;
    if (_available.empty() && palette.empty())
    {
        return accounts::ColorSettings::OfflineColor;
    }
    // Held by value because SetUserWithColor erases the entry it came from. When a palette of 4 is
    // used up by 4 names, the fifth name gets index (4 + 1) % 4 = 1.
    const engine::Color color =
        !_available.empty() ? _available.front() : palette[(_colors.size() + 1) % palette.size()];
    SetUserWithColor(name, color);
    return color;
}

} // namespace games::challenges
