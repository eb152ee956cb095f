/*
 * Pushes the tip onto the screen history under its own name; without a screen controller nothing
 * happens.
 */
#include "accounts/screens/about/DirectModeScreenHelpTip.h"

#include "app/screens/ScreenController.h"

namespace accounts
{

void DirectModeScreenHelpTip::ShowTip()
{
    if (app::ScreenController* controller = app::ScreenController::Instance())
        (void)controller->ShowScreen<DirectModeScreenHelpTip>(false, app::ShowScreenMode::Push, NameOfScreen);
}

} // namespace accounts
