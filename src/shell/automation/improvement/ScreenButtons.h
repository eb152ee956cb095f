#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "shell/AppHost.h"
#include "shell/automation/ScriptCommand.h"
#include "shell/automation/ScriptDriver.h"
#include "shell/automation/ScriptError.h"
#include "shell/automation/ScriptText.h"

#include <string>
#include <string_view>

namespace app::automation
{

/// Presses a button as a tap would; refused (ScriptError naming `what`) when the button is not
/// shown or cannot be pressed now.
void PressShownButton(engine::Button* button, std::string_view what);

/// The "[SECONDS]" wait of a results screen's export: runs frames until `screen` has ended its
/// export or has gone (60 s unless the command gives a time); refused naming `what` otherwise.
template <class Screen>
void WaitForExportEnd(ScriptDriver& driver, const ScriptCommand& command, Screen& screen, std::string_view what)
{
    const double seconds = ScriptText::OptionalSeconds(command.words, 60.0);
    const engine::Ref<Screen> shown(&screen);
    const auto ended = [&shown]
    {
        const Screen* live = shown.Get();
        return live == nullptr || !live->IsExporting();
    };
    if (!driver.Host().RunFramesUntil(seconds, ended))
        throw ScriptError("the " + std::string(what) + " export did not end");
}

} // namespace app::automation
