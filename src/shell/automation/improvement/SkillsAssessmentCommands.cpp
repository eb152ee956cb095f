/*
 * Lets a script work the next-target popup of a Skills Assessment game and print what the game
 * shows, holds in memory and has stored. The popup and panel commands go through the live screens,
 * the target print reads the running game's model, and the stored print queries the database
 * without needing a running game. Both shot prints format their measured values with Exact, so
 * their lines can be compared as text. Register ties the commands to the driver, while the two
 * public popup methods answer false when the popup is not shown.
 */
#include "shell/automation/improvement/SkillsAssessmentCommands.h"

#include "data/DatabaseManager.h"
#include "data/db/DbRow.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/hub/GameImprovementController.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "games/improvement/skills/SkillsAssessmentHudView.h"
#include "games/improvement/skills/SkillsAssessmentNextTargetPopupView.h"
#include "games/improvement/skills/SkillsAssessmentTargetInfoView.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"
#include "shell/automation/improvement/ImprovementScreens.h"
#include "shell/automation/improvement/ScreenButtons.h"
#include "simulation/flight/TFlightData.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace app::automation
{

namespace
{

// Looks the hub up anew on each call, so no reference outlives the command that asked for it. A
// missing hub and a hub without a model are refused alike.
games::GameImprovementModel& Model()
{
    games::GameImprovementController* hub = RunningImprovementHub();
    if (hub == nullptr || hub->Refs().gameImprovementModel == nullptr)
        throw ScriptError("no improvement game is running; start one with 'range skills-assessment'");
    return *hub->Refs().gameImprovementModel;
}

// Asks only that the screen is active in the tree, not that it is unhidden as Popup() does. The
// joined message is a temporary that lives until RequireScreen returns, and RequireScreen copies
// it into the error.
template <typename T> T& Shown(const char* what)
{
    return RequireScreen(FindActiveScreen<T>(), std::string(what) + " is not shown");
}

/// Nine significant digits: the float reads back exactly.
std::string Exact(float value)
{
    // The widest result, with sign, point and exponent, fits well within 32 characters. As an
    // example, the float 0.1 prints as 0.100000001.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

using games::SkillsAssessmentNextTargetPopupView;

// The order here is the order in the refusal: "needs proceed, redo-target or previous-shot". Every
// entry names a button, so RunScreenControl does not reach its switch branch with this table.
constexpr std::array<ScreenControl<SkillsAssessmentNextTargetPopupView>, 3> kPopupControls{{
    {.word = "proceed", .button = &SkillsAssessmentNextTargetPopupView::_proceedButton, .what = "the proceed button"},
    {.word = "redo-target",
     .button = &SkillsAssessmentNextTargetPopupView::_redoPrevTargetButton,
     .what = "the redo button"},
    {.word = "previous-shot",
     .button = &SkillsAssessmentNextTargetPopupView::_returnToPrevShotButton,
     .what = "the previous-shot button"},
}};

SkillsAssessmentNextTargetPopupView& Popup()
{
    return RequireScreen(FindShownScreen<SkillsAssessmentNextTargetPopupView>(), "the next-target popup is not shown");
}

// The target panel and the HUD strip as one line each.
void PrintPanel()
{
    // The panel's line goes out before the strip is looked up, so a refusal about the strip can
    // follow a printed sa-panel line.
    const auto& info = Shown<games::SkillsAssessmentTargetInfoView>("the target panel");
    std::cout << "sa-panel target=" << TextOf(info._targetDistance) << "; shot=" << TextOf(info._shotLine)
              << "; to-pin=" << TextOf(info._distanceToPin) << "; handicap=" << TextOf(info._handicap)
              << "; buttons=" << (info.AreButtonsShown() ? "shown" : "hidden") << std::endl;
    const auto& hud = Shown<games::SkillsAssessmentHudView>("the Skills Assessment strip");
    std::cout << "sa-hud " << TextOf(hud._targetNumber) << "; distance=" << TextOf(hud._targetDistance) << " "
              << TextOf(hud._targetDistanceUnit) << "; accuracy=" << TextOf(hud._accuracy)
              << "; hits=" << TextOf(hud._hits) << "; misses=" << TextOf(hud._misses) << std::endl;
}

// Every target of the running game with its kept shots, each value exact, so a run can compare
// them with what the game wrote elsewhere.
void PrintTargets()
{
    // A null game is refused, whereas a game with an empty target list prints nothing and
    // succeeds.
    const std::shared_ptr<games::SAGameData>& game = Model().SkillsAssessmentGameData;
    if (!game)
        throw ScriptError("the Skills Assessment game has no targets");
    // Counts from 1 and is repeated on each sa-game-shot line, which ties a shot to the
    // sa-game-target line above it.
    int number = 0;
    for (games::SkillAssessmentTargetSetup& target : game->Targets)
    {
        ++number;
        std::cout << "sa-game-target " << number << " distance=" << Exact(target.Distance)
                  << " shots=" << target.Shots().size() << " hits=" << target.Hits()
                  << " avg-to-pin=" << Exact(target.AvgDistanceToPin()) << " avg-offline=" << Exact(target.AvgOffline())
                  << std::endl;
        for (const games::SkillAssessmentTargetSetup::ShotPtr& shot : target.Shots())
        {
            std::ostringstream line;
            line << "sa-game-shot " << number << " to-pin=" << Exact(shot->DistanceToPin())
                 << " left-right=" << Exact(shot->LeftRightDistance())
                 << " short-long=" << Exact(shot->ShortLongDistance()) << " hit=" << (shot->IsHit() ? 1 : 0);
            // Without flight data the line ends after the hit value. Some labels differ from the
            // fields they print: BallSpeed is totalSpeedMPH, Azimuth is horizontalAngle and
            // PeakHeight is maxHeight.
            if (const auto& flight = shot->ShotFlightData())
                line << " id=" << flight->esnShotId << " ClubHeadSpeed=" << Exact(flight->clubSpeed)
                     << " BallSpeed=" << Exact(flight->totalSpeedMPH) << " LaunchAngle=" << Exact(flight->launchAngle)
                     << " Azimuth=" << Exact(flight->horizontalAngle) << " SizeSpin=" << Exact(flight->sideSpin)
                     << " BackSpin=" << Exact(flight->backSpin) << " TotalSpin=" << Exact(flight->totalSpin)
                     << " DescentAngle=" << Exact(flight->descentAngle) << " Carry=" << Exact(flight->carry)
                     << " Offline=" << Exact(flight->offline) << " PeakHeight=" << Exact(flight->maxHeight);
            std::cout << line.str() << std::endl;
        }
    }
}

// One row of the stored-shots query, filled by column alias in PrintStoredShots.
struct StoredShot
{
    std::int64_t subActivity = 0;
    double distanceToTarget = 0.0;
    std::int64_t hit = 0;
    // Reads -1 when the row has no score, which keeps a missing score apart from a stored 0.
    double score = 0.0;
    double xOffset = 0.0;
    double yOffset = 0.0;
};

// The kept shots of every stored target (sub-activity 103/201), with the columns the game writes.
void PrintStoredShots()
{
    // The two bound values fill typeId and subTypeId in that order. "IS NOT 1" also keeps rows
    // whose isDeleted is NULL, which "<> 1" would drop. A missing hit, offset or distance reads as
    // 0, and sorting by activity and then shot id keeps the output in the same order from run to
    // run.
    const auto rows = data::DatabaseManager::TryExecuteQuery<StoredShot>(
        "SELECT s.activityId AS sub, (SELECT coalesce(max(a.distanceToTarget), 0) FROM Activity a WHERE a.id = "
        "s.activityId) AS distance, coalesce(s.challengeScoreDetail, 0) AS hit, coalesce(s.score, -1) AS score, "
        "coalesce(s.xOffset, 0) AS x, coalesce(s.yOffset, 0) AS y FROM Shot s WHERE s.isDeleted IS NOT 1 AND "
        "s.activityId IN (SELECT id FROM Activity WHERE typeId = ? AND subTypeId = ? AND isDeleted IS NOT 1) "
        "ORDER BY s.activityId, s.id;",
        {std::int64_t{103}, std::int64_t{201}},
        [](const data::DbRow& row)
        {
            StoredShot shot;
            // The names are the aliases given in the SELECT, so an alias must be changed in both
            // places.
            shot.subActivity = row.GetInt64("sub");
            shot.distanceToTarget = row.GetDouble("distance");
            shot.hit = row.GetInt64("hit");
            shot.score = row.GetDouble("score");
            shot.xOffset = row.GetDouble("x");
            shot.yOffset = row.GetDouble("y");
            return shot;
        });
    // Only a failed query is refused; one that matches no rows prints nothing.
    if (!rows.Ok)
        throw ScriptError("the stored shots cannot be read: " + rows.Error);
    // Narrowing to float puts the stored doubles in the form PrintTargets uses: a stored 0.1
    // prints as 0.100000001, just as the float 0.1 does.
    for (const StoredShot& shot : rows.Rows)
        std::cout << "stored sa-shot sub " << shot.subActivity
                  << " distance=" << Exact(static_cast<float>(shot.distanceToTarget)) << " hit=" << shot.hit
                  << " score=" << Exact(static_cast<float>(shot.score))
                  << " x=" << Exact(static_cast<float>(shot.xOffset))
                  << " y=" << Exact(static_cast<float>(shot.yOffset)) << std::endl;
}

} // namespace

bool SkillsAssessmentCommands::ExpectPopupCountdown(const std::string& expected)
{
    const SkillsAssessmentNextTargetPopupView* popup = FindShownScreen<SkillsAssessmentNextTargetPopupView>();
    if (popup == nullptr)
        return false;
    // Throws on a mismatch before anything is printed, so a "popup" line in the output means the
    // countdown passed.
    CheckCountdown(popup->IsCountdownRunning(), popup->_countdown, expected);
    std::cout << "popup " << TextOf(popup->_targetNumber) << " | " << TextOf(popup->_targetDistance) << " | "
              << TextOf(popup->_clubName) << " | " << TextOf(popup->_countdown) << std::endl;
    return true;
}

// False means only that there was no popup to press. When the popup is shown but its button is
// not, or takes no press, PressShownButton throws instead.
bool SkillsAssessmentCommands::PressPopupProceed()
{
    SkillsAssessmentNextTargetPopupView* popup = FindShownScreen<SkillsAssessmentNextTargetPopupView>();
    if (popup == nullptr)
        return false;
    PressShownButton(popup->_proceedButton.Get(), "the proceed button");
    return true;
}

void SkillsAssessmentCommands::Register(ScriptDriver& driver)
{
    // Popup() runs before the word is looked up, so without a shown popup even an unknown word is
    // refused with "the next-target popup is not shown".
    driver.Register({"sa-popup", "proceed|redo-target|previous-shot", "press a button of the next-target popup"},
                    [](const ScriptCommand& command) { RunScreenControl(Popup(), command, kPopupControls); });
    driver.Register({"print-sa-panel", "", "print the Skills Assessment target panel and HUD strip"},
                    [](const ScriptCommand&) { PrintPanel(); });
    driver.Register({"print-sa-targets", "",
                     "print every target of the running Skills Assessment with its kept shots, values exact"},
                    [](const ScriptCommand&) { PrintTargets(); });
    driver.Register({"print-stored-sa-shots", "",
                     "print every stored Skills Assessment shot: its target's row, hit, distance to pin, offsets"},
                    [](const ScriptCommand&) { PrintStoredShots(); });
}

} // namespace app::automation
