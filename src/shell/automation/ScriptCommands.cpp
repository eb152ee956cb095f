/*
 * Fills a script driver with the commands of the application's subsystems by passing it to their
 * Register functions in turn. The command classes keep their handlers to themselves, so this is
 * the one place here that knows them all. Command names share a single table in the driver, and so
 * must be unique across the classes.
 */
#include "shell/automation/ScriptCommands.h"

#include "shell/automation/AccountCommands.h"
#include "shell/automation/BagCommands.h"
#include "shell/automation/BuiltInCommands.h"
#include "shell/automation/ChallengeCommands.h"
#include "shell/automation/ClubDataCommands.h"
#include "shell/automation/DatabaseCommands.h"
#include "shell/automation/DeviceCommands.h"
#include "shell/automation/ExportCommands.h"
#include "shell/automation/HistoryListCommands.h"
#include "shell/automation/HistoryStatsCommands.h"
#include "shell/automation/HudCommands.h"
#include "shell/automation/PracticeAreaCommands.h"
#include "shell/automation/ProfileCommands.h"
#include "shell/automation/RangeCommands.h"
#include "shell/automation/RegistrationCommands.h"
#include "shell/automation/SettingsCommands.h"
#include "shell/automation/ShotGraphCommands.h"
#include "shell/automation/ShotHistoryCommands.h"
#include "shell/automation/TypingCommands.h"
#include "shell/automation/improvement/ImprovementCommands.h"
#include "shell/automation/improvement/SkillsAssessmentCommands.h"
#include "shell/automation/improvement/SkillsAssessmentResultsCommands.h"
#include "shell/automation/improvement/SkillsAssessmentSetupCommands.h"
#include "shell/automation/improvement/WedgeMatrixCommands.h"
#include "shell/automation/improvement/WedgeMatrixResultsCommands.h"

namespace app::automation
{

// Has to run before the script does, since a line whose name is not in the table ends the run. A
// second call on the same driver throws std::logic_error at the first repeated name.
void ScriptCommands::RegisterAll(ScriptDriver& driver)
{
    // The order does not decide which handler wins, because a duplicate name throws instead of
    // replacing the earlier entry. A new command class needs a call here, or scripts fail on its
    // commands as unknown.
    BuiltInCommands::Register(driver);
    TypingCommands::Register(driver);
    DeviceCommands::Register(driver);
    RangeCommands::Register(driver);
    ChallengeCommands::Register(driver);
    DatabaseCommands::Register(driver);
    HudCommands::Register(driver);
    PracticeAreaCommands::Register(driver);
    ImprovementCommands::Register(driver);
    SkillsAssessmentCommands::Register(driver);
    SkillsAssessmentSetupCommands::Register(driver);
    SkillsAssessmentResultsCommands::Register(driver);
    WedgeMatrixCommands::Register(driver);
    SettingsCommands::Register(driver);
    ClubDataCommands::Register(driver);
    AccountCommands::Register(driver);
    HistoryStatsCommands::Register(driver);
    HistoryListCommands::Register(driver);
    ShotGraphCommands::Register(driver);
    ShotHistoryCommands::Register(driver);
    ExportCommands::Register(driver);
    RegistrationCommands::Register(driver);
    ProfileCommands::Register(driver);
    BagCommands::Register(driver);
    WedgeMatrixResultsCommands::Register(driver);
}

} // namespace app::automation
