#pragma once

#include "engine/core/Event.h"
#include "engine/format/DateTime.h"
#include "games/improvement/bagmapping/BagMappingPointSetup.h"

#include <optional>
#include <string>
#include <vector>

namespace games
{

/// A Bag Mapping game: its clubs (points), the gap the user wants between neighbouring clubs and
/// its tolerance (yards), and the game-wide statistics. The game's results are computed lazily:
/// switching carry/total, `UpdateSetup` and `Reset` mark them stale; changes to single points do
/// not (the game is calculated when its results are shown).
///
/// A copy holds copies of the points (sharing their shots) and is not calculated; subscribers of
/// `OnIsTotalChanged` are not copied.
class BagMappingGameData
{
  public:
    /// The shorter and the longer club of a neighbouring pair and their gap (display unit).
    struct ClubPairGap
    {
        std::string FirstClub;
        std::string SecondClub;
        float GapDistance = 0.0f;
    };

    BagMappingGameData() = default;
    BagMappingGameData(std::vector<BagMappingPointSetup> points, float intendedGap, float gapTolerance,
                       engine::DateTime gameStartTime);
    BagMappingGameData(const BagMappingGameData& other);
    BagMappingGameData& operator=(const BagMappingGameData& other);
    BagMappingGameData(BagMappingGameData&& other) noexcept;
    BagMappingGameData& operator=(BagMappingGameData&& other) noexcept;

    /// In setup order (live) or reading order (history).
    std::vector<BagMappingPointSetup> Points;
    float IntendedGap = 0.0f;
    float GapTolerance = 0.0f;
    engine::DateTime GameStartTime;
    /// Raised after `IsTotalSelected` changed and the game was recalculated.
    engine::Event<> OnIsTotalChanged;

    [[nodiscard]] bool IsTotalSelected() const { return _isTotalSelected; }
    void SetIsTotalSelected(bool value);

    [[nodiscard]] bool IsCalculated() const { return _isCalculated; }
    void CheckCalculated();
    void Calculate();

    /// Copies the clubs of `points` into the points at the same index, keeping their shots. A game
    /// without points takes the list as it is. A shorter list is refused (logged, nothing changed).
    bool UpdateSetup(std::vector<BagMappingPointSetup> points);
    /// Empties every point, starts the game again now.
    void Reset();

    /// The points by ascending average total (or carry); empty before the first calculation.
    /// Never calculates.
    [[nodiscard]] const std::vector<BagMappingPointSetup*>& SortedPoints() const { return _sortedPoints; }

    /// Mean gap between neighbouring clubs (display unit); none with fewer than two clubs.
    [[nodiscard]] std::optional<float> AvgCarryGAP();
    [[nodiscard]] std::optional<float> AvgTotalGAP();
    /// Means over the points, yards.
    [[nodiscard]] float AvgCarryDispersion();
    [[nodiscard]] float AvgTotalDispersion();
    [[nodiscard]] float AvgOffline();
    /// Never calculate.
    [[nodiscard]] float AvgTendency() const { return _avgTendency; }
    [[nodiscard]] float AvgSideAngle() const { return _avgSideAngle; }
    [[nodiscard]] const std::string& AvgTendencyString() const { return _avgTendencyString; }
    [[nodiscard]] const std::string& AvgSideAngleString() const { return _avgSideAngleString; }
    [[nodiscard]] ClubPairGap ClosestGap() const { return _closestGap.value_or(ClubPairGap{}); }
    [[nodiscard]] ClubPairGap FarthestGap() const { return _farthestGap.value_or(ClubPairGap{}); }

    /// The handedness of the first shot of the first point; false when there is none.
    [[nodiscard]] bool IsLefty() const;

    /// Whether a gap in the display unit lies within the intended gap plus or minus the
    /// tolerance, both converted to the display unit; the bounds count as within.
    [[nodiscard]] bool IsGapWithinTolerance(float gap) const;

  private:
    void ClearResults();

    bool _isTotalSelected = false;
    bool _isCalculated = false;
    std::vector<BagMappingPointSetup*> _sortedPoints;
    std::optional<float> _avgCarryGap;
    std::optional<float> _avgTotalGap;
    float _avgCarryDispersion = 0.0f;
    float _avgTotalDispersion = 0.0f;
    float _avgOffline = 0.0f;
    float _avgTendency = 0.0f;
    float _avgSideAngle = 0.0f;
    std::string _avgTendencyString;
    std::string _avgSideAngleString;
    std::optional<ClubPairGap> _closestGap;
    std::optional<ClubPairGap> _farthestGap;
};

} // namespace games
