/*
 * Runs the translation download against a local test server and checks the requests sent, the
 * override files written and the effect on the running LocalizationManager. The fixture stores
 * German, sets version 4.6.1 and answers each language with a small table; a test may replace that
 * answer or the version before it calls RunDownload. Each good reply becomes an override file, and
 * the current language's table is then reloaded live, which raises the change event. Version,
 * stored language and override folder are process-wide, so the fixture puts them back afterwards.
 */
#include "app/core/SoftwareVersion.h"
#include "app/localization/LocalizationManager.h"
#include "app/localization/LocalizationService.h"
#include "engine/storage/KeyValueStore.h"
#include "support/ReadFile.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace
{

using app::LocalizationManager;
using app::LocalizationService;
using Language = LocalizationManager::Localization;
using test::AccountServiceTestServer;

constexpr const char* kPath = "/api4/morvane/translation";

/// German is the current language; the running build is 4.6; every language's reply is a
/// small table naming its language.
class TranslationDownloadTest : public test::WebServiceTest
{
  protected:
    TranslationDownloadTest()
    {
        Set("translation.api_key", "1A2B3-C4D5E-6F7A8-B9C0D");
        Set("translation.cookie_name", "session_cookie");
        Set("translation.cookie_value", "c2Vzc2lvbi1jb29raWUtdmFsdWUtZm9yLXRlc3RzLW9ubHk=");
        // Only major and minor reach the service: 4.6.1 is sent as 4.6.
        app::VersionData version;
        version.MajorVersion = "4";
        version.MinorVersion = "6";
        version.PatchVersion = "1";
        app::SoftwareVersion::SetVersionData(version);
        // Files left from an earlier run would be merged into the German table loaded below.
        std::filesystem::remove_all(LocalizationManager::OverrideLocalizationFolder());
        engine::KeyValueStore::Instance().SetString(LocalizationManager::LocalizationKey, "German");
        // The manager chooses its language at the first read, so the next line reads it to settle
        // on German before the download starts.
        LocalizationManager::Reinitialize();
        (void)LocalizationManager::CurrentLocalization();
        // Subscribed after that first choice, so the counter holds only what the download raises.
        _changed = LocalizationManager::OnLocalizationChanged().Subscribe([this] { ++changes; });
        server.On(kPath,
                  [](const AccountServiceTestServer::RecordedRequest& request)
                  {
                      const std::string language = request.QueryValue("language").value_or("?");
                      nlohmann::ordered_json data = nlohmann::ordered_json::object();
                      // Placed before Menu_Play, out of alphabetical order, so a store that sorted
                      // its keys would be noticed.
                      data["Zeta_Key"] = "first " + language;
                      data["Menu_Play"] = "Play (" + language + ")";
                      data["Tricky_Text"] = "say \"hi\"\\ now\nnext line";
                      return AccountServiceTestServer::Reply{200, nlohmann::ordered_json{{"data", data}}.dump()};
                  });
    }

    // The subscription goes first, because its handler refers to this fixture and the event
    // outlives it.
    ~TranslationDownloadTest() override
    {
        LocalizationManager::OnLocalizationChanged().Unsubscribe(_changed);
        std::filesystem::remove_all(LocalizationManager::OverrideLocalizationFolder());
        engine::KeyValueStore::Instance().DeleteKey(LocalizationManager::LocalizationKey);
        LocalizationManager::Reinitialize();
        app::SoftwareVersion::SetVersionData(app::VersionData::ThisBuild());
    }

    static std::filesystem::path OverrideFile(Language language)
    {
        return LocalizationManager::OverrideLocalizationFolder() / std::string(LocalizationManager::Name(language));
    }

    // The service lives in a scene object that disappears when the download ends, whether it
    // succeeded or not. True therefore means finished, not downloaded; tests must check the files
    // and requests for the outcome.
    bool RunDownload()
    {
        LocalizationService::FetchLocalizationThenSave();
        return RunUntil([] { return engine::SceneObject::Find("LocalizationService") == nullptr; });
    }

    int changes = 0;

  private:
    engine::SubscriptionId _changed{};
};

TEST_F(TranslationDownloadTest, DownloadsEveryLanguageInOrderAndAppliesTheCurrentOneLive)
{
    ASSERT_TRUE(RunDownload());
    const auto requests = server.RequestsTo(kPath);
    // Asserted because the loop below indexes the requests by language.
    ASSERT_EQ(requests.size(), 8u);
    const std::vector<std::string> codes = {"en", "ja", "ko", "zh", "de", "es", "fr", "it"};
    for (std::size_t i = 0; i < codes.size(); ++i)
    {
        EXPECT_EQ(requests[i].target,
                  "/api4/morvane/translation?language=" + codes[i] + "&dev=1A2B3-C4D5E-6F7A8-B9C0D&version=4.6");
        EXPECT_EQ(requests[i].Header("x-api-key"), "1A2B3-C4D5E-6F7A8-B9C0D");
        EXPECT_EQ(requests[i].Header("Content-Type"), "application/json");
        EXPECT_EQ(requests[i].Header("Cookie"), "session_cookie=c2Vzc2lvbi1jb29raWUtdmFsdWUtZm9yLXRlc3RzLW9ubHk=");
    }
    // The enumerators are numbered from 0 without gaps, so the index converts directly to a
    // language.
    for (int index = 0; index < LocalizationManager::kLanguageCount; ++index)
        EXPECT_TRUE(std::filesystem::exists(OverrideFile(static_cast<Language>(index))));

    // Stored in the service's order, and texts with quotes, backslashes and line breaks read back unchanged.
    const auto stored = nlohmann::ordered_json::parse(test::ReadFile(OverrideFile(Language::German)));
    // The ordered JSON type keeps the file's order, so the first key shows that nothing was sorted
    // on the way.
    EXPECT_EQ(stored.begin().key(), "Zeta_Key");
    EXPECT_EQ(stored.at("Tricky_Text"), "say \"hi\"\\ now\nnext line");

    // The reply's text is visible without any SetLanguage call in the test.
    EXPECT_EQ(LocalizationManager::GetLocalizedString("Menu_Play"), "Play (de)");
    EXPECT_EQ(LocalizationManager::GetLocalizedString("Tricky_Text"), "say \"hi\"\\ now\nnext line");
    // Eight tables are saved, but only the one for German, the current language, raises the event.
    EXPECT_EQ(changes, 1) << "the change event is raised again for the same language";
}

// The build's own version (the packaged resource), not one a test sets: the service has tables
// for its line, so every language is asked for.
TEST_F(TranslationDownloadTest, TheBuiltVersionAsksForEveryLanguage)
{
    // Replaces the fixture's 4.6.1 before the download reads it.
    app::SoftwareVersion::SetVersionData(app::VersionData::ThisBuild());
    ASSERT_EQ(app::SoftwareVersion::ShortVersion(), MORVANE_PROJECT_VERSION) << "the packaged version is read";
    ASSERT_TRUE(RunDownload());
    const auto requests = server.RequestsTo(kPath);
    ASSERT_EQ(requests.size(), 8u) << "the built version has translation tables on the service";
    for (const auto& request : requests)
        EXPECT_EQ(request.QueryValue("version"), "4.6") << request.target;
    EXPECT_FALSE(Logged("Localization version not yet implemented."));
}

TEST_F(TranslationDownloadTest, StopsAtTheFirstFailure)
{
    // Korean is the language that fails and German comes after it, so both old files must survive.
    for (const Language language : {Language::Korean, Language::German})
    {
        // The fixture removed the override folder, and the stream below would not create it.
        std::filesystem::create_directories(OverrideFile(language).parent_path());
        std::ofstream(OverrideFile(language)) << R"({"Menu_Play":"old"})";
    }
    // Takes the place of the fixture's handler for this path.
    server.On(kPath,
              [](const AccountServiceTestServer::RecordedRequest& request)
              {
                  if (request.QueryValue("language") == "ko")
                      return AccountServiceTestServer::Reply{500, "broken"};
                  return AccountServiceTestServer::Reply{200, R"({"data":{"Menu_Play":"new"}})"};
              });
    ASSERT_TRUE(RunDownload());
    // English, Japanese and the failing Korean request.
    EXPECT_EQ(server.RequestsTo(kPath).size(), 3u) << "nothing after the failing language";
    // Each table is saved as its reply arrives, so the languages before the failure keep their new
    // files; nothing is rolled back.
    EXPECT_EQ(test::ReadFile(OverrideFile(Language::English)), R"({"Menu_Play":"new"})");
    EXPECT_EQ(test::ReadFile(OverrideFile(Language::Japanese)), R"({"Menu_Play":"new"})");
    EXPECT_EQ(test::ReadFile(OverrideFile(Language::Korean)), R"({"Menu_Play":"old"})");
    EXPECT_EQ(test::ReadFile(OverrideFile(Language::German)), R"({"Menu_Play":"old"})");
    EXPECT_FALSE(std::filesystem::exists(OverrideFile(Language::Italian)));
    // German was never reached, so its table is not reloaded and no event is raised.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(Logged("EXCEPTION"));
}

TEST_F(TranslationDownloadTest, ReplyWithoutADataObjectEndsTheDownload)
{
    // The status is 200, but "data" is a text instead of an object. That counts as a failure: the
    // first language ends the download and no file is written.
    server.On(kPath, [](const auto&) { return AccountServiceTestServer::Reply{200, R"({"data":"none"})"}; });
    ASSERT_TRUE(RunDownload());
    EXPECT_EQ(server.RequestsTo(kPath).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(OverrideFile(Language::English)));
}

TEST_F(TranslationDownloadTest, VersionsBelowTheFirstTablesSendNothing)
{
    app::VersionData version;
    version.MajorVersion = "4";
    // One below 4.4, the lowest version with tables, so the download stops before its first
    // request.
    version.MinorVersion = "3";
    app::SoftwareVersion::SetVersionData(version);
    ASSERT_TRUE(RunDownload());
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_TRUE(Logged("Localization version not yet implemented."));
}

TEST(TranslationVersion, FollowsTheApplicationVersion)
{
    EXPECT_EQ(LocalizationService::GetLocalizationVersion("4.5"), "4.4");
    EXPECT_EQ(LocalizationService::GetLocalizationVersion("4.4.9"), "4.4");
    EXPECT_EQ(LocalizationService::GetLocalizationVersion("4.6"), "4.6");
    // Parts compare as numbers: 12 is above 6, although "4.12" sorts before "4.6" as text.
    EXPECT_EQ(LocalizationService::GetLocalizationVersion("4.12"), "4.6");
    EXPECT_EQ(LocalizationService::GetLocalizationVersion("5.1"), "5.0");
    EXPECT_THROW((void)LocalizationService::GetLocalizationVersion("4.3"), app::NotSupportedVersionException);
    EXPECT_THROW((void)LocalizationService::GetLocalizationVersion("3.9"), app::NotSupportedVersionException);
    // Text that is not a version throws the same exception as a version that is too old, so
    // callers handle one type.
    EXPECT_THROW((void)LocalizationService::GetLocalizationVersion("x.y"), app::NotSupportedVersionException);
}

} // namespace
