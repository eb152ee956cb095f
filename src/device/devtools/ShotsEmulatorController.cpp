#include "device/devtools/ShotsEmulatorController.h"

#include "app/core/MessageEvents.h"
#include "app/core/Messenger.h"
#include "app/log/AppLog.h"
#include "app/threading/RoutineHost.h"
#include "device/devtools/BatchShotResult.h"
#include "device/devtools/EmulatorFiles.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/io/FileReader.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/CSimulationManager.h"

#include <charconv>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

namespace device
{

namespace
{

/// The bus on which the simulation reports each completed flight.
using ShotCompleteBus = app::Messenger<std::shared_ptr<simulation::TFlightData>>;

simulation::CSimulationManager* gSimulationManager = nullptr;
std::size_t gNextPreset = 0;
std::vector<EmulatorResult> gResults;

EmulatorShot Preset(float mph, float launch, float horizontal, float backSpin, float sideSpin)
{
    return EmulatorShot{mph * ShotsEmulatorController::MPH_TO_MPS, launch, horizontal, -backSpin, sideSpin, 0.0f, 0.0f};
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

float ParseField(const std::string& field, std::size_t line)
{
    const std::string text = Trim(field);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        throw std::runtime_error("Emulator input line " + std::to_string(line) + ": '" + text + "' is not a number");
    return value;
}

bool IsSimulationComplete()
{
    const auto* manager = gSimulationManager;
    return manager == nullptr || manager->simulationComplete;
}

engine::Routine RunShotCycle(std::vector<EmulatorShot> shots, engine::SceneObject* host)
{
    while (!shots.empty())
    {
        const EmulatorShot shot = shots.front();
        shots.erase(shots.begin());

        // The finished flight of this shot, as the simulation broadcasts it.
        auto finished = std::make_shared<std::optional<EmulatorResult>>();
        // The same bus as the simulation's broadcast: a listener on any other argument type is
        // never called.
        const ShotCompleteBus::Handler listener(
            [finished, shot](const std::shared_ptr<simulation::TFlightData>& flight)
            {
                if (flight != nullptr && !finished->has_value())
                    *finished = EmulatorResult{shot, flight->carry, flight->offline};
            });
        ShotCompleteBus::AddListener(app::MESSAGE_EVENTS::SHOT_COMPLETE, listener);

        ShotsEmulatorController::LaunchTestShot(shot);
        co_await engine::WaitForSeconds(5.0f);
        while (!IsSimulationComplete())
            co_await engine::WaitForSeconds(1.0f);

        ShotCompleteBus::RemoveListener(app::MESSAGE_EVENTS::SHOT_COMPLETE, listener);
        if (finished->has_value())
        {
            ShotsEmulatorController::RecordResult(**finished);
            ShotsEmulatorController::WriteResults(EmulatorFiles::OutputPath());
        }
        co_await engine::WaitForSeconds(5.0f);
    }
    co_await engine::WaitForSeconds(0.5f);
    engine::Destroy(host);
}

} // namespace

void ShotsEmulatorController::Init(simulation::CSimulationManager* simulationManager)
{
    gSimulationManager = simulationManager;
}

simulation::CSimulationManager* ShotsEmulatorController::SimulationManager()
{
    return gSimulationManager;
}

const std::vector<EmulatorShot>& ShotsEmulatorController::Presets()
{
    static const std::vector<EmulatorShot> presets = {
        Preset(145, 13.1f, -2.5f, 3266, -435), Preset(162, 11.3f, -1.3f, 2576, 232),
        Preset(132, 14.2f, 6.2f, 3541, -750),  Preset(155, 13.6f, -4.2f, 3110, -180),
        Preset(148, 16.2f, -4.5f, 3402, 2302), Preset(132, 14.2f, -4.3f, 2890, -1854),
        Preset(95, 18.6f, 2.5f, 6348, -480),   Preset(94, 19.2f, 3.4f, 5783, 562),
        Preset(73, 28.4f, -2.5f, 8699, 860),   Preset(65, 28.6f, -3.6f, 8430, -259),
        Preset(77, 26.3f, -2.4f, 7579, 230),   Preset(53, 38.4f, -2.2f, 9855, 654),
        Preset(162, 11.0f, -12.3f, 2576, 0),   Preset(51, 43.3f, 1.7f, 9922, -240),
    };
    return presets;
}

std::size_t ShotsEmulatorController::NextPresetIndex()
{
    return gNextPreset;
}

void ShotsEmulatorController::EmulatePresetShots()
{
    const EmulatorShot shot = Presets()[gNextPreset];
    gNextPreset = (gNextPreset + 1) % Presets().size();
    LaunchShots({shot});
}

std::vector<EmulatorShot> ShotsEmulatorController::ReadCsv(const std::filesystem::path& path)
{
    const engine::FileContent content = engine::ReadRegularFile(path, engine::kMaxDataFileBytes);
    if (content.Missing())
    {
        app::AppLog::Log("Emulator, Input emulator file doesn't exist, at path: " + path.string());
        throw std::runtime_error("Input emulator file doesn't exist, at path: " + path.string());
    }
    if (!content.Ok())
    {
        app::AppLog::Log("Emulator, Input emulator file " + path.string() + " " + content.reason);
        throw std::runtime_error("Input emulator file " + path.string() + " " + content.reason);
    }
    std::istringstream input(content.bytes);
    std::vector<EmulatorShot> shots;
    std::string line;
    std::size_t number = 0;
    while (std::getline(input, line))
    {
        ++number;
        if (Trim(line).empty())
            continue;
        std::vector<std::string> fields;
        std::stringstream parts(line);
        std::string field;
        while (std::getline(parts, field, ','))
            fields.push_back(field);
        if (fields.size() < 5)
            throw std::runtime_error("Emulator input line " + std::to_string(number) + " has fewer than five fields");
        EmulatorShot shot;
        shot.totalSpeed = ParseField(fields[0], number);
        shot.launchAngle = ParseField(fields[1], number);
        shot.horizontalAngle = ParseField(fields[2], number);
        shot.backSpin = ParseField(fields[3], number);
        shot.sideSpin = ParseField(fields[4], number);
        shots.push_back(shot);
    }
    return shots;
}

void ShotsEmulatorController::EmulateShots()
{
    LaunchShots(ReadCsv(EmulatorFiles::InputPath()));
}

void ShotsEmulatorController::MakeRandomShot()
{
    static std::mt19937 random{std::random_device{}()};
    const auto uniform = [](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    MVSWSpeedParamsType speed{};
    speed.totalSpeed = uniform(10.0f, 50.0f);
    speed.launchAngle = uniform(1.0f, 25.0f);
    speed.horizontalAngle = uniform(-25.0f, 25.0f);
    MVSWSpinParamsType spin{};
    spin.totalSpin = uniform(-4000.0f, 4000.0f);
    spin.backSpin = uniform(-3000.0f, 3000.0f);
    spin.sideSpin = uniform(-1000.0f, 1000.0f);
    spin.spinAxis = 0.3f;
    if (auto* service = RudurezuDovoridOredoru::Instance())
        service->MakeTestShot(speed, spin, MVSWFlightParamsType{});
}

void ShotsEmulatorController::BuildRecords(const EmulatorShot& shot, MVSWSpeedParamsType& speed,
                                           MVSWSpinParamsType& spin, MVSWFlightParamsType& flight)
{
    speed = MVSWSpeedParamsType{};
    speed.totalSpeed = shot.totalSpeed;
    speed.launchAngle = shot.launchAngle;
    speed.horizontalAngle = shot.horizontalAngle;
    speed.clubSpeed = shot.clubHeadSpeed;
    speed.clubSpeedConfidence = shot.clubHeadSpeedConfidence;
    spin = MVSWSpinParamsType{};
    spin.backSpin = shot.backSpin;
    spin.sideSpin = shot.sideSpin;
    flight = MVSWFlightParamsType{};
}

void ShotsEmulatorController::LaunchTestShot(const EmulatorShot& shot)
{
    MVSWSpeedParamsType speed{};
    MVSWSpinParamsType spin{};
    MVSWFlightParamsType flight;
    BuildRecords(shot, speed, spin, flight);
    if (auto* service = RudurezuDovoridOredoru::Instance())
        service->MakeTestShot(speed, spin, flight);
}

void ShotsEmulatorController::LaunchShots(std::vector<EmulatorShot> shots)
{
    auto* object = engine::SceneObject::Create("ShotsEmulatorCycle");
    auto* host = object->AddComponent<app::RoutineHost>();
    host->StartRoutine(RunShotCycle(std::move(shots), object));
}

const std::vector<EmulatorResult>& ShotsEmulatorController::Results()
{
    return gResults;
}

void ShotsEmulatorController::RecordResult(const EmulatorResult& result)
{
    gResults.push_back(result);
}

bool ShotsEmulatorController::WriteResults(const std::filesystem::path& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
    {
        app::AppLog::Log("Emulator, There is no output file at path " + path.string());
        return false;
    }
    out << "TotalSpeed,LaunchAngle,HorizontalAngle,BackSpin,SideSpin,Carry,Offline\n";
    for (const EmulatorResult& result : gResults)
    {
        const EmulatorShot& shot = result.shot;
        out << ShortestText(shot.totalSpeed) << ',' << ShortestText(shot.launchAngle) << ','
            << ShortestText(shot.horizontalAngle) << ',' << ShortestText(shot.backSpin) << ','
            << ShortestText(shot.sideSpin) << ',' << ShortestText(result.carry) << ',' << ShortestText(result.offline)
            << '\n';
    }
    out.close();
    if (!out)
    {
        app::AppLog::Log("Emulator, There is no output file at path " + path.string());
        return false;
    }
    return true;
}

void ShotsEmulatorController::Reset()
{
    gSimulationManager = nullptr;
    gNextPreset = 0;
    gResults.clear();
}

} // namespace device
