#include "shell/automation/range/PracticeAreaCommands.h"

#include "app/localization/LocalizationManager.h"
#include "app/overlays/UIData.h"
#include "app/overlays/UpgradeRequiredWindowUI.h"
#include "app/widgets/input/MultipleImageButton.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "games/practice/area/PracticeAreaController.h"
#include "games/practice/fairways/FairwaysController.h"
#include "games/practice/fairways/FairwaysSettings.h"
#include "games/practice/fairways/GolfFieldFairwaysView.h"
#include "games/practice/free/PracticeGameType.h"
#include "games/practice/greens/PracticeGreenSettings.h"
#include "games/practice/greens/PracticeGreensController.h"
#include "games/practice/settings/PracticeAreaHudView.h"
#include "games/practice/settings/PracticeAreaSettingsView.h"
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

#include <iostream>
#include <string>

namespace app::automation
{

namespace
{

using games::practice::PracticeAreaFieldType;

games::PracticeAreaController& Area()
{
    simulation::CGameManager* manager = simulation::Controllers::CGameManager();
    games::PracticeGameType* practice = manager != nullptr ? manager->PracticeGame() : nullptr;
    auto* area = practice != nullptr ? dynamic_cast<games::PracticeAreaController*>(practice->PracticeArea()) : nullptr;
    if (area == nullptr)
        throw ScriptError("no free practice is running; start one with 'range practice'");
    return *area;
}

games::practice::PracticeAreaHudView& Hud()
{
    games::practice::PracticeAreaHudView* hud = RunningRangeUi().PracticeAreaHudView_.Get();
    if (hud == nullptr)
        throw ScriptError("the range shows no practice-area strip");
    return *hud;
}

PracticeAreaFieldType Field(const std::string& name)
{
    const auto field = games::practice::ParseFieldName(name);
    if (!field)
        throw ScriptError(ScriptText::Quote(name) + " is no field; fields are Easy1..Easy3, Med1..Med3, Hard1..Hard3");
    return *field;
}

float Yards(const std::string& text)
{
    const auto value = ScriptText::ParseFloat(text);
    if (!value || *value < 0.0f)
        throw ScriptError("needs a distance in yards, got " + ScriptText::Quote(text));
    return *value;
}

std::string State(const games::PracticeAreaController& area)
{
    if (area.IsPracticeGreensTurnedOn())
        return "greens";
    if (area.IsFairwaysTurnedOn())
        return "fairway";
    return "off";
}

void RequireOn(const games::PracticeAreaController& area)
{
    if (!area.IsTurnedOn())
        throw ScriptError("the setting was not applied: the range is not waiting for a shot (wait-state TAKE_SHOT)");
}

void Greens(const ScriptCommand& command)
{
    if (command.words.size() != 3 && command.words.size() != 4)
        throw ScriptError("needs 'greens FIELD YARDS [MAX_YARDS]'");
    games::practice::PracticeGreenSettings settings;
    settings.FieldType = Field(command.words[1]);
    const float first = Yards(command.words[2]);
    const float second = command.words.size() == 4 ? Yards(command.words[3]) : first;
    // As the panel does: the bounds in order, randomizer when two distances are given.
    settings.MinDistance = std::min(first, second);
    settings.MaxDistance = std::max(first, second);
    settings.IsRandomizerActive = command.words.size() == 4;
    games::PracticeAreaController& area = Area();
    area.ApplyPracticeGreensSettings(settings);
    RequireOn(area);
}

void Fairway(const ScriptCommand& command)
{
    if (command.words.size() != 3)
        throw ScriptError("needs 'fairway FIELD YARDS'");
    games::practice::FairwaysSettings settings;
    settings.FieldType = Field(command.words[1]);
    settings.Distance = Yards(command.words[2]);
    games::PracticeAreaController& area = Area();
    area.ApplyFairwaysSettings(settings);
    RequireOn(area);
}

void Off()
{
    // The settings screen's back action, as its back button and the strip's close button run it.
    if (games::practice::PracticeAreaSettingsView* settings = RunningRangeUi().PracticeAreaSettingsView_.Get();
        settings != nullptr && settings->HasController())
        settings->BackButtonClick();
    else
        Area().ShutDown();
}

void Open()
{
    app::MultipleImageButton* button = Hud().SettingsButton.Get();
    if (button == nullptr)
        throw ScriptError("the practice-area strip has no settings button");
    Pointer::Press(button->Owner(), "the practice-area strip's settings button");
}

void PracticeArea(const ScriptCommand& command)
{
    const std::string action = command.words.empty() ? std::string() : command.words[0];
    if (action == "greens")
        Greens(command);
    else if (action == "fairway")
        Fairway(command);
    else if (action == "off" && command.words.size() == 1)
        Off();
    else if (action == "open" && command.words.size() == 1)
        Open();
    else
        throw ScriptError("needs greens, fairway, off or open, got " + ScriptText::Quote(command.argument));
}

void Expect(const std::string& what, const std::string& expected, const std::string& actual)
{
    if (expected != actual)
        throw ScriptError(what + ": expected " + ScriptText::Quote(expected) + ", found " + ScriptText::Quote(actual));
}

std::string TextOf(const engine::Ref<engine::Text>& label)
{
    const engine::Text* text = label.Get();
    return text != nullptr ? text->text : std::string();
}

bool IsMustLogInBubbleShown()
{
    const app::UpgradeRequiredWindowUI* bubble = app::UIData::mUpgradeRequiredWindowData.Ui();
    if (bubble == nullptr || app::UIData::mUpgradeRequiredWindowData.IsHidden() || !bubble->Owner().ActiveInHierarchy())
        return false;
    return TextOf(bubble->WarningText) ==
           app::LocalizationManager::GetLocalizedString(games::PracticeAreaController::kMustLogInKey);
}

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
    std::cout << "target distance " << distance << std::endl;
}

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

void ExpectCenterline(const ScriptCommand& command)
{
    hud::GameSettings* settings = RunningRangeUi().GameSettingsView();
    if (settings == nullptr)
        throw ScriptError("the range has no game settings");
    const std::string actual = std::string(settings->IsCenterlineEnabled() ? "on" : "off") +
                               (settings->IsCenterlineBlocked() ? " locked" : " free");
    Expect("centre line", command.argument, actual);
}

void ExpectBend(const ScriptCommand& command)
{
    games::practice::GolfFieldFairwaysView* field = RunningRangeUi().GolfFieldFairwaysView_.Get();
    if (field == nullptr)
        throw ScriptError("the range has no fairway view");
    const engine::SceneObject* column = field->_bendColumn;
    const engine::SceneObject* target = field->_dogTarget;
    const bool columnShown = column != nullptr && column->ActiveSelf();
    const bool fairwayShown = target != nullptr && target->ActiveSelf();
    const std::string actual =
        std::string(fairwayShown ? "fairway" : "no-fairway") + (columnShown ? " bend" : " straight");
    Expect("fairway", command.argument, actual);
}

std::string BannerState()
{
    const simulation::HitMissView* banner = RunningRangeUi().HitMissView_.Get();
    if (banner == nullptr)
        throw ScriptError("the range has no hit and miss banner");
    const bool shown = banner->_cGroup != nullptr && banner->_cGroup->alpha > 0.0f;
    if (!shown || banner->_animator == nullptr)
        return "none";
    return banner->_animator->IsInState("Hit") ? "hit" : banner->_animator->IsInState("Miss") ? "miss" : "none";
}

void WaitBanner(AppHost& host, const ScriptCommand& command)
{
    if (command.words.empty() || command.words.size() > 2)
        throw ScriptError("needs 'hit|miss|none [SECONDS]'");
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
    if (seconds > 0.0)
        (void)host.RunFramesUntil(seconds, [&] { return BannerState() == expected; });
    Expect("banner", expected, BannerState());
}

} // namespace

void PracticeAreaCommands::Register(ScriptDriver& driver)
{
    driver.Register({"practice-area", "greens FIELD YARDS [MAX_YARDS] | fairway FIELD YARDS | off | open",
                     "apply a target-greens setting (a range of distances draws one per ball) or a fairway with its "
                     "bend distance, turn the practice area off, or press the strip's settings button"},
                    &PracticeArea);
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
                        Expect("practice-area strip", command.words.empty() ? std::string() : command.words[0], form);
                        const auto bar = command.argument.find(' ');
                        if (bar == std::string::npos)
                            return;
                        const std::string figures =
                            TextOf(hud.AccuracyLabel) + "|" + TextOf(hud.HitsLabel) + "|" + TextOf(hud.MissesLabel);
                        Expect("practice-area figures", command.argument.substr(bar + 1), figures);
                    });
    driver.Register({"expect-practice-target", "TEXT", "fail unless the strip names the target TEXT"},
                    [](const ScriptCommand& command)
                    { Expect("practice-area target", command.argument, TextOf(Hud().FieldNameLabel)); });
    driver.Register({"expect-practice-screen", "shown|hidden|bubble",
                     "fail unless the settings screen is shown, or hidden, or the must-log-in bubble is up"},
                    [](const ScriptCommand& command)
                    {
                        games::practice::PracticeAreaSettingsView* settings = RunningRangeUi().PracticeAreaSettingsView_.Get();
                        std::string actual =
                            settings != nullptr && !settings->IsHidden() && settings->Owner().ActiveSelf() ? "shown"
                                                                                                           : "hidden";
                        if (actual == "hidden" && IsMustLogInBubbleShown())
                            actual = "bubble";
                        Expect("practice-area settings", command.argument, actual);
                    });
    driver.Register({"practice-performance", "",
                     "print the performance rows of every target played in this free practice, one a line"},
                    [](const ScriptCommand&)
                    {
                        for (const auto& row : Area().GetPerfomanceList())
                            std::cout << "performance " << row.ToString() << std::endl;
                    });
    driver.Register({"expect-practice-rows", "N", "fail unless the performance list holds N rows"},
                    [](const ScriptCommand& command)
                    {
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
                        std::cout << "last shot carry " << flight->carry << " roll " << flight->roll << " rest "
                                  << flight->totalPosX << " " << flight->totalPosY << " target "
                                  << flight->targetDistance << " club " << flight->ClubInfo.ClubName.value_or("-")
                                  << std::endl;
                    });
    driver.Register({"expect-banner", "hit|miss|none [SECONDS]",
                     "fail unless the hit or the miss banner is up (or neither), waiting up to SECONDS for it"},
                    [&driver](const ScriptCommand& command) { WaitBanner(driver.Host(), command); });
}

} // namespace app::automation
