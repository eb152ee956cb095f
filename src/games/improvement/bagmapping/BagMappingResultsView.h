#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "games/improvement/common/ResultsPagesView.h"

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
class BagMappingResultsView : public ReportingResultsPagesView<IBagMappingReport>
{
  public:
    BagMappingResultsView();

    engine::Ref<engine::Button> _prevPageButton;
    engine::Ref<engine::Button> _nextPageButton;
    engine::Ref<engine::Button> _exportButton;
    engine::Ref<engine::Text> _pageDateLabel;
    engine::Ref<engine::Text> _pageNumberLabel;
    /// The page's title: the overall results of the side or top view, or the club shown.
    engine::Ref<engine::Text> _titleLabel;
    engine::Ref<BagMappingIndividualResultsView> _individualView;
    engine::Ref<BagMappingSideFinalResultsView> _sideView;
    engine::Ref<BagMappingTopFinalResultsView> _topView;
    engine::Ref<engine::Image> _pdfExportProgressBar;

    /// Shows a game's results on page 1. The model (may be null) wins when it holds game data.
    void Init(std::shared_ptr<BagMappingGameData> gameData, GameImprovementModel* gameImprovementModel,
              std::function<void()> onCloseButtonClicked);

    void OnPrevPage() { OnPrevPageClick(); }
    void OnNextPage() { OnNextPageClick(); }
    void OnExport() { OnExportClick(); }
    void Redraw() { UpdateView(); }

    [[nodiscard]] std::shared_ptr<BagMappingGameData> ShownGameData() const;
    /// Clubs + 2; 0 without a game.
    [[nodiscard]] int PageCount() const override;

    /// Builds the screen under `parent` (a canvas with a screen navigator), hidden.
    static BagMappingResultsView& Build(engine::SceneObject& parent);

  protected:
    void OnDisable() override;
    void OnDestroy() override;

    [[nodiscard]] ResultsScreenParts Parts() const override;
    [[nodiscard]] bool HasPages() const override;
    [[nodiscard]] std::optional<engine::DateTime> GameStartTime() const override;
    void ShowPage() override;
    void ClearPages() override;
    [[nodiscard]] bool CanExport() const override;
    engine::Routine ExportRoutine() override;
    void OnCarryTotalChanged() override;

  private:
    void SubscribeTo(const std::shared_ptr<BagMappingGameData>& data);

    std::shared_ptr<BagMappingGameData> _gameData;
    GameImprovementModel* _gameImprovementModel = nullptr;
    std::weak_ptr<BagMappingGameData> _subscribedData;
    engine::SubscriptionId _totalChangedHandle = 0;
};

/// Where the screen keeps the parts its shared paging drives.
inline constexpr ResultsScreenMembers<BagMappingResultsView> kBagMappingResultsMembers{
    .prevButton = &BagMappingResultsView::_prevPageButton,
    .nextButton = &BagMappingResultsView::_nextPageButton,
    .exportButton = &BagMappingResultsView::_exportButton,
    .dateLabel = &BagMappingResultsView::_pageDateLabel,
    .pageLabel = &BagMappingResultsView::_pageNumberLabel,
    .progressBar = &BagMappingResultsView::_pdfExportProgressBar};

} // namespace games
