#include "device/host/SWBSPUpgradeManager.h"

#include "app/log/AppLog.h"
#include "app/threading/ThreadingUtilities.h"
#include "device/host/PackagedAssets.h"
#include "engine/core/Engine.h"
#include "engine/format/Format.h"
#include "engine/io/Paths.h"

#include <system_error>

namespace device
{

namespace fs = std::filesystem;

namespace
{

/// Main loop: copies the packaged file over the staged one unless both hold the same bytes.
void CopyStep(const fs::path& persistent, const fs::path& assets, const std::string& fileName, bool stagedExists)
{
    const fs::path staged = persistent / SWBSPUpgradeManager::BSPUpgradeFolderName / fileName;
    const fs::path source = assets / SWBSPUpgradeManager::BSPUpgradeFolderName / fileName;
    std::string stepLog = "asset path is: " + source.string();
    std::string readError;
    const auto bytes = PackagedAssets::ReadBytes(source, readError);
    if (bytes)
    {
        try
        {
            if (stagedExists)
            {
                std::string ignored;
                if (PackagedAssets::ReadBytes(staged, ignored) == bytes)
                {
                    app::AppLog::Log("File " + fileName + " exists!");
                    return;
                }
                stepLog += "\nStaged " + fileName + " differs from the packaged one; replacing it";
            }
            WriteFileAtomically(staged, *bytes);
            app::AppLog::Log(
                engine::Format("bytes after converting: {0}", static_cast<long long>(fs::file_size(staged))));
            app::AppLog::Log("Copy ota upgrade from streamingAssets to persistentDataPath: " + staged.string());
            stepLog += "\nCopy ota upgrade from streamingAssets to persistentDataPath: " + staged.string();
            stepLog += "\nBSP upgrade created! filename: " + staged.string();
        }
        catch (const std::exception& exception)
        {
            stepLog += std::string("\nTest Fail with Exception ") + exception.what() +
                       "\n\n Did you copy test.ota into StreamingAssets ?\n";
        }
    }
    else if (stagedExists)
    {
        // Nothing packaged to compare with: the staged copy stays.
        app::AppLog::Log("File " + fileName + " exists!");
        return;
    }
    app::AppLog::Log(stepLog);
}

} // namespace

void SWBSPUpgradeManager::Init()
{
    app::AppLog::Log("SWBSPUpgradeManager Init");
    persistentDataPath = engine::Paths::DataFolder();
    streamingAssetsPath = PackagedAssets::Folder();
    BSPUpgradeInfoFileName += "." + std::string(BSPUpgradeInfoFileExtension);
    UBootUpgradeInfoFileName += "." + std::string(BSPUpgradeFileExtension);
    BootUpgradeInfoFileName += "." + std::string(BSPUpgradeFileExtension);
    TrustUpgradeInfoFileName += "." + std::string(BSPUpgradeFileExtension);
    for (const std::string* name :
         {&BSPUpgradeInfoFileName, &UBootUpgradeInfoFileName, &BootUpgradeInfoFileName, &TrustUpgradeInfoFileName})
        StageOnWorker(*name);
}

void SWBSPUpgradeManager::StageOnWorker(const std::string& fileName) const
{
    const fs::path persistent = persistentDataPath;
    const fs::path assets = streamingAssetsPath;
    app::ThreadingUtilities::Run(
        [persistent, assets, fileName]
        {
            const fs::path folder = persistent / BSPUpgradeFolderName;
            fs::create_directories(folder);
            const fs::path staged = folder / fileName;
            const bool exists = fs::exists(staged);
            if (!exists)
                app::AppLog::Log("BSP upgrade copied! filename: " + staged.string());
            engine::Engine::Post([persistent, assets, fileName, exists] { CopyStep(persistent, assets, fileName, exists); });
        },
        {},
        [](std::exception_ptr error)
        {
            try
            {
                std::rethrow_exception(error);
            }
            catch (const std::exception& exception)
            {
                app::AppLog::Log(engine::Format("\nTest failed with Exception: {0}", exception.what()) +
                                 "\n\nDid you copy BSP into StreamingAssets?\n");
            }
            catch (...)
            {
                app::AppLog::Log("\nTest failed with Exception: unknown\n\nDid you copy BSP into StreamingAssets?\n");
            }
        });
}

} // namespace device
