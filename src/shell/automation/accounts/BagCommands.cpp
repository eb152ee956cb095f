/*
 * Operates the bag editor from a script with pointer input, and checks that the bag, the views
 * that draw it and the stored rows are as expected. Pointer commands resolve an object path to a
 * point on the screen, inject an event into the engine's input queue and run frames so that the
 * interface can handle it. The slot and strip checks work on the view found by OpenEditor(), so
 * open-bag has to come first. Waiting for the synchronisation and printing the stored rows need a
 * signed-in user but no open editor.
 */
#include "shell/automation/accounts/BagCommands.h"

#include "accounts/LoginManager.h"
#include "accounts/bag/EquipmentSyncManager.h"
#include "accounts/bag/editor/ClubItemViews.h"
#include "accounts/bag/editor/ClubManagementView.h"
#include "accounts/bag/editor/ManageBagView.h"
#include "data/DatabaseManager.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "data/db/DbRow.h"
#include "engine/core/Engine.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Screen.h"
#include "shell/AppHost.h"
#include "shell/automation/accounts/ProfileCommands.h"
#include "shell/automation/driver/DropdownPress.h"
#include "shell/automation/driver/InterfaceProbe.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <thread>
#include <iostream>

namespace app::automation
{

namespace
{

/// Pointer moves between the press and the release of a drag.
constexpr int kDragSteps = 12;
/// How long a drag holds the press before it moves, as a person who picks a club up does.
constexpr double kDragHoldSeconds = 0.25;

std::string Quoted(const std::string& text) { return ScriptText::Quote(text); }

// Tells a path that matches nothing from an object that is inactive, itself or through a parent,
// so the script's message says which it was. Callers take what they need from the reference before
// they run frames, since a frame can change the scene.
engine::SceneObject& ActiveObject(const std::string& path)
{
    engine::SceneObject* object = InterfaceProbe::FindByPath(path);
    if (object == nullptr)
        throw ScriptError("no object " + Quoted(path));
    if (!object->ActiveInHierarchy())
        throw ScriptError(Quoted(path) + " is not active");
    return *object;
}

// The upper bounds are exclusive: on a screen 1920 wide, x may run from 0 to just below 1920. A
// point outside is refused and not clamped, because an event at a clamped point could land on
// something else. The path serves the message alone.
engine::Vector2 OnScreen(const engine::SceneObject& object, const std::string& path)
{
    const engine::Vector2 point = InterfaceProbe::Aim(object).point;
    if (point.x < 0.0f || point.y < 0.0f || point.x >= static_cast<float>(engine::Screen::Width()) ||
        point.y >= static_cast<float>(engine::Screen::Height()))
        throw ScriptError(Quoted(path) + " lies outside the screen");
    return point;
}

/// Presses on the centre of the first object, holds, moves to the centre of the second in steps
/// and releases there, through the window's pointer events.
void Drag(AppHost& host, const std::string& fromPath, const std::string& toPath)
{
    // Both points are worked out before the press, so a bad second path fails without leaving the
    // pointer down. The target also stays where it was at the start, even if the layout shifts
    // during the drag.
    const engine::Vector2 from = OnScreen(ActiveObject(fromPath), fromPath);
    const engine::Vector2 to = OnScreen(ActiveObject(toPath), toPath);
    engine::InputQueue& input = host.Engine().Input();
    input.Inject(engine::InputEvent::Pointer(engine::InputEventType::PointerDown, from));
    host.RunFrames(1);
    // Keeps at least one held frame even if the hold time comes to none. With frames of a sixtieth
    // of a second, the quarter second is 15 frames.
    host.RunFrames(std::max<long long>(1, host.FramesFor(kDragHoldSeconds)));
    for (int step = 1; step <= kDragSteps; ++step)
    {
        // Runs from 1/12 to 12/12, so the first move already leaves the start and the last one
        // lands on the target, where the release follows. From x 100 to x 220 the moves fall at
        // 110, 120 and so on up to 220.
        const float t = static_cast<float>(step) / static_cast<float>(kDragSteps);
        input.Inject(engine::InputEvent::Pointer(engine::InputEventType::PointerMove, from + (to - from) * t));
        host.RunFrames(1);
    }
    input.Inject(engine::InputEvent::Pointer(engine::InputEventType::PointerUp, to));
    host.RunFrames(1);
}

// Passes over views that are not inited or have no bag, and returns the first that has both.
// Callers can therefore use Bag() without a null test.
accounts::ClubManagementView& OpenEditor()
{
    for (accounts::ClubManagementView* view : engine::SceneObject::FindObjectsOfType<accounts::ClubManagementView>())
        if (view->IsInited() && view->Bag())
            return *view;
    throw ScriptError("the bag editor is not open (open-bag first)");
}

// Accepts 1 to 999. std::from_chars takes neither a leading blank nor a plus sign, and the
// comparison with the end of the word rejects trailing text, so '5x' fails although 5 was read.
std::int32_t ParseSlot(const std::string& word)
{
    std::int32_t slot = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), slot);
    if (error != std::errc() || end != word.data() + word.size() || slot < 1 || slot > 999)
        throw ScriptError("needs a slot number from 1, got " + Quoted(word));
    return slot;
}

/// "NAME|BRAND|MODEL" of a club.
std::string Describe(const data::UserClub& club) { return club.ClubName + "|" + club.Brand + "|" + club.Model; }

void ExpectBagSlot(const ScriptCommand& command)
{
    // Splits at the first blank instead of using words, because a club's name can contain blanks:
    // '3 7 Iron|Brand|Model' gives slot 3 and the expected text '7 Iron|Brand|Model'.
    const auto space = command.argument.find(' ');
    if (space == std::string::npos)
        throw ScriptError("needs N and NAME|BRAND|MODEL (or empty)");
    const std::int32_t slot = ParseSlot(command.argument.substr(0, space));
    const std::string expected = command.argument.substr(space + 1);
    accounts::ClubManagementView& view = OpenEditor();
    std::shared_ptr<data::UserClub> stored;
    // There is no break, so if several entries share the cell the last one counts. Without a match
    // stored stays null, which reads as "empty" below.
    for (const data::UserClubInBag& entry : view.Bag()->Clubs)
        if (entry.cellNum == slot)
            stored = entry.Club;
    const std::string actual = stored ? Describe(*stored) : "empty";
    if (actual != expected)
        throw ScriptError("slot " + std::to_string(slot) + " holds " + Quoted(actual) + ", not " + Quoted(expected));
    // The places draw what the bag holds.
    accounts::ManageBagView* editor = view._manageBagView.Get();
    // Slots above MaxClubs have no place to compare and are checked against the bag alone, as is a
    // slot whose place is missing. Slots count from one and places from zero, so slot 1 is item 0.
    // The place must hold the very same club object, not one with equal texts, and null for an
    // empty slot.
    if (slot <= data::UserBag::MaxClubs && editor != nullptr &&
        static_cast<std::size_t>(slot) <= editor->_clubBagItems.size())
        if (const accounts::ClubBagItemView* place = editor->_clubBagItems[slot - 1].Get();
            place != nullptr && place->ItemData() != stored)
            throw ScriptError("bag place " + std::to_string(slot) + " draws another club than the bag holds");
}

void ExpectStripClubs(const ScriptCommand& command)
{
    if (command.words.size() != 1)
        throw ScriptError("needs N");
    // std::stoi throws when the word does not start with a number, and the driver reports that as
    // a failure of the command.
    const int expected = std::stoi(command.words[0]);
    accounts::ClubManagementView& view = OpenEditor();
    accounts::ManageBagView* editor = view._manageBagView.Get();
    const accounts::ClubItemsContainer* strip = editor != nullptr ? editor->_scrollItemsContainer.Get() : nullptr;
    // Items without a club are not counted, and a missing strip leaves the count at zero.
    int shown = 0;
    if (strip != nullptr)
        for (const accounts::ClubScrollItemView* item : strip->Items())
            shown += item->ItemData() ? 1 : 0;
    // Entries with a cellNum above 14 make up the collection. Both counts must equal N, so a strip
    // that has not caught up with the bag fails even when the bag itself is right.
    const auto inCollection = std::count_if(view.Bag()->Clubs.begin(), view.Bag()->Clubs.end(),
                                            [](const data::UserClubInBag& e) { return e.cellNum > 14; });
    if (shown != expected || inCollection != expected)
        throw ScriptError("the strip shows " + std::to_string(shown) + " clubs and the collection holds " +
                          std::to_string(inCollection) + ", not " + std::to_string(expected));
}

/// The stored slot list and the stored club rows of the signed-in user, read from the file.
std::string StoredBag()
{
    const data::User* user = accounts::LoginManager::CurrentUserData();
    if (user == nullptr)
        throw ScriptError("nobody is signed in");
    // Null texts become empty, and ordering by id keeps the lines in the same order from one
    // printout to the next.
    const auto bags = data::DatabaseManager::TryExecuteQuery<std::string>(
        "SELECT clubsJson, isReadyToBeSynchronized FROM UserBag WHERE userId = ? ORDER BY id", {static_cast<std::int64_t>(user->Id)},
        [](const data::DbRow& row)
        { return row.GetText("clubsJson").value_or("") + " ready=" + std::to_string(row.GetInt64("isReadyToBeSynchronized")); });
    const auto clubs = data::DatabaseManager::TryExecuteQuery<std::string>(
        "SELECT id, clubName, clubBrand, clubModel, isDeleted, isReadyToBeSynchronized FROM UserClub WHERE userId = ? "
        "ORDER BY id",
        {static_cast<std::int64_t>(user->Id)},
        [](const data::DbRow& row)
        {
            // Club 12 with both flags set prints as '12:Name|Brand|Model deleted ready'. A flag
            // that is not set adds nothing here, whereas the bag rows spell out ready=0 or
            // ready=1.
            return std::to_string(row.GetInt64("id")) + ":" + row.GetText("clubName").value_or("") + "|" +
                   row.GetText("clubBrand").value_or("") + "|" + row.GetText("clubModel").value_or("") +
                   (row.GetInt64("isDeleted") != 0 ? " deleted" : "") +
                   (row.GetInt64("isReadyToBeSynchronized") != 0 ? " ready" : "");
        });
    // One failed query is enough to fail the command, so that half a listing is not mistaken for a
    // table without rows.
    if (!bags || !clubs)
        throw ScriptError("the bag rows cannot be read");
    std::string text;
    for (const std::string& bag : bags.Rows)
        text += "bag " + bag + "\n";
    for (const std::string& club : clubs.Rows)
        text += "club " + club + "\n";
    return text;
}

} // namespace

void BagCommands::Register(ScriptDriver& driver)
{
    driver.Register({"open-bag", "", "open the bag editor with the profile panel's bag button (a user must be signed in)"},
                    [&driver](const ScriptCommand&)
                    {
                        if (!accounts::LoginManager::IsUserLoggedIn())
                            throw ScriptError("nobody is signed in; the bag editor needs a user");
                        // Asks for more than OpenEditor() does: the view's owner must also be
                        // active, so an editor that exists but is hidden does not count as open.
                        const auto open = []
                        {
                            for (accounts::ClubManagementView* view :
                                 engine::SceneObject::FindObjectsOfType<accounts::ClubManagementView>())
                                if (view->IsInited() && view->Bag() && view->Owner().ActiveInHierarchy())
                                    return true;
                            return false;
                        };
                        // An editor that is already open is left as it is, so the command can be
                        // repeated. OpenEditor() is called afterwards for its exception alone, in
                        // case no usable view came up.
                        if (!open())
                            ProfileCommands::OpenFromProfilePanel(driver, "LoggedInPanel/BagMappingButton", open,
                                                                  "bag editor");
                        (void)OpenEditor();
                    });
    driver.Register({"drag", "PATH PATH",
                     "press on the centre of the first object, hold, move to the centre of the second and release"},
                    [&driver](const ScriptCommand& command)
                    {
                        if (command.words.size() != 2)
                            throw ScriptError("needs two object paths");
                        Drag(driver.Host(), command.words[0], command.words[1]);
                    });
    // The pointer stays down when the command ends, so a script can check the interface in the
    // middle of a drag and release later with pointer-up. The whole argument is the path here, so
    // it may contain blanks, which the paths of drag may not.
    driver.Register({"pointer-down", "PATH", "press the pointer on the centre of the object at PATH and hold it"},
                    [&driver](const ScriptCommand& command)
                    {
                        const engine::Vector2 point = OnScreen(ActiveObject(command.argument), command.argument);
                        driver.Host().Engine().Input().Inject(
                            engine::InputEvent::Pointer(engine::InputEventType::PointerDown, point));
                        driver.Host().RunFrames(1);
                    });
    driver.Register({"pointer-move", "PATH", "move the pointer (pressed or not) to the centre of the object at PATH"},
                    [&driver](const ScriptCommand& command)
                    {
                        const engine::Vector2 point = OnScreen(ActiveObject(command.argument), command.argument);
                        driver.Host().Engine().Input().Inject(
                            engine::InputEvent::Pointer(engine::InputEventType::PointerMove, point));
                        driver.Host().RunFrames(1);
                    });
    // Injects the release alone, with no move to that point before it. A drag put together from
    // single commands needs its pointer-move steps first.
    driver.Register({"pointer-up", "PATH", "release the pointer on the centre of the object at PATH"},
                    [&driver](const ScriptCommand& command)
                    {
                        const engine::Vector2 point = OnScreen(ActiveObject(command.argument), command.argument);
                        driver.Host().Engine().Input().Inject(
                            engine::InputEvent::Pointer(engine::InputEventType::PointerUp, point));
                        driver.Host().RunFrames(1);
                    });
    driver.Register({"select", "PATH OPTION", "press the drop-down at PATH, then its list's row OPTION"},
                    [](const ScriptCommand& command)
                    {
                        // The path ends at the first blank and the rest is the option, so an
                        // option may have several words but the path none: 'A/B Two Words' selects
                        // the row 'Two Words' of A/B.
                        const auto space = command.argument.find(' ');
                        if (space == std::string::npos)
                            throw ScriptError("needs a drop-down path and an option");
                        PickDropdownRowAt(command.argument.substr(0, space), command.argument.substr(space + 1));
                    });
    driver.Register({"expect-bag-slot", "N NAME|BRAND|MODEL|empty",
                     "the open bag editor's slot N holds that club (and its place draws it)"},
                    [](const ScriptCommand& command) { ExpectBagSlot(command); });
    driver.Register({"expect-strip-clubs", "N", "the open bag editor's collection strip shows N clubs"},
                    [](const ScriptCommand& command) { ExpectStripClubs(command); });
    driver.Register({"wait-bag-sync", "[SECONDS]",
                     "wait until the equipment synchronisation has sent every released bag and club row"},
                    [&driver](const ScriptCommand& command)
                    {
                        // A word that std::stod cannot read throws, which fails the command
                        // instead of falling back to 30 seconds.
                        const double seconds = command.words.empty() ? 30.0 : std::stod(command.words[0]);
                        const data::User* user = accounts::LoginManager::CurrentUserData();
                        if (user == nullptr)
                            throw ScriptError("nobody is signed in");
                        // Copied because the frames run below could change the signed-in user; the
                        // wait keeps to the user it started with.
                        const std::int32_t userId = user->Id;
                        // The service answers in real time, so the wait is counted on the wall clock.
                        const auto deadline = std::chrono::steady_clock::now() +
                                              std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
                        // Both conditions have to clear: with no synchronisation in progress, rows
                        // can still be waiting for the next one.
                        while (accounts::EquipmentSyncManager::IsSyncInProgress() ||
                               !data::DatabaseManager::GetDirtyEquipment(userId).empty())
                        {
                            // Tested after the loop's condition, so a bag that is already sent
                            // passes even with a limit of zero seconds.
                            if (std::chrono::steady_clock::now() > deadline)
                                throw ScriptError("the bag was not sent within " + std::to_string(seconds) +
                                                  " seconds");
                            // The frame lets the application go on with its work, and the pause
                            // keeps the loop from spinning through frames while the service takes
                            // its time to answer.
                            driver.Host().RunFrames(1);
                            std::this_thread::sleep_for(std::chrono::milliseconds(10));
                        }
                    });
    driver.Register({"print-bag-rows", "", "print the stored bag and club rows of the signed-in user"},
                    [](const ScriptCommand&) { std::cout << StoredBag() << std::flush; });
}

} // namespace app::automation
