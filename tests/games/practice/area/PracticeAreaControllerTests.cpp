#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/overlays/UIData.h"
#include "app/widgets/input/MultipleImageButton.h"
#include "data/Activity.h"
#include "data/ApplicationDataManager.h"
#include "data/SessionAndActivityManager.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/db/DbTestFolder.h"
#include "engine/ui/Text.h"
#include "games/practice/area/PracticeAreaController.h"
#include "games/practice/fairways/FairwaysSettings.h"
#include "games/practice/free/PracticeGameType.h"
#include "games/practice/greens/PracticeGreenSettings.h"
#include "games/practice/settings/PracticeAreaHudView.h"
#include "games/practice/settings/PracticeAreaSettingsView.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameUIHolder.h"
#include "simulation/RangeTestSupport.h"
#include "simulation/clubs/Club.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace games
{
namespace
{

using practice::FairwaysSettings;
using practice::PracticeAreaFieldType;
using practice::PracticeGreenSettings;
using SubState = simulation::CGameManager::GAME_SUBSTATE;

PracticeGreenSettings Greens(PracticeAreaFieldType field, float min, float max)
{
    return {field, min, max, min != max};
}

/// Free practice in the range for a signed-in user over a database of its own, waiting for a shot.
class PracticeAreaControllerTest : public simulation::testing::RangeTest
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(_db.Enter("morvane-area"));
        ASSERT_TRUE(data::DatabaseManager::InitNow());
        Sessions().Reset();
        app::UIData::menuPopupData.Reset();

        RangeTest::SetUp();
        if (SignedIn())
        {
            std::shared_ptr<data::User> user = data::DataEntry::GetInstance<data::User>(1);
            user->MorvaneId = "account-1";
            accounts::LoginManager::SetMasterUser(user);
            accounts::LoginManager::SetCurrentUser(user);
            accounts::LoginManager::SetUserLoggedIn(true);
        }
        LoadRange();
        ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT, 2.0));
        if (SignedIn())
        {
            data::ApplicationDataManager::StartSession();
            simulation::GameTypeModel practice;
            practice.SetCurrentGameType(simulation::GAME_RULES_TYPE::Practice);
            if (Sessions().OpenActivityCount() == 0)
                ASSERT_NE(Sessions().CreateActivity(practice), nullptr);
        }
        _area = dynamic_cast<PracticeAreaController*>(Manager().PracticeGame()->PracticeArea());
        ASSERT_NE(_area, nullptr);
    }

    void TearDown() override
    {
        RangeTest::TearDown();
        accounts::LoginManager::ClearLoginState();
        Sessions().Reset();
        app::UIData::menuPopupData.Reset();
        _db.Leave();
    }

    [[nodiscard]] virtual bool SignedIn() const { return true; }

    static data::SessionAndActivityManager& Sessions() { return data::SessionAndActivityManager::Instance(); }
    PracticeAreaController& Area() { return *_area; }
    practice::PracticeAreaHudView& Hud() { return *Root().GameUIHolder_->PracticeAreaHudView_.Get(); }
    void ChangeClub(const char* name)
    {
        Root().GameUIHolder_->ClubPopUpManager_->SetClub(simulation::Club::GetClubInfoByName(name));
    }
    std::int32_t OpenId() const { return _area->OpenSubActivity() ? _area->OpenSubActivity()->Id : 0; }

  private:
    data::test::ScopedDbFolder _db;
    PracticeAreaController* _area = nullptr;
};

TEST_F(PracticeAreaControllerTest, EachApplyOpensASubActivityOfTheTarget)
{
    Area().ApplyPracticeGreensSettings(Greens(PracticeAreaFieldType::Med2, 150.0f, 150.0f));
    ASSERT_TRUE(Area().IsPracticeGreensTurnedOn());
    const auto greens = Area().OpenSubActivity();
    ASSERT_NE(greens, nullptr);
    EXPECT_EQ(greens->TypeId, 101);
    EXPECT_EQ(greens->SubTypeId, 205);
    EXPECT_FLOAT_EQ(greens->DistanceToTarget, 150.0f);
    EXPECT_FLOAT_EQ(greens->MinTargetDistance, 150.0f);
    EXPECT_FLOAT_EQ(greens->MaxTargetDistance, 150.0f);
    EXPECT_EQ(greens->AdditionalData, R"({\"GameType\":\"PracticeGreens\"})");
    ASSERT_NE(greens->Parent(), nullptr);
    EXPECT_EQ(Sessions().GetCurrentActivity(), greens) << "later shots go into the sub-activity";
    EXPECT_TRUE(Hud().IsExtended());

    // The same setting again changes nothing.
    Area().ApplyPracticeGreensSettings(Greens(PracticeAreaFieldType::Med2, 150.0f, 150.0f));
    EXPECT_EQ(Area().OpenSubActivity(), greens);

    // Only through turning the area off can the other target be chosen.
    Area().ShutDown();
    EXPECT_FALSE(Area().IsTurnedOn());
    EXPECT_EQ(Area().OpenSubActivity(), nullptr);
    EXPECT_EQ(Sessions().GetCurrentActivity(), greens->Parent());
    EXPECT_FALSE(Hud().IsExtended());

    Area().ApplyFairwaysSettings({PracticeAreaFieldType::Hard3, 180.0f});
    ASSERT_TRUE(Area().IsFairwaysTurnedOn());
    const auto fairway = Area().OpenSubActivity();
    ASSERT_NE(fairway, nullptr);
    EXPECT_EQ(fairway->SubTypeId, 209);
    EXPECT_FLOAT_EQ(fairway->DistanceToTarget, 180.0f);
    EXPECT_FLOAT_EQ(fairway->MinTargetDistance, 180.0f);
    EXPECT_FLOAT_EQ(fairway->MaxTargetDistance, 180.0f);
    EXPECT_EQ(fairway->AdditionalData, R"({\"GameType\":\"Fairways\"})");
}

// Fixed greens and fairways are one setting per club; a randomizer round keeps its sub-activity.
TEST_F(PracticeAreaControllerTest, ClubChangesSplitFixedTargetsOnly)
{
    struct Case
    {
        const char* name;
        std::function<void(PracticeAreaController&)> apply;
        bool newPerClub;
    };
    const Case cases[] = {
        {"fixed greens",
         [](PracticeAreaController& area)
         { area.ApplyPracticeGreensSettings(Greens(PracticeAreaFieldType::Easy1, 150.0f, 150.0f)); },
         true},
        {"randomizer greens",
         [](PracticeAreaController& area)
         { area.ApplyPracticeGreensSettings(Greens(PracticeAreaFieldType::Easy1, 100.0f, 200.0f)); },
         false},
        {"fairway",
         [](PracticeAreaController& area) {
             area.ApplyFairwaysSettings({PracticeAreaFieldType::Easy2, 200.0f});
         },
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.apply(Area());
        const std::int32_t first = OpenId();
        ASSERT_NE(first, 0);
        ChangeClub("7 IRON");
        const std::int32_t second = OpenId();
        ASSERT_NE(second, 0);
        EXPECT_EQ(second != first, c.newPerClub);
        if (c.newPerClub)
        {
            const auto closed = data::DataEntry::FindInstance<data::Activity>(first);
            ASSERT_NE(closed, nullptr);
            EXPECT_EQ(closed->SubTypeId, Area().OpenSubActivity()->SubTypeId) << "the same setting goes on";
        }
        Area().ShutDown();
        // Off: a club change opens nothing.
        ChangeClub("DRIVER");
        EXPECT_EQ(OpenId(), 0);
    }
}

TEST_F(PracticeAreaControllerTest, ApplyingWhileTheBallFliesIsIgnored)
{
    Launch(60.0f, 14.0f, 3500.0f, 250.0f);
    ASSERT_TRUE(RunUntilSubState(SubState::WATCH_SHOT, 1.0));
    Area().ApplyPracticeGreensSettings(Greens(PracticeAreaFieldType::Easy1, 150.0f, 150.0f));
    EXPECT_FALSE(Area().IsTurnedOn());
    EXPECT_EQ(OpenId(), 0);
}

// The session manager refuses the sub-activity (here: no open main activity). The practice goes
// on with the target, without a sub-activity, and the user is told.
TEST_F(PracticeAreaControllerTest, SubActivityCreationErrorKeepsThePracticeRunning)
{
    Sessions().CloseAndDeleteCurrentActivities();
    ASSERT_EQ(Sessions().OpenActivityCount(), 0u);
    EXPECT_NO_THROW(Area().ApplyPracticeGreensSettings(Greens(PracticeAreaFieldType::Easy3, 120.0f, 120.0f)));
    EXPECT_TRUE(Area().IsPracticeGreensTurnedOn());
    EXPECT_EQ(OpenId(), 0);
    const auto& popup = app::UIData::menuPopupData.Current();
    ASSERT_TRUE(popup.has_value());
    EXPECT_EQ(popup->Content,
              app::LocalizationManager::GetLocalizedString(PracticeAreaController::kSubActivityErrorKey));
    // A club change meets the same refusal without escaping either.
    EXPECT_NO_THROW(ChangeClub("7 IRON"));
    EXPECT_TRUE(Area().IsPracticeGreensTurnedOn());
}

TEST_F(PracticeAreaControllerTest, JudgedShotsFeedTheStripAndThePerformanceList)
{
    Area().ApplyPracticeGreensSettings(Greens(PracticeAreaFieldType::Easy1, 150.0f, 150.0f));
    const auto activity = Area().OpenSubActivity();
    ASSERT_NE(activity, nullptr);
    int id = 9000;
    for (const int hit : {1, 0, 1})
    {
        auto shot = data::DataEntry::Create<data::Shot>(++id);
        shot->ClubName = "7 Iron";
        shot->ChallengeScoreDetail = hit;
        shot->SetActivity(activity);
        Area().SaveShotData(*shot);
    }
    EXPECT_EQ(Hud().AccuracyLabel->text, "67%");
    EXPECT_EQ(Hud().HitsLabel->text, "2 / 3");
    EXPECT_EQ(Hud().MissesLabel->text, "1");
    EXPECT_EQ(Area().GeneralPerformance().FieldType, PracticeAreaFieldType::Easy1);
    ASSERT_EQ(Area().SubActivities().size(), 1u);

    // A deleted shot leaves the figures when the session reports the deletion.
    activity->Shots().front()->IsDeleted = true;
    Sessions().OnShotWasDeleted();
    EXPECT_EQ(Hud().HitsLabel->text, "1 / 2");

    const auto rows = Area().GetPerfomanceList();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Hits, 1);
    EXPECT_EQ(rows[0].Misses, 1);
}

TEST_F(PracticeAreaControllerTest, ANewSessionTurnsTheAreaOff)
{
    Area().ApplyFairwaysSettings({PracticeAreaFieldType::Med1, 180.0f});
    ASSERT_TRUE(Area().IsFairwaysTurnedOn());
    Manager().NewSession();
    EXPECT_FALSE(Area().IsTurnedOn());
    EXPECT_EQ(OpenId(), 0);
    EXPECT_FALSE(Hud().IsExtended());
}

// Free practice ends before the range's views do: they must not reach the controller afterwards.
TEST_F(PracticeAreaControllerTest, ViewsForgetAControllerThatIsGone)
{
    hud::GameUIHolder* holder = Root().GameUIHolder_.Get();
    {
        PracticeAreaController other(&Manager(), &Flights(), nullptr, nullptr, nullptr, holder);
        other.Setup();
        EXPECT_TRUE(holder->PracticeAreaSettingsView_->HasController());
    }
    EXPECT_FALSE(holder->PracticeAreaSettingsView_->HasController());
    EXPECT_FALSE(holder->PracticeAreaSettingsView_->IsFairwayEnabled());
    EXPECT_NO_THROW(holder->PracticeAreaHudView_->SettingsButton->OnSubmit());
}

TEST(PracticeAreaFieldNameTest, FieldsHaveNameKeysAndOtherValuesNone)
{
    EXPECT_EQ(PracticeAreaController::GetFieldNameKey(PracticeAreaFieldType::Easy1), "PracticeGreens_1Easy");
    EXPECT_EQ(PracticeAreaController::GetFieldNameKey(PracticeAreaFieldType::Med2), "PracticeGreens_5Medium");
    EXPECT_EQ(PracticeAreaController::GetFieldNameKey(PracticeAreaFieldType::Hard3), "PracticeGreens_9Hard");
    EXPECT_EQ(PracticeAreaController::GetFieldName(static_cast<PracticeAreaFieldType>(200)), "No such field");
}

/// A guest may see the targets but stores nothing.
class PracticeAreaGuestTest : public PracticeAreaControllerTest
{
  protected:
    bool SignedIn() const override { return false; }
};

TEST_F(PracticeAreaGuestTest, NoSubActivityAndNoFiguresForAGuest)
{
    Area().ApplyPracticeGreensSettings(Greens(PracticeAreaFieldType::Easy1, 150.0f, 150.0f));
    EXPECT_TRUE(Area().IsPracticeGreensTurnedOn());
    EXPECT_EQ(OpenId(), 0);
    data::Shot shot;
    Area().SaveShotData(shot);
    EXPECT_TRUE(Area().SubActivities().empty());
    EXPECT_EQ(Hud().HitsLabel->text, "-");
}

} // namespace
} // namespace games
