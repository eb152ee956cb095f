/*
 * Drives the bag mapping results screen with made-up shots and checks its pages, labels, gap
 * shading, markers, export and rendered pixels. Small builders turn carry, roll and lateral
 * numbers into shots, clubs and a finished game. The fixture builds and shows the view on a
 * canvas, after which a test opens a game and turns pages. The engine has to step after each
 * change before layout is read. The units setting and the report factory are shared by the whole
 * process, so the teardown puts both back. The picture tests add an offscreen renderer below the
 * same fixture and count pixels in rectangles taken from the laid-out widgets.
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
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/improvement/bagmapping/BagMappingGameData.h"
#include "games/improvement/bagmapping/BagMappingIndividualResultsView.h"
#include "games/improvement/bagmapping/BagMappingResultsClubView.h"
#include "games/improvement/bagmapping/BagMappingResultsView.h"
#include "games/improvement/bagmapping/BagMappingShotMarkerView.h"
#include "games/improvement/bagmapping/BagMappingSideFinalResultsView.h"
#include "games/improvement/bagmapping/BagMappingTopFinalResultsView.h"
#include "hud/tiles/GraphCurve.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/GenerateTrajectoryService.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/flight/GrassService.h"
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

// One shot in yards. Lateral defaults to 0, so {151, 0} is a straight shot that carries 151 and
// does not roll.
struct ShotValues
{
    float carry;
    float roll;
    float lateral = 0.0f;
};

// Builds a shot with two positions, the resting point first and the landing point second. For
// {200, 20, -6} the first lies 220 yards out, the second 200, and both are 6 yards to the negative
// side of the tee. Swapping the two would swap carry and total.
std::shared_ptr<BagMappingShotData> Shot(const ShotValues& values, int id)
{
    auto flight = std::make_shared<simulation::TFlightData>();
    flight->esnShotId = id;
    flight->carry = values.carry;
    flight->roll = values.roll;
    flight->offline = values.lateral;
    // Launch values for the re-simulated average path.
    flight->totalSpeedMPH = 60.0f + values.carry * 0.45f;
    // Launch angle and back spin are the same for each shot. The speed set above grows with the
    // carry, so a 200 yard carry gets 60 + 90 = 150 and a 120 yard carry gets 114.
    flight->launchAngle = 16.0f;
    flight->backSpin = 6000.0f;
    // Side spin takes its sign from the lateral miss: -6 yards gives -300, and a straight shot
    // gives 0.
    flight->sideSpin = 50.0f * values.lateral;
    return std::make_shared<BagMappingShotData>(flight,
                                                engine::Vector2{kTeeYards + values.lateral, values.carry + values.roll},
                                                engine::Vector2{kTeeYards + values.lateral, values.carry});
}

// Sets up one mapped club from its name and shots. Shot ids start at 1 for each club, so they are
// unique within a club but repeat across clubs.
BagMappingPointSetup Club(const char* name, const std::vector<ShotValues>& shots)
{
    BagMappingPointSetup point(simulation::Club::GetClubInfoByName(name));
    // The tests compare ClubName with the literal they passed in, so the name is set to exactly
    // that text after the lookup.
    point.ClubInfo.ClubName = name;
    int id = 1;
    for (const ShotValues& values : shots)
        point.AddShot(Shot(values, id++));
    return point;
}

/// Five clubs in setup order DRIVER, 5 IRON, 7 IRON, 9 IRON, PW, mapped for 20 +/- 2 yards: the
/// irons sit 20 apart, the 9 iron and the wedge 6 and the driver 40 past the 5 iron.
std::shared_ptr<BagMappingGameData> FiveClubs()
{
    // The carries average 205, 165, 145, 125 and 119, in the order added here. That is longest
    // first, so a view that shows the shortest first must have sorted them.
    std::vector<BagMappingPointSetup> points;
    points.push_back(Club("DRIVER", {{200, 20, -6}, {205, 22, 4}, {210, 18, 8}}));
    points.push_back(Club("5 IRON", {{160, 10, -3}, {165, 12, 5}, {170, 8, 0}}));
    points.push_back(Club("7 IRON", {{140, 8, -4}, {145, 6, 6}, {150, 7, 1}}));
    points.push_back(Club("9 IRON", {{120, 5, -2}, {125, 4, 3}, {130, 6, -5}}));
    points.push_back(Club("PW", {{114, 3, 1}, {119, 2, -3}, {124, 4, 4}}));
    return std::make_shared<BagMappingGameData>(std::move(points), 20.0f, 2.0f, engine::DateTime::Now());
}

// A missing label reads as empty text, so a comparison with real text fails with a message and no
// null is dereferenced.
std::string TextOf(const engine::Ref<engine::Text>& label) { return label.Get() != nullptr ? label.Get()->text : ""; }

// Owns the flight simulation objects and the built results view. Derived fixtures must run this
// SetUp after whatever the view needs from the engine is installed.
class BagMappingResultsTest : public engine::testing::EngineTest
{
  protected:
    // Metric units go off first because the shot numbers and most expected labels are in yards.
    // The view is shown and stepped once before any game is given to it, so Open always starts
    // from a live screen.
    void SetUp() override
    {
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        _flight.Init(&_grass, &_grassService);
        _canvas = &ui::CreateCanvas("ResultsCanvas", 10);
        ui::Stretch(ui::Panel("Background", *_canvas, ui::Background()).Owner());
        _view = &BagMappingResultsView::Build(*_canvas);
        _view->Show();
        Step();
    }

    // The units flag would otherwise leak from the metric test into the next one. The report
    // factory must go because the export test's lambda captures that test's local variables by
    // reference, and these are gone once its body ends.
    void TearDown() override
    {
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        BagMappingResultsView::SetReportFactory({});
    }

    // Gives the view a game and steps once so that sizes, curves and labels can be read. It may be
    // called again on the same view, with a new game or with one shown before.
    void Open(std::shared_ptr<BagMappingGameData> data)
    {
        _view->Init(std::move(data), nullptr, {});
        Step();
    }

    // These two dereference the page views directly, so they are valid only after SetUp has built
    // the screen.
    [[nodiscard]] BagMappingIndividualResultsView& Individual() const { return *_view->_individualView.Get(); }
    [[nodiscard]] BagMappingSideFinalResultsView& Side() const { return *_view->_sideView.Get(); }

    // Walks forward only. A page at or before the current one leaves the view where it is and just
    // steps the engine. The page must not exceed PageCount, because OnNextPage stays on the last
    // page and the loop would not end.
    void GoToPage(int page)
    {
        while (_view->CurrentPage() < page)
            _view->OnNextPage();
        Step();
    }

    // Declaration order matters: the grass service is built on the grass, and the trajectory
    // service takes the address of the flight manager, so each must come after the object it uses.
    simulation::GrassModel _grass;
    simulation::GrassService _grassService{_grass};
    simulation::CBallFlightManager _flight;
    simulation::GenerateTrajectoryService _service{&_flight};
    engine::SceneObject* _canvas = nullptr;
    BagMappingResultsView* _view = nullptr;
};

// Two overall pages come before one page per club, so five clubs give 2 + 5 = 7 pages.
TEST_F(BagMappingResultsTest, FiveClubsGiveSevenPagesWithTheClubsShortestFirst)
{
    Open(FiveClubs());
    EXPECT_EQ(_view->PageCount(), 7);
    EXPECT_EQ(_view->CurrentPage(), 1);
    EXPECT_TRUE(Side().Owner().ActiveSelf());
    // Going back from page 1 is ignored and does not wrap round to page 7.
    _view->OnPrevPage();
    EXPECT_EQ(_view->CurrentPage(), 1);

    std::vector<std::string> clubs;
    std::vector<std::string> titles;
    // Pages 3 to 7 are the club pages. The names and titles are collected on the way and compared
    // as whole lists later, so a wrong order shows up in a single message.
    for (int page = 3; page <= 7; ++page)
    {
        GoToPage(page);
        EXPECT_TRUE(Individual().Owner().ActiveSelf());
        EXPECT_FALSE(Side().Owner().ActiveSelf());
        EXPECT_TRUE(_view->IsPageDone());
        clubs.push_back(TextOf(Individual()._clubNameLabel));
        titles.push_back(TextOf(_view->_titleLabel));
    }
    // The labels show localized names, so the expected text goes through the same lookup and no
    // English name is fixed here.
    const auto name = [](const char* club) { return simulation::Club::GetLocalizedClubName(club).value_or(""); };
    // A club page is titled with its club, not with the overall results.
    EXPECT_EQ(titles.front(), "Club 1 of 5: " + name("PW"));
    EXPECT_EQ(titles.back(), "Club 5 of 5: " + name("DRIVER"));
    // GoToPage cannot go back, so the walk from page 7 to page 2 is done by hand. Page 2 is the
    // overall view from the top, and its title must replace the club title.
    while (_view->CurrentPage() > 2)
        _view->OnPrevPage();
    Step();
    EXPECT_EQ(TextOf(_view->_titleLabel), app::LocalizationManager::GetLocalizedString("BagMapping_OverallResultsTop"));
    GoToPage(7);
    EXPECT_EQ(clubs, (std::vector<std::string>{name("PW"), name("9 IRON"), name("7 IRON"), name("5 IRON"),
                                               name("DRIVER")}));
    // Going on from the last page is ignored as well, which is why GoToPage needs a page that
    // exists.
    _view->OnNextPage();
    EXPECT_EQ(_view->CurrentPage(), 7);
}

// Single shots make each average equal to its carry: 125, 131 and 151 after sorting. Against 10
// +/- 2 a gap is good from 8 to 12, so 6 is too small and 20 too large.
TEST_F(BagMappingResultsTest, TheSideViewScalesItsAxisToTheLongestClubAndShadesTheBadGap)
{
    std::vector<BagMappingPointSetup> points;
    points.push_back(Club("7 IRON", {{151, 0}}));
    points.push_back(Club("9 IRON", {{131, 0}}));
    points.push_back(Club("PW", {{125, 0}}));
    Open(std::make_shared<BagMappingGameData>(std::move(points), 10.0f, 2.0f, engine::DateTime::Now()));

    // Largest average 151: marks 25 to 175, room for 200 along the width.
    EXPECT_EQ(Side().Marks(), (std::vector<int>{25, 50, 75, 100, 125, 150, 175}));
    EXPECT_EQ(Side().EndDistance(), 175);
    // The width is read from the laid-out graph and not fixed, so the check of pixels per yard
    // holds for any canvas size.
    const float width = engine::RectGeometry::Size(Side()._graphArea.Get()->Owner()).x;
    EXPECT_FLOAT_EQ(Side().Factor(), width / 200.0f);
    // PW-9i is 6 (bad), 9i-7i is 20 (bad): two shaded areas; the 7 iron's curve ends farthest.
    EXPECT_EQ(Side().BadAreaCount(), 2);
    ASSERT_EQ(Side().Curves().size(), 3u);
    // The mean of the two gaps is (6 + 20) / 2 = 13, shown with one decimal. The closest pair is
    // named with the shorter club first.
    EXPECT_EQ(TextOf(Side()._avgClubGapLabel), "13.0");
    EXPECT_EQ(TextOf(Side()._closestGapClubsLabel), "(" + simulation::Club::GetLocalizedClubName("PW").value_or("") +
                                                        " - " +
                                                        simulation::Club::GetLocalizedClubName("9 IRON").value_or("") +
                                                        ")");
}

// The two clubs change places between the modes. By carry the hybrid is shorter, 145 against 150,
// but its 20 yards of roll make it the longer one by total, 165 against 152.
TEST_F(BagMappingResultsTest, SwitchingToTotalResortsRedrawsAndShowsEveryClubAgain)
{
    std::vector<BagMappingPointSetup> points;
    points.push_back(Club("5 IRON", {{150, 2}}));
    points.push_back(Club("HYBRID", {{145, 20}}));
    Open(std::make_shared<BagMappingGameData>(std::move(points), 10.0f, 2.0f, engine::DateTime::Now()));
    const std::shared_ptr<BagMappingGameData> data = _view->ShownGameData();
    EXPECT_EQ(data->SortedPoints().front()->ClubInfo.ClubName, "HYBRID");

    // Club items and curves share the sorted order, so item 0 controls curve 0. Switching the item
    // on hides the curve.
    BagMappingResultsClubView& first = *Side()._clubItems[0].Get();
    first._toggle.Get()->SetIsOn(true);
    ASSERT_NE(Side().Curves()[0].Get(), nullptr);
    EXPECT_FALSE(Side().Curves()[0].Get()->Owner().ActiveSelf()) << "a toggled club hides its curve";

    // Changing this toggle alone must turn carry off, store the choice in the game and sort the
    // points again.
    _view->_totalToggle.Get()->SetIsOn(true);
    EXPECT_TRUE(data->IsTotalSelected());
    EXPECT_FALSE(_view->_carryToggle.Get()->IsOn());
    EXPECT_EQ(data->SortedPoints().front()->ClubInfo.ClubName, "5 IRON");
    // Items are tied to positions and the sort has moved the clubs, so a toggle left on would now
    // hide a different club. All of them start again as shown.
    EXPECT_FALSE(Side()._clubItems[0].Get()->_toggle.Get()->IsOn());
    for (const auto& curve : Side().Curves())
        EXPECT_TRUE(curve.Get()->Owner().ActiveSelf());

    // Leaving the screen resets it to carry on page 1; the game keeps total for the next opening.
    GoToPage(3);
    // Hiding resets the view but not the game object. Opening the same object again therefore
    // brings total back, although the view itself had returned to carry.
    _view->Hide();
    EXPECT_EQ(_view->CurrentPage(), 1);
    EXPECT_TRUE(_view->_carryToggle.Get()->IsOn());
    _view->Show();
    Open(data);
    EXPECT_TRUE(_view->_totalToggle.Get()->IsOn());
}

// Units are switched before the game is opened, so labels and gap marks are built in metres from
// values held in yards.
TEST_F(BagMappingResultsTest, MetricGapSettingsShowInMetres)
{
    app::UnitsConverter::Instance().SetIsMetricsEnabled(true);
    std::vector<BagMappingPointSetup> points;
    points.push_back(Club("9 IRON", {{131, 0}}));
    points.push_back(Club("7 IRON", {{142, 0}}));
    // 10 m and 2 m as the setup stores them, in yards.
    Open(std::make_shared<BagMappingGameData>(std::move(points), 10.9361f, 2.18722f, engine::DateTime::Now()));
    const std::string metres = app::UnitsConverter::CurrentDistanceUnitsShort();
    EXPECT_EQ(TextOf(Side()._intendedGapLabel), "10 " + metres);
    EXPECT_EQ(TextOf(Side()._gapToleranceLabel), "+/- 2 " + metres);
    // 131 yd -> 120 m, 142 yd -> 130 m: a 10 m gap, good against 10 +/- 2 m.
    EXPECT_EQ(Side().BadAreaCount(), 0);
    // Page 3 is the shortest club, the 9 iron. It has a next club but no previous one, so the
    // previous gap has no OK mark and reads as not available.
    GoToPage(3);
    EXPECT_TRUE(Individual()._gapNextOkMark.Get()->ActiveSelf());
    EXPECT_FALSE(Individual()._gapNextWarningMark.Get()->ActiveSelf());
    EXPECT_FALSE(Individual()._gapPrevOkMark.Get()->ActiveSelf());
    EXPECT_EQ(TextOf(Individual()._gapPrevLabel), app::LocalizationManager::GetLocalizedString("Practice_NA"));
}

// A mean gap needs at least two clubs. With one club the label shows the not available text, and
// the page count falls to 2 + 1 = 3.
TEST_F(BagMappingResultsTest, OneClubShowsNoGapMean)
{
    std::vector<BagMappingPointSetup> points;
    points.push_back(Club("7 IRON", {{150, 5}, {152, 4}, {149, 6}}));
    Open(std::make_shared<BagMappingGameData>(std::move(points), 10.0f, 2.0f, engine::DateTime::Now()));
    EXPECT_EQ(TextOf(Side()._avgClubGapLabel), app::LocalizationManager::GetLocalizedString("Practice_NA"));
    EXPECT_EQ(_view->PageCount(), 3);
}

// The ellipse needs a farthest pair for its long axis and a third shot away from that pair for its
// short one. In the spread case the pair is (-4, 140) and (5, 150), and (4, 145) lies off the line
// between them.
TEST_F(BagMappingResultsTest, AClubPageDrawsAnEllipseOnlyForThreeShotsOffOneLine)
{
    struct Case
    {
        const char* name;
        std::vector<ShotValues> shots;
        bool ellipse;
    };
    const std::vector<Case> cases{
        {"two shots", {{140, 0, -2}, {150, 0, 3}}, false},
        {"three spread", {{140, 0, -4}, {150, 0, 5}, {145, 0, 4}}, true},
        // The third shot on an end of the farthest pair: no minor axis.
        {"three on a pair's end", {{140, 0, -4}, {150, 0, 5}, {150, 0, 5}}, false},
    };
    // The cases share one view, so each has to leave it as it found it.
    for (const Case& c : cases)
    {
        std::vector<BagMappingPointSetup> points;
        points.push_back(Club("7 IRON", c.shots));
        Open(std::make_shared<BagMappingGameData>(std::move(points), 10.0f, 2.0f, engine::DateTime::Now()));
        GoToPage(3);
        EXPECT_EQ(Individual().IsEllipseShown(), c.ellipse) << c.name;
        // Shots are counted one by one even when they coincide: the last case has two on the same
        // spot and still expects three points.
        EXPECT_EQ(Individual().ShotPoints().size(), c.shots.size()) << c.name;
        // Hiding sends the view back to page 1, so the next case walks to its club page from the
        // start.
        _view->Hide();
        _view->Show();
    }
}

// The first three values go into the calculation, all in the distance unit of the graph. The last
// three are the axis it must return.
struct RangeCase
{
    float centre;
    float shortest;
    float longest;
    int low;
    int high;
    int step;
};

// Needs no engine or view, because the range is calculated by a static function from plain
// numbers.
class ClubGraphRange : public testing::TestWithParam<RangeCase>
{
};

// In the rows the half width is the larger distance from the centre to an extreme plus 5: 5 + 5 =
// 10 and 50 + 5 = 55. A range narrower than 40 is widened evenly about the centre.
TEST_P(ClubGraphRange, WidensToFortyAndStepsByFive)
{
    const RangeCase& c = GetParam();
    const auto range = BagMappingIndividualResultsView::CalculateRange(c.centre, c.shortest, c.longest);
    EXPECT_EQ(range.low, c.low);
    EXPECT_EQ(range.high, c.high);
    EXPECT_EQ(range.step, c.step);
}

// In the last row the extremes are 20 from the centre, so the half width is 25 and the range would
// be -5 to 45. Cutting it at 0 leaves 45, which needs no widening.
INSTANTIATE_TEST_SUITE_P(Table, ClubGraphRange,
                         testing::Values(
                             // r = 10: 135-155 widened to 125-165; 40 x 0.125 = 5 -> step 5.
                             RangeCase{145.0f, 140.0f, 150.0f, 125, 165, 5},
                             // r = 55: 95-205; 110 x 0.125 = 13.75 -> 14, 14 / 5 -> 3, step 15.
                             RangeCase{150.0f, 100.0f, 200.0f, 95, 205, 15},
                             // The low end stops at 0.
                             RangeCase{20.0f, 0.0f, 40.0f, 0, 45, 5}));

// The club colours alternate in what they need: names on the even indexes are expected in the dark
// colour, names on the odd ones are not.
TEST_F(BagMappingResultsTest, MarkerNamesOnLightColoursAreDark)
{
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7})
    {
        engine::SceneObject* object = engine::SceneObject::Create("Marker");
        auto* marker = object->AddComponent<BagMappingShotMarkerView>();
        // The marker is put together by hand, so its label must be assigned before Setup, which
        // writes the name's colour to it.
        marker->_clubName = engine::SceneObject::Create("Name", object)->AddComponent<engine::Text>();
        marker->Setup("PW", simulation::Club::GetClubColorByIndex(index), index);
        const bool dark = index % 2 == 0;
        EXPECT_EQ(marker->_clubName.Get()->color == BagMappingShotMarkerView::_darkColor, dark) << index;
        // Each marker is removed at once, so the next round starts without one.
        engine::DestroyImmediate(object);
    }
}

// ---- The export walk ----------------------------------------------------------------------------

class RecordingReport : public IBagMappingReport
{
  public:
    // The view receives the report as a unique_ptr from the factory, so the test cannot rely on
    // reading the object afterwards. Results go into variables of the test, which must outlive the
    // report.
    explicit RecordingReport(std::vector<int>& pages, bool& saved) : _pages(pages), _saved(saved) {}
    void ExportGameData(const std::shared_ptr<BagMappingGameData>&) override {}
    // Reports the game data as done at once, so the walk has nothing to wait for before the pages.
    [[nodiscard]] bool IsGameDataExported() const override { return true; }
    // Keeps the page number only. The order of the calls is what the test compares, and the
    // picture is dropped.
    void ExportPageImage(const std::shared_ptr<engine::Texture2D>&, int page) override { _pages.push_back(page); }
    void SaveFinalDocument() override { _saved = true; }

  private:
    std::vector<int>& _pages;
    bool& _saved;
};

// Runs the whole export over several frames with a report that only records what it is given.
TEST_F(BagMappingResultsTest, TheExportPhotographsEveryPageInOrderAndReturnsToPageOne)
{
    // The tagged camera with its screenshot component and the report factory are both in place
    // before the game is opened, because the export button is checked right after that.
    engine::SceneObject* camera = engine::SceneObject::Create("UICamera");
    camera->SetTag("CameraUI");
    camera->AddComponent<app::WidgetScreenshot>();
    std::vector<int> pages;
    bool saved = false;
    BagMappingResultsView::SetReportFactory([&] { return std::make_unique<RecordingReport>(pages, saved); });
    Open(FiveClubs());
    EXPECT_TRUE(_view->_exportButton.Get()->Owner().ActiveSelf());
    // Starts the export away from page 1, so the recorded 1 to 7 proves that the walk begins at
    // the first page by itself.
    GoToPage(4);

    _view->OnExport();
    EXPECT_TRUE(_view->_blockPanel.Get()->ActiveSelf());
    // Stops at the save, or after 1200 frames of 0.02 s, 24 seconds of engine time, so a stuck
    // export fails the test and does not hang it.
    for (int frame = 0; frame < 1200 && !saved; ++frame)
        Step(0.02);
    EXPECT_TRUE(saved);
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // No step follows the loop, so the return to page 1 and the release of the block panel must
    // have happened by the end of the frame that saved.
    EXPECT_EQ(_view->CurrentPage(), 1);
    EXPECT_FALSE(_view->_blockPanel.Get()->ActiveSelf());
    EXPECT_FALSE(_view->IsExporting());
}

// ---- Pictures -----------------------------------------------------------------------------------

class OffscreenBagMappingResults : public BagMappingResultsTest
{
  protected:
    // The drawer is built on the renderer and the renderer on the surface, and the drawer is
    // installed before the base SetUp steps the engine. Without a surface the skip returns early,
    // so no view is built and the test body does not run.
    void SetUp() override
    {
        _surface = engine::OffscreenSurface::Create(1280, 720);
        if (_surface == nullptr)
            GTEST_SKIP() << "no offscreen GL surface on this machine";
        _renderer = std::make_unique<engine::Renderer>(*_surface);
        _drawer = std::make_unique<engine::FrameDrawer>(*_renderer);
        _drawer->Install(GetEngine());
        BagMappingResultsTest::SetUp();
    }

    void TearDown() override
    {
        // The drawer goes before the renderer it refers to. After a skipped SetUp both pointers
        // are null and reset does nothing, while the base TearDown touches only shared settings
        // and not the view.
        _drawer.reset();
        _renderer.reset();
        BagMappingResultsTest::TearDown();
    }

    // Renders one frame and returns it as a texture, also writing it to a picture for people to
    // look at. The result is null if no frame was delivered, so callers must check it.
    std::shared_ptr<engine::Texture2D> Capture(const std::string& artefact)
    {
        const std::filesystem::path folder =
            std::filesystem::path(MORVANE_BINARY_DIR) / "test-artefacts" / "bag-mapping";
        std::filesystem::create_directories(folder);
        _drawer->RequestScreenshot(folder / artefact);
        std::shared_ptr<engine::Texture2D> frame;
        // The callback writes to a local variable by reference, so it has to run within the single
        // Step below, before the function returns.
        _drawer->RequestFrameTexture([&frame](std::shared_ptr<engine::Texture2D> texture) { frame = std::move(texture); });
        Step();
        return frame;
    }

    std::unique_ptr<engine::OffscreenSurface> _surface;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<engine::FrameDrawer> _drawer;
};

// Compares channel by channel with a strict bound: at the default tolerance a difference of 29
// matches and one of 30 does not.
bool Near(engine::Color32 p, int r, int g, int b, int tolerance = 30)
{
    return std::abs(p.r - r) < tolerance && std::abs(p.g - g) < tolerance && std::abs(p.b - b) < tolerance;
}

/// The screen rectangle of a curve's end dot.
engine::Rect EndOf(const engine::Ref<hud::GraphCurve>& curve)
{
    return engine::RectGeometry::ScreenRect(*curve.Get()->_endDot.Get());
}

// Five clubs from the side, sorted PW, 9 iron, 7 iron, 5 iron, driver: each curve in its club's
// colour (white driver, orange 5 iron, blue 9 iron); the 9 iron - wedge pair, 6 yards apart, gets a
// reddish area between their curve ends, the irons 20 apart none.
TEST_F(OffscreenBagMappingResults, SideViewDrawsEachClubsCurveInItsColourAndTheBadGap)
{
    // Sampling areas are derived from the drawn end dots and the plot, so they follow the layout
    // when the axis scale changes.
    Open(FiveClubs());
    Steps(5);
    const auto frame = Capture("bag-mapping-side-view.png");
    ASSERT_NE(frame, nullptr);
    const engine::Rect plot = engine::RectGeometry::ScreenRect(Side()._graphArea.Get()->Owner());
    const auto& curves = Side().Curves();
    ASSERT_EQ(curves.size(), 5u);
    const auto orange = [](engine::Color32 p) { return Near(p, 223, 94, 43); };
    const auto blue = [](engine::Color32 p) { return Near(p, 60, 184, 255); };
    // White is tested by a lower limit on each channel, so slightly dimmed edge pixels still
    // count.
    const auto white = [](engine::Color32 p) { return p.r > 225 && p.g > 225 && p.b > 225; };
    EXPECT_GT(test::CountFramePixels(*frame, plot, orange), 60) << "the 5 iron's curve";
    EXPECT_GT(test::CountFramePixels(*frame, plot, blue), 60) << "the 9 iron's curve";

    // Curves are in sorted order: 0 is the wedge, 1 the 9 iron, 2 the 7 iron, 3 the 5 iron and 4
    // the driver.
    const engine::Rect fiveIronEnd = EndOf(curves[3]);
    const engine::Rect driverEnd = EndOf(curves[4]);
    // The strip sampled next loses the dot's width and 12 pixels of margin, so the two ends must
    // be well apart for it to have any width.
    ASSERT_GT(driverEnd.x, fiveIronEnd.x + 20.0f);
    // Above the club markers that sit on the curve ends.
    const engine::Rect beyondIrons{fiveIronEnd.x + fiveIronEnd.width + 6.0f, plot.y + 40.0f,
                                   driverEnd.x - fiveIronEnd.x - fiveIronEnd.width - 12.0f, plot.height - 42.0f};
    EXPECT_GT(test::CountFramePixels(*frame, beyondIrons, white), 10) << "only the driver flies past the 5 iron";
    EXPECT_EQ(test::CountFramePixels(*frame, beyondIrons, orange), 0);

    // The shaded area lies behind the curves, near the plot's top where no curve flies.
    const auto reddish = [](engine::Color32 p) { return p.r > p.g + 25 && p.r > p.b + 25 && p.r < 160; };
    const engine::Rect wedgeEnd = EndOf(curves[0]);
    const engine::Rect nineEnd = EndOf(curves[1]);
    // The sample starts 4 pixels after one curve end and stops 4 before the next, between 85 and
    // 95 percent of the plot's height. The maximum with 1 keeps the width positive when the ends
    // lie close together.
    const engine::Rect badGap{wedgeEnd.x + 4.0f, plot.y + plot.height * 0.85f,
                              std::max(nineEnd.x - wedgeEnd.x - 8.0f, 1.0f), plot.height * 0.1f};
    EXPECT_GT(test::CountFramePixels(*frame, badGap, reddish), 5) << "the 9 iron - wedge gap is shaded";
    // The same strip between the 7 and 5 iron is the counterpart: their averages are 20 apart as
    // intended, so no reddish pixel may appear.
    const engine::Rect sevenEnd = EndOf(curves[2]);
    const engine::Rect goodGap{sevenEnd.x + 4.0f, plot.y + plot.height * 0.85f,
                               std::max(fiveIronEnd.x - sevenEnd.x - 8.0f, 1.0f), plot.height * 0.1f};
    EXPECT_EQ(test::CountFramePixels(*frame, goodGap, reddish), 0) << "the 7 - 5 iron gap is good";
}

// The 7 iron's page: three white shot dots where its shots rest and the green tendency point.
TEST_F(OffscreenBagMappingResults, ClubPageDrawsTheShotsAndTheTendencyPoint)
{
    // Club pages start at 3 with the shortest, so wedge, 9 iron and 7 iron are on pages 3, 4 and
    // 5. The name is asserted before any pixel is counted.
    Open(FiveClubs());
    GoToPage(5);
    Steps(5);
    ASSERT_EQ(TextOf(Individual()._clubNameLabel), simulation::Club::GetLocalizedClubName("7 IRON").value_or(""));
    const auto frame = Capture("bag-mapping-club-page.png");
    ASSERT_NE(frame, nullptr);
    const engine::Rect plot = engine::RectGeometry::ScreenRect(Individual()._graphArea.Get()->Owner());
    ASSERT_EQ(Individual().DrawnShotPointCount(), 3);
    const auto white = [](engine::Color32 p) { return p.r > 230 && p.g > 230 && p.b > 230; };
    const auto accent = [](engine::Color32 p) { return Near(p, 46, 196, 122, 25); };
    // Each dot is 8 x 8 pixels; the distance arcs are a duller grey.
    for (const engine::Vector2& shot : Individual().ShotPoints())
    {
        // Shot points are measured from the bottom centre of the plot. The sampled square is 6
        // pixels wide, inside the 8 pixel dot, and more than 20 of its 36 pixels must be white,
        // which leaves room for soft or covered edges.
        const engine::Rect dot{plot.x + plot.width / 2.0f + shot.x - 3.0f, plot.y + shot.y - 3.0f, 6.0f, 6.0f};
        EXPECT_GT(test::CountFramePixels(*frame, dot, white), 20) << shot.x << ", " << shot.y;
    }
    EXPECT_GT(test::CountFramePixels(*frame, plot, accent), 100) << "the tendency point";
}

} // namespace
} // namespace games
