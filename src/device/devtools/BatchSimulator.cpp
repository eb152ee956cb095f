#include "device/devtools/BatchSimulator.h"

#include "app/log/AppLog.h"
#include "engine/math/Vector3.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/BallTrajectory.h"
#include "simulation/flight/CBallFlightManager.h"

#include <fstream>

namespace device
{

namespace
{

struct ParsedFile
{
    std::vector<BatchShotData> shots;
    bool blankColumns = false;
};

std::optional<ParsedFile> Parse(const std::filesystem::path& inputPath, std::string& error)
{
    std::ifstream input(inputPath);
    if (!input)
    {
        error = "cannot read the batch file '" + inputPath.string() + "'";
        return std::nullopt;
    }
    ParsedFile parsed;
    bool useTotalSpin = false;
    std::string line;
    while (std::getline(input, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        if (line.find("settings:") != std::string::npos)
        {
            useTotalSpin = useTotalSpin || line.find("spin_axis") != std::string::npos ||
                           line.find("spinaxis") != std::string::npos;
            parsed.blankColumns = parsed.blankColumns || line.find("insert_blanks") != std::string::npos ||
                                  line.find("insertblanks") != std::string::npos;
            continue;
        }
        if (auto shot = BatchShotData::CreateShot(line, useTotalSpin))
            parsed.shots.push_back(std::move(*shot));
    }
    return parsed;
}

BatchShotResult Simulate(const BatchShotData& shot, simulation::CBallFlightManager& model)
{
    const double mass = simulation::Club::GetClubMassFromID(shot.ClubID);
    model.CalculateCollision(shot.Speed, shot.LaunchDirection, shot.BackSpin, shot.SideSpin, mass, shot.ClubLoft,
                             0.0f, 0.0f);
    // The trajectory itself is not needed; the model keeps the flight's numbers.
    (void)model.CalculateFlightTrajectory(engine::Vector3(0.0f, 0.06096f, 0.0f), shot.Speed, shot.LaunchAngle,
                                          shot.BackSpin, -shot.SideSpin, shot.LaunchDirection);
    BatchShotResult result;
    result.ShotData = shot;
    result.ClubSpeed = static_cast<float>(model.SpeedMPH);
    result.CarryDistance = static_cast<float>(model.Carry);
    result.TotalDistance = static_cast<float>(model.Total);
    result.RollDistance = static_cast<float>(model.Roll);
    result.SwingPath = static_cast<float>(model.AngleOfPath);
    result.FaceAngle = static_cast<float>(model.AngleOfFace);
    result.Descent = model.DescentAngle();
    result.DynamicLoft = static_cast<float>(model.EffectiveLoft);
    result.AngleOfAttack = static_cast<float>(model.AngleOfAttack);
    return result;
}

} // namespace

std::filesystem::path BatchSimulator::ResultsPath(const std::filesystem::path& inputPath)
{
    return inputPath.parent_path() / (inputPath.stem().string() + "_results.csv");
}

std::optional<BatchSimulator::Outcome> BatchSimulator::Run(const std::filesystem::path& inputPath,
                                                           simulation::CBallFlightManager& model, std::string& error)
{
    const auto parsed = Parse(inputPath, error);
    if (!parsed)
        return std::nullopt;

    model.SetWeather(0.0, 70.0, 50.0, 29.92, 0.0, 0.0);
    Outcome outcome;
    outcome.resultsFile = ResultsPath(inputPath);
    for (const BatchShotData& shot : parsed->shots)
        outcome.results.push_back(Simulate(shot, model));

    std::ofstream out(outcome.resultsFile, std::ios::binary | std::ios::trunc);
    out << BatchShotResult::WriteHeader(parsed->blankColumns) << "\n";
    for (std::size_t i = 0; i < outcome.results.size(); ++i)
        out << outcome.results[i].WriteShot(static_cast<int>(i), parsed->blankColumns) << "\n";
    out.close();
    if (!out)
    {
        error = "cannot write the results file '" + outcome.resultsFile.string() + "'";
        return std::nullopt;
    }
    return outcome;
}

void BatchSimulator::OnBatchSimulatePressed()
{
    if (_BallFlightManager == nullptr)
    {
        app::AppLog::LogError("Batch simulator: no ball flight model is set");
        return;
    }
    std::string error;
    const auto outcome = Run(_InputPath, *_BallFlightManager, error);
    if (!outcome)
    {
        app::AppLog::LogError("Batch simulator: " + error);
        return;
    }
    _Results = outcome->results;
    _Shots.clear();
    for (const auto& result : _Results)
        _Shots.push_back(result.ShotData);
    app::AppLog::Log("Batch simulator wrote " + outcome->resultsFile.string());
}

} // namespace device
