#include "shell/automation/improvement/WedgeMatrixResultsCommands.h"

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixResultsView.h"
#include "shell/AppHost.h"
#include "shell/automation/ScriptCommand.h"
#include "shell/automation/ScriptDriver.h"
#include "shell/automation/ScriptError.h"
#include "shell/automation/ScriptText.h"
#include "shell/automation/improvement/ScreenButtons.h"

#include <iostream>
#include <sstream>
#include <string>

namespace app::automation
{

namespace
{

games::WedgeMatrixResultsView& Results()
{
    for (auto* view : engine::SceneObject::FindObjectsOfType<games::WedgeMatrixResultsView>())
        if (view != nullptr && !view->IsHidden() && view->Owner().ActiveInHierarchy())
            return *view;
    throw ScriptError("the Wedge Matrix results are not shown");
}

void Press(const engine::Ref<engine::Button>& button, const char* what) { PressShownButton(button.Get(), what); }

void ResultsAction(const ScriptCommand& command)
{
    const std::string action = command.words.size() == 1 ? command.words[0] : std::string();
    games::WedgeMatrixResultsView& results = Results();
    if (action == "next")
        Press(results._nextButton, "the next-page button");
    else if (action == "prev")
        Press(results._prevButton, "the previous-page button");
    else if (action == "carry" || action == "total")
    {
        engine::Toggle* toggle = (action == "carry" ? results._carryToggle : results._totalToggle).Get();
        if (toggle == nullptr || !toggle->Owner().ActiveInHierarchy())
            throw ScriptError("the " + action + " switch is not shown on this page");
        toggle->SetIsOn(true);
    }
    else if (action == "close")
        Press(results._closeButton, "the close button");
    else if (action == "export")
        Press(results._exportButton, "the export button");
    else
        throw ScriptError("needs next, prev, carry, total, close or export, got " +
                          ScriptText::Quote(command.argument));
}

// The shown page as one line: its number, the switch and every text on show under the screen, in
// tree order, so two openings of the same game can be compared line by line.
void PrintResults()
{
    games::WedgeMatrixResultsView& results = Results();
    std::ostringstream line;
    line << "wm-results page " << results.CurrentPage() << "/" << results.PageCount() << " "
         << (results.IsTotal() ? "total" : "carry") << ":";
    for (const engine::Text* text : results.Owner().GetComponentsInChildren<engine::Text>())
        if (text != nullptr && !text->text.empty())
            line << " " << text->Owner().Name() << "=" << text->text << ";";
    std::cout << line.str() << std::endl;
}

} // namespace

void WedgeMatrixResultsCommands::Register(ScriptDriver& driver)
{
    driver.Register({"wm-results", "next|prev|carry|total|close|export",
                     "turn the Wedge Matrix results' page, switch carry or total, close them or export the report"},
                    [](const ScriptCommand& command) { ResultsAction(command); });
    driver.Register({"print-wm-results", "", "print the shown Wedge Matrix results page: number, switch and texts"},
                    [](const ScriptCommand&) { PrintResults(); });
    driver.Register({"wait-wm-export", "[SECONDS]",
                     "run frames until the Wedge Matrix results' export has ended (60 s at most unless given)"},
                    [&driver](const ScriptCommand& command)
                    { WaitForExportEnd(driver, command, Results(), "Wedge Matrix"); });
}

} // namespace app::automation
