/*
 * Builds a PerformanceView in an empty scene, feeds it hand-made PerformanceData rows and reads
 * back the texts and icons its row components show. A fixture helper makes the rows, so hits,
 * misses and accuracy agree with the shot list. The main test fills the list with standard and
 * randomizer rows, then updates it with no rows and an empty header. The second test skips the
 * list and fills one row view directly with a field value outside the known range.
 */
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "data/Shot.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "games/practice/performance/PerformanceData.h"
#include "games/practice/performance/PerformanceView.h"
#include "games/practice/performance/PracticeAreaPerformanceItemView.h"
#include "games/practice/performance/PracticeGreensPerformanceItemRandom.h"
#include "games/practice/performance/PracticeGreensPerformanceShotItem.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace games::practice
{
namespace
{

class PerformanceViewTest : public engine::testing::EngineTest
{
  protected:
    // The base set-up runs first because the engine is used right after it. A failed ASSERT here
    // keeps the test body from running, so the tests can use the view without a null check.
    void SetUp() override
    {
        EngineTest::SetUp();
        GetEngine().Scenes().Register("List", 0, [](engine::Scene&) {});
        ASSERT_TRUE(GetEngine().Scenes().LoadScene("List"));
        view = PerformanceView::Build(*engine::SceneObject::Create("Canvas"));
    }

    // Each pair in the list is a target distance in yards and whether the shot was a hit. Counts
    // come from the pairs: true, true, false gives 2 hits, 1 miss and an accuracy of about 0.667.
    static PerformanceData Row(PracticeAreaGameType type, PracticeAreaFieldType field, float min, float max,
                               std::vector<std::pair<float, bool>> shots)
    {
        PerformanceData row;
        row.GameType = type;
        row.FieldType = field;
        row.MinDistance = min;
        row.MaxDistance = max;
        // The shot list is optional, so it is created here even when no shots are passed; the loop
        // below dereferences it.
        row.Shots.emplace();
        for (const auto& [targetYards, hit] : shots)
        {
            auto shot = std::make_shared<data::Shot>();
            shot->ClubName = "7 Iron";
            shot->TargetDistance = targetYards;
            shot->ChallengeScoreDetail = hit ? 1 : 0;
            row.Shots->push_back(shot);
            row.Hits += hit ? 1 : 0;
        }
        row.Misses = static_cast<int>(shots.size()) - row.Hits;
        // Accuracy is a fraction from 0 to 1, not a percentage. The empty case is taken out first
        // to avoid dividing by zero.
        row.Accuracy = shots.empty() ? 0.0f : static_cast<float>(row.Hits) / static_cast<float>(shots.size());
        return row;
    }

    PerformanceView* view = nullptr;
};

TEST_F(PerformanceViewTest, FixedRowsAndRandomizerRowsWithTheirShots)
{
    const std::string unit = app::UnitsConverter::CurrentDistanceUnitsShort();
    // The first two rows have equal minimum and maximum distances and are expected as standard
    // items; the third spans 60 to 220 and is expected as a randomizer item.
    view->UpdatePerformance(
        {Row(PracticeAreaGameType::PracticeGreens, PracticeAreaFieldType::Easy1, 150.5f, 150.5f,
             {{150.5f, true}, {150.5f, true}, {150.5f, false}}),
         Row(PracticeAreaGameType::Fairways, PracticeAreaFieldType::Med2, 180.0f, 180.0f, {{0.0f, true}}),
         Row(PracticeAreaGameType::PracticeGreens, PracticeAreaFieldType::Hard1, 60.0f, 220.0f,
             {{61.0f, true}, {99.5f, false}, {100.5f, false}, {150.0f, true}, {219.4f, false}})},
        "Practice – Sunday, Dec 27");
    EXPECT_EQ(view->_headerLabel->text, "Practice – Sunday, Dec 27");
    ASSERT_EQ(view->ItemCount(), 3u);
    const auto items = view->ItemObjects();

    const auto* greens = items[0]->GetComponent<PracticeAreaPerformanceItemView>();
    ASSERT_NE(greens, nullptr);
    EXPECT_EQ(greens->_distanceText->text, "150 " + unit) << "150.5 rounds to the even 150";
    // Two hits of three give 66.7, shown as a whole number without a percent sign.
    EXPECT_EQ(greens->_accuracyText->text, "67");
    EXPECT_EQ(greens->_hitsText->text, "2");
    EXPECT_TRUE(greens->_greensIcons[0]->ActiveSelf());
    EXPECT_FALSE(greens->_dogLegIcon->ActiveSelf());

    // A straight fairway has no bend distance.
    const auto* fairway = items[1]->GetComponent<PracticeAreaPerformanceItemView>();
    ASSERT_NE(fairway, nullptr);
    EXPECT_EQ(fairway->_distanceText->text, app::LocalizationManager::GetLocalizedString("Practice_NA"));
    // Icons are indexed by field from zero, so Med2 is at 4, after the three easy fields and Med1.
    EXPECT_TRUE(fairway->_fairwaysIcons[4]->ActiveSelf());
    EXPECT_FALSE(fairway->_greensIcons[4]->ActiveSelf());
    EXPECT_TRUE(fairway->_dogLegIcon->ActiveSelf());

    const auto* random = items[2]->GetComponent<PracticeGreensPerformanceItemRandom>();
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(random->_distanceText->text, "60 - 220");
    EXPECT_EQ(random->_accuracyText->text, "40");
    ASSERT_EQ(random->ShotItems().size(), 5u);
    // Halves go to the even neighbour, so 99.5 and 100.5 both read 100, while 219.4 simply rounds
    // down to 219.
    const std::vector<std::string> distances{"61", "100", "100", "150", "219"};
    for (std::size_t i = 0; i < distances.size(); ++i)
    {
        const auto* line = random->ShotItems()[i].Get();
        EXPECT_EQ(line->ShotNumber->text, std::to_string(i + 1));
        EXPECT_EQ(line->Distance->text, distances[i]);
    }
    EXPECT_EQ(random->ShotItems()[0]->HitMiss->text,
              app::LocalizationManager::GetLocalizedString("PracticeGreens_Hit"));
    EXPECT_EQ(random->ShotItems()[1]->HitMiss->text,
              app::LocalizationManager::GetLocalizedString("PracticeGreens_Miss"));

    // New rows replace the old ones; the header stays without a text.
    view->UpdatePerformance({}, "");
    // The step runs before the count is read, so removals put off until the next frame are also
    // finished.
    Step();
    EXPECT_EQ(view->ItemCount(), 0u);
    EXPECT_EQ(view->_headerLabel->text, "Practice – Sunday, Dec 27");
}

TEST_F(PerformanceViewTest, AFieldBeyondTheIconsIsAnError)
{
    // Valid fields run from 201 to 209, so 210 is the first value past the last icon.
    PracticeAreaPerformanceItemView* row = view->_standardTemplate.Get();
    EXPECT_THROW(row->FillData(Row(PracticeAreaGameType::PracticeGreens, static_cast<PracticeAreaFieldType>(210),
                                   100.0f, 100.0f, {{100.0f, true}})),
                 std::out_of_range);
}

} // namespace
} // namespace games::practice
