#include "device/devtools/BatchSimulator.h"

#include "app/log/AppLog.h"
#include "engine/math/Vector3.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/BallTrajectory.h"
#include "simulation/flight/CBallFlightManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>
#include <utility>

namespace device
{

namespace
{

struct ParsedFile
{
    std::vector<BatchShotData> shots;
    std::vector<BatchSimulator::SkippedRow> skipped;
    bool blankColumns = false;
};

/// Why `path` cannot be read as a batch file, or nothing when it is a regular file. A directory
/// reads as empty and a device or pipe may never end, so they are turned away by their type.
std::optional<std::string> NotABatchFile(const std::filesystem::path& path)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return std::string(std::strerror(errno));
    if (S_ISREG(info.st_mode))
        return std::nullopt;
    if (S_ISDIR(info.st_mode))
        return std::string("it is a directory");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return std::string("it is a device");
    if (S_ISFIFO(info.st_mode))
        return std::string("it is a pipe");
    return std::string("it is not a regular file");
}

/// The lines of `text`, each ended by "\n", "\r\n" or a lone "\r".
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
        {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::optional<ParsedFile> Parse(const std::filesystem::path& inputPath, std::string& error)
{
    const std::string name = "the batch file '" + inputPath.string() + "'";
    if (const auto reason = NotABatchFile(inputPath))
    {
        error = "cannot read " + name + ": " + *reason;
        return std::nullopt;
    }
    std::ifstream input(inputPath, std::ios::binary);
    std::string text;
    char buffer[64 * 1024];
    while (input && (input.read(buffer, sizeof(buffer)), input.gcount() > 0))
        text.append(buffer, static_cast<std::size_t>(input.gcount()));
    if (!input.is_open() || input.bad())
    {
        error = "cannot read " + name + ": " + std::strerror(errno);
        return std::nullopt;
    }

    ParsedFile parsed;
    bool useTotalSpin = false;
    int lineNumber = 0;
    for (const std::string_view line : SplitLines(text))
    {
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        if (line.find("settings:") != std::string_view::npos)
        {
            useTotalSpin = useTotalSpin || line.find("spin_axis") != std::string_view::npos ||
                           line.find("spinaxis") != std::string_view::npos;
            parsed.blankColumns = parsed.blankColumns || line.find("insert_blanks") != std::string_view::npos ||
                                  line.find("insertblanks") != std::string_view::npos;
            continue;
        }
        std::string reason;
        auto shot = BatchShotData::CreateShot(line, useTotalSpin, reason);
        if (!shot)
        {
            parsed.skipped.push_back({lineNumber, std::move(reason)});
            continue;
        }
        shot->LineNumber = lineNumber;
        parsed.shots.push_back(std::move(*shot));
    }
    return parsed;
}

/// The first result that is not a finite number, by its column name; nothing when all are.
std::optional<std::string_view> NonFiniteResult(const BatchShotResult& result)
{
    const std::pair<std::string_view, float> values[] = {
        {"club speed", result.ClubSpeed},
        {"carry", result.CarryDistance},
        {"total", result.TotalDistance},
        {"roll", result.RollDistance},
        {"swing path", result.SwingPath},
        {"face angle", result.FaceAngle},
        {"descent", result.Descent},
        {"dynamic loft", result.DynamicLoft},
        {"angle of attack", result.AngleOfAttack},
    };
    for (const auto& [name, value] : values)
    {
        if (!std::isfinite(value))
            return name;
    }
    return std::nullopt;
}

BatchShotResult Simulate(const BatchShotData& shot, simulation::CBallFlightManager& model)
{
    const double mass = simulation::Club::GetClubMassFromID(shot.ClubID);
    model.CalculateCollision(shot.Speed, shot.LaunchDirection, shot.BackSpin, shot.SideSpin, mass, shot.ClubLoft, 0.0f,
                             0.0f);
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

std::string BatchSimulator::SkippedRowText(const std::filesystem::path& inputPath, const SkippedRow& row)
{
    return inputPath.string() + ":" + std::to_string(row.line) + ": row skipped: " + row.reason;
}

std::optional<BatchSimulator::Outcome> BatchSimulator::Run(const std::filesystem::path& inputPath,
                                                           simulation::CBallFlightManager& model, std::string& error)
{
    auto parsed = Parse(inputPath, error);
    if (!parsed)
        return std::nullopt;

    model.SetWeather(0.0, 70.0, 50.0, 29.92, 0.0, 0.0);
    Outcome outcome;
    outcome.resultsFile = ResultsPath(inputPath);
    outcome.skipped = std::move(parsed->skipped);
    for (const BatchShotData& shot : parsed->shots)
    {
        BatchShotResult result = Simulate(shot, model);
        if (const auto column = NonFiniteResult(result))
        {
            outcome.skipped.push_back(
                {shot.LineNumber, "the flight model gives no finite " + std::string(*column) + " for this launch"});
            continue;
        }
        outcome.results.push_back(std::move(result));
    }
    std::stable_sort(outcome.skipped.begin(), outcome.skipped.end(),
                     [](const SkippedRow& a, const SkippedRow& b) { return a.line < b.line; });

    std::ofstream out(outcome.resultsFile, std::ios::binary | std::ios::trunc);
    out << BatchShotResult::WriteHeader(parsed->blankColumns) << "\n";
    // The kept rows are numbered from 0; a skipped row is named with its input line on its own.
    int shotNumber = 0;
    for (const BatchShotResult& result : outcome.results)
        out << result.WriteShot(shotNumber++, parsed->blankColumns) << "\n";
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
    for (const SkippedRow& row : outcome->skipped)
        app::AppLog::LogWarning("Batch simulator: " + SkippedRowText(_InputPath, row));
    _Results = outcome->results;
    _Shots.clear();
    for (const auto& result : _Results)
        _Shots.push_back(result.ShotData);
    app::AppLog::Log("Batch simulator wrote " + outcome->resultsFile.string());
}

} // namespace device
