/*
 * Checks how a sequence built from three profile colours hands them out to player names. A new
 * name gets the first colour still free, a known name gets its own colour back, and a colour set
 * by hand counts as taken.
 */
#include "games/challenges/ChallengeUserColorSequence.h"

#include <gtest/gtest.h>

namespace games::challenges
{
namespace
{

constexpr engine::Color kA{1, 0, 0, 1};
constexpr engine::Color kB{0, 1, 0, 1};
constexpr engine::Color kC{0, 0, 1, 1};

// Alpha is left out, so colours that differ only in opacity count as equal.
bool Same(const engine::Color& a, const engine::Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(ChallengeUserColorSequenceTests, GivesFreeColoursInOrderThenReusesByPosition)
{
    accounts::ColorSettings settings;
    settings.ProfileColors = {kA, kB, kC};
    ChallengeUserColorSequence sequence(settings);
    EXPECT_TRUE(Same(sequence.GetUserColor("ANN"), kA));
    EXPECT_TRUE(Same(sequence.GetUserColor("BOB"), kB));
    EXPECT_TRUE(Same(sequence.GetUserColor("ANN"), kA));
    EXPECT_TRUE(Same(sequence.GetUserColor("CAL"), kC));
    // All three taken: the next name gets the colour at (3 + 1) mod 3, the second one.
    EXPECT_TRUE(Same(sequence.GetUserColor("DAN"), kB));
}

TEST(ChallengeUserColorSequenceTests, AColourSetByHandIsNoLongerOffered)
{
    accounts::ColorSettings settings;
    settings.ProfileColors = {kA, kB, kC};
    ChallengeUserColorSequence sequence(settings);
    // Red is 0.00001 away from kB, yet kB must count as taken: BOB gets kA and CAL goes straight
    // to kC.
    sequence.SetUserWithColor("ANN", engine::Color{0.00001f, 1, 0, 1});
    sequence.SetUserWithColor("ANN", kC); // a name is recorded once
    EXPECT_TRUE(Same(sequence.GetUserColor("BOB"), kA));
    EXPECT_TRUE(Same(sequence.GetUserColor("CAL"), kC));
    // The first colour set for ANN wins over kC.
    EXPECT_NEAR(sequence.GetUserColor("ANN").r, 0.00001f, 1e-7f);
}

} // namespace
} // namespace games::challenges
