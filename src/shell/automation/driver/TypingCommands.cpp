/*
 * Runs the `type` and `key` script commands by putting input events into the engine's queue and
 * then running a frame, so that the game handles them as real input. `type` splits its argument
 * into path and text, resolves the escapes, and goes through TypeInto, which gets the focus by a
 * tap if needed before it sends the text. `key` maps a name to one event. What cannot be done ends
 * in a ScriptError that quotes the script's own words.
 */
#include "shell/automation/driver/TypingCommands.h"

#include "engine/core/Engine.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "shell/AppHost.h"
#include "shell/automation/driver/InterfaceProbe.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace app::automation
{

namespace
{

// Shown both in the help of `key` and in its error for an unknown name, so it has to change
// together with kEditKeys and the branches of PressKey.
constexpr std::string_view kKnownKeys = "back, enter, backspace, delete, left, right, home, end, tab, a letter "
                                        "a..z or a digit 0..9";

// The names that become edit events. PressKey handles back, tab, letters and digits before it
// searches here.
constexpr std::array kEditKeys{
    std::pair{std::string_view("enter"), engine::EditKey::Enter},
    std::pair{std::string_view("backspace"), engine::EditKey::Backspace},
    std::pair{std::string_view("delete"), engine::EditKey::Delete},
    std::pair{std::string_view("left"), engine::EditKey::Left},
    std::pair{std::string_view("right"), engine::EditKey::Right},
    std::pair{std::string_view("home"), engine::EditKey::Home},
    std::pair{std::string_view("end"), engine::EditKey::End},
};

std::string Quoted(std::string_view text) { return ScriptText::Quote(text); }

// The value 0 to 15 of a hex digit in either case, 'b' and 'B' both giving 11, or -1 for any other
// character, which Unescape takes as a bad escape.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// The input field at `path`, focused: clicked through the event system as a finger would when
/// it has not the focus yet.
engine::InputField& FocusedField(AppHost& host, const std::string& path)
{
    engine::SceneObject* object = InterfaceProbe::FindByPath(path);
    if (object == nullptr)
        throw ScriptError("no object " + Quoted(path));
    auto* field = object->GetComponent<engine::InputField>();
    if (field == nullptr)
        throw ScriptError(Quoted(path) + " is no input field");
    if (!object->ActiveInHierarchy())
        throw ScriptError(Quoted(path) + " is not active");
    // A field that already has the focus is returned without a tap and without running a frame.
    if (field->IsFocused())
        return *field;
    const auto target = InterfaceProbe::Aim(*object);
    host.Engine().Input().Tap(target.point);
    // The tap is only queued until a frame runs; the focus can be judged after that.
    host.RunFrames(1);
    // A hit on a child of the field counts as a hit on the field. When nothing was hit, the focus
    // test below decides.
    if (target.hit != nullptr && target.hit != object && !target.hit->IsChildOf(*object))
        throw ScriptError(Quoted(path) + " is covered by " + Quoted(InterfaceProbe::PathOf(*target.hit)));
    if (!field->IsFocused())
        throw ScriptError(Quoted(path) + " takes no focus (not interactable or read-only)");
    return *field;
}

void Type(AppHost& host, const ScriptCommand& command)
{
    // The search for the first non-blank below relies on this: without any text it would return
    // npos, and substr would throw std::out_of_range instead of a ScriptError.
    if (command.words.size() < 2)
        throw ScriptError("needs a path of object names and a text");
    const std::string& path = command.words[0];
    // The text is everything after the path (the argument starts with it), inner blanks kept.
    const std::string_view rest = std::string_view(command.argument).substr(path.size());
    // For the argument "Form/Name  a b" the rest is "  a b" and the raw text "a b": the blanks
    // before the text go, the one inside stays.
    const std::string_view raw = rest.substr(rest.find_first_not_of(" \t"));
    const auto text = TypingCommands::Unescape(raw);
    if (!text)
        throw ScriptError("bad escape in " + Quoted(raw) + "; known: \\n \\r \\t \\s \\# \\\\ \\xNN");
    TypingCommands::TypeInto(host, path, *text);
}

void PressKey(AppHost& host, const ScriptCommand& command)
{
    // No word or more than one leaves the name empty. That matches no key, so it ends in the
    // unknown-key error, which quotes the whole argument.
    const std::string name = command.words.size() == 1 ? command.words[0] : std::string();
    engine::InputQueue& input = host.Engine().Input();
    // Lower case only: "A" is no letter here and is reported as unknown.
    const bool letter = name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'));
    if (name == "back")
        input.PressBack();
    else if (name == "tab")
        input.Inject(engine::InputEvent::Tab());
    else if (letter)
        input.Inject(engine::InputEvent::KeyDown(name[0]));
    else
    {
        const auto* found = std::find_if(kEditKeys.begin(), kEditKeys.end(),
                                         [&name](const auto& entry) { return entry.first == name; });
        if (found == kEditKeys.end())
            throw ScriptError("unknown key " + Quoted(command.argument) + "; known keys: " + std::string(kKnownKeys));
        input.Inject(engine::InputEvent::Edit(found->second));
    }
    // One frame so the key is handled before the next command looks.
    host.RunFrames(1);
}

} // namespace

// Walks the text once and appends one byte for each plain byte or escape, so the result is never
// longer than the input and the reserved size is enough.
std::optional<std::string> TypingCommands::Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
        {
            out.push_back(text[i]);
            continue;
        }
        // Steps from the backslash to the character that names the escape. A backslash at the very
        // end has none, so the whole text is refused.
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i])
        {
        case 'n':
            out.push_back('\n');
            break;
        case 'r':
            out.push_back('\r');
            break;
        case 't':
            out.push_back('\t');
            break;
        case 's':
            out.push_back(' ');
            break;
        case '#':
        case '\\':
            out.push_back(text[i]);
            break;
        case 'x':
        {
            // Both digits must still be inside the text. For "\x4" the index is 1 and the size 3,
            // so 1 + 2 reaches the end and the escape counts as cut off.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            // "\x41" gives 4 * 16 + 1 = 65, the letter A. Skipping two leaves the index on the
            // last digit, and the loop's own step moves past it.
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

void TypingCommands::TypeInto(AppHost& host, const std::string& path, const std::string& text)
{
    engine::InputField& field = FocusedField(host, path);
    // The frame that handles the text may also destroy the field. The reference tells whether it
    // still exists before its text is read again.
    const engine::Ref<engine::InputField> alive(&field);
    const std::string before = field.GetText();
    host.Engine().Input().Inject(engine::InputEvent::Typed(text));
    host.RunFrames(1);
    // Success is judged by a change in the field's text, so typing that leaves the same text
    // behind counts as refused. A field that is gone after the frame is not treated as a failure.
    if (alive && alive->GetText() == before)
        throw ScriptError(Quoted(path) + " took none of " + Quoted(text));
}

void TypingCommands::Register(ScriptDriver& driver)
{
    driver.Register({"type", "PATH TEXT",
                     "click the input field at PATH unless it has the focus, then type TEXT into it (escapes: \\n "
                     "\\r \\t \\s for a blank, \\# \\\\ \\xNN); fails when it takes none of it"},
                    [&driver](const ScriptCommand& command) { Type(driver.Host(), command); });
    driver.Register({"key", "NAME", "press a key: " + std::string(kKnownKeys)},
                    [&driver](const ScriptCommand& command) { PressKey(driver.Host(), command); });
}

} // namespace app::automation
