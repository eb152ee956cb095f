#pragma once

#include <functional>
#include <memory>

namespace engine
{
class Texture2D;
}

namespace games
{

class WedgeMatrixGameData;

/// Where the results screen's export hands its pictures: the Wedge Matrix report. The screen
/// starts the report with the game, waits until its pages are written, then gives the graph
/// picture of every club page in page order (report page 2 for the first club in the sorted
/// order, 3 for the second, ...) and finally asks for the document.
class IWedgeMatrixReport
{
  public:
    virtual ~IWedgeMatrixReport() = default;
    /// Starts writing the report's pages; `isTotal` chooses total distances over carry.
    virtual void ExportGameData(const std::shared_ptr<WedgeMatrixGameData>& gameData, bool isTotal) = 0;
    /// The screen waits for this before it takes the pictures.
    [[nodiscard]] virtual bool IsGameDataExported() const = 0;
    /// Stamps a club graph's picture on report page `page`; `finishAction` (may be empty) runs
    /// once the picture is no longer needed.
    virtual void ExportPageImage(const std::shared_ptr<engine::Texture2D>& picture, int page,
                                 std::function<void()> finishAction) = 0;
    /// Writes the document and hands it to the share sheet.
    virtual void SaveFinalDocument() = 0;
};

} // namespace games
