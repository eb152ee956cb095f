/*
 * Checks RunScreenControl, which maps a script command's single word to a button or switch of a
 * screen and presses it, or throws a ScriptError that says why not. The table kControls ties each
 * word to a member of FakeScreen, and the fixture fills that screen with real controls and counts
 * clicks. Refusal runs one command and turns the error into text, so a test can compare both
 * outcomes as strings.
 */
#include "engine/EngineTestSupport.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Toggle.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/improvement/ScreenButtons.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{

using app::automation::RunScreenControl;
using app::automation::ScreenControl;
using app::automation::ScriptCommand;
using app::automation::ScriptError;

/// A screen as the command tables see one: buttons and a switch held by reference.
struct FakeScreen
{
    engine::Ref<engine::Button> go;
    engine::Ref<engine::Button> stay;
    engine::Ref<engine::Toggle> on;
};

// The order of the entries is the order in which a refusal lists the words. The switch has no what
// text, and its refusal is built from the word: "the on switch".
constexpr std::array<ScreenControl<FakeScreen>, 3> kControls{{
    {.word = "go", .button = &FakeScreen::go, .what = "the go button"},
    {.word = "stay", .button = &FakeScreen::stay, .what = "the stay button"},
    {.word = "on", .toggle = &FakeScreen::on},
}};

class ScreenControlTest : public engine::testing::EngineTest
{
  protected:
    ScreenControlTest()
    {
        auto* root = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        go = engine::DefaultControls::CreateButton("Go", root, "Go");
        stay = engine::DefaultControls::CreateButton("Stay", root, "Stay");
        on = engine::DefaultControls::CreateToggle("On", root, "On");
        // Apart, as a screen lays them out: a press lands on the control's centre.
        Place(go->Owner(), -200.0f);
        Place(on->Owner(), 200.0f);
        screen.go = go;
        screen.stay = stay;
        screen.on = on;
        go->onClick.AddListener([this] { ++goClicks; });
        stay->onClick.AddListener([this] { ++stayClicks; });
    }

    static void Place(engine::SceneObject& control, float x)
    {
        control.GetComponent<engine::RectTransform>()->anchoredPosition = {x, 0.0f};
    }

    // Bypasses the script parser, so the caller must keep argument and words in step; the refusal
    // quotes argument as written, double spaces included.
    static ScriptCommand Command(const std::string& argument, std::vector<std::string> words)
    {
        return ScriptCommand{.line = 1, .name = "x-popup", .argument = argument, .words = std::move(words)};
    }

    /// The refusal the command gets, empty when it runs.
    std::string Refusal(const ScriptCommand& command)
    {
        try
        {
            RunScreenControl(screen, command, kControls);
        }
        catch (const ScriptError& error)
        {
            return error.what();
        }
        return {};
    }

    FakeScreen screen;
    engine::Button* go = nullptr;
    engine::Button* stay = nullptr;
    engine::Toggle* on = nullptr;
    int goClicks = 0;
    int stayClicks = 0;
};

TEST_F(ScreenControlTest, TheNamedControlAloneIsWorked)
{
    // A known starting state, since the word on only ever switches on.
    on->SetIsOn(false);
    EXPECT_EQ(Refusal(Command("go", {"go"})), "");
    EXPECT_EQ(goClicks, 1);
    EXPECT_EQ(stayClicks, 0);
    EXPECT_FALSE(on->IsOn());

    EXPECT_EQ(Refusal(Command("on", {"on"})), "");
    EXPECT_TRUE(on->IsOn());
    // Already on: pressing again would switch it off, so nothing is pressed.
    EXPECT_EQ(Refusal(Command("on", {"on"})), "");
    EXPECT_TRUE(on->IsOn());
    EXPECT_EQ(goClicks, 1);
}

TEST_F(ScreenControlTest, AControlUnderAnotherOrOffTheScreenIsNotPressed)
{
    // Stay now lies over go and was created later, so it is on top. Go's centre is 200 left of the
    // screen's centre at (640, 360), which gives the reported (440, 360).
    Place(stay->Owner(), -200.0f);
    EXPECT_EQ(Refusal(Command("go", {"go"})), "the go button is covered by 'Canvas/Stay/Text' at (440, 360)");
    Place(go->Owner(), -5000.0f);
    // rfind with position 0 matches only at the beginning, so the rest of the message is left
    // open.
    EXPECT_EQ(Refusal(Command("go", {"go"})).rfind("the go button lies outside the screen", 0), 0u);
    EXPECT_EQ(goClicks + stayClicks, 0);
}

TEST_F(ScreenControlTest, RefusalsNameTheWordsOrTheControl)
{
    EXPECT_EQ(Refusal(Command("", {})), "needs go, stay or on, got ''");
    EXPECT_EQ(Refusal(Command("go  on", {"go", "on"})), "needs go, stay or on, got 'go  on'");
    EXPECT_EQ(Refusal(Command("GO", {"GO"})), "needs go, stay or on, got 'GO'");

    // A disabled control and a hidden one are refused with different words.
    stay->SetInteractable(false);
    EXPECT_EQ(Refusal(Command("stay", {"stay"})), "the stay button cannot be pressed now");
    go->Owner().SetActive(false);
    EXPECT_EQ(Refusal(Command("go", {"go"})), "the go button is not shown");
    on->Owner().SetActive(false);
    EXPECT_EQ(Refusal(Command("on", {"on"})), "the on switch is not shown on this page");
    EXPECT_EQ(goClicks + stayClicks, 0);
}

} // namespace
