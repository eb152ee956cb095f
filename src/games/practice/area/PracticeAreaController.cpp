/*
 * Coordinates the target greens and target fairways of free practice with the sub-activities that
 * record them. Setup fetches the views and builds both targets. An accepted setting then passes
 * through AfterApply to OnSettingsWasChanged, which closes the open sub-activity and creates the
 * next. Ball events go to whichever target is on, and SaveShotData collects the activity of each
 * reported shot so that the HUD figures and the performance list can be computed from it. ShutDown
 * drops the subscriptions, turns the target off and closes the sub-activity, but keeps the
 * collected activities.
 */
#include "games/practice/area/PracticeAreaController.h"

#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/overlays/MenuPopupData.h"
#include "app/overlays/UIData.h"
#include "app/screens/ScreenController.h"
#include "app/widgets/input/MultipleImageButton.h"
#include "data/Activity.h"
#include "data/SessionAndActivityManager.h"
#include "data/Shot.h"
#include "engine/format/Format.h"
#include "engine/scene/SceneObject.h"
#include "games/practice/fairways/FairwaysController.h"
#include "games/practice/fairways/FairwaysSettings.h"
#include "games/practice/free/CGameSelectManager.h"
#include "games/practice/greens/PracticeGreenSettings.h"
#include "games/practice/greens/PracticeGreensController.h"
#include "games/practice/performance/PraciceAreaTools.h"
#include "games/practice/settings/FairwaysSettingsView.h"
#include "games/practice/settings/PracticeAreaHudView.h"
#include "games/practice/settings/PracticeAreaSettingsView.h"
#include "games/practice/settings/PracticeGreensSettingsView.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameUIHolder.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/models/GameTypeModel.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace games
{

using practice::PracticeAreaFieldType;
using practice::PracticeAreaGameType;

namespace
{

// Ordered by ToIndex, so the order must follow the enumeration: Med1 is 204, index 3, and gives
// "PracticeGreens_4Medium".
constexpr std::array<std::string_view, practice::kFieldCount> kFieldNameKeys{
    "PracticeGreens_1Easy",   "PracticeGreens_2Easy",   "PracticeGreens_3Easy",
    "PracticeGreens_4Medium", "PracticeGreens_5Medium", "PracticeGreens_6Medium",
    "PracticeGreens_7Hard",   "PracticeGreens_8Hard",   "PracticeGreens_9Hard"};

// Puts a backslash before each double quote and copies everything else as it is, so a"b becomes
// a\"b. Backslashes already in the text are not doubled.
std::string EscapeQuotes(std::string_view text)
{
    std::string result;
    for (const char c : text)
    {
        if (c == '"')
            result += '\\';
        result += c;
    }
    return result;
}

// Reverses EscapeQuotes by dropping the backslash of each backslash-quote pair; a backslash before
// any other character stays.
std::string UnescapeQuotes(std::string_view text)
{
    std::string result(text);
    // After the erase the quote itself sits at `at`, so the search resumes one past it.
    for (auto at = result.find("\\\""); at != std::string::npos; at = result.find("\\\"", at + 1))
        result.erase(at, 1);
    return result;
}

} // namespace

// Only stores the pointers. They are not owned and must stay valid while the controller is used;
// the targets are built later, in Setup.
PracticeAreaController::PracticeAreaController(simulation::CGameManager* gameManager,
                                               simulation::FlightsModel* flightsModel,
                                               const simulation::GameTypeModel* gameTypeModel,
                                               simulation::GameModel* gameModel, simulation::GrassModel* grassModel,
                                               hud::GameUIHolder* uiHolder)
    : _gameManager(gameManager), _flightsModel(flightsModel), _gameTypeModel(gameTypeModel), _gameModel(gameModel),
      _grassModel(grassModel), _uiHolder(uiHolder)
{
}

// The subscriptions go first because their handlers capture a bare `this`. Closing an open
// sub-activity is left to ShutDown, so no finish event is raised from here.
PracticeAreaController::~PracticeAreaController()
{
    UnsubscribeShotDeletion();
    UnsubscribeClubChange();
    // The views stay in the scene after free practice ends; none may call back into this object.
    // The scene may be going too: only weak references are followed here.
    if (practice::PracticeAreaSettingsView* settings = _settingsView.Get())
    {
        settings->ReleaseController(this);
        if (practice::PracticeGreensSettingsView* greens = settings->_greensPanel.Get())
            greens->Setup(nullptr);
        if (practice::FairwaysSettingsView* fairways = settings->_fairwaysPanel.Get())
            fairways->Setup(nullptr);
    }
}

// The view references are filled before the steps that use them. Without a UI holder they stay
// empty and the view steps are skipped, yet both targets are still built.
void PracticeAreaController::Setup()
{
    if (_uiHolder != nullptr)
    {
        _settingsView = _uiHolder->PracticeAreaSettingsView_;
        _hudView = _uiHolder->PracticeAreaHudView_;
        _clubPopUpManager = _uiHolder->ClubPopUpManager_;
    }
    if (practice::PracticeAreaSettingsView* settings = _settingsView.Get())
        settings->Setup(this, _uiHolder);
    if (practice::PracticeAreaHudView* hud = _hudView.Get())
    {
        hud->Setup(_uiHolder);
        // The listener holds only a weak reference to the lifetime flag. A shared one would keep
        // the flag alive after the controller is gone, and the check before touching `this` would
        // always pass.
        hud->SetSettingsButtonListener(
            [this, alive = std::weak_ptr<bool>(_lifetime)]
            {
                if (!alive.expired())
                    OnSettingsButtonClicked();
            });
        if (CGameSelectManager::GameSelected == simulation::GAME_RULES_TYPE::Practice)
            hud->ShowLite();
    }
    // Assigning here replaces targets from an earlier Setup, so pointers obtained through Greens()
    // or Fairways() do not survive a second call.
    _greens = std::make_unique<practice::PracticeGreensController>(_gameManager, _flightsModel, _gameModel, _grassModel,
                                                                   _uiHolder);
    _greens->Setup(this);
    _fairways = std::make_unique<practice::FairwaysController>(_gameManager, _gameModel, _uiHolder);
    _fairways->Setup(this);
}

// Guests get a three-second notice. For a logged-in user the screen controller is tried first; the
// view is shown directly only if there is no screen controller or it returns no screen.
void PracticeAreaController::OnSettingsButtonClicked()
{
    practice::PracticeAreaHudView* hud = _hudView.Get();
    if (!IsUserLoggedIn())
    {
        // Guests get the same notice as every other feature that needs an account.
        engine::SceneObject* at =
            hud != nullptr && hud->SettingsButton.Get() != nullptr ? &hud->SettingsButton->Owner() : nullptr;
        app::UIData::mUpgradeRequiredWindowData.Show(at, kWarningHeaderKey, kMustLogInKey, kNoticeSeconds);
        return;
    }
    if (app::ScreenController* screens = app::ScreenController::Instance())
    {
        if (screens->ShowScreen<practice::PracticeAreaSettingsView>(false, app::ShowScreenMode::ClearHistory) !=
            nullptr)
            return;
    }
    if (practice::PracticeAreaSettingsView* settings = _settingsView.Get())
        settings->Show();
}

bool PracticeAreaController::IsTurnedOn() const { return IsPracticeGreensTurnedOn() || IsFairwaysTurnedOn(); }

// Also false before Setup has built the target, so code that has passed this check may use _greens
// without its own null test. IsFairwaysTurnedOn gives the same guarantee for _fairways.
bool PracticeAreaController::IsPracticeGreensTurnedOn() const { return _greens != nullptr && _greens->IsTurnedOn(); }

bool PracticeAreaController::IsFairwaysTurnedOn() const { return _fairways != nullptr && _fairways->IsTurnedOn(); }

// Only the greens follow the ready and start steps of a shot; the fairways take part when the
// ball's flight has ended.
void PracticeAreaController::BallReadyToHit()
{
    if (IsPracticeGreensTurnedOn())
        _greens->BallReadyToHit();
}

void PracticeAreaController::BallStartedFlight()
{
    if (IsPracticeGreensTurnedOn())
        _greens->BallStartedFlight();
}

// The greens are asked first and the fairways only otherwise, so one ball is never handed to both
// targets.
void PracticeAreaController::BallEndedFlight(engine::Transform& ball)
{
    if (IsPracticeGreensTurnedOn())
        _greens->BallEndedFlight(ball);
    else if (IsFairwaysTurnedOn())
        _fairways->BallEndedFlight(ball);
}

// With the greens off, the fairways answer even if they are off too. Before Setup the result is
// the value 0, which IsKnownField rejects because fields run from 201 to 209.
PracticeAreaFieldType PracticeAreaController::FieldType() const
{
    if (IsPracticeGreensTurnedOn())
        return _greens->FieldType();
    return _fairways != nullptr ? _fairways->FieldType() : PracticeAreaFieldType{};
}

// Picks its source in the same order as FieldType, so field and distance describe the same target.
float PracticeAreaController::Distance() const
{
    if (IsPracticeGreensTurnedOn())
        return _greens->Distance();
    return _fairways != nullptr ? _fairways->Distance() : 0.0f;
}

// Both the main state and the sub-state must match. Without a game manager the answer is false, so
// no setting can be applied.
bool PracticeAreaController::IsWaitingForShot() const
{
    return _gameManager != nullptr && _gameManager->gameState() == simulation::CGameManager::GAMESTATE::RUNNING &&
           _gameManager->gameSubState() == simulation::CGameManager::GAME_SUBSTATE::TAKE_SHOT;
}

// The gate is tested before ApplySettings, so outside the take-shot step the target is not
// touched. A refusal by the target also ends here, and the open sub-activity carries on.
void PracticeAreaController::ApplyPracticeGreensSettings(const practice::PracticeGreenSettings& settings)
{
    // Outside the take-shot step the panel has stored the choice already; nothing more happens.
    if (!IsWaitingForShot() || _greens == nullptr || !_greens->ApplySettings(settings))
        return;
    // A fixed green is one setting per club; a randomizer round keeps its sub-activity across clubs.
    AfterApply(kGreensHeaderKey, settings.IsFixedDistance());
}

void PracticeAreaController::ApplyFairwaysSettings(const practice::FairwaysSettings& settings)
{
    if (!IsWaitingForShot() || _fairways == nullptr || !_fairways->ApplySettings(settings))
        return;
    // Fairways follow club changes whatever the setting, unlike greens, where only a fixed
    // distance does.
    AfterApply(kFairwaysHeaderKey, true);
}

// Reached only after a target has accepted its setting, which is why the later steps may use that
// target's pointer unchecked.
void PracticeAreaController::AfterApply(std::string_view headerKey, bool followClubChanges)
{
    // Dropped first so that the previous mode leaves nothing behind: going from a fixed green to a
    // randomizer round must end with no club subscription.
    UnsubscribeClubChange();
    if (practice::PracticeAreaHudView* hud = _hudView.Get())
        hud->SetHeader(headerKey);
    SubscribeShotDeletion();
    if (followClubChanges)
        SubscribeClubChange();
    OnSettingsWasChanged();
}

// Closing comes before creating, so listeners hear that the old sub-activity finished before the
// new one starts, and _subActivity never has to hold two.
void PracticeAreaController::OnSettingsWasChanged()
{
    CloseSubActivity();
    if (practice::PracticeAreaHudView* hud = _hudView.Get())
        hud->ShowExtended();
    // Anything other than greens being on is recorded as fairways, so the target must already be
    // switched on when this runs.
    CreateSubActivity(IsPracticeGreensTurnedOn() ? PracticeAreaGameType::PracticeGreens
                                                 : PracticeAreaGameType::Fairways);
}

// For Fairways the result is {\"GameType\":\"Fairways\"} with the backslashes as part of the text.
// UpdateGeneralPerfomance removes them again before the text is used.
std::string PracticeAreaController::AdditionalDataFor(PracticeAreaGameType gameType)
{
    return EscapeQuotes(std::string(R"({"GameType":")") + std::string(practice::ToName(gameType)) + "\"}");
}

// Needs the playing target to be built and set, since field and distances are copied from it.
// Guests leave at once and get no sub-activity.
void PracticeAreaController::CreateSubActivity(PracticeAreaGameType gameType)
{
    if (!IsUserLoggedIn())
        return;
    // A stand-by model for a controller built without one. It is declared at function level
    // because the reference below may refer to it until the call returns.
    simulation::GameTypeModel practiceType;
    practiceType.SetCurrentGameType(simulation::GAME_RULES_TYPE::Practice);
    const simulation::GameTypeModel& gameTypeModel = _gameTypeModel != nullptr ? *_gameTypeModel : practiceType;
    std::shared_ptr<data::Activity> activity;
    try
    {
        // On a runtime_error _subActivity stays empty, as OnSettingsWasChanged has just closed the
        // old one, so the next CloseSubActivity has nothing to do. Other exception types pass
        // through to the caller.
        activity = data::SessionAndActivityManager::Instance().CreateSubActivity(gameTypeModel);
    }
    catch (const std::runtime_error& error)
    {
        // The target stays on and its shots are judged; they are only not grouped in a sub-activity.
        app::AppLog::LogError(std::string("The practice-area sub-activity was not created: ") + error.what());
        ShowSubActivityErrorPopup();
        return;
    }
    // An empty result ends the method without a popup; only the exception path tells the user.
    if (activity == nullptr)
        return;
    activity->TypeId = kPracticeTypeId;
    if (gameType == PracticeAreaGameType::PracticeGreens)
    {
        // Stores the enumeration value itself, 201 to 209, not the list index;
        // UpdateGeneralPerfomance subtracts 201 when it reads the value back.
        activity->SubTypeId = static_cast<std::int32_t>(_greens->FieldType());
        activity->DistanceToTarget = _greens->Distance();
        activity->MinTargetDistance = _greens->MinDistance();
        activity->MaxTargetDistance = _greens->MaxDistance();
    }
    else
    {
        activity->SubTypeId = static_cast<std::int32_t>(_fairways->FieldType());
        activity->DistanceToTarget = _fairways->Distance();
        // A fairway has a single distance, so minimum and maximum both take it, while a green
        // supplies a range of its own.
        activity->MinTargetDistance = _fairways->Distance();
        activity->MaxTargetDistance = _fairways->Distance();
    }
    activity->AdditionalData = AdditionalDataFor(gameType);
    activity->IsDirty = true;
    // Set before the event is raised, so a listener that asks for OpenSubActivity already gets the
    // new one.
    _subActivity = activity;
    OnNewSubActivityStarted.Invoke();
    app::AppLog::Log(engine::FormatInvariant("Added new {0} activity. ID = {1}",
                                             std::string(practice::ToName(gameType)), activity->Id));
}

void PracticeAreaController::ShowSubActivityErrorPopup()
{
    app::MenuPopupData::MenuPopupParams popup;
    popup.Header = app::LocalizationManager::GetLocalizedString(kWarningHeaderKey);
    popup.Content = app::LocalizationManager::GetLocalizedString(kSubActivityErrorKey);
    popup.DefaultOkButton = true;
    app::UIData::menuPopupData.Show(std::move(popup));
}

// Does nothing when none is open, so it can be called after a failed creation or for a guest.
void PracticeAreaController::CloseSubActivity()
{
    if (_subActivity == nullptr)
        return;
    data::SessionAndActivityManager::Instance().CloseSubActivity();
    app::AppLog::Log(
        engine::FormatInvariant("Closed {0} activity. ID = {1}", _subActivity->AdditionalData, _subActivity->Id));
    // Released after the log line, which still reads it, and before the event, so listeners find
    // no open sub-activity.
    _subActivity.reset();
    OnSubActivityFinishedEvent.Invoke();
}

// Guests' shots are ignored. The activity is collected and the figures recomputed only while a
// target is on; otherwise the HUD is given the last figures again.
void PracticeAreaController::SaveShotData(data::Shot& shot)
{
    if (!IsUserLoggedIn())
        return;
    if (IsTurnedOn())
    {
        // Compares by pointer and appends an activity once, at its first shot: shots from A, A and
        // B leave A, B. The last entry is therefore the activity that most recently joined.
        if (std::shared_ptr<data::Activity> activity = shot.Activity();
            activity != nullptr && std::find(_activities.begin(), _activities.end(), activity) == _activities.end())
            _activities.push_back(std::move(activity));
        UpdateGeneralPerfomance();
    }
    if (practice::PracticeAreaHudView* hud = _hudView.Get())
        hud->UpdateStatistics(_generalPerformance);
}

// Runs after a saved shot and whenever a shot is deleted, so the figures are rebuilt from the shot
// list rather than adjusted.
void PracticeAreaController::UpdateGeneralPerfomance()
{
    PracticeAreaFieldType field = PracticeAreaFieldType{};
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    // These values are used only if no shot is left to describe the sub-activity; otherwise field
    // and distances come from the stored data.
    if (IsPracticeGreensTurnedOn())
    {
        field = _greens->FieldType();
        minDistance = _greens->MinDistance();
        maxDistance = _greens->MaxDistance();
    }
    else if (_fairways != nullptr)
    {
        field = _fairways->FieldType();
        minDistance = _fairways->Distance();
        maxDistance = _fairways->Distance();
    }

    // Only the last collected activity counts; the earlier ones matter just for GetPerfomanceList.
    const practice::PraciceAreaTools::ShotList shots =
        _activities.empty() ? practice::PraciceAreaTools::ShotList{}
                            : practice::PraciceAreaTools::WithoutDeletedShots(_activities.back()->Shots());
    const std::shared_ptr<data::Activity> first = shots.empty() ? nullptr : shots.front()->Activity();
    // The stored field value becomes a list index here, for instance 204 - 201 = 3 for Med1. If
    // the last shot was deleted there is no first activity, and the figures fall back to defaults
    // plus the target's field and distances.
    if (first != nullptr)
    {
        // Read as the stored rows are read: with the quotes of the additional data unescaped.
        _generalPerformance = practice::PraciceAreaTools::GetPerformance(
            shots, first->SubTypeId - static_cast<int>(PracticeAreaFieldType::Easy1),
            UnescapeQuotes(first->AdditionalData));
    }
    else
    {
        _generalPerformance = practice::PerformanceData{};
        _generalPerformance.FieldType = field;
        _generalPerformance.MinDistance = minDistance;
        _generalPerformance.MaxDistance = maxDistance;
    }
    if (practice::PracticeAreaHudView* hud = _hudView.Get())
        hud->UpdateStatistics(_generalPerformance);
    app::AppLog::Log("GENERAL PERFOMANCE: " + _generalPerformance.ToString());
}

// The club subscription must end before the sub-activity is closed, or a later club change would
// open a new one with no target on. _activities is kept, so GetPerfomanceList still reports the
// finished targets.
void PracticeAreaController::ShutDown()
{
    UnsubscribeShotDeletion();
    UnsubscribeClubChange();
    if (practice::PracticeAreaHudView* hud = _hudView.Get())
        hud->ShowLite();
    if (IsPracticeGreensTurnedOn())
        _greens->ShutDown();
    if (IsFairwaysTurnedOn())
        _fairways->ShutDown();
    CloseSubActivity();
}

// Covers every collected activity since this controller was created, because nothing here clears
// the list.
std::vector<practice::PerformanceData> PracticeAreaController::GetPerfomanceList() const
{
    return practice::PraciceAreaTools::GetPerformanceDatas(_activities);
}

void PracticeAreaController::UpdateTargetInfo(PracticeAreaFieldType field, float yards)
{
    if (practice::PracticeAreaHudView* hud = _hudView.Get())
        hud->UpdateTargetInfo(field, GetFieldName(field), yards);
}

// With no target on, the settings button keeps its colour.
void PracticeAreaController::OnHideSettings()
{
    if (!IsTurnedOn())
        return;
    if (practice::PracticeAreaHudView* hud = _hudView.Get())
        hud->ChangeButtonColorToActive();
}

// The range check protects the array access. The returned view points at a string literal, so it
// stays valid for the whole program.
std::string_view PracticeAreaController::GetFieldNameKey(PracticeAreaFieldType field)
{
    if (!practice::IsKnownField(field))
        return {};
    return kFieldNameKeys[static_cast<std::size_t>(practice::ToIndex(field))];
}

std::string PracticeAreaController::GetFieldName(PracticeAreaFieldType field)
{
    const std::string_view key = GetFieldNameKey(field);
    if (key.empty())
        return std::string(kFieldNameUnknown);
    return app::LocalizationManager::GetLocalizedString(key);
}

// A handle of 0 means not subscribed, which prevents a second subscription. If the popup manager
// is missing the handle stays 0, and the next applied setting tries again.
void PracticeAreaController::SubscribeClubChange()
{
    hud::ClubPopUpManager* popUp = _clubPopUpManager.Get();
    if (popUp == nullptr || _clubChangedHandle != 0)
        return;
    // A club change goes straight to OnSettingsWasChanged: the target's settings are not applied
    // again, only the sub-activity is replaced.
    _clubChangedHandle = popUp->OnClubWasChanged.Subscribe([this] { OnSettingsWasChanged(); });
}

void PracticeAreaController::UnsubscribeClubChange()
{
    if (_clubChangedHandle == 0)
        return;
    if (hud::ClubPopUpManager* popUp = _clubPopUpManager.Get())
        popUp->OnClubWasChanged.Unsubscribe(_clubChangedHandle);
    // Cleared even when the popup manager is gone, so that a later SubscribeClubChange is not
    // blocked by a stale handle.
    _clubChangedHandle = 0;
}

// The flag makes repeated calls harmless, so every applied setting can call this without stacking
// handlers.
void PracticeAreaController::SubscribeShotDeletion()
{
    if (_shotDeletionSubscribed)
        return;
    _shotDeletionSubscribed = true;
    // Kept as a member because the same delegate must be handed to -= when unsubscribing.
    _onShotWasDeleted = [this] { UpdateGeneralPerfomance(); };
    data::SessionAndActivityManager::Instance().OnShotWasDeleted += _onShotWasDeleted;
}

// Called by both ShutDown and the destructor; the flag turns the second call into a no-op.
void PracticeAreaController::UnsubscribeShotDeletion()
{
    if (!_shotDeletionSubscribed)
        return;
    _shotDeletionSubscribed = false;
    data::SessionAndActivityManager::Instance().OnShotWasDeleted -= _onShotWasDeleted;
}

bool PracticeAreaController::IsUserLoggedIn() { return accounts::LoginManager::IsUserLoggedIn(); }

} // namespace games
