#include "shell/AppMain.h"

#include "app/core/SoftwareVersion.h"
#include "app/log/AppLog.h"
#include "app/log/AppLogger.h"
#include "app/log/CrashReportWrapper.h"
#include "app/log/SWLogger.h"
#include "device/devtools/BatchSimulator.h"
#include "device/host/DeviceStartup.h"
#include "engine/config/Config.h"
#include "engine/core/Engine.h"
#include "engine/io/Paths.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "platform/crash/CrashReporter.h"
#include "shell/AppHost.h"
#include "shell/CommandLineOptions.h"
#include "shell/automation/BuiltInCommands.h"
#include "shell/automation/DatabaseCommands.h"
#include "shell/automation/DeviceCommands.h"
#include "shell/automation/RangeCommands.h"
#include "shell/automation/ScriptDriver.h"
#include "shell/startup/AppInitializeManager.h"
#include "shell/startup/SplashScene.h"
#include "simulation/flight/CBallFlightManager.h"

#include <csignal>
#include <exception>
#include <fstream>
#include <string>

namespace app
{

namespace
{

extern "C" void OnStopSignal(int) { AppHost::RequestStop(); }

int RunScript(AppHost& host, const std::string& file, std::ostream& err)
{
    std::ifstream script(file);
    if (!script)
    {
        err << "morvane: cannot read script '" << file << "'\n";
        return 1;
    }
    automation::ScriptDriver driver;
    automation::BuiltInCommands::Register(driver, host);
    automation::DeviceCommands::Register(driver, host);
    automation::RangeCommands::Register(driver, host);
    automation::DatabaseCommands::Register(driver, host);
    const auto result = driver.Run(script);
    if (result.exitStatus != 0)
        err << "morvane: " << file << ": " << result.message << '\n';
    return result.exitStatus;
}

int RunBatch(const std::string& file, std::ostream& out, std::ostream& err)
{
    simulation::CBallFlightManager model;
    model.SetDefaultValues();
    std::string error;
    const auto outcome = device::BatchSimulator::Run(file, model, error);
    if (!outcome)
    {
        err << "morvane: " << error << '\n';
        return 1;
    }
    out << "morvane: " << outcome->results.size() << " shots simulated; results in " << outcome->resultsFile.string()
        << '\n';
    return 0;
}

} // namespace

int AppMain::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    std::string error;
    const auto options = CommandLineOptions::Parse(args, error);
    if (!options)
    {
        err << "morvane: " << error << "\nTry 'morvane --help'.\n";
        return 2;
    }
    if (options->help)
    {
        out << CommandLineOptions::Usage();
        return 0;
    }
    if (options->dataDir)
        engine::Paths::SetDataFolder(*options->dataDir);
    // The log starts in the data folder chosen above; the engine's failures and crash reports
    // end up next to it.
    AppLog::RouteEngineLog();
    // The program keeps its log in the file; echoing every entry to the terminal is opt-in
    // (setting "log.console_echo", or MORVANE_LOG_CONSOLE_ECHO=true).
    if (!engine::Config::Instance().Get("log.console_echo"))
        engine::Config::Instance().Set("log.console_echo", "false");
    // The first line of each log file names this build and the one it replaced. Both are read
    // here, before the log starts: the header is written while the log holds its lock, where
    // reading the version (which may itself log) must not happen.
    LogHeaderInfo header;
    header.version = SoftwareVersion::Version();
    header.prevVersion = SoftwareVersion::PrevVersion();
    AppLog::SetHeaderSource([header] { return header; });
    AppLog::Init(true);
    platform::CrashReporter::Instance().InstallHandlers();
    if (options->batch)
        return RunBatch(*options->batch, out, err);

    try
    {
        AppHost host;
        // The main menu's start step brings the device service up, after the splash has cleared
        // what a new build must not inherit.
        device::DeviceStartup::Options device;
        device.swLogger = std::make_shared<SWLogger>();
        device.serviceLogger = std::make_shared<AppLogger>();
        AppInitializeManager::SetDeviceOptions(device);
        if (!options->headless)
        {
            const auto choice =
                options->offscreen ? engine::SurfaceChoice::Offscreen : engine::SurfaceChoice::Automatic;
            std::string surfaceError;
            if (!host.OpenSurface(choice, surfaceError))
            {
                err << "morvane: cannot draw: " << surfaceError << '\n';
                return 1;
            }
            switch (host.SurfaceKind())
            {
            case engine::SurfaceKind::Window:
                out << "morvane: drawing in a window\n";
                break;
            case engine::SurfaceKind::Offscreen:
                out << "morvane: drawing offscreen\n";
                break;
            case engine::SurfaceKind::Headless:
                out << "morvane: nothing to draw on; running headless\n";
                break;
            }
        }
        const std::string firstScene = options->scene.value_or(SplashScene::kName);
        if (!host.Engine().Scenes().IsRegistered(firstScene))
        {
            err << "morvane: unknown scene '" << firstScene << "'\n";
            return 2;
        }
        host.Engine().Scenes().LoadScene(firstScene);
        // Kept across scene loads from here: the release version and the device tags of reports.
        engine::SceneObject::Create("CrashReportWrapper")->AddComponent<CrashReportWrapper>();
        int status = 0;
        if (options->script)
        {
            status = RunScript(host, *options->script, err);
        }
        else if (options->frames)
        {
            host.RunFrames(*options->frames);
        }
        else
        {
            std::signal(SIGINT, OnStopSignal);
            std::signal(SIGTERM, OnStopSignal);
            host.RunUntilQuit();
        }
        host.Shutdown();
        return status;
    }
    catch (const std::exception& exception)
    {
        AppLog::LogException(exception);
        err << "morvane: " << exception.what() << '\n';
        return 1;
    }
}

} // namespace app
