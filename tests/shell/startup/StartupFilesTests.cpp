// Every file the application reads at start-up or from its folders, against what a careless or
// hostile user can leave in its place: the start returns, and the log says what is wrong.
#include "app/localization/LocalizationManager.h"
#include "app/log/LogCapture.h"
#include "device/devtools/ShotsRecorderFileWriter.h"
#include "devicelib/SerialCache.h"
#include "engine/config/Config.h"
#include "engine/io/FileReader.h"
#include "engine/io/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/support/TempFolder.h"
#include "support/HostileFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>

namespace shell
{
namespace
{

using engine::testing_support::TempFolder;
using test::HostileFile;

/// One kind of file: where it lives in the folder, its cap, and how the application reads it;
/// the read gives the text where the problem must be named (log lines, error or reason).
struct FileKind
{
    const char* name;
    const char* relativePath;
    std::size_t maxBytes;
    bool json;
    std::function<std::string(const TempFolder& folder, const std::filesystem::path& file)> read;
};

std::string Joined(const app::test::LogCapture& log)
{
    std::string text;
    for (const std::string& line : log.Lines())
        text += line + "\n";
    return text;
}

const FileKind kKinds[] = {
    {"KeyValueStore", "prefs.json", engine::kMaxSettingsFileBytes, true,
     [](const TempFolder&, const std::filesystem::path& file)
     {
         const app::test::LogCapture log;
         const engine::KeyValueStore store(file);
         EXPECT_TRUE(store.RecoveredFromCorruptFile());
         return Joined(log);
     }},
    {"Settings", "settings.json", engine::kMaxSettingsFileBytes, true,
     [](const TempFolder&, const std::filesystem::path& file)
     {
         const app::test::LogCapture log;
         engine::Config config;
         EXPECT_FALSE(config.Load(file));
         return Joined(log);
     }},
    {"TranslationOverride", "localization/German", engine::kMaxDataFileBytes, true,
     [](const TempFolder& folder, const std::filesystem::path&)
     {
         const std::filesystem::path resources = folder.Path() / "resources";
         std::filesystem::create_directories(resources / "Localization");
         std::ofstream(resources / "Localization/German.json") << R"({"Menu_Play": "Spielen"})";
         std::ofstream(resources / "Localization/English.json") << R"({"Menu_Play": "Play"})";
         engine::Resources::SetRoot(resources);
         engine::Paths::SetDataFolder(folder.Path());
         std::string text;
         {
             const app::test::LogCapture log;
             app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::German, true);
             EXPECT_EQ(app::LocalizationManager::GetLocalizedString("Menu_Play"), "Spielen");
             text = Joined(log);
         }
         engine::KeyValueStore::Instance().DeleteKey(app::LocalizationManager::LocalizationKey);
         engine::Resources::SetRoot(std::nullopt);
         engine::Paths::Reset();
         app::LocalizationManager::Reinitialize();
         return text;
     }},
    {"DeviceSerialCache", "cache.sqlite", engine::kMaxSettingsFileBytes, false,
     [](const TempFolder&, const std::filesystem::path& file)
     {
         devicelib::SerialCache cache(file);
         const std::string reason = cache.Load().value_or("");
         EXPECT_FALSE(cache.LastUsed().has_value());
         return reason;
     }},
    {"ShotRecording", "ShotsRecord/session.json", engine::kMaxDataFileBytes, true,
     [](const TempFolder&, const std::filesystem::path& file)
     {
         try
         {
             (void)device::ShotsRecorderFileWriter::ReadShotData(file);
         }
         catch (const std::runtime_error& error)
         {
             return std::string(error.what());
         }
         ADD_FAILURE() << "the recording was read";
         return std::string();
     }},
};

class StartupFiles : public testing::TestWithParam<std::tuple<std::size_t, HostileFile>>
{
};

TEST_P(StartupFiles, ReturnAndSayExactlyWhatIsWrong)
{
    const FileKind& kind = kKinds[std::get<0>(GetParam())];
    const HostileFile hostile = std::get<1>(GetParam());
    if (hostile == HostileFile::DeepNesting && !kind.json)
        GTEST_SKIP() << kind.name << " is not JSON";
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / kind.relativePath;
    if (const auto cannot = test::MakeHostileFile(hostile, file, kind.maxBytes))
        GTEST_SKIP() << *cannot;

    std::string said;
    EXPECT_TRUE(test::ReturnsWithoutBlocking([&] { said = kind.read(folder, file); }, file))
        << "reading " << kind.name << " waited on the FIFO";
    EXPECT_NE(said.find(file.string() + " " + test::ExpectedReason(hostile, kind.maxBytes)), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndFixtures, StartupFiles,
    testing::Combine(testing::Range<std::size_t>(0, std::size(kKinds)),
                     testing::Values(HostileFile::Fifo, HostileFile::LinkToEndlessStream, HostileFile::Directory,
                                     HostileFile::DeepNesting, HostileFile::Oversize, HostileFile::Unreadable)),
    [](const auto& info)
    { return std::string(kKinds[std::get<0>(info.param)].name) + "_" + test::Name(std::get<1>(info.param)); });

} // namespace
} // namespace shell
