/*
 * Feeds made-up games to the results screen and checks what it shows: page one is the overview of
 * all targets, and each further page shows one target. The fixture builds the view on a canvas,
 * and Open hands it a game and steps a frame so that labels and drawings are up to date. Unit,
 * language and report factory are settings shared by the whole process, so tests that change them
 * depend on their being set back. Later parts run the export with a recording report, and a
 * derived fixture renders the pages offscreen and counts pixels by colour.
 */
#include "app/localization/LocalizationManager.h"
#include "app/screens/WidgetScreenshot.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/drawing/EllipseData.h"
#include "app/widgets/drawing/EllipseImage.h"
#include "app/widgets/drawing/ShaderImage.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/EngineTestSupport.h"
#include "engine/assets/Texture2D.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "games/improvement/skills/results/ISkillsAssessmentReport.h"
#include "games/improvement/skills/results/SAPerformanceIndividualView.h"
#include "games/improvement/skills/results/SAPerformanceOverview.h"
#include "games/improvement/skills/results/SAPerformanceRows.h"
#include "games/improvement/skills/results/SkillAssessmentPerformanceView.h"
#include "simulation/clubs/Club.h"

#include "support/FramePixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace games
{
namespace
{

namespace ui = app::ShellWidgets;

// Offsets from the pin in yards. A positive leftRight is drawn to the right of the green and a
// positive shortLong beyond it.
struct ShotAt
{
    float leftRight;
    float shortLong;
};

// The distance to the pin is worked out from the two offsets, so the figures of a shot agree: -4
// and 2 give the root of 20, about 4.47. No flight is attached, as the pages need only these
// numbers.
SkillAssessmentTargetSetup Target(float distance, const char* club, const std::vector<ShotAt>& shots)
{
    SkillAssessmentTargetSetup target(distance, simulation::Club::GetClubInfoByName(club));
    // The name is set to the very string the test passed in, the one the expected labels are
    // looked up with.
    target.ClubInfo.ClubName = club;
    for (const ShotAt& shot : shots)
        target.AddShot(std::make_shared<SkillAssessmentShotData>(
            std::sqrt(shot.leftRight * shot.leftRight + shot.shortLong * shot.shortLong), shot.leftRight,
            shot.shortLong, nullptr));
    return target;
}

/// Three targets: 60 yards with three spread shots (an ellipse), 120 yards with two shots (none),
/// 200 yards with three shots, one of them 60 yards long (off the target page's graph).
std::shared_ptr<SAGameData> ThreeTargets()
{
    std::vector<SkillAssessmentTargetSetup> targets;
    // Average offsets here are +1.0 sideways and about +2.3 in length; the shots do not lie on one
    // line, so they span an ellipse.
    targets.push_back(Target(60.0f, "SW", {{-4.0f, 2.0f}, {6.0f, -3.0f}, {1.0f, 8.0f}}));
    targets.push_back(Target(120.0f, "9 IRON", {{10.0f, 5.0f}, {12.0f, -20.0f}}));
    targets.push_back(Target(200.0f, "5 IRON", {{-8.0f, 4.0f}, {3.0f, 60.0f}, {20.0f, -10.0f}}));
    return std::make_shared<SAGameData>(std::move(targets), engine::DateTime::Now());
}

// A reference that is not set reads as empty text, so the comparisons need no null check of their
// own.
std::string TextOf(const engine::Ref<engine::Text>& label) { return label.Get() != nullptr ? label.Get()->text : ""; }

// The arrow is a text on the button's first child, so its colour is read there and not from the
// button.
engine::Color ArrowColour(const engine::Ref<engine::Button>& button)
{
    return button.Get()->Owner().Child(0)->GetComponent<engine::Text>()->color;
}

class SkillsAssessmentResultsTest : public engine::testing::EngineTest
{
  protected:
    void SetUp() override
    {
        // The converter is shared by all tests, and the expected texts are in yards unless a test
        // says otherwise.
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        _canvas = &ui::CreateCanvas("ResultsCanvas", 10);
        _view = &SkillAssessmentPerformanceView::Build(*_canvas);
        _view->Show();
        Step();
    }

    void TearDown() override
    {
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        // The factory belongs to the class and not to a view. Left in place, it would show the
        // export button in the next test and would hold references to variables that are gone.
        SkillAssessmentPerformanceView::SetReportFactory({});
    }

    void Open(std::shared_ptr<SAGameData> data)
    {
        _view->Init(std::move(data));
        Step();
    }

    void GoToPage(int page)
    {
        // Goes forward only, and `page` must not exceed the last page: a click there changes
        // nothing, so the loop would not end.
        while (_view->CurrentPage() < page)
            _view->OnNextPageClick();
        Step();
    }

    [[nodiscard]] SAPerformanceOverview& Overview() const { return *_view->_finalOverview.Get(); }
    [[nodiscard]] SAPerformanceIndividualView& Individual() const { return *_view->_targetPerformanceView.Get(); }

    engine::SceneObject* _canvas = nullptr;
    SkillAssessmentPerformanceView* _view = nullptr;
};

TEST_F(SkillsAssessmentResultsTest, OneTargetHasTwoPagesWithTheArrowsDimmedAtTheEnds)
{
    std::vector<SkillAssessmentTargetSetup> targets;
    targets.push_back(Target(100.0f, "PW", {{1.0f, 2.0f}}));
    Open(std::make_shared<SAGameData>(std::move(targets), engine::DateTime::Now()));
    const engine::Color bright{1.0f, 1.0f, 1.0f, 1.0f};
    const engine::Color dim{0.4f, 0.4f, 0.4f, 1.0f};

    // The overview is one page and each target adds one, so one target gives two. Page 2 has
    // target index 0, in general the page number minus two.
    EXPECT_EQ(_view->GetMaxPageNumber(), 2);
    EXPECT_EQ(_view->CurrentPage(), 1);
    EXPECT_TRUE(Overview().Owner().ActiveSelf());
    EXPECT_FALSE(Individual().Owner().ActiveSelf());
    EXPECT_FALSE(_view->_prevTargetButton.Get()->IsInteractable());
    EXPECT_EQ(ArrowColour(_view->_prevTargetButton), dim);
    EXPECT_EQ(ArrowColour(_view->_nextTargetButton), bright);
    EXPECT_EQ(TextOf(_view->_targetNumberLabel),
              engine::Format(app::LocalizationManager::GetLocalizedString("SkillsAssessment_PageOf"), 1, 2));

    _view->OnNextPageClick();
    EXPECT_EQ(_view->CurrentPage(), 2);
    EXPECT_EQ(_view->GetTargetIndex(), 0);
    EXPECT_FALSE(Overview().Owner().ActiveSelf());
    EXPECT_TRUE(Individual().Owner().ActiveSelf());
    EXPECT_FALSE(_view->_nextTargetButton.Get()->IsInteractable());
    EXPECT_EQ(ArrowColour(_view->_nextTargetButton), dim);
    EXPECT_EQ(ArrowColour(_view->_prevTargetButton), bright);
    // A click beyond the last page is ignored, and so is the second of the two steps back below,
    // which starts from page 1.
    _view->OnNextPageClick();
    EXPECT_EQ(_view->CurrentPage(), 2);
    _view->OnPrevPageClick();
    _view->OnPrevPageClick();
    EXPECT_EQ(_view->CurrentPage(), 1);
}

TEST_F(SkillsAssessmentResultsTest, PagingShowsEachTargetWithItsClubAndShots)
{
    Open(ThreeTargets());
    ASSERT_EQ(_view->GetMaxPageNumber(), 4);
    const auto unit = app::UnitsConverter::CurrentDistanceUnitsShort();
    const auto club = [](const char* name) { return simulation::Club::GetLocalizedClubName(name).value_or(""); };
    const std::vector<std::string> expected{
        engine::Format(app::LocalizationManager::GetLocalizedString("SkillsAssessment_TargetClub"), 1, 60, unit, club("SW")),
        engine::Format(app::LocalizationManager::GetLocalizedString("SkillsAssessment_TargetClub"), 2, 120, unit,
                       club("9 IRON")),
        engine::Format(app::LocalizationManager::GetLocalizedString("SkillsAssessment_TargetClub"), 3, 200, unit,
                       club("5 IRON"))};
    const std::vector<int> shots{3, 2, 3};
    for (int page = 2; page <= 4; ++page)
    {
        GoToPage(page);
        const auto index = static_cast<std::size_t>(page - 2);
        EXPECT_EQ(TextOf(Individual()._targetInfoLabel), expected[index]);
        int rows = 0;
        // The rows are made in advance and switched on as needed, so only the active ones count as
        // shown.
        for (const auto& row : Individual()._shotInfos)
            rows += row.Get()->Owner().ActiveSelf() ? 1 : 0;
        EXPECT_EQ(rows, shots[index]) << page;
        EXPECT_TRUE(Individual()._averageShotInfo.Get()->Owner().ActiveSelf());
    }
    // The 200-yard target: the shot 60 yards long keeps its row but is off the graph; the
    // ellipse shows only for three shots (the 120-yard target has two).
    EXPECT_EQ(Individual().DrawnShotPoints().size(), 2u);
    EXPECT_TRUE(Individual()._dispersionEllipse.Get()->Owner().ActiveSelf());
    // The second shot's offset of 60 is still written in its row, with its sign, although the
    // point is not drawn.
    EXPECT_EQ(TextOf(Individual()._shotInfos[1].Get()->LongShort), "+60.0");
    _view->OnPrevPageClick();
    Step();
    // The same count as before for another reason: this target has just two shots, and both fit on
    // the graph.
    EXPECT_EQ(Individual().DrawnShotPoints().size(), 2u);
    EXPECT_FALSE(Individual()._dispersionEllipse.Get()->Owner().ActiveSelf());
    // The grid is made once for the life of the page: 4 vertical and 6 horizontal lines.
    EXPECT_EQ(Individual().GridLineCount(), 10);
}

TEST_F(SkillsAssessmentResultsTest, AScreenWithoutTargetsShowsEmptyPages)
{
    // The model holds no game. The view has to take this as an empty result: no pages, both panels
    // hidden and empty labels.
    GameImprovementModel model(nullptr);
    _view->Init(&model, {});
    Step();
    EXPECT_EQ(_view->GetMaxPageNumber(), 0);
    EXPECT_FALSE(Overview().Owner().ActiveSelf());
    EXPECT_FALSE(Individual().Owner().ActiveSelf());
    EXPECT_EQ(TextOf(_view->_dateLabel), "");
    EXPECT_EQ(TextOf(_view->_targetNumberLabel), "");
    _view->OnNextPageClick();
    // The current page stays at its starting value of 1 even though the highest page is 0, and the
    // next button cannot raise it.
    EXPECT_EQ(_view->CurrentPage(), 1);
}

TEST_F(SkillsAssessmentResultsTest, TheGamesDateIsInCapitalsWithItsAccents)
{
    using L = app::LocalizationManager::Localization;
    // The French and German months have a letter outside ASCII, which a conversion going byte by
    // byte would leave small. English is the plain case.
    const struct
    {
        L language;
        engine::DateTime start;
        const char* month;
    } cases[] = {{L::French, {2026, 2, 9}, "FÉVRIER"}, {L::German, {2026, 3, 2}, "MÄRZ"}, {L::English, {2026, 3, 2}, "MARCH"}};
    for (const auto& c : cases)
    {
        // The language is set before the game is opened, because the date text is made then. The
        // same view takes all three games in turn.
        app::LocalizationManager::SetLanguage(c.language, false);
        std::vector<SkillAssessmentTargetSetup> targets;
        targets.push_back(Target(100.0f, "PW", {{1.0f, 2.0f}}));
        Open(std::make_shared<SAGameData>(std::move(targets), c.start));
        EXPECT_NE(TextOf(_view->_dateLabel).find(c.month), std::string::npos) << TextOf(_view->_dateLabel);
    }
    // The language holds for the whole process, so the tests that follow need English back.
    app::LocalizationManager::SetLanguage(L::English, false);
}

// One input in yards, the unit setting, and the two texts expected for it.
struct TextCase
{
    float yards;
    bool metric;
    std::string offset;
    std::string pin;
};

TEST_F(SkillsAssessmentResultsTest, OffsetsAndPinDistancesFollowTheUnits)
{
    // In yards, offsets are shown as they are and pin distances three times as large, in feet: 4.2
    // gives +4.2 and 12.6. In metric both are metres: 4.2 x 0.9144 = 3.84, shown as 3.8. Offsets
    // carry a plus sign and pin distances do not, while a minus is kept in both and zero has no
    // sign.
    const std::vector<TextCase> cases{
        {0.0f, false, "0.0", "0.0"},   {1.5f, false, "+1.5", "4.5"}, {-1.5f, false, "-1.5", "-4.5"},
        {4.2f, false, "+4.2", "12.6"}, {4.2f, true, "+3.8", "3.8"},  {-10.0f, true, "-9.1", "-9.1"},
    };
    for (const TextCase& c : cases)
    {
        app::UnitsConverter::Instance().SetIsMetricsEnabled(c.metric);
        EXPECT_EQ(sa_results::OffsetText(c.yards), c.offset) << c.yards << (c.metric ? " metric" : "");
        EXPECT_EQ(sa_results::PinDistanceText(c.yards), c.pin) << c.yards << (c.metric ? " metric" : "");
    }
}

TEST_F(SkillsAssessmentResultsTest, APlusHandicapIsRed)
{
    // The rows exist as soon as the view is built, so one can be used without opening a game. It
    // gets a plus handicap first and a plain one after it, which shows that the red is taken back
    // when a row is used again.
    SAFinalScreenTargetTableRow& row = *Overview()._shotInfos[0].Get();
    row.SetDynamicHandicap("+2.4");
    EXPECT_EQ(row.DynamicHandicap.Get()->color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    row.SetDynamicHandicap("12.0");
    EXPECT_EQ(row.DynamicHandicap.Get()->color, (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(TextOf(row.DynamicHandicap), "12.0");
}

TEST_F(SkillsAssessmentResultsTest, TheOverviewDrawsEveryTargetAndAnEllipseOnlyForThreeShots)
{
    const std::shared_ptr<SAGameData> game = ThreeTargets();
    Open(game);
    // Green, tendency point and line for every target, also the one with two shots.
    ASSERT_EQ(Overview().DrawnObjects().size(), 9u);
    // The pool is counted by its capacity and not by what is visible, so it may be larger than the
    // two ellipses this game shows.
    EXPECT_GE(Overview()._dispersionEllipse.Get()->PoolSize(), 3u);
    // An ellipse with a zero half-axis is how the overview says that there is nothing to draw for
    // a target.
    EXPECT_GT(Overview().GetEllipseData(game->Targets[0], 60.0f).EllipseA, 0.0f);
    EXPECT_EQ(Overview().GetEllipseData(game->Targets[1], 120.0f).EllipseA, 0.0f) << "two shots give no ellipse";
    EXPECT_GT(Overview().GetEllipseData(game->Targets[2], 200.0f).EllipseB, 0.0f);

    // Table: one row per target and the average; the game's figures.
    int rows = 0;
    for (const auto& row : Overview()._shotInfos)
        rows += row.Get()->Owner().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(rows, 3);
    // The second target's shots are (10, 5) and (12, -20), so the averages are 22 / 2 = +11.0
    // sideways and -15 / 2 = -7.5 in length.
    SAFinalScreenTargetTableRow& second = *Overview()._shotInfos[1].Get();
    EXPECT_EQ(TextOf(second.TargetNumber), "2");
    EXPECT_EQ(TextOf(second.TargetDistance), "120.0");
    EXPECT_EQ(TextOf(second.LeftRight), "+11.0");
    EXPECT_EQ(TextOf(second.LongShort), "-7.5");
    EXPECT_EQ(TextOf(Overview()._averageShotInfo.Get()->TargetNumber), "AVG");
    // The mean of the three distances: (60 + 120 + 200) / 3 = 126.67, shown with one decimal.
    EXPECT_EQ(TextOf(Overview()._averageShotInfo.Get()->TargetDistance), "126.7");
    // The share is shown as a whole percentage without a sign. Halves go to the even number, so
    // 62.5 would read 62; ordinary rounding in the test could disagree with the label by one.
    EXPECT_EQ(TextOf(Overview()._accuracyLabel), std::to_string(engine::rounding::RoundHalfEvenToInt(
                                                      game->AvgAccuracy() * 100.0f)));
    EXPECT_EQ(TextOf(Overview()._handicapLabel), SkillAssessmentTargetSetup::GetHandicapString(game->AvgHandicap()));
}

TEST_F(SkillsAssessmentResultsTest, TheOverviewRedrawsOnlyForAnotherGameOrAfterDeinit)
{
    GameImprovementModel model(nullptr);
    model.SkillsAssessmentGameData = ThreeTargets();
    _view->Init(&model, {});
    Step();
    // The first Init has drawn the overview; from here on only the growth of this counter matters.
    const int draws = Overview().DrawCount();
    GoToPage(3);
    _view->Init(&model, {});
    EXPECT_EQ(_view->CurrentPage(), 3) << "the in-game entry keeps the page";
    // Two steps lead from page 3 back to the overview, which is made visible again with the
    // drawing it already has.
    _view->OnPrevPageClick();
    _view->OnPrevPageClick();
    EXPECT_EQ(Overview().DrawCount(), draws) << "the same game is not drawn again";
    // Deinit goes back to page 1 and also forgets which game was drawn, so the very same game
    // counts as a new one afterwards.
    _view->Deinit();
    EXPECT_EQ(_view->CurrentPage(), 1);
    _view->Init(&model, {});
    EXPECT_EQ(Overview().DrawCount(), draws + 1);
}

// In metric units the offsets around a green are shown on the same scale as its distance.
TEST_F(SkillsAssessmentResultsTest, MetricOverviewConvertsTheOffsetsAroundAGreen)
{
    // Switched on after SetUp has turned it off and before the game is opened, because the scale
    // and positions are worked out while opening.
    app::UnitsConverter::Instance().SetIsMetricsEnabled(true);
    std::vector<SkillAssessmentTargetSetup> targets;
    targets.push_back(Target(100.0f, "PW", {{10.0f, 20.0f}}));
    Open(std::make_shared<SAGameData>(std::move(targets), engine::DateTime::Now()));
    // The factor is applied to the shown unit, which is metres here, in spite of its name.
    const float k = Overview().YardsToPixelsCoef();
    ASSERT_GT(k, 0.0f);
    const auto& drawn = Overview().DrawnObjects();
    ASSERT_EQ(drawn.size(), 3u);
    // The drawn objects come in threes for each target: the green, then the tendency point, then
    // the line.
    const engine::Vector2 green = drawn[0].Get()->GetComponent<engine::RectTransform>()->anchoredPosition;
    const engine::Vector2 point = drawn[1].Get()->GetComponent<engine::RectTransform>()->anchoredPosition;
    EXPECT_FLOAT_EQ(green.y, 91.0f * k) << "100 yards show as 91 m";
    // Unlike the target's distance, which is rounded to 91, the offsets keep their fraction: 10
    // yards are 9.144 m and 20 yards are 18.288 m, the latter measured from the green's centre.
    EXPECT_NEAR(point.x, 9.144f * k, 1e-3f);
    EXPECT_NEAR(point.y - green.y, 18.288f * k, 1e-3f);
}

TEST_F(SkillsAssessmentResultsTest, ClosingRunsTheGamesCloseActionInsteadOfClosing)
{
    int asked = 0;
    GameImprovementModel model(nullptr);
    model.SkillsAssessmentGameData = ThreeTargets();
    _view->Init(&model, [&asked] { ++asked; });
    // With a close action given, the view runs it and answers false, so the caller must not close
    // it; the game decides what happens next.
    EXPECT_FALSE(_view->OnClose());
    EXPECT_EQ(asked, 1);
    Open(ThreeTargets());
    // A second view that gets a game but no action, as when an old game is looked at: it agrees to
    // be closed.
    SkillAssessmentPerformanceView& history = SkillAssessmentPerformanceView::Build(*_canvas);
    history.Show();
    history.Init(ThreeTargets());
    EXPECT_TRUE(history.OnClose());
}

// ---- The export walk ----------------------------------------------------------------------------

class RecordingReport : public ISkillsAssessmentReport
{
  public:
    // The view owns the report that the factory makes, so the results are written through
    // references to variables of the test and can be read when the report is gone.
    RecordingReport(std::vector<std::size_t>& received, int& pictures) : _received(received), _pictures(pictures) {}

    // The arguments are taken by value because this is a coroutine: its frame keeps them alive
    // across the wait, when the caller's own variables may no longer exist.
    engine::Routine ExportSAGame(std::shared_ptr<SAGameData> gameData,
                                 std::vector<std::shared_ptr<engine::Texture2D>> pictures,
                                 std::function<void()> finished) override
    {
        _received.push_back(gameData ? gameData->Targets.size() : 0u);
        _pictures = static_cast<int>(pictures.size());
        // The wait spreads the export over several frames, so the view has to stay blocked until
        // `finished` is called and cannot treat the start of the report as its end.
        co_await engine::WaitForSeconds(0.5f);
        if (finished)
            finished();
    }

  private:
    std::vector<std::size_t>& _received;
    int& _pictures;
};

TEST_F(SkillsAssessmentResultsTest, ExportFromPageThreeCapturesEveryPageAndReturnsToPageOne)
{
    // The export button depends on the factory: it is hidden without one and appears when a game
    // is opened after one has been set.
    EXPECT_FALSE(_view->_pdfExportButton.Get()->Owner().ActiveSelf()) << "no report writer yet";
    engine::SceneObject* camera = engine::SceneObject::Create("UICamera");
    camera->SetTag("CameraUI");
    camera->AddComponent<app::WidgetScreenshot>();
    std::vector<std::size_t> received;
    int pictures = -1;
    SkillAssessmentPerformanceView::SetReportFactory(
        [&] { return std::make_unique<RecordingReport>(received, pictures); });
    Open(ThreeTargets());
    EXPECT_TRUE(_view->_pdfExportButton.Get()->Owner().ActiveSelf());
    // Starting away from the overview shows that the export goes back to page 1 by itself before
    // it takes pictures.
    GoToPage(3);

    _view->OnPdfExportButtonClick();
    EXPECT_TRUE(_view->_blockPanel.Get()->ActiveSelf());
    EXPECT_TRUE(_view->_pdfExportProgress.Get()->Owner().ActiveSelf());
    EXPECT_EQ(_view->CurrentPage(), 1) << "back to the overview first";
    EXPECT_FALSE(_view->OnClose()) << "no closing while the pictures are taken";
    // At most 600 steps of 0.02 s, that is 12 s of engine time, so an export that never ends fails
    // at the assertion below and does not hang the test. The report's own wait takes about 25 of
    // these steps.
    for (int frame = 0; frame < 600 && _view->IsExporting(); ++frame)
        Step(0.02);
    ASSERT_FALSE(_view->IsExporting());
    // One entry means the report ran once, and its value is the number of targets it was given.
    EXPECT_EQ(received, (std::vector<std::size_t>{3u}));
    EXPECT_EQ(pictures, 4) << "overview and three targets";
    EXPECT_EQ(_view->CurrentPage(), 1);
    EXPECT_FALSE(_view->_blockPanel.Get()->ActiveSelf());
    EXPECT_FALSE(_view->_pdfExportProgress.Get()->Owner().ActiveSelf());
}

// ---- Pictures -----------------------------------------------------------------------------------

class OffscreenSkillsAssessmentResults : public SkillsAssessmentResultsTest
{
  protected:
    // The drawer is installed before the base fixture builds the view, so it is there from the
    // first frame. Without a surface the skip returns early and the base SetUp does not run.
    void SetUp() override
    {
        _surface = engine::OffscreenSurface::Create(1280, 720);
        if (_surface == nullptr)
            GTEST_SKIP() << "no offscreen GL surface on this machine";
        _renderer = std::make_unique<engine::Renderer>(*_surface);
        _drawer = std::make_unique<engine::FrameDrawer>(*_renderer);
        _drawer->Install(GetEngine());
        SkillsAssessmentResultsTest::SetUp();
    }

    void TearDown() override
    {
        // The drawer uses the renderer and the renderer uses the surface, so they go in that
        // order. This also runs after a skipped SetUp, when the pointers are still empty and reset
        // does nothing.
        _drawer.reset();
        _renderer.reset();
        SkillsAssessmentResultsTest::TearDown();
    }

    // Both requests are met by the frame drawn in Step: one writes a picture file to look at, the
    // other hands the pixels to the lambda. The lambda refers to a local variable, so the step has
    // to happen before returning. The result is null if no frame was delivered, which callers
    // check.
    std::shared_ptr<engine::Texture2D> Capture(const std::string& artefact)
    {
        const std::filesystem::path folder =
            std::filesystem::path(MORVANE_BINARY_DIR) / "test-artefacts" / "skills-assessment";
        std::filesystem::create_directories(folder);
        _drawer->RequestScreenshot(folder / artefact);
        std::shared_ptr<engine::Texture2D> frame;
        _drawer->RequestFrameTexture([&frame](std::shared_ptr<engine::Texture2D> texture) { frame = std::move(texture); });
        Step();
        return frame;
    }

    std::unique_ptr<engine::OffscreenSurface> _surface;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<engine::FrameDrawer> _drawer;
};

// All three channels must be closer than the tolerance, which is itself excluded: with 30, a
// difference of 29 passes and 30 does not.
bool Near(engine::Color32 p, int r, int g, int b, int tolerance = 30)
{
    return std::abs(p.r - r) < tolerance && std::abs(p.g - g) < tolerance && std::abs(p.b - b) < tolerance;
}

// The overview strip: a green square for each target at its distance up the strip (60, 120 and
// 200 yards of 350), the blue ellipses of the targets with three shots over the plot's dark
// ground, none around the 120-yard green, and the light table rows beside the strip.
TEST_F(OffscreenSkillsAssessmentResults, OverviewDrawsTheGreensAtTheirDistancesAndTheEllipses)
{
    Open(ThreeTargets());
    Steps(5);
    const auto frame = Capture("skills-assessment-overview.png");
    ASSERT_NE(frame, nullptr);
    const engine::Rect plot = engine::RectGeometry::ScreenRect(Overview()._graphTransform.Get()->Owner());
    const auto green = [](engine::Color32 p) { return Near(p, 58, 150, 72); };
    const auto& drawn = Overview().DrawnObjects();
    ASSERT_EQ(drawn.size(), 9u);
    std::vector<float> greenCentres;
    for (int target = 0; target < 3; ++target)
    {
        const engine::Rect square = engine::RectGeometry::ScreenRect(*drawn[static_cast<std::size_t>(target * 3)].Get());
        // Less than a third of the square has to be green, which leaves room for what is drawn on
        // top of it, such as the ellipse and the tendency point.
        EXPECT_GT(test::CountFramePixels(*frame, square, green), static_cast<int>(square.width * square.height * 0.3f))
            << "green of target " << target + 1;
        greenCentres.push_back(square.y + square.height / 2.0f);
    }
    // Up the strip in screen space; the frame's rows may count from the top or the bottom.
    const float first = std::abs(greenCentres[1] - greenCentres[0]);
    const float second = std::abs(greenCentres[2] - greenCentres[1]);
    // The gaps are 200 - 120 = 80 and 120 - 60 = 60 yards, so their ratio is 1.33. A ratio does
    // not depend on the strip's size in pixels.
    EXPECT_NEAR(second / first, 80.0f / 60.0f, 0.1f) << "the greens sit at their distances";

    // Blue is judged against the other two channels and not as a fixed colour, so a blend with the
    // ground or the green beneath still counts.
    const auto blueish = [](engine::Color32 p) { return p.b > p.r + 40 && p.b > p.g + 20; };
    const engine::Rect square60 = engine::RectGeometry::ScreenRect(*drawn[0].Get());
    // The band takes the plot's whole width and 20 pixels more above and below the green, since
    // the shots may spread well past it.
    const engine::Rect around60{plot.x, square60.y - 20.0f, plot.width, square60.height + 40.0f};
    EXPECT_GT(test::CountFramePixels(*frame, around60, blueish), 30) << "the 60-yard target's ellipse";
    const engine::Rect square120 = engine::RectGeometry::ScreenRect(*drawn[3].Get());
    // A narrower margin than for the first target: this count must be exactly zero, so the band
    // has to stay clear of the ellipses of the neighbouring targets.
    const engine::Rect around120{plot.x, square120.y - 10.0f, plot.width, square120.height + 20.0f};
    EXPECT_EQ(test::CountFramePixels(*frame, around120, blueish), 0) << "two shots draw no ellipse";

    const engine::Rect firstRow = engine::RectGeometry::ScreenRect(Overview()._shotInfos[0].Get()->Owner());
    const auto light = [](engine::Color32 p) { return Near(p, 226, 230, 236, 12); };
    EXPECT_GT(test::CountFramePixels(*frame, firstRow, light), static_cast<int>(firstRow.width * firstRow.height * 0.5f));
    // The fourth row exists but is switched off, so none of its light ground may show in the
    // frame.
    const engine::Rect fourthRow = engine::RectGeometry::ScreenRect(Overview()._shotInfos[3].Get()->Owner());
    EXPECT_EQ(test::CountFramePixels(*frame, fourthRow, light), 0) << "three targets fill three rows";
}

// The 60-yard target's page: its three hits as orange points on the green around the pin.
TEST_F(OffscreenSkillsAssessmentResults, TargetPageDrawsTheHitsInOrangeOnTheGreen)
{
    Open(ThreeTargets());
    // Page 2 is the first target, whose three shots all lie close enough to the pin to be drawn.
    GoToPage(2);
    Steps(5);
    const auto frame = Capture("skills-assessment-target.png");
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(Individual().DrawnShotPoints().size(), 3u);
    const auto orange = [](engine::Color32 p) { return Near(p, 255, 164, 0); };
    for (const auto& point : Individual().DrawnShotPoints())
    {
        const engine::Rect dot = engine::RectGeometry::ScreenRect(*point.Get());
        // Half of the rectangle is enough, so a dot that does not fill its corners passes as well.
        EXPECT_GT(test::CountFramePixels(*frame, dot, orange), static_cast<int>(dot.width * dot.height * 0.5f));
    }
    const engine::Rect green = engine::RectGeometry::ScreenRect(Individual()._greenTarget.Get()->Owner());
    const engine::Rect plot = engine::RectGeometry::ScreenRect(Individual()._graphTransform.Get()->Owner());
    // The width is compared with the plot's height, because that is the side whose 100 yards set
    // the scale for both directions.
    EXPECT_NEAR(green.width, plot.height * 0.33f, 1.0f) << "33 of the 100 yards the plot spans";
}

} // namespace
} // namespace games
