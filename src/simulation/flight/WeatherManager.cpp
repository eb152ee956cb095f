/*
 * Keeps the weather values and hands the whole set to the flight model after each setter. Init
 * must supply that model first; until then the setters only store their values. Wind and humidity
 * changes also redraw the indicators, after the push.
 */
#include "simulation/flight/WeatherManager.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "simulation/flight/CBallFlightManager.h"

namespace simulation
{

namespace
{

struct SpeedBand
{
    int lowMph;
    int highMph; // excluded
};

// Indexed by the WindSpeed value. The first entry only keeps the positions aligned: speed 0 is
// handled apart, since its band would give the distribution an upper bound below its lower one.
constexpr SpeedBand kSpeedBands[] = {{0, 0}, {0, 5}, {5, 10}, {10, 15}, {15, 20}, {20, 25}};

} // namespace

WeatherManager::WeatherManager() : _random(std::random_device{}()) {}

// The flight model pointer is not copied, so a clone pushes nothing until its own Init. The
// generator is seeded afresh, so a clone does not repeat the source's wind speeds.
WeatherManager::WeatherManager(const WeatherManager& other)
    : Cloneable(other), windSpeed(other.windSpeed), windDirection(other.windDirection), humindity(other.humindity),
      altitude(other.altitude), temperature(other.temperature), barometer(other.barometer),
      windArrowdegrees(other.windArrowdegrees), windSpeedLabel(other.windSpeedLabel),
      windSpeedLabelNumericDisplay(other.windSpeedLabelNumericDisplay),
      windSpeedLabelNumericDisplayDARudi(other.windSpeedLabelNumericDisplayDARudi), windArrow(other.windArrow),
      windArrowNumericDisplay(other.windArrowNumericDisplay),
      windArrowNumericDisplayDARudi(other.windArrowNumericDisplayDARudi), _windUI(other._windUI),
      _windText(other._windText), _windUIShown(other._windUIShown), _random(std::random_device{}())
{
}

// After the copy the references still name the source's indicators; this swaps each for what the
// clone map gives. The loops go over member addresses so that the assignment reaches the members
// themselves.
void WeatherManager::RemapReferences(const engine::CloneMap& map)
{
    for (auto* label : {&windSpeedLabel, &windSpeedLabelNumericDisplay, &windSpeedLabelNumericDisplayDARudi})
        *label = map.Remap(*label);
    for (auto* object : {&windArrow, &windArrowNumericDisplay, &windArrowNumericDisplayDARudi, &_windUI})
        *object = map.Remap(*object);
}

// Nothing is pushed here; the stored values reach the model with the next setter call.
void WeatherManager::Init(CBallFlightManager* ballFlightManager) { _ballFlightManager = ballFlightManager; }

void WeatherManager::SetTemp(float temp)
{
    temperature = temp;
    Push();
}

void WeatherManager::SetAltitude(float alt)
{
    altitude = alt;
    Push();
}

void WeatherManager::SetWindSpeed(WindSpeed speed)
{
    const auto index = static_cast<std::int32_t>(speed);
    if (index == 0)
    {
        windSpeed = 0.0;
    }
    else if (index > 0 && index < static_cast<std::int32_t>(std::size(kSpeedBands)))
    {
        const SpeedBand band = kSpeedBands[index];
        // The distribution includes both ends, hence the minus 1: the band 5 to 10 yields 5, 6, 7,
        // 8 or 9.
        windSpeed = std::uniform_int_distribution<int>(band.lowMph, band.highMph - 1)(_random);
    }
    // A value outside the table keeps the previous speed, which is still pushed and shown.
    Push();
    SetWindUI();
}

void WeatherManager::SetWindDirection(WindDirection direction)
{
    windDirection = static_cast<float>(app::ExtensionsMethods::GetDegrees(direction));
    // Derived before the redraw, which reads it: a direction of 90 turns the arrow to 180 degrees.
    windArrowdegrees = GetArrowDegrees(windDirection);
    Push();
    SetWindUI();
}

void WeatherManager::SetHumidity(Humidity humid)
{
    // p10 is 10 %, ..., p100 is 100 %.
    humindity = (static_cast<std::int32_t>(humid) + 1) * 10.0;
    Push();
    SetWindUI();
}

void WeatherManager::ShowUI(bool show)
{
    // Remembered even when there is no indicator to switch.
    _windUIShown = show;
    if (engine::SceneObject* indicator = _windUI.Get())
        indicator->SetActive(show);
}

void WeatherManager::SetWindUI()
{
    const std::string format = app::LocalizationManager::GetLocalizedString("Menu_Wind");
    // The speed is held in mph; it is shown in the user's speed unit beside that unit's text.
    const double shownSpeed = app::ExtensionsMethods::GetSpeed(static_cast<float>(windSpeed));
    const engine::FormatArg args[] = {shownSpeed, app::UnitsConverter::CurrentSpeedUnits()};
    // A translation that does not format is shown as it stands rather than not at all.
    _windText = engine::TryFormatWith(engine::FormatOptions{}, format, args).value_or(format);
    for (const auto& label : {windSpeedLabel, windSpeedLabelNumericDisplay, windSpeedLabelNumericDisplayDARudi})
        if (engine::Text* live = label.Get())
            live->text = _windText;
    for (const auto& arrow : {windArrow, windArrowNumericDisplay, windArrowNumericDisplayDARudi})
        if (engine::SceneObject* live = arrow.Get())
            live->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, windArrowdegrees});
}

void WeatherManager::Push()
{
    if (_ballFlightManager == nullptr)
    {
        return;
    }
    // The model receives all six values together, so changing one resends the other five as they
    // stand.
    _ballFlightManager->SetWeather(altitude, temperature, humindity, barometer, windSpeed, windDirection);
}

} // namespace simulation
