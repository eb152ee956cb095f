/*
 * Lets a script work and read the Skills Assessment results screen. Each command looks the view up
 * through Results() when it runs, so none holds on to a view that may have closed, and a missing
 * screen ends the command with an error. Button words go through the control table to
 * RunScreenControl, while the wait and print commands pass the view or its page numbers to shared
 * helpers.
 */
#include "shell/automation/improvement/SkillsAssessmentResultsCommands.h"

#include "engine/scene/SceneObject.h"
#include "games/improvement/skills/results/SkillAssessmentPerformanceView.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/improvement/ImprovementScreens.h"
#include "shell/automation/improvement/ScreenButtons.h"

#include <array>
#include <string>

namespace app::automation
{

namespace
{

using games::SkillAssessmentPerformanceView;

// Pairs a command word with a pointer to the view's button member, so one table serves whichever
// view Results() finds. A word added here belongs in the sa-results usage text too.
constexpr std::array<ScreenControl<SkillAssessmentPerformanceView>, 4> kResultsControls{{
    {.word = "next", .button = &SkillAssessmentPerformanceView::_nextTargetButton, .what = "the next-page button"},
    {.word = "prev", .button = &SkillAssessmentPerformanceView::_prevTargetButton, .what = "the previous-page button"},
    {.word = "close", .button = &SkillAssessmentPerformanceView::_closeButton, .what = "the close button"},
    {.word = "export", .button = &SkillAssessmentPerformanceView::_pdfExportButton, .what = "the export button"},
}};

SkillAssessmentPerformanceView& Results()
{
    return RequireScreen(FindShownScreenAmongAll<SkillAssessmentPerformanceView>(),
                         "the Skills Assessment results are not shown");
}

void PrintResults()
{
    const SkillAssessmentPerformanceView& results = Results();
    // The empty argument is where the Wedge Matrix results put their carry or total switch; this
    // command has no such switch to report.
    PrintResultsPage("sa-results", results.CurrentPage(), results.GetMaxPageNumber(), {}, results.Owner());
}

} // namespace

void SkillsAssessmentResultsCommands::Register(ScriptDriver& driver)
{
    driver.Register({"sa-results", "next|prev|close|export",
                     "turn the Skills Assessment results' page, close them or export the report"},
                    [](const ScriptCommand& command) { RunScreenControl(Results(), command, kResultsControls); });
    driver.Register({"wait-sa-export", "[SECONDS]",
                     "run frames until the Skills Assessment results' export has ended (60 s at most unless given)"},
                    [&driver](const ScriptCommand& command)
                    { WaitForExportEnd(driver, command, Results(), "Skills Assessment"); });
    driver.Register({"print-sa-results", "", "print the shown Skills Assessment results page: number and texts"},
                    [](const ScriptCommand&) { PrintResults(); });
}

} // namespace app::automation
