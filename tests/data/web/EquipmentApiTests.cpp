#include "accounts/LoginManager.h"
#include "app/core/SoftwareVersion.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "data/web/EquipmentApi.h"
#include "data/web/WebService.h"
#include "simulation/clubs/Club.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>

namespace
{

using data::EquipmentApi;
using data::OldApiBagModel;
using data::OldApiClubModel;
using test::AccountServiceTestServer;
using nlohmann::json;

constexpr const char* kListBagsPath = "/api4/equipment/list_bags.php";
constexpr const char* kUpdateBagPath = "/api4/equipment/update_bag.php";

/// The local time zone for one test.
class ScopedTimeZone
{
  public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            _old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (_old)
            ::setenv("TZ", _old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    std::optional<std::string> _old;
};

class EquipmentApiTest : public test::WebServiceTest
{
  protected:
    EquipmentApiTest()
    {
        AccountServiceTestServer::Account account;
        account.username = "ann";
        account.token = kToken;
        server.AddAccount(account);
        auto user = std::make_shared<data::User>(3);
        user->NickName = "Ann";
        accounts::LoginManager::SetCurrentUser(user);
        accounts::LoginManager::SetUserToken("Ann", kToken);
    }
    ~EquipmentApiTest() override { accounts::LoginManager::ClearLoginState(); }

    struct Outcome
    {
        int finished = 0;
        std::optional<OldApiBagModel> bag;
        std::vector<std::string> errors;
        [[nodiscard]] int Calls() const { return finished + static_cast<int>(errors.size()); }
    };

    void GetBag(Outcome& outcome)
    {
        EquipmentApi::GetBag(
            kToken,
            [&outcome](const std::optional<OldApiBagModel>& bag)
            {
                ++outcome.finished;
                outcome.bag = bag;
            },
            [&outcome](const std::string& error) { outcome.errors.push_back(error); });
    }

    static json ServerClub(int id, const char* type)
    {
        return {{"id", id}, {"type", type}, {"slot", 1}, {"alt_brand", "Acme"}, {"alt_model", "X1"},
                {"last_modified", 1609502400}, {"loft", 10.5}};
    }

    static constexpr const char* kToken = "token-ann-bags";
};

TEST_F(EquipmentApiTest, GetBagTakesTheFirstDefaultBagAndReadsItsClubs)
{
    json wedge = ServerClub(5, "54\\/W");
    wedge["slot"] = 0;
    wedge["alt_brand"] = nullptr;
    wedge["loft"] = 54;
    json driver = ServerClub(6, "DR");
    driver.erase("slot");
    driver.erase("last_modified");
    json iron = ServerClub(7, "7I");
    iron["slot"] = nullptr;
    iron["alt_model"] = 12;
    server.SetBags("ann", json::array({{{"id", 1}, {"name", "Old"}, {"is_morvane_default", 0}, {"clubs", json::array()}},
                                       {{"id", 2}, {"name", "Main"}, {"is_morvane_default", 1},
                                        {"clubs", {wedge, driver, iron}}},
                                       {{"id", 3}, {"name", "Later"}, {"is_morvane_default", 1},
                                        {"clubs", json::array()}}}));
    Outcome outcome;
    GetBag(outcome);
    ASSERT_TRUE(RunUntil([&] { return outcome.Calls() == 1; }));
    ASSERT_EQ(outcome.finished, 1) << (outcome.errors.empty() ? "" : outcome.errors[0]);
    ASSERT_TRUE(outcome.bag);
    EXPECT_EQ(outcome.bag->id, 2);
    EXPECT_EQ(outcome.bag->name, "Main");
    EXPECT_EQ(outcome.bag->is_default, 1);
    EXPECT_EQ(outcome.bag->active, 1);
    ASSERT_EQ(outcome.bag->clubs.size(), 3u);
    const OldApiClubModel& w = outcome.bag->clubs[0];
    EXPECT_EQ(w.type, "54/W");
    EXPECT_EQ(w.slot, 15) << "slot 0 is the collection";
    EXPECT_EQ(w.alt_brand, "");
    EXPECT_EQ(w.loft, 54.0f);
    EXPECT_EQ(w.last_modified, 1609502400);
    EXPECT_EQ(outcome.bag->clubs[1].slot, std::nullopt);
    EXPECT_EQ(outcome.bag->clubs[1].last_modified, std::nullopt);
    EXPECT_EQ(outcome.bag->clubs[1].loft, 10.5f);
    EXPECT_EQ(outcome.bag->clubs[2].slot, std::nullopt);
    EXPECT_EQ(outcome.bag->clubs[2].alt_model, "") << "a model that is no text reads empty";

    const auto request = server.RequestsTo(kListBagsPath).at(0);
    EXPECT_EQ(request.FieldNames(),
              (std::vector<std::string>{"session", "dev", "device", "showclubs", "forceJSONObjects", "v"}));
    EXPECT_EQ(request.Field("device"), "morvane");
    EXPECT_EQ(request.Field("showclubs"), "true");
    EXPECT_EQ(request.Field("forceJSONObjects"), "false");
    EXPECT_EQ(request.Field("v"), app::SoftwareVersion::ShortVersion());

    // No default bag: finished with none.
    server.SetBags("ann", json::array({{{"id", 1}, {"name", "Old"}, {"is_morvane_default", 0}, {"clubs", json::array()}}}));
    Outcome none;
    GetBag(none);
    ASSERT_TRUE(RunUntil([&] { return none.Calls() == 1; }));
    EXPECT_EQ(none.finished, 1);
    EXPECT_FALSE(none.bag);
}

TEST_F(EquipmentApiTest, AnswersMissingMembersReachTheErrorCallbackAndTheQueueGoesOn)
{
    const json club = ServerClub(5, "DR");
    auto without = [](json object, const char* member)
    {
        object.erase(member);
        return object;
    };
    auto bag = [](json clubs) { return json{{"id", 2}, {"name", "Main"}, {"is_morvane_default", 1}, {"clubs", clubs}}; };
    json typeNotText = club;
    typeNotText["type"] = 4;
    const std::vector<std::pair<const char*, json>> answers = {
        {"bag without flag", json::array({without(bag(json::array()), "is_morvane_default")})},
        {"bag without id", json::array({without(bag(json::array()), "id")})},
        {"bag without name", json::array({without(bag(json::array()), "name")})},
        {"bag without clubs", json::array({without(bag(json::array()), "clubs")})},
        {"club without id", json::array({bag({without(club, "id")})})},
        {"club without type", json::array({bag({without(club, "type")})})},
        {"club without brand", json::array({bag({without(club, "alt_brand")})})},
        {"club without model", json::array({bag({without(club, "alt_model")})})},
        {"club without loft", json::array({bag({without(club, "loft")})})},
        {"type not a text", json::array({bag({typeNotText})})},
        {"data not a list", json::object()},
    };
    for (const auto& [name, data] : answers)
    {
        server.On(kListBagsPath, [data = data](const auto&) { return AccountServiceTestServer::Success(data); });
        Outcome outcome;
        GetBag(outcome);
        // A request queued behind the broken answer is still sent and answered.
        bool nextAnswered = false;
        data::WebService::CallWebService(data::ServerRequest::GetAppVersion, DevFields(),
                                         [&](const data::WebServiceResponse&) { nextAnswered = true; });
        ASSERT_TRUE(RunUntil([&] { return nextAnswered; })) << name;
        EXPECT_EQ(outcome.finished, 0) << name;
        ASSERT_EQ(outcome.errors.size(), 1u) << name;
        EXPECT_EQ(outcome.errors[0].rfind("ERROR: ", 0), 0u) << name << ": " << outcome.errors[0];
    }

    // The upload's answer without the stored bag.
    server.On(kUpdateBagPath, [](const auto&) { return AccountServiceTestServer::Success({{"saved", true}}); });
    data::UserBag local(1);
    Outcome upload;
    EquipmentApi::UpdateBag(kToken, local, [&](const OldApiBagModel&) { ++upload.finished; },
                            [&](const std::string& error) { upload.errors.push_back(error); });
    ASSERT_TRUE(RunUntil([&] { return upload.Calls() == 1; }));
    EXPECT_EQ(upload.errors.at(0), "ERROR: The answer lacks the member \"data\"");
}

TEST_F(EquipmentApiTest, ServiceErrorsAndAChangedSessionReachTheErrorCallback)
{
    server.Fail(AccountServiceTestServer::Failure::ErrorCode, kListBagsPath, "77");
    Outcome failed;
    GetBag(failed);
    ASSERT_TRUE(RunUntil([&] { return failed.Calls() == 1; }));
    EXPECT_EQ(failed.errors, std::vector<std::string>{"Failure 77"});
    server.StopFailing();

    // The user logs out while the request runs: the answer is dropped.
    server.SetBags("ann", json::array({{{"id", 2}, {"name", "Main"}, {"is_morvane_default", 1},
                                        {"clubs", json::array()}}}));
    Outcome dropped;
    GetBag(dropped);
    accounts::LoginManager::ClearLoginState();
    ASSERT_TRUE(RunUntil([&] { return dropped.Calls() == 1; }));
    EXPECT_EQ(dropped.finished, 0);
    ASSERT_EQ(dropped.errors.size(), 1u);
    EXPECT_EQ(dropped.errors[0].rfind("Session token is not valid!", 0), 0u);
    EXPECT_EQ(dropped.errors[0].find(kToken), std::string::npos);
    EXPECT_TRUE(Logged("the session it was made for is no longer the current user's"));
    EXPECT_FALSE(Logged(kToken));
}

TEST_F(EquipmentApiTest, UpdateBagUploadsTheLocalBagInUtcSecondsAndReadsTheStoredOne)
{
    const ScopedTimeZone oneHourAhead("Etc/GMT-1");
    const simulation::ClubInfo catalogue = simulation::Club::GetClubInfoByName("7 IRON");
    auto iron = std::make_shared<data::UserClub>(11);
    iron->ClubName = "7 IRON";
    iron->ClubTypeId = catalogue.ClubId;
    iron->Brand = "Acme";
    iron->LastModified = engine::DateTime(2021, 1, 1, 12, 0, 0);
    auto driver = std::make_shared<data::UserClub>(12);
    driver->ClubName = "DRIVER";
    driver->ServerId = 40;
    driver->Loft = 9.5f;
    data::UserBag bag(1);
    bag.BagId = 0;
    bag.BagName = "Main";
    bag.Clubs = {{3, iron}, {15, driver}};

    Outcome outcome;
    EquipmentApi::UpdateBag(
        kToken, bag,
        [&](const OldApiBagModel& stored)
        {
            ++outcome.finished;
            outcome.bag = stored;
        },
        [&](const std::string& error) { outcome.errors.push_back(error); });
    ASSERT_TRUE(RunUntil([&] { return outcome.Calls() == 1; }));
    ASSERT_EQ(outcome.finished, 1) << outcome.errors.at(0);

    const auto request = server.RequestsTo(kUpdateBagPath).at(0);
    EXPECT_EQ(request.FieldNames(), (std::vector<std::string>{"session", "dev", "device", "data", "v"}));
    // 2021-01-01 11:00:00 UTC.
    const std::int64_t utcSeconds = 1609498800;
    std::ostringstream expected;
    expected << R"({"id":0,"name":"Main","is_default":1,"active":1,"clubs":[{"type":")" << catalogue.ClubId
             << R"(","id":0,"slot":3,"alt_brand":"Acme","alt_model":"","last_modified":)" << utcSeconds
             << R"(,"loft":)" << json(static_cast<double>(catalogue.ClubLoft)).dump() << "},";
    EXPECT_EQ(request.Field("data").value_or("").substr(0, expected.str().size()), expected.str());
    EXPECT_NE(request.Field("data").value_or("").find(R"("id":40,"slot":15,)"), std::string::npos);
    EXPECT_NE(request.Field("data").value_or("").find(R"("loft":9.5})"), std::string::npos);

    ASSERT_TRUE(outcome.bag);
    EXPECT_GT(outcome.bag->id, 0) << "the service gave the new bag its id";
    ASSERT_EQ(outcome.bag->clubs.size(), 2u);
    EXPECT_GT(outcome.bag->clubs[0].id, 0);
    EXPECT_EQ(outcome.bag->clubs[0].LastModified(), engine::DateTime(2021, 1, 1, 12, 0, 0));
    EXPECT_EQ(outcome.bag->clubs[1].id, 40);
    EXPECT_EQ(server.Bags("ann").size(), 1u);
    EXPECT_EQ(OldApiClubModel{}.LastModified(), engine::DateTime(1970, 1, 1, 1, 0, 0));
}

TEST(OldApiClubModelTests, MatchesALocalClubByTypeBrandAndModel)
{
    data::UserClub local(1);
    local.ClubName = "DRIVER";
    local.Brand = "Acme";
    const std::string type = local.ClubInfo().ClubId;
    ASSERT_FALSE(type.empty());

    OldApiClubModel server;
    server.type = type;
    server.alt_brand = "ACME";
    server.alt_model = "NULL";
    EXPECT_TRUE(server.EqualsTo(local)) << "a model \"NULL\" is no model";
    server.alt_model = "";
    EXPECT_TRUE(server.EqualsTo(local));
    server.alt_model = std::nullopt;
    EXPECT_FALSE(server.EqualsTo(local)) << "a missing model matches nothing";
    server.alt_model = "X";
    EXPECT_FALSE(server.EqualsTo(local));
    local.Model = "x";
    EXPECT_TRUE(server.EqualsTo(local));
    server.type = "3W";
    EXPECT_FALSE(server.EqualsTo(local));
}

} // namespace
