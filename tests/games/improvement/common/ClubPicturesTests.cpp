/*
 * Checks that each listed club kind has its own picture, that repeated requests share it, and that
 * club names lead to the right one.
 */
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "games/improvement/common/ClubPictures.h"
#include "simulation/clubs/Club.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

namespace
{

using games::ClubPictures;
using simulation::ClubIconType;

// Listed by hand: a kind missing here isn't tested for a picture of its own.
constexpr std::array kKinds{ClubIconType::Undefined, ClubIconType::Driver, ClubIconType::Wood, ClubIconType::Hybrid,
                            ClubIconType::Iron,      ClubIconType::Wedge,  ClubIconType::Putter};

TEST(ClubPictures, EachKindHasAPictureOfItsOwnDrawnOnce)
{
    for (std::size_t i = 0; i < kKinds.size(); ++i)
    {
        const auto picture = ClubPictures::Of(kKinds[i]);
        // Asserts rather than expects, because the lines below dereference the picture and its
        // texture.
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->Texture(), nullptr);
        EXPECT_EQ(picture->Texture()->Width(), ClubPictures::kSide);
        EXPECT_EQ(ClubPictures::Of(kKinds[i]), picture) << "the picture is shared, not drawn again";
        // Comparing only with earlier kinds covers each pair once, and those have already passed
        // the null checks.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(ClubPictures::Of(kKinds[j])->Texture()->GetPixels32(), picture->Texture()->GetPixels32())
                << "kinds " << static_cast<int>(kKinds[j]) << " and " << static_cast<int>(kKinds[i]) << " look alike";
    }
}

TEST(ClubPictures, AClubShowsItsKindAndAnUnknownNameNoClub)
{
    EXPECT_EQ(ClubPictures::OfClub("7 IRON"), ClubPictures::Of(ClubIconType::Iron));
    EXPECT_EQ(ClubPictures::OfClub("DRIVER"), ClubPictures::Of(ClubIconType::Driver));
    // An unknown name falls back to the Undefined picture instead of null.
    EXPECT_EQ(ClubPictures::OfClub("no such club"), ClubPictures::Of(ClubIconType::Undefined));
}

} // namespace
