/*
 * Carries a club from no data, through a list of collected totals, to a target distance, and
 * updates the two displays on the way. A refresh of a club without totals starts a store query;
 * its answer is merged with the session's counted flights and becomes either a target or a
 * remaining count. After that, new flights are appended one by one until the 20th produces the
 * target. The two per-club maps mark the stage: an entry in the target map ends collecting, and a
 * missing entry in the totals map means the store must be asked first. Guests are handed to their
 * own score object.
 */
#include "simulation/clubs/ShotsDataLoad.h"

#include "app/log/AppLog.h"
#include "app/overlays/UIData.h"
#include "data/ShotFlightDataConverter.h"
#include "engine/format/Culture.h"
#include "engine/format/NumberFormatter.h"
#include "engine/math/Rounding.h"
#include "simulation/clubs/ShotScoreCalculate.h"
#include "simulation/clubs/ShotScoreContext.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace simulation
{

namespace
{

using DisplayType = hud::NumericDisplayControl::DisplayType;
constexpr int kShotsForTarget = ShotScoreCalculate::kShotsForTarget;

// Without a current activity nothing counts, the same as with an activity that excludes shot
// scores.
bool CountsShotScores(const std::optional<data::Activity>& activity)
{
    return activity.has_value() && activity->IsIncludeShotScore;
}

// An exception_ptr can only be inspected by rethrowing it, hence the throw and catch within one
// function. A null pointer logs nothing.
void LogFailure(std::exception_ptr error)
{
    try
    {
        if (error)
            std::rethrow_exception(error);
    }
    catch (const std::exception& exception)
    {
        app::AppLog::LogException(exception);
    }
    catch (...)
    {
        app::AppLog::LogError("The stored shots for the shot score could not be read");
    }
}

} // namespace

ShotsDataLoad& ShotsDataLoad::GetInstance()
{
    // The lambda runs once, when the reference is initialised, so the clear handler is subscribed
    // a single time however often the instance is requested.
    static ShotsDataLoad& instance = []() -> ShotsDataLoad&
    {
        static ShotsDataLoad created(ShotScoreContext::Application());
        // The per-club targets belong to one range session: the next one (maybe of another user)
        // reads them from the store again once the overlays are cleared.
        app::UIData::OnCleared.Subscribe([] { created.ClearDictionary(); });
        return created;
    }();
    return instance;
}

ShotsDataLoad::ShotsDataLoad(ShotScoreContext& context, ShotScoreCalculate* guestScores)
    : _context(context), _guestScores(guestScores)
{
}

double ShotsDataLoad::GetTargetDistanceByClubType(const std::string& clubTypeId) const
{
    const auto target = _targetDistanceDict.find(clubTypeId);
    return target == _targetDistanceDict.end() ? 0.0 : target->second;
}

bool ShotsDataLoad::CheckExistsTargetDistance(const std::string& clubTypeId) const
{
    return _targetDistanceDict.contains(clubTypeId);
}

bool ShotsDataLoad::CheckExistsTotalDistance(const std::string& clubTypeId) const
{
    return _totalDistanceDict.contains(clubTypeId);
}

void ShotsDataLoad::UpdateTargetDistance(const std::string& clubTypeId, bool isRemove)
{
    if (clubTypeId.empty())
        return;
    if (!_context.IsUserLoggedIn())
    {
        // The process's guest object is looked up only when a guest call arrives, not in the
        // constructor.
        ShotScoreCalculate& guestScores = _guestScores != nullptr ? *_guestScores : ShotScoreCalculate::GetInstance();
        guestScores.UpdateTargetDistance(clubTypeId, isRemove);
        return;
    }
    if (!isRemove)
    {
        SettingsDisplayShotScore(clubTypeId, _context.CurrentActivity());
        return;
    }
    // The target panel is reset only if this club really had a target; otherwise it may be showing
    // something this removal has no bearing on.
    if (_targetDistanceDict.erase(clubTypeId) > 0)
        _context.SetTargetDistanceData(0.0f);
    _totalDistanceDict.erase(clubTypeId);
    // A store answer on its way was read before the removal: the next refresh asks again.
    _pendingQueries.erase(clubTypeId);
}

// The order of the checks matters: a target wins over totals, because a club can hold both once
// its target is worked out. The driver comes first and shows a target of 0, so it never reaches
// the query from here.
void ShotsDataLoad::SettingsDisplayShotScore(const std::string& clubTypeId,
                                             const std::optional<data::Activity>& currentActivity)
{
    if (clubTypeId == "DR")
    {
        ShowScoreWithTarget(0.0);
        return;
    }
    if (const auto target = _targetDistanceDict.find(clubTypeId); target != _targetDistanceDict.end())
    {
        ShowScoreWithTarget(target->second);
        return;
    }
    if (!_totalDistanceDict.contains(clubTypeId))
    {
        // The displays stay as they are until the answer is applied, which then updates them
        // itself.
        StartStoredShotsQuery(clubTypeId, currentActivity);
        return;
    }
    if (CountsShotScores(currentActivity))
        UpdateShotRemainning(clubTypeId);
}

void ShotsDataLoad::StartStoredShotsQuery(const std::string& clubTypeId,
                                          const std::optional<data::Activity>& currentActivity)
{
    // One query per club at a time; its answer serves every refresh until it arrives.
    if (_pendingQueries.contains(clubTypeId))
        return;
    app::AppLog::Log("Start Get Shots!");
    // Numbers are not reused, even after the maps are cleared. If query 1 is dropped by a removal
    // and a refresh starts query 2, a late answer 1 finds 2 in the map and is ignored.
    const std::uint64_t query = _nextQuery++;
    _pendingQueries[clubTypeId] = query;
    const std::string activityId = std::to_string(currentActivity ? currentActivity->Id : 0);
    // Only a weak reference goes into the callbacks, so a waiting query does not keep the token
    // alive. The captured `this` may be used only after the lock succeeds.
    const std::weak_ptr<int> alive = _alive;
    ShotScoreContext* context = &_context;

    // The activity is captured by value, so the answer is judged by the activity that was current
    // when the query started.
    auto onShots = [this, alive, context, query, clubTypeId, currentActivity](std::vector<data::Shot> shots)
    {
        // On the worker: only hand the answer over; the maps belong to the main thread.
        const bool posted = context->PostToMainThread(
            [this, alive, query, clubTypeId, currentActivity, shots = std::move(shots)]() mutable
            {
                // The check has to happen inside the posted work, since the object may be
                // destroyed between posting and running.
                if (alive.lock())
                    OnStoredShots(query, std::move(shots), clubTypeId, currentActivity);
            });
        if (!posted)
            app::AppLog::LogError("The stored shots for the shot score arrived without a main thread to take them");
    };
    auto onError = [this, alive, context, query, clubTypeId](std::exception_ptr error)
    {
        LogFailure(error);
        context->PostToMainThread(
            [this, alive, query, clubTypeId]
            {
                if (alive.lock())
                    OnStoredShotsFailed(query, clubTypeId);
            });
    };
    try
    {
        _context.GetShotsCalculateShotScoreAsync(_context.CurrentUserId(), clubTypeId, activityId, std::move(onShots),
                                                 std::move(onError));
    }
    catch (const std::exception& exception)
    {
        // The entry was made before the call; left behind, it would block every later refresh of
        // this club at the check above.
        _pendingQueries.erase(clubTypeId);
        app::AppLog::LogException(exception);
    }
}

void ShotsDataLoad::OnStoredShots(std::uint64_t query, std::vector<data::Shot> shots, const std::string& clubTypeId,
                                  const std::optional<data::Activity>& currentActivity)
{
    const auto pending = _pendingQueries.find(clubTypeId);
    if (pending == _pendingQueries.end() || pending->second != query)
        return;
    // Erased before the shots are applied, so the club no longer counts as loading while its
    // totals are built.
    _pendingQueries.erase(pending);
    SetArrayShotFromDB(std::move(shots), clubTypeId, currentActivity);
    app::AppLog::Log("Done Get Shots!");
}

void ShotsDataLoad::OnStoredShotsFailed(std::uint64_t query, const std::string& clubTypeId)
{
    const auto pending = _pendingQueries.find(clubTypeId);
    // The number is compared here too, so a late failure of an older query cannot cancel a newer
    // one for the same club.
    if (pending != _pendingQueries.end() && pending->second == query)
        _pendingQueries.erase(pending);
}

void ShotsDataLoad::SetArrayShotFromDB(std::vector<data::Shot> shotsListFromDB, const std::string& clubTypeId,
                                       const std::optional<data::Activity>& currentActivity)
{
    // Totals that already exist win. Replacing them would lose the flights appended since they
    // were built.
    if (_totalDistanceDict.contains(clubTypeId))
        return;
    app::AppLog::Log("Asign Shot Data From Query Database!");
    // Replaces the shots of the previous evaluation; the session's flights are then added behind
    // the stored ones.
    _shotsDataListTemp = std::move(shotsListFromDB);
    if (CountsShotScores(currentActivity) && _flightDataStorage != nullptr)
    {
        const data::Converters::ShotFlightDataConverter converter;
        for (const auto& record : _flightDataStorage->RecentFlights())
        {
            const TFlightData& flight = *record;
            if (flight.clubTypeID() == clubTypeId && flight.isIncludeShotScore && flight.dataIsNotDeleted)
            {
                // A detached value: the session's shots only add their distances here.
                data::Shot shot(flight.esnShotId);
                converter.Fill(shot, flight);
                _shotsDataListTemp.push_back(std::move(shot));
            }
        }
    }
    CalculateShotRemainning(clubTypeId);
}

// Works on the shared scratch lists, so the shots must have been put in place first. From 20 shots
// on, the longer half gives the target: 25 shots use the 12 longest. With fewer, all totals are
// kept: 7 shots leave 13 remaining.
void ShotsDataLoad::CalculateShotRemainning(const std::string& clubTypeId)
{
    const data::Converters::ShotFlightDataConverter converter;
    const int count = static_cast<int>(_shotsDataListTemp.size());
    _listDistance.clear();
    if (count >= kShotsForTarget)
    {
        // The order comes from each shot's own TotalDistance, while the list gets the rounded
        // carry plus roll in the user's unit. Shots of equal distance keep their order, stored
        // ones before the session's.
        std::stable_sort(_shotsDataListTemp.begin(), _shotsDataListTemp.end(),
                         [](const data::Shot& a, const data::Shot& b) { return a.TotalDistance > b.TotalDistance; });
        for (int index = 0; index < count / 2; ++index)
            SetTotalDistanceToList(converter.Convert(_shotsDataListTemp[static_cast<std::size_t>(index)]));
        // The club keeps only the totals its target was made from, not one for every shot.
        _totalDistanceDict[clubTypeId] = _listDistance;
        KeepTarget(clubTypeId, _listDistance);
        app::AppLog::Log("Done Calculate Target Distance with shot count >= 20!");
        return;
    }
    for (const data::Shot& shot : _shotsDataListTemp)
        SetTotalDistanceToList(converter.Convert(shot));
    _totalDistanceDict[clubTypeId] = _listDistance;
    // With no shots at all the target panel is left untouched; from one shot on it is set to 0.
    ShowRemaining(kShotsForTarget - count, count > 0);
}

void ShotsDataLoad::UpdateShotRemainning(const std::string& clubTypeId)
{
    const auto totals = _totalDistanceDict.find(clubTypeId);
    // A club with a target is finished, and one without totals has nothing to count from.
    if (totals == _totalDistanceDict.end() || _targetDistanceDict.contains(clubTypeId))
        return;
    const int remaining = kShotsForTarget - static_cast<int>(totals->second.size());
    if (remaining > 0)
        ShowRemaining(remaining, true);
    else if (remaining == 0)
        ShowScoreWithTarget(GetTargetDistanceByClubType(clubTypeId));
}

void ShotsDataLoad::SetTotalDistanceToList(const TFlightData& data)
{
    _listDistance.push_back(_context.TotalOfShot(data));
}

// The club's totals must already be loaded. A shot made while the query is still running is not
// appended here; it can still be picked up from the recent flights when the answer is applied.
void ShotsDataLoad::SetDataToListDistance(const std::string& clubTypeId)
{
    if (!CountsShotScores(_context.CurrentActivity()) || clubTypeId == "DR" ||
        _targetDistanceDict.contains(clubTypeId) || _flightDataStorage == nullptr)
        return;
    const auto totals = _totalDistanceDict.find(clubTypeId);
    if (totals == _totalDistanceDict.end() || totals->second.size() > static_cast<std::size_t>(kShotsForTarget))
        return;
    const TFlightData* flight = _flightDataStorage->GetMostRecentFlight().get();
    if (flight == nullptr)
        return;
    // The running list keeps unrounded distances; stored shots enter it rounded.
    totals->second.push_back(
        static_cast<double>(_context.GetDistance(flight->carry) + _context.GetDistance(flight->roll)));
    const int remaining = kShotsForTarget - static_cast<int>(totals->second.size());
    if (remaining > 0)
    {
        _context.SetSmallControlData(DisplayType::ShotRemaining, remaining);
        return;
    }
    // With 19 totals in the list, this flight makes 20: the ten longest are taken out and give the
    // target, and ten stay behind. From then on the target check at the top ends the call early.
    if (remaining == 0)
        KeepTarget(clubTypeId, CalculateTotalDistance(clubTypeId));
}

std::vector<double> ShotsDataLoad::CalculateTotalDistance(const std::string& clubTypeId)
{
    return ShotScoreCalculate::TakeLongestTotals(_totalDistanceDict[clubTypeId]);
}

double ShotsDataLoad::CalculateTargetDistance(const std::string& clubTypeId, double avg, double std)
{
    // Only the sum is rounded: 180.25 plus 6.25 is 186.5 and becomes 186, the even neighbour.
    const double target = engine::rounding::RoundHalfEven(avg + std);
    _targetDistanceDict[clubTypeId] = target;
    return target;
}

// Totals of 150 and 160 have a mean of 155 and a deviation of 5, so the target is 160. An empty
// list gives 0, which is still stored and so still counts as having a target.
double ShotsDataLoad::KeepTarget(const std::string& clubTypeId, std::span<const double> taken)
{
    double sum = 0.0;
    for (const double value : taken)
        sum += value;
    const double avg = taken.empty() ? 0.0 : sum / static_cast<double>(taken.size());
    const double target = CalculateTargetDistance(clubTypeId, avg, StandardDeviation(taken));
    ShowScoreWithTarget(target);
    return target;
}

// An existing target stays, and so does a pending query, whose answer can then fill the totals
// again.
void ShotsDataLoad::UpdateTotalDistance(const std::string& clubTypeId) { _totalDistanceDict.erase(clubTypeId); }

void ShotsDataLoad::ClearDictionary()
{
    _targetDistanceDict.clear();
    _totalDistanceDict.clear();
    // Forgetting the query numbers is what makes answers still on their way fail the comparison
    // when they arrive.
    _pendingQueries.clear();
    _context.SetTargetDistanceData(0.0f);
}

double ShotsDataLoad::StandardDeviation(std::span<const double> sequence) const
{
    const double deviation = ShotScoreCalculate::StandardDeviation(sequence);
    app::AppLog::Log("Standard deviation" +
                     engine::number_format::Format(deviation, "R", engine::Culture::Invariant()));
    return deviation;
}

void ShotsDataLoad::ShowScoreWithTarget(double target)
{
    _context.SetSmallControlData(DisplayType::ShotScore, 0);
    _context.SetTargetDistanceData(static_cast<float>(target));
}

void ShotsDataLoad::ShowRemaining(int remaining, bool clearTarget)
{
    _context.SetSmallControlData(DisplayType::ShotRemaining, remaining);
    if (clearTarget)
        _context.SetTargetDistanceData(0.0f);
}

} // namespace simulation
