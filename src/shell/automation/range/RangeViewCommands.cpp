/*
 * Checks what the range currently shows against values given in a script. Each command finds its
 * object in the running scene or through RunningRangeUi, reads the shown text or state, and throws
 * a ScriptError that names the difference; returning normally means the check passed. The helpers
 * parse the command's words and word the failures, and Register ties them to the command names.
 * Nothing is changed and no frames are run, so a script has to wait for the range to settle before
 * it checks.
 */
#include "shell/automation/range/RangeViewCommands.h"

#include "app/widgets/layout/BallMarker.h"
#include "app/widgets/layout/BallMarkersOrdering.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "games/challenges/hud/LeaderboardMenuView.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "hud/numeric/NumericData.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"
#include "shell/automation/range/RangeUiAccess.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/flight/WeatherManager.h"
#include "simulation/range/DistanceLineManager.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace app::automation
{

namespace
{

// The second argument completes the sentence "needs ..., not ...", so it is worded as a noun, such
// as "a speed".
float Number(const std::string& word, const char* what)
{
    const auto value = ScriptText::ParseFloat(word);
    if (!value)
        throw ScriptError(std::string("needs ") + what + ", not " + ScriptText::Quote(word));
    return *value;
}

// Both bounds belong to the range: with 150 and 160, a value of 150 passes and 160.5 fails. The
// lower bound has to come first, because with 160 and 150 a value of 155 is already below the
// first one and fails.
void ExpectBetween(const char* what, float value, const ScriptCommand& command)
{
    if (command.words.size() != 2)
        throw ScriptError("needs the lowest and the highest value");
    const float low = Number(command.words[0], "a number");
    const float high = Number(command.words[1], "a number");
    if (value < low || value > high)
    {
        // A stream prints the floats in short form, 150 rather than the 150.000000 that
        // std::to_string would give.
        std::ostringstream message;
        message << what << " " << value << " is outside " << low << " to " << high;
        throw ScriptError(message.str());
    }
}

// Accepts exactly one word in lower case, so a misspelt state is an error instead of being read as
// off.
bool OnOff(const ScriptCommand& command)
{
    if (command.words.size() != 1 || (command.words[0] != "on" && command.words[0] != "off"))
        throw ScriptError("needs on or off");
    return command.words[0] == "on";
}

// The expected state comes before the actual one. Both are bool, so swapped arguments would
// compile and merely turn the message round.
void ExpectState(const std::string& what, bool expected, bool actual)
{
    if (expected != actual)
        throw ScriptError(what + " is " + (actual ? "on" : "off") + ", not " + (expected ? "on" : "off"));
}

/// "Wind 12 mph": the number between the first blank and the next one.
float WindSpeedIn(const std::string& text)
{
    std::istringstream words(text);
    std::string word;
    words >> word >> word;
    const auto value = ScriptText::ParseFloat(word);
    if (!value)
        throw ScriptError("the wind text " + ScriptText::Quote(text) + " shows no speed");
    return *value;
}

/// Every wind indicator (the range's and both numeric panels') shows the same speed between the
/// bounds and the arrow turned to `degrees`.
void ExpectWind(const ScriptCommand& command)
{
    if (command.words.size() != 3)
        throw ScriptError("needs the lowest and highest speed and the arrow's degrees");
    // The weather manager holds the references to all three indicators, so a single lookup serves
    // the whole check.
    const auto* weather = engine::SceneObject::FindObjectOfType<simulation::WeatherManager>(true);
    if (weather == nullptr)
        throw ScriptError("the range has no weather");
    const float low = Number(command.words[0], "a speed");
    const float high = Number(command.words[1], "a speed");
    const float degrees = Number(command.words[2], "degrees");
    // The two arrays run in parallel: the label and the arrow at one index belong to the same
    // indicator. Index 0 is the range's own, the one the other two are compared with.
    const engine::Text* labels[] = {weather->windSpeedLabel.Get(), weather->windSpeedLabelNumericDisplay.Get(),
                                    weather->windSpeedLabelNumericDisplayDARudi.Get()};
    const engine::SceneObject* arrows[] = {weather->windArrow.Get(), weather->windArrowNumericDisplay.Get(),
                                           weather->windArrowNumericDisplayDARudi.Get()};
    for (int i = 0; i < 3; ++i)
    {
        // The first round checks index 0, so the later rounds can read labels[0] without testing
        // it again.
        if (labels[i] == nullptr || arrows[i] == nullptr)
            throw ScriptError("a wind indicator is missing");
        // The whole texts are compared, not just the speeds, so a different unit or wording also
        // counts as a difference.
        if (labels[i]->text != labels[0]->text)
            throw ScriptError("the wind indicators differ: " + ScriptText::Quote(labels[0]->text) + " and " +
                              ScriptText::Quote(labels[i]->text));
        const float speed = WindSpeedIn(labels[i]->text);
        if (speed < low || speed > high)
            throw ScriptError("the wind text " + ScriptText::Quote(labels[i]->text) + " is outside the speeds");
        const float turned = arrows[i]->GetTransform().LocalEulerAngles().z;
        // Angles are compared around the circle. An arrow at 359.8 with 0 asked for gives a
        // difference of 359.8, and the smaller of 359.8 and 0.2 is within the half degree allowed.
        // The fmod brings differences of a full turn or more back below 360: 350 against -10 gives
        // 360, which becomes 0.
        const float difference = std::fmod(std::fabs(turned - degrees), 360.0f);
        if (std::fmin(difference, 360.0f - difference) > 0.5f)
            throw ScriptError("a wind arrow is turned " + std::to_string(turned) + " degrees");
    }
    // Only the range's own indicator has to be visible. The numeric panels' texts and arrows are
    // compared above whether or not their panels are shown.
    const engine::SceneObject* indicator = weather->_windUI.Get();
    if (indicator == nullptr || !indicator->ActiveInHierarchy())
        throw ScriptError("the range's wind indicator is not shown");
}

/// The shown ball markers in player order: "number:name" joined by commas, or "none". (Their
/// drawing order follows the camera, which moves with the shot.)
std::string ShownMarkers()
{
    std::vector<std::string> shown;
    // A range without the marker layer counts as showing no markers rather than as an error.
    const auto* layer = engine::SceneObject::FindObjectOfType<app::BallMarkersOrdering>();
    if (layer == nullptr)
        return "none";
    const std::vector<engine::SceneObject*> children = layer->Owner().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        const auto* marker = (*it)->GetComponent<app::BallMarker>();
        // Children without a BallMarker, inactive ones and markers that follow no ball are left
        // out.
        if (marker == nullptr || !(*it)->ActiveInHierarchy() || marker->BallTransform() == nullptr)
            continue;
        // A missing label leaves its part empty but keeps the colon, so a marker without a name
        // reads "1:".
        const std::string number = marker->_numberText != nullptr ? marker->_numberText->text : "";
        const std::string name = marker->_guestText != nullptr ? marker->_guestText->text : "";
        shown.push_back(number + ":" + name);
    }
    if (shown.empty())
        return "none";
    // Each entry begins with its number, so sorting the texts makes the result independent of the
    // order of the children. The comparison goes character by character.
    std::sort(shown.begin(), shown.end());
    std::string joined;
    for (const std::string& entry : shown)
        joined += (joined.empty() ? "" : ",") + entry;
    return joined;
}

/// Both challenge readouts shown (or hidden); when shown, their values unless "any".
void ExpectReadouts(const ScriptCommand& command)
{
    if (command.words.empty() || (command.words[0] != "on" && command.words[0] != "off"))
        throw ScriptError("needs on or off, then for on the total and the offline it shows");
    const games::challenges::LeaderboardMenuView* menu = RunningRangeUi().LeaderboardMenuView_.Get();
    if (menu == nullptr)
        throw ScriptError("the range has no challenge menu");
    const bool expected = command.words[0] == "on";
    // Visibility is checked first, so hidden readouts are reported as such and not as a wrong
    // text.
    ExpectState("the challenge readouts", expected, menu->AreDistancePanelsActive());
    // The texts are compared only when both the total and the offline are given. A plain "on" ends
    // here.
    if (!expected || command.words.size() != 3)
        return;
    const hud::NumericData* tiles[] = {menu->GetTotalDistanceNumericData(), menu->GetOfflineDistanceNumericData()};
    for (int i = 0; i < 2; ++i)
    {
        const engine::Text* value = tiles[i] != nullptr ? tiles[i]->dataAmount.Get() : nullptr;
        const std::string shown = value != nullptr ? value->text : "";
        // Word 0 is on or off, so tile 0 (the total) is matched with word 1 and tile 1 (the
        // offline) with word 2.
        const std::string& wanted = command.words[static_cast<std::size_t>(i) + 1];
        // With "any", an empty text fails and every other text passes; otherwise the text has to
        // match exactly. A missing tile or label reads as empty, so it fails "any" as well.
        if (wanted != "any" ? shown != wanted : shown.empty())
            throw ScriptError(std::string(i == 0 ? "the total" : "the offline") + " readout shows " +
                              ScriptText::Quote(shown) + ", not " + ScriptText::Quote(wanted));
    }
}

} // namespace

// Called with the driver that is to know these commands. The handlers capture nothing and look up
// the range when they run, so registering needs no running range.
void RangeViewCommands::Register(ScriptDriver& driver)
{
    driver.Register(
        {"expect-last-ball-speed", "MIN MAX", "fail unless the newest shot's ball speed (mph) lies between"},
        [](const ScriptCommand& command)
        {
            // The shot is fetched before the bounds are parsed, so without a shot that error comes
            // first.
            const auto flight = RunningRangeNewestShot();
            ExpectBetween("the ball speed", flight->totalSpeedMPH, command);
        });
    driver.Register({"expect-wind", "MIN MAX DEGREES",
                     "fail unless the range's and both numeric panels' wind indicators show a speed between MIN and "
                     "MAX with their arrows turned DEGREES"},
                    [](const ScriptCommand& command) { ExpectWind(command); });
    driver.Register({"expect-ball-markers", "LIST",
                     "fail unless the shown ball markers are LIST (number:name in player order, or none)"},
                    [](const ScriptCommand& command)
                    {
                        std::string expected;
                        // The words are joined again with single blanks, so names may contain a
                        // blank: the words "1:Ann" and "Lee,2:Bob" become "1:Ann Lee,2:Bob".
                        // Without words the result is empty and matches nothing, since no markers
                        // read as "none".
                        for (const std::string& word : command.words)
                            expected += (expected.empty() ? "" : " ") + word;
                        const std::string shown = ShownMarkers();
                        if (shown != expected)
                            throw ScriptError("the ball markers are " + ScriptText::Quote(shown) + ", not " +
                                              ScriptText::Quote(expected));
                    });
    driver.Register({"expect-challenge-readouts", "on TOTAL OFFLINE|on|off",
                     "fail unless the challenge menu's two distance readouts are shown (with those texts; any: "
                     "not empty) or hidden"},
                    [](const ScriptCommand& command) { ExpectReadouts(command); });
    driver.Register({"expect-distance-line", "on|off", "fail unless the closest-to-pin measuring line is shown"},
                    [](const ScriptCommand& command)
                    {
                        // A range without a distance line manager counts as off, so "off" passes
                        // there and "on" fails.
                        const auto* line = engine::SceneObject::FindObjectOfType<simulation::DistanceLineManager>(true);
                        ExpectState("the distance line", OnOff(command),
                                    line != nullptr && line->Owner().ActiveInHierarchy());
                    });
    driver.Register({"expect-detail-view", "on|off",
                     "fail unless the numeric panel shows its detail view (on) or its overview (off)"},
                    [](const ScriptCommand& command)
                    {
                        const hud::NumericDisplays* displays = RunningRangeUi().NumericDisplaysView();
                        // Missing displays are an error for "off" too, because neither the
                        // overview nor the detail view can be seen then.
                        if (displays == nullptr)
                            throw ScriptError("the range shows no numeric displays");
                        ExpectState("the detail view", OnOff(command), displays->IsDetailViewShown());
                    });
}

} // namespace app::automation
