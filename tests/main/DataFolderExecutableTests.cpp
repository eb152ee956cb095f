#include "app/core/DataFolderLock.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace
{

namespace fs = std::filesystem;

/// Runs the built executable on data folders it cannot have to itself or cannot write.
class DataFolderRun : public test::ExecutableRun
{
  protected:
    /// Every file under the data folder with its contents.
    [[nodiscard]] std::map<fs::path, std::string> Snapshot() const
    {
        std::map<fs::path, std::string> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Dir() / "data"))
            if (entry.is_regular_file())
                files[entry.path()] = test::ReadFile(entry.path());
        return files;
    }
};

TEST_F(DataFolderRun, ASecondInstanceOnTheSameFolderSaysSoAndTouchesNothing)
{
    // A first start leaves logs and a store naming them.
    ASSERT_EQ(Run({"--headless", "--frames", "1"}).exitStatus, 0);
    // This process now holds the folder, as a running instance would.
    ASSERT_EQ(app::DataFolderLock::Acquire(Dir() / "data").state, app::DataFolderLock::State::Held);
    const auto before = Snapshot();
    ASSERT_GT(before.size(), 3u) << "the store, the lock file and the logs";
    for (const char* mode : {"--frames", "--script"})
    {
        SCOPED_TRACE(mode);
        const auto result =
            std::string(mode) == "--frames" ? Run({"--headless", "--frames", "1"}) : RunScript("frames 1\n");
        EXPECT_EQ(result.exitStatus, 1) << result.output;
        EXPECT_NE(result.output.find("the data folder " + (Dir() / "data").string() + " is in use"), std::string::npos)
            << result.output;
        EXPECT_EQ(Snapshot(), before) << "the refused start changed the folder";
    }
}

/// At exit the key-value store tries to save once more and logs why it cannot; that last log
/// line must find the log's services still alive (under the sanitizer build a use after their
/// end is reported and fails the run). The folders cannot be written even by a privileged user.
TEST_F(DataFolderRun, ExitsCleanlyWhenTheDataFolderCannotBeWritten)
{
    // Without a folder the database cannot be made either: start-up stops on the splash with its
    // popup, and the run is quit from there.
    const std::string script = "seconds 2.5\n"
                               "expect-scene SplashSceneNew\n"
                               "quit\n";
    struct Case
    {
        const char* name;
        std::vector<std::string> extraArgs;
    };
    const Case cases[] = {
        {"a file where the folder should be", {}},
        {"a folder the system does not let anyone make", {"--data-dir", "/proc/self/fdinfo/morvane-data"}},
    };
    std::ofstream(Dir() / "data") << "not a folder";
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        std::vector<std::string> args = testCase.extraArgs;
        args.insert(args.end(), {"--headless", "--script", WriteScript(script).string()});
        const auto result = Run(args);
        EXPECT_EQ(result.exitStatus, 0) << result.output;
        EXPECT_NE(result.output.find("Cannot write key-value store"), std::string::npos)
            << "the failing save was not reached:\n"
            << result.output;
        for (const char* report : {"Sanitizer", "runtime error:"})
            EXPECT_EQ(result.output.find(report), std::string::npos) << result.output;
    }
}

} // namespace
