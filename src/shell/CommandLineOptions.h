#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app
{

/// The options of the `morvane` executable.
struct CommandLineOptions
{
    bool help = false;
    bool headless = false;
    /// Draw into an offscreen surface (no display needed).
    bool offscreen = false;
    /// Load this scene instead of the first one.
    std::optional<std::string> scene;
    /// Overrides the data folder.
    std::optional<std::string> dataDir;
    /// Run this many frames, then quit.
    std::optional<long long> frames;
    /// Drive the run with this script file.
    std::optional<std::string> script;
    /// Run this batch file of shots through the ball-flight model, write its results table, then exit.
    std::optional<std::string> batch;
    /// Append each localisation key the run asks for to this file, one a line.
    std::optional<std::string> recordKeys;
    /// Size of the window or offscreen picture in pixels (the layout scales from 1280 x 720).
    int width = 1280;
    int height = 720;

    /// Parses the arguments after the program name. On a bad argument returns nothing and sets
    /// `error` to a message naming it.
    [[nodiscard]] static std::optional<CommandLineOptions> Parse(std::span<const std::string_view> args,
                                                                 std::string& error);

    /// The options part of the text printed by `--help` (the script commands follow it).
    [[nodiscard]] static std::string Usage();
};

} // namespace app
