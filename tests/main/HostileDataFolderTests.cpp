#include "support/ExecutableRun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

class HostileDataFolderTest : public test::ExecutableRun
{
};

// Named pipes in place of the files read at start: an ordinary open of one waits for a writer
// for ever, so a start that reaches the main menu and exits shows that none of them is opened so.
TEST_F(HostileDataFolderTest, StartsWithFifosInPlaceOfItsFiles)
{
    const fs::path data = Dir() / "data";
    const fs::path config = Dir() / "config";
    fs::create_directories(data / "localization");
    fs::create_directories(config / "morvane");
    const fs::path fifos[] = {data / "prefs.json", data / "localization" / "English", data / "cache.sqlite",
                              config / "morvane" / "settings.json"};
    for (const fs::path& fifo : fifos)
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << fifo;
    SetRunEnvironment("XDG_CONFIG_HOME", config.string());
    SetRunEnvironment("LC_ALL", "en_US.UTF-8");
    SetRunEnvironment("MORVANE_LOG_CONSOLE_ECHO", "true");

    const auto run = RunScript("wait-scene MainNew 10\n");
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    for (const fs::path& said : fifos)
        EXPECT_NE(run.output.find(said.string() + " is not a regular file"), std::string::npos)
            << said.string() + "\n" + run.output;
    // The store's pipe was moved aside, and the store saved afresh in its place.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "prefs.json")));
    int aside = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(data))
        aside += entry.path().filename().string().starts_with("prefs.json.corrupt-") && entry.is_fifo();
    EXPECT_EQ(aside, 1);
}

} // namespace
