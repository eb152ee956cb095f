#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "shell/AppHost.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace app::automation
{

/// Presses a button as a tap would; refused (ScriptError naming `what`) when the button is not
/// shown or cannot be pressed now.
void PressShownButton(engine::Button* button, std::string_view what);

/// Turns a results page's switch on as a tap would; refused naming `word` ("carry") when the
/// switch is not shown on the page.
void SwitchOnShownToggle(engine::Toggle* toggle, std::string_view word);

/// Refuses a command whose one word is none of `words`, listing them ("needs next, prev or close").
[[noreturn]] void RefuseControlWord(const ScriptCommand& command, std::span<const std::string_view> words);

/// One word of a screen command and the control of `Screen` it works: a button pressed as a tap
/// does (named `what` in refusals) or, when `button` is null, a switch turned on.
template <class Screen> struct ScreenControl
{
    std::string_view word{};
    engine::Ref<engine::Button> Screen::*button = nullptr;
    std::string_view what{};
    engine::Ref<engine::Toggle> Screen::*toggle = nullptr;
};

/// Works the control of `screen` that the command's one word names; refused, listing the words
/// of `controls` in their order, when it names none.
template <class Screen, std::size_t N>
void RunScreenControl(Screen& screen, const ScriptCommand& command,
                      const std::array<ScreenControl<Screen>, N>& controls)
{
    const std::string action = command.words.size() == 1 ? command.words[0] : std::string();
    for (const ScreenControl<Screen>& control : controls)
    {
        if (control.word != action)
            continue;
        if (control.button != nullptr)
            PressShownButton((screen.*control.button).Get(), control.what);
        else
            SwitchOnShownToggle((screen.*control.toggle).Get(), control.word);
        return;
    }
    std::array<std::string_view, N> words;
    for (std::size_t i = 0; i < N; ++i)
        words[i] = controls[i].word;
    RefuseControlWord(command, words);
}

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
