/*
 * Feeds small scripts to a ScriptDriver and checks which commands ran, the exit status and the
 * error message. The fixture registers three commands: one records its argument in said, one
 * throws a ScriptError and one asks the driver to stop. RunText calls those handlers line by line,
 * so said shows how far a run got.
 */
#include "shell/automation/ScriptDriver.h"
#include "shell/automation/ScriptError.h"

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
        driver.Register("say", [this](const ScriptCommand& command) { said.push_back(command.argument); });
        driver.Register("fail", [](const ScriptCommand&) { throw ScriptError("expected 'A' but found 'B'"); });
        driver.Register("quit", [this](const ScriptCommand&) { driver.RequestStop(); });
    }

    ScriptDriver driver;
    std::vector<std::string> said;
};

// Outer spaces and a carriage return are trimmed, but spacing inside the argument is kept. The #
// in Shot#3 stays because no space comes before it.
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

// The line with the unknown command comes after quit and must not fail the run, so names are
// looked up only as their line is reached.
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
        // Both scripts share the fixture, so the record of the first must not count against the
        // second.
        said.clear();
        const auto result = driver.RunText(c.script);
        EXPECT_EQ(result.exitStatus, 1) << c.script;
        EXPECT_EQ(result.message, c.message);
        EXPECT_LE(said.size(), 1u) << "the run must stop at the failure";
    }
}

TEST_F(ScriptDriverTest, CommandNamesAreUnique)
{
    EXPECT_THROW(driver.Register("say", [](const ScriptCommand&) {}), std::logic_error);
    EXPECT_THROW(driver.Register("two words", [](const ScriptCommand&) {}), std::logic_error);
    EXPECT_THROW(driver.Register("empty", nullptr), std::logic_error);
    EXPECT_TRUE(driver.HasCommand("say"));
    EXPECT_FALSE(driver.HasCommand("shot"));
}

// The path's inner space stays in argument but splits words in two.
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
