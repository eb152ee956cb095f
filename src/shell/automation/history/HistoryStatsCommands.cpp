/*
 * Opens, switches, closes and checks the profile statistics window from scripts. Each command
 * looks up the window anew, works it through its own buttons and switches, and reads the result
 * back from its labels and graph data. Pair and Graph build the text both for the printed summary
 * and for the check, so values printed by open-profile-stats can be copied into
 * expect-profile-stats. The check neither opens the window nor waits, so the window must have been
 * opened before.
 */
#include "shell/automation/history/HistoryStatsCommands.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/stats/UIStatsManager.h"
#include "shell/AppHost.h"
#include "shell/automation/accounts/ProfileCommands.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <iostream>
#include <string>

namespace app::automation
{

namespace
{

/// How long the window takes at most to go after its Close button.
constexpr double kCloseSeconds = 2.0;

// Throws only when the scene has no such window. The one returned may be closed, which is why the
// commands ask IsWindowShown themselves.
history::UIStatsManager& StatsWindow()
{
    auto* stats = engine::SceneObject::FindObjectOfType<history::UIStatsManager>(true);
    if (stats == nullptr)
        throw ScriptError("this scene has no profile statistics window (it is in the main menu)");
    return *stats;
}

// A missing label reads as '-', so the pair keeps its shape and a script can still write it as one
// word.
std::string TextOf(const engine::Ref<engine::Text>& text) { return text.Get() != nullptr ? text->text : "-"; }

// Uses the label texts as they are: a count label of 12 and an hours label of 3 give '12/3'.
std::string Pair(const history::UIStatsManager::LabelPair& labels)
{
    return TextOf(labels.Count) + "/" + TextOf(labels.Hours);
}

// Keeps the order of ShownPeriods, so periods with counts 4, 0 and 7 end the text with '4,0,7'.
// Periods with a count of 0 stay in the list, which keeps the positions meaningful.
std::string Graph(const history::UIStatsManager& stats)
{
    std::string counts;
    for (const auto& period : stats.ShownPeriods())
        counts += (counts.empty() ? "" : ",") + std::to_string(period.Count);
    return stats.ShownPeriodKind() + " " + stats.CurrentCategory() + " " + counts;
}

/// What the window shows, on one line: "practice C/H challenges C/H overall C/H KIND CATEGORY N,N,...".
std::string Summary(const history::UIStatsManager& stats)
{
    return "practice " + Pair(stats.practiceLabel) + " challenges " + Pair(stats.challengeLabels) + " overall " +
           Pair(stats.overallLabels) + " " + Graph(stats);
}

// Handles one word at a time: a period word moves the slider, a category word presses a switch,
// and any other word throws.
void Choose(history::UIStatsManager& stats, const std::string& word)
{
    if (word == "weeks" || word == "months")
    {
        if (stats._sliderStatsView.Get() == nullptr)
            throw ScriptError("the window has no period switch");
        // The slider's two ends stand for the periods, 0 for weeks and 1 for months. This sets a
        // position rather than flipping it, so asking for the current period again leaves it as it
        // is.
        Pointer::Slide(stats._sliderStatsView->Owner(), word == "weeks" ? 0.0f : 1.0f, "the period switch");
        return;
    }
    engine::Toggle* toggle = word == "practice"     ? stats.practiceToggle.Get()
                             : word == "challenges" ? stats.challengeToggle.Get()
                             : word == "overall"    ? stats.overallToggle.Get()
                                                    : nullptr;
    if (toggle == nullptr)
        throw ScriptError(ScriptText::Quote(word) + " is neither weeks, months, practice, challenges nor overall");
    // A press on a switch that is already on could turn it off, so only one that is off gets
    // pressed.
    if (!toggle->IsOn())
        Pointer::Press(toggle->Owner(), "the " + word + " switch");
}

} // namespace

void HistoryStatsCommands::Register(ScriptDriver& driver)
{
    driver.Register({"open-profile-stats", "[weeks|months] [practice|challenges|overall]",
                     "open the profile statistics window with the profile panel's statistics button (it loads the signed-in user's "
                     "reports), switch its period and category if given, and print what it shows"},
                    [&driver](const ScriptCommand& command)
                    {
                        history::UIStatsManager& stats = StatsWindow();
                        // A window that is already open is reused, so the command can also serve
                        // just to switch the period or category.
                        if (!stats.IsWindowShown())
                            ProfileCommands::OpenFromProfilePanel(
                                driver, "LoggedInPanel/StatisticsButton", [&stats] { return stats.IsWindowShown(); },
                                "statistics");
                        // Words take effect in the order given, and a later one overrides an
                        // earlier one of its kind: 'weeks months' ends on months.
                        for (const std::string& word : command.words)
                            Choose(stats, word);
                        // Lets the window take up the switches before its labels and graph are
                        // read.
                        driver.Host().RunFrames(1);
                        std::cout << "profile-stats " << Summary(stats) << std::endl;
                    });
    driver.Register({"close-profile-stats", "", "press the profile statistics window's Close button"},
                    [&driver](const ScriptCommand&)
                    {
                        history::UIStatsManager& stats = StatsWindow();
                        engine::SceneObject* close = nullptr;
                        // The button is found by its object name, so renaming it in the scene
                        // breaks this command. If several share the name, the last one found is
                        // used.
                        for (engine::Button* button : stats.Owner().GetComponentsInChildren<engine::Button>(false))
                            if (button->Owner().Name() == "CloseButton")
                                close = &button->Owner();
                        if (close == nullptr || !stats.IsWindowShown())
                            throw ScriptError("the profile statistics window is not open");
                        Pointer::Press(*close, "the statistics window's Close button");
                        // The window need not vanish with the press, so frames run until it
                        // reports itself closed or the limit is reached.
                        if (!driver.Host().RunFramesUntil(kCloseSeconds, [&stats] { return !stats.IsWindowShown(); }))
                            throw ScriptError("the statistics window stayed open after its Close button");
                    });
    driver.Register({"expect-profile-stats", "PRACTICE CHALLENGES OVERALL [KIND CATEGORY COUNTS]",
                     "fail unless the open statistics window shows these COUNT/HOURS pairs and, if given, the graph "
                     "of that period and category with these comma-separated counts, current period first"},
                    [](const ScriptCommand& command)
                    {
                        const history::UIStatsManager& stats = StatsWindow();
                        if (!stats.IsWindowShown())
                            throw ScriptError("the profile statistics window is not open (open-profile-stats first)");
                        const auto& words = command.words;
                        // The graph is given completely or not at all; four or five words are
                        // refused.
                        if (words.size() != 3 && words.size() != 6)
                            throw ScriptError("needs PRACTICE CHALLENGES OVERALL [KIND CATEGORY COUNTS]");
                        // Builds the expected text in the layout of the summary, so that one
                        // comparison covers all values and the error shows both sides whole. The
                        // words '12/3 4/1 16/4' give 'practice 12/3 challenges 4/1 overall 16/4'.
                        std::string expected = "practice " + words[0] + " challenges " + words[1] + " overall " +
                                               words[2];
                        std::string actual = "practice " + Pair(stats.practiceLabel) + " challenges " +
                                             Pair(stats.challengeLabels) + " overall " + Pair(stats.overallLabels);
                        // The graph part is added to both texts or to neither; on one side only,
                        // the comparison would fail whatever the values.
                        if (words.size() == 6)
                        {
                            expected += " " + words[3] + " " + words[4] + " " + words[5];
                            actual += " " + Graph(stats);
                        }
                        if (expected != actual)
                            throw ScriptError("expected the statistics " + ScriptText::Quote(expected) + ", found " +
                                              ScriptText::Quote(actual));
                    });
}

} // namespace app::automation
