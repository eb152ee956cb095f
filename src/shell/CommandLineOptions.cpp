/*
 * Turns the program's arguments into one options value and holds the usage text. Parse walks the
 * arguments from left to right. An option that takes a value pulls it through small lambdas that
 * move the loop's own index, and numbers pass through strict whole-text parsers. The first bad
 * argument ends the parse with a message, while a clash between options is looked for only after
 * the loop, so their order does not matter.
 */
#include "shell/CommandLineOptions.h"

#include <charconv>

namespace app
{

namespace
{

// The whole text must be one number from 0 up: "60" passes, while "", "+60", "60 " and "6x" fail,
// as does a value too large for long long. On false, `out` may still have been written ("-5"
// leaves -5 there), so callers must not use it then.
bool ParseCount(std::string_view text, long long& out)
{
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

/// Reads "WxH", each side a whole number from 320 to 7680.
bool ParseSize(std::string_view text, int& width, int& height)
{
    // Splits at the first lowercase 'x': "1920x1080" gives "1920" and "1080". A second 'x' stays
    // in the right-hand part, where ParseCount rejects it.
    const auto cross = text.find('x');
    if (cross == std::string_view::npos)
        return false;
    long long w = 0;
    long long h = 0;
    if (!ParseCount(text.substr(0, cross), w) || !ParseCount(text.substr(cross + 1), h))
        return false;
    constexpr long long kSmallest = 320;
    constexpr long long kLargest = 7680;
    // The range is checked while the sides are still long long, so the casts below cannot lose
    // digits. The outputs are written only after every check, so a failure leaves them as they
    // were.
    if (w < kSmallest || h < kSmallest || w > kLargest || h > kLargest)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

std::optional<CommandLineOptions> CommandLineOptions::Parse(std::span<const std::string_view> args, std::string& error)
{
    CommandLineOptions options;
    for (std::size_t index = 0; index < args.size(); ++index)
    {
        const std::string_view arg = args[index];
        // Moving the loop's index keeps the value from being read as an option on the next pass.
        // The text is not inspected, so in "--scene --headless" the second word becomes the scene
        // name.
        const auto value = [&]() -> std::optional<std::string_view>
        {
            if (index + 1 >= args.size())
                return std::nullopt;
            return args[++index];
        };
        // Takes the next argument, which must not be empty, as the text of an option.
        const auto text = [&](std::optional<std::string>& target, std::string_view what)
        {
            const auto next = value();
            if (!next || next->empty())
            {
                error = std::string(arg) + " needs " + std::string(what);
                return false;
            }
            // Copied into an owned string, so the options do not depend on the arguments' storage.
            // When an option is repeated, the last value wins.
            target = std::string(*next);
            return true;
        };

        if (arg == "--help" || arg == "-h")
        {
            // Parsing goes on after this, so a bad argument later in the line still gives an error
            // instead of the help.
            options.help = true;
        }
        else if (arg == "--headless")
        {
            options.headless = true;
        }
        else if (arg == "--offscreen")
        {
            options.offscreen = true;
        }
        else if (arg == "--scene")
        {
            if (!text(options.scene, "a scene name"))
                return std::nullopt;
        }
        else if (arg == "--data-dir")
        {
            if (!text(options.dataDir, "a folder"))
                return std::nullopt;
        }
        else if (arg == "--frames")
        {
            const auto count = value();
            long long frames = 0;
            if (!count || !ParseCount(*count, frames))
            {
                error = "--frames needs a whole number of frames (0 or more)";
                return std::nullopt;
            }
            // Zero is kept as a value of its own: AppMain asks whether `frames` is set, so
            // "--frames 0" does not fall through to running until quit.
            options.frames = frames;
        }
        else if (arg == "--script")
        {
            if (!text(options.script, "a file"))
                return std::nullopt;
        }
        else if (arg == "--batch")
        {
            if (!text(options.batch, "a file"))
                return std::nullopt;
        }
        else if (arg == "--size")
        {
            const auto size = value();
            if (!size || !ParseSize(*size, options.width, options.height))
            {
                error = "--size needs WIDTHxHEIGHT in pixels, each from 320 to 7680 (e.g. 1920x1080)";
                return std::nullopt;
            }
        }
        else if (arg == "--record-keys")
        {
            if (!text(options.recordKeys, "a file"))
                return std::nullopt;
        }
        else
        {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    // The only pair refused here. Other combinations are settled by AppMain's order of tests:
    // batch before script, script before frames.
    if (options.headless && options.offscreen)
    {
        error = "--headless and --offscreen exclude each other";
        return std::nullopt;
    }
    return options;
}

std::string CommandLineOptions::Usage()
{
    // The default size and the list of options are plain text here, so a change to the header's
    // defaults or to Parse must be repeated by hand.
    return "Usage: morvane [options]\n"
           "\n"
           "Options:\n"
           "  --help            show this text and exit\n"
           "  --data-dir DIR    keep settings, logs and the database in DIR\n"
           "  --headless        run without drawing anything\n"
           "  --offscreen       draw into an offscreen picture (no display needed)\n"
           "                    (without either: a window when a display is present)\n"
           "  --size WxH        draw W x H pixels (default 1280x720); the layout scales to it\n"
           "  --scene NAME      start in scene NAME (\"Demo\" shows every control)\n"
           "  --frames N        run N frames, then quit\n"
           "  --script FILE     drive the run with the commands of FILE, then quit;\n"
           "                    the exit status is 1 when a command fails or FILE is no file of commands\n"
           "  --batch FILE      simulate the shots of FILE and write FILE's \"_results.csv\", then exit;\n"
           "                    rows it cannot simulate are named on standard error\n"
           "  --record-keys FILE  add each text key the run asks for to FILE, one a line\n";
}

} // namespace app
