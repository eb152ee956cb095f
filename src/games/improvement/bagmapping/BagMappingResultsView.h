#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>

namespace engine
{
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
class Texture2D;
class Toggle;
} // namespace engine

namespace games
{

class BagMappingGameData;
class BagMappingIndividualResultsView;
class BagMappingSideFinalResultsView;
class BagMappingTopFinalResultsView;
class GameImprovementModel;

/// Where the results screen's export hands its page pictures: the Bag Mapping report. The screen
/// walks its pages and gives each page's graph picture in page order (1: side view, 2: top view,
/// 3 onward: the clubs, shortest first).
class IBagMappingReport
{
  public:
    virtual ~IBagMappingReport() = default;
    /// Starts the report for the game; the screen waits until `IsGameDataExported`.
    virtual void ExportGameData(const std::shared_ptr<BagMappingGameData>& gameData) = 0;
    [[nodiscard]] virtual bool IsGameDataExported() const = 0;
    virtual void ExportPageImage(const std::shared_ptr<engine::Texture2D>& picture, int page) = 0;
    /// Writes the document and hands it to the share sheet.
    virtual void SaveFinalDocument() = 0;
};

/// The paged results of a Bag Mapping game: page 1 the side view of every club's average flight,
/// page 2 the top view, then one page per club, shortest first. A carry/total switch on the
/// overview pages chooses what every figure is based on. Opens at the end of a game (with a close
/// action that asks whether to leave the mode) and from the session history.
class BagMappingResultsView : public app::UIScreen
{
  public:
    using ReportFactory = std::function<std::unique_ptr<IBagMappingReport>()>;

    engine::Ref<engine::Button> _prevPageButton;
    engine::Ref<engine::Button> _nextPageButton;
    engine::Ref<engine::Button> _exportButton;
    engine::Ref<engine::Text> _pageDateLabel;
    engine::Ref<engine::Text> _pageNumberLabel;
    engine::Ref<BagMappingIndividualResultsView> _individualView;
    engine::Ref<BagMappingSideFinalResultsView> _sideView;
    engine::Ref<BagMappingTopFinalResultsView> _topView;
    engine::Ref<engine::Toggle> _totalToggle;
    engine::Ref<engine::Toggle> _carryToggle;
    engine::Ref<engine::Image> _pdfExportProgressBar;
    engine::Ref<engine::SceneObject> _blockPanel;
    engine::Ref<engine::Button> _closeButton;

    /// Shows a game's results on page 1. The model (may be null) wins when it holds game data.
    void Init(std::shared_ptr<BagMappingGameData> gameData, GameImprovementModel* gameImprovementModel,
              std::function<void()> onCloseButtonClicked);
    /// Runs the close action when there is one; the screen may close only without one.
    [[nodiscard]] bool OnClose() override;
    void HideViewWhenStartedNewGame();
    void ResetPageNumber() { _currentPage = 1; }

    void OnPrevPage();
    void OnNextPage();
    void OnExport();
    void Redraw();

    [[nodiscard]] std::shared_ptr<BagMappingGameData> ShownGameData() const;
    [[nodiscard]] int CurrentPage() const { return _currentPage; }
    [[nodiscard]] int PageCount() const;
    [[nodiscard]] bool IsPageDone() const { return _pageIsDone; }
    [[nodiscard]] bool IsExporting() const { return _isExporting; }

    /// Makes the report an export writes into; without one the export button stays hidden.
    static void SetReportFactory(ReportFactory factory);

    /// Builds the screen under `parent` (a canvas with a screen navigator), hidden.
    static BagMappingResultsView& Build(engine::SceneObject& parent);

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ShowPage();
    void OnCarryToggleChanged();
    void SubscribeTo(const std::shared_ptr<BagMappingGameData>& data);
    void SetProgress(float fraction);
    engine::Routine ExportRoutine();
    engine::Routine CapturePage(engine::RectTransform* area, int page, IBagMappingReport& report);

    std::shared_ptr<BagMappingGameData> _gameData;
    GameImprovementModel* _gameImprovementModel = nullptr;
    std::function<void()> _onCloseClickedCallback;
    int _currentPage = 1;
    bool _pageIsDone = false;
    bool _isExporting = false;
    std::weak_ptr<BagMappingGameData> _subscribedData;
    engine::SubscriptionId _totalChangedHandle = 0;
};

} // namespace games
