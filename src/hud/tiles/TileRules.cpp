/*
 * Holds the stateless rules behind the numeric tiles: a table row per kind gives name, decimals,
 * sign and unit key, and the functions turn a flight into a value, a text, an arrow or a
 * statistic. Values are converted to the user's units first, so averages and deviations come out
 * in those units too. Average builds on ValuesOf and RoundForKind, while StandardDeviation works
 * on any list of numbers and leaves the rounding to its caller.
 */
#include "hud/tiles/TileRules.h"

#include "app/core/ExtensionsMethods.h"
#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "simulation/flight/TFlightData.h"

#include <array>
#include <cmath>

namespace hud::TileRules
{

namespace
{

// `name` goes into localisation keys and video paths, so changing one also means changing those
// resources.
struct KindRow
{
    DisplayType type;
    std::string_view name;
    int decimals;
    bool isSigned;
    std::string_view unitKey;
};

// Row uses the enum value as an index, so the rows must stand in the order of DisplayType. A new
// kind needs its row at the matching place.
constexpr std::array kKinds{
    KindRow{DisplayType::LaunchAngle, "LaunchAngle", 0, false, ""},
    KindRow{DisplayType::BackSpin, "BackSpin", 0, false, ""},
    KindRow{DisplayType::DescentAngle, "DescentAngle", 0, false, ""},
    KindRow{DisplayType::MaxHeight, "MaxHeight", 0, false, "Units_MetersAbbr"},
    KindRow{DisplayType::SmashFactor, "SmashFactor", 2, false, ""},
    KindRow{DisplayType::BallSpeed, "BallSpeed", 0, false, "Units_KPH"},
    KindRow{DisplayType::ClubSpeed, "ClubSpeed", 0, false, "Units_KPH"},
    KindRow{DisplayType::SideAngle, "SideAngle", 0, true, "Practice_Deg2"},
    KindRow{DisplayType::SideSpin, "SideSpin", 0, true, "Practice_Rpm2"},
    KindRow{DisplayType::ClubPath, "ClubPath", 1, true, "Practice_Deg2"},
    KindRow{DisplayType::FaceToPath, "FaceToPath", 1, true, "Practice_Deg2"},
    KindRow{DisplayType::FaceToTarget, "FaceToTarget", 1, true, "Practice_Deg2"},
    KindRow{DisplayType::ShotScore, "ShotScore", 0, false, "Practice_ShotScore"},
    KindRow{DisplayType::ShotRemaining, "ShotRemaining", 0, false, "Practice_ShotRemaining"},
    KindRow{DisplayType::TotalSpin, "TotalSpin", 0, false, ""},
    KindRow{DisplayType::SpinAxis, "SpinAxis", 0, true, "Practice_Deg2"},
};

// A value beyond the table falls back to the first row, launch angle, so callers get a valid
// reference.
const KindRow& Row(DisplayType type)
{
    const auto index = static_cast<std::size_t>(type);
    return index < kKinds.size() ? kKinds[index] : kKinds[0];
}

// These kinds give an empty list in ValuesOf and 0 in Average. New kinds have an average unless
// they are listed here.
bool HasAverage(DisplayType type)
{
    switch (type)
    {
    case DisplayType::LaunchAngle:
    case DisplayType::BackSpin:
    case DisplayType::DescentAngle:
    case DisplayType::ShotRemaining:
    case DisplayType::TotalSpin:
        return false;
    default:
        return true;
    }
}

} // namespace

std::string_view KindName(DisplayType type) { return Row(type).name; }
int Decimals(DisplayType type) { return Row(type).decimals; }
bool IsSigned(DisplayType type) { return Row(type).isSigned; }
std::string_view UnitKey(DisplayType type) { return Row(type).unitKey; }

std::optional<DisplayType> HelpTopic(DisplayType type, bool wideTile)
{
    if (wideTile)
    {
        if (type == DisplayType::LaunchAngle || type == DisplayType::BackSpin || type == DisplayType::DescentAngle)
            return type;
        return std::nullopt;
    }
    // Shots remaining has no topic of its own and opens the one of the shot score.
    if (type == DisplayType::ShotScore || type == DisplayType::ShotRemaining)
        return DisplayType::ShotScore;
    // In the table's order, 3 to 11 run from max height to face to target. The bounds depend on
    // the numeric enum values, so inserting a kind in between shifts them.
    const auto value = static_cast<int>(type);
    if (value >= 3 && value <= 11)
        return type;
    return std::nullopt;
}

// Height and the two speeds pass through unit conversion, the rest come straight from the flight.
// Shots remaining is not part of a flight and gives 0.
float ValueOf(const simulation::TFlightData& f, DisplayType type)
{
    const app::UnitsConverter& units = app::UnitsConverter::Instance();
    switch (type)
    {
    case DisplayType::LaunchAngle:
        return f.launchAngle;
    case DisplayType::BackSpin:
        return f.backSpin;
    case DisplayType::DescentAngle:
        return f.descentAngle;
    case DisplayType::MaxHeight:
        return units.GetDistance(f.maxHeight);
    case DisplayType::SmashFactor:
        return f.smashFactor;
    case DisplayType::BallSpeed:
        return app::ExtensionsMethods::GetSpeed(f.totalSpeedMPH);
    case DisplayType::ClubSpeed:
        return app::ExtensionsMethods::GetSpeed(f.clubSpeed);
    case DisplayType::SideAngle:
        return f.side;
    case DisplayType::SideSpin:
        return f.sideSpin;
    case DisplayType::ClubPath:
        return f.clubPath;
    case DisplayType::FaceToPath:
        return f.faceToPath;
    case DisplayType::FaceToTarget:
        return f.faceToTarget;
    case DisplayType::ShotScore:
        return f.shotScore;
    case DisplayType::ShotRemaining:
        return 0.0f;
    case DisplayType::TotalSpin:
        return f.totalSpin;
    case DisplayType::SpinAxis:
        return f.spinAxis;
    }
    return 0.0f;
}

// The sign is dropped because SignArrow carries it: -3.46 with one decimal gives "3.5". Decimals
// other than 1 and 2 are written as a whole number.
std::string ValueText(float value, int decimals)
{
    const float magnitude = std::fabs(engine::rounding::RoundHalfEven(value, decimals));
    switch (decimals)
    {
    case 1:
        return engine::Format("{0:F1}", magnitude);
    case 2:
        return engine::Format("{0:F2}", magnitude);
    default:
        return engine::Format("{0:F0}", magnitude);
    }
}

// The sign is taken after rounding, so it agrees with the number shown: -0.04 with one decimal
// reads "0.0" and gets no arrow.
std::string_view SignArrow(float value, int decimals)
{
    const float rounded = engine::rounding::RoundHalfEven(value, decimals);
    if (rounded < 0.0f)
        return kArrowNegative;
    if (rounded > 0.0f)
        return kArrowPositive;
    return {};
}

std::string_view ArrowText(DisplayType type, float value)
{
    if (type == DisplayType::ShotRemaining)
        return kArrowRemaining;
    return IsSigned(type) ? SignArrow(value, Decimals(type)) : std::string_view{};
}

// These places repeat the decimals column of the table, so a change there must be made here as
// well.
float RoundForKind(float value, DisplayType type)
{
    if (type == DisplayType::SmashFactor)
        return engine::rounding::RoundHalfEven(value, 2);
    if (type == DisplayType::ClubPath || type == DisplayType::FaceToPath || type == DisplayType::FaceToTarget)
        return engine::rounding::RoundHalfEven(value, 1);
    return engine::rounding::RoundHalfEven(value, 0);
}

std::vector<float> ValuesOf(std::span<const simulation::TFlightData* const> flights, DisplayType type)
{
    std::vector<float> values;
    if (!HasAverage(type))
        return values;
    values.reserve(flights.size());
    for (const simulation::TFlightData* flight : flights)
    {
        if (flight == nullptr)
            continue;
        const float value = ValueOf(*flight, type);
        // A shot score of zero is left out, so it neither lowers the average nor widens the
        // deviation.
        if (type == DisplayType::ShotScore && value == 0.0f)
            continue;
        values.push_back(value);
    }
    return values;
}

float Average(std::span<const simulation::TFlightData* const> flights, std::int32_t shownShotId, DisplayType type)
{
    if (!HasAverage(type))
        return 0.0f;
    // The last match decides: with the ids 5, 6, 6, 7 and 6 as the shown shot, count becomes 3. An
    // id that is not in the list leaves it at 0, and the average is then 0.
    std::size_t count = 0;
    for (std::size_t i = 0; i < flights.size(); ++i)
        if (flights[i] != nullptr && flights[i]->esnShotId == shownShotId)
            count = i + 1;
    const std::vector<float> values = ValuesOf(flights.first(count), type);
    if (values.empty())
        return 0.0f;
    // Summing in double keeps small values from being lost when the list is long.
    double sum = 0.0;
    for (const float value : values)
        sum += value;
    return RoundForKind(static_cast<float>(sum / static_cast<double>(values.size())), type);
}

// Divides by the number of values, not by one less: 2 and 4 have the mean 3 and the deviation 1,
// and a single value gives 0.
float StandardDeviation(std::span<const float> values)
{
    if (values.empty())
        return 0.0f;
    double mean = 0.0;
    for (const float value : values)
        mean += value;
    mean /= static_cast<double>(values.size());
    double squares = 0.0;
    for (const float value : values)
        squares += (value - mean) * (value - mean);
    return static_cast<float>(std::sqrt(squares / static_cast<double>(values.size())));
}

} // namespace hud::TileRules
