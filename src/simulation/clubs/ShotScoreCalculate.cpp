/*
 * Scores shots against zone tables read from the resources. A driver shot gets the score of the
 * net-distance band it falls in; other shots are scored by how close they finish to the club's
 * target distance. That target comes from stored player data for a logged-in user, while for a
 * guest it is worked out from the first shots with the club. Both paths take their scores from the
 * header of the non-driver table, so driver scoring needs both tables loaded. Guest totals and
 * targets are kept per club id until they are removed or cleared.
 */
#include "simulation/clubs/ShotScoreCalculate.h"

#include "app/log/AppLog.h"
#include "app/overlays/UIData.h"
#include "engine/core/EngineLog.h"
#include "engine/format/Culture.h"
#include "engine/format/NumberFormatter.h"
#include "engine/format/NumberParser.h"
#include "engine/io/FileReader.h"
#include "engine/math/Rounding.h"
#include "engine/resources/Resources.h"
#include "simulation/clubs/ShotScoreContext.h"
#include "simulation/clubs/ShotsDataLoad.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace simulation
{

namespace
{

using DisplayType = hud::NumericDisplayControl::DisplayType;

/// Whole target distances the proximity zones are keyed by.
constexpr int kLowestZoneKey = 25;
// Targets beyond either end use the row at that end, so the table needs rows for both keys.
constexpr int kHighestZoneKey = 276;

std::string Number(double value) { return engine::number_format::Format(value, "R", engine::Culture::Invariant()); }

/// Lines split at line feeds. A file that ends in a line feed has no line after it.
std::vector<std::string_view> Lines(std::string_view text)
{
    // The lines are views into the text, which must outlive them. A carriage return before a line
    // feed stays part of its line.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The condition includes the end position, so an empty text yields one empty line; the
    // non-driver loader then rejects it as a header without scores.
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const auto blank = [](std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; };
    // Drops at most one blank line at the end. A blank line elsewhere is kept and makes its table
    // fail, unless it is the skipped title line of the driver table.
    if (lines.size() > 1 && blank(lines.back()))
        lines.pop_back();
    return lines;
}

// Quotes have no special meaning. "a,,b" gives three fields, the middle one empty, and an empty
// line gives one empty field, so callers may read fields[0] unchecked.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

// The fixed culture makes the decimal point independent of the user's settings; commas have
// already been used up as column separators.
std::optional<float> ParseDecimal(std::string_view field)
{
    return engine::number_parse::ParseFloat(field, engine::Culture::EnUs());
}

void LogBrokenLine(std::string_view table, std::size_t lineIndex)
{
    app::AppLog::LogError(std::string("Shot zone table \"")
                              .append(table)
                              .append("\": line ")
                              .append(std::to_string(lineIndex + 1))
                              .append(" is not a complete row; the table is not used"));
}

/// The table's text: the name as it stands, or with the extension ".csv" or ".txt".
std::optional<std::string> ReadTable(const std::filesystem::path& root, std::string_view name)
{
    for (const char* extension : {"", ".csv", ".txt"})
    {
        const std::filesystem::path file = root / (std::string(name) + extension);
        engine::FileContent content = engine::ReadRegularFile(file, engine::kMaxDataFileBytes);
        // Only a missing file leads on to the next extension. A file that exists but cannot be
        // read ends the search, so another file does not silently take its place.
        if (content.Missing())
            continue;
        if (!content.Ok())
            return std::nullopt;
        // The bytes are a member of a local and not a local themselves, so without the move they
        // would be copied.
        return std::move(content.bytes);
    }
    return std::nullopt;
}

int ZoneKey(double target)
{
    if (target <= kLowestZoneKey)
        return kLowestZoneKey;
    if (target >= kHighestZoneKey)
        return kHighestZoneKey;
    return engine::rounding::RoundHalfEvenToInt(target);
}

} // namespace

ShotScoreCalculate& ShotScoreCalculate::GetInstance()
{
    // The lambda runs once, on the first call, so the tables are loaded and the clear handler is
    // subscribed a single time. The handler can name the static object without capturing it.
    static ShotScoreCalculate& instance = []() -> ShotScoreCalculate&
    {
        static ShotScoreCalculate created(ShotScoreContext::Application());
        created.LoadTables(engine::Resources::Root());
        // The guest's per-club targets belong to one range session: the next one (maybe of
        // another user) starts again when the overlays are cleared.
        app::UIData::OnCleared.Subscribe([] { created.ClearDictionary(); });
        return created;
    }();
    return instance;
}

ShotScoreCalculate::ShotScoreCalculate(ShotScoreContext& context, ShotsDataLoad* playerData)
    : _context(context), _playerData(playerData)
{
}

// The tables are independent, so one that is absent does not stop the other. The loaders' results
// are not needed here because they log the broken line themselves.
void ShotScoreCalculate::LoadTables(const std::filesystem::path& resourcesRoot)
{
    using Loader = bool (ShotScoreCalculate::*)(std::string_view);
    for (const auto& [name, loader] :
         {std::pair<std::string_view, Loader>{pathShotZoneNonDriver, &ShotScoreCalculate::LoadNonDriverTable},
          std::pair<std::string_view, Loader>{pathShotZoneForDriver, &ShotScoreCalculate::LoadDriverTable}})
    {
        const std::optional<std::string> text = ReadTable(resourcesRoot, name);
        if (!text)
        {
            app::AppLog::LogError(std::string("Shot zone table \"").append(name).append("\" is missing"));
            continue;
        }
        (this->*loader)(*text);
    }
}

// The first line holds the scores from its second column on; each later line holds a whole target
// distance and one limit per score. With the header "d,100,90", the row "150,12,20" sets a limit
// of 12 for score 100 and 20 for score 90 at target 150.
bool ShotScoreCalculate::LoadNonDriverTable(std::string_view text)
{
    // The old table goes first and the new one is collected in locals, so a broken line leaves the
    // table empty, not half filled.
    shotScores.clear();
    shotZonesMap.clear();
    const std::vector<std::string_view> lines = Lines(text);
    std::vector<std::int32_t> scores;
    std::map<int, std::vector<float>> zones;
    for (std::size_t index = 0; index < lines.size(); ++index)
    {
        const std::vector<std::string_view> fields = Fields(lines[index]);
        if (index == 0)
        {
            for (std::size_t column = 1; column < fields.size(); ++column)
            {
                const std::optional<int> score = engine::number_parse::ParseInt32(fields[column]);
                // The comma operator logs the line and then returns false.
                if (!score)
                    return LogBrokenLine(pathShotZoneNonDriver, index), false;
                scores.push_back(*score);
            }
            if (scores.empty())
                return LogBrokenLine(pathShotZoneNonDriver, index), false;
            continue;
        }
        const std::optional<int> key = engine::number_parse::ParseInt32(fields[0]);
        // A row must have exactly one limit per score, since limits and scores are paired by
        // column.
        if (!key || fields.size() != scores.size() + 1)
            return LogBrokenLine(pathShotZoneNonDriver, index), false;
        std::vector<float> offlines;
        for (std::size_t column = 1; column < fields.size(); ++column)
        {
            const std::optional<float> limit = ParseDecimal(fields[column]);
            if (!limit)
                return LogBrokenLine(pathShotZoneNonDriver, index), false;
            offlines.push_back(*limit);
        }
        // A repeated distance replaces the earlier row.
        zones[*key] = std::move(offlines);
    }
    shotScores = std::move(scores);
    shotZonesMap = std::move(zones);
    return true;
}

// Each row is a band with its upper limit first and its lower limit second; further columns are
// ignored. Both lists grow together, so one index serves both.
bool ShotScoreCalculate::LoadDriverTable(std::string_view text)
{
    netDistanceHightList.clear();
    netDistanceLowList.clear();
    const std::vector<std::string_view> lines = Lines(text);
    std::vector<float> highs;
    std::vector<float> lows;
    for (std::size_t index = 0; index < lines.size(); ++index)
    {
        if (index == 0)
        {
            // The title line is skipped without being parsed, so a first line holding numbers
            // would be lost as well.
            app::AppLog::Log("Read title column in csv");
            continue;
        }
        const std::vector<std::string_view> fields = Fields(lines[index]);
        const std::optional<float> high = fields.size() >= 2 ? ParseDecimal(fields[0]) : std::nullopt;
        const std::optional<float> low = fields.size() >= 2 ? ParseDecimal(fields[1]) : std::nullopt;
        if (!high || !low)
            return LogBrokenLine(pathShotZoneForDriver, index), false;
        highs.push_back(*high);
        lows.push_back(*low);
    }
    netDistanceHightList = std::move(highs);
    netDistanceLowList = std::move(lows);
    return true;
}

// Both band edges are inclusive and the search stops at the first hit, so a distance on an edge
// shared by two bands belongs to the earlier row.
void ShotScoreCalculate::CalculateShotScoreForDriver(float netDistance)
{
    for (std::size_t band = 0; band < netDistanceHightList.size(); ++band)
    {
        engine::EngineLog::Write(engine::LogLevel::Debug, Number(netDistanceHightList[band]) + "DataDistance");
        if (netDistanceLowList[band] <= netDistance && netDistance <= netDistanceHightList[band])
        {
            // The bands come from one table and the scores from the other, so their counts can
            // differ; this keeps the index inside the score list.
            if (band >= shotScores.size())
            {
                app::AppLog::LogError("Driver band " + std::to_string(band + 1) + " has no score in the zone table");
                return;
            }
            ShotScoreValue = static_cast<float>(shotScores[band]);
            return;
        }
    }
}

// Treats the shot as a right triangle with the total as its long side and the offline distance as
// one leg. With a total of 130 and 50 offline, the forward distance is 120; against a target of
// 120 the miss is 0 and the proximity 50.
void ShotScoreCalculate::CaculateShotScoreByExpectedDistance(double expectedDistance, const TFlightData& flightData)
{
    app::AppLog::Log("-Calculate Shot Score Value-");
    const int key = ZoneKey(expectedDistance);
    const double offline = _context.GetDistance(flightData.offline);
    const double total = TotalOfShot(flightData);
    // The absolute value keeps the root real when the offline distance exceeds the total.
    const double forward = std::sqrt(std::fabs(total * total - offline * offline));
    const double miss = std::fabs(expectedDistance - forward);
    const double proximity = std::sqrt(offline * offline + miss * miss);
    app::AppLog::Log("Proximity value: " + Number(proximity));

    // The lookup is exact, without interpolation, so a whole distance that has no row of its own
    // is only logged.
    const auto row = shotZonesMap.find(key);
    if (row == shotZonesMap.end())
    {
        app::AppLog::LogError("No shot zone row for the target distance " + std::to_string(key));
        return;
    }
    const std::vector<float>& limits = row->second;
    // Columns are tried from left to right and the first limit that holds decides, so the limits
    // of a row have to ascend for the closest zone to win.
    for (std::size_t column = 0; column < limits.size() && column < shotScores.size(); ++column)
    {
        // The limits are compared with three times the proximity: a proximity of 50 needs a limit
        // of at least 150.
        if (proximity * 3.0 <= limits[column])
        {
            ShotScoreValue = static_cast<float>(shotScores[column]);
            app::AppLog::Log("Shot Score Value: " + Number(ShotScoreValue));
            return;
        }
    }
}

void ShotScoreCalculate::CalculateShotScoreNonDriver(const TFlightData& flightData)
{
    const std::string& clubId = flightData.clubTypeID();
    if (_context.IsUserLoggedIn())
    {
        // The shared player data is fetched only when none was passed to the constructor, and only
        // for a logged-in user.
        ShotsDataLoad& playerData = _playerData != nullptr ? *_playerData : ShotsDataLoad::GetInstance();
        const double target = playerData.GetTargetDistanceByClubType(clubId);
        // A target of 0 means there is none for this club, so the shot scores 0 without a table
        // lookup.
        if (target != 0.0)
            CaculateShotScoreByExpectedDistance(target, flightData);
        else
            ShotScoreValue = 0.0f;
        return;
    }
    ScoreGuestShot(clubId, flightData);
}

// A club passes through two stages. Until enough shots are collected, each one scores 0 and the
// display counts down. The shot that completes the set fixes the target, and from then on shots
// are scored against it without being collected.
void ShotScoreCalculate::ScoreGuestShot(const std::string& clubId, const TFlightData& flightData)
{
    if (const auto target = targetDistanceAsGuestDict.find(clubId); target != targetDistanceAsGuestDict.end())
    {
        CaculateShotScoreByExpectedDistance(target->second, flightData);
        return;
    }
    const auto totals = totalDistanceAsGuestDict.find(clubId);
    if (totals == totalDistanceAsGuestDict.end())
    {
        totalDistanceAsGuestDict[clubId] = {TotalOfShot(flightData)};
        ShowRemaining(kShotsForTarget - 1);
        ShotScoreValue = 0.0f;
        return;
    }
    // Added before counting, so the current shot is part of the set and can influence the target
    // it is scored against.
    totals->second.push_back(TotalOfShot(flightData));
    const int count = static_cast<int>(totals->second.size());
    if (count < kShotsForTarget)
    {
        ShotScoreValue = 0.0f;
        ShowRemaining(kShotsForTarget - count);
        return;
    }
    const double target = CalculateTargetDistanceAsGuest(clubId);
    CaculateShotScoreByExpectedDistance(target, flightData);
    ShowScoreWithTarget(target);
}

// Refreshes the display for a club without scoring a shot. It can still fix a target when enough
// totals are waiting, as may happen after UpdateTargetDistance has rebuilt them.
void ShotScoreCalculate::SetDisplayUnderTwentyShotAsGuest(const std::string& clubTypeId)
{
    // The driver is scored by distance bands and has no target, so 0 is shown.
    if (clubTypeId == "DR")
    {
        ShowScoreWithTarget(0.0);
        return;
    }
    if (const auto target = targetDistanceAsGuestDict.find(clubTypeId); target != targetDistanceAsGuestDict.end())
    {
        ShowScoreWithTarget(target->second);
        return;
    }
    const auto totals = totalDistanceAsGuestDict.find(clubTypeId);
    const int collected = totals == totalDistanceAsGuestDict.end() ? 0 : static_cast<int>(totals->second.size());
    // A club without an entry counts as having no shots, so the full number remains.
    const int remaining = kShotsForTarget - collected;
    if (remaining <= 0)
    {
        ShowScoreWithTarget(CalculateTargetDistanceAsGuest(clubTypeId));
        return;
    }
    ShowRemaining(remaining);
}

// Picking the longest totals removes them from the collected list. Both callers look for a stored
// target first, because a second call would work from the shorter shots left over. A club without
// totals gets the target 0.
double ShotScoreCalculate::CalculateTargetDistanceAsGuest(const std::string& clubTypeId)
{
    std::vector<double>& collected = totalDistanceAsGuestDict[clubTypeId];
    const double target = TargetFromTotals(TakeLongestTotals(collected));
    targetDistanceAsGuestDict[clubTypeId] = target;
    return target;
}

// Without removal only the display is refreshed. With removal the target and totals are dropped
// and the totals are rebuilt from the recent flights; the target itself is worked out later, by
// the next shot or display refresh, once enough totals exist.
void ShotScoreCalculate::UpdateTargetDistance(const std::string& clubTypeId, bool isRemove)
{
    if (!isRemove)
    {
        SetDisplayUnderTwentyShotAsGuest(clubTypeId);
        return;
    }
    targetDistanceAsGuestDict.erase(clubTypeId);
    totalDistanceAsGuestDict.erase(clubTypeId);
    // Without a flight store the club simply starts collecting again from nothing.
    if (_flightDataStorage == nullptr)
        return;
    std::vector<double> totals;
    for (const auto& record : _flightDataStorage->RecentFlights())
    {
        const TFlightData& flight = *record;
        // Shots that were deleted or excluded from scoring must not influence the new target.
        if (flight.clubTypeID() == clubTypeId && flight.isIncludeShotScore && flight.dataIsNotDeleted)
            totals.push_back(TotalOfShot(flight));
    }
    totalDistanceAsGuestDict[clubTypeId] = std::move(totals);
}

// Forgets only the collected totals. A target already fixed for the club stays and continues to be
// used.
void ShotScoreCalculate::UpdateTotalDistance(const std::string& clubTypeId)
{
    totalDistanceAsGuestDict.erase(clubTypeId);
}

// Both maps are cleared together; a target left behind would let the next guest skip the
// collecting stage.
void ShotScoreCalculate::ClearDictionary()
{
    totalDistanceAsGuestDict.clear();
    targetDistanceAsGuestDict.clear();
}

// The population form, dividing by the count and not by one less: 200 and 210 give 5. A single
// value gives 0.
double ShotScoreCalculate::StandardDeviation(std::span<const double> sequence)
{
    if (sequence.empty())
        return 0.0;
    double sum = 0.0;
    for (const double value : sequence)
        sum += value;
    const double mean = sum / static_cast<double>(sequence.size());
    double squares = 0.0;
    for (const double value : sequence)
        squares += (value - mean) * (value - mean);
    return std::sqrt(squares / static_cast<double>(sequence.size()));
}

std::vector<double> ShotScoreCalculate::TakeLongestTotals(std::vector<double>& collected)
{
    // Takes the longer half, rounded down, or one total when there are fewer than four: 20 totals
    // give 10, 5 give 2 and 3 give 1. The count is fixed before the loop because erasing shrinks
    // the list.
    const std::size_t count = collected.size() < 4 ? 1 : collected.size() / 2;
    std::vector<double> taken;
    for (std::size_t step = 0; step < count && !collected.empty(); ++step)
    {
        const auto longest = std::max_element(collected.begin(), collected.end());
        taken.push_back(*longest);
        // Removes one occurrence only, so equal totals can each be taken in their turn.
        collected.erase(longest);
    }
    return taken;
}

// The target lies one standard deviation above the mean of the chosen totals: 200 and 210 have
// mean 205 and deviation 5, giving 210. Rounding makes it a whole distance.
double ShotScoreCalculate::TargetFromTotals(std::span<const double> totals)
{
    if (totals.empty())
        return 0.0;
    double sum = 0.0;
    for (const double value : totals)
        sum += value;
    const double mean = sum / static_cast<double>(totals.size());
    return engine::rounding::RoundHalfEven(mean + StandardDeviation(totals));
}

double ShotScoreCalculate::TotalOfShot(const TFlightData& flightData) const { return _context.TotalOfShot(flightData); }

void ShotScoreCalculate::ShowScoreWithTarget(double target)
{
    _context.SetSmallControlData(DisplayType::ShotScore, 0);
    _context.SetTargetDistanceData(static_cast<float>(target));
}

// The target is shown as 0 during the countdown, which also replaces one left on the display by
// another club.
void ShotScoreCalculate::ShowRemaining(int remaining)
{
    _context.SetSmallControlData(DisplayType::ShotRemaining, remaining);
    _context.SetTargetDistanceData(0.0f);
}

} // namespace simulation
