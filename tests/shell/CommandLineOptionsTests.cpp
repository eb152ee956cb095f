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
    const auto options =
        Parse({"--headless", "--data-dir", "/tmp/x", "--frames", "600", "--script", "run.txt", "--size", "1920x1080"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_FALSE(options->help);
    EXPECT_EQ(options->dataDir, "/tmp/x");
    EXPECT_EQ(options->frames, 600);
    EXPECT_EQ(options->script, "run.txt");
    EXPECT_EQ(options->width, 1920);
    EXPECT_EQ(options->height, 1080);
    const auto defaults = Parse({}, error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->width, 1280);
    EXPECT_EQ(defaults->height, 720);
}

TEST(CommandLineOptions, RejectsBadArguments)
{
    struct Case
    {
        std::vector<std::string_view> args;
        const char* error;
    };
    std::vector<Case> cases{
        {{"--frames"}, "--frames needs a whole number of frames (0 or more)"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames (0 or more)"},
        {{"--frames", "10x"}, "--frames needs a whole number of frames (0 or more)"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--script", ""}, "--script needs a file"},
        {{"--window"}, "unknown option '--window'"},
    };
    const char* size = "--size needs WIDTHxHEIGHT in pixels, each from 320 to 7680 (e.g. 1920x1080)";
    for (const char* bad : {"", "1920", "1920x", "x1080", "1920x1080x2", "0x720", "100x100", "99999x1080", "1920X1080"})
        cases.push_back({{"--size", bad}, size});
    cases.push_back({{"--size"}, size});
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.args.back();
        EXPECT_EQ(error, c.error) << c.args.back();
    }
}

} // namespace
