#include "games/improvement/bagmapping/BagMappingGameData.h"

#include "app/settings/UnitsConverter.h"
#include "games/improvement/common/GamePoints.h"
#include "simulation/flight/TFlightData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace games
{

BagMappingGameData::BagMappingGameData(std::vector<BagMappingPointSetup> points, float intendedGap,
                                       float gapTolerance, engine::DateTime gameStartTime)
    : Points(std::move(points)), IntendedGap(intendedGap), GapTolerance(gapTolerance), GameStartTime(gameStartTime)
{
}

BagMappingGameData::BagMappingGameData(const BagMappingGameData& other)
    : Points(other.Points), IntendedGap(other.IntendedGap), GapTolerance(other.GapTolerance),
      GameStartTime(other.GameStartTime), _isTotalSelected(other._isTotalSelected)
{
}

BagMappingGameData& BagMappingGameData::operator=(const BagMappingGameData& other)
{
    if (this == &other)
        return *this;
    Points = other.Points;
    IntendedGap = other.IntendedGap;
    GapTolerance = other.GapTolerance;
    GameStartTime = other.GameStartTime;
    _isTotalSelected = other._isTotalSelected;
    // The sorted list points into the old points; it is rebuilt by the next calculation.
    ClearResults();
    _sortedPoints.clear();
    _isCalculated = false;
    return *this;
}

// Moving a vector keeps its elements where they are, so the sorted list stays valid.
BagMappingGameData::BagMappingGameData(BagMappingGameData&& other) noexcept = default;
BagMappingGameData& BagMappingGameData::operator=(BagMappingGameData&& other) noexcept = default;

void BagMappingGameData::SetIsTotalSelected(bool value)
{
    if (value == _isTotalSelected)
        return;
    _isTotalSelected = value;
    _isCalculated = false;
    Calculate();
    OnIsTotalChanged.Invoke();
}

void BagMappingGameData::CheckCalculated()
{
    if (!_isCalculated)
        Calculate();
}

void BagMappingGameData::ClearResults()
{
    _avgCarryGap.reset();
    _avgTotalGap.reset();
    _avgCarryDispersion = _avgTotalDispersion = _avgOffline = 0.0f;
    _avgTendency = _avgSideAngle = 0.0f;
    _avgTendencyString.clear();
    _avgSideAngleString.clear();
}

void BagMappingGameData::Calculate()
{
    if (_isCalculated)
        return;
    // The closest and farthest pairs keep their last values until new ones are found.
    ClearResults();
    if (Points.empty())
    {
        _sortedPoints.clear();
        _isCalculated = true;
        return;
    }

    _sortedPoints.clear();
    for (BagMappingPointSetup& point : Points)
        _sortedPoints.push_back(&point);
    const bool byTotal = _isTotalSelected;
    std::stable_sort(_sortedPoints.begin(), _sortedPoints.end(),
                     [byTotal](BagMappingPointSetup* a, BagMappingPointSetup* b)
                     { return byTotal ? a->AvgTotal() < b->AvgTotal() : a->AvgCarry() < b->AvgCarry(); });

    const std::size_t count = _sortedPoints.size();
    if (count > 1)
    {
        float minGap = std::numeric_limits<float>::max();
        float maxGap = std::numeric_limits<float>::lowest();
        ClubPairGap closest;
        ClubPairGap farthest;
        float prevCarry = 0.0f;
        float prevTotal = 0.0f;
        for (std::size_t k = 0; k < count; ++k)
        {
            BagMappingPointSetup& point = *_sortedPoints[k];
            const bool hasNext = k + 1 < count;
            const float nextCarry = hasNext ? std::abs(point.AvgCarry() - _sortedPoints[k + 1]->AvgCarry()) : 0.0f;
            const float nextTotal = hasNext ? std::abs(point.AvgTotal() - _sortedPoints[k + 1]->AvgTotal()) : 0.0f;
            const bool hasPrev = k > 0;
            point.SetGaps(hasPrev ? prevCarry : 0.0f, hasPrev ? prevTotal : 0.0f, hasPrev, nextCarry, nextTotal,
                          hasNext);
            if (hasPrev)
            {
                const float gap = byTotal ? prevTotal : prevCarry;
                const std::string shorter = _sortedPoints[k - 1]->ClubInfo.ClubName.value_or("");
                const std::string longer = point.ClubInfo.ClubName.value_or("");
                if (gap < minGap)
                {
                    minGap = gap;
                    closest = {shorter, longer, gap};
                }
                if (gap > maxGap)
                {
                    maxGap = gap;
                    farthest = {shorter, longer, gap};
                }
            }
            prevCarry = nextCarry;
            prevTotal = nextTotal;
        }
        _closestGap = closest;
        _farthestGap = farthest;
    }

    float carryGapSum = 0.0f;
    float totalGapSum = 0.0f;
    float totalDispersionSum = 0.0f;
    float carryDispersionSum = 0.0f;
    float sideSpinSum = 0.0f;
    float offlineSum = 0.0f;
    float sideAngleSum = 0.0f;
    for (BagMappingPointSetup& point : Points)
    {
        carryGapSum += point.GAPCarryNextPoint();
        totalGapSum += point.GAPTotalNextPoint();
        totalDispersionSum += point.TotalDispersion();
        carryDispersionSum += point.CarryDispersion();
        sideSpinSum += point.AvgTendency();
        offlineSum += point.AvgOffline();
        sideAngleSum += point.AvgSideAngle();
    }
    const auto pointCount = static_cast<float>(Points.size());
    // One club has no neighbour: its gap means are not available rather than a division by zero.
    if (Points.size() > 1)
    {
        _avgCarryGap = carryGapSum / (pointCount - 1.0f);
        _avgTotalGap = totalGapSum / (pointCount - 1.0f);
    }
    _avgTotalDispersion = totalDispersionSum / pointCount;
    _avgCarryDispersion = carryDispersionSum / pointCount;
    _avgTendency = sideSpinSum / pointCount;
    _avgOffline = offlineSum / pointCount;
    _avgSideAngle = sideAngleSum / pointCount;
    _avgTendencyString = BagMappingPointSetup::GetTendency(_avgTendency, IsLefty());
    _avgSideAngleString = BagMappingPointSetup::GetSideAngleString(_avgSideAngle, IsLefty());
    _isCalculated = true;
}

bool BagMappingGameData::UpdateSetup(std::vector<BagMappingPointSetup> points)
{
    // A game without points takes the new list, so nothing may point into the old one.
    if (Points.empty())
        _sortedPoints.clear();
    if (!UpdatePointsSetup(
            Points, std::move(points),
            [](BagMappingPointSetup& point, const BagMappingPointSetup& setup) { point.ClubInfo = setup.ClubInfo; },
            "Bag Mapping setup update refused: {0} clubs for a game of {1}"))
        return false;
    _isCalculated = false;
    return true;
}

void BagMappingGameData::Reset()
{
    ClearResults();
    ResetPoints(Points, GameStartTime);
    _isCalculated = false;
}

std::optional<float> BagMappingGameData::AvgCarryGAP()
{
    CheckCalculated();
    return _avgCarryGap;
}

std::optional<float> BagMappingGameData::AvgTotalGAP()
{
    CheckCalculated();
    return _avgTotalGap;
}

float BagMappingGameData::AvgCarryDispersion()
{
    CheckCalculated();
    return _avgCarryDispersion;
}

float BagMappingGameData::AvgTotalDispersion()
{
    CheckCalculated();
    return _avgTotalDispersion;
}

float BagMappingGameData::AvgOffline()
{
    CheckCalculated();
    return _avgOffline;
}

bool BagMappingGameData::IsLefty() const
{
    if (Points.empty() || Points.front().Shots().empty())
        return false;
    return Points.front().Shots().front()->ShotFlightData().isLefty;
}

bool BagMappingGameData::IsGapWithinTolerance(float gap) const
{
    const app::UnitsConverter& units = app::UnitsConverter::Instance();
    const float intended = units.GetDistance(IntendedGap);
    const float tolerance = units.GetDistance(GapTolerance);
    return intended - tolerance <= gap && gap <= intended + tolerance;
}

} // namespace games
