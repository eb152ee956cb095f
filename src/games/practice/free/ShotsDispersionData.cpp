/*
 * Fits an ellipse around one club's shots, once for their total points and once for their carry
 * points. Adding or removing a shot only clears _isCalculated; the next getter then runs
 * Calculate. That averages the points, takes the two shots farthest apart as the ends of the long
 * axis, and lets the remaining shots decide the half-width b across it. Results stay cached until
 * the list changes again.
 */
#include "games/practice/free/ShotsDispersionData.h"

#include "simulation/flight/TFlightData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace games
{

namespace
{

engine::Vector2 TotalPoint(const simulation::TFlightData& flight) { return {flight.totalPosX, flight.totalPosY}; }

engine::Vector2 CarryPoint(const simulation::TFlightData& flight) { return {flight.carryPosX, flight.carryPosY}; }

struct FarthestPair
{
    float distance = 0.0f;
    int index1 = 0;
    int index2 = 0;
};

// Groups up to this size are measured pair by pair; larger ones only among their outline's points.
constexpr std::size_t kAllPairsLimit = 512;

// The points that can belong to a farthest pair: the corners of the group's convex outline (a pair
// at the greatest distance always joins two corners), each as the first shot lying exactly on it.
// The first pair found among these is the first one found among all shots, since a pair of copies
// of two corners is never found before the pair of their first shots. Indices ascend.
std::vector<int> OutlineCorners(const std::vector<engine::Vector2>& points)
{
    std::vector<int> order(points.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    const auto at = [&points](int i) { return points[static_cast<std::size_t>(i)]; };
    std::sort(order.begin(), order.end(),
              [&at](int a, int b)
              {
                  const engine::Vector2 pa = at(a), pb = at(b);
                  // The index breaks ties, so copies of a point sort in shot order and the order
                  // does not depend on how std::sort treats equals.
                  return pa.x != pb.x ? pa.x < pb.x : (pa.y != pb.y ? pa.y < pb.y : a < b);
              });
    const auto cross = [&at](int o, int a, int b)
    {
        const engine::Vector2 po = at(o), pa = at(a), pb = at(b);
        // Positive when the path from o over a to b turns left, zero when the three are in line.
        // The products are taken in double, which holds the product of two floats exactly.
        return static_cast<double>(pa.x - po.x) * (pb.y - po.y) - static_cast<double>(pa.y - po.y) * (pb.x - po.x);
    };
    // Monotone chain: the lower, then the upper outline, dropping points on a straight stretch.
    std::vector<int> hull;
    hull.reserve(order.size() + 1);
    for (int pass = 0; pass < 2; ++pass)
    {
        // The second pass may only drop points it added itself, so the finished lower outline
        // stays whole.
        const std::size_t floor = hull.size();
        for (std::size_t k = 0; k < order.size(); ++k)
        {
            const int i = pass == 0 ? order[k] : order[order.size() - 1 - k];
            while (hull.size() >= floor + 2 && cross(hull[hull.size() - 2], hull.back(), i) <= 0.0)
                hull.pop_back();
            hull.push_back(i);
        }
        hull.pop_back(); // each outline's last point starts the other one
    }
    std::vector<engine::Vector2> corners;
    for (const int i : hull)
        corners.push_back(at(i));
    std::vector<int> candidates;
    for (std::size_t i = 0; i < points.size() && !corners.empty(); ++i)
        for (std::size_t c = 0; c < corners.size(); ++c)
            if (points[i].x == corners[c].x && points[i].y == corners[c].y)
            {
                candidates.push_back(static_cast<int>(i));
                // A corner is used up by its first match, so a later copy of the same point does
                // not match it again.
                corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(c));
                break;
            }
    return candidates;
}

// The two shots farthest apart around `mean`; the first pair found wins a tie. The points are
// read once, each pair is measured once (a pair measures the same both ways round), and a root is
// taken only for a pair not shorter than the best so far. A large group is measured among its
// outline's corners only, so thousands of shots cost well under a millisecond.
template <typename PointOf>
FarthestPair FindFarthestPair(const std::vector<ShotsDispersionData::FlightPtr>& shots, PointOf pointOf,
                              engine::Vector2 mean)
{
    std::vector<engine::Vector2> points;
    points.reserve(shots.size());
    // Subtracting the same mean from every point leaves the distances as they were, apart from
    // rounding.
    for (const ShotsDispersionData::FlightPtr& shot : shots)
        points.push_back(pointOf(*shot) - mean);
    std::vector<int> indices;
    if (points.size() > kAllPairsLimit)
        indices = OutlineCorners(points);
    else
        for (std::size_t i = 0; i < points.size(); ++i)
            indices.push_back(static_cast<int>(i));
    FarthestPair farthest;
    float farthestSquared = 0.0f;
    for (std::size_t m = 0; m < indices.size(); ++m)
    {
        const int i = indices[m];
        const engine::Vector2 a = points[static_cast<std::size_t>(i)];
        for (std::size_t n = m + 1; n < indices.size(); ++n)
        {
            const int j = indices[n];
            const float squared = (a - points[static_cast<std::size_t>(j)]).SqrMagnitude();
            // Points that coincide do not form a pair. For (0, 0), (3, 4) and (0, 5), the first
            // two pairs both measure 25 squared; the second root, 5, is not greater than the
            // stored 5, so the first pair stays.
            if (squared < farthestSquared || squared <= 0.0f)
                continue;
            const float distance = engine::Mathf::Sqrt(squared);
            if (distance > farthest.distance)
            {
                farthest = {distance, i, j};
                farthestSquared = squared;
            }
        }
    }
    return farthest;
}

} // namespace

void ShotsDispersionData::AddShot(FlightPtr flight)
{
    _shotList.push_back(std::move(flight));
    _isCalculated = false;
}

// Matches by address, not by content. A flight that is not in this set leaves the cached result
// valid.
void ShotsDispersionData::RemoveShot(const simulation::TFlightData* flight)
{
    const auto found =
        std::find_if(_shotList.begin(), _shotList.end(), [&](const FlightPtr& shot) { return shot.get() == flight; });
    if (found == _shotList.end())
        return;
    _shotList.erase(found);
    _isCalculated = false;
}

void ShotsDispersionData::RemoveShotAt(int index)
{
    if (index < 0 || index >= ShotsCount())
        return;
    _shotList.erase(_shotList.begin() + index);
    _isCalculated = false;
}

void ShotsDispersionData::Clear()
{
    _shotList.clear();
    _isCalculated = false;
}

simulation::ClubInfo ShotsDispersionData::GetClub() const
{
    return _shotList.empty() || !_shotList.front() ? simulation::ClubInfo{} : _shotList.front()->ClubInfo;
}

void ShotsDispersionData::CheckCalculated()
{
    if (!_isCalculated)
        Calculate();
}

// Gives the tilt of the line through the vector, from 0 to 180 degrees, because an ellipse's axis
// has no front or back. (1, 1) gives 45, (-1, -1) gives 180 - 135 = 45, and (1, -1) gives 180 - 45
// = 135.
float ShotsDispersionData::CalculateAngle(engine::Vector2 direction)
{
    const float length = direction.Magnitude();
    if (length < 0.00001f)
        return 0.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    const float cosine = std::clamp(direction.x / length, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * (180.0f / std::numbers::pi_v<float>);
    return direction.y < 0.0f ? 180.0f - angle : angle;
}

// Turns the point into the ellipse's own axes, u along the long one in units of a and v across it,
// then solves u*u + v*v / (b*b) = 1 for b. With a = 10 and angle 0, a point (6, 4) from the centre
// gives u = 0.6, v = 4 and b = sqrt(16 / 0.64) = 5. A point level with the axis end or beyond it
// gives infinity or NaN, which the caller has to filter out.
float ShotsDispersionData::CalcEllipseB(engine::Vector2 point, engine::Vector2 centre, float a, float angleRadians)
{
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    const float u = (dx * std::cos(angleRadians) + dy * std::sin(angleRadians)) / a;
    const float v = dy * std::cos(angleRadians) - dx * std::sin(angleRadians);
    return std::sqrt(v * v / (1.0f - u * u));
}

void ShotsDispersionData::CalculateDispersionEllipse(bool total, int index1, int index2, float farthest,
                                                     engine::Vector2 mean, Ellipse& out) const
{
    const auto pointOf = [&](int index)
    {
        const simulation::TFlightData& flight = *_shotList[static_cast<std::size_t>(index)];
        return total ? TotalPoint(flight) : CarryPoint(flight);
    };
    const engine::Vector2 p1 = pointOf(index1);
    const engine::Vector2 p2 = pointOf(index2);
    out.a = farthest / 2.0f;
    out.centre = p1 + (p2 - p1) / 2.0f;
    const float rawAngle = CalculateAngle(p2 - p1);
    // Reverses the sense of rotation, so 30 becomes 330. theta below keeps the raw angle, since
    // CalcEllipseB works in the points' own axes.
    out.angle = 360.0f - rawAngle;
    const float theta = rawAngle * (std::numbers::pi_v<float> / 180.0f);
    float best = std::numeric_limits<float>::lowest();
    bool found = false;
    for (int i = 0; i < ShotsCount(); ++i)
    {
        if (i == index1 || i == index2)
            continue;
        const float b = CalcEllipseB(pointOf(i) - mean, out.centre - mean, out.a, theta);
        if (!std::isfinite(b))
            continue;
        // The largest b wins, since a smaller one would leave the shot that needed it outside.
        // Shots without a finite b do not count; if no other is left, hasB is false and b is 0.
        if (!found || b > best)
            best = b;
        found = true;
    }
    out.hasB = found;
    out.b = found ? best : 0.0f;
}

void ShotsDispersionData::Calculate()
{
    // Two shots would only fix the long axis; b needs a third. The flag stays false on this path,
    // so the next getter tries again.
    if (ShotsCount() < 3)
        return;
    engine::Vector2 totalSum{0.0f, 0.0f};
    engine::Vector2 carrySum{0.0f, 0.0f};
    for (const FlightPtr& flight : _shotList)
    {
        totalSum = totalSum + TotalPoint(*flight);
        carrySum = carrySum + CarryPoint(*flight);
    }
    const auto count = static_cast<float>(ShotsCount());
    _shotsTotalAvgPoint = totalSum / count;
    _shotsCarryAvgPoint = carrySum / count;

    const FarthestPair total = FindFarthestPair(_shotList, TotalPoint, _shotsTotalAvgPoint);
    const FarthestPair carry = FindFarthestPair(_shotList, CarryPoint, _shotsCarryAvgPoint);
    CalculateDispersionEllipse(true, total.index1, total.index2, total.distance, _shotsTotalAvgPoint, _total);
    CalculateDispersionEllipse(false, carry.index1, carry.index2, carry.distance, _shotsCarryAvgPoint, _carry);
    _isCalculated = true;
}

// In each of these getters the comma makes CheckCalculated finish before the field is read.
float ShotsDispersionData::EllipseTotalAYards() { return CheckCalculated(), _total.a; }
float ShotsDispersionData::EllipseCarryAYards() { return CheckCalculated(), _carry.a; }
float ShotsDispersionData::EllipseTotalBYards() { return CheckCalculated(), _total.b; }
float ShotsDispersionData::EllipseCarryBYards() { return CheckCalculated(), _carry.b; }
float ShotsDispersionData::EllipseTotalAngle() { return CheckCalculated(), _total.angle; }
float ShotsDispersionData::EllipseCarryAngle() { return CheckCalculated(), _carry.angle; }
engine::Vector2 ShotsDispersionData::EllipseTotalCenterPoint() { return CheckCalculated(), _total.centre; }
engine::Vector2 ShotsDispersionData::EllipseCarryCenterPoint() { return CheckCalculated(), _carry.centre; }
engine::Vector2 ShotsDispersionData::ShotsTotalAvgPoint() { return CheckCalculated(), _shotsTotalAvgPoint; }
engine::Vector2 ShotsDispersionData::ShotsCarryAvgPoint() { return CheckCalculated(), _shotsCarryAvgPoint; }
// b can exceed a: ends at (0, 0) and (20, 0) with a third shot at (10, 15) give a = 10 and b = 15,
// so the dispersion is 30, not 20.
float ShotsDispersionData::ShotTotalDispersion() { return CheckCalculated(), 2.0f * std::max(_total.a, _total.b); }
float ShotsDispersionData::ShotCarryDispersion() { return CheckCalculated(), 2.0f * std::max(_carry.a, _carry.b); }
bool ShotsDispersionData::HasTotalEllipse() { return CheckCalculated(), _total.hasB; }
bool ShotsDispersionData::HasCarryEllipse() { return CheckCalculated(), _carry.hasB; }

} // namespace games
