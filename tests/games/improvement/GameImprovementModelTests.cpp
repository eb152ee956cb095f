/*
 * Checks how GameImprovementModel reports its place in a game for the three improvement modes: the
 * active point, whether it is the last, the number of the next one and the button names. The model
 * reads its mode from the GameTypeModel it is given by address, so the tests set the type there
 * first. The table test fills the data of all three modes at once, so the game type has to decide
 * which list counts.
 */
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/GameImprovementResults.h"
#include "simulation/clubs/Club.h"
#include "simulation/game/models/GameTypeModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

namespace games
{
namespace
{

using simulation::GAME_RULES_TYPE;

/// One point of `count` points, per mode; Wedge Matrix points play a quarter and a half swing.
struct ModelCase
{
    GAME_RULES_TYPE type;
    int points;
    // Index from 0; -1 stands for the time before the first point.
    int currentPoint;
    // Takes effect only where the model has an active Wedge Matrix point.
    SwingTypes swing;
    bool isLast;
    // Counts from 1: with index 1, the second point, the next number is 3.
    int nextPointNumber;
    bool hasActivePoint;
};

// GoogleTest finds this function through the namespace of ModelCase and uses it to show the
// parameter of a case, so it has to stay beside that type.
void PrintTo(const ModelCase& c, std::ostream* out)
{
    *out << simulation::ToString(c.type) << " of " << c.points << " at " << c.currentPoint;
}

class GameImprovementModelCases : public ::testing::TestWithParam<ModelCase>
{
  protected:
    // Gives the three modes lists of equal length. Each Wedge Matrix point gets two swings, so a
    // point can be active without being finished. With 0 points the data objects exist but are
    // empty, which differs from having no data at all.
    void Fill(GameImprovementModel& model, int points)
    {
        const simulation::ClubInfo club = simulation::Club::DriverInfo();
        auto bag = std::make_shared<BagMappingGameData>();
        auto sa = std::make_shared<SAGameData>();
        auto wm = std::make_shared<WedgeMatrixGameData>();
        for (int index = 0; index < points; ++index)
        {
            bag->Points.emplace_back(club);
            sa->Targets.emplace_back(50.0f, club);
            wm->Points.emplace_back(club, std::vector<SwingTypes>{SwingTypes::OneQuarter, SwingTypes::Half});
        }
        model.BagMappingGameData = bag;
        model.SkillsAssessmentGameData = sa;
        model.WedgeMatrixGameData = wm;
    }
};

TEST_P(GameImprovementModelCases, LastPointNextNumberAndActivePoint)
{
    const ModelCase& c = GetParam();
    simulation::GameTypeModel type;
    type.SetCurrentGameType(c.type);
    GameImprovementModel model(&type);
    Fill(model, c.points);
    // Has to be set before the active point is asked for, because the swing goes to the point that
    // this index selects.
    model.CurrentPoint = c.currentPoint;
    if (WedgeMatrixPointSetup* point = model.WedgeMatrixActivePoint())
        point->SetCurrentSwing(c.swing);

    EXPECT_EQ(model.IsCurrentTargetTheLastOne(), c.isLast);
    EXPECT_EQ(model.NextPointNumber(), c.nextPointNumber);
    // Asks only the accessor of the case's own mode; a type other than the first two falls to
    // Skills Assessment.
    const bool active = c.type == GAME_RULES_TYPE::BagMapping      ? model.BagMappingActivePoint() != nullptr
                        : c.type == GAME_RULES_TYPE::WedgeMatrix ? model.WedgeMatrixActivePoint() != nullptr
                                                                 : model.SAActiveTarget() != nullptr;
    EXPECT_EQ(active, c.hasActivePoint);
}

// Bag Mapping and Skills Assessment announce the index plus 2: -1 gives 1, 1 gives 3, and the last
// of three gives 4, so the number is not capped at the count. Wedge Matrix at index 1 announces 2
// while a swing remains and 3 after the half swing. On empty lists at index 0 the results are 2
// and 1.
INSTANTIATE_TEST_SUITE_P(
    Modes, GameImprovementModelCases,
    ::testing::Values(
        // Before the first point: nothing active, the first number announced.
        ModelCase{GAME_RULES_TYPE::BagMapping, 3, -1, SwingTypes::OneQuarter, false, 1, false},
        ModelCase{GAME_RULES_TYPE::SkillsAssessment, 3, -1, SwingTypes::OneQuarter, false, 1, false},
        ModelCase{GAME_RULES_TYPE::WedgeMatrix, 3, -1, SwingTypes::OneQuarter, false, 1, false},
        ModelCase{GAME_RULES_TYPE::BagMapping, 1, 0, SwingTypes::OneQuarter, true, 2, true},
        ModelCase{GAME_RULES_TYPE::BagMapping, 3, 1, SwingTypes::OneQuarter, false, 3, true},
        ModelCase{GAME_RULES_TYPE::SkillsAssessment, 3, 2, SwingTypes::OneQuarter, true, 4, true},
        // Wedge Matrix stays on its club until the last swing length.
        ModelCase{GAME_RULES_TYPE::WedgeMatrix, 2, 1, SwingTypes::OneQuarter, false, 2, true},
        ModelCase{GAME_RULES_TYPE::WedgeMatrix, 2, 1, SwingTypes::Half, true, 3, true},
        ModelCase{GAME_RULES_TYPE::WedgeMatrix, 2, 0, SwingTypes::Half, false, 2, true},
        // Empty lists.
        ModelCase{GAME_RULES_TYPE::BagMapping, 0, 0, SwingTypes::OneQuarter, false, 2, false},
        ModelCase{GAME_RULES_TYPE::WedgeMatrix, 0, 0, SwingTypes::OneQuarter, false, 1, false}));

// The data pointers are left unset here, so the accessors have to return null without reading
// through them. All three are called in each mode, including those of the other modes.
TEST(GameImprovementModelTest, WithoutGameDataNothingIsActiveAndNoPointIsTheLast)
{
    for (const GAME_RULES_TYPE mode :
         {GAME_RULES_TYPE::SkillsAssessment, GAME_RULES_TYPE::BagMapping, GAME_RULES_TYPE::WedgeMatrix})
    {
        simulation::GameTypeModel type;
        type.SetCurrentGameType(mode);
        GameImprovementModel model(&type);
        // The index is already 0 and not -1, so it is the lack of data that leaves no point
        // active.
        EXPECT_EQ(model.CurrentPoint, 0) << "zero value before the first game";
        EXPECT_EQ(model.BagMappingActivePoint(), nullptr);
        EXPECT_EQ(model.SAActiveTarget(), nullptr);
        EXPECT_EQ(model.WedgeMatrixActivePoint(), nullptr);
        EXPECT_FALSE(model.IsCurrentTargetTheLastOne());
    }
}

// The names are compared letter for letter, so the spelling "Assesment" is part of what is
// checked. Types outside the three modes give empty strings.
TEST(GameImprovementModelTest, ButtonNamesFollowTheModeAndAreEmptyOutsideIt)
{
    struct Names
    {
        GAME_RULES_TYPE type;
        std::string_view newGame;
        std::string_view repeat;
    };
    for (const Names& names : {Names{GAME_RULES_TYPE::SkillsAssessment, "SkillsAssessment_NewAssesment",
                                     "SkillsAssessment_RepeatAssesment"},
                               Names{GAME_RULES_TYPE::BagMapping, "BagMapping_NewBagMapping",
                                     "BagMapping_RepeatBagMapping"},
                               Names{GAME_RULES_TYPE::WedgeMatrix, "WedgeMatrix_NewWedgeMatrix",
                                     "WedgeMatrix_RepeatWedgeMatrix"},
                               Names{GAME_RULES_TYPE::Practice, "", ""}, Names{GAME_RULES_TYPE::None, "", ""}})
    {
        simulation::GameTypeModel type;
        type.SetCurrentGameType(names.type);
        const GameImprovementModel model(&type);
        EXPECT_EQ(model.NewGameButtonName(), names.newGame);
        EXPECT_EQ(model.RestartGameButtonName(), names.repeat);
    }
}

} // namespace
} // namespace games
