#include "support/AccountServiceRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace
{

constexpr const char* kForm = "MainMenuCanvas/LoginScreenView/Form/Card/";
const std::string kPopup = "RangeHudCanvas/ClubSelectionPopup/Sheet/";

nlohmann::json ServerClub(int id, const char* type, int slot, const char* brand, const char* model)
{
    return {{"id", id},           {"type", type}, {"alt_brand", brand},
            {"alt_model", model}, {"slot", slot}, {"last_modified", 1700000000},
            {"loft", 0}};
}

/// The account "ann" whose bag on the service holds a driver and a 7 iron; signing in brings it
/// into the local database.
class ClubPickerBagRun : public test::AccountServiceRun
{
  protected:
    void SetUp() override
    {
        test::AccountServiceRun::SetUp();
        if (IsSkipped())
            return;
        server.AddAccount(MakeAccount("ann", "e2e-session-SECRET"));
        server.SetBags("ann", nlohmann::json::array({{{"id", 501},
                                                      {"name", "MyBag"},
                                                      {"is_morvane_default", 1},
                                                      {"clubs", nlohmann::json::array({
                                                                    ServerClub(9001, "7I", 2, "Ping", "G425"),
                                                                    ServerClub(9002, "DR", 1, "Titleist", "TSR2"),
                                                                })}}}));
    }
};

// Signed in through the login screen, the golfer opens the club picker on the range, finds both
// bag clubs with brand and model on the bag tab (driver first, in catalogue order), picks the iron
// and swings: the stored shot carries the iron with its brand and model.
TEST_F(ClubPickerBagRun, TheBagTabListsTheUsersClubsAndThePickedOneGoesWithTheShot)
{
    const std::string script =
        std::string("wait-scene MainNew 10\nwait-database\nwait-online\nseconds 1\n") + "type " + kForm +
        "UserNameInput ann\ntype " + kForm + "PasswordInput " + kPassword +
        "\nkey enter\nexpect-user ann\nwait-usable MainMenuCanvas/ProfileSelectionView/CloseButton yes\n"
        "click MainMenuCanvas/ProfileSelectionView/CloseButton\nseconds 0.5\n"
        "expect-device connected 30\n"
        "click MainMenuCanvas/Modes/PracticeCard/PracticeButton\n"
        "wait-scene RidadazAzedeZeravi 20\nwait-state TAKE_SHOT 10\nframes 60\n"
        "click RangeHudCanvas/HUDView/ClubButton\nframes 5\n"
        "click " +
        kPopup + "Tabs/CustomBagTab\nframes 5\n" + "expect-text Titleist TSR2\nexpect-text Ping G425\n" + "click " +
        kPopup +
        "CustomBag/BagList/BagItem2\nframes 5\n"
        "expect-club-buttons 7 IRON\n"
        "shot 110 18 1 6500 200\nwait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n"
        "expect-stored-shots 1\nwait-pushed 60\nquit\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    auto state = server.SyncState();
    const auto shots = state.accounts["ann"].shots;
    ASSERT_EQ(shots.size(), 1u) << run.output;
    const std::string shot = shots.begin()->second.dump();
    EXPECT_NE(shot.find("Ping"), std::string::npos) << shot;
    EXPECT_NE(shot.find("G425"), std::string::npos) << shot;
    EXPECT_NE(shot.find("7 IRON"), std::string::npos) << shot;
}

} // namespace
