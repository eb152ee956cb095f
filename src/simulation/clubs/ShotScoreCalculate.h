#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace simulation
{

class FlightsModel;
class ShotScoreContext;
class ShotsDataLoad;
class TFlightData;

/// Rates shots: drives by their net distance against the driver bands, every other club by how
/// close the ball finished to the player's target distance against the proximity zones of that
/// target. Keeps the guest's per-club totals and targets; a logged-in player's live in
/// `ShotsDataLoad`. Main thread only.
///
/// Distances are in the player's distance unit. The "total" of a shot is its carry and its roll,
/// each converted and rounded to a whole number (halves to even), added.
class ShotScoreCalculate
{
  public:
    /// Counted shots a club needs before it has a target distance.
    static constexpr int kShotsForTarget = 20;
    static constexpr std::string_view pathShotZoneNonDriver = "ShotZoneData/ShotZoneDataNonDriver";
    static constexpr std::string_view pathShotZoneForDriver = "ShotZoneData/ShotZoneDataForDriver";

    /// The process's instance, wired to the application's context and player data; loads both
    /// tables from the resources on first use.
    [[nodiscard]] static ShotScoreCalculate& GetInstance();

    /// An instance without tables; `LoadTables` fills them. `playerData` may be set later.
    explicit ShotScoreCalculate(ShotScoreContext& context, ShotsDataLoad* playerData = nullptr);
    ShotScoreCalculate(const ShotScoreCalculate&) = delete;
    ShotScoreCalculate& operator=(const ShotScoreCalculate&) = delete;

    void SetPlayerData(ShotsDataLoad* playerData) { _playerData = playerData; }
    void SetFlightDataStorage(FlightsModel* flightDataStorage) { _flightDataStorage = flightDataStorage; }

    /// Reads both tables from a resources folder (the non-driver one first). A table that is
    /// missing or has a line that is not a complete row is logged and left empty; an empty last
    /// line (a file ending in a line feed) is fine.
    void LoadTables(const std::filesystem::path& resourcesRoot);
    /// Parses the non-driver table's text; false (logged, table left empty) when a line is broken.
    bool LoadNonDriverTable(std::string_view text);
    /// Parses the driver table's text; false (logged, table left empty) when a line is broken.
    bool LoadDriverTable(std::string_view text);

    /// The score of the latest calculation.
    [[nodiscard]] float GetShotScore() const { return ShotScoreValue; }

    /// Driver bands: the first band with lower <= net distance <= upper sets the score.
    /// No matching band keeps the previous score.
    void CalculateShotScoreForDriver(float netDistance);
    /// Score of a non-driver shot; a guest's shot is also collected towards the club's target.
    void CalculateShotScoreNonDriver(const TFlightData& flightData);
    /// Proximity score of the shot against a target distance. No zone limit that matches keeps the
    /// previous score; a target without a table row is logged and keeps it too.
    void CaculateShotScoreByExpectedDistance(double expectedDistance, const TFlightData& flightData);

    /// Refreshes both displays for a guest's club.
    void SetDisplayUnderTwentyShotAsGuest(const std::string& clubTypeId);
    /// Works out the guest's target of a club from its collected totals (the longest are taken out
    /// of the list) and keeps it.
    double CalculateTargetDistanceAsGuest(const std::string& clubTypeId);
    /// Without `isRemove` the guest display; with it the club's target and totals are dropped and
    /// the totals rebuilt from the session's counted, not deleted flights of that club.
    void UpdateTargetDistance(const std::string& clubTypeId, bool isRemove);
    /// Drops the guest's totals of the club.
    void UpdateTotalDistance(const std::string& clubTypeId);
    /// Drops every guest total and target.
    void ClearDictionary();

    /// Population standard deviation; 0 for an empty sequence.
    [[nodiscard]] static double StandardDeviation(std::span<const double> sequence);
    /// Takes the longest totals out of the list, one occurrence at a time: one when fewer than 4
    /// were collected, otherwise half the count (rounded down).
    [[nodiscard]] static std::vector<double> TakeLongestTotals(std::vector<double>& collected);
    /// Mean plus population standard deviation, rounded to a whole number, halves to even; 0 when empty.
    [[nodiscard]] static double TargetFromTotals(std::span<const double> totals);

    /// The total of a shot (see the class comment).
    [[nodiscard]] double TotalOfShot(const TFlightData& flightData) const;

    [[nodiscard]] const std::vector<std::int32_t>& ShotScores() const { return shotScores; }
    [[nodiscard]] const std::map<int, std::vector<float>>& ShotZonesMap() const { return shotZonesMap; }
    [[nodiscard]] const std::vector<float>& NetDistanceHightList() const { return netDistanceHightList; }
    [[nodiscard]] const std::vector<float>& NetDistanceLowList() const { return netDistanceLowList; }
    [[nodiscard]] const std::map<std::string, std::vector<double>>& TotalDistanceAsGuest() const
    {
        return totalDistanceAsGuestDict;
    }
    [[nodiscard]] const std::map<std::string, double>& TargetDistanceAsGuest() const
    {
        return targetDistanceAsGuestDict;
    }

  private:
    void ScoreGuestShot(const std::string& clubId, const TFlightData& flightData);
    void ShowScoreWithTarget(double target);
    void ShowRemaining(int remaining);

    ShotScoreContext& _context;
    ShotsDataLoad* _playerData = nullptr;
    FlightsModel* _flightDataStorage = nullptr;

    float ShotScoreValue = 0.0f;
    std::vector<std::int32_t> shotScores;
    std::map<int, std::vector<float>> shotZonesMap;
    std::vector<float> netDistanceHightList;
    std::vector<float> netDistanceLowList;
    std::map<std::string, std::vector<double>> totalDistanceAsGuestDict;
    std::map<std::string, double> targetDistanceAsGuestDict;
};

} // namespace simulation
