/*
 * Keeps the shots of a Wedge Matrix game per club and swing length, and derives averages,
 * dispersion, maxima and a distance order from them. A shot enters through AddShot under the
 * current swing length, goes into both the shot list and the dispersion data, and marks the
 * averages stale; readers of averages call CheckCalculated first, which recomputes them on demand.
 * The game object holds one point per club and applies setup changes, resets and sorting across
 * them.
 */
#include "games/improvement/wedgematrix/WedgeMatrixData.h"

#include "app/settings/UnitsConverter.h"
#include "engine/math/Rounding.h"
#include "games/improvement/common/GamePoints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace games
{

namespace
{

// Both conversions search this one table, so a name written by SwingTypesName is read back by
// ParseSwingTypes.
constexpr std::array<std::pair<std::string_view, SwingTypes>, 4> kSwingNames = {{
    {"OneQuarter", SwingTypes::OneQuarter},
    {"Half", SwingTypes::Half},
    {"ThreeQuarters", SwingTypes::ThreeQuarters},
    {"Full", SwingTypes::Full},
}};

/// A distance in the user's unit, rounded half to even the way the displays show it.
float ShownDistance(float yards)
{
    // Zero decimals with ties going to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    return engine::rounding::RoundHalfEven(app::UnitsConverter::Instance().GetDistance(yards), 0);
}

float DistanceOf(const history::AvgShotsData& averages, bool isTotal)
{
    return isTotal ? averages.carryAvg + averages.rollAvg : averages.carryAvg;
}

} // namespace

std::optional<SwingTypes> ParseSwingTypes(std::string_view name)
{
    for (const auto& [text, value] : kSwingNames)
    {
        if (text == name)
            return value;
    }
    return std::nullopt;
}

std::string_view SwingTypesName(SwingTypes swing)
{
    for (const auto& [text, value] : kSwingNames)
    {
        if (value == swing)
            return text;
    }
    return {};
}

// ---- WedgeMatrixPointSetup -----------------------------------------------------------------------

WedgeMatrixPointSetup::WedgeMatrixPointSetup(simulation::ClubInfo clubInfo, std::vector<SwingTypes> swingTypeList)
    : ClubInfo(std::move(clubInfo)), SwingTypeList(std::move(swingTypeList))
{
    for (const SwingTypes swing : SwingTypeList)
        AddSwingEntry(swing);
}

// try_emplace leaves an existing entry untouched, so a repeated swing length shares one set of
// shots and never wipes it. The three maps must gain their keys together.
void WedgeMatrixPointSetup::AddSwingEntry(SwingTypes swing)
{
    _shotsDic.try_emplace(swing);
    _avgValues.try_emplace(swing);
    _dispersionDatas.try_emplace(swing);
}

SwingTypes WedgeMatrixPointSetup::CurrentSwing() const
{
    // A negative number would turn into a huge unsigned index here, so the single upper-bound test
    // covers both ends.
    const auto index = static_cast<std::size_t>(_currentSwingNumber);
    return index < SwingTypeList.size() ? SwingTypeList[index] : SwingTypes::OneQuarter;
}

SwingTypes WedgeMatrixPointSetup::NextSwing() const
{
    if (SwingTypeList.empty())
        return SwingTypes::OneQuarter;
    const auto next = static_cast<std::size_t>(_currentSwingNumber) + 1;
    return next < SwingTypeList.size() ? SwingTypeList[next] : SwingTypeList.front();
}

// Compares swing lengths, not positions, which amounts to the same thing as long as the list holds
// no duplicates.
bool WedgeMatrixPointSetup::IsLastSwing() const
{
    return !SwingTypeList.empty() && CurrentSwing() == SwingTypeList.back();
}

bool WedgeMatrixPointSetup::SetNextSwing()
{
    if (SwingTypeList.empty() || IsLastSwing())
        return false;
    ++_currentSwingNumber;
    return true;
}

void WedgeMatrixPointSetup::SetCurrentSwing(SwingTypes swing)
{
    auto found = std::find(SwingTypeList.begin(), SwingTypeList.end(), swing);
    if (found == SwingTypeList.end())
    {
        SwingTypeList.push_back(swing);
        AddSwingEntry(swing);
        // push_back may reallocate the list and invalidate the iterator, so it is taken again.
        // With Half and Full in the list, asking for ThreeQuarters appends it and makes index 2
        // current.
        found = std::prev(SwingTypeList.end());
    }
    _currentSwingNumber = static_cast<std::int32_t>(found - SwingTypeList.begin());
}

void WedgeMatrixPointSetup::AddShot(FlightPtr shot)
{
    if (!shot || SwingTypeList.empty())
        return;
    const SwingTypes swing = CurrentSwing();
    // A shot already in the list stops here, before it could be counted a second time in the
    // dispersion data.
    if (!AddShotOnce(_shotsDic[swing], shot))
        return;
    // The pointer is moved only now, because the list above needed it first.
    _dispersionDatas[swing].AddShot(std::move(shot));
    _isCalculated = false;
}

void WedgeMatrixPointSetup::RemoveShot(const simulation::TFlightData* shot)
{
    const auto list = _shotsDic.find(CurrentSwing());
    if (shot == nullptr || list == _shotsDic.end())
        return;
    if (!RemoveHeldShot(list->second, shot))
        return;
    // List and dispersion data have to drop the shot together, or the mean rest point would still
    // include it.
    _dispersionDatas[list->first].RemoveShot(shot);
    _isCalculated = false;
}

int WedgeMatrixPointSetup::ShotsCount() const
{
    const auto list = _shotsDic.find(CurrentSwing());
    return list == _shotsDic.end() ? 0 : static_cast<int>(list->second.size());
}

// Returns a copy of the list, so a caller may remove shots from the point while looping over the
// result.
std::vector<WedgeMatrixPointSetup::FlightPtr> WedgeMatrixPointSetup::GetShots(SwingTypes swing) const
{
    const auto list = _shotsDic.find(swing);
    return list == _shotsDic.end() ? std::vector<FlightPtr>{} : list->second;
}

history::AvgShotsData WedgeMatrixPointSetup::GetAvgData(SwingTypes swing)
{
    CheckCalculated();
    const auto averages = _avgValues.find(swing);
    return averages == _avgValues.end() ? history::AvgShotsData{} : averages->second;
}

// The pointer leads into a std::map, whose nodes stay in place when other swing lengths are added,
// and Reset empties the data without removing the entry.
ShotsDispersionData* WedgeMatrixPointSetup::GetDispersionData(SwingTypes swing)
{
    const auto data = _dispersionDatas.find(swing);
    return data == _dispersionDatas.end() ? nullptr : &data->second;
}

SwingTypes WedgeMatrixPointSetup::GetMaxSwing() const
{
    if (SwingTypeList.empty())
        return SwingTypes::OneQuarter;
    // Depends on the enumerators of SwingTypes being ordered from the shortest swing to the
    // longest.
    return *std::max_element(SwingTypeList.begin(), SwingTypeList.end());
}

float WedgeMatrixPointSetup::MaxAvgDistance(bool isTotal)
{
    CheckCalculated();
    float maximum = 0.0f;
    bool first = true;
    for (const auto& [swing, averages] : _avgValues)
    {
        const float distance = DistanceOf(averages, isTotal);
        // The first entry is taken whatever its value, so the starting 0 is returned only when
        // there are no swing lengths.
        if (first || distance > maximum)
            maximum = distance;
        first = false;
    }
    return maximum;
}

float WedgeMatrixPointSetup::GetMaxShotDistance(bool isTotal) const
{
    // A swing length without shots contributes nothing; a point without any shot gives 0.
    float maximum = 0.0f;
    bool any = false;
    for (const auto& [swing, shots] : _shotsDic)
    {
        for (const FlightPtr& shot : shots)
        {
            // Carry and roll are rounded before they are added, so the sum matches the displayed
            // figures: 10.4 and 5.4 in the user's unit give 10 + 5 = 15, not the 16 that rounding
            // 15.8 would give.
            const float distance = ShownDistance(shot->carry) + (isTotal ? ShownDistance(shot->roll) : 0.0f);
            if (!any || distance > maximum)
                maximum = distance;
            any = true;
        }
    }
    return maximum;
}

WedgeMatrixPointSetup::FlightPtr WedgeMatrixPointSetup::GetRemotenessShot()
{
    CheckCalculated();
    const SwingTypes swing = CurrentSwing();
    const auto list = _shotsDic.find(swing);
    if (list == _shotsDic.end() || list->second.empty())
        return nullptr;
    const engine::Vector2 centre = _dispersionDatas[swing].ShotsTotalAvgPoint();
    FlightPtr farthest;
    // Starting below zero lets a lone shot win although it lies exactly on the mean point, at
    // distance 0. The strict comparison keeps the earlier shot on a tie: distances 3, 5 and 5
    // select the second.
    float farthestDistance = -1.0f;
    for (const FlightPtr& shot : list->second)
    {
        const float distance = std::hypot(shot->totalPosX - centre.x, shot->totalPosY - centre.y);
        if (distance > farthestDistance)
        {
            farthest = shot;
            farthestDistance = distance;
        }
    }
    return farthest;
}

// All swing lengths are replaced in one pass, which is why a single flag can stand for the whole
// point.
void WedgeMatrixPointSetup::CalculateAvgValues()
{
    for (auto& [swing, averages] : _avgValues)
    {
        const auto list = _shotsDic.find(swing);
        averages = list == _shotsDic.end() ? history::AvgShotsData{} : history::AvgShotsData::Get(list->second);
    }
    _isCalculated = true;
}

void WedgeMatrixPointSetup::CheckCalculated()
{
    if (!_isCalculated)
        CalculateAvgValues();
}

// Only the contents of the maps are cleared. Their keys stay, so they still match SwingTypeList
// and the next AddShot finds its entries.
void WedgeMatrixPointSetup::Reset()
{
    for (auto& [swing, shots] : _shotsDic)
        shots.clear();
    for (auto& [swing, data] : _dispersionDatas)
        data.Clear();
    _currentSwingNumber = 0;
    _isCalculated = false;
}

// ---- WedgeMatrixGameData -------------------------------------------------------------------------

WedgeMatrixGameData::WedgeMatrixGameData(std::vector<WedgeMatrixPointSetup> points, engine::DateTime gameStartTime)
    : GameStartTime(gameStartTime), Points(std::move(points))
{
}

// The callback copies the club alone, which is how shots, swing lengths and progress survive a
// change of setup during a game.
bool WedgeMatrixGameData::UpdateSetup(const std::vector<WedgeMatrixPointSetup>& pointSetups)
{
    return UpdatePointsSetup(
        Points, pointSetups,
        [](WedgeMatrixPointSetup& point, const WedgeMatrixPointSetup& setup) { point.ClubInfo = setup.ClubInfo; },
        "Wedge Matrix setup with {0} clubs refused for a game of {1} clubs");
}

void WedgeMatrixGameData::Reset() { ResetPoints(Points, GameStartTime); }

// Each key is computed once before sorting, because GetAvgData may trigger a recalculation.
// Averages of 80, 60 and 80 return the second, first and third point. The pointers become invalid
// when Points is resized or replaced.
std::vector<WedgeMatrixPointSetup*> WedgeMatrixGameData::GetSortedPoints(bool isTotal)
{
    std::vector<std::pair<float, WedgeMatrixPointSetup*>> keyed;
    keyed.reserve(Points.size());
    for (WedgeMatrixPointSetup& point : Points)
        keyed.emplace_back(DistanceOf(point.GetAvgData(point.GetMaxSwing()), isTotal), &point);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<WedgeMatrixPointSetup*> sorted;
    sorted.reserve(keyed.size());
    for (const auto& [key, point] : keyed)
        sorted.push_back(point);
    return sorted;
}

} // namespace games
