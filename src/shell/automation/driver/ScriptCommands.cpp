/*
 * Fills a driver's command table by handing the driver to one command group after another. It has
 * to run before a script does, because the driver looks each command up as it reaches it and fails
 * the run on an unknown name. No script command is carried out here.
 */
#include "shell/automation/driver/ScriptCommands.h"

#include "shell/automation/accounts/AccountCommands.h"
#include "shell/automation/accounts/BagCommands.h"
#include "shell/automation/accounts/ProfileCommands.h"
#include "shell/automation/accounts/RegistrationCommands.h"
#include "shell/automation/driver/BuiltInCommands.h"
#include "shell/automation/driver/CensusCommands.h"
#include "shell/automation/driver/TypingCommands.h"
#include "shell/automation/history/DatabaseCommands.h"
#include "shell/automation/history/ExportCommands.h"
#include "shell/automation/history/HistoryListCommands.h"
#include "shell/automation/history/HistoryStatsCommands.h"
#include "shell/automation/history/ShotGraphCommands.h"
#include "shell/automation/history/ShotHistoryCommands.h"
#include "shell/automation/improvement/ImprovementCommands.h"
#include "shell/automation/improvement/SkillsAssessmentCommands.h"
#include "shell/automation/improvement/SkillsAssessmentResultsCommands.h"
#include "shell/automation/improvement/SkillsAssessmentSetupCommands.h"
#include "shell/automation/improvement/WedgeMatrixCommands.h"
#include "shell/automation/improvement/WedgeMatrixResultsCommands.h"
#include "shell/automation/range/ChallengeCommands.h"
#include "shell/automation/range/ClubDataCommands.h"
#include "shell/automation/range/DeviceCommands.h"
#include "shell/automation/range/HudCommands.h"
#include "shell/automation/range/PracticeAreaCommands.h"
#include "shell/automation/range/RangeCommands.h"
#include "shell/automation/range/RangeViewCommands.h"
#include "shell/automation/range/SettingsCommands.h"

namespace app::automation
{

// The driver must outlive this call only as far as its own use goes; nothing is kept here. Calling
// it twice on one driver fails, because ScriptDriver::Register throws std::logic_error for a name
// already taken. The exception passes straight through, and the groups added before it stay in the
// table.
void ScriptCommands::RegisterAll(ScriptDriver& driver)
{
    // The order of these calls decides the order in the help text alone. Lookup goes by name, so
    // moving a line does not change which handler a command finds.
    BuiltInCommands::Register(driver);
    CensusCommands::Register(driver);
    TypingCommands::Register(driver);
    DeviceCommands::Register(driver);
    RangeCommands::Register(driver);
    ChallengeCommands::Register(driver);
    DatabaseCommands::Register(driver);
    HudCommands::Register(driver);
    RangeViewCommands::Register(driver);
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
    // A new group goes wherever its commands should be listed, and its names must differ from
    // those of every group here.
    WedgeMatrixResultsCommands::Register(driver);
}

} // namespace app::automation
