#include "support/AccountServiceRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace
{

constexpr const char* kUpdateBag = "/api4/equipment/update_bag.php";

/// The executable against a loopback account service with the account "ann".
class BagEditorRun : public test::AccountServiceRun
{
  protected:
    void SetUp() override
    {
        test::AccountServiceRun::SetUp();
        if (IsSkipped())
            return;
        SetRunEnvironment("MORVANE_INTERNET_SEARCH_HOME_URL", server.Host() + "/online");
        server.AddAccount(MakeAccount("ann", "e2e-session-SECRET"));
        server.SetBags("ann", nlohmann::json::array({{{"id", 501},
                                                      {"name", "MyBag"},
                                                      {"is_morvane_default", 1},
                                                      {"clubs", nlohmann::json::array()}}}));
    }
};

const std::string kEditor = "MainMenuCanvas/ClubManagementView";
const std::string kStrip = kEditor + "/ManageBagView/CollectionStrip/Content";
const std::string kPlaces = kEditor + "/ManageBagView/BagPlaces";
const std::string kAdd = "MainMenuCanvas/AddClubPopupView/Panel";
const std::string kEdit = "MainMenuCanvas/EditClubPopupView/Panel";

std::string AddClub(const std::string& name, const std::string& brand, const std::string& model)
{
    return "click " + kEditor + "/ManageBagView/AddClubButton\nselect " + kAdd + "/ClubNameDropdown " + name + "\nselect " + kAdd + "/ClubBrandDropdown " + brand +
           "\ntype " + kAdd + "/ClubModelInput " + model + "\nclick " + kAdd + "/AddClubButton\nclick " + kAdd +
           "/CloseButton\n";
}

TEST_F(BagEditorRun, ClubsAddedEditedDraggedAndDeletedArePushedWhenTheEditorCloses)
{
    std::string script = "wait-scene MainNew 10\nwait-database\nseconds 3\nlogin ann " + std::string(kPassword) +
                         "\nseconds 2\n"
                         // Past the profile selection, the profile panel's bag button opens the editor.
                         "click MainMenuCanvas/ProfileSelectionView/CloseButton\nseconds 0.5\n"
                         "click MainMenuCanvas/Header/ProfileButton\nseconds 0.5\n"
                         "click MainMenuCanvas/PlayerProfileView/Panel/LoggedInPanel/BagMappingButton\nseconds 1\n"
                         "expect-text Your bag is empty: add clubs on the Edit bag tab\n"
                         "click " + kEditor + "/ManageBagTab\nexpect-strip-clubs 0\n";
    script += AddClub("7 IRON", "Ping", "G425");
    script += AddClub("DRIVER", "Titleist", "TSR2");
    script += AddClub("PUTTER", "Odyssey", "White Hot");
    script += "expect-strip-clubs 3\n"
              "expect-bag-slot 15 7 IRON|Ping|G425\nexpect-bag-slot 17 PUTTER|Odyssey|White Hot\n";
    // Edit the iron's brand; the model stays.
    script += "click " + kStrip + "/Slot15\nselect " + kEdit + "/ClubBrandDropdown Mizuno\nclick " + kEdit +
              "/SaveEditsButton\nexpect-bag-slot 15 7 IRON|Mizuno|G425\n";
    // Into bag place 3 and back into the collection, in front of the putter.
    script += "drag " + kStrip + "/Slot15 " + kPlaces + "/Place3\nexpect-bag-slot 3 7 IRON|Mizuno|G425\n"
              "expect-strip-clubs 2\nexpect-bag-slot 15 DRIVER|Titleist|TSR2\n";
    script += "drag " + kPlaces + "/Place3 " + kStrip + "/Slot16\nexpect-bag-slot 3 empty\nexpect-strip-clubs 3\n"
              "expect-bag-slot 16 7 IRON|Mizuno|G425\nexpect-bag-slot 17 PUTTER|Odyssey|White Hot\n";
    // The driver goes into place 1; the putter is deleted from the collection.
    script += "drag " + kStrip + "/Slot15 " + kPlaces + "/Place1\nexpect-bag-slot 1 DRIVER|Titleist|TSR2\n";
    script += "click " + kStrip + "/Slot16\nclick " + kEdit + "/DeleteClubButton\nexpect-strip-clubs 1\n"
              "expect-bag-slot 15 7 IRON|Mizuno|G425\n";
    script += "click " + kEditor + "/BackButton\nwait-bag-sync 30\nprint-bag-rows\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    // The local rows: the bag holds the iron in the collection and the driver in place 1; the
    // deleted putter keeps its row under its unique model, out of the bag; all are released.
    for (const char* entry : {"{\\\"cellNum\\\":1,\\\"ClubId\\\":2}", "{\\\"cellNum\\\":15,\\\"ClubId\\\":1}"})
        EXPECT_NE(run.output.find(entry), std::string::npos) << entry << "\n" << run.output;
    EXPECT_NE(run.output.find("}] ready=1\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("club 1:7 IRON|Mizuno|G425 ready\nclub 2:DRIVER|Titleist|TSR2 ready\n"
                              "club 3:PUTTER|Odyssey|PUTTER Odyssey White Hot deleted\n"),
              std::string::npos)
        << run.output;

    // The bag pushed when the editor closed carries the same two clubs in the same slots.
    const auto pushes = server.RequestsTo(kUpdateBag);
    ASSERT_FALSE(pushes.empty()) << run.output;
    const auto bag = nlohmann::json::parse(pushes.back().Field("data").value_or("null"), nullptr, false);
    ASSERT_TRUE(bag.is_object()) << pushes.back().Field("data").value_or("");
    ASSERT_EQ(bag["clubs"].size(), 2u) << bag.dump();
    std::map<int, std::string> bySlot;
    for (const auto& club : bag["clubs"])
        bySlot[club["slot"].get<int>()] = club["alt_brand"].get<std::string>() + "|" + club["alt_model"].get<std::string>();
    EXPECT_EQ(bySlot, (std::map<int, std::string>{{1, "Titleist|TSR2"}, {15, "Mizuno|G425"}}));
    EXPECT_EQ(pushes.back().Field("session"), "e2e-session-SECRET");
}

} // namespace
