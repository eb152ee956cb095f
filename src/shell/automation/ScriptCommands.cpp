#include "shell/automation/ScriptCommands.h"

#include "shell/automation/AccountCommands.h"
#include "shell/automation/BagCommands.h"
#include "shell/automation/BuiltInCommands.h"
#include "shell/automation/ChallengeCommands.h"
#include "shell/automation/ClubDataCommands.h"
#include "shell/automation/DatabaseCommands.h"
#include "shell/automation/DeviceCommands.h"
#include "shell/automation/HistoryListCommands.h"
#include "shell/automation/HistoryStatsCommands.h"
#include "shell/automation/HudCommands.h"
#include "shell/automation/ImprovementCommands.h"
#include "shell/automation/PracticeAreaCommands.h"
#include "shell/automation/ProfileCommands.h"
#include "shell/automation/RangeCommands.h"
#include "shell/automation/RegistrationCommands.h"
#include "shell/automation/SettingsCommands.h"
#include "shell/automation/ShotGraphCommands.h"
#include "shell/automation/ShotHistoryCommands.h"
#include "shell/automation/SkillsAssessmentResultsCommands.h"
#include "shell/automation/SkillsAssessmentSetupCommands.h"
#include "shell/automation/TypingCommands.h"

namespace app::automation
{

void ScriptCommands::RegisterAll(ScriptDriver& driver)
{
    BuiltInCommands::Register(driver);
    TypingCommands::Register(driver);
    DeviceCommands::Register(driver);
    RangeCommands::Register(driver);
    ChallengeCommands::Register(driver);
    DatabaseCommands::Register(driver);
    HudCommands::Register(driver);
    PracticeAreaCommands::Register(driver);
    ImprovementCommands::Register(driver);
    SkillsAssessmentSetupCommands::Register(driver);
    SkillsAssessmentResultsCommands::Register(driver);
    SettingsCommands::Register(driver);
    ClubDataCommands::Register(driver);
    AccountCommands::Register(driver);
    HistoryStatsCommands::Register(driver);
    HistoryListCommands::Register(driver);
    ShotGraphCommands::Register(driver);
    ShotHistoryCommands::Register(driver);
    RegistrationCommands::Register(driver);
    ProfileCommands::Register(driver);
    BagCommands::Register(driver);
}

} // namespace app::automation
