/*
 * Shows a target fairway on the range and on the offline panel, and judges each finished ball
 * against it. Setup fetches the views that the later calls use; a missing view is skipped.
 * ApplySettings stores the setting and raises the on flag, which BallEndedFlight checks before it
 * judges anything. ShutDown lowers the flag, blanks the setting and restores the centre line that
 * the first apply saved, so the two calls belong together.
 */
#include "games/practice/fairways/FairwaysController.h"

#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "games/practice/area/IPracticeAreaController.h"
#include "games/practice/area/PracticeShotResult.h"
#include "games/practice/fairways/FairwaysOfflineView.h"
#include "games/practice/fairways/GolfFieldFairwaysView.h"
#include "games/practice/settings/FairwaysSettingsView.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/range/GreensDetectService.h"
#include "simulation/range/HitMissView.h"

namespace games::practice
{

FairwaysController::FairwaysController(simulation::CGameManager* gameManager, simulation::GameModel* gameModel,
                                       hud::GameUIHolder* uiHolder)
    : _gameManager(gameManager), _gameModel(gameModel), _uiHolder(uiHolder)
{
}

void FairwaysController::Setup(IPracticeAreaController* mainController)
{
    _mainController = mainController;
    if (_uiHolder != nullptr)
    {
        _settingsView = _uiHolder->FairwaysSettingsView_.Get();
        _offlineView = _uiHolder->FairwaysOfflineView_.Get();
        _hitMissView = _uiHolder->HitMissView_.Get();
        _golfFieldView = _uiHolder->GolfFieldFairwaysView_.Get();
    }
    if (_settingsView != nullptr)
        _settingsView->Setup(mainController);
    _isFairwayTurnedOn = false;
}

bool FairwaysController::ApplySettings(const FairwaysSettings& settings)
{
    app::AppLog::Log(engine::Format("Fairway, applied settings, field: {0} distance: {1}",
                                    std::string(FieldName(settings.FieldType)), settings.Distance));
    if (settings == _settings)
        return false;

    // Read before the flag is raised, because afterwards a first apply could no longer be told
    // from a change to a fairway already shown.
    const bool wasOn = _isFairwayTurnedOn;
    _isFairwayTurnedOn = true;
    _settings = settings;
    // A verdict still on screen was judged against the previous shape, so it goes first.
    if (_hitMissView != nullptr)
        _hitMissView->HideAll();
    if (_mainController != nullptr)
        _mainController->UpdateTargetInfo(settings.FieldType, settings.Distance);

    const float angle = settings.Angle();
    // The range view works in metres: a 40-yard fairway bending at 200 yards is passed on as
    // 36.576 and 182.88.
    if (_golfFieldView != nullptr)
        _golfFieldView->SetDogTargetParams(settings.WidthMeters(), settings.Distance * FairwaysSettings::kYardsToMeters,
                                           angle);
    const app::UnitsConverter& units = app::UnitsConverter::Instance();
    if (_offlineView != nullptr)
        _offlineView->SetDogTargetParams(units.GetDistance(settings.Width()), units.GetDistance(settings.Distance),
                                         angle);
    // Both views are switched on after their shape is set, so a first apply does not bring up the
    // old one.
    if (_golfFieldView != nullptr)
        _golfFieldView->ShowFairways(true, FairwaysSettings::HasBend(settings.FieldType));
    if (_offlineView != nullptr)
        _offlineView->Show(true);

    // The first apply remembers the user's centre line; later ones find it already locked off.
    hud::GameSettings* gameSettings = _uiHolder != nullptr ? _uiHolder->GameSettingsView() : nullptr;
    if (!wasOn && gameSettings != nullptr)
    {
        _savedCenterlineSetting = gameSettings->IsCenterlineEnabled();
        gameSettings->EnableCenterline(false, false);
    }
    return true;
}

// Judges the ball at its present position and shows the verdict. While the target is off, or when
// no detect service is found, nothing is shown or recorded.
void FairwaysController::BallEndedFlight(engine::Transform& ballTransform)
{
    if (!_isFairwayTurnedOn)
        return;
    simulation::GreensDetectService* service = DetectService();
    if (service == nullptr)
        return;
    const bool hit = service->CheckIsHit(ballTransform.Position());
    ShowHitOrMiss(_hitMissView, hit);
    // A replay shows the verdict again but is not recorded, so one shot does not count twice.
    // Without a game model the shot is treated as live.
    if (_gameModel != nullptr && _gameModel->IsReplay)
        return;

    RecordLastShotResult(hit, std::nullopt, _mainController, "fairway");
}

void FairwaysController::ShutDown()
{
    // Only a fairway that was on has switched the centre line off. Without this check, a shutdown
    // with no apply before it would overwrite the user's setting with a stale saved value.
    const bool wasOn = _isFairwayTurnedOn;
    _isFairwayTurnedOn = false;
    // Blanking the setting lets the same fairway be applied again later; otherwise ApplySettings
    // would find it equal and return early.
    _settings = {};
    if (_golfFieldView != nullptr)
        _golfFieldView->ShowFairways(false, false);
    if (_offlineView != nullptr)
        _offlineView->Show(false);
    hud::GameSettings* gameSettings = _uiHolder != nullptr ? _uiHolder->GameSettingsView() : nullptr;
    if (wasOn && gameSettings != nullptr)
        gameSettings->EnableCenterline(true, _savedCenterlineSetting);
}

simulation::GreensDetectService* FairwaysController::DetectService()
{
    // The service is searched for on first use and then kept. A failed search leaves the pointer
    // null, so the next shot searches again.
    if (_detectService == nullptr)
        _detectService = engine::SceneObject::FindObjectOfType<simulation::GreensDetectService>();
    return _detectService;
}

} // namespace games::practice
