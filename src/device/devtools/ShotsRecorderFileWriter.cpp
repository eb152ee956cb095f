#include "device/devtools/ShotsRecorderFileWriter.h"

#include "app/log/AppLog.h"
#include "app/threading/ThreadingUtilities.h"
#include "device/host/PackagedAssets.h"
#include "engine/io/FileReader.h"
#include "engine/io/JsonText.h"
#include "engine/io/Paths.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>

namespace device
{

namespace
{

using Json = nlohmann::ordered_json;

std::mutex gWriteMutex;
std::map<std::string, std::uint64_t> gNewestWrite; // per file: sequence of the newest write done
std::uint64_t gSequence = 0;

Json ToJson(const ShotInputRecorderData& shot)
{
    const auto& speed = shot.SpeedParamsType;
    const auto& spin = shot.SpinParamsType;
    const auto& flight = shot.FlightParamsType;
    const auto& settings = shot.ShotRecorderSettings;
    Json points = nullptr;
    if (flight.pts)
    {
        points = Json::array();
        for (const auto& point : *flight.pts)
            points.push_back({{"x", point.x}, {"y", point.y}, {"z", point.z}, {"time", point.time}});
    }
    return Json{
        {"SpeedParamsType",
         {{"totalSpeed", speed.totalSpeed},
          {"totalSpeedConfidence", speed.totalSpeedConfidence},
          {"launchAngle", speed.launchAngle},
          {"launchAngleConfidence", speed.launchAngleConfidence},
          {"horizontalAngle", speed.horizontalAngle},
          {"horizontalAngleConfidence", speed.horizontalAngleConfidence},
          {"startBallPositionStatus", static_cast<int>(speed.startBallPositionStatus)},
          {"clubSpeed", speed.clubSpeed},
          {"clubSpeedConfidence", speed.clubSpeedConfidence}}},
        {"SpinParamsType",
         {{"totalSpin", spin.totalSpin},
          {"backSpin", spin.backSpin},
          {"sideSpin", spin.sideSpin},
          {"spinAxis", spin.spinAxis},
          {"measurementConfidence", spin.measurementConfidence}}},
        {"FlightParamsType",
         {{"carry", flight.carry},
          {"side", flight.side},
          {"maxHeight", flight.maxHeight},
          {"flightDuration", flight.flightDuration},
          {"validPointCount", flight.validPointCount},
          {"pts", points}}},
        {"ShotRecorderSettings",
         {{"IsLeftHand", settings.IsLeftHand},
          {"GrassType", settings.GrassType},
          {"WindDirection", settings.WindDirection},
          {"WindSpeed", settings.WindSpeed},
          {"Humidity", settings.Humidity},
          {"Altitude", settings.Altitude},
          {"Temperature", settings.Temperature}}},
    };
}

ShotInputRecorderData FromJson(const nlohmann::json& json)
{
    ShotInputRecorderData shot;
    const auto& speed = json.at("SpeedParamsType");
    shot.SpeedParamsType.totalSpeed = speed.at("totalSpeed").get<float>();
    shot.SpeedParamsType.totalSpeedConfidence = speed.at("totalSpeedConfidence").get<float>();
    shot.SpeedParamsType.launchAngle = speed.at("launchAngle").get<float>();
    shot.SpeedParamsType.launchAngleConfidence = speed.at("launchAngleConfidence").get<float>();
    shot.SpeedParamsType.horizontalAngle = speed.at("horizontalAngle").get<float>();
    shot.SpeedParamsType.horizontalAngleConfidence = speed.at("horizontalAngleConfidence").get<float>();
    shot.SpeedParamsType.startBallPositionStatus =
        static_cast<devicelib::MVSWBoxBallPositionType>(speed.at("startBallPositionStatus").get<int>());
    shot.SpeedParamsType.clubSpeed = speed.at("clubSpeed").get<float>();
    shot.SpeedParamsType.clubSpeedConfidence = speed.at("clubSpeedConfidence").get<float>();
    const auto& spin = json.at("SpinParamsType");
    shot.SpinParamsType.totalSpin = spin.at("totalSpin").get<float>();
    shot.SpinParamsType.backSpin = spin.at("backSpin").get<float>();
    shot.SpinParamsType.sideSpin = spin.at("sideSpin").get<float>();
    shot.SpinParamsType.spinAxis = spin.at("spinAxis").get<float>();
    shot.SpinParamsType.measurementConfidence = spin.at("measurementConfidence").get<float>();
    const auto& flight = json.at("FlightParamsType");
    shot.FlightParamsType.carry = flight.at("carry").get<float>();
    shot.FlightParamsType.side = flight.at("side").get<float>();
    shot.FlightParamsType.maxHeight = flight.at("maxHeight").get<float>();
    shot.FlightParamsType.flightDuration = flight.at("flightDuration").get<float>();
    shot.FlightParamsType.validPointCount = flight.at("validPointCount").get<std::int32_t>();
    if (const auto& points = flight.at("pts"); !points.is_null())
    {
        auto list = std::make_shared<std::vector<MVSWPointInSpaceType>>();
        for (const auto& point : points)
            list->push_back({point.at("x").get<double>(), point.at("y").get<double>(), point.at("z").get<double>(),
                             point.at("time").get<double>()});
        shot.FlightParamsType.pts = std::move(list);
    }
    const auto& settings = json.at("ShotRecorderSettings");
    shot.ShotRecorderSettings = ShotRecorderSettings(
        settings.at("IsLeftHand").get<bool>(), settings.at("GrassType").get<std::int32_t>(),
        settings.at("WindDirection").get<float>(), settings.at("WindSpeed").get<double>(),
        settings.at("Humidity").get<double>(), settings.at("Altitude").get<double>(),
        settings.at("Temperature").get<double>());
    return shot;
}

// The session in a recording's text; errors name the recording as `name` says.
ShotRecorderSessionData ParseSession(const std::string& text, const std::string& name)
{
    std::string reason;
    const std::optional<nlohmann::json> parsed = engine::ParseJsonText(text, reason);
    if (!parsed)
        throw std::runtime_error(name + " " + reason);
    try
    {
        const nlohmann::json& json = *parsed;
        ShotRecorderSessionData session;
        session.SessionType = static_cast<simulation::GAME_RULES_TYPE>(json.at("SessionType").get<int>());
        session.DateTime = json.at("DateTime").get<std::string>();
        for (const auto& shot : json.at("ShotInputRecorderDatas"))
            session.ShotInputRecorderDatas.push_back(FromJson(shot));
        return session;
    }
    catch (const nlohmann::json::exception& exception)
    {
        throw std::runtime_error(name + " is malformed: " + engine::DescribeJsonError(exception));
    }
}

} // namespace

std::filesystem::path ShotsRecorderFileWriter::RecorderFolder()
{
    return engine::Paths::DataFolder() / "ShotsRecord";
}

std::string ShotsRecorderFileWriter::Serialise(const ShotRecorderSessionData& session)
{
    Json shots = Json::array();
    for (const auto& shot : session.ShotInputRecorderDatas)
        shots.push_back(ToJson(shot));
    const Json json{{"SessionType", static_cast<int>(session.SessionType)},
                    {"DateTime", session.DateTime},
                    {"ShotInputRecorderDatas", shots}};
    return json.dump(2);
}

ShotRecorderSessionData ShotsRecorderFileWriter::Parse(const std::string& text)
{
    return ParseSession(text, "Shot recording");
}

void ShotsRecorderFileWriter::WriteShotData(const ShotRecorderSessionData& session)
{
    const std::filesystem::path folder = RecorderFolder();
    const std::filesystem::path file = folder / session.FileName;
    const std::string text = Serialise(session);
    std::uint64_t sequence = 0;
    {
        const std::lock_guard lock(gWriteMutex);
        sequence = ++gSequence;
    }
    app::ThreadingUtilities::Run(
        [folder, file, text, sequence]
        {
            const std::lock_guard lock(gWriteMutex);
            auto& newest = gNewestWrite[file.string()];
            if (sequence < newest)
                return; // a later picture of the session is already on disk
            std::filesystem::create_directories(folder);
            WriteFileAtomically(file, std::vector<std::uint8_t>(text.begin(), text.end()));
            newest = sequence;
        },
        {},
        [file](std::exception_ptr error)
        {
            try
            {
                std::rethrow_exception(error);
            }
            catch (const std::exception& exception)
            {
                app::AppLog::LogError("Could not write shot recording " + file.string() + ": " + exception.what());
            }
            catch (...)
            {
                app::AppLog::LogError("Could not write shot recording " + file.string());
            }
        });
}

ShotRecorderSessionData ShotsRecorderFileWriter::ReadShotData(const std::filesystem::path& path)
{
    const engine::FileContent content = engine::ReadRegularFile(path, engine::kMaxDataFileBytes);
    if (!content.Ok())
        throw std::runtime_error("Shot recording " + path.string() + " " + content.reason);
    return ParseSession(content.bytes, "Shot recording " + path.string());
}

} // namespace device
