/*
 * Drives the practice area of a running range from script commands and checks what came of it.
 * Commands that change a setting press and drag the controls of the live HUD strip and settings
 * screen, then ask the controller whether the target is on or off, so a refused setting ends in a
 * ScriptError. Checks read the current state, often as a short text, and compare it with the
 * command's words. No controller or view is kept between commands: they are looked up again when a
 * command runs, so registering needs no range but running a command does.
 */
#include "shell/automation/range/PracticeAreaCommands.h"

#include "app/localization/LocalizationManager.h"
#include "app/overlays/UIData.h"
#include "app/overlays/UpgradeRequiredWindowUI.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/input/MultipleImageButton.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Text.h"
#include "games/practice/area/PracticeAreaController.h"
#include "games/practice/fairways/FairwaysController.h"
#include "games/practice/fairways/FairwaysSettings.h"
#include "games/practice/fairways/GolfFieldFairwaysView.h"
#include "games/practice/free/PracticeGameType.h"
#include "games/practice/greens/PracticeGreenSettings.h"
#include "games/practice/greens/PracticeGreensController.h"
#include "games/practice/settings/FairwaysSettingsView.h"
#include "games/practice/settings/PracticeAreaHudView.h"
#include "games/practice/settings/PracticeAreaSettingsView.h"
#include "games/practice/settings/PracticeGreensSettingsView.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "shell/AppHost.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"
#include "shell/automation/range/RangeUiAccess.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/GameSceneCompositionRoot.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/range/HitMissView.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace app::automation
{

namespace
{

using games::practice::PracticeAreaFieldType;

// Walks from the game manager to its practice game and on to the practice area. A null at any step
// ends in the same script error, so callers can use the result unchecked. The reference is
// borrowed from the running game; fetch it again for a new command instead of storing it.
games::PracticeAreaController& Area()
{
    simulation::CGameManager* manager = simulation::Controllers::CGameManager();
    games::PracticeGameType* practice = manager != nullptr ? manager->PracticeGame() : nullptr;
    // The cast also gives null for a practice area of another class, so the one test below covers
    // a missing area and one of the wrong type.
    auto* area = practice != nullptr ? dynamic_cast<games::PracticeAreaController*>(practice->PracticeArea()) : nullptr;
    if (area == nullptr)
        throw ScriptError("no free practice is running; start one with 'range practice'");
    return *area;
}

// Borrowed from the range's UI and checked for null here, so the checks below can read its labels
// directly.
games::practice::PracticeAreaHudView& Hud()
{
    games::practice::PracticeAreaHudView* hud = RunningRangeUi().PracticeAreaHudView_.Get();
    if (hud == nullptr)
        throw ScriptError("the range shows no practice-area strip");
    return *hud;
}

// Greens and Fairway call this before they open the screen, so a mistyped field name fails with
// the user interface untouched.
PracticeAreaFieldType Field(const std::string& name)
{
    const auto field = games::practice::ParseFieldName(name);
    if (!field)
        throw ScriptError(ScriptText::Quote(name) + " is no field; fields are Easy1..Easy3, Med1..Med3, Hard1..Hard3");
    return *field;
}

// Zero is accepted; text that does not parse and negative numbers are refused. The value stays in
// yards here, and SliderValue converts it later if the user works in metres.
float Yards(const std::string& text)
{
    const auto value = ScriptText::ParseFloat(text);
    if (!value || *value < 0.0f)
        throw ScriptError("needs a distance in yards, got " + ScriptText::Quote(text));
    return *value;
}

// The words are compared as plain text by expect-practice-area, so they must stay the same as in
// its help text. Greens are asked first and win if both targets should report on.
std::string State(const games::PracticeAreaController& area)
{
    if (area.IsPracticeGreensTurnedOn())
        return "greens";
    if (area.IsFairwaysTurnedOn())
        return "fairway";
    return "off";
}

// Meant for the moment after Apply has had its time: an area that is still off then means that the
// setting did not take, and the error tells the script which state to wait for.
void RequireOn(const games::PracticeAreaController& area)
{
    if (!area.IsTurnedOn())
        throw ScriptError("the setting was not applied: the range is not waiting for a shot (wait-state TAKE_SHOT)");
}

/// How long the settings screen and its panels take at most to come in.
constexpr double kScreenSeconds = 3.0;

// Finds the screen whether or not it is visible; IsShown answers that second question.
games::practice::PracticeAreaSettingsView& SettingsView()
{
    games::practice::PracticeAreaSettingsView* view = RunningRangeUi().PracticeAreaSettingsView_.Get();
    if (view == nullptr)
        throw ScriptError("the range has no practice-area settings screen");
    return *view;
}

// Both tests are needed: the view keeps its own hidden state, and ActiveInHierarchy is also false
// when a parent object is inactive.
bool IsShown(const games::practice::PracticeAreaSettingsView& view)
{
    return !view.IsHidden() && view.Owner().ActiveInHierarchy();
}

// Only presses the button and does not wait for the screen. ShownSettings adds the wait, while the
// plain 'open' action leaves it out so that a script can go on to check for the must-log-in
// bubble, which may come up in place of the screen.
void Open()
{
    app::MultipleImageButton* button = Hud().SettingsButton.Get();
    if (button == nullptr)
        throw ScriptError("the practice-area strip has no settings button");
    Pointer::Press(button->Owner(), "the practice-area strip's settings button");
}

/// The settings screen, opened by its strip button unless it is shown.
games::practice::PracticeAreaSettingsView& ShownSettings(AppHost& host)
{
    (void)Area();
    // The call to Area() above is made only for its error: without free practice the command stops
    // before it presses anything.
    games::practice::PracticeAreaSettingsView& view = SettingsView();
    // A screen that is already up is reused as it is, with its current panel, and the strip button
    // is not pressed again.
    if (!IsShown(view))
    {
        Open();
        // The screen may need some frames to come in, so frames are run until it is shown or three
        // seconds have passed.
        if (!host.RunFramesUntil(kScreenSeconds, [&view] { return IsShown(view); }))
            throw ScriptError("the strip's settings button opened no settings screen");
    }
    return view;
}

// Turns a missing control into an error that names it, so callers can hand over a panel's pointers
// without testing them first.
void PressControl(engine::Component* control, std::string_view what)
{
    if (control == nullptr)
        throw ScriptError("the settings screen has no " + std::string(what));
    Pointer::Press(control->Owner(), what);
}

/// The panel of `wanted` shown on the settings screen: the other panel is left through its back
/// button (which turns its target off) and the main content's button for `wanted` is pressed.
void ShowPanel(games::practice::PracticeAreaSettingsView& view, games::practice::PracticeAreaSettingsPanel& wanted,
               games::practice::PracticeAreaSettingsPanel* other, engine::Button* opener, std::string_view name)
{
    // Leaving early matters for a second command on the same target: going back and in again would
    // turn that target off on the way.
    if (wanted.Owner().ActiveInHierarchy())
        return;
    if (other != nullptr && other->Owner().ActiveInHierarchy())
        PressControl(other->_backButton, "the shown panel's back button");
    (void)view;
    PressControl(opener, "the " + std::string(name) + " button");
    // No frames are run between the press and this test, so the panel has to be active by the time
    // PressControl returns.
    if (!wanted.Owner().ActiveInHierarchy())
        throw ScriptError("the " + std::string(name) + " button opened no " + std::string(name) + " panel");
}

/// Selects the field on the panel's settings tab: its difficulty tab, then its toggle.
void PressField(games::practice::PracticeAreaSettingsPanel& panel, PracticeAreaFieldType field)
{
    // The tab is pressed only while its content is inactive. A panel without a separate settings
    // content is taken to show its fields already.
    if (panel._settingsContent != nullptr && !panel._settingsContent->ActiveInHierarchy())
        PressControl(panel._settingsToggle, "the settings tab");
    // Fields are numbered in one row across the difficulties, so the integer division finds the
    // tab. With three fields to a difficulty, index 4 gives tab 4 / 3 = 1, the second one.
    const int index = games::practice::ToIndex(field);
    PressControl(panel._complexityToggles.at(static_cast<std::size_t>(index / games::practice::kFieldsPerComplexity)),
                 "the difficulty tab");
    // The toggles form one list over all difficulties, so the full index is used here and not the
    // position within the tab. The difficulty tab comes first because it brings up the group this
    // toggle belongs to.
    PressControl(panel._fieldToggles.at(static_cast<std::size_t>(index)), "the field's toggle");
}

/// A distance in yards as the panel's sliders show it (metres for a metric user).
float SliderValue(float yards)
{
    // Scripts give yards whatever the user's units are. For a metric user 100 yards becomes about
    // 91.4 on the slider, so one script works under both settings.
    return app::UnitsConverter::Instance().IsMetricsEnabled() ? app::UnitsConverter::ConvertToMeters(yards) : yards;
}

// Takes yards and converts them itself. A caller must not convert first, or a metric user's
// distance would be converted twice.
void Slide(engine::Slider* slider, float yards, std::string_view what)
{
    if (slider == nullptr)
        throw ScriptError("the settings screen has no " + std::string(what));
    Pointer::Slide(slider->Owner(), SliderValue(yards), what);
}

// The last step of both target actions. It has to follow the field, mode and distance choices,
// since Apply hands over what the panel holds at that moment.
void ApplyAndCheck(AppHost& host, games::practice::PracticeAreaSettingsPanel& panel)
{
    PressControl(panel._applyButton, "the Apply button");
    games::PracticeAreaController& area = Area();
    (void)host.RunFramesUntil(kScreenSeconds, [&area] { return area.IsTurnedOn(); });
    // The result of the wait is dropped because this asks the same question again and throws the
    // fitting error if the time ran out.
    RequireOn(area);
}

// All words are parsed before the screen is opened, so a bad argument changes nothing. After that
// the order is fixed: panel, field, mode, distances, Apply.
void Greens(AppHost& host, const ScriptCommand& command)
{
    // The action word itself is counted, so three words mean one distance and four mean a range.
    if (command.words.size() != 3 && command.words.size() != 4)
        throw ScriptError("needs 'greens FIELD YARDS [MAX_YARDS]'");
    const PracticeAreaFieldType field = Field(command.words[1]);
    const float first = Yards(command.words[2]);
    // For 'greens Med2 80 120' this is true, with 80 as the first distance and 120 as the second.
    // With a single distance the second repeats the first.
    const bool randomizer = command.words.size() == 4;
    const float second = randomizer ? Yards(command.words[3]) : first;
    games::practice::PracticeAreaSettingsView& view = ShownSettings(host);
    games::practice::PracticeGreensSettingsView* panel = view._greensPanel.Get();
    if (panel == nullptr)
        throw ScriptError("the settings screen has no greens panel");
    // The fairways panel is passed as the one to leave, so a fairway that is set up is turned off
    // before the greens panel opens.
    ShowPanel(view, *panel, view._fairwaysPanel.Get(), view._greensButton.Get(), "greens");
    PressField(*panel, field);
    // Two distances are the randomizer's bounds, one the standard mode's slider.
    if (panel->IsRandomizerActive() != randomizer)
        PressControl(panel->_switchModeButton, "the mode switch");
    // Each mode has its own sliders, so the mode must have been switched before this point;
    // otherwise the drag would go to a slider of the mode that is not in use.
    if (randomizer)
    {
        // The two distances may come in either order: 'greens Med2 120 80' also puts 80 on the
        // minimum and 120 on the maximum slider.
        Slide(panel->_minDistanceSelector, std::min(first, second), "the minimum distance");
        Slide(panel->_maxDistanceSelector, std::max(first, second), "the maximum distance");
    }
    else
        Slide(panel->_distanceSlider, first, "the distance slider");
    ApplyAndCheck(host, *panel);
}

// Follows the same path as Greens without a mode to switch. The distance is required and parsed
// for every field, even a straight fairway, where it is then not used.
void Fairway(AppHost& host, const ScriptCommand& command)
{
    if (command.words.size() != 3)
        throw ScriptError("needs 'fairway FIELD YARDS'");
    const PracticeAreaFieldType field = Field(command.words[1]);
    const float yards = Yards(command.words[2]);
    games::practice::PracticeAreaSettingsView& view = ShownSettings(host);
    games::practice::FairwaysSettingsView* panel = view._fairwaysPanel.Get();
    if (panel == nullptr)
        throw ScriptError("the settings screen has no fairways panel");
    ShowPanel(view, *panel, view._greensPanel.Get(), view._fairwaysButton.Get(), "fairways");
    // The field is chosen before the slider is looked at, because the choice decides whether a
    // bend slider is active at all.
    PressField(*panel, field);
    // A straight fairway has no bend to set.
    if (panel->_distanceSlider != nullptr && panel->_distanceSlider->Owner().ActiveInHierarchy())
        Slide(panel->_distanceSlider, yards, "the bend distance");
    ApplyAndCheck(host, *panel);
}

/// The shown panel's back button turns the target off; the screen's own back button closes it.
void Off(AppHost& host)
{
    // The back buttons can only be pressed on a visible screen, so 'off' opens it when needed,
    // even if no target is on.
    games::practice::PracticeAreaSettingsView& view = ShownSettings(host);
    // The casts bring the two panel classes to their common base so that one loop can serve both.
    // A null panel stays null through the cast and is skipped below.
    for (games::practice::PracticeAreaSettingsPanel* panel :
         {static_cast<games::practice::PracticeAreaSettingsPanel*>(view._greensPanel.Get()),
          static_cast<games::practice::PracticeAreaSettingsPanel*>(view._fairwaysPanel.Get())})
        if (panel != nullptr && panel->Owner().ActiveInHierarchy())
            PressControl(panel->_backButton, "the panel's back button");
    // Found by its object name under the screen, so renaming that object in the scene breaks this
    // action. The open panel is left first, as its own back button is what turns the target off.
    engine::SceneObject* back = view.Owner().FindChild("BackButton");
    if (back == nullptr)
        throw ScriptError("the settings screen has no back button");
    Pointer::Press(*back, "the settings screen's back button");
    (void)host.RunFramesUntil(kScreenSeconds, [&view] { return !IsShown(view); });
    // Success is decided by the target alone; the result of the wait for the screen to close is
    // dropped.
    if (Area().IsTurnedOn())
        throw ScriptError("the practice area is still on after its back buttons");
}

// 'off' and 'open' take no further words, so 'off now' falls through to the usage error. The other
// two actions check their own word counts.
void PracticeArea(AppHost& host, const ScriptCommand& command)
{
    // A command without words gives an empty action, which matches no branch and ends in the usage
    // error as well.
    const std::string action = command.words.empty() ? std::string() : command.words[0];
    if (action == "greens")
        Greens(host, command);
    else if (action == "fairway")
        Fairway(host, command);
    else if (action == "off" && command.words.size() == 1)
        Off(host);
    else if (action == "open" && command.words.size() == 1)
        Open();
    else
        throw ScriptError("needs greens, fairway, off or open, got " + ScriptText::Quote(command.argument));
}

// The comparison is exact, with case and spaces counted. Callers therefore build the actual text
// in the same word order as the command's help text shows.
void Expect(const std::string& what, const std::string& expected, const std::string& actual)
{
    if (expected != actual)
        throw ScriptError(what + ": expected " + ScriptText::Quote(expected) + ", found " + ScriptText::Quote(actual));
}

// A missing label reads as empty text and not as an error of its own, so it appears in the
// caller's message as an empty found value.
std::string TextOf(const engine::Ref<engine::Text>& label)
{
    const engine::Text* text = label.Get();
    return text != nullptr ? text->text : std::string();
}

// Being visible is not enough, since the window shows whatever warning text it was given. The text
// is compared with the localized must-log-in message, so the check follows the language in use.
bool IsMustLogInBubbleShown()
{
    const app::UpgradeRequiredWindowUI* bubble = app::UIData::mUpgradeRequiredWindowData.Ui();
    if (bubble == nullptr || app::UIData::mUpgradeRequiredWindowData.IsHidden() || !bubble->Owner().ActiveInHierarchy())
        return false;
    return TextOf(bubble->WarningText) ==
           app::LocalizationManager::GetLocalizedString(games::PracticeAreaController::kMustLogInKey);
}

// A single distance is handled as a range whose ends are equal. '80 120' passes for 80, 97.5 and
// 120 and fails for 120.5. The bounds are not sorted here, so the smaller one has to come first.
void ExpectDistance(const ScriptCommand& command)
{
    if (command.words.size() != 1 && command.words.size() != 2)
        throw ScriptError("needs 'YARDS' or 'MIN_YARDS MAX_YARDS'");
    const float min = Yards(command.words[0]);
    const float max = command.words.size() == 2 ? Yards(command.words[1]) : min;
    const float distance = Area().Distance();
    // Shown whole numbers and settings compare to four decimal places.
    if (distance < min - 0.0001f || distance > max + 0.0001f)
        throw ScriptError("the target is at " + std::to_string(distance) + " yd, outside " + command.argument);
    // Reached only when the check passes; a failing one carries the distance in its error text.
    std::cout << "target distance " << distance << std::endl;
}

// The argument is two words compared as one text, such as 'green locked'. Any grass type but green
// reads as 'other', so the check cannot tell those apart.
void ExpectGround(const ScriptCommand& command)
{
    hud::GameSettings* settings = RunningRangeUi().GameSettingsView();
    if (settings == nullptr)
        throw ScriptError("the range has no game settings");
    const bool green = settings->GrassType() == simulation::GrassModel::GrassType::GRASS_TYPE_GREEN;
    const std::string actual =
        std::string(green ? "green" : "other") + (settings->IsGroundBlocked() ? " locked" : " free");
    Expect("ground", command.argument, actual);
}

// Uses the same two-part form as the ground check: the value first, then whether the user may
// change it, as in 'on locked'.
void ExpectCenterline(const ScriptCommand& command)
{
    hud::GameSettings* settings = RunningRangeUi().GameSettingsView();
    if (settings == nullptr)
        throw ScriptError("the range has no game settings");
    const std::string actual = std::string(settings->IsCenterlineEnabled() ? "on" : "off") +
                               (settings->IsCenterlineBlocked() ? " locked" : " free");
    Expect("centre line", command.argument, actual);
}

// Reads the two scene objects behind the fairway view and not the controller, so it checks what
// the range has switched on for display.
void ExpectBend(const ScriptCommand& command)
{
    games::practice::GolfFieldFairwaysView* field = RunningRangeUi().GolfFieldFairwaysView_.Get();
    if (field == nullptr)
        throw ScriptError("the range has no fairway view");
    const engine::SceneObject* column = field->_bendColumn;
    const engine::SceneObject* target = field->_dogTarget;
    // ActiveSelf is the object's own switch, so an inactive parent does not change the answer. A
    // missing object counts as not shown.
    const bool columnShown = column != nullptr && column->ActiveSelf();
    const bool fairwayShown = target != nullptr && target->ActiveSelf();
    // The two parts are judged separately. An active target with an inactive column gives 'fairway
    // straight'.
    const std::string actual =
        std::string(fairwayShown ? "fairway" : "no-fairway") + (columnShown ? " bend" : " straight");
    Expect("fairway", command.argument, actual);
}

// Visibility comes before animation: the animator's state is asked only once the banner's group
// has some opacity.
std::string BannerState()
{
    const simulation::HitMissView* banner = RunningRangeUi().HitMissView_.Get();
    if (banner == nullptr)
        throw ScriptError("the range has no hit and miss banner");
    // At alpha 0 the banner reads as 'none', even if its animator still stands in the Hit or Miss
    // state.
    const bool shown = banner->_cGroup != nullptr && banner->_cGroup->alpha > 0.0f;
    if (!shown || banner->_animator == nullptr)
        return "none";
    // A visible banner in some other animator state also reads as 'none'.
    return banner->_animator->IsInState("Hit") ? "hit" : banner->_animator->IsInState("Miss") ? "miss" : "none";
}

// The expected word is not tested against the three known ones; another word matches no state and
// fails in the final comparison.
void WaitBanner(AppHost& host, const ScriptCommand& command)
{
    if (command.words.empty() || command.words.size() > 2)
        throw ScriptError("needs 'hit|miss|none [SECONDS]'");
    // Without SECONDS the limit stays 0 and the banner is checked once, with no frames run.
    double seconds = 0.0;
    if (command.words.size() == 2)
    {
        const auto parsed = ScriptText::ParseSeconds(command.words[1]);
        if (!parsed)
            throw ScriptError(ScriptText::Quote(command.words[1]) +
                              " is not a number of seconds from 0 to 86400 (a day)");
        seconds = *parsed;
    }
    const std::string expected = command.words[0];
    // The wait ends as soon as the state matches, so 'hit 5' takes about one second if the banner
    // comes up after one.
    if (seconds > 0.0)
        (void)host.RunFramesUntil(seconds, [&] { return BannerState() == expected; });
    // The state is read again after the wait, so a timeout gives the same expected and found
    // message as an immediate check.
    Expect("banner", expected, BannerState());
}

} // namespace

// The handlers that run frames hold the driver by reference and ask it for its host at the time of
// the call, so the driver must outlive its commands.
void PracticeAreaCommands::Register(ScriptDriver& driver)
{
    driver.Register({"practice-area", "greens FIELD YARDS [MAX_YARDS] | fairway FIELD YARDS | off | open",
                     "choose a target-greens setting (a range of distances draws one per ball) or a fairway with its "
                     "bend distance on the settings screen and apply it, turn the practice area off with the back "
                     "buttons, or press the strip's settings button"},
                    [&driver](const ScriptCommand& command) { PracticeArea(driver.Host(), command); });
    // Area() throws when no free practice runs, so 'off' passes only in a running practice without
    // a target.
    driver.Register({"expect-practice-area", "greens|fairway|off", "fail unless that target is on (or none)"},
                    [](const ScriptCommand& command) { Expect("practice area", command.argument, State(Area())); });
    driver.Register({"expect-target-distance", "YARDS | MIN_YARDS MAX_YARDS",
                     "fail unless the active target lies at that distance or within those bounds; prints it"},
                    &ExpectDistance);
    driver.Register({"expect-practice-hud", "FORM [ACCURACY|HITS|MISSES]",
                     "fail unless the strip is in its short or extended form and shows those figures"},
                    [](const ScriptCommand& command)
                    {
                        games::practice::PracticeAreaHudView& hud = Hud();
                        const std::string form = hud.IsExtended() ? "extended" : "short";
                        // Only the first word is the form. A command without words compares an
                        // empty text and fails with the form that was found.
                        Expect("practice-area strip", command.words.empty() ? std::string() : command.words[0], form);
                        // The figures are everything after the first space, cut from the raw
                        // argument so that spaces inside them survive. 'extended 50%|1|1' gives
                        // the form 'extended' and the figures '50%|1|1'.
                        const auto bar = command.argument.find(' ');
                        // Without a space only the form was asked for, so the figures are left
                        // alone.
                        if (bar == std::string::npos)
                            return;
                        // Joined in the order of the help text. A missing label leaves its part
                        // empty but keeps the bars in place.
                        const std::string figures =
                            TextOf(hud.AccuracyLabel) + "|" + TextOf(hud.HitsLabel) + "|" + TextOf(hud.MissesLabel);
                        Expect("practice-area figures", command.argument.substr(bar + 1), figures);
                    });
    // The whole argument is the name, so a target name with spaces needs no special form.
    driver.Register({"expect-practice-target", "TEXT", "fail unless the strip names the target TEXT"},
                    [](const ScriptCommand& command)
                    { Expect("practice-area target", command.argument, TextOf(Hud().FieldNameLabel)); });
    driver.Register({"expect-practice-screen", "shown|hidden|bubble",
                     "fail unless the settings screen is shown, or hidden, or the must-log-in bubble is up"},
                    [](const ScriptCommand& command)
                    {
                        games::practice::PracticeAreaSettingsView* settings = RunningRangeUi().PracticeAreaSettingsView_.Get();
                        // A range without a settings screen counts as hidden and does not raise an
                        // error.
                        std::string actual =
                            settings != nullptr && !settings->IsHidden() && settings->Owner().ActiveSelf() ? "shown"
                                                                                                           : "hidden";
                        // The bubble is looked for only while the screen is hidden, so 'shown'
                        // wins over it. It also means that 'hidden' fails while the bubble is up.
                        if (actual == "hidden" && IsMustLogInBubbleShown())
                            actual = "bubble";
                        Expect("practice-area settings", command.argument, actual);
                    });
    driver.Register({"practice-performance", "",
                     "print the performance rows of every target played in this free practice, one a line"},
                    [](const ScriptCommand&)
                    {
                        // An empty list prints nothing and is no error; use expect-practice-rows
                        // to check the number.
                        for (const auto& row : Area().GetPerfomanceList())
                            std::cout << "performance " << row.ToString() << std::endl;
                    });
    driver.Register({"expect-practice-rows", "N", "fail unless the performance list holds N rows"},
                    [](const ScriptCommand& command)
                    {
                        // No word, or more than one, gives an empty value just as a bad number
                        // does, so the single test below covers them all.
                        const auto value =
                            command.words.size() == 1 ? ScriptText::ParseCount(command.words[0], 1000) : std::nullopt;
                        if (!value)
                            throw ScriptError("needs a number of rows");
                        Expect("performance rows", std::to_string(*value),
                               std::to_string(Area().GetPerfomanceList().size()));
                    });
    driver.Register({"expect-ground", "green|other locked|free", "fail unless the ground condition is that"},
                    &ExpectGround);
    driver.Register({"expect-centerline", "on|off locked|free", "fail unless the centre-line switch is that"},
                    &ExpectCenterline);
    driver.Register({"expect-fairway", "fairway|no-fairway bend|straight",
                     "fail unless the range shows the fairway target, with or without its bend column"},
                    &ExpectBend);
    driver.Register({"print-last-shot", "",
                     "print the last shot's carry, roll and resting point (yards across and down the range)"},
                    [](const ScriptCommand&)
                    {
                        const auto flight = RunningRangeNewestShot();
                        // A shot without a club name prints '-', so there is still a value after
                        // 'club' for whoever reads the line.
                        std::cout << "last shot carry " << flight->carry << " roll " << flight->roll << " rest "
                                  << flight->totalPosX << " " << flight->totalPosY << " target "
                                  << flight->targetDistance << " club " << flight->ClubInfo.ClubName.value_or("-")
                                  << std::endl;
                    });
    // Needs the driver's host, unlike the range checks registered just above, because it may run
    // frames while it waits.
    driver.Register({"expect-banner", "hit|miss|none [SECONDS]",
                     "fail unless the hit or the miss banner is up (or neither), waiting up to SECONDS for it"},
                    [&driver](const ScriptCommand& command) { WaitBanner(driver.Host(), command); });
}

} // namespace app::automation
