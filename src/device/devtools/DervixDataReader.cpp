#include "device/devtools/DervixDataReader.h"

#include "app/log/AppLog.h"
#include "engine/io/FileReader.h"
#include "engine/io/JsonText.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace device
{

namespace fs = std::filesystem;

namespace
{

std::mutex gFolderMutex;
std::optional<fs::path> gFolder;

engine::Routine DataStep(fs::path file)
{
    while (true)
    {
        co_await engine::WaitForSeconds(DervixDataReader::PollingIntervalSeconds);
        std::error_code error;
        if (!fs::exists(file, error))
            continue;
        const engine::FileContent content = engine::ReadRegularFile(file, engine::kMaxSettingsFileBytes);
        if (content.Missing())
            continue;
        if (!content.Ok())
        {
            // The file stays for inspection and reading stops.
            app::AppLog::LogError("Second device data: " + file.string() + " " + content.reason);
            co_return;
        }
        std::vector<BLEValue> values;
        try
        {
            values = DervixDataReader::ParseValues(content.bytes);
        }
        catch (const std::exception& exception)
        {
            // The file stays for inspection and reading stops.
            app::AppLog::LogError(std::string("Second device data: ") + exception.what());
            co_return;
        }
        fs::remove(file, error);
        DervixDataReader::OnDervixDataReceived.Invoke(values);
    }
}

engine::Routine ConnectionStep(fs::path file, bool* connected)
{
    while (true)
    {
        co_await engine::WaitForSeconds(DervixDataReader::PollingIntervalSeconds);
        std::error_code error;
        const bool exists = fs::exists(file, error);
        if (exists != *connected)
        {
            *connected = exists;
            DervixDataReader::OnConnectionStatusChanged.Invoke(exists, std::string());
        }
    }
}

} // namespace

DervixDataReader* DervixDataReader::Create()
{
    if (_instance != nullptr)
        return _instance;
    _instance = engine::SceneObject::Create("DervixDataReader")->AddComponent<DervixDataReader>();
    return _instance;
}

void DervixDataReader::Delete()
{
    if (_instance == nullptr)
        return;
    engine::Destroy(&_instance->Owner());
    _instance = nullptr;
}

fs::path DervixDataReader::LocalAppDataFolder()
{
    const std::lock_guard lock(gFolderMutex);
    if (gFolder)
        return *gFolder;
    const char* folder = std::getenv("LOCALAPPDATA");
    return folder == nullptr ? fs::path() : fs::path(folder);
}

void DervixDataReader::SetLocalAppDataFolder(std::optional<fs::path> folder)
{
    const std::lock_guard lock(gFolderMutex);
    gFolder = std::move(folder);
}

std::vector<BLEValue> DervixDataReader::ParseValues(const std::string& text)
{
    std::string reason;
    const std::optional<nlohmann::ordered_json> parsed = engine::ParseJsonText<nlohmann::ordered_json>(text, reason);
    if (!parsed)
        throw std::runtime_error("the data file " + reason);
    const nlohmann::ordered_json& json = *parsed;
    if (!json.is_object())
        throw std::runtime_error("the data file does not hold a JSON object");
    std::vector<BLEValue> values;
    for (const auto& [key, value] : json.items())
    {
        if (!value.is_number())
            throw std::runtime_error("the value of " + key + " is not a number");
        std::string id = key;
        std::transform(id.begin(), id.end(), id.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        values.push_back(BLEValue{value.get<float>(), std::move(id)});
    }
    return values;
}

void DervixDataReader::Start()
{
    const fs::path folder = LocalAppDataFolder();
    if (folder.empty())
        return;
    StartRoutine(DataStep(folder / DataFile));
    StartRoutine(ConnectionStep(folder / StatusFile, &_isConnected));
}

void DervixDataReader::OnDestroy()
{
    if (_instance == this)
        _instance = nullptr;
}

} // namespace device
