/*
 * Tests the script driver whose commands carry a name, an argument pattern and a summary, together
 * with the quoting of script text. The fixture's handlers record arguments, throw or request a
 * stop, and the tests read the record and the result of RunText. The same three entries, in the
 * order SetUp registers them, also make up the help text, so changing one changes what the help
 * test expects.
 */
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using app::automation::ScriptCommand;
using app::automation::ScriptDriver;
using app::automation::ScriptError;

class ScriptDriverTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        driver.Register({"say", "TEXT", "repeat TEXT"},
                        [this](const ScriptCommand& command) { said.push_back(command.argument); });
        driver.Register({"fail", "", "fail"},
                        [](const ScriptCommand&) { throw ScriptError("expected 'A' but found 'B'"); });
        driver.Register({"quit", "", "end the run"}, [this](const ScriptCommand&) { driver.RequestStop(); });
    }

    ScriptDriver driver;
    std::vector<std::string> said;
};

// A # after a space opens a comment, but one inside a word does not: Shot#3 arrives whole, while
// the part after it is cut together with the carriage return.
TEST_F(ScriptDriverTest, RunsCommandsSkippingCommentsAndBlankLines)
{
    const auto result = driver.RunText("# a comment\n"
                                       "\n"
                                       "   say  hello   world  \n"
                                       "say Shot#3 # trailing comment\r\n"
                                       "\t\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(said, (std::vector<std::string>{"hello   world", "Shot#3"}));
}

// An unknown name would end the run with status 1, so a result of 0 shows that nothing after quit
// was looked up.
TEST_F(ScriptDriverTest, QuitEndsTheRunAsASuccess)
{
    const auto result = driver.RunText("say a\nquit\nsay b\nunknown\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(said, (std::vector<std::string>{"a"}));
}

TEST_F(ScriptDriverTest, FailuresNameTheLine)
{
    struct Case
    {
        const char* script;
        const char* message;
    };
    for (const Case& c : {Case{"say a\n\nteleport home\nsay b\n", "line 3: unknown command 'teleport'"},
                          Case{"# first\nfail\n", "line 2: fail: expected 'A' but found 'B'"}})
    {
        said.clear();
        const auto result = driver.RunText(c.script);
        EXPECT_EQ(result.exitStatus, 1) << c.script;
        EXPECT_EQ(result.message, c.message);
        EXPECT_LE(said.size(), 1u) << "the run must stop at the failure";
    }
}

TEST_F(ScriptDriverTest, CommandNamesAreUnique)
{
    EXPECT_THROW(driver.Register({"say", "", "again"}, [](const ScriptCommand&) {}), std::logic_error);
    EXPECT_THROW(driver.Register({"two words", "", "spaced"}, [](const ScriptCommand&) {}), std::logic_error);
    EXPECT_THROW(driver.Register({"empty", "", "no handler"}, nullptr), std::logic_error);
    EXPECT_THROW(driver.Register({"silent", "", ""}, [](const ScriptCommand&) {}), std::logic_error)
        << "a command without a summary would be missing from --help";
    EXPECT_TRUE(driver.HasCommand("say"));
    EXPECT_FALSE(driver.HasCommand("shot"));
}

// Name and arguments are padded to ten characters. An entry too long for that does not widen the
// column; its summary moves to the next line, indented by 12 to line up with the others.
TEST_F(ScriptDriverTest, HelpListsEveryCommandInRegistrationOrder)
{
    driver.Register({"a-command-with-a-very-long-name", "AND SOME ARGUMENTS", "still listed"},
                    [](const ScriptCommand&) {});
    const std::string help = driver.Help();
    EXPECT_EQ(help, "  say TEXT  repeat TEXT\n"
                    "  fail      fail\n"
                    "  quit      end the run\n"
                    "  a-command-with-a-very-long-name AND SOME ARGUMENTS\n"
                    "            still listed\n");
}

// No application is attached to the fixture's driver, so Host throws, and the failure is reported
// like any other error from a handler.
TEST_F(ScriptDriverTest, CommandsThatNeedTheApplicationFailWithoutOne)
{
    driver.Register({"frames", "N", "run frames"}, [this](const ScriptCommand&) { (void)driver.Host(); });
    const auto result = driver.RunText("frames 1\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.message, "line 1: frames: needs a running application");
}

TEST(ScriptTextQuote, QuotesTheStartOfTheLineWithControlBytesEscaped)
{
    using app::automation::ScriptText;
    const std::string twoHundredAndOne(201, 'x');
    // 199 plain characters then a two-byte character: it is the 200th and is kept whole.
    const std::string endsInUmlaut = std::string(199, 'a') + "\xc3\xa4" + "b";
    struct Case
    {
        std::string text;
        std::string quoted;
    };
    // The limit is 200 characters, not bytes: exactly 200 pass uncut, anything beyond is replaced
    // by dots, and the two bytes of the umlaut count as one. Control bytes without a short escape,
    // such as 0x1b, become \x and two hex digits.
    for (const Case& c : {Case{"plain", "'plain'"}, Case{"tab\there\r\n", "'tab\\there\\r\\n'"},
                          Case{"\x1b[31mred\x7f", "'\\x1b[31mred\\x7f'"},
                          Case{std::string(200, 'x'), "'" + std::string(200, 'x') + "'"},
                          Case{twoHundredAndOne, "'" + std::string(200, 'x') + "...'"},
                          Case{endsInUmlaut, "'" + std::string(199, 'a') + "\xc3\xa4...'"}})
        EXPECT_EQ(ScriptText::Quote(c.text), c.quoted);
}

TEST(ScriptDriverParse, SplitsNameArgumentAndWords)
{
    ScriptCommand command;
    ASSERT_TRUE(ScriptDriver::ParseLine("  click  Canvas/Main Menu/Play ", 7, command));
    EXPECT_EQ(command.line, 7);
    EXPECT_EQ(command.name, "click");
    EXPECT_EQ(command.argument, "Canvas/Main Menu/Play");
    EXPECT_EQ(command.words, (std::vector<std::string>{"Canvas/Main", "Menu/Play"}));
    EXPECT_FALSE(ScriptDriver::ParseLine("   # only a comment", 1, command));
}

} // namespace
