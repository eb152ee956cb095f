/*
 * Gives scripts the Wedge Matrix results screen: turning pages, switching between carry and total,
 * closing, exporting and printing. Results() finds the shown view anew for each command and fails
 * when there is none. Words are matched against the control table by RunScreenControl, and the
 * print command passes page number, page count and the active switch to PrintResultsPage in one
 * call.
 */
#include "shell/automation/improvement/WedgeMatrixResultsCommands.h"

#include "engine/scene/SceneObject.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixResultsView.h"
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

using games::WedgeMatrixResultsView;

// An entry points either at a button, with a text for messages, or at a toggle, which here has
// none. The words carry and total are two separate toggles, so each has its own entry.
constexpr std::array<ScreenControl<WedgeMatrixResultsView>, 6> kResultsControls{{
    {.word = "next", .button = &WedgeMatrixResultsView::_nextButton, .what = "the next-page button"},
    {.word = "prev", .button = &WedgeMatrixResultsView::_prevButton, .what = "the previous-page button"},
    {.word = "carry", .toggle = &WedgeMatrixResultsView::_carryToggle},
    {.word = "total", .toggle = &WedgeMatrixResultsView::_totalToggle},
    {.word = "close", .button = &WedgeMatrixResultsView::_closeButton, .what = "the close button"},
    {.word = "export", .button = &WedgeMatrixResultsView::_exportButton, .what = "the export button"},
}};

WedgeMatrixResultsView& Results()
{
    return RequireScreen(FindShownScreenAmongAll<WedgeMatrixResultsView>(), "the Wedge Matrix results are not shown");
}

// The page line also says which switch is on.
void PrintResults()
{
    const WedgeMatrixResultsView& results = Results();
    // IsTotal() alone decides the word, so the line says carry whenever total is off.
    PrintResultsPage("wm-results", results.CurrentPage(), results.PageCount(), results.IsTotal() ? "total" : "carry",
                     results.Owner());
}

} // namespace

void WedgeMatrixResultsCommands::Register(ScriptDriver& driver)
{
    driver.Register({"wm-results", "next|prev|carry|total|close|export",
                     "turn the Wedge Matrix results' page, switch carry or total, close them or export the report"},
                    [](const ScriptCommand& command) { RunScreenControl(Results(), command, kResultsControls); });
    driver.Register({"print-wm-results", "", "print the shown Wedge Matrix results page: number, switch and texts"},
                    [](const ScriptCommand&) { PrintResults(); });
    // Results() is called before the wait begins, so the screen must be shown at that moment.
    driver.Register({"wait-wm-export", "[SECONDS]",
                     "run frames until the Wedge Matrix results' export has ended (60 s at most unless given)"},
                    [&driver](const ScriptCommand& command)
                    { WaitForExportEnd(driver, command, Results(), "Wedge Matrix"); });
}

} // namespace app::automation
