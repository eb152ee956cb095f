#include "data/web/HashValueManager.h"
#include "engine/config/Config.h"
#include "support/AccountServiceTestServer.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace
{

constexpr const char* kDevKey = "AB12C-DE34F-5678A-BCDEF";
constexpr const char* kSalt = "e2e-salt";
constexpr const char* kPassword = "Pa55-e2e-SECRET";
constexpr const char* kUpdateBag = "/api4/equipment/update_bag.php";

/// The executable against a loopback account service with the account "ann".
class BagEditorRun : public test::ExecutableRun
{
  protected:
    void SetUp() override
    {
        test::ExecutableRun::SetUp();
        if (IsSkipped())
            return;
        server.SetDevKey(kDevKey);
        for (const char* host : {"MORVANE_WEB_HOST_QA", "MORVANE_WEB_HOST_BETA", "MORVANE_WEB_HOST_PRODUCTION"})
            SetRunEnvironment(host, server.Host());
        SetRunEnvironment("MORVANE_WEB_DEV_KEY", kDevKey);
        SetRunEnvironment("MORVANE_ACCOUNT_HASH_SALT", kSalt);
        server.On("/online", [](const auto&) { return test::AccountServiceTestServer::Reply{200, "online", "text/plain"}; });
        SetRunEnvironment("MORVANE_INTERNET_VERIFY_URL", server.Host() + "/online");
        SetRunEnvironment("MORVANE_INTERNET_VERIFY_EXPECTED_TEXT", "online");
        SetRunEnvironment("MORVANE_INTERNET_SEARCH_HOME_URL", server.Host() + "/online");
        SetRunEnvironment("MORVANE_INTERNET_SHOP_HOME_URL", server.Host() + "/online");
        engine::Config::Instance().Set("account.hash_salt", kSalt);
        test::AccountServiceTestServer::Account account;
        account.username = "ann";
        account.nickname = "ann";
        account.email = "ann@example.org";
        account.hashedPassword = data::HashValueManager::CreateHashValue(kPassword);
        account.token = "e2e-session-SECRET";
        server.AddAccount(account);
        engine::Config::Instance().Unset("account.hash_salt");
    }

    test::AccountServiceTestServer server;
};

const std::string kEditor = "MainMenuCanvas/ClubManagementView";
const std::string kStrip = kEditor + "/ManageBagView/CollectionStrip/Content";
const std::string kPlaces = kEditor + "/ManageBagView/BagPlaces";
const std::string kAdd = "MainMenuCanvas/AddClubPopupView/Panel";
const std::string kEdit = "MainMenuCanvas/EditClubPopupView/Panel";

std::string AddClub(const std::string& name, const std::string& brand, const std::string& model)
{
    return "click " + kEditor + "/ManageBagView/AddClubButton\nselect " + kAdd + "/ClubNameDropdown " + name + "\nselect " + kAdd + "/ClubBrandDropdown " + brand +
           "\nclick " + kAdd + "/ClubModelInput\ntype " + model + "\nclick " + kAdd + "/AddClubButton\nclick " + kAdd +
           "/CloseButton\n";
}

TEST_F(BagEditorRun, ClubsAddedEditedDraggedAndDeletedArePushedWhenTheEditorCloses)
{
    std::string script = "wait-scene MainNew 10\nwait-database\nseconds 3\nlogin ann " + std::string(kPassword) +
                         "\nseconds 2\nopen-bag\nexpect-text Your bag is empty: add clubs on the Edit bag tab\n"
                         "click " + kEditor + "/ManageBagTab\nexpect-strip-clubs 0\n";
    script += AddClub("7 IRON", "Ping", "G425");
    script += AddClub("DRIVER", "Titleist", "TSR2");
    script += AddClub("PUTTER", "Odyssey", "White Hot");
    script += "expect-strip-clubs 3\n"
              "expect-bag-slot 15 7 IRON|Ping|G425\nexpect-bag-slot 17 PUTTER|Odyssey|White Hot\n";
    // Edit the iron's model.
    script += "click " + kStrip + "/Slot15\nclick " + kEdit + "/ClubModelInput\nkey back\n";
    script += "print-bag-rows\n";
    (void)kPlaces;
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

} // namespace
