/*
 * Tests the paged list of past sessions on a real database, with an engine whose frames and clock
 * the test advances itself. Showing the view waits for synchronisation, then queries one tab's
 * activities, fills a page of rows and afterwards reads the rows' shots. Queries answer from
 * workers, so tests alternate JoinAll and Step until the view is idle. Where the order of answers
 * matters, HeldQueries replaces the database query and the test delivers each answer by hand.
 * AddActivity writes the stored sessions that the other tests read back.
 */
#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/DatabaseManager.h"
#include "data/HistoryActivityData.h"
#include "data/StoredDataFixture.h"
#include "data/SynchronizationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/format/Format.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/sessions/SessionHistoryItem.h"
#include "history/sessions/SessionHistoryView.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace history
{
namespace
{

using data::SynchronizationState;
using data::test::ActivityRow;
using data::test::ShotRow;
using QueryType = SessionHistoryView::QueryType;

std::string Words(const char* key) { return app::LocalizationManager::GetLocalizedString(key); }

// Text is chosen by whole minutes. Less than one minute, even a negative time, shows as 1, and up
// to 60 stays in minutes: 3659 s is 60, 3660 s is 61 and becomes "1:1". Hours last through 1440
// minutes, so 86400 s is "24:0" and 86460 s turns into one day and "0:1". The minutes after the
// colon have no leading zero.
TEST(SessionHistoryDurationText, LimitsOfMinutesHoursAndDays)
{
    const std::string minutes = Words("ProfileHistory_Minutes");
    const std::string hours = Words("ProfileHistory_Hours");
    const std::string days = Words("ProfileHistory_Days");
    struct Case
    {
        std::int32_t seconds;
        std::string text;
    };
    for (const Case& c : {Case{-30, "1 " + minutes}, Case{0, "1 " + minutes}, Case{59, "1 " + minutes},
                          Case{60, "1 " + minutes}, Case{119, "1 " + minutes}, Case{120, "2 " + minutes},
                          Case{3599, "59 " + minutes}, Case{3600, "60 " + minutes}, Case{3659, "60 " + minutes},
                          Case{3660, "1:1 " + hours}, Case{7200, "2:0 " + hours}, Case{86399, "23:59 " + hours},
                          Case{86400, "24:0 " + hours}, Case{86459, "24:0 " + hours},
                          Case{86460, "1 " + days + " / 0:1 " + hours}, Case{90061, "1 " + days + " / 1:1 " + hours},
                          Case{3 * 86400 + 5 * 3600 + 7 * 60, "3 " + days + " / 5:7 " + hours}})
        EXPECT_EQ(SessionHistoryItem::CreateFormattedTimeEntry(c.seconds), c.text) << c.seconds << " s";
}

/// The list over a real database with a signed-in account, its rows per page set small, on a
/// hand-driven engine; the synchronisation state is the test's to set.
class SessionHistoryViewTest : public data::test::StoredDataFixture
{
  protected:
    // Small enough that four activities already make a second page.
    static constexpr int kRows = 3;

    void SetUp() override
    {
        StoredDataFixture::SetUp();
        auto clock = std::make_unique<engine::ManualClock>();
        // The raw pointer is kept because the engine takes ownership of the clock in the next
        // line. It is valid until TearDown resets the engine.
        _clock = clock.get();
        _engine = std::make_unique<engine::Engine>(std::move(clock));
        _engine->Scenes().Register("Menu", 0, [](engine::Scene&) {});
        ASSERT_TRUE(_engine->Scenes().LoadScene("Menu"));
        view = SessionHistoryView::Build(*engine::SceneObject::Create("Canvas"), kRows);
        // Replaces the view's source of the synchronisation state, so a test moves the view on by
        // assigning syncState. It has to be in place before the view is shown.
        view->_synchronizationState = [this] { return syncState; };
        SignIn(1, "account-1");
    }

    void TearDown() override
    {
        // Workers may still be busy with queries against the database, so they are joined first.
        // After that the engine goes, with the view in it, and the stored data last.
        app::ThreadingUtilities::JoinAll();
        _engine.reset();
        StoredDataFixture::TearDown();
    }

    void Step()
    {
        _clock->Advance(1.0 / 60.0);
        _engine->Frame();
    }

    /// Frames, with the workers let finish between them, until nothing is under way.
    void RunUntilIdle()
    {
        // JoinAll comes before Step so that a finished worker's result is ready for the frame that
        // picks it up. The limit of 600 frames, ten seconds on the manual clock, ends a view that
        // never settles. The assertion ends this helper alone; the calling test carries on.
        for (int frame = 0; frame < 600 && !view->IsIdle(); ++frame)
        {
            app::ThreadingUtilities::JoinAll();
            Step();
        }
        ASSERT_TRUE(view->IsIdle());
    }

    /// A main activity of the tab's kind with `shots` shots of the account (clubs cycling
    /// through `clubs` names), started `day` days into March.
    void AddActivity(std::int32_t id, std::int32_t type, std::int32_t subType, int day, int shots,
                     std::vector<std::string> clubs = {"DRIVER"}, std::int32_t gameModeFlag = 0,
                     float score = -1.0f)
    {
        ActivityRow activity;
        activity.id = id;
        activity.typeId = type;
        activity.subTypeId = subType;
        // Days below 10 get a leading zero, as in "2026-03-01". A later day makes a newer
        // activity, which is how tests choose the row order. Start and end lie 45 minutes 30
        // seconds apart, shown as 45 minutes.
        activity.startTime = "2026-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 10:00:00";
        activity.endTime = "2026-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 10:45:30";
        activity.gameModeFlag = gameModeFlag;
        Add(activity);
        for (int i = 0; i < shots; ++i)
        {
            ShotRow shot;
            // Shot ids follow from the activity: activity 10 has 1000, 1001 and so on. Ids given
            // to extra shots by hand must stay clear of these ranges.
            shot.id = id * 100 + i;
            shot.activityId = id;
            // The clubs repeat when there are more shots than names, so `clubs` must not be empty.
            shot.clubName = clubs[static_cast<std::size_t>(i) % clubs.size()];
            shot.carry = 150.0f;
            shot.score = score;
            Add(shot);
        }
    }

    [[nodiscard]] std::vector<SessionHistoryItem*> ShownRows() const
    {
        std::vector<SessionHistoryItem*> rows;
        // Rows that are not needed for a page stay in the view's list but are inactive, so the
        // active ones are what the user sees, in display order.
        for (const auto& row : view->_historyItems)
            if (row.Get()->Owner().ActiveSelf())
                rows.push_back(row.Get());
        return rows;
    }

    [[nodiscard]] bool LoaderShown() const { return view->_loader.Get()->ActiveSelf(); }

    [[nodiscard]] static std::string PageText(int page, int pages)
    {
        // Page numbers in the label start at 1, while CurrentPage starts at 0.
        return engine::Format(app::LocalizationManager::GetLocalizedString("ProfileHistory_PageOf"), page, pages);
    }

    SynchronizationState syncState = SynchronizationState::Done;
    SessionHistoryView* view = nullptr;

  private:
    engine::ManualClock* _clock = nullptr;
    std::unique_ptr<engine::Engine> _engine;
};

TEST_F(SessionHistoryViewTest, WaitsWhileASynchronisationIsBusyAndOpensOnThePracticeTab)
{
    AddActivity(10, 101, 101, 1, 2);
    int queries = 0;
    // Counts the calls and passes them on to the real query, so the test can tell a reload from a
    // list that was merely kept.
    view->_historyQuery = [&queries](std::string id, QueryType type, data::DatabaseManager::HistoryCallback done,
                                     data::DatabaseManager::ErrorCallback failed)
    {
        ++queries;
        data::DatabaseManager::GetHistoryActivityDataByUserAsync(std::move(id), type, std::move(done),
                                                                 std::move(failed));
    };
    // A session token: synchronisation runs can start.
    accounts::LoginManager::CurrentUserData()->NickName = "ann";
    accounts::LoginManager::SetUserToken("ann", "token");
    // Switches to the challenges tab before the view is shown, which makes the later check for the
    // practice tab meaningful: Show has to change it back.
    view->_challengesToggle.Get()->SetIsOn(true);
    syncState = SynchronizationState::Pushing;
    view->Show();
    for (const SynchronizationState busy : {SynchronizationState::Pushing, SynchronizationState::InProgress,
                                            SynchronizationState::Pulling, SynchronizationState::Waiting})
    {
        syncState = busy;
        // Five frames in each busy state show that the wait holds; the loader stays up and the
        // database is not asked.
        for (int frame = 0; frame < 5; ++frame)
            Step();
        EXPECT_TRUE(LoaderShown()) << static_cast<int>(busy);
        EXPECT_TRUE(ShownRows().empty());
        EXPECT_EQ(queries, 0);
    }
    // A failed synchronisation ends the wait as well, so stored sessions remain readable. Exactly
    // one query follows, although opening also changes the tab.
    syncState = SynchronizationState::Error;
    Step();
    RunUntilIdle();
    EXPECT_EQ(queries, 1);
    EXPECT_TRUE(view->_practiceToggle.Get()->IsOn());
    EXPECT_FALSE(view->_challengesToggle.Get()->IsOn());
    EXPECT_EQ(view->CurrentActivityType(), QueryType::Practices);
    EXPECT_EQ(view->_rightHeader.Get()->text, Words("ProfileHistory_PracticeArea"));
    EXPECT_EQ(ShownRows().size(), 1u);
    EXPECT_FALSE(LoaderShown());

    // Shown again with the practice tab on: the tab is reloaded, never cached.
    view->Hide();
    syncState = SynchronizationState::NotPossible;
    view->Show();
    RunUntilIdle();
    EXPECT_EQ(queries, 2);

    // Without a session token a waiting synchronisation never runs: the list opens at once.
    view->Hide();
    // The state below is Waiting, which held the list back earlier. With an empty token it no
    // longer does, since no synchronisation can start that would end it.
    accounts::LoginManager::SetUserToken("ann", "");
    syncState = SynchronizationState::Waiting;
    view->Show();
    RunUntilIdle();
    EXPECT_EQ(queries, 3);
    EXPECT_EQ(ShownRows().size(), 1u);
}

TEST_F(SessionHistoryViewTest, RowsPagesAndTheirButtons)
{
    // Four practices, newest first: 13 has greens and fairways, 12 greens only, 11 nothing.
    AddActivity(10, 101, 101, 1, 2, {"DRIVER", "7 IRON", "DRIVER"});
    AddActivity(11, 101, 101, 2, 3, {"DRIVER", "7 IRON", "PW"});
    AddActivity(12, 101, 101, 3, 1);
    AddActivity(13, 101, 101, 4, 1);
    ActivityRow greens;
    greens.id = 120;
    greens.typeId = 101;
    greens.groupId = 12;
    // The stored text keeps backslashes in front of its quotes, so the view has to cope with JSON
    // that is escaped once more.
    greens.additionalData = "{\\\"GameType\\\":\\\"PracticeGreens\\\"}";
    Add(greens);
    ShotRow greensShot;
    greensShot.id = 9000;
    greensShot.activityId = 120;
    Add(greensShot);
    // Copies the greens row, so 130 keeps the greens text and only 131 is changed to fairways.
    // Both hang below activity 13 through groupId.
    ActivityRow both = greens;
    both.id = 130;
    both.groupId = 13;
    Add(both);
    both.id = 131;
    both.additionalData = "{\\\"GameType\\\":\\\"Fairways\\\"}";
    Add(both);
    // One shot for each sub-activity, with ids 9001 and 9002. Activity 13 thereby counts its own
    // shot and these two, the 3 expected below.
    for (const std::int32_t sub : {130, 131})
    {
        greensShot.id += 1;
        greensShot.activityId = sub;
        Add(greensShot);
    }

    std::shared_ptr<data::HistoryActivityData> clicked;
    view->SetActivityItemClickCallback([&clicked](const SessionHistoryView::Record& record) { clicked = record; });
    view->Show();
    RunUntilIdle();
    ASSERT_EQ(view->Activities().size(), 4u);
    // TotalPages is the index of the last page: four activities at three a page give 1, while the
    // label says page 1 of 2.
    EXPECT_EQ(view->TotalPages(), 1);
    EXPECT_EQ(view->_pageLabel.Get()->text, PageText(1, 2));
    EXPECT_FALSE(view->_prevPageButton.Get()->Interactable());
    EXPECT_TRUE(view->_nextPageButton.Get()->Interactable());
    std::vector<SessionHistoryItem*> rows = ShownRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->ActivityData()->MainActivityId, 13);
    EXPECT_EQ(rows[0]->ShownIcons(), (std::vector<std::string>{"practice-area", "hybrid"}));
    EXPECT_EQ(rows[1]->ShownIcons(), (std::vector<std::string>{"practice-area", "greens"}));
    EXPECT_EQ(rows[2]->ShownIcons(), (std::vector<std::string>{"not-available"}));
    // Shots of the main activity and its sub-activities; distinct clubs.
    EXPECT_EQ(rows[0]->_shots.Get()->text, "3");
    EXPECT_EQ(rows[2]->_shots.Get()->text, "3");
    EXPECT_EQ(rows[2]->_clubs.Get()->text, "3");
    EXPECT_EQ(rows[2]->_duration.Get()->text, "45 " + Words("ProfileHistory_Minutes"));

    view->OnNextPageButtonClick();
    // Checked before any frame runs: the click itself has to bring up the loader.
    EXPECT_TRUE(LoaderShown());
    RunUntilIdle();
    EXPECT_EQ(view->CurrentPage(), 1);
    EXPECT_EQ(view->_pageLabel.Get()->text, PageText(2, 2));
    EXPECT_TRUE(view->_prevPageButton.Get()->Interactable());
    EXPECT_FALSE(view->_nextPageButton.Get()->Interactable());
    // The rows are collected again because turning the page changes which of them are active and
    // what they show. Activity 10, the oldest, is left for the second page.
    rows = ShownRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->ActivityData()->MainActivityId, 10);
    EXPECT_EQ(rows[0]->_clubs.Get()->text, "2");
    // Past the last page nothing changes.
    view->OnNextPageButtonClick();
    RunUntilIdle();
    EXPECT_EQ(view->CurrentPage(), 1);

    // The click passes on the row's own record, with its shots already read: the two that activity
    // 10 was given.
    rows[0]->_rowButton.Get()->OnSubmit();
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->MainActivityId, 10);
    ASSERT_NE(clicked->ShotsData, nullptr);
    EXPECT_EQ(clicked->ShotsData->size(), 2u);

    view->OnPrevPageButtonClick();
    RunUntilIdle();
    EXPECT_EQ(view->CurrentPage(), 0);
    EXPECT_EQ(ShownRows().size(), 3u);
}

TEST_F(SessionHistoryViewTest, PageCountsOfEmptyFullAndOneMoreThanFull)
{
    struct Case
    {
        int activities;
        int lastPage;
    };
    view->Show();
    RunUntilIdle();
    int nextId = 10;
    int added = 0;
    // The counts are totals and activities are only added between cases, so they have to ascend:
    // 0, 3, 4, 7. A full page of 3 still has last page 0; one more makes it 1. Seven need three
    // pages, so the last index is 2.
    for (const Case c : {Case{0, 0}, Case{kRows, 0}, Case{kRows + 1, 1}, Case{2 * kRows + 1, 2}})
    {
        // Adds just the difference to the previous case; ids and days go on from there. Type 102
        // puts the activities under challenges.
        for (; added < c.activities; ++added)
            AddActivity(nextId++, 102, 101, 1 + added, 1);
        view->_challengesToggle.Get()->SetIsOn(true);
        RunUntilIdle();
        EXPECT_EQ(view->TotalPages(), c.lastPage) << c.activities;
        EXPECT_EQ(view->_pageLabel.Get()->text, PageText(1, c.lastPage + 1)) << c.activities;
        EXPECT_EQ(view->_nextPageButton.Get()->Interactable(), c.lastPage > 0) << c.activities;
        EXPECT_FALSE(view->_prevPageButton.Get()->Interactable());
        EXPECT_EQ(static_cast<int>(ShownRows().size()), std::min(c.activities, kRows)) << c.activities;
        // Goes back to practice so that switching to challenges in the next round is a real change
        // and loads the list anew.
        view->_practiceToggle.Get()->SetIsOn(true);
        RunUntilIdle();
    }
}

TEST_F(SessionHistoryViewTest, ChallengeButtonsAreGreyWithoutALeaderboardAndMarkEvents)
{
    // The subtype picks the kind of challenge and the last flag marks an event. Days 1 to 3 put 22
    // in the first row, 21 in the second and 20 in the third.
    AddActivity(20, 102, 101, 1, 3, {"DRIVER"}, 0, 5.0f);  // closest to the pin, three scored shots
    AddActivity(21, 102, 102, 2, 2, {"DRIVER"}, 0, 5.0f);  // long drive, two: no leaderboard
    AddActivity(22, 102, 103, 3, 3, {"DRIVER"}, 1, 5.0f);  // target practice of an event
    view->Show();
    RunUntilIdle();
    view->_challengesToggle.Get()->SetIsOn(true);
    RunUntilIdle();
    EXPECT_EQ(view->_rightHeader.Get()->text, Words("ProfileHistory_Leaderboard"));
    const std::vector<SessionHistoryItem*> rows = ShownRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->ShownIcons(), (std::vector<std::string>{"tp", "event"}));
    // Two scored shots do not make a leaderboard, so the icon is the grey "off" form; the three
    // shots of activity 20 are enough for a white one.
    EXPECT_EQ(rows[1]->ShownIcons(), (std::vector<std::string>{"ld-off"}));
    EXPECT_EQ(rows[1]->_ldIcon.Get()->color, SessionHistoryItem::GreyColor());
    EXPECT_EQ(rows[2]->ShownIcons(), (std::vector<std::string>{"ctp"}));
    EXPECT_EQ(rows[2]->_ctpIcon.Get()->color, engine::Color::White());

    std::vector<std::pair<std::int32_t, simulation::GAME_RULES_TYPE>> opened;
    view->SetChallengeButtonListener(
        [&opened](std::int32_t id, simulation::GAME_RULES_TYPE type) -> app::UIScreen*
        {
            opened.emplace_back(id, type);
            return nullptr;
        });
    // The button sits on the icon's parent object, so the press goes up one level before it
    // submits.
    const auto press = [](const engine::Ref<engine::Image>& icon)
    { icon.Get()->Owner().Parent()->GetComponent<engine::Button>()->OnSubmit(); };
    press(rows[2]->_ctpIcon);
    press(rows[1]->_ldIcon);
    ASSERT_EQ(opened.size(), 1u) << "an inert button opens nothing";
    EXPECT_EQ(opened[0].first, 20);
    EXPECT_EQ(opened[0].second, simulation::GAME_RULES_TYPE::ClosestToPin);
}

/// A list query whose answers the test hands back itself, in any order.
struct HeldQueries
{
    struct Pending
    {
        QueryType type;
        data::DatabaseManager::HistoryCallback done;
        data::DatabaseManager::ErrorCallback failed;
    };
    std::vector<Pending> pending;

    SessionHistoryView::HistoryQuery Query()
    {
        // The returned function captures this object, so the HeldQueries must stay where it is for
        // as long as the view may query. The user id is ignored.
        return [this](std::string, QueryType type, data::DatabaseManager::HistoryCallback done,
                      data::DatabaseManager::ErrorCallback failed)
        { pending.push_back({type, std::move(done), std::move(failed)}); };
    }
};

// Records carrying an id and nothing else, enough to see which answer the view kept.
std::vector<data::HistoryActivityData> Summaries(std::initializer_list<std::int32_t> ids)
{
    std::vector<data::HistoryActivityData> list;
    for (const std::int32_t id : ids)
        list.emplace_back(id);
    return list;
}

TEST_F(SessionHistoryViewTest, AFailedLoadEndsTheWaitAndShowsTheError)
{
    HeldQueries queries;
    view->_historyQuery = queries.Query();
    view->Show();
    // With synchronisation done, a few frames are enough for the view to send its query. It then
    // stays in progress until the test answers.
    for (int frame = 0; frame < 3; ++frame)
        Step();
    ASSERT_EQ(queries.pending.size(), 1u);
    EXPECT_TRUE(view->IsAsyncOpInProgress());
    EXPECT_TRUE(LoaderShown());

    // Runs the error callback by hand, as a worker would after a failed read. The frames that
    // follow must end the wait, hide the loader and show the message, with an empty page 1 of 1.
    queries.pending[0].failed(std::make_exception_ptr(std::runtime_error("disk I/O error")));
    RunUntilIdle();
    EXPECT_FALSE(view->IsAsyncOpInProgress());
    EXPECT_TRUE(view->HasLoadError());
    EXPECT_FALSE(LoaderShown());
    EXPECT_TRUE(view->_errorText.Get()->Owner().ActiveSelf());
    EXPECT_EQ(view->_errorText.Get()->text, Words("ProfileHistory_LoadError"));
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_EQ(view->_pageLabel.Get()->text, PageText(1, 1));

    // The next load clears the error.
    view->_challengesToggle.Get()->SetIsOn(true);
    // Read before the answer arrives: starting a load already removes the old message.
    EXPECT_FALSE(view->_errorText.Get()->Owner().ActiveSelf());
    ASSERT_EQ(queries.pending.size(), 2u);
    // An empty list counts as success, so the error must stay cleared.
    queries.pending[1].done({});
    RunUntilIdle();
    EXPECT_FALSE(view->HasLoadError());
    EXPECT_FALSE(LoaderShown());

    // The database's own failure (a kind of list it does not know) takes the same way.
    view->_historyQuery = &data::DatabaseManager::GetHistoryActivityDataByUserAsync;
    // The value 9 is not a known kind of list. The real query reports that through its error
    // callback, so the view has to end its wait here just as with the simulated failure.
    view->OpenHistoryFor(static_cast<QueryType>(9));
    RunUntilIdle();
    EXPECT_TRUE(view->HasLoadError());
    EXPECT_FALSE(LoaderShown());
}

TEST_F(SessionHistoryViewTest, OnlyTheLatestLoadsAnswerIsShown)
{
    HeldQueries queries;
    view->_historyQuery = queries.Query();
    view->Show();
    Step();
    // Each tab change sends a new query without waiting for the last, so three are open at once:
    // practice, challenges and game improvement, in that order.
    view->_challengesToggle.Get()->SetIsOn(true);
    view->_gameImprovementToggle.Get()->SetIsOn(true);
    ASSERT_EQ(queries.pending.size(), 3u);
    EXPECT_EQ(queries.pending[2].type, QueryType::GameImprovements);

    // The latest answers first; the older tabs' answers and failure come after it.
    queries.pending[2].done(Summaries({30}));
    queries.pending[0].done(Summaries({10, 11}));
    queries.pending[1].failed(std::make_exception_ptr(std::runtime_error("late")));
    RunUntilIdle();
    ASSERT_EQ(view->Activities().size(), 1u);
    EXPECT_EQ(view->Activities()[0]->MainActivityId, 30);
    EXPECT_FALSE(view->HasLoadError());
    EXPECT_EQ(ShownRows().size(), 1u);

    // An answer arriving after the screen went is dropped too.
    view->_practiceToggle.Get()->SetIsOn(true);
    ASSERT_EQ(queries.pending.size(), 4u);
    // Hiding makes the open query stale too. Its answer must neither fill the list nor leave the
    // view waiting, so the checks need no further frame.
    view->Hide();
    queries.pending[3].done(Summaries({10, 11}));
    EXPECT_EQ(view->Activities().size(), 0u);
    EXPECT_TRUE(view->IsIdle());
}

TEST_F(SessionHistoryViewTest, ATabSwitchDuringTheRowFillLeavesNoRowOfTheOldTab)
{
    for (int i = 0; i < kRows; ++i)
        AddActivity(10 + i, 101, 101, 1 + i, 5);
    view->Show();
    // Until the practice list is stored and its first row's shots are loading.
    for (int frame = 0; frame < 600 && view->Activities().empty(); ++frame)
    {
        app::ThreadingUtilities::JoinAll();
        Step();
    }
    ASSERT_EQ(view->Activities().size(), static_cast<std::size_t>(kRows));
    ASSERT_FALSE(view->IsIdle());
    // No challenge is stored, so any row still shown afterwards must come from the practice fill
    // that should have been dropped.
    view->_challengesToggle.Get()->SetIsOn(true);
    RunUntilIdle();
    EXPECT_EQ(view->CurrentActivityType(), QueryType::Challenges);
    EXPECT_TRUE(view->Activities().empty());
    EXPECT_TRUE(ShownRows().empty()) << "the practice rows' fill went on under the challenges tab";
    EXPECT_FALSE(LoaderShown());
}

TEST_F(SessionHistoryViewTest, AGuestSeesAnEmptyListWithoutAQuery)
{
    // Without an account there is nobody to query for: the view must become idle by itself and
    // show page 1 of 1, although no answer ever comes.
    SignOut();
    HeldQueries queries;
    view->_historyQuery = queries.Query();
    view->Show();
    RunUntilIdle();
    EXPECT_TRUE(queries.pending.empty());
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_EQ(view->_pageLabel.Get()->text, PageText(1, 1));
    EXPECT_FALSE(view->_nextPageButton.Get()->Interactable());
}


TEST_F(SessionHistoryViewTest, RowsCountTheirShotsInTheDatabaseAndReadThemBehindThePage)
{
    // Activity 20: four shots of the account, one of them deleted, one of another account, and a
    // sub-activity with two more; activity 21: two shots.
    AddActivity(20, 101, 101, 2, 4);
    // Belongs to the right account and activity, so the deleted mark is the one thing that keeps
    // it out of the count.
    ShotRow deleted;
    deleted.id = 2000 + 90;
    deleted.activityId = 20;
    deleted.isDeleted = true;
    Add(deleted);
    // Starts as a copy of the deleted shot and clears the mark, so the other account is the sole
    // reason to leave it out.
    ShotRow foreign = deleted;
    foreign.id += 1;
    foreign.isDeleted = false;
    foreign.morvaneId = "account-2";
    Add(foreign);
    ActivityRow sub;
    sub.id = 200;
    sub.typeId = 101;
    // groupId ties this activity to main activity 20, whose row has to include its two shots: 4 +
    // 2 = 6.
    sub.groupId = 20;
    Add(sub);
    for (int i = 0; i < 2; ++i)
    {
        ShotRow shot;
        shot.id = 2500 + i;
        shot.activityId = 200;
        Add(shot);
    }
    AddActivity(21, 101, 101, 1, 2);

    view->Show();
    // Waits for the filled page and not for idle, because the counts must be there before the
    // shots are read.
    for (int frame = 0; frame < 600 && !view->IsPageFilled(); ++frame)
    {
        app::ThreadingUtilities::JoinAll();
        Step();
    }
    ASSERT_TRUE(view->IsPageFilled());
    std::vector<SessionHistoryItem*> rows = ShownRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->_shots.Get()->text, "6");
    EXPECT_EQ(rows[1]->_shots.Get()->text, "2");

    // Behind the filled page the rows' shots are read, as many as each row shows.
    RunUntilIdle();
    // The row items are the ones collected earlier; reading the shots completes their records
    // without replacing the rows. The number read must equal the number shown, so the count and
    // the read have to follow the same rules for deleted and foreign shots.
    for (SessionHistoryItem* row : rows)
    {
        ASSERT_NE(row->ActivityData()->ShotsData, nullptr);
        EXPECT_EQ(std::to_string(row->ActivityData()->ShotsData->size()), row->_shots.Get()->text);
    }
}

} // namespace
} // namespace history
