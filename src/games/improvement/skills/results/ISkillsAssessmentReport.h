#pragma once

#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class Texture2D;
}

namespace games
{

class SAGameData;

/// Where the results screen's export hands its pictures: the Skills Assessment report. The screen
/// walks its pages and captures each page's graph, then gives all pictures at once in page order
/// (overview, target 1, target 2, ... target n).
class ISkillsAssessmentReport
{
  public:
    virtual ~ISkillsAssessmentReport() = default;
    /// Writes the report for the game and hands it to the share sheet. Runs as a routine on the
    /// results screen; `finished` (may be empty) is called once the report has been handed over.
    virtual engine::Routine ExportSAGame(std::shared_ptr<SAGameData> gameData,
                                         std::vector<std::shared_ptr<engine::Texture2D>> pictures,
                                         std::function<void()> finished) = 0;
};

} // namespace games
