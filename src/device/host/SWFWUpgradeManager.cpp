#include "device/host/SWFWUpgradeManager.h"

#include "app/log/AppLog.h"
#include "app/threading/RoutineHost.h"
#include "device/host/PackagedAssets.h"
#include "engine/core/EngineLog.h"
#include "engine/format/Format.h"
#include "engine/io/Paths.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"

#include <system_error>

namespace device
{

namespace fs = std::filesystem;

namespace
{

constexpr const char* kInfoFile = "upginfo.ini";

engine::Routine CopyStep(fs::path persistent, fs::path assets, std::string fileName, bool checkIfFileExists)
{
    const fs::path folder = persistent / SWFWUpgradeManager::FWUpgradeFolderName;
    const fs::path staged = folder / fileName;
    std::error_code error;
    fs::create_directories(folder, error);
    if (checkIfFileExists && !fs::exists(staged, error) && fs::exists(folder, error))
    {
        // A new package: the previous package and its info file go.
        fs::remove_all(folder, error);
        fs::create_directories(folder, error);
    }
    if (fs::exists(staged, error))
        co_return;

    const fs::path source = assets / SWFWUpgradeManager::FWUpgradeFolderName / fileName;
    std::string stepLog = "asset path is: " + source.string();
    std::string readError;
    const auto bytes = PackagedAssets::ReadBytes(source, readError);
    co_await engine::WaitForNextFrame{};
    if (bytes)
    {
        try
        {
            std::vector<std::uint8_t> content = *bytes;
            if (!checkIfFileExists)
            {
                app::AppLog::Log(engine::Format("bytes before converting: {0}", static_cast<long long>(bytes->size())));
                const std::string converted =
                    SWFWUpgradeManager::ConvertLineEnds(std::string_view(reinterpret_cast<const char*>(bytes->data()),
                                                                         bytes->size()));
                content.assign(converted.begin(), converted.end());
            }
            WriteFileAtomically(staged, content);
            app::AppLog::Log(
                engine::Format("bytes after converting: {0}", static_cast<long long>(fs::file_size(staged))));
            app::AppLog::Log("Copy fw upgrade from streamingAssets to persistentDataPath: " + staged.string());
            stepLog += "\nCopy fw upgrade from streamingAssets to persistentDataPath: " + staged.string();
            stepLog += "\nFw upgrade created! filename: " + staged.string();
        }
        catch (const std::exception& exception)
        {
            stepLog += std::string("\nTest Fail with Exception ") + exception.what() +
                       "\n\n Did you copy test.fw into StreamingAssets ?\n";
        }
    }
    app::AppLog::Log(stepLog);
    co_await engine::WaitForNextFrame{};
}

engine::Routine StageFirmware(fs::path persistent, fs::path assets, engine::SceneObject* host)
{
    const fs::path infoPath = assets / SWFWUpgradeManager::FWUpgradeFolderName / kInfoFile;
    engine::EngineLog::Info("LOAD FW UPG FILES FILEPATH: " + infoPath.string());
    std::string readError;
    const auto bytes = PackagedAssets::ReadBytes(infoPath, readError);
    std::string text;
    if (bytes)
        text.assign(bytes->begin(), bytes->end());
    else
        engine::EngineLog::Error(readError);
    engine::EngineLog::Info("Loaded file: " + text);
    co_await engine::WaitForNextFrame{};

    if (!text.empty())
    {
        if (const auto package = SWFWUpgradeManager::PackageName(text))
        {
            co_await CopyStep(persistent, assets, *package, true);
            co_await CopyStep(persistent, assets, kInfoFile, false);
        }
    }
    engine::Destroy(host);
}

} // namespace

void SWFWUpgradeManager::Init()
{
    auto* object = engine::SceneObject::Create("SWFWUpgradeManager");
    engine::DontDestroyOnLoad(object);
    auto* host = object->AddComponent<app::RoutineHost>();
    host->StartRoutine(StageFirmware(engine::Paths::DataFolder(), PackagedAssets::Folder(), object));
}

std::optional<std::string> SWFWUpgradeManager::PackageName(std::string_view infoText)
{
    const auto dot = infoText.find('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const auto equals = infoText.find('=');
    std::string_view name;
    if (equals == std::string_view::npos)
        name = infoText.substr(0, dot);
    else if (equals < dot)
        name = infoText.substr(equals + 1, dot - equals - 1);
    else
        return std::nullopt;
    return std::string(name) + "." + std::string(FWUpgradeFileExtension);
}

std::string SWFWUpgradeManager::ConvertLineEnds(std::string_view bytes)
{
    std::string converted;
    converted.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        converted.push_back(bytes[i]);
    }
    return converted;
}

} // namespace device
