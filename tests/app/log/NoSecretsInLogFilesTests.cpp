/*
 * Plants recognisable secrets in the settings and in a test account, runs the flows that use them,
 * and then searches the decoded log file and the console output for each one. The flows are three
 * account calls, a version check, the translation download, the VPN lookup and a bundle upload,
 * and each stage is waited for before the next begins. Several are made to fail, since failure
 * paths log details of their own. The log is read only after a final flush.
 */
#include "app/core/SoftwareVersion.h"
#include "app/localization/LocalizationService.h"
#include "app/log/AppLog.h"
#include "app/log/LogBundle.h"
#include "app/log/LogFileReader.h"
#include "app/network/SoftwareVersionUpdateController.h"
#include "app/network/VpnDetector.h"
#include "app/threading/RoutineHost.h"
#include "data/DatabaseManager.h"
#include "data/web/HashValueManager.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using data::ServerRequest;
using data::WebService;
using test::AccountServiceTestServer;

/// Runs every flow that handles a credential against the loopback services, failing ones
/// included, then reads the log file of this start.
class NoSecretsInLogFiles : public test::WebServiceTest
{
};

TEST_F(NoSecretsInLogFiles, NoTokenKeyPasswordOrHashIsWritten)
{
    const std::string password = "Pa55-word-SECRET";
    const std::string salt = "SaltSECRET12345";
    const std::string token = "token-SECRET-9f8e7d";
    // The settings below take entries 4 to 8 by index, so a new secret belongs at the end of the
    // list.
    const std::vector<std::string> secrets = {kDevKey,
                                              password,
                                              salt,
                                              token,
                                              "TRKEY-SECRET-00000-11111",
                                              "COOKIE-SECRET-VALUE",
                                              "abcdefabcdefabcdefabcdefSECRET00",
                                              "ZipPasswordSECRET!!!",
                                              "PassPhraseSECRET"};
    Set("account.hash_salt", salt);
    Set("translation.api_key", secrets[4]);
    Set("translation.cookie_name", "c");
    Set("translation.cookie_value", secrets[5]);
    Set("vpn.api_key", secrets[6]);
    Set("vpn.ip_echo_url", server.Host() + "/ip");
    Set("vpn.lookup_base_url", server.Host() + "/lookup");
    Set("log_bundle.zip_password", secrets[7]);
    Set("log_bundle.user_details_pass_phrase", secrets[8]);
    // Made after the salt setting is in place. The hash is not part of the secrets list and is
    // searched for separately at the end.
    const std::string hash = data::HashValueManager::CreateHashValue(password);

    AccountServiceTestServer::Account account;
    account.username = "ann";
    account.hashedPassword = hash;
    account.token = token;
    server.AddAccount(account);

    int answered = 0;
    // Counts answers whatever their result, so a refused call also moves the wait below forward.
    auto count = [&](const data::WebServiceResponse&) { ++answered; };
    WebService::CallWebService(ServerRequest::GetSessionGuid,
                               {{"dev", kDevKey}, {"username", "ann"}, {"hashedpw", hash}}, count);
    WebService::CallWebService(ServerRequest::GetUserInfo, {{"dev", kDevKey}, {"session", token}}, count);
    // One field has no value, which takes the handling of an absent parameter through the same
    // check.
    WebService::CallWebService(ServerRequest::CreateAccount,
                               {{"dev", kDevKey}, {"username", "bob"}, {"hashed_pw", hash}, {"missing", std::nullopt}},
                               count);
    ASSERT_TRUE(RunUntil([&] { return answered == 3; }));

    // A failing version check logs its fields.
    server.Fail(AccountServiceTestServer::Failure::ErrorCode, "/api4/morvane/get_app_version.php", "9");
    // The hash is passed along so that the failing check has a credential among the values it
    // handles.
    app::SoftwareVersionUpdateController::GetAppVersion("4.6", hash);
    // The server having seen the request is not enough. The client must also have finished with
    // it, or the failure might not be handled yet.
    ASSERT_TRUE(RunUntil(
        [&] {
            return server.RequestsTo("/api4/morvane/get_app_version.php").size() == 1 &&
                   !webService->IsRequestInFlight();
        }));
    Settle(3);

    // The translation download with its key and cookie, failing at the first language.
    app::VersionData version;
    // The version is static state. It is set to 4.6 for the download and put back to this build's
    // own version afterwards.
    version.MajorVersion = "4";
    version.MinorVersion = "6";
    app::SoftwareVersion::SetVersionData(version);
    server.Fail(AccountServiceTestServer::Failure::Http500, "/api4/morvane/translation");
    app::LocalizationService::FetchLocalizationThenSave();
    // The download is over when its scene object is gone, and the test uses that as the signal to
    // go on.
    ASSERT_TRUE(RunUntil([] { return engine::SceneObject::Find("LocalizationService") == nullptr; }));
    app::SoftwareVersion::SetVersionData(app::VersionData::ThisBuild());

    // The VPN lookup with its key.
    server.On("/ip", [](const auto&) { return AccountServiceTestServer::Reply{200, "198.51.100.1", "text/plain"}; });
    // The lookup path ends with the address that the echo page returned, so this reply is reached
    // only if the first step worked. Status 500 then makes the lookup fail.
    server.On("/lookup/api/198.51.100.1", [](const auto&) { return AccountServiceTestServer::Reply{500, "no"}; });
    app::VpnDetector detector;
    auto check =
        engine::SceneObject::Create("VpnCheck")->AddComponent<app::RoutineHost>()->StartRoutine(detector.Detect());
    Step(1.6);
    ASSERT_TRUE(RunUntil([&] { return !check.IsRunning(); }));

    // A log bundle, whose upload fails.
    std::ofstream(data::DatabaseManager::DatabasePath()) << "db";
    server.Fail(AccountServiceTestServer::Failure::Http500, "/api4/reporting/send_log_report.php");
    bool bundleDone = false;
    // Both callbacks set the same flag, because only the end of the attempt matters and the upload
    // is expected to fail.
    app::LogBundle::SendLogsToServer(
        true, "note", [&] { bundleDone = true; }, [&] { bundleDone = true; });
    ASSERT_TRUE(RunUntil([&] { return bundleDone; }));
    // A failed upload leaves its archive behind, so it is removed here together with the database
    // file.
    app::LogBundle::DiscardUnsentBundles();
    std::filesystem::remove(data::DatabaseManager::DatabasePath());

    app::AppLog::Flush();
    const app::test::DecodedLog log = app::test::ReadLog(app::AppLog::CurrentLogPath());
    // An almost empty log would pass every search below, so the test first makes sure that the
    // flows really wrote something.
    ASSERT_GT(log.entries.size(), 10u) << "the flows above wrote their entries";
    // A line that cannot be decoded cannot be searched either, so there must be none.
    EXPECT_EQ(log.brokenLines, 0);
    // The search runs over decoded entries. In the file itself the entries are Base64, where a
    // plain search would find nothing.
    for (const std::string& secret : secrets)
        for (const std::string& entry : log.entries)
            EXPECT_EQ(entry.find(secret), std::string::npos) << "\"" << secret << "\" in " << entry;
    for (const std::string& entry : log.entries)
    {
        EXPECT_EQ(entry.find(hash), std::string::npos) << entry;
        EXPECT_EQ(entry.find("198.51.100.1"), std::string::npos) << entry;
    }
    // The console is a second way out for log text and is searched for the same secrets.
    for (const std::string& secret : secrets)
        EXPECT_FALSE(Logged(secret)) << secret << " reached the console";
}

} // namespace
