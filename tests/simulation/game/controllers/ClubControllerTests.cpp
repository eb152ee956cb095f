/*
 * Checks that `SetClub` copies the club of the active improvement step into the picker on the HUD.
 * The game type selects which mode's data is read from the improvement model, and `CurrentPoint`,
 * counted from 0, selects the step. In other modes, or with an index outside the steps, the picker
 * keeps its club. The fixture gives every step its own club name, so a wrong mode or step shows in
 * the result.
 */
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/bagmapping/BagMappingGameData.h"
#include "games/improvement/bagmapping/BagMappingPointSetup.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameUIHolder.h"
#include "simulation/game/controllers/ClubController.h"
#include "simulation/game/models/GameTypeModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace simulation
{
namespace
{

// The name doubles as the id, and the type is the same for all, so only the name tells two test
// clubs apart.
ClubInfo Club(const std::string& name)
{
    ClubInfo club;
    club.ClubName = name;
    club.ClubId = name;
    club.ClubType = "Iron";
    return club;
}

/// Each improvement mode holds a different club on its step 1; the picker starts on "DRIVER".
class ClubControllerTest : public engine::testing::EngineTest
{
  protected:
    ClubControllerTest()
    {
        engine::SceneObject* object = engine::SceneObject::Create("Hud");
        holder = object->AddComponent<hud::GameUIHolder>();
        picker = object->AddComponent<hud::ClubPopUpManager>();
        // The controller is given only the holder and reaches the picker through this field.
        holder->ClubPopUpManager_ = picker;
        picker->SetClubSelection(Club("DRIVER"));

        model.SkillsAssessmentGameData = std::make_shared<games::SAGameData>(
            std::vector<games::SkillAssessmentTargetSetup>{{50.0f, Club("SA 1")}, {80.0f, Club("SA 2")}},
            engine::DateTime());
        model.BagMappingGameData = std::make_shared<games::BagMappingGameData>();
        model.BagMappingGameData->Points = {games::BagMappingPointSetup(Club("BM 1")),
                                            games::BagMappingPointSetup(Club("BM 2"))};
        model.WedgeMatrixGameData = std::make_shared<games::WedgeMatrixGameData>(
            std::vector<games::WedgeMatrixPointSetup>{{Club("WM 1"), {}}, {Club("WM 2"), {}}}, engine::DateTime());
    }

    // A club without a name reads as an empty string, which matches no expected value.
    std::string PickedClub() const { return picker->SelectedClub().ClubName.value_or(""); }

    GameTypeModel gameType;
    // Takes the address of `gameType`, which is declared first and so outlives the model.
    games::GameImprovementModel model{&gameType};
    hud::GameUIHolder* holder = nullptr;
    hud::ClubPopUpManager* picker = nullptr;
};

TEST_F(ClubControllerTest, PutsTheActiveStepsClubIntoThePickerOnlyInTheImprovementModes)
{
    struct Case
    {
        GAME_RULES_TYPE type;
        int point;
        const char* expected;
    };
    // With two steps per mode, point 2 lies just past the end and -1 just before the start.
    // Practice and LongDrive use point 1, which would be valid in an improvement mode, so only
    // their type keeps the picker unchanged.
    const Case cases[] = {
        {GAME_RULES_TYPE::SkillsAssessment, 1, "SA 2"}, {GAME_RULES_TYPE::BagMapping, 1, "BM 2"},
        {GAME_RULES_TYPE::WedgeMatrix, 0, "WM 1"},      {GAME_RULES_TYPE::Practice, 1, "DRIVER"},
        {GAME_RULES_TYPE::LongDrive, 1, "DRIVER"},      {GAME_RULES_TYPE::BagMapping, 2, "DRIVER"},
        {GAME_RULES_TYPE::BagMapping, -1, "DRIVER"},
    };
    const ClubController controller(gameType, holder, &model);
    for (const Case& c : cases)
    {
        // Reset for each case, so that a club left by the previous one cannot hide a missing or
        // unwanted change.
        picker->SetClubSelection(Club("DRIVER"));
        gameType.SetCurrentGameType(c.type);
        model.CurrentPoint = c.point;
        controller.SetClub();
        EXPECT_EQ(PickedClub(), c.expected) << ToString(c.type) << " point " << c.point;
    }
}

TEST_F(ClubControllerTest, WithoutAPickerOrModelNothingHappens)
{
    gameType.SetCurrentGameType(GAME_RULES_TYPE::BagMapping);
    model.CurrentPoint = 0;
    // Mode and point are valid here, so the null holder, and then the null model, is the only
    // thing that stops the update.
    ClubController(gameType, nullptr, &model).SetClub();
    ClubController(gameType, holder, nullptr).SetClub();
    EXPECT_EQ(PickedClub(), "DRIVER");
}

} // namespace
} // namespace simulation
