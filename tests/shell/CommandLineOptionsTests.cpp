#include "shell/CommandLineOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using app::CommandLineOptions;

std::optional<CommandLineOptions> Parse(std::vector<std::string_view> args, std::string& error)
{
    return CommandLineOptions::Parse(args, error);
}

TEST(CommandLineOptions, ReadsEveryOption)
{
    std::string error;
    const auto options = Parse({"--headless", "--data-dir", "/tmp/x", "--frames", "600", "--script", "run.txt"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_FALSE(options->help);
    EXPECT_EQ(options->dataDir, "/tmp/x");
    EXPECT_EQ(options->frames, 600);
    EXPECT_EQ(options->script, "run.txt");
}

TEST(CommandLineOptions, RejectsBadArguments)
{
    struct Case
    {
        std::vector<std::string_view> args;
        const char* error;
    };
    const std::vector<Case> cases{
        {{"--frames"}, "--frames needs a whole number of frames (0 or more)"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames (0 or more)"},
        {{"--frames", "10x"}, "--frames needs a whole number of frames (0 or more)"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--script", ""}, "--script needs a file"},
        {{"--window"}, "unknown option '--window'"},
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
