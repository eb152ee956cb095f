/*
 * Builds the Wedge Matrix results screen on a bare engine canvas, feeds it games made of
 * hand-written flights, and checks its texts, scales, paging, closing and export. Helpers turn
 * short lists of carry, roll and offline values into points and games, so the expected averages
 * can be worked out by hand. The base fixture opens a game and pages through it with the view's
 * own button handlers; page 1 is the matrix and each club has a page after it. A recording report
 * takes the place of a real one for the export walk. The last fixture renders into an offscreen
 * surface and counts pixels by colour, and its tests are skipped where no such surface can be
 * made.
 */
#include "app/localization/LocalizationManager.h"
#include "app/screens/WidgetScreenshot.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/EngineTestSupport.h"
#include "engine/assets/Texture2D.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixIndividualResultsView.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixOverallResultsView.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixResultsView.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"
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

/// The tee's lateral position in range yards.
constexpr float kTeeYards = 118.5399f / 0.9144f;

// Carry has to be given; roll and offline default to zero, so {90} is a straight shot that carries
// 90 and stops there.
struct ShotValues
{
    float carry;
    float roll = 0.0f;
    float offline = 0.0f;
};

// Distances count from the tee, while positions are in range coordinates, so only the sideways
// position needs the tee's offset. {78, 30, -3} carries 78, ends at 108 and lies 3 left of the tee
// line in both positions, since the roll adds nothing sideways.
std::shared_ptr<simulation::TFlightData> Flight(const ShotValues& values, int id)
{
    auto flight = std::make_shared<simulation::TFlightData>();
    flight->esnShotId = id;
    flight->carry = values.carry;
    flight->roll = values.roll;
    flight->offline = values.offline;
    flight->carryPosX = kTeeYards + values.offline;
    flight->carryPosY = values.carry;
    flight->totalPosX = kTeeYards + values.offline;
    flight->totalPosY = values.carry + values.roll;
    return flight;
}

using SwingShots = std::vector<std::pair<SwingTypes, std::vector<ShotValues>>>;

// AddShot files a flight under the current swing, so the swing must be set before its shots are
// added. Ids run on across the swings of a club but start at 1 again for the next club, so they
// are unique only within one point. The club name is set to the given code, the same one that
// Name() translates for the expected texts.
WedgeMatrixPointSetup Point(const char* club, const SwingShots& swings)
{
    std::vector<SwingTypes> list;
    for (const auto& [swing, shots] : swings)
        list.push_back(swing);
    WedgeMatrixPointSetup point(simulation::Club::GetClubInfoByName(club), list);
    point.ClubInfo.ClubName = club;
    int id = 1;
    for (const auto& [swing, shots] : swings)
    {
        point.SetCurrentSwing(swing);
        for (const ShotValues& values : shots)
            point.AddShot(Flight(values, id++));
    }
    return point;
}

// Takes the points over by move. The start time is simply now, so no expectation here may depend
// on it.
std::shared_ptr<WedgeMatrixGameData> Game(std::vector<WedgeMatrixPointSetup> points)
{
    return std::make_shared<WedgeMatrixGameData>(std::move(points), engine::DateTime::Now());
}

/// Two wedges, setup order SW then PW: the PW's full swing flies 100, the SW's 80; with roll the
/// SW ends at 110 (total) and the PW at 104.
std::shared_ptr<WedgeMatrixGameData> TwoWedges()
{
    std::vector<WedgeMatrixPointSetup> points;
    points.push_back(Point("SW", {{SwingTypes::Half, {{40, 2, -2}, {42, 2, 1}, {44, 2, 4}}},
                                  {SwingTypes::Full, {{78, 30, -3}, {80, 30, 2}, {82, 30, 5}}}}));
    points.push_back(Point("PW", {{SwingTypes::Half, {{50, 4, 0}, {52, 4, -1}, {54, 4, 3}}},
                                  {SwingTypes::Full, {{98, 4, -4}, {100, 4, 1}, {102, 4, 6}}}}));
    return Game(std::move(points));
}

std::string Name(const char* club) { return simulation::Club::GetLocalizedClubName(std::string(club)).value_or(""); }
// A missing label reads as an empty string, so comparing with "" does not prove that the label
// exists.
std::string TextOf(const engine::Ref<engine::Text>& label) { return label.Get() != nullptr ? label.Get()->text : ""; }

class WedgeMatrixResultsTest : public engine::testing::EngineTest
{
  protected:
    // The expected numbers are in yards, so metric units are turned off before the view is built.
    // The canvas and background come first because the view is built into them, and one step is
    // run so that the view has been through a frame before a test touches it.
    void SetUp() override
    {
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        _canvas = &ui::CreateCanvas("ResultsCanvas", 10);
        ui::Stretch(ui::Panel("Background", *_canvas, ui::Background()).Owner());
        _view = &WedgeMatrixResultsView::Build(*_canvas);
        _view->Show();
        Step();
    }

    // Both settings are shared beyond the single view. A report factory left behind would be worse
    // than a wrong unit, because the export test's factory refers to locals of that test.
    void TearDown() override
    {
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        WedgeMatrixResultsView::SetReportFactory({});
    }

    // Init without a close action is the way a game is shown from the history; closing then
    // behaves differently from a game just played.
    void Open(std::shared_ptr<WedgeMatrixGameData> data)
    {
        _view->Init(std::move(data));
        Step();
    }

    // Moves through the same handlers as the page buttons, so the buttons and title are updated on
    // the way. The page must exist: next does nothing on the last page, so asking for one beyond
    // it would loop without end.
    void GoToPage(int page)
    {
        while (_view->CurrentPage() < page)
            _view->OnNextButtonClick();
        while (_view->CurrentPage() > page)
            _view->OnPrevButtonClick();
        Step();
    }

    [[nodiscard]] WedgeMatrixOverallResultsView& Overall() const { return *_view->_overallResults.Get(); }
    [[nodiscard]] WedgeMatrixIndividualResultsView& Club() const { return *_view->_individualResults.Get(); }
    // The swing type's value is the row's index in the club page's table, whichever swings the
    // club has played.
    [[nodiscard]] const WMIndividualSwingUIData& Row(SwingTypes swing) const
    {
        return Club()._swingData[static_cast<std::size_t>(swing)];
    }

    // Relies on the arrow's text being the button's first child. The colour is compared exactly
    // with the grey of a disabled arrow.
    static bool ArrowIsGrey(const engine::Ref<engine::Button>& button)
    {
        const auto* arrow = button.Get()->Owner().Child(0)->GetComponent<engine::Text>();
        return arrow->color == engine::Color(0.4f, 0.4f, 0.4f, 1.0f);
    }

    engine::SceneObject* _canvas = nullptr;
    WedgeMatrixResultsView* _view = nullptr;
};

// One club gives the fewest pages a played game can have: the matrix and a single club page. Each
// page is therefore an end, and exactly one of the two buttons is usable at a time.
TEST_F(WedgeMatrixResultsTest, OneClubHasTwoPagesWithThePageButtonsFollowingThePage)
{
    std::vector<WedgeMatrixPointSetup> points;
    points.push_back(Point("GW", {{SwingTypes::Full, {{90}, {92}, {94}}}}));
    Open(Game(std::move(points)));
    EXPECT_EQ(_view->PageCount(), 2);
    EXPECT_EQ(_view->CurrentPage(), 1);
    EXPECT_TRUE(_view->_nextButton.Get()->IsInteractable());
    EXPECT_FALSE(_view->_prevButton.Get()->IsInteractable());
    EXPECT_TRUE(ArrowIsGrey(_view->_prevButton));
    EXPECT_EQ(TextOf(_view->_titleLabel), app::LocalizationManager::GetLocalizedString("WedgeMatrix_OverallResults"));
    EXPECT_EQ(TextOf(_view->_pageLabel), "Page 1 of 2");
    EXPECT_TRUE(Overall().Owner().ActiveSelf());
    EXPECT_FALSE(Club().Owner().ActiveSelf());

    _view->OnNextButtonClick();
    EXPECT_EQ(_view->CurrentPage(), 2);
    EXPECT_TRUE(_view->IsPageDone());
    EXPECT_FALSE(_view->_nextButton.Get()->IsInteractable());
    EXPECT_TRUE(ArrowIsGrey(_view->_nextButton));
    EXPECT_FALSE(ArrowIsGrey(_view->_prevButton));
    EXPECT_EQ(TextOf(_view->_titleLabel), "Club 1 of 1: " + Name("GW"));
    EXPECT_FALSE(Overall().Owner().ActiveSelf());
    EXPECT_TRUE(Club().Owner().ActiveSelf());
    // The handler is called directly although the button is disabled, so the handler itself has to
    // stop at the last page.
    _view->OnNextButtonClick();
    EXPECT_EQ(_view->CurrentPage(), 2);
}

TEST_F(WedgeMatrixResultsTest, TheSwitchResortsTheClubPagesAndIsHiddenOnThem)
{
    Open(TwoWedges());
    // Visits each club page in turn and notes the club shown, then goes back to page 1, where the
    // switch is visible for the next step.
    const auto clubsInPageOrder = [this]
    {
        std::vector<std::string> clubs;
        for (int page = 2; page <= _view->PageCount(); ++page)
        {
            GoToPage(page);
            clubs.push_back(TextOf(Club()._clubLabel));
        }
        GoToPage(1);
        return clubs;
    };
    // Carry of the full swing: SW 80, PW 100.
    EXPECT_EQ(clubsInPageOrder(), (std::vector<std::string>{Name("SW"), Name("PW")}));
    EXPECT_EQ(TextOf(Overall()._clubs[0]), Name("SW"));

    // Roll turns the order round: the SW's 80 plus 30 makes 110, the PW's 100 plus 4 makes 104.
    // The two toggles exclude each other, so turning one on has to turn the other off.
    _view->_totalToggle.Get()->SetIsOn(true);
    EXPECT_FALSE(_view->_carryToggle.Get()->IsOn());
    EXPECT_TRUE(_view->IsTotal());
    // Total: PW 104, SW 110.
    EXPECT_EQ(TextOf(Overall()._clubs[0]), Name("PW"));
    EXPECT_EQ(clubsInPageOrder(), (std::vector<std::string>{Name("PW"), Name("SW")}));

    GoToPage(2);
    EXPECT_FALSE(_view->_totalToggle.Get()->Owner().ActiveSelf());
    EXPECT_FALSE(_view->_carryToggle.Get()->Owner().ActiveSelf());
    // After the sort by total, page 2 is the PW, whose full shots end at 102, 104 and 106.
    EXPECT_EQ(TextOf(Row(SwingTypes::Full).AvgDistance), "104") << "the club page follows the hidden switch";
    EXPECT_EQ(TextOf(Row(SwingTypes::Full).AvgDistanceTitle), "Average Total Distance");
    GoToPage(1);
    EXPECT_TRUE(_view->_totalToggle.Get()->Owner().ActiveSelf());
}

TEST_F(WedgeMatrixResultsTest, TheMatrixShowsAveragesOrDashesAndScalesTheBars)
{
    std::vector<WedgeMatrixPointSetup> points;
    // Half averages 0.5: shown as 0 (half to even) but still a value.
    points.push_back(Point("LW", {{SwingTypes::Half, {{0}, {1}}}, {SwingTypes::Full, {{64}, {66}}}}));
    points.push_back(Point("PW", {{SwingTypes::OneQuarter, {{30}, {31}}}, {SwingTypes::Full, {{120}, {121}}}}));
    Open(Game(std::move(points)));
    WedgeMatrixOverallResultsView& overall = Overall();
    // Largest average 120.5 with twelve labels: two steps of 65.
    EXPECT_FLOAT_EQ(overall.MaxDistance(), 130.0f);
    EXPECT_EQ(TextOf(overall._axises.front()), "10");
    EXPECT_EQ(TextOf(overall._axises.back()), "120");

    struct Cell
    {
        // Row 2 has no club in this game, so its cell must look like that of a swing that was not
        // played.
        std::size_t row;
        SwingTypes swing;
        const char* text;
        bool active;
    };
    // The averages 30.5 and 120.5 appear as 30 and 120, since a half goes to the even neighbour.
    // LW's 0 is active while an unplayed swing is dashed, so whether there is a value is decided
    // by the shots and not by the number being zero.
    for (const Cell& c : {Cell{0, SwingTypes::OneQuarter, "--", false}, Cell{0, SwingTypes::Half, "0", true},
                          Cell{0, SwingTypes::ThreeQuarters, "--", false}, Cell{0, SwingTypes::Full, "65", true},
                          Cell{1, SwingTypes::OneQuarter, "30", true}, Cell{1, SwingTypes::Full, "120", true},
                          Cell{2, SwingTypes::Full, "--", false}})
    {
        engine::Text* cell = overall.CellOf(c.row, c.swing);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, c.text) << c.row << "/" << static_cast<int>(c.swing);
        EXPECT_EQ(cell->color == overall.ActiveTextColor, c.active) << c.row << "/" << static_cast<int>(c.swing);
        // The unit label sits beside the value under the same parent and must vanish with it, or a
        // dash would carry a unit.
        EXPECT_EQ(cell->Owner().Parent()->FindChild("Units")->ActiveSelf(), c.active);
    }
    // The bars use the unrounded average, 120.5 of 130, although the cell beside them says 120.
    EXPECT_NEAR(overall._clubGraphs[1].FullSwingSlider.Get()->Value(), 120.5f / 130.0f, 1e-5f);
    EXPECT_NEAR(overall._clubGraphs[0].FullSwingSlider.Get()->Value(), 65.0f / 130.0f, 1e-5f);
    EXPECT_FLOAT_EQ(overall._clubGraphs[0].ThreeQuartersSwingSlider.Get()->Value(), 0.0f);
    EXPECT_EQ(TextOf(overall._clubGraphs[1].ClubName), Name("PW"));
    EXPECT_EQ(TextOf(overall._clubs[2]), "");
}

// One line of the scale table: the largest value to show, the distance that fills a bar, and the
// spacing of the labels.
struct ScaleCase
{
    float largest;
    float fullBar;
    int step;
};

class WedgeMatrixScale : public testing::TestWithParam<ScaleCase>
{
};

// The full bar is the smallest multiple of 65 that is not below the largest value, and at least
// 65; the step is 5 for each 65. For 200 that is four times 65 = 260 with a step of 20. The rings
// of the club page must give the same figures as the matrix bars.
TEST_P(WedgeMatrixScale, BarsAndRingsGrowBySixtyFive)
{
    const ScaleCase& c = GetParam();
    const auto bar = WedgeMatrixOverallResultsView::ScaleFor(c.largest, 12);
    EXPECT_FLOAT_EQ(bar.fullBar, c.fullBar);
    EXPECT_EQ(bar.step, c.step);
    const auto rings = WedgeMatrixIndividualResultsView::AxisFor(c.largest);
    EXPECT_EQ(rings.top, static_cast<int>(c.fullBar));
    EXPECT_EQ(rings.step, c.step);
}

// The cases sit on the edges: zero still gets one full 65, exactly 65 and 195 do not grow to the
// next size, and 65.1 already does.
INSTANTIATE_TEST_SUITE_P(Table, WedgeMatrixScale,
                         testing::Values(ScaleCase{0.0f, 65.0f, 5}, ScaleCase{65.0f, 65.0f, 5},
                                         ScaleCase{65.1f, 130.0f, 10}, ScaleCase{195.0f, 195.0f, 15},
                                         ScaleCase{200.0f, 260.0f, 20}));

TEST_F(WedgeMatrixResultsTest, AClubPageTableRoundsTheTendencyAndNeedsThreeShotsForDispersion)
{
    std::vector<WedgeMatrixPointSetup> points;
    // Each swing covers one rule: three pitch shots with a small average to the left, two half
    // shots, which are too few for a dispersion, and three full shots with an easy spread.
    // ThreeQuarters is left out to give an unplayed row.
    points.push_back(Point("GW", {{SwingTypes::OneQuarter, {{30, 1, -1}, {32, 1, 0}, {34, 1, 0}}},
                                  {SwingTypes::Half, {{50, 2, 2}, {52, 2, 3}}},
                                  {SwingTypes::Full, {{90, 5, 0}, {100, 5, 0}, {95, 5, 3}}}}));
    Open(Game(std::move(points)));
    GoToPage(2);
    const WMIndividualSwingUIData& pitch = Row(SwingTypes::OneQuarter);
    EXPECT_EQ(TextOf(pitch.AvgDistance), "32");
    EXPECT_EQ(TextOf(pitch.AvgDistanceTitle), "Average Carry Distance");
    // -1/3 shows 0, pointing left.
    EXPECT_EQ(TextOf(pitch.OfflineTendency), "0");
    EXPECT_TRUE(pitch.OfflineTendencyArrowLeft.Get()->Owner().ActiveSelf());
    EXPECT_FALSE(pitch.OfflineTendencyArrowRight.Get()->Owner().ActiveSelf());
    EXPECT_NE(TextOf(pitch.Dispersion), "--");

    const WMIndividualSwingUIData& half = Row(SwingTypes::Half);
    EXPECT_EQ(TextOf(half.AvgDistance), "51");
    EXPECT_EQ(TextOf(half.OfflineTendency), "2") << "2.5 to even";
    EXPECT_TRUE(half.OfflineTendencyArrowRight.Get()->Owner().ActiveSelf());
    EXPECT_EQ(TextOf(half.Dispersion), "--") << "two shots";

    const WMIndividualSwingUIData& unplayed = Row(SwingTypes::ThreeQuarters);
    // An unplayed swing reads 0 here, where the matrix shows dashes; with no shots there is no
    // side either, so both arrows are off.
    EXPECT_EQ(TextOf(unplayed.AvgDistance), "0");
    EXPECT_EQ(TextOf(unplayed.OfflineTendency), "0");
    EXPECT_FALSE(unplayed.OfflineTendencyArrowLeft.Get()->Owner().ActiveSelf());
    EXPECT_FALSE(unplayed.OfflineTendencyArrowRight.Get()->Owner().ActiveSelf());
    EXPECT_EQ(TextOf(unplayed.Dispersion), "--");

    // Full swing: the farthest pair lies 10 yards apart down the range, the third shot 3 across.
    EXPECT_EQ(TextOf(Row(SwingTypes::Full).Dispersion), "10.0");
    EXPECT_EQ(TextOf(Row(SwingTypes::Full).AvgDistance), "95");
    // Longest shot 100: rings every 10 up to 120 under a top of 130.
    EXPECT_EQ(Club().MaxGraphDistance(), 130);
    EXPECT_EQ(Club().AxisDistances(), (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}));
    // Three pitch, two half and three full shots, all within the graph.
    EXPECT_EQ(Club().DrawnShotPoints().size(), 8u);
    // Pitch and full swing have three shots off one line; the half swing two.
    EXPECT_EQ(Club().EllipseCount(), 2);
}

TEST_F(WedgeMatrixResultsTest, AShotOffTheGraphIsNotDrawnButStillCounts)
{
    std::vector<WedgeMatrixPointSetup> points;
    // 200 yards right of the tee lies far outside the graph's half width.
    points.push_back(Point("SW", {{SwingTypes::Full, {{80, 0, -2}, {82, 0, 3}, {84, 0, 200}}}}));
    Open(Game(std::move(points)));
    GoToPage(2);
    // Only the dots are limited to the graph. The averages still take all three shots: offline is
    // (-2 + 3 + 200) / 3 = 67, and the ellipse is still there although only two dots are drawn.
    EXPECT_EQ(Club().DrawnShotPoints().size(), 2u);
    EXPECT_EQ(TextOf(Row(SwingTypes::Full).AvgDistance), "82");
    EXPECT_EQ(TextOf(Row(SwingTypes::Full).OfflineTendency), "67");
    EXPECT_EQ(Club().EllipseCount(), 1);
}

TEST_F(WedgeMatrixResultsTest, ClosingRunsTheGamesActionOrResetsTheScreen)
{
    GameImprovementModel model(nullptr);
    model.WedgeMatrixGameData = TwoWedges();
    int closeClicks = 0;
    // This form of Init reads the game from the model and takes the action that close will run, as
    // for a game that has just been played.
    _view->Init(&model, [&closeClicks] { ++closeClicks; });
    Step();
    EXPECT_EQ(_view->ShownGameData(), model.WedgeMatrixGameData);
    _view->_totalToggle.Get()->SetIsOn(true);
    GoToPage(3);
    // With an action set, close runs it once and returns false; page and switch stay as they were,
    // since the game may decide to keep the results open.
    EXPECT_FALSE(_view->OnClose());
    EXPECT_EQ(closeClicks, 1);
    EXPECT_EQ(_view->CurrentPage(), 3) << "the game's action decides";

    // A new game of fewer clubs in the same screen: the old order is dropped, the page kept in range.
    std::vector<WedgeMatrixPointSetup> one;
    one.push_back(Point("GW", {{SwingTypes::Full, {{90}, {92}, {94}}}}));
    // The view is on page 3 here, a page that a game with one club does not have.
    model.WedgeMatrixGameData = Game(std::move(one));
    _view->Init(&model, [&closeClicks] { ++closeClicks; });
    EXPECT_EQ(_view->PageCount(), 2);
    EXPECT_EQ(_view->CurrentPage(), 1);
    GoToPage(2);
    EXPECT_EQ(TextOf(Club()._clubLabel), Name("GW"));

    // From the history: no action, so closing resets the screen and lets it go.
    Open(TwoWedges());
    GoToPage(2);
    // True lets the screen go. The reset to page 1 and carry matters because the same view is used
    // again for the next game.
    EXPECT_TRUE(_view->OnClose());
    EXPECT_EQ(_view->CurrentPage(), 1);
    EXPECT_TRUE(_view->_carryToggle.Get()->IsOn());
    EXPECT_FALSE(_view->_totalToggle.Get()->IsOn());
}

// ---- The export walk ----------------------------------------------------------------------------

class RecordingReport : public IWedgeMatrixReport
{
  public:
    // Kept outside the report because the view receives the report as a unique_ptr and decides how
    // long it lives; the test reads the log after the export is over.
    struct Log
    {
        bool isTotal = false;
        std::vector<int> pages;
        std::vector<int> pagesShown;
        int finished = 0;
        bool saved = false;
    };

    // Both are held by reference, so the log and the view have to outlive the report.
    RecordingReport(Log& log, const WedgeMatrixResultsView& view) : _log(log), _view(view) {}
    void ExportGameData(const std::shared_ptr<WedgeMatrixGameData>&, bool isTotal) override { _log.isTotal = isTotal; }
    // Claims to be done at once, so the walk need not wait for the data and the test is about the
    // pages alone.
    [[nodiscard]] bool IsGameDataExported() const override { return true; }
    // Notes both the page number the picture is meant for and the page on screen at that moment; a
    // walk that took its picture too early or too late would make the two lists differ.
    void ExportPageImage(const std::shared_ptr<engine::Texture2D>&, int page,
                         std::function<void()> finishAction) override
    {
        _log.pages.push_back(page);
        _log.pagesShown.push_back(_view.CurrentPage());
        // Calling an empty function would throw. The count goes up only after the action has
        // returned, so it tells how many were run through.
        if (finishAction)
        {
            finishAction();
            ++_log.finished;
        }
    }
    void SaveFinalDocument() override { _log.saved = true; }

  private:
    Log& _log;
    const WedgeMatrixResultsView& _view;
};

TEST_F(WedgeMatrixResultsTest, TheExportPhotographsEachClubPageFromPageTwoOfTheReport)
{
    Open(TwoWedges());
    EXPECT_FALSE(_view->_exportButton.Get()->Owner().ActiveSelf()) << "no report to write";

    // The fixture builds only a canvas, so the tagged camera object with its screenshot component
    // has to be added before an export can take pictures.
    engine::SceneObject* camera = engine::SceneObject::Create("UICamera");
    camera->SetTag("CameraUI");
    camera->AddComponent<app::WidgetScreenshot>();
    RecordingReport::Log log;
    // Set before the second Open, after which the export button is expected to show; the first
    // Open, without a factory, left it hidden.
    WedgeMatrixResultsView::SetReportFactory([&] { return std::make_unique<RecordingReport>(log, *_view); });
    Open(TwoWedges());
    EXPECT_TRUE(_view->_exportButton.Get()->Owner().ActiveSelf());
    // Total and page 3 are chosen on purpose: the report must be told about the total choice, and
    // the walk must go back to page 1 however far the user had paged.
    _view->_totalToggle.Get()->SetIsOn(true);
    GoToPage(3);

    _view->OnPdfExportClicked();
    EXPECT_TRUE(_view->_blockPanel.Get()->ActiveSelf());
    EXPECT_TRUE(_view->IsExporting());
    Step(0.5);
    EXPECT_EQ(_view->CurrentPage(), 1) << "the walk starts from the matrix";
    // The export runs over many frames, so the loop steps until the document is saved, for at most
    // 600 steps of 0.02 s, which is 12 s. If it is never saved, the check after the loop fails
    // instead of the test hanging.
    for (int frame = 0; frame < 600 && !log.saved; ++frame)
        Step(0.02);
    EXPECT_TRUE(log.saved);
    EXPECT_TRUE(log.isTotal);
    // Two clubs give pages 2 and 3. Page 1, the matrix, is not sent as a picture.
    EXPECT_EQ(log.pages, (std::vector<int>{2, 3}));
    EXPECT_EQ(log.pagesShown, (std::vector<int>{2, 3}));
    EXPECT_EQ(log.finished, 2);
    EXPECT_EQ(_view->CurrentPage(), 1);
    EXPECT_FALSE(_view->_blockPanel.Get()->ActiveSelf());
    EXPECT_FALSE(_view->_exportProgress.Get()->Owner().ActiveSelf());
    EXPECT_FALSE(_view->IsExporting());
}

// ---- Pictures -----------------------------------------------------------------------------------

class OffscreenWedgeMatrixResults : public WedgeMatrixResultsTest
{
  protected:
    // The skip leaves SetUp at once, before a renderer or view is built. Otherwise the drawer must
    // be installed before the base SetUp, which already runs a frame.
    void SetUp() override
    {
        _surface = engine::OffscreenSurface::Create(1280, 720);
        if (_surface == nullptr)
            GTEST_SKIP() << "no offscreen GL surface on this machine";
        _renderer = std::make_unique<engine::Renderer>(*_surface);
        _drawer = std::make_unique<engine::FrameDrawer>(*_renderer);
        _drawer->Install(GetEngine());
        WedgeMatrixResultsTest::SetUp();
    }

    // Released in reverse of creation, because the drawer works on the renderer and the renderer
    // on the surface. TearDown also runs after a skip, when both pointers are still null and the
    // resets do nothing.
    void TearDown() override
    {
        _drawer.reset();
        _renderer.reset();
        WedgeMatrixResultsTest::TearDown();
    }

    // Both requests are served by the step that follows, which has to run before the return
    // because the callback writes to a local. The result is null if no frame was delivered, so
    // callers assert on it. The file is kept only for people to look at; the checks use the
    // texture.
    std::shared_ptr<engine::Texture2D> Capture(const std::string& artefact)
    {
        const std::filesystem::path folder =
            std::filesystem::path(MORVANE_BINARY_DIR) / "test-artefacts" / "wedge-matrix";
        std::filesystem::create_directories(folder);
        _drawer->RequestScreenshot(folder / artefact);
        std::shared_ptr<engine::Texture2D> frame;
        _drawer->RequestFrameTexture([&frame](std::shared_ptr<engine::Texture2D> texture)
                                     { frame = std::move(texture); });
        Step();
        return frame;
    }

    std::unique_ptr<engine::OffscreenSurface> _surface;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<engine::FrameDrawer> _drawer;
};

// Each channel has to differ by less than the tolerance: with the default, 29 off still matches
// and 30 does not. The slack covers blending at edges.
bool Near(engine::Color32 p, int r, int g, int b, int tolerance = 30)
{
    return std::abs(p.r - r) < tolerance && std::abs(p.g - g) < tolerance && std::abs(p.b - b) < tolerance;
}

// The matrix of two wedges: in the chart each club's bars stand in the swing colours (green half,
// yellow full), the PW's full bar taller than the SW's in proportion, and no bar where a swing
// was not played; in the matrix the values are dark on the light card.
TEST_F(OffscreenWedgeMatrixResults, TheMatrixPageDrawsEachSwingsBarInItsColourToScale)
{
    Open(TwoWedges());
    Steps(3);
    const auto frame = Capture("wedge-matrix-matrix.png");
    ASSERT_NE(frame, nullptr);
    const auto half = [](engine::Color32 p) { return Near(p, 166, 251, 60); };
    const auto full = [](engine::Color32 p) { return Near(p, 254, 243, 53); };
    const auto pitch = [](engine::Color32 p) { return Near(p, 221, 70, 185); };
    // The slider's whole area, not just its filled part, so the share of coloured pixels in it
    // measures how far the bar is filled.
    const auto barArea = [this](std::size_t row)
    { return engine::RectGeometry::ScreenRect(Overall()._clubGraphs[row].FullSwingSlider.Get()->Owner()); };

    // Row 0 is the SW (full 80), row 1 the PW (full 100) on a 130 scale.
    const engine::Rect sw = barArea(0);
    const engine::Rect pw = barArea(1);
    const int swFull = test::CountFramePixels(*frame, sw, full);
    const int pwFull = test::CountFramePixels(*frame, pw, full);
    ASSERT_GT(swFull, 100) << "the SW's full bar";
    // Both sliders have the same scale, so the pixel counts relate as the averages do, 80 to 100.
    // The next check ties the PW's bar to the scale itself: 100 of 130 is about 0.77 of the area.
    EXPECT_NEAR(static_cast<float>(swFull) / static_cast<float>(pwFull), 80.0f / 100.0f, 0.05f);
    EXPECT_NEAR(static_cast<float>(pwFull) / (sw.width * sw.height), 100.0f / 130.0f, 0.08f);
    const engine::Rect swHalf =
        engine::RectGeometry::ScreenRect(Overall()._clubGraphs[0].HalfSwingSlider.Get()->Owner());
    EXPECT_GT(test::CountFramePixels(*frame, swHalf, half), 50) << "the SW's half bar";
    EXPECT_EQ(test::CountFramePixels(*frame, swHalf, full), 0);
    const engine::Rect swPitch =
        engine::RectGeometry::ScreenRect(Overall()._clubGraphs[0].OneQuarterSwingSlider.Get()->Owner());
    EXPECT_EQ(test::CountFramePixels(*frame, swPitch, pitch), 0) << "no pitch swing was played";
    // The empty rows draw no bar at all.
    const engine::Rect emptyRow =
        engine::RectGeometry::ScreenRect(Overall()._clubGraphs[3].FullSwingSlider.Get()->Owner());
    EXPECT_EQ(test::CountFramePixels(*frame, emptyRow, full), 0);

    // The values stand dark on the matrix card; an empty cell is a lighter grey.
    const auto active = [](engine::Color32 p) { return Near(p, 50, 50, 50, 20); };
    const engine::Rect value = engine::RectGeometry::ScreenRect(Overall().CellOf(1, SwingTypes::Full)->Owner());
    EXPECT_GT(test::CountFramePixels(*frame, value, active), 10) << "the PW's full value";
    const engine::Rect empty = engine::RectGeometry::ScreenRect(Overall().CellOf(1, SwingTypes::OneQuarter)->Owner());
    EXPECT_EQ(test::CountFramePixels(*frame, empty, active), 0);
}

// A club page: the shots as dots in their swing's colour on the graph.
TEST_F(OffscreenWedgeMatrixResults, AClubPageDrawsTheShotsInTheirSwingsColour)
{
    Open(TwoWedges());
    // By carry the PW's full swing is the longer one, so it is sorted last and stands on page 3.
    GoToPage(3);
    Steps(3);
    ASSERT_EQ(TextOf(Club()._clubLabel), Name("PW"));
    const auto frame = Capture("wedge-matrix-club-page.png");
    ASSERT_NE(frame, nullptr);
    const engine::Rect graph = engine::RectGeometry::ScreenRect(Club()._graphTransform.Get()->Owner());
    ASSERT_EQ(Club().DrawnShotPoints().size(), 6u);
    const auto half = [](engine::Color32 p) { return Near(p, 166, 251, 60, 40); };
    const auto full = [](engine::Color32 p) { return Near(p, 254, 243, 53, 40); };
    for (std::size_t i = 0; i < 6; ++i)
    {
        // The points are measured from the middle of the graph's width and from its y origin,
        // hence the half width added to x only. The square is 6 by 6 pixels around the dot, and
        // more than 12 of its 36 have to match. The half swing's three shots come first in the
        // list, then the three full ones.
        const engine::Vector2 shot = Club().DrawnShotPoints()[i];
        const engine::Rect dot{graph.x + graph.width / 2.0f + shot.x - 3.0f, graph.y + shot.y - 3.0f, 6.0f, 6.0f};
        EXPECT_GT(test::CountFramePixels(*frame, dot, i < 3 ? half : full), 12) << shot.x << ", " << shot.y;
    }
}

} // namespace
} // namespace games
