#pragma once

#include "app/core/EnumNames.h"
#include "app/settings/SettingValue.h"
#include "app/settings/SimulationEnumNames.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/flight/WeatherManager.h"
#include "simulation/game/models/GameTypeModel.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace app
{

/// Camera view of the range; the values are stored.
enum class CameraAngles : std::int32_t
{
    FirstPerson = 0,
    Dynamic = 1,
    Downrange = 2,
    FollowBall = 3,
    Degree45 = 4,
};

/// How many tracers the range keeps; the values are stored.
enum class Tracers : std::int32_t
{
    SingleShot = 0,
    Shots5 = 1,
    Shots50 = 2,
};

/// The range settings of one user, shown and changed by the in-game settings screen.
///
/// The model does not clamp: the settings screen keeps `Altitude` in 0..10000 ft and
/// `Temperature` in 0..120 °F before it stores them.
class UserIngameSettings
{
  public:
    /// One camera view per game-rules type: element i belongs to type i + 1.
    static constexpr std::size_t kCameraAngleCount = 7;
    using CameraAngleArray = std::array<SettingValue<CameraAngles>, kCameraAngleCount>;

    /// Every value at its default.
    UserIngameSettings();

    CameraAngleArray CameraAnglesArray;
    SettingValue<Tracers> Tracer = Tracers::SingleShot;
    SettingValue<bool> RangeMarkers = true;
    SettingValue<bool> Centerline = true;
    SettingValue<bool> IsLefty = false;
    SettingValue<bool> IsSpinAxis = false;
    SettingValue<bool> IsTotal = true;
    SettingValue<bool> IsDispersionCircles = false;
    SettingValue<bool> IsDispersionCirclesTotal = true;
    SettingValue<simulation::GrassModel::GrassType> GroundCondition =
        simulation::GrassModel::GrassType::GRASS_TYPE_FIRM;
    SettingValue<simulation::WeatherManager::WindDirection> WindDirection =
        simulation::WeatherManager::WindDirection::NONE;
    SettingValue<simulation::WeatherManager::WindSpeed> WindSpeed = simulation::WeatherManager::WindSpeed::Speed_0;
    SettingValue<simulation::WeatherManager::Humidity> Humidity = simulation::WeatherManager::Humidity::p50;
    /// Feet, whole numbers.
    SettingValue<int> Altitude = 500;
    /// Degrees Fahrenheit, whole numbers.
    SettingValue<int> Temperature = 70;
    SettingValue<float> CameraOffset = 0.5f;
    /// Above 0: the club picker opens on the user's bag tab, otherwise on the club matrix tab.
    int SelectedBag = 0;

    /// The default camera view of each game-rules type.
    [[nodiscard]] static CameraAngleArray DefaultCameraAngles();

    /// Takes over every value of `settings` as new, unblocked settings, the camera views and
    /// `SelectedBag` included. The two objects share nothing afterwards, so edits of a working
    /// copy reach this object only through this call.
    void UpdateSettings(const UserIngameSettings& settings);
    /// A new object with the same values, all unblocked, `SelectedBag` included.
    [[nodiscard]] UserIngameSettings GetCopy() const;
    /// Copies only the blocked flags of `from` onto every setting.
    void CopyBlockings(const UserIngameSettings& from);
    /// The camera view setting of a game-rules type. The challenges (LongDrive, ClosestToPin,
    /// Bullseye) always get a fresh, unblocked FollowBall that is not stored: a change made to it
    /// is lost at the next call. Practice and the improvement modes get their stored element.
    [[nodiscard]] SettingValue<CameraAngles>&
    GetCameraAngleSettingByGameRuleType(simulation::GAME_RULES_TYPE gameRuleType);

  private:
    // What the challenges get from GetCameraAngleSettingByGameRuleType; reset at every call.
    SettingValue<CameraAngles> _challengeCameraAngle = CameraAngles::FollowBall;
};

template <> struct EnumNames<CameraAngles>
{
    static constexpr std::array kEntries{
        EnumEntry<CameraAngles>{CameraAngles::FirstPerson, "FirstPerson"},
        EnumEntry<CameraAngles>{CameraAngles::Dynamic, "Dynamic"},
        EnumEntry<CameraAngles>{CameraAngles::Downrange, "Downrange"},
        EnumEntry<CameraAngles>{CameraAngles::FollowBall, "FollowBall"},
        EnumEntry<CameraAngles>{CameraAngles::Degree45, "Degree45"},
    };
};

template <> struct EnumNames<Tracers>
{
    static constexpr std::array kEntries{
        EnumEntry<Tracers>{Tracers::SingleShot, "SingleShot"},
        EnumEntry<Tracers>{Tracers::Shots5, "Shots5"},
        EnumEntry<Tracers>{Tracers::Shots50, "Shots50"},
    };
};

} // namespace app
