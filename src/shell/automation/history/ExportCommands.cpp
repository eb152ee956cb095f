/*
 * Drives the shot history's export dialog from a script: opens it, sets its type and texts, starts
 * the export, waits for its end and checks the outcome. The dialog is looked up in the scene by
 * each command that needs it, so no pointer to it is kept between commands. Buttons are pressed
 * through Pointer, while the switch and the text fields are set directly on the dialog. An export
 * ends either with the dialog closed or with a popup, and the waiting and checking commands tell
 * the two apart.
 */
#include "shell/automation/history/ExportCommands.h"

#include "app/localization/LocalizationManager.h"
#include "app/overlays/MenuPopupData.h"
#include "app/overlays/UIData.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "history/export/base/ExportController.h"
#include "history/export/dialog/ShotsHistoryExportScreen.h"
#include "history/shots/ShotHistoryScreen.h"
#include "shell/AppHost.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"
#include "shell/automation/driver/TypingCommands.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace app::automation
{

namespace
{

using exports::ShotsHistoryExportScreen;

// Both tests are needed: a screen can be hidden while its object is still active, and an active
// flag on the screen says nothing about its parents.
bool IsShown(const app::UIScreen& screen) { return screen.Owner().ActiveInHierarchy() && !screen.IsHidden(); }

/// The export dialog of this scene that is shown now.
ShotsHistoryExportScreen* ShownDialog()
{
    for (ShotsHistoryExportScreen* dialog : engine::SceneObject::FindObjectsOfType<ShotsHistoryExportScreen>(true))
        if (IsShown(*dialog))
            return dialog;
    return nullptr;
}

// For commands that cannot work without the dialog: the shown one, or an error that names the
// command to open it.
ShotsHistoryExportScreen& Dialog()
{
    if (ShotsHistoryExportScreen* dialog = ShownDialog())
        return *dialog;
    throw ScriptError("no export dialog is shown; open one with 'export-open'");
}

// True for "csv", false for "pdf". The comparison is exact, so "CSV" or a trailing word is
// refused.
bool WantsCsv(const std::string& text)
{
    if (text == "csv")
        return true;
    if (text == "pdf")
        return false;
    throw ScriptError("needs pdf or csv, got " + ScriptText::Quote(text));
}

std::string Unescaped(const std::string& raw)
{
    const auto text = TypingCommands::Unescape(raw);
    if (!text)
        throw ScriptError("bad escape in " + ScriptText::Quote(raw) + "; known: \\n \\r \\t \\s \\# \\\\ \\xNN");
    return *text;
}

// Replaces the field's whole text without focus or key events, unlike `type`, which adds input
// through the event system. An empty argument unescapes to an empty text and so clears the field.
void SetField(const engine::Ref<engine::InputField>& field, const std::string& raw)
{
    engine::InputField* input = field.Get();
    if (input == nullptr)
        throw ScriptError("the export dialog has no such field");
    input->SetText(Unescaped(raw));
}

// Header and content of the popup shown now as "Header: Content", or nothing when there is none.
// It does not ask who opened the popup.
std::optional<std::string> PopupText()
{
    const auto& shown = app::UIData::menuPopupData.Current();
    if (!shown)
        return std::nullopt;
    return shown->Header + ": " + shown->Content;
}

} // namespace

void ExportCommands::Register(ScriptDriver& driver)
{
    driver.Register({"export-open", "", "press the shown shot history's export button"},
                    [&driver](const ScriptCommand&)
                    {
                        for (history::ShotHistoryScreen* screen :
                             engine::SceneObject::FindObjectsOfType<history::ShotHistoryScreen>(true))
                        {
                            // Histories that exist in the scene but are not shown are passed over;
                            // the first shown one is used.
                            if (!IsShown(*screen))
                                continue;
                            engine::Button* button = screen->_exportButton.Get();
                            if (button == nullptr || !button->IsInteractable())
                                throw ScriptError("the shot history's export button is not usable");
                            Pointer::Press(button->Owner(), "the shot history's export button");
                            // Gives the dialog up to a second to appear. The result of the wait is
                            // not used, because the lookup below settles whether it did.
                            driver.Host().RunFramesUntil(1.0, [] { return ShownDialog() != nullptr; });
                            if (ShownDialog() == nullptr)
                                throw ScriptError("the export button opened no dialog");
                            // Ends the command after the first shown history, so the error below
                            // the loop is reached only when none is shown.
                            return;
                        }
                        throw ScriptError("no shot history is shown; open one with 'open-shot-history'");
                    });
    driver.Register({"export-type", "pdf|csv", "tap the dialog's switch until it is on PDF or CSV"},
                    [](const ScriptCommand& command)
                    {
                        // Read before the dialog is looked up, so a wrong word is reported even
                        // when no dialog is open.
                        const bool csv = WantsCsv(command.argument);
                        ShotsHistoryExportScreen& dialog = Dialog();
                        // The switch has two positions, so one flip is enough, and none is made
                        // when it already stands right.
                        if (dialog.IsCsvEnabled() != csv)
                            dialog.FlipExportType();
                        // Asked again because a flip can be without effect, as it is during a
                        // running export.
                        if (dialog.IsCsvEnabled() != csv)
                            throw ScriptError("the switch does not move while an export runs");
                    });
    driver.Register({"expect-export-type", "pdf|csv", "fail unless the dialog's switch is on PDF or CSV"},
                    [](const ScriptCommand& command)
                    {
                        const bool csv = WantsCsv(command.argument);
                        // On a mismatch the switch is on the type that was not asked for, so the
                        // message names the opposite of the argument.
                        if (Dialog().IsCsvEnabled() != csv)
                            throw ScriptError(std::string("the switch is on ") + (csv ? "PDF" : "CSV"));
                    });
    driver.Register({"export-player", "TEXT", "set the dialog's player name (escapes as for 'type')"},
                    [](const ScriptCommand& command) { SetField(Dialog()._playerNameInput, command.argument); });
    driver.Register({"export-notes", "TEXT", "set the dialog's notes (escapes as for 'type', \\n a line break)"},
                    [](const ScriptCommand& command) { SetField(Dialog()._notesInput, command.argument); });
    driver.Register({"export-start", "", "press the dialog's export button"},
                    [](const ScriptCommand&)
                    {
                        // The command returns right after the press and does not wait for the
                        // result; `wait-export` does that.
                        engine::Button* button = Dialog()._exportButton.Get();
                        if (button == nullptr || !button->IsInteractable())
                            throw ScriptError("the export button is not usable");
                        Pointer::Press(button->Owner(), "the export button");
                    });
    driver.Register({"wait-export", "[SECONDS]",
                     "run frames until the export dialog has closed itself (10 s at most); fails when an error "
                     "popup shows instead"},
                    [&driver](const ScriptCommand& command)
                    {
                        // Ten seconds apply when no argument is given. A given number replaces
                        // them, may have a fraction such as "0.5", and can go up to ScriptText's
                        // limit of a day.
                        const auto seconds = command.argument.empty() ? std::optional<double>(10.0)
                                                                      : ScriptText::ParseSeconds(command.argument);
                        if (!seconds)
                            throw ScriptError("needs a number of seconds");
                        // The dialog is looked up once: searching the scene every frame costs more than
                        // the export itself once the history holds thousands of rows.
                        const engine::Ref<ShotsHistoryExportScreen> dialog(ShownDialog());
                        // The reference becomes null when the dialog is destroyed, so a destroyed
                        // dialog and a hidden one both count as closed. If no dialog was shown at
                        // the start, it counts as closed from the beginning.
                        const auto open = [&dialog] { return dialog.Get() != nullptr && IsShown(*dialog.Get()); };
                        // A popup ends the wait too, since the dialog stays open after a failed
                        // export and waiting longer would only use up the time.
                        const auto ended = [&open] { return !open() || PopupText().has_value(); };
                        driver.Host().RunFramesUntil(*seconds, ended);
                        // Tested before the dialog, so that a failed export is reported with the
                        // popup's own text and not as a dialog that is still shown.
                        if (const auto popup = PopupText())
                            throw ScriptError("the export failed: " + *popup);
                        // Reached without a popup, so here the time ran out while the dialog was
                        // still open.
                        if (open())
                            throw ScriptError("the export dialog is still shown");
                    });
    driver.Register({"expect-export-error", "", "fail unless the export's error popup shows and the dialog stays"},
                    [](const ScriptCommand&)
                    {
                        const auto& shown = app::UIData::menuPopupData.Current();
                        // The expected header is looked up through the same localization key the
                        // dialog class provides, so the check does not depend on the language in
                        // use.
                        const std::string header =
                            LocalizationManager::GetLocalizedString(ShotsHistoryExportScreen::kErrorHeaderKey);
                        // Only the header is compared; a popup with another header does not count
                        // as an export error.
                        if (!shown || shown->Header != header)
                            throw ScriptError("no export error popup is shown");
                        if (ShownDialog() == nullptr)
                            throw ScriptError("the export dialog closed after the failure");
                    });
    driver.Register({"expect-export-file", "csv|pdf",
                     "fail unless the last export wrote a non-empty file of that type into the export folder; "
                     "prints its path"},
                    [](const ScriptCommand& command)
                    {
                        const bool csv = WantsCsv(command.argument);
                        std::optional<std::filesystem::path> last;
                        // Hidden dialogs are searched as well, because a dialog has closed itself
                        // by the time its export succeeded. Those without an export path are
                        // skipped.
                        for (ShotsHistoryExportScreen* dialog :
                             engine::SceneObject::FindObjectsOfType<ShotsHistoryExportScreen>(true))
                            if (!dialog->LastExportPath().empty())
                                last = dialog->LastExportPath();
                        if (!last)
                            throw ScriptError("no export has been handed on");
                        std::error_code error;
                        // With an error code, a missing file does not throw a filesystem exception
                        // but is reported below, together with an empty one.
                        const auto size = std::filesystem::file_size(*last, error);
                        if (error || size == 0)
                            throw ScriptError(ScriptText::Quote(last->string()) + " is missing or empty");
                        // The extension includes its dot, and the comparison is case-sensitive on
                        // the text of the path.
                        if (last->extension() != (csv ? ".csv" : ".pdf"))
                            throw ScriptError("the last export is " + ScriptText::Quote(last->string()));
                        // Compares the paths as they are written, without resolving links or
                        // relative parts. A file in a subfolder of the export folder fails as
                        // well.
                        if (last->parent_path() != exports::ExportController::ExportFolder())
                            throw ScriptError(ScriptText::Quote(last->string()) + " is not in the export folder");
                        // Printed after all checks have passed, so a reader of the output can take
                        // the path as that of an existing, non-empty file.
                        std::cout << "exported " << last->string() << std::endl;
                    });
}

} // namespace app::automation
