#pragma once

#include "games/improvement/skills/export/ShotsXmlData.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace simulation
{
class TFlightData;
}

namespace games
{

class SkillAssessmentTargetSetup;

/// Writes a finished Skills Assessment as small XML files into "SA Export" under the data folder:
/// every kept shot's launch and flight values, the distances to the pin and the offline values per
/// target distance, and the per-target averages of the two. Distances are whole yards (rounded
/// half to even); every value stays in the flight record's own units. A file that cannot be
/// written is logged and skipped; the others are still written. Main thread only.
class SAGameSerializer
{
  public:
    static constexpr std::string_view ExportFolder = "SA Export";
    static constexpr std::string_view AllShotsDataFileName = "AllShotData.xml";
    static constexpr std::string_view AverageDTPShotsDataFileName = "SAAverageDTP.xml";
    static constexpr std::string_view AverageOfflineShotsDataFileName = "SAAverageOffline.xml";
    static constexpr std::string_view DTPShotsDataFileTemplate = "SADTP{0}Yards.xml";
    static constexpr std::string_view OfflineShotsDataFileTemplate = "SAOffline{0}Yards.xml";
    static constexpr std::string_view SwingStringTemplate = "Swing {0}";

    /// Documents of one distance, in the order the distances first appeared.
    using DistanceDocuments = std::vector<std::pair<int, ShotsXmlData>>;

    /// Empty documents; files go under `dataFolder`, or the application's data folder when empty.
    explicit SAGameSerializer(std::filesystem::path dataFolder = {});

    void Reset();
    /// Fills the documents from the targets' kept shots, writes every file, then resets.
    void Serialize(std::vector<SkillAssessmentTargetSetup>& gameSetups);

    void AddShotDataToAllShotsXml(const simulation::TFlightData& flightData, int targetDistance);
    void AddDTPValue(float dtp, int targetDistance);
    void AddOfflineValue(float offline, int targetDistance);
    void AddAverageDTPValue(float averageDTP, int targetDistance);
    void AddAverageOfflineValue(float averageOffline, int targetDistance);

    void SerializeAllShotsData();
    void SerializeDTPShotsData();
    void SerializeOfflineShotsData();
    void SerializeAverageDTPShotsData();
    void SerializeAverageOfflineShotsData();
    /// Writes one document to "SA Export/`fileName`", replacing a file of that name. False (and
    /// the failure logged) when the folder or the file cannot be written.
    bool SerializeShotData(const ShotsXmlData& data, std::string_view fileName);

    [[nodiscard]] std::filesystem::path ExportPath() const;
    [[nodiscard]] const ShotsXmlData& AllShots() const { return _allShots; }
    [[nodiscard]] const ShotsXmlData& AverageDTP() const { return _averageDTP; }
    [[nodiscard]] const ShotsXmlData& AverageOffline() const { return _averageOffline; }
    [[nodiscard]] const DistanceDocuments& DTPByDistance() const { return _dtpByDistance; }
    [[nodiscard]] const DistanceDocuments& OfflineByDistance() const { return _offlineByDistance; }

    /// A target distance in yards as the keys and file names use it.
    [[nodiscard]] static int RoundedDistance(float distanceYards);

  private:
    static void AddSwing(DistanceDocuments& documents, float value, int targetDistance);

    std::filesystem::path _dataFolder;
    ShotsXmlData _allShots;
    ShotsXmlData _averageDTP;
    ShotsXmlData _averageOffline;
    DistanceDocuments _dtpByDistance;
    DistanceDocuments _offlineByDistance;
};

} // namespace games
