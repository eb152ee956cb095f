#pragma once

#include "device/native/MVSWRecords.h"
#include "simulation/game/models/GameTypeModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace device
{

/// The range conditions in force when a shot was recorded.
struct ShotRecorderSettings
{
    ShotRecorderSettings() = default;
    ShotRecorderSettings(bool isLeftHand, std::int32_t grassType, float windDirection, double windSpeed,
                         double humidity, double altitude, double temperature)
        : IsLeftHand(isLeftHand), GrassType(grassType), WindDirection(windDirection), WindSpeed(windSpeed),
          Humidity(humidity), Altitude(altitude), Temperature(temperature)
    {
    }

    bool IsLeftHand = false;
    std::int32_t GrassType = 0; ///< normal 0, soft 1, firm 2, green 3
    float WindDirection = 0.0f; ///< degrees
    double WindSpeed = 0.0;     ///< mph
    double Humidity = 0.0;      ///< percent
    double Altitude = 0.0;
    double Temperature = 0.0; ///< degrees Fahrenheit
};

/// One recorded shot: copies of the device records and the settings.
struct ShotInputRecorderData
{
    MVSWSpeedParamsType SpeedParamsType{};
    MVSWSpinParamsType SpinParamsType{};
    MVSWFlightParamsType FlightParamsType;
    device::ShotRecorderSettings ShotRecorderSettings;
};

/// One recording session: the game played, its local start time and the shots in order.
struct ShotRecorderSessionData
{
    simulation::GAME_RULES_TYPE SessionType = simulation::GAME_RULES_TYPE::None;
    /// ISO 8601 local date-time with its UTC offset ("2024-03-05T14:07:09+01:00").
    std::string DateTime;
    std::vector<ShotInputRecorderData> ShotInputRecorderDatas;
    /// Name of the session's file in the recorder folder, fixed when the session starts.
    std::string FileName;
};

} // namespace device
