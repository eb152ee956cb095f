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

enum class NumberError
{
    None,
    NotANumber,
    NotFinite,
};

NumberError ParseNumber(const std::string& text, float& value)
{
    const char* begin = text.data();
    const char* last = text.data() + text.size();
    if (!text.empty() && text.front() == '+')
        ++begin;
    const auto [end, error] = std::from_chars(begin, last, value);
    if (end != last || (error != std::errc{} && error != std::errc::result_out_of_range))
        return NumberError::NotANumber;
    if (error == std::errc::result_out_of_range || !std::isfinite(value))
        return NumberError::NotFinite;
    return NumberError::None;
}

/// A field of the row for a message: its start only, control bytes escaped.
std::string Quoted(std::string_view text)
{
    constexpr std::size_t kMaxShown = 40;
    std::string out = "'";
    for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f)
        {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
        else
            out += static_cast<char>(c);
    }
    return out + (text.size() > kMaxShown ? "...'" : "'");
}

constexpr const char* kFieldNames[5] = {"ball speed", "launch angle", "launch direction", "back spin", "side spin"};
constexpr const char* kTotalSpinFieldNames[5] = {"ball speed", "launch angle", "launch direction", "total spin",
                                                 "spin axis"};

} // namespace

std::optional<BatchShotData> BatchShotData::CreateShot(std::string_view line, bool useTotalSpin)
{
    std::string reason;
    return CreateShot(line, useTotalSpin, reason);
}

std::optional<BatchShotData> BatchShotData::CreateShot(std::string_view line, bool useTotalSpin, std::string& reason)
{
    std::vector<std::string> fields = Split(line, true);
    const std::size_t blankFields = fields.size();
    if (fields.size() < 6)
        fields = Split(line, false);
    if (fields.size() < 6)
    {
        // The split that found more fields is the one the row was written for.
        const std::size_t found = std::max(blankFields, fields.size());
        reason = "has " + std::to_string(found) + (found == 1 ? " field" : " fields") +
                 "; a row needs 6: club, ball speed, launch angle, launch direction and two spin values";
        return std::nullopt;
    }

    float numbers[5] = {};
    for (int i = 0; i < 5; ++i)
    {
        const std::string& text = fields[static_cast<std::size_t>(i) + 1];
        const char* name = useTotalSpin ? kTotalSpinFieldNames[i] : kFieldNames[i];
        switch (ParseNumber(text, numbers[i]))
        {
        case NumberError::None:
            break;
        case NumberError::NotANumber:
            reason = std::string("the ") + name + " " + Quoted(text) + " is not a number";
            return std::nullopt;
        case NumberError::NotFinite:
            reason = std::string("the ") + name + " " + Quoted(text) + " is not a finite number";
            return std::nullopt;
        }
    }

    BatchShotData shot;
    shot.ClubID = fields[0];
    std::transform(shot.ClubID.begin(), shot.ClubID.end(), shot.ClubID.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // A club the catalogue does not hold has neither loft nor mass, and the model's club values
    // would come out as zeros that look measured.
    if (simulation::Club::GetClubInfoById(shot.ClubID) == simulation::ClubInfo{})
    {
        reason = "unknown club " + Quoted(shot.ClubID);
        return std::nullopt;
    }
    shot.ClubLoft = simulation::Club::GetClubLoftFromID(shot.ClubID);
    if (shot.ClubLoft < 0.0f)
    {
        reason = "the club " + Quoted(shot.ClubID) + " has a negative loft";
        return std::nullopt;
    }
    shot.Speed = numbers[0];
    if (!(shot.Speed > 0.0f))
    {
        reason = "the ball speed must be above 0 mph, got " + Quoted(fields[1]);
        return std::nullopt;
    }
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
    if (!std::isfinite(shot.BackSpin) || !std::isfinite(shot.SideSpin) || !std::isfinite(shot.TotalSpin) ||
        !std::isfinite(shot.SpinAxis))
    {
        reason = "the spin values give no finite back spin, side spin, total spin and axis";
        return std::nullopt;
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
