#include "shell/automation/improvement/SkillsAssessmentResultsCommands.h"

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/improvement/skills/results/SkillAssessmentPerformanceView.h"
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

games::SkillAssessmentPerformanceView& Results()
{
    for (auto* view : engine::SceneObject::FindObjectsOfType<games::SkillAssessmentPerformanceView>())
        if (view != nullptr && !view->IsHidden() && view->Owner().ActiveInHierarchy())
            return *view;
    throw ScriptError("the Skills Assessment results are not shown");
}

void Press(const engine::Ref<engine::Button>& button, const char* what) { PressShownButton(button.Get(), what); }

void ResultsAction(const ScriptCommand& command)
{
    const std::string action = command.words.size() == 1 ? command.words[0] : std::string();
    games::SkillAssessmentPerformanceView& results = Results();
    if (action == "next")
        Press(results._nextTargetButton, "the next-page button");
    else if (action == "prev")
        Press(results._prevTargetButton, "the previous-page button");
    else if (action == "close")
        Press(results._closeButton, "the close button");
    else if (action == "export")
        Press(results._pdfExportButton, "the export button");
    else
        throw ScriptError("needs next, prev, close or export, got " + ScriptText::Quote(command.argument));
}

// The shown page as one line: its number and every text on show under the results screen, in
// tree order, so two openings of the same game can be compared line by line.
void PrintResults()
{
    games::SkillAssessmentPerformanceView& results = Results();
    std::ostringstream line;
    line << "sa-results page " << results.CurrentPage() << "/" << results.GetMaxPageNumber() << ":";
    for (const engine::Text* text : results.Owner().GetComponentsInChildren<engine::Text>())
        if (text != nullptr && !text->text.empty())
            line << " " << text->Owner().Name() << "=" << text->text << ";";
    std::cout << line.str() << std::endl;
}

} // namespace

void SkillsAssessmentResultsCommands::Register(ScriptDriver& driver)
{
    driver.Register({"sa-results", "next|prev|close|export",
                     "turn the Skills Assessment results' page, close them or export the report"},
                    [](const ScriptCommand& command) { ResultsAction(command); });
    driver.Register({"wait-sa-export", "[SECONDS]",
                     "run frames until the Skills Assessment results' export has ended (60 s at most unless given)"},
                    [&driver](const ScriptCommand& command)
                    { WaitForExportEnd(driver, command, Results(), "Skills Assessment"); });
    driver.Register({"print-sa-results", "", "print the shown Skills Assessment results page: number and texts"},
                    [](const ScriptCommand&) { PrintResults(); });
}

} // namespace app::automation
