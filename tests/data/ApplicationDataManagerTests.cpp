/*
 * Checks how ApplicationDataManager hands out tracer colours and where it keeps the player's
 * handedness. Colours follow the order in which clubs first appear in a list of flights, so the
 * tests build small lists and compare the results with known palette entries. Handedness depends
 * on the static login state, which the second test sets and must clear again.
 */
#include "accounts/LoginManager.h"
#include "data/ApplicationDataManager.h"
#include "data/User.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

namespace data
{
namespace
{

// Name and id get the same text, so a flight's club is the same whichever of the two is used to
// tell clubs apart.
std::shared_ptr<simulation::TFlightData> FlightWithClub(const std::string& name)
{
    auto flight = std::make_shared<simulation::TFlightData>();
    flight->ClubInfo.ClubName = name;
    flight->ClubInfo.ClubId = name;
    return flight;
}

// Leaves alpha out of the comparison.
bool SameColor(simulation::Color32 a, simulation::Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(ApplicationDataManagerTests, OutsideTheRangeClubsTakeThePaletteInTheOrderTheyAppear)
{
    const ApplicationDataManager manager(nullptr, nullptr);
    const simulation::Color32 white = ApplicationDataManager::ConvertHexColorToRGB("ffffff");
    const simulation::Color32 orange = ApplicationDataManager::ConvertHexColorToRGB("df5e2b");
    std::vector<std::shared_ptr<simulation::TFlightData>> flights = {FlightWithClub("7I"), FlightWithClub("DR"),
                                                                     FlightWithClub("7I")};
    manager.AssignTracerColorsToTFlightData(flights);
    EXPECT_TRUE(SameColor(flights[0]->flightColor, white));
    EXPECT_TRUE(SameColor(flights[1]->flightColor, orange));
    EXPECT_TRUE(SameColor(flights[2]->flightColor, white));

    // Seven different clubs against six colours: the club at index 6 wraps round to the first one.
    std::vector<std::shared_ptr<simulation::TFlightData>> seven;
    for (const char* club : {"DR", "3W", "5I", "6I", "7I", "8I", "9I"})
        seven.push_back(FlightWithClub(club));
    manager.AssignTracerColorsToTFlightData(seven);
    EXPECT_TRUE(SameColor(seven[6]->flightColor, white)) << "the seventh club starts the palette again";
    // A negative index gives the first colour, and 7 wraps to 7 - 6 = 1, the second.
    EXPECT_TRUE(SameColor(manager.GetTracerMaterialByIndex(-3)->color(), white));
    EXPECT_TRUE(SameColor(manager.GetTracerMaterialByIndex(7)->color(), orange));
}

TEST(ApplicationDataManagerTests, HandednessIsTheGuestsUntilSomeoneSignsIn)
{
    ApplicationDataManager manager(nullptr, nullptr);
    manager.SetPlayerHandednessIsLefty(true, false);
    EXPECT_TRUE(manager.GetPlayerHandednessIsLefty());

    auto user = std::make_shared<User>(7);
    accounts::LoginManager::SetCurrentUser(user);
    accounts::LoginManager::SetUserLoggedIn(true);
    // The guest's flag is still true at this point, so false can only come from the user.
    EXPECT_FALSE(manager.GetPlayerHandednessIsLefty()) << "the signed-in user's own flag";
    manager.SetPlayerHandednessIsLefty(true, false);
    EXPECT_EQ(user->Dexterity, "L");
    EXPECT_TRUE(user->Settings().IsLefty);
    // The login state is static and would otherwise leave later tests in this process signed in.
    accounts::LoginManager::ClearLoginState();
}

} // namespace
} // namespace data
