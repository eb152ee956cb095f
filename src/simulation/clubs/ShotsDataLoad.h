#pragma once

#include "data/Activity.h"
#include "data/Shot.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace simulation
{

class FlightsModel;
class ShotScoreCalculate;
class ShotScoreContext;
class TFlightData;

/// The logged-in player's per-club shot-score data: the totals collected towards a club's target
/// distance and the targets, started from the player's stored shots. A guest's data lives in
/// `ShotScoreCalculate`, where the guest's calls are passed on.
///
/// Main thread only. The store is asked on a worker thread; its answer is handed back to the main
/// thread's queue and applied there, so the per-club maps are only ever touched on the main
/// thread. An answer that arrives after the club's data was dropped (a removal, a scene change) is
/// not applied.
class ShotsDataLoad
{
  public:
    /// The process's instance, wired to the application's context.
    [[nodiscard]] static ShotsDataLoad& GetInstance();

    /// `guestScores` null means the process's `ShotScoreCalculate`.
    explicit ShotsDataLoad(ShotScoreContext& context, ShotScoreCalculate* guestScores = nullptr);
    ShotsDataLoad(const ShotsDataLoad&) = delete;
    ShotsDataLoad& operator=(const ShotsDataLoad&) = delete;

    void SetFlightDataStorage(FlightsModel* flightDataStorage) { _flightDataStorage = flightDataStorage; }

    /// The club's target distance, or 0 without one.
    [[nodiscard]] double GetTargetDistanceByClubType(const std::string& clubTypeId) const;
    [[nodiscard]] bool CheckExistsTargetDistance(const std::string& clubTypeId) const;
    [[nodiscard]] bool CheckExistsTotalDistance(const std::string& clubTypeId) const;

    /// Entry point of the panels and views: with `isRemove` false the displays are refreshed for the
    /// club (loading its stored shots when it has no data yet); with `isRemove` true the club's
    /// target and totals are dropped. An empty club id does nothing; a guest goes to the guest data.
    void UpdateTargetDistance(const std::string& clubTypeId, bool isRemove);
    void SettingsDisplayShotScore(const std::string& clubTypeId, const std::optional<data::Activity>& currentActivity);
    /// Applies the stored shots of a club that has no totals yet, with this session's counted flights.
    void SetArrayShotFromDB(std::vector<data::Shot> shotsListFromDB, const std::string& clubTypeId,
                            const std::optional<data::Activity>& currentActivity);
    /// Turns the shots being evaluated into the club's totals (and target, from 20 shots).
    void CalculateShotRemainning(const std::string& clubTypeId);
    /// Shows the remaining count of a club that is collecting.
    void UpdateShotRemainning(const std::string& clubTypeId);
    /// Appends the total of a shot to the totals being collected.
    void SetTotalDistanceToList(const TFlightData& data);
    /// After a shot: collects the newest flight's distance for a club that is collecting, and works
    /// out the target at the 20th.
    void SetDataToListDistance(const std::string& clubTypeId);
    /// Takes the longest totals out of the club's list (see `ShotScoreCalculate::TakeLongestTotals`).
    std::vector<double> CalculateTotalDistance(const std::string& clubTypeId);
    /// Keeps avg + std, rounded to a whole number (halves to even), as the club's target; returns it.
    double CalculateTargetDistance(const std::string& clubTypeId, double avg, double std);
    /// Drops the club's totals.
    void UpdateTotalDistance(const std::string& clubTypeId);
    /// Drops every club's data (and any store answer still on its way); the target panel shows 0.
    void ClearDictionary();
    /// Population standard deviation, logged; 0 for an empty sequence.
    double StandardDeviation(std::span<const double> sequence) const;

    [[nodiscard]] const std::map<std::string, std::vector<double>>& TotalDistances() const
    {
        return _totalDistanceDict;
    }
    [[nodiscard]] const std::map<std::string, double>& TargetDistances() const { return _targetDistanceDict; }
    /// Whether a store query for the club is on its way.
    [[nodiscard]] bool IsLoading(const std::string& clubTypeId) const { return _pendingQueries.contains(clubTypeId); }

  private:
    void StartStoredShotsQuery(const std::string& clubTypeId, const std::optional<data::Activity>& currentActivity);
    void OnStoredShots(std::uint64_t query, std::vector<data::Shot> shots, const std::string& clubTypeId,
                       const std::optional<data::Activity>& currentActivity);
    void OnStoredShotsFailed(std::uint64_t query, const std::string& clubTypeId);
    /// Keeps the target from the taken totals and shows it with the score tiles.
    double KeepTarget(const std::string& clubTypeId, std::span<const double> taken);
    void ShowScoreWithTarget(double target);
    void ShowRemaining(int remaining, bool clearTarget);

    ShotScoreContext& _context;
    ShotScoreCalculate* _guestScores = nullptr;
    FlightsModel* _flightDataStorage = nullptr;

    std::map<std::string, double> _targetDistanceDict;
    std::map<std::string, std::vector<double>> _totalDistanceDict;
    std::vector<data::Shot> _shotsDataListTemp;
    std::vector<double> _listDistance;

    /// The store query on its way per club; an answer applies only while its number is still here.
    std::map<std::string, std::uint64_t> _pendingQueries;
    std::uint64_t _nextQuery = 1;
    /// Lets work handed to the main thread find out that this object is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace simulation
