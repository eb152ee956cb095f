#include "shell/automation/ScriptCommands.h"

#include "shell/automation/AccountCommands.h"
#include "shell/automation/BagCommands.h"
#include "shell/automation/BuiltInCommands.h"
#include "shell/automation/ClubDataCommands.h"
#include "shell/automation/DatabaseCommands.h"
#include "shell/automation/DeviceCommands.h"
#include "shell/automation/HudCommands.h"
#include "shell/automation/PracticeAreaCommands.h"
#include "shell/automation/RangeCommands.h"
#include "shell/automation/SettingsCommands.h"

namespace app::automation
{

void ScriptCommands::RegisterAll(ScriptDriver& driver)
{
    BuiltInCommands::Register(driver);
    DeviceCommands::Register(driver);
    RangeCommands::Register(driver);
    DatabaseCommands::Register(driver);
    HudCommands::Register(driver);
    PracticeAreaCommands::Register(driver);
    SettingsCommands::Register(driver);
    ClubDataCommands::Register(driver);
    AccountCommands::Register(driver);
    BagCommands::Register(driver);
}

} // namespace app::automation
