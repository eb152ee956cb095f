#pragma once

#include "device/devtools/BatchShotResult.h"
#include "engine/scene/Component.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace simulation
{
class CBallFlightManager;
}

namespace device
{

/// Runs a text file of shots straight through the ball-flight model and writes the results table
/// "<input name>_results.csv" beside it.
///
/// Input: one item a line; empty lines and lines starting with "#" are skipped; a line holding
/// "settings:" switches on "spin_axis" (the spin fields are total spin and axis) and
/// "insert_blanks" (blank result columns) for the rest of the file; any other line is a row
/// (`BatchShotData::CreateShot`). Lines end at "\n", "\r\n" or a lone "\r". A row that cannot be
/// read, or whose flight comes out not finite, is skipped and reported with its line and reason;
/// each result is numbered by its row's line.
class BatchSimulator final : public engine::Component
{
public:
    /// A row left out of the results: its line in the input (from 1) and why.
    struct SkippedRow
    {
        int line = 0;
        std::string reason;
    };

    struct Outcome
    {
        std::filesystem::path resultsFile;
        std::vector<BatchShotResult> results;
        /// In line order.
        std::vector<SkippedRow> skipped;
    };

    /// Parses, simulates and writes. Nothing, with `error` set, when the input is not a regular
    /// file (a directory, a device, a pipe) or cannot be read, or the table cannot be written.
    /// Main thread: the model is not re-entrant.
    static std::optional<Outcome> Run(const std::filesystem::path& inputPath, simulation::CBallFlightManager& model,
                                      std::string& error);
    /// "<input>:<line>: row skipped: <reason>".
    [[nodiscard]] static std::string SkippedRowText(const std::filesystem::path& inputPath, const SkippedRow& row);
    /// The results file of an input: its folder, its name without extension, "_results.csv".
    [[nodiscard]] static std::filesystem::path ResultsPath(const std::filesystem::path& inputPath);

    /// The scene's button: runs `_InputPath` through `_BallFlightManager`; a failure and each
    /// skipped row are logged.
    void OnBatchSimulatePressed();

    std::string _InputPath;
    simulation::CBallFlightManager* _BallFlightManager = nullptr;
    std::vector<BatchShotData> _Shots;
    std::vector<BatchShotResult> _Results;
    bool _BlankColumns = false;
};

} // namespace device
