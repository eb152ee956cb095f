#include "data/DatabaseManager.h"
#include "data/db/DbTestFolder.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>

namespace data
{
namespace
{

struct KilledRun
{
    std::set<std::int64_t> reportedSaved;
    std::string output;
    /// From the start to the first line reporting a saved shot (or to the kill).
    std::chrono::milliseconds untilFirstSave{0};
};

/// Starts the application saving shots one by one and kills it (SIGKILL) after `delay` (counted from
/// its first saved shot when `fromFirstSave`), or at its first saved shot when `delay` is none.
KilledRun RunAndKill(const std::string& exe, const std::filesystem::path& dataFolder,
                     const std::filesystem::path& script, std::optional<std::chrono::milliseconds> delay,
                     bool fromFirstSave = false)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::setenv("MORVANE_DB_KEY", test::kTestDbKey, 1);
        ::execl(exe.c_str(), exe.c_str(), "--headless", "--data-dir", dataFolder.c_str(), "--script", script.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    KilledRun run;
    const auto start = std::chrono::steady_clock::now();
    auto deadline = start + (fromFirstSave ? std::chrono::seconds(120) : delay.value_or(std::chrono::seconds(120)));
    char buffer[4096];
    bool killed = false;
    bool sawSave = false;
    while (true)
    {
        const bool firstSaveSeen = !sawSave && run.output.find("saved ") != std::string::npos;
        if (firstSaveSeen)
        {
            sawSave = true;
            run.untilFirstSave =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            if (fromFirstSave && delay)
                deadline = std::chrono::steady_clock::now() + *delay;
        }
        if (!killed && (std::chrono::steady_clock::now() >= deadline || (!delay && sawSave)))
        {
            ::kill(child, SIGKILL);
            killed = true;
        }
        pollfd fd{pipeFds[0], POLLIN, 0};
        if (::poll(&fd, 1, killed ? 1000 : 2) <= 0)
        {
            if (killed)
                break;
            continue;
        }
        const ssize_t bytes = ::read(pipeFds[0], buffer, sizeof(buffer));
        if (bytes <= 0)
            break; // the child is gone and everything it wrote is read
        run.output.append(buffer, static_cast<std::size_t>(bytes));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);

    std::istringstream lines(run.output);
    std::string word;
    std::int64_t id = 0;
    // Only whole lines count: a line cut by the kill was not finished.
    for (std::string line; std::getline(lines, line);)
    {
        if (lines.eof())
            break;
        std::istringstream fields(line);
        if (fields >> word >> id && word == "saved")
            run.reportedSaved.insert(id);
    }
    return run;
}

class KillDuringSaveTests : public test::DbTestFolder
{
};

TEST_F(KillDuringSaveTests, EveryShotReportedSavedSurvivesAKillAtARandomMoment)
{
    const char* exe = std::getenv("MORVANE_EXE");
    if (exe == nullptr)
        GTEST_SKIP() << "MORVANE_EXE is not set; run through ctest";
    const std::filesystem::path script = Folder() / "save.txt";
    std::ofstream(script) << "wait-database\nsign-in 1 account-1\nsave-shots 1000000\n";

    // How long this build takes to its first saved shot (a sanitizer build is several times slower).
    std::filesystem::create_directories(Folder() / "calibration");
    const KilledRun calibration = RunAndKill(exe, Folder() / "calibration", script, std::nullopt);
    ASSERT_FALSE(calibration.reportedSaved.empty()) << calibration.output;
    const int firstSaveMs = static_cast<int>(calibration.untilFirstSave.count());

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Half of the runs are killed from the first frames (the file is still being made) to the first
    // save, the other half while saving; the latter count from the first saved shot, so a machine
    // slower than at calibration still kills them in the middle of the saving.
    std::uniform_int_distribution<int> startupMs(5, firstSaveMs + 5);
    std::uniform_int_distribution<int> savingMs(0, firstSaveMs + 400);
    int runsWithShots = 0;
    for (int run = 0; run < 20; ++run)
    {
        const std::filesystem::path dataFolder = Folder() / ("run" + std::to_string(run));
        std::filesystem::create_directories(dataFolder);
        const bool whileSaving = run % 2 == 1;
        const int delay = whileSaving ? savingMs(random) : startupMs(random);
        SCOPED_TRACE("run " + std::to_string(run) + ", killed " + std::to_string(delay) + " ms after " +
                     (whileSaving ? "the first save" : "the start"));
        const KilledRun killed =
            RunAndKill(exe, dataFolder, script, std::chrono::milliseconds(delay), whileSaving);

        DatabaseManager::Shutdown();
        engine::Paths::SetDataFolder(dataFolder);
        ASSERT_TRUE(DatabaseManager::InitNow()) << "the file must open after the kill";
        const auto check = DatabaseManager::TryExecuteQuery<std::string>(
            "PRAGMA integrity_check;", {}, [](const DbRow& row) { return row.GetText("integrity_check").value_or(""); });
        EXPECT_EQ(check.Rows, std::vector<std::string>{"ok"});
        if (killed.reportedSaved.empty())
            continue;
        ++runsWithShots;
        bool movedAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder))
            movedAside = movedAside || entry.path().extension() == ".bak";
        EXPECT_FALSE(movedAside) << "a file holding saved shots was set aside";
        const auto stored = DatabaseManager::TryExecuteQuery<std::int64_t>(
            "SELECT id FROM Shot;", {}, [](const DbRow& row) { return row.GetInt64("id"); });
        const std::set<std::int64_t> storedIds(stored.Rows.begin(), stored.Rows.end());
        for (const std::int64_t id : killed.reportedSaved)
            EXPECT_TRUE(storedIds.contains(id)) << "shot " << id << " was reported saved and is gone";
    }
    // The spread of moments must also hit the saving itself, not only the start.
    EXPECT_GT(runsWithShots, 5);
}

} // namespace
} // namespace data
