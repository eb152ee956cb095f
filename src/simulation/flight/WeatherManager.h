#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <random>
#include <string>

namespace engine
{
class SceneObject;
class Text;
} // namespace engine

namespace simulation
{

class CBallFlightManager;

/// The range's weather. Every change is pushed at once to the flight model; the wind's speed and
/// direction are shown on the wind indicators (their text and arrow rotation are kept here for the
/// views that draw them).
class WeatherManager : public engine::Cloneable<WeatherManager>
{
  public:
    enum class WindDirection : std::int32_t
    {
        NONE = 0,
        RANDOM = 1,
        NORTH = 2,
        NORTH_EAST = 3,
        EAST = 4,
        SOUTH_EAST = 5,
        SOUTH = 6,
        SOUTH_WEST = 7,
        WEST = 8,
        NORTH_WEST = 9,
    };

    enum class WindSpeed : std::int32_t
    {
        Speed_0 = 0,
        Speed_0_5 = 1,
        Speed_5_10 = 2,
        Speed_10_15 = 3,
        Speed_15_20 = 4,
        Speed_20_25 = 5,
    };

    enum class Humidity : std::int32_t
    {
        p10 = 0,
        p20 = 1,
        p30 = 2,
        p40 = 3,
        p50 = 4,
        p60 = 5,
        p70 = 6,
        p80 = 7,
        p90 = 8,
        p100 = 9,
    };

    WeatherManager();
    WeatherManager(const WeatherManager& other);

    /// The flight model to push to; not owned.
    void Init(CBallFlightManager* ballFlightManager);

    /// °F; pushed, the indicators are not refreshed.
    void SetTemp(float temp);
    /// Feet; pushed, the indicators are not refreshed.
    void SetAltitude(float alt);
    /// A random whole mph inside the band (upper bound excluded); Speed_0 gives 0.
    void SetWindSpeed(WindSpeed speed);
    void SetWindDirection(WindDirection direction);
    void SetHumidity(Humidity humid);
    /// Shows or hides the range's wind indicator.
    void ShowUI(bool show);
    /// Refreshes the wind texts and arrows.
    void SetWindUI();

    [[nodiscard]] static float GetArrowDegrees(float windDirection) { return windDirection + 90.0f; }

    /// Text the wind indicators show.
    [[nodiscard]] const std::string& WindText() const { return _windText; }
    /// Whether the range's wind indicator is shown.
    [[nodiscard]] bool IsWindUIShown() const { return _windUIShown; }

    double windSpeed = 0.0;     ///< mph
    float windDirection = 0.0f; ///< degrees, 0 east, 90 north
    double humindity = 50.0;    ///< per cent
    double altitude = 0.0;      ///< feet
    double temperature = 70.0;  ///< °F
    double barometer = 29.92;   ///< inches of mercury; never changed
    float windArrowdegrees = 0.0f;

    // The three wind indicators, set by the scene: the range's, and those of the two numeric
    // panel editions. Any of them may be absent.
    engine::Ref<engine::Text> windSpeedLabel;
    engine::Ref<engine::Text> windSpeedLabelNumericDisplay;
    engine::Ref<engine::Text> windSpeedLabelNumericDisplayDARudi;
    engine::Ref<engine::SceneObject> windArrow;
    engine::Ref<engine::SceneObject> windArrowNumericDisplay;
    engine::Ref<engine::SceneObject> windArrowNumericDisplayDARudi;
    /// The range's wind indicator as a whole (text and arrow).
    engine::Ref<engine::SceneObject> _windUI;

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void Push();

    CBallFlightManager* _ballFlightManager = nullptr;
    std::string _windText;
    bool _windUIShown = true;
    std::mt19937 _random;
};

} // namespace simulation
