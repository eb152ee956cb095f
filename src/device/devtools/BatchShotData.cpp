#include "device/devtools/BatchShotData.h"

#include "simulation/clubs/Club.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace device
{

namespace
{

std::vector<std::string> Split(std::string_view line, bool atBlanks)
{
    std::vector<std::string> fields;
    std::string current;
    const auto flush = [&]
    {
        if (!current.empty())
            fields.push_back(current);
        current.clear();
    };
    for (const char c : line)
    {
        const bool separator = atBlanks ? std::isspace(static_cast<unsigned char>(c)) != 0 : c == ',';
        if (separator)
            flush();
        else if (atBlanks || !std::isspace(static_cast<unsigned char>(c)))
            current.push_back(c);
    }
    flush();
    return fields;
}

std::optional<float> ParseNumber(const std::string& text)
{
    float value = 0.0f;
    const char* begin = text.data();
    if (!text.empty() && text.front() == '+')
        ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<BatchShotData> BatchShotData::CreateShot(std::string_view line, bool useTotalSpin)
{
    std::vector<std::string> fields = Split(line, true);
    if (fields.size() < 6)
        fields = Split(line, false);
    if (fields.size() < 6)
        return std::nullopt;

    float numbers[5] = {};
    for (int i = 0; i < 5; ++i)
    {
        const auto number = ParseNumber(fields[static_cast<std::size_t>(i) + 1]);
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }

    BatchShotData shot;
    shot.ClubID = fields[0];
    std::transform(shot.ClubID.begin(), shot.ClubID.end(), shot.ClubID.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    shot.ClubLoft = simulation::Club::GetClubLoftFromID(shot.ClubID);
    if (shot.ClubLoft < 0.0f)
        return std::nullopt;
    shot.Speed = numbers[0];
    shot.LaunchAngle = numbers[1];
    shot.LaunchDirection = numbers[2];
    if (useTotalSpin)
    {
        shot.TotalSpin = numbers[3];
        shot.SpinAxis = numbers[4];
        TotalSpinToBackSpin(shot.TotalSpin, shot.SpinAxis, shot.BackSpin, shot.SideSpin);
    }
    else
    {
        shot.BackSpin = numbers[3];
        shot.SideSpin = numbers[4];
        BackSpinToTotalSpin(shot.BackSpin, shot.SideSpin, shot.TotalSpin, shot.SpinAxis);
    }
    return shot;
}

void BatchShotData::BackSpinToTotalSpin(float backSpin, float sideSpin, float& totalSpin, float& spinAxis)
{
    spinAxis = std::atan2(sideSpin, backSpin) * -57.29578f;
    totalSpin = std::sqrt(backSpin * backSpin + sideSpin * sideSpin);
}

void BatchShotData::TotalSpinToBackSpin(float totalSpin, float spinAxis, float& backSpin, float& sideSpin)
{
    const float radians = spinAxis * 0.017453292f;
    backSpin = totalSpin * std::cos(radians);
    sideSpin = totalSpin * std::sin(radians);
}

} // namespace device
