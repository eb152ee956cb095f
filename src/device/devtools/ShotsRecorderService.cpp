#include "device/devtools/ShotsRecorderService.h"

#include "app/log/AppLog.h"
#include "device/devtools/ShotsRecorderFileWriter.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/format/DateTime.h"
#include "engine/format/Format.h"

#include <algorithm>
#include <ctime>
#include <set>

namespace device
{

namespace
{

bool gIsRecording = false;
std::optional<ShotRecorderSessionData> gSession;
std::optional<ShotRecorderSessionData> gParsed;
std::optional<std::filesystem::path> gReplayFile;
/// File names given to sessions of this process.
std::set<std::string> gUsedNames;

std::string IsoLocalNow(std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S%z", &local);
    std::string iso = text;
    // "+0100" -> "+01:00"
    if (iso.size() >= 5)
        iso.insert(iso.size() - 2, ":");
    return iso;
}

std::string UniqueFileName(const std::string& base)
{
    const auto stem = base.substr(0, base.size() - 4); // without ".txt"
    std::string name = base;
    for (int suffix = 2; gUsedNames.contains(name) ||
                         std::filesystem::exists(ShotsRecorderFileWriter::RecorderFolder() / name);
         ++suffix)
        name = stem + "_" + std::to_string(suffix) + ".txt";
    gUsedNames.insert(name);
    return name;
}

} // namespace

std::string ShotsRecorderService::BaseFileName(simulation::GAME_RULES_TYPE type, const engine::DateTime& local)
{
    std::string stamp = engine::FormatValue(local, "g");
    std::replace(stamp.begin(), stamp.end(), '/', '_');
    std::replace(stamp.begin(), stamp.end(), ' ', '_');
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    return std::string(simulation::ToString(type)) + "_" + stamp + ".txt";
}

void ShotsRecorderService::StartSession(simulation::GAME_RULES_TYPE currentGameType)
{
    ShotRecorderSessionData session;
    session.SessionType = currentGameType;
    session.DateTime = IsoLocalNow(std::time(nullptr));
    session.FileName = UniqueFileName(BaseFileName(currentGameType, engine::DateTime::Now()));
    gSession = std::move(session);
}

void ShotsRecorderService::UpdateRecordingToggle(bool enable)
{
    gIsRecording = enable;
}

bool ShotsRecorderService::IsRecording()
{
    return gIsRecording;
}

void ShotsRecorderService::OnLaunchBall(const MVSWSpeedParamsType& speed, const MVSWSpinParamsType& spin,
                                        const MVSWFlightParamsType& flight, const ShotRecorderSettings& settings)
{
    if (!gIsRecording || !gSession)
        return;
    gSession->ShotInputRecorderDatas.push_back(ShotInputRecorderData{speed, spin, flight, settings});
    ShotsRecorderFileWriter::WriteShotData(*gSession);
}

void ShotsRecorderService::SetReplayFile(std::optional<std::filesystem::path> path)
{
    gReplayFile = std::move(path);
}

int ShotsRecorderService::ParseShots()
{
    if (!gReplayFile || gReplayFile->empty())
        return 0;
    try
    {
        gParsed = ShotsRecorderFileWriter::ReadShotData(*gReplayFile);
        return static_cast<int>(gParsed->ShotInputRecorderDatas.size());
    }
    catch (const std::exception& exception)
    {
        app::AppLog::LogError(exception.what());
        gParsed.reset();
        return 0;
    }
}

void ShotsRecorderService::ReproduceShot(int shotIndex)
{
    if (!gParsed || shotIndex < 0 || shotIndex >= static_cast<int>(gParsed->ShotInputRecorderDatas.size()))
        return;
    const auto& shot = gParsed->ShotInputRecorderDatas[static_cast<std::size_t>(shotIndex)];
    if (auto* service = RudurezuDovoridOredoru::Instance())
        service->MakeTestShot(shot.SpeedParamsType, shot.SpinParamsType, shot.FlightParamsType);
}

const std::optional<ShotRecorderSessionData>& ShotsRecorderService::CurrentSession()
{
    return gSession;
}

void ShotsRecorderService::Reset()
{
    gIsRecording = false;
    gSession.reset();
    gParsed.reset();
    gReplayFile.reset();
    gUsedNames.clear();
}

} // namespace device
