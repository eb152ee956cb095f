/*
 * Sets up and checks range challenges from a script. challenge-start parses its words into a
 * WizardChoice and presses through the setup wizard page by page; the page order matters because
 * each lookup accepts only objects that are active at that moment. The other action commands work
 * the leaderboard, the exit panel or the distance unit. Most expect commands build a text from the
 * running session, the interface or the database and hand it to Expect(), which fails on a
 * difference. Commands about the running game start at Challenge(), which finds it or ends the
 * command.
 */
#include "shell/automation/range/ChallengeCommands.h"

#include "app/screens/ModifiedDropdown.h"
#include "app/settings/UnitsConverter.h"
#include "data/ChallengeRecords.h"
#include "data/DatabaseManager.h"
#include "data/db/DbRow.h"
#include "devicelib/EmulatorControl.h"
#include "engine/format/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "games/challenges/hud/LeaderboardMenuView.h"
#include "games/challenges/hud/MiniScoreBoardManager.h"
#include "games/challenges/hud/NextPlayerPopUp.h"
#include "games/challenges/hud/RoundsAndTurnsView.h"
#include "games/challenges/leaderboard/ChallengeLeaderboard.h"
#include "games/challenges/range/ChallengeGameTypes.h"
#include "games/challenges/range/ChallengesGameController.h"
#include "games/challenges/setup/ChallengeOptions.h"
#include "games/challenges/setup/ChallengePlayersSelectionView.h"
#include "games/challenges/setup/ChallengeSettingsContainer.h"
#include "hud/GameUIHolder.h"
#include "hud/views/DistanceSlider.h"
#include "hud/views/GameExitPanelView.h"
#include "shell/AppHost.h"
#include "shell/automation/driver/DropdownPress.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/TypingCommands.h"
#include "shell/automation/range/RangeUiAccess.h"
#include "shell/automation/driver/InterfaceProbe.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/models/TeeModel.h"
#include "simulation/range/PinView.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app::automation
{

namespace
{

using games::challenges::ChallengesGameController;

ChallengesGameController& Challenge();

/// The exit panel as a person reaches it: the leaderboard's back button while the board is up
/// (after a game), otherwise the pause menu's exit.
void OpenChallengeExitPanel(AppHost& host)
{
    games::challenges::ChallengeLeaderboard* leaderboard = Challenge().Leaderboard();
    // The back button is looked for only while the leaderboard is active. A board without that
    // child, or with it hidden, falls through to the pause menu as if no board were up.
    engine::SceneObject* back =
        leaderboard != nullptr && leaderboard->IsActive() ? leaderboard->Owner().FindChild("Bar/BackButton") : nullptr;
    if (back != nullptr && back->ActiveInHierarchy())
        PressForExitPanel(host, *back, "the leaderboard's back button");
    else
        OpenExitPanelByPresses(host);
}

ChallengesGameController& Challenge()
{
    // No game manager and a manager without a challenge end in the same error, so callers get a
    // reference they can use at once. They ask again for each command, as a range left in between
    // would leave an old pointer behind.
    simulation::CGameManager* manager = simulation::Controllers::CGameManager();
    ChallengesGameController* challenge = manager != nullptr ? manager->Challenge() : nullptr;
    if (challenge == nullptr)
        throw ScriptError("no challenge is running; start one with 'range long-drive' (or closest-to-pin, "
                          "target-practice)");
    return *challenge;
}

// Adds the wording to ScriptText::ParseCount(): `what` completes the message, as in "needs a
// round, got" followed by the word. `max` is handed on as the limit, so each caller chooses its
// own upper end.
int Number(const std::string& word, const char* what, int max)
{
    const auto value = ScriptText::ParseCount(word, max);
    if (!value)
        throw ScriptError(std::string("needs ") + what + ", got " + ScriptText::Quote(word));
    return static_cast<int>(*value);
}

// Case counts: "yes" passes and "Yes" is refused. Anything outside the six words is an error
// instead of a default, so a typing slip cannot switch a setting.
bool YesNo(const std::string& value)
{
    if (value == "yes" || value == "true" || value == "on")
        return true;
    if (value == "no" || value == "false" || value == "off")
        return false;
    throw ScriptError(ScriptText::Quote(value) + " is neither yes nor no");
}

// Keeps empty parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty part. Blanks
// around a comma stay in the part.
std::vector<std::string> SplitCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char c : text)
    {
        if (c == ',')
        {
            parts.push_back(part);
            part.clear();
        }
        else
            part += c;
    }
    // The last part has no comma after it, so it is added here; without this "guest,Ann" would
    // lose Ann.
    parts.push_back(part);
    return parts;
}

/// What a `challenge-start` line asks of the setup wizard; a setting left out keeps what the
/// wizard shows.
struct WizardChoice
{
    simulation::GAME_TYPE kind = simulation::GAME_TYPE::SINGLE_PLAYER;
    // True for 6 rounds, false for 3; empty leaves the switch alone.
    std::optional<bool> sixRounds;
    // True puts the shot order switch at its left end; a single-player game refuses the setting.
    std::optional<bool> consecutive;
    std::optional<bool> cumulative;
    // Always yards, whatever unit is shown; SetDistance() converts when the slider is in metres.
    std::optional<int> pinYards;
    std::optional<int> difficulty; // the toggle's number: 1 easy (100 yd), 2 medium (75 yd), 3 hard (50 yd)
    std::optional<std::string> eventName;
    std::optional<bool> eventEmail;
    // For a single player only; players in a multi-player game carry the flag in `players`.
    std::optional<bool> lefty;
    /// Per slot the row to pick ("guest" for the slot's guest, else a user's shown name) and
    /// whether the player is left-handed.
    std::vector<std::pair<std::string, bool>> players;
};

// Width and target words name the same three toggles, so the key picks the table: width 75 and
// target medium both give 2. Both keys write the same field, and the later one on a line wins.
int Difficulty(const std::string& key, const std::string& value)
{
    static const std::map<std::string, int, std::less<>> widths = {{"100", 1}, {"75", 2}, {"50", 3}};
    static const std::map<std::string, int, std::less<>> targets = {{"easy", 1}, {"medium", 2}, {"hard", 3}};
    const auto& known = key == "width" ? widths : targets;
    const auto found = known.find(value);
    if (found == known.end())
        throw ScriptError(ScriptText::Quote(value) + " is not a " +
                          (key == "width" ? "fairway width (100, 75 or 50)" : "target (easy, medium or hard)"));
    return found->second;
}

/// "single|multi|event key=value ...": rounds (3|6), order (alternate|consecutive), scoring
/// (top|cumulative), pin (yards), width (100|75|50), target (easy|medium|hard), players (rows of the
/// player slots separated by commas: "guest" or a user's name; a trailing "*" makes a left-handed
/// player), name (event), email (yes|no), lefty (yes|no, single player).
WizardChoice ParseChoice(const ScriptCommand& command)
{
    if (command.words.empty())
        throw ScriptError("needs single, multi or event, then key=value settings");
    WizardChoice choice;
    const std::string& kind = command.words[0];
    if (kind == "multi")
        choice.kind = simulation::GAME_TYPE::MULTI_PLAYER;
    else if (kind == "event")
        choice.kind = simulation::GAME_TYPE::EVENT;
    else if (kind != "single")
        throw ScriptError(ScriptText::Quote(kind) + " is neither single, multi nor event");
    // Starts at 1, since word 0 is the kind. Keys may come in any order; a repeated key overwrites
    // its earlier value, except players=, which adds to the list.
    for (std::size_t i = 1; i < command.words.size(); ++i)
    {
        const std::string& word = command.words[i];
        // Splits at the first equals sign, so name=A=B gives the key name and the value A=B. A
        // word without the sign is an error, and an empty value is passed on to its key.
        const auto equals = word.find('=');
        if (equals == std::string::npos)
            throw ScriptError(ScriptText::Quote(word) + " is not key=value");
        const std::string key = word.substr(0, equals);
        const std::string value = word.substr(equals + 1);
        if (key == "rounds")
        {
            if (value != "3" && value != "6")
                throw ScriptError("the wizard offers 3 or 6 rounds, not " + ScriptText::Quote(value));
            choice.sixRounds = value == "6";
        }
        else if (key == "order")
            choice.consecutive = value == "consecutive";
        else if (key == "scoring")
            choice.cumulative = value == "cumulative";
        else if (key == "pin")
            choice.pinYards = Number(value, "yards to the pin", 400);
        else if (key == "width" || key == "target")
            choice.difficulty = Difficulty(key, value);
        else if (key == "name")
            choice.eventName = value;
        else if (key == "email")
            choice.eventEmail = YesNo(value);
        else if (key == "lefty")
            choice.lefty = YesNo(value);
        else if (key == "players")
        {
            // Copied by value because the trailing star is cut off in place. "guest*,Ann" gives a
            // left-handed guest and a right-handed Ann, in slot order.
            for (std::string name : SplitCommas(value))
            {
                const bool lefty = !name.empty() && name.back() == '*';
                if (lefty)
                    name.pop_back();
                choice.players.emplace_back(name, lefty);
            }
        }
        else
            throw ScriptError("unknown setting " + ScriptText::Quote(key));
    }
    // Checked after the whole line, because players= may come anywhere in it. The upper limit is
    // the number of slots on the players page, which ChoosePlayers() checks.
    if (choice.kind == simulation::GAME_TYPE::MULTI_PLAYER && choice.players.size() < 2)
        throw ScriptError("a multi-player game needs players=A,B (two to six)");
    return choice;
}

// Put in front of the paths passed to WizardObject(), PressWizard() and SetSwitch(); the trailing
// slash lets them be joined as they are.
const std::string kWizardCard = "RangeHudCanvas/ChallengeSetup/ChallengeOptions/Anchors/Card/";

// A hidden object is treated like a missing one, so a path to a page that is not open fails here
// with the control's name, before it is pressed.
engine::SceneObject& WizardObject(const std::string& path, const std::string& what)
{
    engine::SceneObject* object = InterfaceProbe::FindByPath(kWizardCard + path);
    if (object == nullptr || !object->ActiveInHierarchy())
        throw ScriptError("the challenge wizard shows no " + what);
    return *object;
}

void PressWizard(AppHost& host, const std::string& path, const std::string& what)
{
    Pointer::Press(WizardObject(path, what), "the challenge wizard's " + what);
    // One frame lets the wizard act on the press, for example by changing page, before the next
    // lookup.
    host.RunFrames(1);
}

/// Brings a two-way switch of the wizard to its left (0) or right (1) end: a press flips it.
void SetSwitch(AppHost& host, const std::string& path, bool right, const std::string& what)
{
    engine::SceneObject& object = WizardObject(path, what);
    auto* control = object.GetComponent<engine::Slider>();
    if (control == nullptr)
        throw ScriptError("the challenge wizard's " + what + " is no switch");
    const float wanted = right ? control->maxValue : control->minValue;
    // A press flips the switch, so it is pressed only when it stands at the wrong end; pressing
    // without this test would undo a setting that is already right.
    if (control->Value() == wanted)
        return;
    Pointer::Press(object, "the challenge wizard's " + what);
    host.RunFrames(1);
    // The message names the end where the switch is stuck, the opposite of the one wanted: with
    // `right` true it says left.
    if (control->Value() != wanted)
        throw ScriptError("the challenge wizard's " + what + " stays at its " + (right ? "left" : "right") + " end");
}

/// Brings the distance slider to `yards` (in the slider's unit) with its - and + buttons, a step
/// a tap, as a golfer sets an exact distance.
void SetDistance(AppHost& host, const std::string& page, int yards)
{
    auto* slider = WizardObject(page + "DistanceSlider", "distance slider").GetComponent<hud::DistanceSlider>();
    if (slider == nullptr)
        throw ScriptError("the challenge wizard's distance slider is no distance slider");
    const bool metres = UnitsConverter::Instance().IsMetricsEnabled();
    // The script gives yards and the slider counts in the shown unit. With metres on, 150 yards
    // are 137.16 m and become 137; with yards on the number passes unchanged.
    const int wanted = static_cast<int>(
        metres ? std::nearbyint(UnitsConverter::ConvertToMeters(static_cast<float>(yards))) : yards);
    // Both ends are rounded to whole numbers, as the target is a whole distance. Checking first
    // gives a message with the range and taps nothing for a distance out of reach.
    if (wanted < std::lround(slider->minValue) || wanted > std::lround(slider->maxValue))
        throw ScriptError("the distance slider goes from " + std::to_string(std::lround(slider->minValue)) + " to " +
                          std::to_string(std::lround(slider->maxValue)));
    engine::SceneObject& minus = WizardObject(page + "Minus", "distance - button");
    engine::SceneObject& plus = WizardObject(page + "Plus", "distance + button");
    // Reads the slider again each turn and steps towards the target, so from 140 to 137 with steps
    // of one it taps - three times. If the distance is already right, the loop does not run.
    while (slider->CurrentDistance() != wanted)
    {
        const int before = slider->CurrentDistance();
        const bool down = before > wanted;
        Pointer::Tap(down ? minus : plus, down ? "the distance - button" : "the distance + button");
        host.RunFrames(1);
        // Without this a button that has no effect would keep the loop going forever.
        if (slider->CurrentDistance() == before)
            throw ScriptError("the distance stays at " + std::to_string(before));
    }
}

/// The current page's settings: the page of the chosen challenge for one player or for several.
void ChooseSettings(AppHost& host, const WizardChoice& choice)
{
    games::challenges::ChallengeOptions* options = Challenge().Options();
    games::challenges::ChallengeSettingsContainer* settings =
        options != nullptr ? options->CurrentSettings() : nullptr;
    if (settings == nullptr || !settings->Owner().ActiveInHierarchy())
        throw ScriptError("the challenge wizard shows no settings page");
    // The page's own object name is the first part of the paths below, so the same code serves
    // whichever settings page is current.
    const std::string page = settings->Owner().Name() + "/";
    // False and empty differ here: rounds=3 holds false and moves the switch to its left end,
    // while a missing rounds= skips the step.
    if (choice.sixRounds)
        SetSwitch(host, page + "RoundsSwitch", *choice.sixRounds, "rounds switch");
    if (choice.lefty)
    {
        if (choice.kind != simulation::GAME_TYPE::SINGLE_PLAYER)
            throw ScriptError("lefty= is for one player; mark players with a trailing * instead");
        // Right-handed is the switch's right end, hence the negation: lefty=yes asks for the left
        // end.
        SetSwitch(host, page + "HandednessSwitch", !*choice.lefty, "handedness switch");
    }
    if (choice.consecutive)
    {
        // One player gets an error, several players get the switch, and an event accepts only
        // consecutive, which needs no press. Consecutive is the switch's left end, so the value is
        // negated.
        if (choice.kind == simulation::GAME_TYPE::SINGLE_PLAYER)
            throw ScriptError("one player has no shot order");
        // An event always plays consecutively; its switch takes no drags.
        if (choice.kind == simulation::GAME_TYPE::MULTI_PLAYER)
            SetSwitch(host, page + "ShotOrderSwitch", !*choice.consecutive, "shot order switch");
        else if (!*choice.consecutive)
            throw ScriptError("an event always plays consecutively");
    }
    // Top score is at the left end and cumulative at the right, so this value is passed as it is,
    // unlike handedness and shot order.
    if (choice.cumulative)
        SetSwitch(host, page + "ScoringSwitch", *choice.cumulative, "scoring switch");
    if (choice.pinYards)
        SetDistance(host, page, *choice.pinYards);
    if (choice.difficulty)
        PressWizard(host, page + "Difficulty/Difficulty" + std::to_string(*choice.difficulty), "difficulty toggle");
}

/// The players page: each slot's row picked from its list, then the handedness page's switches.
void ChoosePlayers(AppHost& host, const WizardChoice& choice)
{
    games::challenges::ChallengeOptions* options = Challenge().Options();
    games::challenges::ChallengePlayersSelectionView* selection =
        options != nullptr ? options->PlayerSelection() : nullptr;
    if (selection == nullptr || !selection->Owner().ActiveInHierarchy())
        throw ScriptError("the challenge wizard shows no players page");
    // Checked before the first pick, so a line with too many names changes no slot. Fewer names
    // than slots are accepted here; the remaining slots are not touched.
    if (choice.players.size() > selection->_playerDropdowns.size())
        throw ScriptError("the wizard seats at most " + std::to_string(selection->_playerDropdowns.size()) +
                          " players");
    for (std::size_t slot = 0; slot < choice.players.size(); ++slot)
    {
        app::ModifiedDropdown* dropdown = selection->_playerDropdowns[slot].Get();
        if (dropdown == nullptr)
            throw ScriptError("the players page has no slot " + std::to_string(slot + 1));
        const std::string what = "the players page's slot " + std::to_string(slot + 1);
        const std::string& row = choice.players[slot].first;
        // The guest row is picked by its position, so the word guest works whatever text the row
        // shows; a user is picked by the shown name.
        if (row == "guest")
            PickDropdownRowAt(*dropdown, games::challenges::ChallengePlayersSelectionView::GuestOption, what);
        else
            PickDropdownRow(*dropdown, row, what);
        host.RunFrames(1);
    }
    // The handedness rows belong to the next page, so Next comes between the picks and the
    // switches.
    PressWizard(host, "Buttons/NextButton", "Next button");
    // Slots count from 0 and the page's rows from Row1. The flag is negated because right-handed
    // is the right end, as on the settings page. Each listed player is set, not only those with a
    // star, so an old left-handed choice does not stay.
    for (std::size_t i = 0; i < choice.players.size(); ++i)
        SetSwitch(host, "HandednessPanel/Row" + std::to_string(i + 1) + "/Switch", !choice.players[i].second,
                  "handedness switch of player " + std::to_string(i + 1));
    PressWizard(host, "Buttons/NextButton", "Next button");
}

/// Sets a challenge up as a golfer does: the kind of game, the players or the event's name, the
/// settings page, then Start.
void PressThroughWizard(AppHost& host, const WizardChoice& choice)
{
    static const std::map<simulation::GAME_TYPE, const char*> kinds = {
        {simulation::GAME_TYPE::SINGLE_PLAYER, "SinglePlayerButton"},
        {simulation::GAME_TYPE::MULTI_PLAYER, "MultiPlayerButton"},
        {simulation::GAME_TYPE::EVENT, "EventButton"}};
    const std::string kindButton = std::string("PlayerSelectPanel/") + kinds.at(choice.kind);
    // The loading view fades out over the wizard; a person waits until the choice can be pressed.
    engine::SceneObject* first = InterfaceProbe::FindByPath(kWizardCard + kindButton);
    // Tested before the wait, which dereferences the pointer on each check. The wait runs at most
    // 10 s and drops its result; on a timeout the press is still tried.
    if (first == nullptr)
        throw ScriptError("the range shows no challenge wizard");
    (void)host.RunFramesUntil(10.0, [first] { return Pointer::Refusal(*first, "").empty(); });
    PressWizard(host, kindButton, "kind-of-game button");
    if (choice.kind == simulation::GAME_TYPE::MULTI_PLAYER)
        ChoosePlayers(host, choice);
    else if (choice.kind == simulation::GAME_TYPE::EVENT)
    {
        // An empty name= is treated like a missing one and leaves the field untouched.
        if (choice.eventName && !choice.eventName->empty())
            TypingCommands::TypeInto(host, kWizardCard + "EventNamePanel/EventNameInput", *choice.eventName);
        const bool email = choice.eventEmail.value_or(false);
        auto* toggle = WizardObject("EventNamePanel/EventEmailToggle", "e-mail toggle").GetComponent<engine::Toggle>();
        // The toggle flips on a press, so it is pressed only when it differs from the value
        // wanted.
        if (toggle != nullptr && toggle->IsOn() != email)
            PressWizard(host, "EventNamePanel/EventEmailToggle", "e-mail toggle");
        PressWizard(host, "Buttons/NextButton", "Next button");
    }
    else if (!choice.players.empty())
        throw ScriptError("players= is for a multi-player game");
    // The settings page is reached in all three ways: at once for one player, after the players
    // and handedness pages for several, after the name page for an event.
    ChooseSettings(host, choice);
    PressWizard(host, "Buttons/StartButton", "Start button");
}

// The text must match in full, case and blanks included, so both sides need the same form first;
// expect-challenge-score runs both through ScoreText() for that.
void Expect(const std::string& what, const std::string& expected, const std::string& actual)
{
    if (expected != actual)
        throw ScriptError("expected " + what + " " + ScriptText::Quote(expected) + ", found " +
                          ScriptText::Quote(actual));
}

/// The player's number (1-based) in the game by name.
int PlayerNumber(const ChallengesGameController& challenge, const std::string& name)
{
    // The first match wins when two players share a name. The number is 1-based, so the caller
    // takes 1 off again for the score index.
    const auto& players = challenge.Session().Players();
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i].Name() == name)
            return static_cast<int>(i) + 1;
    throw ScriptError("no player named " + ScriptText::Quote(name) + " plays this challenge");
}

std::string ScoreText(float score)
{
    // A negative score stands for no score and prints as "-", which is also how a script writes
    // it; 0 is a real score and gives "0.00".
    if (score < 0.0f)
        return "-";
    return engine::Format("{0:F2}", score);
}

/// Today's date as the score card writes it.
std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Local time, not UTC, so the date can differ from a UTC date near midnight. localtime_r fills
    // the local struct instead of a shared one.
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%m/%d/%Y", &local);
    return text;
}

hud::GameUIHolder& Ui()
{
    hud::GameUIHolder* holder = Challenge().C().gameUiHolder;
    if (holder == nullptr)
        throw ScriptError("the range has no interface");
    return *holder;
}

std::int32_t SubTypeOf(const std::string& kind)
{
    // These numbers are compared with Activity.subTypeId in StoredChallenges() and passed to
    // GetChallengeTopScores(), so they must stay equal to the stored ones.
    static const std::map<std::string, std::int32_t, std::less<>> kinds = {
        {"closest-to-pin", 101}, {"long-drive", 102}, {"target-practice", 103}};
    const auto found = kinds.find(kind);
    if (found == kinds.end())
        throw ScriptError(ScriptText::Quote(kind) + " is not long-drive, closest-to-pin or target-practice");
    return found->second;
}

/// The stored challenges of a kind, oldest first, as "FLAG DISTANCE DATA: score/player/email ..."
/// per activity joined by " ; " (deleted rows left out).
std::string StoredChallenges(std::int32_t subType)
{
    // One shot per row; `head` repeats for the shots of an activity and is printed once.
    struct Row
    {
        std::int64_t activity = 0;
        std::string head;
        std::string shot;
    };
    // The order by activity and then shot keeps the rows of an activity together, which the
    // grouping below relies on. IS NOT 1 keeps rows whose flag is 0 or null. The join drops
    // activities with no shot left.
    const auto rows = data::DatabaseManager::TryExecuteQuery<Row>(
        "SELECT a.id AS aid, a.gameModeFlag AS flag, a.distanceToTarget AS dist, a.additionalData AS extra, "
        "s.score AS score, s.eventPlayer AS player, s.eventPlayerEmail AS email FROM Activity a "
        "JOIN Shot s ON s.activityId = a.id WHERE a.typeId = 102 AND a.subTypeId = ? AND a.isDeleted IS NOT 1 "
        "AND s.isDeleted IS NOT 1 ORDER BY a.id, s.id;",
        {data::DbValue(static_cast<std::int64_t>(subType))},
        [](const data::DbRow& row)
        {
            Row result;
            result.activity = row.GetInt64("aid");
            // The distance loses its fraction, so 149.9 reads 149; missing extra data reads "-".
            result.head = std::to_string(row.GetInt64("flag")) + " " +
                          std::to_string(static_cast<long long>(row.GetDouble("dist"))) + " " +
                          row.GetText("extra").value_or("-");
            result.shot = engine::Format("{0:F2}", row.GetDouble("score")) + "/" +
                          row.GetText("player").value_or("") + "/" + row.GetText("email").value_or("");
            return result;
        });
    if (!rows.Ok)
        throw ScriptError("the stored challenges cannot be read: " + rows.Error);
    std::string text;
    std::int64_t last = -1;
    for (const Row& row : rows.Rows)
    {
        // A new activity id opens a group. Shots of activities 4, 4 and 7 give, for example, "1
        // 150 -: 12.00/Ann/ 9.50/Bob/ ; 1 150 -: 3.00/Cy/": the separator goes only in front of
        // later groups.
        if (row.activity != last)
        {
            text += (text.empty() ? "" : " ; ") + row.head + ":";
            last = row.activity;
        }
        text += " " + row.shot;
    }
    return text.empty() ? "none" : text;
}

} // namespace

void ChallengeCommands::Register(ScriptDriver& driver)
{
    driver.Register({"challenge-start", "single|multi|event [key=value ...]",
                     "set the running challenge up through its wizard's pages as a golfer does, then press Start: "
                     "rounds=3|6, order=alternate|consecutive, scoring=top|cumulative, pin=YARDS, width=100|75|50, "
                     "target=easy|medium|hard, players=ROW,ROW*,... (the slots' rows: guest or a user's name, * "
                     "left-handed), name=EVENT, email=yes|no, lefty=yes|no; what is left out stays as shown"},
                    [&driver](const ScriptCommand& command)
                    {
                        // The line is parsed in full before the wizard is touched, so a word the
                        // parser refuses presses nothing.
                        PressThroughWizard(driver.Host(), ParseChoice(command));
                        // The game need not be running right after the press on Start, so frames
                        // run for up to 10 s until its state is RUNNING. The manager is fetched
                        // again on each check and may be null meanwhile.
                        if (!driver.Host().RunFramesUntil(10.0, [] {
                                const simulation::CGameManager* manager = simulation::Controllers::CGameManager();
                                return manager != nullptr &&
                                       manager->gameState() == simulation::CGameManager::GAMESTATE::RUNNING;
                            }))
                            throw ScriptError("the challenge did not start");
                    });
    driver.Register({"challenge-event-player", "NAME [EMAIL] [lefty]",
                     "start a walk-up event player as the event leaderboard's entry does"},
                    [](const ScriptCommand& command)
                    {
                        if (command.words.empty())
                            throw ScriptError("needs a player name");
                        ChallengesGameController& challenge = Challenge();
                        std::string email;
                        bool lefty = false;
                        // Words after the name may come in either order; one that is not lefty is
                        // taken as the e-mail, and a later one replaces an earlier.
                        for (std::size_t i = 1; i < command.words.size(); ++i)
                        {
                            if (command.words[i] == "lefty")
                                lefty = true;
                            else
                                email = command.words[i];
                        }
                        games::challenges::ChallengeLeaderboard* leaderboard = challenge.Leaderboard();
                        if (leaderboard == nullptr || !leaderboard->OnStartedEventPlayerCallback)
                            throw ScriptError("the range has no event leaderboard");
                        const std::string& name = command.words[0];
                        // Calls the leaderboard's own callback instead of pressing its entry. The
                        // second argument is the first two characters of the name: "Alice" gives
                        // "Al", and a one-letter name stays whole.
                        leaderboard->OnStartedEventPlayerCallback(name, name.substr(0, 2), lefty, false, nullptr,
                                                                  engine::Color::Clear(), email);
                    });
    driver.Register({"challenge-export", "", "press the event leaderboard's export button (refused while it is disabled)"},
                    [](const ScriptCommand&)
                    {
                        games::challenges::ChallengeLeaderboard* leaderboard = Challenge().Leaderboard();
                        engine::Button* button = leaderboard != nullptr ? leaderboard->_exportButton.Get() : nullptr;
                        // Hidden and disabled get separate messages, so a run can tell a button
                        // that is not up from one that refuses to export now.
                        if (button == nullptr || !button->Owner().ActiveInHierarchy())
                            throw ScriptError("the event leaderboard's export button is not shown");
                        if (!button->IsInteractable())
                            throw ScriptError("the event leaderboard's export button is disabled");
                        Pointer::Press(button->Owner(), "the event leaderboard's export button");
                    });
    driver.Register({"challenge-exit", "new|repeat|exit|open",
                     "open the challenge's exit panel through the pause menu (open) or press one of its buttons"},
                    [&driver](const ScriptCommand& command)
                    {
                        (void)Challenge();
                        // Challenge() above is called for its error alone: without a challenge
                        // none of the words is acted on.
                        if (command.argument == "open")
                            OpenChallengeExitPanel(driver.Host());
                        else if (command.argument == "new" || command.argument == "repeat" ||
                                 command.argument == "exit")
                            PressExitPanelButton(driver.Host(), command.argument);
                        else
                            throw ScriptError("needs new, repeat, exit or open");
                    });
    driver.Register({"expect-challenge-turn", "PLAYER ROUND|complete",
                     "fail unless PLAYER (a name) is on turn in ROUND, or the game is complete"},
                    [](const ScriptCommand& command)
                    {
                        const ChallengesGameController& challenge = Challenge();
                        const auto& turns = challenge.Session().Turns();
                        if (command.argument == "complete")
                        {
                            if (!turns.Complete)
                                throw ScriptError("the challenge is not complete");
                            return;
                        }
                        if (command.words.size() < 2)
                            throw ScriptError("needs PLAYER ROUND or complete");
                        const simulation::PLAYER* player = challenge.Session().CurrentPlayer();
                        // Builds the text to compare, such as "Ann 2". Once the game is complete
                        // it ends in " (complete)", so a plain PLAYER ROUND no longer matches. The
                        // whole argument is compared, so names with blanks work.
                        const std::string actual =
                            (player != nullptr ? player->Name() : std::string("nobody")) + " " +
                            std::to_string(turns.CurrentRound) + (turns.Complete ? " (complete)" : "");
                        Expect("the turn", command.argument, actual);
                    });
    driver.Register({"expect-challenge-score", "PLAYER ROUND VALUE",
                     "fail unless the card holds VALUE (two decimals, - for none) for PLAYER in ROUND"},
                    [](const ScriptCommand& command)
                    {
                        const std::size_t count = command.words.size();
                        if (count < 3)
                            throw ScriptError("needs PLAYER ROUND VALUE");
                        const ChallengesGameController& challenge = Challenge();
                        std::string name = command.words[0];
                        // The last two words are the round and the value; the rest is the name,
                        // joined by single blanks. In "Guest 1 2 12.5" the loop adds one word,
                        // giving the name "Guest 1", round 2 and value 12.5.
                        for (std::size_t i = 1; i + 2 < count; ++i)
                            name += " " + command.words[i];
                        const int player = PlayerNumber(challenge, name);
                        const int round = Number(command.words[count - 2], "a round", 6);
                        const auto& card = challenge.Session().ScoreCard();
                        // Scores lie player after player, a block of RoundsToPlay() each. With 6
                        // rounds, player 2 in round 3 is at (3 - 1) + (2 - 1) * 6 = 8.
                        const std::size_t at = static_cast<std::size_t>((round - 1) + (player - 1) * card.RoundsToPlay());
                        if (round < 1 || at >= card.PlayerScores().size())
                            throw ScriptError("the card has no round " + command.words[count - 2]);
                        std::string expected = command.words[count - 1];
                        // A number is brought to the card's two-decimal form before comparing, so
                        // 12.5 matches 12.50. The dash is left as it is, since it is no number.
                        if (expected != "-")
                        {
                            const auto value = ScriptText::ParseFloat(expected);
                            if (!value)
                                throw ScriptError("needs a score, got " + ScriptText::Quote(expected));
                            expected = ScoreText(*value);
                        }
                        Expect("the score", expected, ScoreText(card.PlayerScores()[at].score));
                    });
    driver.Register({"expect-challenge-ranking", "NAME,NAME,...",
                     "fail unless the card ranks the players in this order"},
                    [](const ScriptCommand& command)
                    {
                        std::string actual;
                        for (const simulation::PLAYER& player : Challenge().Session().ScoreCard().RankedPlayers())
                            actual += (actual.empty() ? "" : ",") + player.Name();
                        Expect("the ranking", command.argument, actual);
                    });
    driver.Register({"expect-challenge-winners", "NAME,NAME,...|none",
                     "fail unless exactly these players share the best score"},
                    [](const ScriptCommand& command)
                    {
                        std::string actual;
                        // Names come in the order Winners() gives them, and the argument has to
                        // follow it. An empty list reads none.
                        for (const simulation::PLAYER& player : Challenge().Session().Winners())
                            actual += (actual.empty() ? "" : ",") + player.Name();
                        Expect("the winners", command.argument, actual.empty() ? "none" : actual);
                    });
    driver.Register({"expect-mini-board", "ROW TEXT|hidden",
                     "fail unless the mini board's row (1 to 3) shows TEXT as 'column1|column2' ({today} for "
                     "today's date), or the board is hidden"},
                    [](const ScriptCommand& command)
                    {
                        games::challenges::MiniScoreBoardManager* board = Ui().MiniScoreBoardManager_.Get();
                        if (board == nullptr)
                            throw ScriptError("the range has no mini score board");
                        if (command.argument == "hidden")
                        {
                            if (board->IsDisplayed())
                                throw ScriptError("the mini score board is shown");
                            return;
                        }
                        if (command.words.empty())
                            throw ScriptError("needs ROW TEXT");
                        const int row = Number(command.words[0], "a row from 1 to 3", 3);
                        std::string text = command.argument.substr(command.words[0].size() + 1);
                        const std::string today = "{today}";
                        // Only the first {today} is filled in; it lets a script name the current
                        // date without being edited each day.
                        if (const auto at = text.find(today); at != std::string::npos)
                            text.replace(at, today.size(), Today());
                        Expect("mini board row " + command.words[0], text, board->RowText(row - 1));
                    });
    driver.Register({"expect-rounds-strip", "PLAYER CELLS",
                     "fail unless the rounds strip names PLAYER and shows CELLS as 'a|b_yd|-' ('-' no score, '_' a blank)"},
                    [](const ScriptCommand& command)
                    {
                        games::challenges::RoundsAndTurnsView* strip = Ui().RoundsAndTurnsView_.Get();
                        if (strip == nullptr)
                            throw ScriptError("the range has no rounds strip");
                        if (command.words.size() < 2)
                            throw ScriptError("needs PLAYER CELLS");
                        const std::string& cells = command.words.back();
                        // The name is what remains in front of the cells and one blank: "Guest 1
                        // 12.50|-" is 15 characters, less 7 and 1 leaves the 7 of "Guest 1".
                        Expect("the strip's player", command.argument.substr(0, command.argument.size() - cells.size() - 1),
                               strip->PlayerName());
                        std::string shown = strip->CellsText();
                        // Cells must be one word for the script to split off, so blanks in the
                        // shown text become underscores before comparing.
                        std::replace(shown.begin(), shown.end(), ' ', '_');
                        Expect("the strip's cells", cells, shown);
                    });
    driver.Register({"expect-next-player", "TEXT|none",
                     "fail unless the next-player popup shows 'ROUND|NAME', or is not shown"},
                    [](const ScriptCommand& command)
                    {
                        const games::challenges::NextPlayerPopUp* popup = Challenge().PopUp();
                        // No popup object and a popup that is not active both read none; the texts
                        // are read only from an active one.
                        const bool shown = popup != nullptr && popup->IsPopUpActive();
                        const std::string actual =
                            shown ? popup->RoundText() + "|" + popup->PlayerText() : std::string("none");
                        Expect("the next-player popup", command.argument, actual);
                    });
    driver.Register({"expect-pin-distance", "YARDS",
                     "fail unless the pin stands YARDS (whole) from the tee"},
                    [](const ScriptCommand& command)
                    {
                        const ChallengesGameController& challenge = Challenge();
                        const simulation::PinView* pinView = challenge.C().pinView;
                        if (pinView == nullptr || pinView->pinAndFlag == nullptr)
                            throw ScriptError("the range has no pin");
                        // Measured between the positions of tee and pin, in yards whatever unit is
                        // shown, then rounded: 149.6 gives 150.
                        const float yards = simulation::CSimulationManager::CalculateDistanceYards(
                            challenge.C().teeModel->TeePosition, pinView->pinAndFlag->GetTransform().Position());
                        Expect("the pin distance", command.argument,
                               std::to_string(static_cast<int>(std::lround(yards))));
                    });
    driver.Register({"expect-target-ring", "bullseye|ring1|ring2|none",
                     "fail unless target practice lights this ring now"},
                    [](const ScriptCommand& command)
                    {
                        const auto* type =
                            dynamic_cast<const games::challenges::TargetPracticeGameType*>(Challenge().Type());
                        if (type == nullptr)
                            throw ScriptError("the challenge is not target practice");
                        static const char* names[] = {"bullseye", "ring1", "ring2", "none"};
                        // The ring's enum value is the index, so the names have to keep the enum's
                        // order, and a new value needs a name here.
                        Expect("the lit ring", command.argument, names[static_cast<int>(type->LitRing())]);
                    });
    driver.Register({"expect-long-drive-markup", "WIDTH",
                     "fail unless long drive shows the markup of this fairway width (0 for none)"},
                    [](const ScriptCommand& command)
                    {
                        const auto* type = dynamic_cast<const games::challenges::LongDriveGameType*>(Challenge().Type());
                        if (type == nullptr || type->Markups() == nullptr)
                            throw ScriptError("the challenge is not long drive");
                        Expect("the markup", command.argument, std::to_string(type->Markups()->ShownWidth()));
                    });
    driver.Register({"expect-armed", "yes|no [SECONDS]",
                     "run frames until the emulated launch monitor is armed (yes) or not (no); fail when it is not"},
                    [&driver](const ScriptCommand& command)
                    {
                        if (command.words.empty())
                            throw ScriptError("needs yes or no");
                        const bool wanted = YesNo(command.words[0]);
                        // Waits up to 2 s unless a second word says otherwise; the state may take
                        // some frames to change, so it is not read just once.
                        double seconds = 2.0;
                        if (command.words.size() > 1)
                        {
                            const auto given = ScriptText::ParseSeconds(command.words[1]);
                            if (!given)
                                throw ScriptError(ScriptText::Quote(command.words[1]) + " is not a number of seconds");
                            seconds = *given;
                        }
                        if (!driver.Host().RunFramesUntil(seconds,
                                                          [&] { return devicelib::EmulatorControl::IsArmed() == wanted; }))
                            throw ScriptError(std::string("the launch monitor is ") +
                                              (devicelib::EmulatorControl::IsArmed() ? "armed" : "not armed"));
                    });
    driver.Register({"expect-challenge-disarms", "N",
                     "fail unless the challenge disarmed the launch monitor N times"},
                    [](const ScriptCommand& command)
                    { Expect("disarms", command.argument, std::to_string(Challenge().DisarmCount())); });
    driver.Register({"expect-stored-challenges", "KIND TEXT",
                     "fail unless the stored challenges of a kind read TEXT: per activity 'FLAG DISTANCE DATA: "
                     "score/player/email ...', activities joined by ' ; ' (none without any)"},
                    [](const ScriptCommand& command)
                    {
                        if (command.words.size() < 2)
                            throw ScriptError("needs KIND TEXT");
                        // Only the first word is the kind; the rest is compared as it stands, with
                        // the blanks and " ; " that StoredChallenges() writes.
                        Expect("the stored challenges", command.argument.substr(command.words[0].size() + 1),
                               StoredChallenges(SubTypeOf(command.words[0])));
                    });
    driver.Register({"distance-units", "metric|imperial",
                     "switch the user's distance unit: in the main menu with the profile panel's distance switch; in "
                     "the range, which has no unit switch, directly"},
                    [&driver](const ScriptCommand& command)
                    {
                        if (command.argument != "metric" && command.argument != "imperial")
                            throw ScriptError("needs metric or imperial");
                        const bool metric = command.argument == "metric";
                        const std::string panel = "MainMenuCanvas/PlayerProfileView/Panel";
                        // Whether the main menu's switch exists decides the way: without it the
                        // unit is set directly, with it the switch is worked by pointer.
                        engine::SceneObject* distance = InterfaceProbe::FindByPath(panel + "/DistanceSwitch");
                        if (distance == nullptr)
                        {
                            UnitsConverter::Instance().SetIsMetricsEnabled(metric);
                            return;
                        }
                        // While the switch is hidden, the profile button is pressed first to bring
                        // its panel up. The wait for rest matters because the slide is aimed at
                        // where the switch stands.
                        if (!distance->ActiveInHierarchy())
                        {
                            engine::SceneObject* profile = InterfaceProbe::FindByPath("MainMenuCanvas/Header/ProfileButton");
                            if (profile == nullptr)
                                throw ScriptError("the main menu has no profile button");
                            Pointer::Press(*profile, "the header's profile button");
                            driver.Host().RunFrames(1);
                            (void)Pointer::WaitForRest(*distance);
                        }
                        // The switch's ends: metres at 0, yards at 1.
                        Pointer::Slide(*distance, metric ? 0.0f : 1.0f, "the profile panel's distance switch");
                        // Reads the unit back from the converter, so a slide that did not reach it
                        // is caught.
                        if (UnitsConverter::Instance().IsMetricsEnabled() != metric)
                            throw ScriptError("the distance switch left the unit as it was");
                    });
    driver.Register({"expect-guest-scores", "KIND SCORES",
                     "fail unless the in-memory guest scores of a challenge kind are SCORES ('a,b' or none)"},
                    [](const ScriptCommand& command)
                    {
                        if (command.words.size() != 2)
                            throw ScriptError("needs KIND SCORES");
                        const auto scores = data::DatabaseManager::GetChallengeTopScores(
                            SubTypeOf(command.words[0]), 1000, data::DatabaseManager::QueryAggregateFunc::MAX,
                            data::ChallengeScoringModes::TopScore, false);
                        std::string actual;
                        for (const data::ChallengeTopScore& score : scores)
                            actual += (actual.empty() ? "" : ",") + ScoreText(score.Score);
                        Expect("the guest scores", command.words[1], actual.empty() ? "none" : actual);
                    });
}

} // namespace app::automation
