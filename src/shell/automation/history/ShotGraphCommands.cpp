/*
 * Lets scripts select rows in the shot history table, press the selected-shots buttons and check
 * what the graph shows for them. Row selection starts from the shot history screen that is not
 * hidden, while the other commands start from the graph view and fail if none is found. Nothing is
 * remembered between commands: the buttons are collected anew each time, so a button's number
 * holds only as long as the column stays the same.
 */
#include "shell/automation/history/ShotGraphCommands.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/shots/ShotHistoryClubView.h"
#include "history/shots/ShotHistoryRowView.h"
#include "history/shots/ShotHistoryScreen.h"
#include "history/shots/ShotHistoryTableView.h"
#include "history/shots/graph/SelectedShotsGraphView.h"
#include "history/shots/graph/SelectedShotsView.h"
#include "history/shots/graph/ShotHistoryGraphView.h"
#include "history/shots/graph/ShotHistoryShotGraphButton.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <iostream>
#include <string>
#include <vector>

namespace app::automation
{

namespace
{

// Parsing limit shared by expected counts and by group, row and button numbers; the latter three
// are then checked against the actual lists.
constexpr long long kMaxCount = 100000;

// Throws rather than returning null, so callers can use the result directly.
history::ShotHistoryGraphView& Graph()
{
    auto* graph = engine::SceneObject::FindObjectOfType<history::ShotHistoryGraphView>();
    if (graph == nullptr)
        throw ScriptError("no shot history graph is shown; open a shot history and switch to its graph tab");
    return *graph;
}

// Converts to an unsigned size so that the result compares directly with the sizes the graph
// reports.
std::size_t Count(const ScriptCommand& command)
{
    const auto count = ScriptText::ParseCount(command.argument, kMaxCount);
    if (!count)
        throw ScriptError("needs a count, got " + ScriptText::Quote(command.argument));
    return static_cast<std::size_t>(*count);
}

// `what` is a plural noun that goes into the message, as in 'expected 3 ellipses, the graph shows
// 2'.
void ExpectCount(const std::string& what, std::size_t expected, std::size_t actual)
{
    if (expected != actual)
        throw ScriptError("expected " + std::to_string(expected) + " " + what + ", the graph shows " +
                          std::to_string(actual));
}

/// The shot history screen on show.
history::ShotHistoryScreen& Screen()
{
    // Several of these screens may exist in the scene, so hidden ones are passed over and the
    // first visible one is taken.
    for (history::ShotHistoryScreen* screen : engine::SceneObject::FindObjectsOfType<history::ShotHistoryScreen>())
        if (!screen->IsHidden())
            return *screen;
    throw ScriptError("no shot history is shown; open one from the session list or the range's pause menu");
}

/// Flips a table row's selection, as a click on the row does: "GROUP ROW", ROW a number or "avg".
void SelectRow(const ScriptCommand& command)
{
    if (command.words.size() != 2)
        throw ScriptError("needs 'GROUP ROW' (ROW a number from 1, or avg)");
    // A missing table is treated like one without blocks, so both lead to the same error below.
    history::ShotHistoryTableView* table = Screen().tableView.Get();
    const std::vector<history::ShotHistoryClubView*> blocks =
        table != nullptr ? table->ClubItems() : std::vector<history::ShotHistoryClubView*>{};
    if (blocks.empty())
        throw ScriptError("the history table shows no rows");
    const auto group = ScriptText::ParseCount(command.words[0], kMaxCount);
    if (!group || *group < 1 || static_cast<std::size_t>(*group) > blocks.size())
        throw ScriptError("needs a group number from 1 to " + std::to_string(blocks.size()) + ", got " +
                          ScriptText::Quote(command.words[0]));
    // Group and row count from 1 in scripts and from 0 here: '2 3' takes blocks[1] and, further
    // down, rows[2].
    history::ShotHistoryClubView& block = *blocks[static_cast<std::size_t>(*group - 1)];
    history::ShotHistoryRowView* row = nullptr;
    // Tested before the number is parsed, since 'avg' would otherwise be refused as a row number.
    if (command.words[1] == "avg")
        row = block.AverageRow();
    else
    {
        const std::vector<history::ShotHistoryRowView*> rows = block.ShotRows();
        const auto number = ScriptText::ParseCount(command.words[1], kMaxCount);
        if (!number || *number < 1 || static_cast<std::size_t>(*number) > rows.size())
            throw ScriptError("needs a row number from 1 to " + std::to_string(rows.size()) + " or avg, got " +
                              ScriptText::Quote(command.words[1]));
        row = rows[static_cast<std::size_t>(*number - 1)];
    }
    // The average row can be null and a row can lack its switch; both end as a row that cannot be
    // selected.
    engine::Toggle* toggle = row != nullptr ? row->_rowSelectionToggle.Get() : nullptr;
    if (toggle == nullptr)
        throw ScriptError("that row cannot be selected");
    Pointer::Press(toggle->Owner(), "the selection switch of row " + command.argument);
    // The press flips the selection instead of setting it, so the state is read afterwards and
    // printed. Selecting the same row twice normally brings back the first state.
    std::cout << "history row " << command.argument << (toggle->IsOn() ? " selected" : " deselected") << '\n';
}

/// The selected-shots buttons in the column's order: panel by panel, each panel's buttons as shown.
std::vector<history::ShotHistoryShotGraphButton*> Buttons()
{
    std::vector<history::ShotHistoryShotGraphButton*> buttons;
    const history::SelectedShotsGraphView* column = Graph()._selectedShotsView.Get();
    // Without a column the list is empty, which ButtonTexts turns into 'none' and SelectButton
    // into an error.
    if (column == nullptr)
        return buttons;
    for (const history::SelectedShotsView* panel : column->Panels())
    {
        // Buttons of inactive panels must not take up numbers. With an active panel of 2 buttons,
        // an inactive one of 3 and an active one of 1, the last button is number 3.
        if (!panel->Owner().ActiveSelf())
            continue;
        for (history::ShotHistoryShotGraphButton* button : panel->ButtonsInOrder())
            buttons.push_back(button);
    }
    return buttons;
}

// A button without a number label still gets a '?', so the others keep their places: 7, no label
// and 9 read '7,?,9'.
std::string ButtonTexts()
{
    std::string texts;
    for (const history::ShotHistoryShotGraphButton* button : Buttons())
    {
        if (!texts.empty())
            texts += ',';
        const engine::Text* number = button->_shotNumber.Get();
        texts += number != nullptr ? number->text : std::string("?");
    }
    return texts.empty() ? "none" : texts;
}

void SelectButton(const ScriptCommand& command)
{
    const auto index = ScriptText::ParseCount(command.argument, kMaxCount);
    // Collected before the index is checked, because its size is the upper bound and also appears
    // in the message.
    const std::vector<history::ShotHistoryShotGraphButton*> buttons = Buttons();
    if (!index || *index < 1 || static_cast<std::size_t>(*index) > buttons.size())
        throw ScriptError("needs a button number from 1 to " + std::to_string(buttons.size()) + ", got " +
                          ScriptText::Quote(command.argument));
    // A button may be in the list before it has its switch, so this is checked apart from the
    // index and the message advises letting a frame pass.
    engine::Toggle* toggle = buttons[static_cast<std::size_t>(*index - 1)]->ButtonToggle();
    if (toggle == nullptr)
        throw ScriptError("the button is not ready yet; let a frame pass ('frames 1')");
    // The press flips the button's highlight.
    Pointer::Press(toggle->Owner(), "graph button " + std::to_string(*index));
    std::cout << "graph button " << *index << (toggle->IsOn() ? " highlighted" : " plain") << '\n';
}

} // namespace

// The handlers capture nothing and never ask the host for frames, so a script that needs the graph
// to catch up after a press has to run frames itself.
void ShotGraphCommands::Register(ScriptDriver& driver)
{
    driver.Register({"history-select-row", "GROUP ROW|avg",
                     "press the selection switch of a row of the shown history table: shot ROW or the average row of the "
                     "GROUP-th club block, both from 1"},
                    &SelectRow);
    // C++ leaves open which argument is evaluated first, so with both a bad count and no graph,
    // either error may be the one reported. The same holds for the ellipses check.
    driver.Register({"expect-graph-paths", "N", "fail unless the history graph shows the paths of N table rows"},
                    [](const ScriptCommand& command)
                    { ExpectCount("row paths", Count(command), Graph().ShownCurveCount()); });
    driver.Register({"expect-graph-ellipses", "N", "fail unless the history graph shows N dispersion ellipses"},
                    [](const ScriptCommand& command)
                    { ExpectCount("ellipses", Count(command), Graph().DrawnEllipses().size()); });
    driver.Register({"expect-graph-buttons", "TEXT,TEXT,...|none",
                     "fail unless the selected-shots buttons read these numbers in the column's order"},
                    [](const ScriptCommand& command)
                    {
                        // An exact text comparison, so order and spacing matter: '7,9' matches
                        // neither '9,7' nor '7, 9'. An empty column is expected as 'none'.
                        const std::string actual = ButtonTexts();
                        if (command.argument != actual)
                            throw ScriptError("expected the buttons " + ScriptText::Quote(command.argument) +
                                              ", the column shows " + ScriptText::Quote(actual));
                    });
    driver.Register({"graph-select-button", "I",
                     "press the I-th selected-shots button (from 1, in the column's order) to highlight its paths"},
                    &SelectButton);
}

} // namespace app::automation
