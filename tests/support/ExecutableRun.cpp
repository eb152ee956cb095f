#include "support/ExecutableRun.h"

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace test
{

namespace fs = std::filesystem;

namespace
{

/// `text` in single quotes for the shell, its own single quotes escaped.
std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

void ExecutableRun::SetUp()
{
    const char* exe = std::getenv("MORVANE_EXE");
    if (exe == nullptr || *exe == '\0')
        GTEST_SKIP() << "MORVANE_EXE is not set; run through ctest";
    _exe = exe;
    _folder.emplace();
}

fs::path ExecutableRun::WriteScript(const std::string& text)
{
    const fs::path path = Dir() / "script.txt";
    std::ofstream(path) << text;
    return path;
}

RunResult ExecutableRun::Run(const std::vector<std::string>& args)
{
    std::string command;
    // Names are the test's own constants; only the values need quoting.
    for (const auto& [name, value] : _environment)
        command += name + "=" + Quote(value) + " ";
    // A run that draws starts the GL driver's worker threads, which the leak checker's end-of-run
    // scan can crash on (as in the rendering suites): such runs keep the address checks but skip
    // the leak scan. Headless runs keep it.
    if (std::find(args.begin(), args.end(), "--offscreen") != args.end())
    {
        const char* options = std::getenv("ASAN_OPTIONS");
        command += "ASAN_OPTIONS=" + Quote(std::string(options != nullptr ? options : "") + ":detect_leaks=0") + " ";
    }
    command += Quote(_exe) + " --data-dir " + Quote((Dir() / "data").string());
    for (const auto& arg : args)
        command += " " + Quote(arg);
    command += " 2>&1";

    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> buffer{};
    for (std::size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        result.output.append(buffer.data(), read);
    const int status = ::pclose(pipe);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

RunResult ExecutableRun::RunScript(const std::string& text, const std::string& surface)
{
    return Run({surface, "--script", WriteScript(text).string()});
}

void ExecutableRun::SetRunEnvironment(const std::string& name, const std::string& value)
{
    _environment.emplace_back(name, value);
}

} // namespace test
