/*
 * Starts the built executable with options or a script and judges it from outside, by its exit
 * status, its printed text and the files it leaves. Run passes options straight through,
 * WriteScript turns text into a script file for it, and RunScript combines the two. Status 0 means
 * that the run went through, 1 that a script line or the script itself failed, and 2 that the
 * options were refused. The parameterised suite at the end holds the wording for refused scripts,
 * so a changed message or limit in the program shows up there.
 */
#include "shell/automation/driver/ScriptCommands.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using test::ReadFile;

/// Runs the built executable on its command-line options and scripts.
class MorvaneExecutableTest : public test::ExecutableRun
{
};

TEST_F(MorvaneExecutableTest, HelpListsTheOptionsAndEveryScriptCommand)
{
    const auto result = Run({"--help"});
    EXPECT_EQ(result.exitStatus, 0);
    for (const char* option : {"--data-dir", "--headless", "--offscreen", "--scene", "--frames", "--script", "--batch"})
        EXPECT_NE(result.output.find(option), std::string::npos) << option;
    // The commands are registered in the test process as well, so a newly registered one is looked
    // for in the help without an edit here.
    app::automation::ScriptDriver driver;
    app::automation::ScriptCommands::RegisterAll(driver);
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GT(driver.Commands().size(), 20u);
    // A help line is expected to be two spaces, the name and another space. The newline in front
    // and the space behind keep a short name from being found inside a longer one or in running
    // text.
    for (const auto& command : driver.Commands())
        EXPECT_NE(result.output.find("\n  " + command.name + " "), std::string::npos) << command.name;
}

TEST_F(MorvaneExecutableTest, UnknownOptionIsAUsageError)
{
    const auto result = Run({"--no-such-option"});
    // Status 2 sets a wrong command line apart from a failed script, which gives 1.
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.output.find("unknown option '--no-such-option'"), std::string::npos) << result.output;
}

TEST_F(MorvaneExecutableTest, RunsFramesHeadless)
{
    const auto result = Run({"--headless", "--frames", "120"});
    EXPECT_EQ(result.exitStatus, 0) << result.output;
}

TEST_F(MorvaneExecutableTest, LogFilesNameTheRunningBuildInTheirFirstLine)
{
    // The count at the end relies on this being the only start that has written logs to this data
    // directory.
    ASSERT_EQ(Run({"--headless", "--frames", "1"}).exitStatus, 0);
    int logs = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(Dir() / "data"))
    {
        if (entry.path().extension() != ".txt")
            continue;
        ++logs;
        const std::string text = ReadFile(entry.path());
        // Without a newline find returns npos and the whole text becomes the header, so an empty
        // file fails the first check below instead of slipping through.
        const std::string header = text.substr(0, text.find('\n'));
        // Seven dot-separated parts; a build without its version resource has a version made at
        // start, never the placeholder of a log that started before the version was known.
        EXPECT_TRUE(header.starts_with("Log initialized ")) << header;
        EXPECT_FALSE(header.starts_with("Log initialized 0.0.0.0.0.0.0 ")) << header;
    }
    EXPECT_EQ(logs, 2) << "the application log and the device-wrapper log of this start";
}

TEST_F(MorvaneExecutableTest, WithoutHeadlessSaysWhereItDraws)
{
    const auto result = Run({"--frames", "1"});
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    // Which surface is used depends on the machine, so one of the three messages is enough.
    // Running headless is accepted too, as long as the output says so.
    const bool told = result.output.find("drawing in a window") != std::string::npos ||
                      result.output.find("drawing offscreen") != std::string::npos ||
                      result.output.find("running headless") != std::string::npos;
    EXPECT_TRUE(told) << result.output;
}

TEST_F(MorvaneExecutableTest, SurfaceAndSceneOptionsAreChecked)
{
    // Should the program accept such a pair after all, the frame limit still ends the run, and the
    // test fails on the status instead of hanging.
    const auto both = Run({"--headless", "--offscreen", "--frames", "1"});
    EXPECT_EQ(both.exitStatus, 2);
    EXPECT_NE(both.output.find("exclude each other"), std::string::npos) << both.output;
    const auto unknown = Run({"--headless", "--scene", "Nowhere", "--frames", "1"});
    EXPECT_EQ(unknown.exitStatus, 2);
    EXPECT_NE(unknown.output.find("unknown scene 'Nowhere'"), std::string::npos) << unknown.output;
}

TEST_F(MorvaneExecutableTest, DemoScriptClicksPressesBackAndReadsTheInterface)
{
    const auto tree = Dir() / "ui.json";
    // Object paths may contain spaces, as in "Dropdown List" and "Item 1: Practice", so click
    // takes the path up to the end of the line. The half second after the choice lets the list go
    // away before the dump, which the last check of this test depends on. There is no quit:
    // reaching the end of the script also ends the run with status 0.
    const auto script = WriteScript("frames 5\n"
                                    "expect-scene Demo\n"
                                    "expect-text Clicks: 0\n"
                                    "click Canvas/Panel/Button\n"
                                    "click Canvas/Panel/Button\n"
                                    "expect-text Clicks: 2\n"
                                    "key back\n"
                                    "expect-text Back: 1\n"
                                    "click Canvas/Panel/Dropdown\n"
                                    "click Canvas/Panel/Dropdown/Dropdown List/Viewport/Content/Item 1: Practice\n"
                                    "seconds 0.5\n"
                                    "expect-text Choice: Practice\n"
                                    "dump-ui " +
                                    tree.string() + "\n");
    const auto result = Run({"--headless", "--scene", "Demo", "--script", script.string()});
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    const std::string json = ReadFile(tree);
    for (const char* part : {"\"path\": \"Canvas/Panel/Button\"", "\"type\": \"Button\"", "\"text\": \"Press me\"",
                             "\"interactable\": true", "\"type\": \"Dropdown\"", "\"text\": \"Practice\"",
                             "\"text\": \"안녕하세요, 골퍼님\""})
        EXPECT_NE(json.find(part), std::string::npos) << part;
    EXPECT_EQ(json.find("Dropdown List"), std::string::npos) << "the list is gone once closed";
}

TEST_F(MorvaneExecutableTest, KeyCommandPressesBackLettersAndDigitsOnly)
{
    // The letter and the digit must be accepted without counting as back: after three keys the
    // counter stands at 1.
    const auto pressed = Run({"--headless", "--scene", "Demo", "--script",
                              WriteScript("frames 2\nkey k\nkey 7\nkey back\nexpect-text Back: 1\n").string()});
    EXPECT_EQ(pressed.exitStatus, 0) << pressed.output;
    // Key names are case-sensitive: k passed above, while K is refused.
    const auto unknown =
        Run({"--headless", "--scene", "Demo", "--script", WriteScript("frames 1\nkey K\n").string()});
    EXPECT_EQ(unknown.exitStatus, 1) << unknown.output;
    EXPECT_NE(unknown.output.find("unknown key 'K'; known keys: back, enter, backspace, delete, left, right, home, "
                                  "end, tab, a letter a..z or a digit 0..9"),
              std::string::npos)
        << unknown.output;
}

TEST_F(MorvaneExecutableTest, TypeFillsAFieldAsAKeyboardDoesAndSaysWhatItCannotType)
{
    // The demo's field takes 16 characters; its text is on show, so expect-text reads it.
    const std::string field = "Canvas/Panel/InputField";
    // "Ann Lee" is typed with \s for the space. Three lefts put the caret before the L, backspace
    // removes the space, and 日本 goes in there while its control characters are dropped:
    // "Ann日本Lee", 8 characters. After key end, the 10000 x fill the remaining 16 - 8 = 8 places.
    // Typing into a field already being edited continues at the caret, which this sequence needs.
    const auto typed = Run({"--headless", "--scene", "Demo", "--script",
                            WriteScript("frames 2\ntype " + field + " Ann\\sLee\nkey left\nkey left\nkey left\n"
                                        "key backspace\ntype " + field + " 日本\\x01\\t\nkey end\n"
                                        "type " + field + " " + std::string(10000, 'x') + "\n"
                                        "expect-text Ann日本Leexxxxxxxx\nkey enter\n"
                                        // Enter ended the edit; typing again clicks the field first.
                                        "type " + field + " \\x01\n")
                                .string()});
    // The failure is intended and must come from the last line, the twelfth, where the only
    // character is one the field drops. A failure in an earlier step would name another line, so
    // the message check covers those steps too.
    EXPECT_EQ(typed.exitStatus, 1) << typed.output;
    EXPECT_NE(typed.output.find("line 12: type: '" + field + "' took none of '\\x01'"), std::string::npos)
        << typed.output;

    // Only the first entry spells out std::pair; the element type is deduced from it and the
    // braced entries convert to it.
    for (const auto& [line, message] :
         {std::pair{"type Canvas/Panel/Button x", "'Canvas/Panel/Button' is no input field"},
          {"type Canvas/Panel/InputField \\q", "bad escape in '\\q'"},
          {"type Canvas/Panel/InputField", "needs a path of object names and a text"},
          {"key return", "unknown key 'return'"}})
    {
        // A script stops at its first failing line, so each of these needs a run of its own.
        const auto refused =
            Run({"--headless", "--scene", "Demo", "--script", WriteScript(std::string(line) + "\n").string()});
        EXPECT_EQ(refused.exitStatus, 1) << line;
        EXPECT_NE(refused.output.find(message), std::string::npos) << refused.output;
    }
}

TEST_F(MorvaneExecutableTest, ClickOnACoveredObjectFailsNamingWhatCoversIt)
{
    // The demo's panel is drawn over a button; the watermark lets rays through to the 3D view.
    const auto result =
        Run({"--headless", "--scene", "Demo", "--script", WriteScript("frames 2\nclick Canvas/Covered\n").string()});
    EXPECT_EQ(result.exitStatus, 1) << result.output;
    EXPECT_NE(result.output.find("'Canvas/Covered' is covered by 'Canvas/Panel'"), std::string::npos) << result.output;
    // The failed click ended the first script, hence a second start. No object takes this click,
    // so the message has no cover to name and differs from the one above.
    const auto through =
        Run({"--headless", "--scene", "Demo", "--script", WriteScript("frames 2\nclick Canvas/Watermark\n").string()});
    EXPECT_EQ(through.exitStatus, 1) << through.output;
    EXPECT_NE(through.output.find("nothing takes a click at the centre of 'Canvas/Watermark'"), std::string::npos)
        << through.output;
}

TEST_F(MorvaneExecutableTest, ScreenshotNeedsAPicture)
{
    const auto headless = RunScript("screenshot " + (Dir() / "shot.png").string() + "\n");
    EXPECT_EQ(headless.exitStatus, 1);
    EXPECT_NE(headless.output.find("no picture to take in a headless run"), std::string::npos) << headless.output;
    // The refusal must not leave an empty or partial file behind.
    EXPECT_FALSE(fs::exists(Dir() / "shot.png"));

    const auto shot = Dir() / "demo.png";
    const auto offscreen = Run({"--offscreen", "--scene", "Demo", "--script",
                                WriteScript("frames 3\nscreenshot " + shot.string() + "\n").string()});
    // Asked before the status, so that a machine without offscreen drawing skips the test instead
    // of failing it.
    if (offscreen.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine: " << offscreen.output;
    EXPECT_EQ(offscreen.exitStatus, 0) << offscreen.output;
    // The bound only rules out a nearly empty file; the picture's content is not looked at.
    // file_size throws if the file is missing, which also fails the test.
    EXPECT_GT(fs::file_size(shot), 10000u);
}

TEST_F(MorvaneExecutableTest, GoodScriptSucceeds)
{
    // Covers a comment line and an early end: quit must stop the script with status 0 before the
    // last line, which would fail because no such scene is active. The dump is written before
    // that, so it can be read after the run.
    const auto result = RunScript("# start and look around\n"
                                  "frames 10\n"
                                  "seconds 0.5\n"
                                  "expect-scene SplashSceneNew\n"
                                  "key back\n"
                                  "dump-ui " +
                                  (Dir() / "tree.json").string() +
                                  "\n"
                                  "quit\n"
                                  "expect-scene NeverReached\n");
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    const std::string json = ReadFile(Dir() / "tree.json");
    EXPECT_NE(json.find("\"scene\": \"SplashSceneNew\""), std::string::npos) << json;
}

TEST_F(MorvaneExecutableTest, FailuresEndTheRunNamingTheLine)
{
    struct Case
    {
        const char* script;
        const char* message;
    };
    for (const Case& c : {Case{"frames 1\n\nexpect-scene MainNew\n", "line 3: "},
                          Case{"# nothing yet\nteleport\n", "line 2: unknown command 'teleport'"},
                          Case{"click Canvas/Play\n", "line 1: click: no object 'Canvas/Play'"}})
    {
        const auto result = RunScript(c.script);
        EXPECT_EQ(result.exitStatus, 1) << c.script << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

TEST_F(MorvaneExecutableTest, MissingScriptFileFails)
{
    const auto result = Run({"--headless", "--script", (Dir() / "absent.txt").string()});
    // A script that cannot be opened is a failed run, not a usage error, because the options
    // themselves were well formed.
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.output.find("absent.txt"), std::string::npos) << result.output;
}

/// Where the script of a case comes from.
enum class ScriptSource
{
    // The commands are in RefusedLine::script and are written to a file for the run.
    Text,
    // The test's own directory is passed as the script path, and the script text stays unused.
    Directory,
    Device,
};

struct RefusedLine
{
    // Also ends the generated test's name, so it must be unique in the suite and consist of
    // letters, digits and underscores.
    const char* name;
    ScriptSource source;
    std::string script;
    /// The message after "morvane: <script>: " (its start where a measured value follows).
    std::string message;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// RefusedLine. Without it a failure would show the parameter as raw bytes.
void PrintTo(const RefusedLine& c, std::ostream* os) { *os << c.name; }

/// Reaches the range and puts a ball in the air.
const std::string kBallInFlight = "wait-scene MainNew 10\n" + test::kContinueAsGuest +
                                  "range practice\n"
                                  "wait-state TAKE_SHOT 10\n"
                                  "shot 150 12 0 3000 300\n"
                                  "wait-state WATCH_SHOT 5\n";

/// A line longer than a message quotes, with terminal escapes in it.
const std::string kNoisyText = "\x1b[2J" + std::string(300, 'a');

class ScriptLineRefusalTest : public test::ExecutableRun, public ::testing::WithParamInterface<RefusedLine>
{
};

TEST_P(ScriptLineRefusalTest, FailsTheRunWithItsMessage)
{
    const RefusedLine& c = GetParam();
    std::string script;
    // Whatever the source, the result is a path for --script. It is kept in a variable because the
    // expected message begins with the same path.
    switch (c.source)
    {
    case ScriptSource::Text:
        script = WriteScript(c.script).string();
        break;
    case ScriptSource::Directory:
        script = Dir().string();
        break;
    case ScriptSource::Device:
        // An endless stream: read as a script it would never end.
        script = "/dev/zero";
        break;
    }
    const auto result = Run({"--headless", "--script", script});
    EXPECT_EQ(result.exitStatus, 1) << result.output;
    // The message is searched for, not compared whole, so a case may stop before a value that
    // varies, as the rejected shot does after "measurementConfidence = ".
    EXPECT_NE(result.output.find("morvane: " + script + ": " + c.message), std::string::npos)
        << "expected: " << c.message << "\noutput: " << result.output;
    EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << "a control byte reached the terminal";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptLineRefusalTest,
    ::testing::Values(
        RefusedLine{"FramesNotAWholeNumber", ScriptSource::Text, "frames 1e3\n",
                    "line 1: frames: needs a whole number of frames from 0 to 5184000 (a day), got '1e3'"},
        RefusedLine{"FramesBeyondADay", ScriptSource::Text, "frames 5184001\n",
                    "line 1: frames: needs a whole number of frames from 0 to 5184000 (a day), got '5184001'"},
        RefusedLine{"SecondsBeyondADay", ScriptSource::Text, "seconds 1e30\n",
                    "line 1: seconds: needs a number of seconds from 0 to 86400 (a day), got '1e30'"},
        RefusedLine{"SecondsNotFinite", ScriptSource::Text, "frames 1\nseconds inf\n",
                    "line 2: seconds: needs a number of seconds from 0 to 86400 (a day), got 'inf'"},
        RefusedLine{"WaitNotANumber", ScriptSource::Text, "wait-scene MainNew nan\n",
                    "line 1: wait-scene: 'nan' is not a number of seconds from 0 to 86400 (a day)"},
        RefusedLine{"DeviceWaitBeyondADay", ScriptSource::Text, "expect-device connected 86401\n",
                    "line 1: expect-device: '86401' is not a number of seconds from 0 to 86400 (a day)"},
        RefusedLine{"ShotNotFinite", ScriptSource::Text, "shot 150 inf 0 3000 300\n",
                    "line 1: shot: 'inf' is not a number (the launch angle)"},
        RefusedLine{"ShotSpeedNegative", ScriptSource::Text, "shot -5 12 0 3000 300\n",
                    "line 1: shot: the ball speed must be above 0 and at most 250 mph, got '-5'"},
        RefusedLine{"ShotSpeedAbsurd", ScriptSource::Text, "shot 1e30 12 0 3000 300\n",
                    "line 1: shot: the ball speed must be above 0 and at most 250 mph, got '1e30'"},
        RefusedLine{"ShotAngleAbsurd", ScriptSource::Text, "shot 150 12 720 3000 300\n",
                    "line 1: shot: the side angle must be from -90 to 90 degrees, got '720'"},
        RefusedLine{"ShotSpinAbsurd", ScriptSource::Text, "shot 150 12 0 3000 1e6\n",
                    "line 1: shot: the side spin must be from -20000 to 20000 rpm, got '1e6'"},
        RefusedLine{"ShotRejectedByTheUnit", ScriptSource::Text, "shot 150 12 0 3000 0\n",
                    "line 1: shot: the launch monitor rejected the shot: Shot is wrong. Spin confidence: "
                    "measurementConfidence = "},
        RefusedLine{"LongLineIsCutAndEscaped", ScriptSource::Text, "expect-scene " + kNoisyText + "\n",
                    "line 1: expect-scene: expected scene '\\x1b[2J" + std::string(196, 'a') +
                        "...' but the active scene is 'SplashSceneNew'"},
        RefusedLine{"UnknownCommandIsEscaped", ScriptSource::Text, kNoisyText + "\n",
                    "line 1: unknown command '\\x1b[2J" + std::string(196, 'a') + "...'"},
        RefusedLine{"DirectoryScript", ScriptSource::Directory, "",
                    "cannot run the script: it is a directory, not a file of commands"},
        RefusedLine{"DeviceScript", ScriptSource::Device, "",
                    "cannot run the script: it is a device, not a file of commands"},
        RefusedLine{"DeletingTheShotInFlight", ScriptSource::Text, kBallInFlight + "delete 1\n",
                    "line 8: delete: shot 1 is still in flight; delete it once it has come to rest "
                    "(wait-state TAKE_SHOT)"}),
    [](const ::testing::TestParamInfo<RefusedLine>& info) { return std::string(info.param.name); });

} // namespace
