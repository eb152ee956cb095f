/*
 * Drives the main menu's session history from scripts: it opens the list, switches tabs, turns
 * pages, clicks rows and compares what is shown with what the script expects. Register, at the
 * end, ties the command names to the helpers above it. Commands that press something wait until
 * the list is idle and then press through Pointer. The expect commands read the widgets at once,
 * so they rely on an earlier command having waited. No state is kept between commands: the view is
 * looked up anew each time, and a failure is reported by throwing ScriptError.
 */
#include "shell/automation/history/HistoryListCommands.h"

#include "accounts/LoginManager.h"
#include "app/screens/ScreenController.h"
#include "data/HistoryActivityData.h"
#include "data/SynchronizationManager.h"
#include "engine/format/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/sessions/SessionHistoryItem.h"
#include "history/sessions/SessionHistoryView.h"
#include "shell/AppHost.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"
#include "shell/menu/MainMenuUIController.h"

#include <iostream>
#include <string>
#include <vector>

namespace app::automation
{

namespace
{

using history::SessionHistoryItem;
using history::SessionHistoryView;

// The list waits for a synchronisation run before it loads, so its waits are generous.
constexpr double kDefaultWaitSeconds = 60.0;
// Inclusive upper limit for a wait given in a script: 3600 is accepted, 3601 is refused.
constexpr long long kMaxWaitSeconds = 3600;
// Parsing limit for row numbers and expected row counts alike; RowIndex then narrows row numbers
// to the rows a page can hold.
constexpr long long kMaxRows = 1000;

// The view returned may be closed or inactive. OpenHistory and expect-history depend on that;
// commands that need an open list go through ShownView instead.
SessionHistoryView& View()
{
    auto* view = engine::SceneObject::FindObjectOfType<SessionHistoryView>(true);
    if (view == nullptr)
        throw ScriptError("no session history here; it is part of the main menu (wait-scene MainNew)");
    return *view;
}

// Tests two separate things: the view's own hidden flag and whether its object is active in the
// scene tree. Either one alone is enough to count as not open.
SessionHistoryView& ShownView()
{
    SessionHistoryView& view = View();
    if (view.IsHidden() || !view.Owner().ActiveInHierarchy())
        throw ScriptError("the session history is not open (open-history first)");
    return view;
}

// Reads an optional wait from position `at`. The words do not include the command name, so
// 'history-tab games 90' has 90 at position 1, and 'history-tab games' falls back to 60.
double WaitSeconds(const std::vector<std::string>& words, std::size_t at)
{
    if (words.size() <= at)
        return kDefaultWaitSeconds;
    const auto seconds = ScriptText::ParseSeconds(words[at]);
    // Text that is no number and a number above the limit end in the same error.
    if (!seconds || *seconds > static_cast<double>(kMaxWaitSeconds))
        throw ScriptError("needs a number of seconds, got " + ScriptText::Quote(words[at]));
    return *seconds;
}

/// Runs frames until the list has nothing under way. The list loads on worker threads, so the
/// limit is real time as well as frames: a long history takes as long as it takes to read.
void WaitIdle(AppHost& host, SessionHistoryView& view, double seconds)
{
    // Frames run during the wait and the view can go away in one of them, so it is held through a
    // Ref and tested before use rather than used through the plain reference.
    const engine::Ref<SessionHistoryView> list(&view);
    if (host.RunFramesAndWaitUntil(seconds, [&list] { return list.Get() == nullptr || list.Get()->IsIdle(); }))
        return;
    if (list.Get() == nullptr)
        throw ScriptError("the session history went away");
    // Names both what the list is busy with and the synchronisation state, since a list that never
    // became idle may still be waiting for the synchronisation run. The state is printed as its
    // enum number.
    throw ScriptError("the session history is still " + list.Get()->BusyReason() + " after " +
                      engine::FormatInvariant("{0} s", seconds) + " (synchronisation state " +
                      std::to_string(static_cast<int>(data::SynchronizationManager::State())) + ")");
}

// Turns a script's row number, counted from 1, into an index from 0. With 8 rows per page, '1'
// gives 0 and '8' gives 7, while '0' and '9' are refused. The bound is the page's capacity, not
// the number of rows filled.
int RowIndex(const SessionHistoryView& view, const std::string& text)
{
    const auto index = ScriptText::ParseCount(text, kMaxRows);
    if (!index || *index < 1 || *index > view.RowsPerPage())
        throw ScriptError("needs a row from 1 to " + std::to_string(view.RowsPerPage()) + ", got " +
                          ScriptText::Quote(text));
    return static_cast<int>(*index) - 1;
}

// A valid row number can still point at a row that is not in use, for example on a short last
// page, so the row must also exist and be active. The indexing needs _historyItems to hold at
// least RowsPerPage entries.
SessionHistoryItem& ShownRow(const SessionHistoryView& view, const std::string& text)
{
    const int index = RowIndex(view, text);
    SessionHistoryItem* row = view._historyItems[static_cast<std::size_t>(index)].Get();
    if (row == nullptr || !row->Owner().ActiveSelf())
        throw ScriptError("row " + text + " is not shown");
    return *row;
}

// Counts by the same test ShownRow applies, so rows that exist but are switched off do not count:
// 8 row objects with 5 active give 5.
int ShownRows(const SessionHistoryView& view)
{
    int count = 0;
    for (const auto& row : view._historyItems)
        if (row.Get() != nullptr && row.Get()->Owner().ActiveSelf())
            ++count;
    return count;
}

// A missing label reads as empty text, so a comparison can still run and show the gap in its
// message.
std::string TextOf(const engine::Ref<engine::Text>& text) { return text.Get() != nullptr ? text.Get()->text : ""; }

// Joins with commas and no blanks, the form a script has to write: practice-area and greens become
// 'practice-area,greens'. An empty list becomes 'none', so it can still be given as a word.
std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    return text.empty() ? "none" : text;
}

// Gives 'none' both when there is no screen controller and when it has no current screen.
std::string ScreenName()
{
    ScreenController* screens = ScreenController::Instance();
    UIScreen* current = screens != nullptr ? screens->CurrentScreen() : nullptr;
    return current != nullptr ? current->Owner().Name() : "none";
}

// Checks the sign-in and the menu before opening anything, so that the script learns the actual
// cause rather than just finding the list closed.
void OpenHistory(AppHost& host, const ScriptCommand& command)
{
    if (command.words.size() > 1)
        throw ScriptError("needs [SECONDS]");
    SessionHistoryView& view = View();
    if (!accounts::LoginManager::IsUserLoggedIn())
        throw ScriptError("nobody is signed in: the history opens for a signed-in user only");
    auto* menu = engine::SceneObject::FindObjectOfType<MainMenuUIController>();
    if (menu == nullptr)
        throw ScriptError("the main menu is not on show");
    // What the profile panel's history button does.
    menu->OpenSessionHistory();
    // Tested before the wait, so that a menu that did not open the list is reported as such and
    // not as the outcome of waiting.
    if (view.IsHidden())
        throw ScriptError("the session history did not open");
    WaitIdle(host, view, WaitSeconds(command.words, 0));
}

// SECONDS applies to each of the two waits separately, so 'history-tab games 90' can take up to 90
// seconds before the press and 90 more after it.
void Tab(AppHost& host, const ScriptCommand& command)
{
    if (command.words.empty() || command.words.size() > 2)
        throw ScriptError("needs practice|challenges|games [SECONDS]");
    SessionHistoryView& view = ShownView();
    const std::string& name = command.words[0];
    // An unknown name throws from within the selection, so a null toggle below can only mean a
    // known tab whose switch is missing.
    engine::Toggle* toggle = name == "practice"     ? view._practiceToggle.Get()
                             : name == "challenges" ? view._challengesToggle.Get()
                             : name == "games"      ? view._gameImprovementToggle.Get()
                                                    : throw ScriptError("tabs are practice, challenges and games, not " +
                                                                        ScriptText::Quote(name));
    if (toggle == nullptr)
        throw ScriptError("the history has no " + name + " tab");
    // Lets a load already under way finish first, so that the wait after the press is about the
    // new tab's rows.
    WaitIdle(host, view, WaitSeconds(command.words, 1));
    Pointer::Press(toggle->Owner(), "the " + name + " tab");
    WaitIdle(host, view, WaitSeconds(command.words, 1));
}

void Page(AppHost& host, const ScriptCommand& command)
{
    if (command.words.size() != 1 || (command.words[0] != "next" && command.words[0] != "prev"))
        throw ScriptError("needs next|prev");
    SessionHistoryView& view = ShownView();
    // The button's state is read only after this wait, because a load still running may change
    // which pages there are.
    WaitIdle(host, view, kDefaultWaitSeconds);
    engine::Button* button = command.words[0] == "next" ? view._nextPageButton.Get() : view._prevPageButton.Get();
    // The button being disabled is what tells that there is no further page. Both page values
    // count from 0, so 0 and 2 are reported as page 1 of 3.
    if (button == nullptr || !button->Interactable())
        throw ScriptError("there is no " + command.words[0] + " page (page " + std::to_string(view.CurrentPage() + 1) +
                          " of " + std::to_string(view.TotalPages() + 1) + ")");
    Pointer::Press(button->Owner(), "the " + command.words[0] + "-page button");
    WaitIdle(host, view, kDefaultWaitSeconds);
}

void ExpectRows(const ScriptCommand& command)
{
    const auto expected = ScriptText::ParseCount(command.argument, kMaxRows);
    if (!expected)
        throw ScriptError("needs a number of rows");
    const SessionHistoryView& view = ShownView();
    // Comes before the count, since a failed load could leave no rows and would then pass a check
    // for 0.
    if (view.HasLoadError())
        throw ScriptError("the history could not be loaded");
    const int shown = ShownRows(view);
    if (shown != *expected)
        throw ScriptError("expected " + std::to_string(*expected) + " history rows, found " + std::to_string(shown));
}

// The first word is the row and the last two are shots and clubs; whatever lies between is the
// duration, joined with single blanks. '2 45 Minutes 30 4' therefore expects row 2 to read '45
// Minutes | 30 | 4'.
void ExpectRow(const ScriptCommand& command)
{
    const auto& words = command.words;
    // Four words leave at least one for the duration and keep the counting from the end within the
    // list.
    if (words.size() < 4)
        throw ScriptError("needs I DURATION SHOTS CLUBS (the duration as shown, e.g. '45 Minutes')");
    const SessionHistoryItem& row = ShownRow(ShownView(), words[0]);
    std::string duration;
    for (std::size_t i = 1; i + 2 < words.size(); ++i)
        duration += (duration.empty() ? "" : " ") + words[i];
    const std::string shown =
        TextOf(row._duration) + " | " + TextOf(row._shots) + " | " + TextOf(row._clubs);
    const std::string expected = duration + " | " + words[words.size() - 2] + " | " + words.back();
    if (shown != expected)
        throw ScriptError("row " + words[0] + " shows " + ScriptText::Quote(shown) + ", not " +
                          ScriptText::Quote(expected));
}

void ExpectIcons(const ScriptCommand& command)
{
    if (command.words.size() != 2)
        throw ScriptError("needs I NAMES (comma-separated, e.g. practice-area,greens; or none)");
    const SessionHistoryItem& row = ShownRow(ShownView(), command.words[0]);
    const std::string shown = Joined(row.ShownIcons());
    // An exact text comparison, so the names must come in the order ShownIcons returns them.
    if (shown != command.words[1])
        throw ScriptError("row " + command.words[0] + " shows the buttons " + ScriptText::Quote(shown) + ", not " +
                          ScriptText::Quote(command.words[1]));
}

void ExpectPage(const ScriptCommand& command)
{
    if (command.words.size() != 2)
        throw ScriptError("needs PAGE PAGES");
    const SessionHistoryView& view = ShownView();
    // Compared as text with both numbers counted from 1: page values 0 and 2 match '1 3' but not
    // '01 3'.
    const std::string shown = std::to_string(view.CurrentPage() + 1) + " " + std::to_string(view.TotalPages() + 1);
    if (shown != command.words[0] + " " + command.words[1])
        throw ScriptError("the history is on page " + std::to_string(view.CurrentPage() + 1) + " of " +
                          std::to_string(view.TotalPages() + 1) + " (" + TextOf(view._pageLabel) + ")");
}

void OpenRow(AppHost& host, const ScriptCommand& command)
{
    if (command.words.size() != 1)
        throw ScriptError("needs I");
    SessionHistoryView& view = ShownView();
    WaitIdle(host, view, kDefaultWaitSeconds);
    // Looked up after the wait, because loading can change which rows are shown.
    SessionHistoryItem& row = ShownRow(view, command.words[0]);
    Pointer::Press(row._rowButton.Get()->Owner(), "row " + command.words[0]);
    // Gives the click a frame to take effect before the screen name is read. The name is only
    // printed; the command does not judge which screen came up.
    host.RunFrames(1);
    std::cout << "screen " << ScreenName() << "\n";
}

void PressResult(AppHost& host, const ScriptCommand& command)
{
    if (command.words.size() != 1)
        throw ScriptError("needs I");
    SessionHistoryView& view = ShownView();
    WaitIdle(host, view, kDefaultWaitSeconds);
    SessionHistoryItem& row = ShownRow(view, command.words[0]);
    // Goes through the icons in this order and presses the first one whose holder is active, so
    // one call presses at most one button.
    for (const auto* icon : {&row._pgIcon, &row._ctpIcon, &row._ldIcon, &row._tpIcon, &row._saIcon, &row._bmIcon,
                             &row._wmIcon})
    {
        engine::Image* image = icon->Get();
        // The holder around the image carries both the button and the active state; the image's
        // own active state is not consulted.
        engine::SceneObject* holder = image != nullptr ? image->Owner().Parent() : nullptr;
        if (holder == nullptr || !holder->ActiveSelf())
            continue;
        auto* button = holder->GetComponent<engine::Button>();
        // A disabled button ends the command with an error instead of moving on to the next icon.
        if (button == nullptr || !button->Interactable())
            throw ScriptError("the result button of row " + command.words[0] + " is disabled");
        Pointer::Press(button->Owner(), "the result button of row " + command.words[0]);
        host.RunFrames(1);
        std::cout << "screen " << ScreenName() << "\n";
        return;
    }
    throw ScriptError("row " + command.words[0] + " has no result button");
}

} // namespace

// Commands that run frames capture the driver by reference and ask it for its host only when they
// run, so the driver must outlive the registered handlers.
void HistoryListCommands::Register(ScriptDriver& driver)
{
    driver.Register({"open-history", "[SECONDS]",
                     "press the main menu's history button and wait up to SECONDS (60) for the list to be ready"},
                    [&driver](const ScriptCommand& command) { OpenHistory(driver.Host(), command); });
    driver.Register({"expect-history", "shown|hidden", "fail unless the session history is shown (or hidden)"},
                    [](const ScriptCommand& command)
                    {
                        if (command.argument != "shown" && command.argument != "hidden")
                            throw ScriptError("needs shown|hidden");
                        // Uses View rather than ShownView, because a closed history is a valid
                        // answer here and must not throw by itself.
                        const SessionHistoryView& view = View();
                        const bool shown = !view.IsHidden() && view.Owner().ActiveInHierarchy();
                        if (shown != (command.argument == "shown"))
                            throw ScriptError(std::string("the session history is ") + (shown ? "shown" : "hidden"));
                    });
    driver.Register({"history-tab", "practice|challenges|games [SECONDS]",
                     "switch the session history to that tab and wait for its rows"},
                    [&driver](const ScriptCommand& command) { Tab(driver.Host(), command); });
    driver.Register({"history-page", "next|prev", "turn the session history's page and wait for its rows"},
                    [&driver](const ScriptCommand& command) { Page(driver.Host(), command); });
    driver.Register({"expect-history-rows", "N", "fail unless the session history's page shows N rows"},
                    [](const ScriptCommand& command) { ExpectRows(command); });
    driver.Register({"expect-history-row", "I DURATION SHOTS CLUBS",
                     "fail unless row I (from 1) shows that duration text, shot count and club count"},
                    [](const ScriptCommand& command) { ExpectRow(command); });
    driver.Register({"expect-history-icons", "I NAMES",
                     "fail unless row I shows exactly those result buttons (practice-area, greens, fairways, "
                     "hybrid, not-available, ctp, ld, tp, event, sa, bm, wm; -off when disabled; or none)"},
                    [](const ScriptCommand& command) { ExpectIcons(command); });
    driver.Register({"expect-history-page", "PAGE PAGES", "fail unless the session history is on PAGE of PAGES"},
                    [](const ScriptCommand& command) { ExpectPage(command); });
    driver.Register({"open-history-row", "I", "click row I of the session history and print the screen shown"},
                    [&driver](const ScriptCommand& command) { OpenRow(driver.Host(), command); });
    driver.Register({"history-result", "I", "press the result button of row I and print the screen shown"},
                    [&driver](const ScriptCommand& command) { PressResult(driver.Host(), command); });
}

} // namespace app::automation
