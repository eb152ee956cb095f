/*
 * Turns the targets' shots into key/value documents and writes each one as an XML file. Serialize
 * drives the whole path: the Add methods collect values in memory, the Serialize...Data methods
 * then write the collected documents, and Reset empties them for the next export. Per-shot
 * distances and offline values are split by rounded target distance, while launch values and
 * averages each share one document. All writing ends in SerializeShotData, which turns failures
 * into a log entry and a false result.
 */
#include "games/improvement/skills/export/SAGameSerializer.h"

#include "app/log/AppLog.h"
#include "engine/io/Paths.h"
#include "engine/math/Rounding.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "simulation/flight/TFlightData.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace games
{

namespace
{

// Replaces the first "{0}" only: "SADTP{0}Yards.xml" with 150 gives "SADTP150Yards.xml". A pattern
// without the placeholder comes back unchanged.
std::string FillTemplate(std::string_view pattern, int value)
{
    std::string text(pattern);
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, std::to_string(value));
    return text;
}

} // namespace

SAGameSerializer::SAGameSerializer(std::filesystem::path dataFolder) : _dataFolder(std::move(dataFolder)) { Reset(); }

// Halves go to the even neighbour: 150.5 becomes 150 and 151.5 becomes 152. Targets that round to
// the same number share one per-distance document.
int SAGameSerializer::RoundedDistance(float distanceYards) { return engine::rounding::RoundHalfEvenToInt(distanceYards); }

void SAGameSerializer::Reset()
{
    _allShots = ShotsXmlData();
    _averageDTP = ShotsXmlData();
    _averageOffline = ShotsXmlData();
    _dtpByDistance.clear();
    _offlineByDistance.clear();
}

// Does not clear the documents first, so values added beforehand through the public Add methods
// are written too. The closing Reset keeps this export's shots out of the next one.
void SAGameSerializer::Serialize(std::vector<SkillAssessmentTargetSetup>& gameSetups)
{
    for (SkillAssessmentTargetSetup& target : gameSetups)
    {
        const int distance = RoundedDistance(target.Distance);
        for (const SkillAssessmentTargetSetup::ShotPtr& shot : target.Shots())
        {
            if (!shot || !shot->ShotFlightData())
            {
                // A shot rebuilt without its flight record has no launch values to export.
                app::AppLog::LogWarning("SA export: a shot at " + std::to_string(distance) +
                                        " yards has no flight record and is left out");
                // Skipping the shot leaves no gap in the swing numbers, because they are counted
                // from the items already stored: if the second of three shots is skipped, the
                // other two become "Swing 1" and "Swing 2".
                continue;
            }
            const simulation::TFlightData& flight = *shot->ShotFlightData();
            AddShotDataToAllShotsXml(flight, distance);
            AddDTPValue(shot->DistanceToPin(), distance);
            AddOfflineValue(flight.offline, distance);
        }
        // The averages come from the target itself, not from the values gathered in the loop
        // above, and are added even for a target without shots.
        AddAverageDTPValue(target.AvgDistanceToPin(), distance);
        AddAverageOfflineValue(target.AvgOffline(), distance);
    }
    SerializeAllShotsData();
    SerializeDTPShotsData();
    SerializeOfflineShotsData();
    SerializeAverageDTPShotsData();
    SerializeAverageOfflineShotsData();
    Reset();
}

// Appends twelve items per shot to one flat series. Nothing else separates the shots, so "Station"
// has to stay first as the start of each group, and the order of the keys is part of the file's
// layout.
void SAGameSerializer::AddShotDataToAllShotsXml(const simulation::TFlightData& flightData, int targetDistance)
{
    _allShots.Add("Station", static_cast<float>(targetDistance));
    _allShots.Add("ClubHeadSpeed", flightData.clubSpeed);
    _allShots.Add("BallSpeed", flightData.totalSpeedMPH);
    _allShots.Add("LaunchAngle", flightData.launchAngle);
    _allShots.Add("Azimuth", flightData.horizontalAngle);
    _allShots.Add("SizeSpin", flightData.sideSpin);
    _allShots.Add("BackSpin", flightData.backSpin);
    _allShots.Add("TotalSpin", flightData.totalSpin);
    _allShots.Add("DescentAngle", flightData.descentAngle);
    _allShots.Add("Carry", flightData.carry);
    _allShots.Add("Offline", flightData.offline);
    _allShots.Add("PeakHeight", flightData.maxHeight);
}

void SAGameSerializer::AddSwing(DistanceDocuments& documents, float value, int targetDistance)
{
    auto found = std::find_if(documents.begin(), documents.end(),
                              [targetDistance](const auto& entry) { return entry.first == targetDistance; });
    // The search is linear and new distances go to the end, which keeps first-appearance order.
    // The insert may move the stored documents, so the reference is taken only afterwards.
    if (found == documents.end())
        found = documents.insert(documents.end(), {targetDistance, ShotsXmlData()});
    ShotsXmlData& document = found->second;
    // Numbering starts at 1 and follows the item count: with two swings stored, the next key is
    // "Swing 3". A second target at the same rounded distance continues the count.
    document.Add(FillTemplate(SwingStringTemplate, static_cast<int>(document.Count()) + 1), value);
}

void SAGameSerializer::AddDTPValue(float dtp, int targetDistance) { AddSwing(_dtpByDistance, dtp, targetDistance); }

void SAGameSerializer::AddOfflineValue(float offline, int targetDistance)
{
    AddSwing(_offlineByDistance, offline, targetDistance);
}

void SAGameSerializer::AddAverageDTPValue(float averageDTP, int targetDistance)
{
    _averageDTP.Add(std::to_string(targetDistance), averageDTP);
}

void SAGameSerializer::AddAverageOfflineValue(float averageOffline, int targetDistance)
{
    _averageOffline.Add(std::to_string(targetDistance), averageOffline);
}

// The result is dropped on purpose: the failure is already logged, and the remaining files should
// still be written.
void SAGameSerializer::SerializeAllShotsData() { (void)SerializeShotData(_allShots, AllShotsDataFileName); }

void SAGameSerializer::SerializeDTPShotsData()
{
    // One file per distance that received a swing; a target whose shots were all left out gets
    // none.
    for (const auto& [distance, document] : _dtpByDistance)
        (void)SerializeShotData(document, FillTemplate(DTPShotsDataFileTemplate, distance));
}

void SAGameSerializer::SerializeOfflineShotsData()
{
    for (const auto& [distance, document] : _offlineByDistance)
        (void)SerializeShotData(document, FillTemplate(OfflineShotsDataFileTemplate, distance));
}

void SAGameSerializer::SerializeAverageDTPShotsData()
{
    (void)SerializeShotData(_averageDTP, AverageDTPShotsDataFileName);
}

void SAGameSerializer::SerializeAverageOfflineShotsData()
{
    (void)SerializeShotData(_averageOffline, AverageOfflineShotsDataFileName);
}

std::filesystem::path SAGameSerializer::ExportPath() const
{
    const std::filesystem::path base = _dataFolder.empty() ? engine::Paths::DataFolder() : _dataFolder;
    return base / std::string(ExportFolder);
}

bool SAGameSerializer::SerializeShotData(const ShotsXmlData& data, std::string_view fileName)
{
    try
    {
        const std::filesystem::path folder = ExportPath();
        std::filesystem::create_directories(folder);
        // The text is built before the file is opened, because opening truncates: if building it
        // throws, an existing file keeps its content.
        const std::string text = data.ToXml();
        // Binary mode keeps the bytes as ToXml produced them, with no line-end conversion on
        // Windows.
        std::ofstream file(folder / std::string(fileName), std::ios::binary | std::ios::trunc);
        if (!file)
            throw std::runtime_error("the file cannot be created");
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so an error such as a full disk may only show here; the
        // stream is therefore checked after the close.
        file.close();
        if (!file)
            throw std::runtime_error("the file cannot be written");
        return true;
    }
    catch (const std::exception& exception)
    {
        app::AppLog::LogError("Exception during serializing " + std::string(fileName) + " : " + exception.what());
        return false;
    }
}

} // namespace games
