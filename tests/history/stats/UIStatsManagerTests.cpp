/*
 * Checks the statistics window and the calculations behind it. The first tests call the period,
 * axis and hour-text functions directly with a fixed "now". The rest build the window in an engine
 * scene with a fixed clock, feed it lists of activities and read back its labels, periods, graph
 * points and date panels. Practice, challenge and overall activities arrive as three separate
 * lists, and the toggles and slider choose which list and which period length are drawn. Language
 * and login state are shared between tests, so the fixture resets them after each one.
 */
#include "history/stats/UIStatsManager.h"

#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/stats/StatsGraph.h"
#include "history/stats/UIToggleGraphicGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using data::DataPoint;
using engine::DateTime;
using history::StatsGraph;
using history::UIStatsManager;

// Builds an activity from its start and its length in hours; fractions are allowed, so 2.5 ends
// two and a half hours later.
DataPoint Activity(const DateTime& start, double hours) { return {start, start.AddHours(hours)}; }

// Reduces the periods to their counts, newest first, so a single vector comparison checks both the
// numbers and their order.
std::vector<int> Counts(const std::vector<UIStatsManager::Period>& periods)
{
    std::vector<int> counts;
    for (const auto& period : periods)
        counts.push_back(period.Count);
    return counts;
}

std::vector<std::string> Labels(const std::vector<UIStatsManager::Period>& periods)
{
    std::vector<std::string> labels;
    for (const auto& period : periods)
        labels.push_back(period.Label);
    return labels;
}

TEST(StatsPeriodsTest, YAxisMaximumStepsBy50AboveTheFirst50)
{
    // 50 still fits the first step, but a later exact multiple moves up a step: 99 gives 100,
    // while 100 gives 150 and 150 gives 200.
    const std::pair<int, int> cases[] = {{0, 50}, {50, 50}, {51, 100}, {99, 100}, {100, 150}, {150, 200}};
    for (const auto& [largest, maximum] : cases)
        EXPECT_EQ(UIStatsManager::YAxisMaximumFor(largest), maximum) << largest;
}

TEST(StatsPeriodsTest, WeeksStartOnMondayMidnightAndIncludeTheirStart)
{
    // Wednesday 23 December 2026, mid-afternoon: the week began on Monday the 21st.
    const DateTime now(2026, 12, 23, 15, 0, 0);
    // The points sit on the edges. Monday at 00:00:00 belongs to the current week and one second
    // earlier to the week before. 23 November at midnight opens the fifth week, and an hour
    // earlier is too old. The last point starts one hour after "now".
    const std::vector<DataPoint> points{Activity(DateTime(2026, 12, 21, 0, 0, 0), 1.0),
                                        Activity(DateTime(2026, 12, 20, 23, 59, 59), 1.0),
                                        Activity(DateTime(2026, 11, 23, 0, 0, 0), 1.0),
                                        Activity(DateTime(2026, 11, 22, 23, 0, 0), 1.0),
                                        Activity(DateTime(2026, 12, 23, 16, 0, 0), 1.0)};
    const auto weeks = UIStatsManager::WeekPeriods(points, now);
    ASSERT_EQ(weeks.size(), 5u);
    EXPECT_EQ(weeks[0].Start, DateTime(2026, 12, 21));
    // The current week ends at "now" and not at the coming Monday, which is what keeps the 16:00
    // activity out.
    EXPECT_EQ(weeks[0].End, now);
    // The activity after "now" and the one before the fifth week are outside every period.
    EXPECT_EQ(Counts(weeks), (std::vector<int>{1, 1, 0, 0, 1}));
    EXPECT_EQ(Labels(weeks), (std::vector<std::string>{"Dec 21", "Dec 14", "Dec 7", "Nov 30", "Nov 23"}));
}

TEST(StatsPeriodsTest, MonthsOnTheFirstDayStillShowEightPeriods)
{
    // On the first of a month the current period is only eight hours long, yet it still counts as
    // one of the eight.
    const DateTime now(2026, 12, 1, 8, 0, 0);
    // Counting back from December, the eighth month is May. Its first midnight is included, while
    // the activity on 30 April falls before the oldest period.
    const std::vector<DataPoint> points{Activity(DateTime(2026, 12, 1, 7, 0, 0), 1.0),
                                        Activity(DateTime(2026, 11, 30, 23, 0, 0), 1.0),
                                        Activity(DateTime(2026, 5, 1, 0, 0, 0), 1.0),
                                        Activity(DateTime(2026, 4, 30, 0, 0, 0), 1.0)};
    const auto months = UIStatsManager::MonthPeriods(points, now);
    ASSERT_EQ(months.size(), 8u);
    EXPECT_EQ(months[0].Start, DateTime(2026, 12, 1));
    EXPECT_EQ(months[1].Start, DateTime(2026, 11, 1));
    EXPECT_EQ(months[1].End, DateTime(2026, 12, 1));
    EXPECT_EQ(Counts(months), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(months.front().Label, "Dec 2026");
    EXPECT_EQ(months.back().Label, "May 2026");
}

TEST(StatsPeriodsTest, HoursRoundHalfToEven)
{
    // The argument is in seconds. Both 2.5 and 1.5 hours give "2", since a half goes to the even
    // neighbour; rounding halves up would give "3" for the first.
    EXPECT_EQ(UIStatsManager::HoursText(2.5f * 3600.0f), "2");
    EXPECT_EQ(UIStatsManager::HoursText(1.5f * 3600.0f), "2");
    EXPECT_EQ(UIStatsManager::HoursText(4.0f * 3600.0f), "4");
    EXPECT_EQ(UIStatsManager::HoursText(0.0f), "0");
}

// Builds the window in a loaded scene and leaves it open for a guest, so a test can pass in its
// own activity lists through ApplyReports.
class StatsWindowTest : public engine::testing::EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The scene needs no content of its own, but it has to be registered and loaded before the
        // canvas is created in it.
        GetEngine().Scenes().Register("Stats", 0, [](engine::Scene&) {});
        ASSERT_TRUE(GetEngine().Scenes().LoadScene("Stats"));
        stats = &UIStatsManager::Build(*engine::SceneObject::Create("Canvas"));
        // A fixed Wednesday replaces the real clock, so that Monday 21 December falls in the
        // current week whatever day the tests run.
        stats->Now = [] { return DateTime(2026, 12, 23, 15, 0, 0); };
        // Opened by a guest: nothing is loaded, the window's controls are live.
        stats->ShowWindow(true);
    }

    void TearDown() override
    {
        // The language and login state are static and would carry over into later tests, where
        // captions are expected in English.
        app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::English, false);
        accounts::LoginManager::ClearLoginState();
    }

    // Joins a label pair as "count/hours", so "1/2" means one activity and two rounded hours.
    static std::string Pair(const UIStatsManager::LabelPair& labels)
    {
        return labels.Count->text + "/" + labels.Hours->text;
    }

    // Set by SetUp and not owned here; the window belongs to the scene object it was built on.
    UIStatsManager* stats = nullptr;
};

TEST_F(StatsWindowTest, OverallLabelsAddPracticeAndChallengesWhileTheOverallGraphCountsEveryType)
{
    const DateTime monday(2026, 12, 21, 9, 0, 0);
    const DataPoint practice = Activity(monday, 2.5);
    const DataPoint challenge = Activity(monday.AddDays(1), 1.5);
    // Seven days earlier puts this activity in the previous week. It goes into the third list
    // alone, so the overall labels leave it out while the graph counts it.
    const DataPoint improvement = Activity(monday.AddDays(-7), 1.0);
    stats->ApplyReports({practice}, {challenge}, {practice, challenge, improvement});

    EXPECT_EQ(Pair(stats->practiceLabel), "1/2");
    EXPECT_EQ(Pair(stats->challengeLabels), "1/2");
    // 2.5 h + 1.5 h added before rounding: 4, where the rounded labels would add up to 2 + 2.
    EXPECT_EQ(Pair(stats->overallLabels), "2/4");
    EXPECT_EQ(stats->CurrentCategory(), "overall");
    EXPECT_EQ(stats->ShownPeriodKind(), "weeks");
    // The graph's overall line holds the improvement game too.
    EXPECT_EQ(Counts(stats->ShownPeriods()), (std::vector<int>{2, 1, 0, 0, 0}));
}

// The window is built once with the menu, beside the profile panel's language chooser.
TEST_F(StatsWindowTest, CaptionsFollowALanguageSwitch)
{
    engine::SceneObject& window = stats->Owner();
    // Looks the text up again on each call, so the same path shows the new caption after a
    // language switch.
    const auto text = [&window](const char* path)
    { return window.FindChild(path)->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(text("Card/Title"), "STATISTICS");
    app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::German, false);
    EXPECT_EQ(text("Card/Title"), "STATISTIK");
    EXPECT_EQ(text("Card/Categories/Practice/CountCaption"), "Aktivitäten");
    EXPECT_EQ(text("Card/CloseButton/Text"), "Schließen");
    // A hidden window catches up when it shows again.
    stats->ShowWindow(false);
    app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::English, false);
    // Activates the object directly, without ShowWindow, to show that becoming active is enough to
    // refresh captions that changed while it was hidden.
    window.SetActive(true);
    EXPECT_EQ(text("Card/Categories/Practice/CountCaption"), "Activities");
}

TEST_F(StatsWindowTest, CategoryAndPeriodRedrawFromTheLoadedLists)
{
    const DateTime monday(2026, 12, 21, 9, 0, 0);
    std::vector<DataPoint> practice;
    // Sixty starts from 09:00 to 09:59 on one Monday all land in the current week, which pushes
    // the axis past its first step of 50.
    for (int i = 0; i < 60; ++i)
        practice.push_back(Activity(monday.AddMinutes(i), 0.01));
    stats->ApplyReports(practice, {}, practice);
    EXPECT_EQ(stats->YAxisMaximum(), 100) << "60 activities in one week";
    // The axis is split into ten equal steps, so label 1 shows a tenth of the maximum and label 10
    // the maximum itself: 10 and 100 here, and 5 for label 1 once the maximum is 50.
    EXPECT_EQ(stats->YAxisLabels[1]->text, "10");
    EXPECT_EQ(stats->YAxisLabels[10]->text, "100");

    // The challenge list was passed in empty, so the periods stay but count zero, and the axis
    // drops back to its minimum of 50.
    stats->challengeToggle->SetIsOn(true);
    EXPECT_EQ(stats->CurrentCategory(), "challenges");
    EXPECT_EQ(Counts(stats->ShownPeriods()), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(stats->YAxisMaximum(), 50);
    EXPECT_EQ(stats->YAxisLabels[1]->text, "5");

    stats->practiceToggle->SetIsOn(true);
    EXPECT_FALSE(stats->challengeToggle->IsOn()) << "one category at a time";
    // The slider's ends select the period: 1 shows months and 0 shows weeks.
    stats->_sliderStatsView->SetValue(1.0f);
    EXPECT_EQ(stats->ShownPeriodKind(), "months");
    ASSERT_EQ(stats->ShownPeriods().size(), 8u);
    EXPECT_EQ(stats->ShownPeriods()[0].Count, 60);
    EXPECT_EQ(stats->graph->Positions().size(), 8u);
    // Date panels: one per period, copies of the first.
    ASSERT_EQ(stats->DateInfoPanels.size(), 8u);
    EXPECT_EQ(stats->DateInfoPanels[7]->FindChild("Label")->GetComponent<engine::Text>()->text, "May 2026");

    // Between weeks and months nothing is redrawn.
    stats->_sliderStatsView->wholeNumbers = false;
    // Halfway is neither end, so the months drawn before must stay; whole numbers are off so that
    // the slider can rest here.
    stats->_sliderStatsView->SetValue(0.5f);
    EXPECT_EQ(stats->ShownPeriodKind(), "months");
    stats->_sliderStatsView->SetValue(0.0f);
    EXPECT_EQ(stats->ShownPeriodKind(), "weeks");
    // Counts the active panels and not the length of the list, because eight were needed for the
    // months and the five weeks must leave the surplus hidden.
    int shownPanels = 0;
    for (const auto& panel : stats->DateInfoPanels)
        shownPanels += panel->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shownPanels, 5);
}

TEST_F(StatsWindowTest, AGuestOpeningTheWindowKeepsWhatWasLoaded)
{
    const DataPoint practice = Activity(DateTime(2026, 12, 21, 9, 0, 0), 2.0);
    stats->ApplyReports({practice}, {}, {practice});
    stats->ShowWindow(false);
    // Makes the next opening a guest's. Nothing is loaded for a guest, so the lists and labels
    // from before must survive.
    accounts::LoginManager::ClearLoginState();

    stats->ShowWindow(true);
    EXPECT_TRUE(stats->Owner().ActiveSelf());
    EXPECT_EQ(stats->practicePointsList.size(), 1u);
    EXPECT_EQ(Pair(stats->practiceLabel), "1/2");

    stats->ShowWindow(false);
    EXPECT_FALSE(stats->Owner().ActiveSelf());
}

TEST_F(StatsWindowTest, GraphPutsEachPointInTheMiddleOfItsColumn)
{
    StatsGraph& graph = *stats->graph;
    // The points are given out of order and are sorted by x: y becomes 0, 25, 10, 5, 50. The
    // second point is therefore 25, at height 25 * 862 / 50 = 431, and the last reaches the full
    // 862. Five columns across 1754 are 350.8 wide, so the first centre is at 175.4.
    graph.CreateGraph({{3.0f, 10.0f}, {1.0f, 0.0f}, {2.0f, 25.0f}, {5.0f, 50.0f}, {4.0f, 5.0f}}, 86400.0, 50);
    const auto& positions = graph.Positions();
    ASSERT_EQ(positions.size(), 5u);
    for (std::size_t i = 0; i < positions.size(); ++i)
        EXPECT_FLOAT_EQ(positions[i].x, (static_cast<float>(i) + 0.5f) * 1754.0f / 5.0f) << i;
    EXPECT_FLOAT_EQ(positions[1].y, 25.0f * 862.0f / 50.0f);
    EXPECT_FLOAT_EQ(positions[4].y, 862.0f);

    graph.CreateGraph({{1.0f, 3.0f}}, 0.0, 50);
    EXPECT_TRUE(graph.Positions().empty()) << "a span that is not positive draws nothing";
    graph.CreateGraph({}, 86400.0, 50);
    EXPECT_TRUE(graph.Positions().empty());
}

TEST_F(StatsWindowTest, AGraphicGroupFadesWithItsToggle)
{
    engine::SceneObject* object = engine::SceneObject::Create("Group");
    auto* toggle = object->AddComponent<engine::Toggle>();
    // Turned on before the group exists, so the group meets a toggle that is already on and has to
    // fade in from its start.
    toggle->SetIsOnWithoutNotify(true);
    auto* image = engine::SceneObject::Create("Target")->AddComponent<engine::Image>();
    image->color = {0.2f, 0.4f, 0.8f, 1.0f};
    auto* group = object->AddComponent<history::UIToggleGraphicGroup>();
    group->Toggle = toggle;
    group->ToggleTargets.emplace_back(image);

    Step(0.1); // start: captures the colour and begins fading in from transparent black
    ASSERT_EQ(group->StartColors.size(), 1u);
    EXPECT_LT(image->color.a, 0.5f);
    const float early = image->color.a;
    // About 0.3 seconds in, the fade is still under way; three more steps complete it.
    Steps(2, 0.1);
    EXPECT_GT(image->color.a, early);
    EXPECT_LT(image->color.a, 1.0f);
    // Blue starts at 0.8 with an alpha of 1, so at any point of the fade it should be 0.8 times
    // the current alpha.
    EXPECT_NEAR(image->color.b, 0.8f * image->color.a, 1e-5f) << "every channel scales with the fade";
    Steps(3, 0.1);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_FLOAT_EQ(image->color.b, 0.8f);
    Step(0.1);
    EXPECT_FALSE(group->IsTransitionRunning());

    // The change of the toggle starts the fade-out at once, before another step has run.
    toggle->SetIsOn(false);
    EXPECT_TRUE(group->IsTransitionRunning());
    Steps(6, 0.1);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FLOAT_EQ(image->color.r, 0.0f);
}

} // namespace
