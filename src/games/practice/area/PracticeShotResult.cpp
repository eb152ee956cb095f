/*
 * Reports a practice shot's hit or miss in two separate steps, the banner on screen and the stored
 * shot. Recording changes the last shot in memory first, then passes it to the controller, then
 * updates its table row.
 */
#include "games/practice/area/PracticeShotResult.h"

#include "app/log/AppLog.h"
#include "data/SessionAndActivityManager.h"
#include "data/Shot.h"
#include "data/mapper/TableAccess.h"
#include "games/practice/area/IPracticeAreaController.h"
#include "simulation/range/HitMissView.h"

#include <string>

namespace games::practice
{

void ShowHitOrMiss(simulation::HitMissView* view, bool hit)
{
    if (view == nullptr)
        return;
    if (hit)
        view->ShowHit();
    else
        view->ShowMiss();
}

void RecordLastShotResult(bool hit, std::optional<float> targetDistance, IPracticeAreaController* mainController,
                          std::string_view what)
{
    data::Shot* shot = data::SessionAndActivityManager::Instance().GetLastShotFromCurrentActivity();
    if (shot == nullptr)
        return;
    shot->ChallengeScoreDetail = hit ? 1 : 0;
    // Set together with the score, before the shot is handed on, so the controller already
    // receives it marked as changed.
    shot->IsDirty = true;
    if (targetDistance)
        shot->TargetDistance = *targetDistance;
    // Runs before the table update, so the controller gets the result even when that update then
    // fails.
    if (mainController != nullptr)
        mainController->SaveShotData(*shot);
    const data::QueryStatus status = data::TableAccess::Update(*shot);
    if (!status)
        app::AppLog::LogError("The " + std::string(what) + " result of shot " + std::to_string(shot->Id) +
                              " could not be saved: " + status.Error);
}

} // namespace games::practice
