/*
 * Connects an improvement mode to its hub, the shared model, the range settings and the activity
 * store. `StartSubActivity` leaves a new record in the model and `FinishSubActivity` closes it and
 * takes it out again, so the model's `SubActivity` is the state the two share. Shot rows go
 * through `StoreLastShotRow`, which does not touch that record. Both storing paths do nothing
 * without a login, and a store call that returns false ends in the log, not at the caller.
 */
#include "games/improvement/common/ImprovementModeBase.h"

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "app/screens/ScreenController.h"
#include "data/Activity.h"
#include "data/SessionAndActivityManager.h"
#include "data/Shot.h"
#include "data/mapper/TableAccess.h"
#include "games/improvement/GameImprovementModel.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/controllers/BallController.h"
#include "simulation/game/models/GameModel.h"

#include <cstdint>
#include <exception>
#include <memory>

namespace games
{

namespace
{

/// The activity type of every improvement sub-activity.
constexpr std::int32_t kImprovementActivityType = 103;

} // namespace

// Only a view of `modeName` is kept, so the text behind it must outlive the mode, as a string
// literal does.
ImprovementModeBase::ImprovementModeBase(GameImprovementController& hub, std::string_view modeName)
    : _hub(hub), _modeName(modeName)
{
}

// The subscribed lambda captures `this`, so the subscription must not outlive the mode. The hub in
// turn has to be alive here.
ImprovementModeBase::~ImprovementModeBase() { _hub.OnDeleteShot.Unsubscribe(_deleteShotHandle); }

GameImprovementModel& ImprovementModeBase::Model() const { return *_hub.Refs().gameImprovementModel; }

app::ScreenController* ImprovementModeBase::Screens() { return app::ScreenController::Instance(); }

void ImprovementModeBase::NavigateBack()
{
    if (app::ScreenController* screens = Screens())
        (void)screens->Back();
}

void ImprovementModeBase::LogError(std::string_view what) const
{
    // With the mode name "Bag Mapping" and "sub-activity was not stored" the log reads "The Bag
    // Mapping sub-activity was not stored".
    app::AppLog::LogError("The " + std::string(_modeName) + " " + std::string(what));
}

void ImprovementModeBase::ListenToDeleteShot()
{
    // Drops the earlier subscription before its handle is overwritten; otherwise a second call
    // would leave two listeners and no handle to remove the first.
    _hub.OnDeleteShot.Unsubscribe(_deleteShotHandle);
    _deleteShotHandle = _hub.OnDeleteShot.Subscribe([this] { OnDeleteShot(); });
}

void ImprovementModeBase::StopListeningToDeleteShot()
{
    _hub.OnDeleteShot.Unsubscribe(_deleteShotHandle);
    _deleteShotHandle = 0;
}

void ImprovementModeBase::ColourTracersByPoint() const
{
    if (simulation::CSimulationManager* simulation = Refs().simulationManager)
        simulation->SetBallTracerHasColor(true);
}

void ImprovementModeBase::ApplyHandedness(bool isLefty) const
{
    hud::GameUIHolder* ui = Refs().gameUiHolder;
    if (hud::GameSettings* settings = ui != nullptr ? ui->GameSettingsView() : nullptr)
        settings->UpdateHandnessValue(isLefty);
}

bool ImprovementModeBase::IsRangeLefty() const
{
    hud::GameUIHolder* ui = Refs().gameUiHolder;
    const hud::GameSettings* settings = ui != nullptr ? ui->GameSettingsView() : nullptr;
    // Without the UI holder or its settings view the range counts as right-handed.
    return settings != nullptr && settings->IsHandnessLefty();
}

void ImprovementModeBase::StartConfiguredGame()
{
    const GameImprovementController::References& r = Refs();
    // The flags are set and the shot is unlocked before the hub starts, so gameplay begins with
    // the setup already marked complete.
    Model().SetupCompleted = true;
    r.gameModel->IsReadyForGameStart = true;
    r.ballController->UnlockShot();
    _hub.StartGameplay();
}

void ImprovementModeBase::StartSubActivity()
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return;
    try
    {
        std::shared_ptr<data::Activity> sub =
            data::SessionAndActivityManager::Instance().CreateSubActivity(*Refs().gameTypeModel);
        if (!sub)
            return;
        sub->TypeId = kImprovementActivityType;
        FillSubActivity(*sub);
        // A failed store is logged but does not stop the method: the model still receives the
        // sub-activity, so `FinishSubActivity` can close it later.
        if (!data::TableAccess::InsertOrUpdate(*sub))
            LogError("sub-activity was not stored");
        Model().SubActivity = sub;
        app::AppLog::Log("Added new " + std::string(_modeName) + " subactivity. ID = " + std::to_string(sub->Id));
    }
    catch (const std::exception& exception)
    {
        // The model is assigned only after creating, filling and storing, so an exception from
        // those steps leaves its `SubActivity` as it was.
        app::AppLog::LogException(exception);
    }
}

void ImprovementModeBase::FinishSubActivity()
{
    GameImprovementModel& model = Model();
    if (!model.SubActivity)
        return;
    // Read before closing, because the log line below still needs the id.
    const std::int32_t id = model.SubActivity->Id;
    data::SessionAndActivityManager::Instance().CloseSubActivity();
    app::AppLog::Log("Closed " + std::string(_modeName) + " subactivity. ID = " + std::to_string(id));
    model.SubActivity.reset();
}

void ImprovementModeBase::StoreLastShotRow(const std::function<void(data::Shot&)>& write,
                                           std::string_view failure) const
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return;
    data::Shot* shot = data::SessionAndActivityManager::Instance().GetLastShotFromCurrentActivity();
    if (shot == nullptr)
        return;
    write(*shot);
    shot->IsDirty = true;
    if (!data::TableAccess::InsertOrUpdate(*shot))
        LogError(failure);
}

std::string ImprovementModeBase::EscapeQuotes(std::string_view json)
{
    std::string escaped;
    // Eight spare bytes hold the backslashes of up to eight quotes without another allocation;
    // with more quotes the string simply grows.
    escaped.reserve(json.size() + 8);
    for (const char c : json)
    {
        // The backslash goes in ahead of the quote: the seven characters {"a":1} become the nine
        // characters {\"a\":1}.
        if (c == '"')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace games
