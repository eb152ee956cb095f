#pragma once

#include "engine/support/TempFolder.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test
{

/// What one run of the executable left behind.
struct RunResult
{
    int exitStatus = -1; // -1 when it could not be started or did not exit by itself
    std::string output;  // standard output and standard error together
};

/// Script lines that dismiss the login form the menu opens on, as a guest does once it has slid in.
inline const std::string kContinueAsGuest =
    "seconds 0.5\nclick MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton\n";

/// Script lines that close the profile selection a master's login brings up over the menu, once it
/// has come in, so that the menu's buttons can be pressed.
inline const std::string kCloseProfileSelection =
    "seconds 1\nclick MainMenuCanvas/ProfileSelectionView/CloseButton\nseconds 0.5\n";

/// Runs the built executable (its path comes from MORVANE_EXE, which ctest sets) end to end, each
/// test in a fresh folder of its own whose "data" subfolder is the run's data folder. Without
/// MORVANE_EXE the test skips itself.
class ExecutableRun : public ::testing::Test
{
  protected:
    void SetUp() override;

    /// The test's own folder, removed after the test.
    [[nodiscard]] const std::filesystem::path& Dir() const { return _folder->Path(); }

    /// Writes "script.txt" in the test's folder (replacing an earlier one) and gives its path.
    std::filesystem::path WriteScript(const std::string& text);

    /// Runs the executable with `args` after the data-folder option and waits for it to end.
    RunResult Run(const std::vector<std::string>& args);

    /// Writes the script and runs it on the given drawing surface ("--headless", "--offscreen").
    RunResult RunScript(const std::string& text, const std::string& surface = "--headless");

    /// Sets an environment variable for the following runs only, not for the test process.
    void SetRunEnvironment(const std::string& name, const std::string& value);

  private:
    std::string _exe;
    std::optional<engine::testing_support::TempFolder> _folder;
    std::vector<std::pair<std::string, std::string>> _environment;
};

} // namespace test
