#include "shell/AppMain.h"

#include "app/core/DataFolderLock.h"
#include "app/core/SoftwareVersion.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/log/AppLogger.h"
#include "app/log/CrashReportWrapper.h"
#include "app/log/SWLogger.h"
#include "data/web/WebService.h"
#include "device/devtools/BatchSimulator.h"
#include "device/host/DeviceStartup.h"
#include "engine/config/Config.h"
#include "engine/core/Engine.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/io/Paths.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "platform/crash/CrashReporter.h"
#include "shell/AppHost.h"
#include "shell/CommandLineOptions.h"
#include "shell/automation/driver/ScriptCommands.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptText.h"
#include "shell/startup/AppInitializeManager.h"
#include "shell/startup/SplashScene.h"
#include "simulation/flight/CBallFlightManager.h"

#include <csignal>
#include <exception>
#include <fstream>
#include <memory>
#include <string>

namespace app
{

namespace
{

extern "C" void OnStopSignal(int) { AppHost::RequestStop(); }

int RunScript(AppHost& host, const std::string& file, std::ostream& err)
{
    automation::ScriptDriver driver(&host);
    automation::ScriptCommands::RegisterAll(driver);
    const auto result = driver.RunFile(file);
    if (result.exitStatus != 0)
        err << "morvane: " << automation::ScriptText::EscapeControls(file) << ": " << result.message << '\n';
    return result.exitStatus;
}

std::string Help()
{
    automation::ScriptDriver driver;
    automation::ScriptCommands::RegisterAll(driver);
    return CommandLineOptions::Usage() + "\nScript commands, one a line ('#' starts a comment):\n" + driver.Help();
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
    // Skipped rows go to standard error, one a line, named by the input's line; the results
    // table keeps its fixed columns.
    for (const auto& skipped : outcome->skipped)
        err << "morvane: " << device::BatchSimulator::SkippedRowText(file, skipped) << '\n';
    const auto counted = [](std::size_t count, const char* one, const char* many)
    { return std::to_string(count) + " " + (count == 1 ? one : many); };
    out << "morvane: " << counted(outcome->results.size(), "shot", "shots") << " simulated, "
        << counted(outcome->skipped.size(), "row", "rows") << " skipped; results in " << outcome->resultsFile.string()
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
        out << Help();
        return 0;
    }
    if (options->dataDir)
        engine::Paths::SetDataFolder(*options->dataDir);
    // One running instance per data folder, taken before anything reads or writes there: a second
    // one would rotate away the first one's logs and save over its stores.
    const DataFolderLock::Outcome lock = DataFolderLock::Acquire(engine::Paths::DataFolder());
    if (lock.state == DataFolderLock::State::InUse)
    {
        err << "morvane: " << lock.message << "; close it or choose another folder with --data-dir\n";
        return 1;
    }
    if (lock.state == DataFolderLock::State::Unavailable)
        err << "morvane: " << lock.message << "\n";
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
    AppLog::SetHeaderSource(
        [header]
        {
            // The environment the requests of this start go to, read when each file is made.
            LogHeaderInfo info = header;
            info.serverMode = std::string(data::ToString(data::WebService::RequestServerUrl()));
            return info;
        });
    AppLog::Init(true);
    platform::CrashReporter::Instance().InstallHandlers();
    if (options->batch)
        return RunBatch(*options->batch, out, err);
    if (options->recordKeys)
    {
        auto keys = std::make_shared<std::ofstream>(*options->recordKeys, std::ios::binary | std::ios::app);
        if (!*keys)
        {
            err << "morvane: cannot write " << *options->recordKeys << '\n';
            return 1;
        }
        // Flushed per key, so a run that ends abruptly still lists what it showed.
        LocalizationManager::SetKeyObserver([keys](std::string_view key) { *keys << key << std::endl; });
    }
    struct StopRecording
    {
        ~StopRecording() { LocalizationManager::SetKeyObserver({}); }
    } stopRecording;

    try
    {
        AppHost host;
        // The main menu's start step brings the device service up, after the splash has cleared
        // what a new build must not inherit.
        device::DeviceStartup::Options device;
        device.swLogger = std::make_shared<SWLogger>();
        device.serviceLogger = std::make_shared<AppLogger>();
        AppInitializeManager::SetDeviceOptions(device);
        // A headless run lays its screens out at the asked size too.
        engine::Screen::SetSize(options->width, options->height);
        if (!options->headless)
        {
            const auto choice =
                options->offscreen ? engine::SurfaceChoice::Offscreen : engine::SurfaceChoice::Automatic;
            std::string surfaceError;
            engine::SurfaceOptions surface;
            surface.width = options->width;
            surface.height = options->height;
            if (!host.OpenSurface(choice, surfaceError, surface))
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
                // A script's offscreen frames are seen only through its screenshots.
                if (options->script)
                    host.Drawer()->SetRenderOnRequestOnly(true);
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
