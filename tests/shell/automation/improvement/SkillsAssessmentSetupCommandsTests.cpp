/*
 * Runs scripts against the real setup view of the skills assessment and checks the resulting game,
 * the printed state and the refusals. A script line goes from the driver to a setup command, which
 * presses controls through Pointer; Pointer waits on the frame runner installed here, so the
 * engine is stepped while RunText is still running. When the setup is applied, the view raises
 * OnSetupCompleted and the fixture stores the values in completed and targets. Open must come
 * first in each test, as the constructor builds the view but does not show it.
 */
#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/BlurManager.h"
#include "app/screens/ScreenController.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/skills/SkillsAssessmentSetupView.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/improvement/SkillsAssessmentSetupCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using games::SkillAssessmentTargetSetup;
using games::SkillsAssessmentSetupView;

/// The setup screen open for a guest, with only the setup's commands registered.
class SkillsAssessmentSetupCommandsTest : public engine::testing::EngineTest
{
  protected:
    SkillsAssessmentSetupCommandsTest()
    {
        // Login, blur, settings and language are shared state that an earlier test may have
        // changed.
        accounts::LoginManager::ClearLoginState();
        app::BlurManager::Reset();
        engine::KeyValueStore::Instance().DeleteAll();
        app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::English, false);
        app::automation::SkillsAssessmentSetupCommands::Register(driver);
        // Presses wait on frames of this engine, as they wait on the application's.
        app::automation::Pointer::SetFrameRunner(
            [this](double seconds, const std::function<bool()>& done)
            {
                // Asks done before each frame and once more at the end, so a wait stops as soon as
                // it can and a condition met by the last frame still counts.
                for (double run = 0.0; run < seconds; run += 1.0 / 60.0)
                {
                    if (done())
                        return true;
                    Step();
                }
                return done();
            });
        canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        view = &games::BuildSkillsAssessmentSetupView(*canvas);
        navigator = canvas->AddComponent<app::ScreenController>();
        view->OnSetupCompleted.Subscribe(
            [this](int shots, int best, bool lefty, const std::vector<SkillAssessmentTargetSetup>& chosen)
            {
                completed.push_back(std::to_string(shots) + "/" + std::to_string(best) + (lefty ? " left" : " right"));
                targets = chosen;
            });
    }

    ~SkillsAssessmentSetupCommandsTest() override
    {
        // The runner captured this and is held statically, so it must go before the fixture does.
        app::automation::Pointer::SetFrameRunner({});
        engine::KeyValueStore::Instance().DeleteAll();
    }

    // Kept out of the constructor because a fatal assertion needs a function that returns void.
    // The final step gives the screen a frame before a script presses anything.
    void Open()
    {
        view->Init(games::SkillsAssessmentSetupPreset::GetDefault(), &model, nullptr);
        ASSERT_EQ(navigator->ShowScreen<SkillsAssessmentSetupView>(), view);
        Step();
    }

    app::automation::ScriptDriver driver;
    games::GameImprovementModel model{nullptr};
    engine::SceneObject* canvas = nullptr;
    SkillsAssessmentSetupView* view = nullptr;
    app::ScreenController* navigator = nullptr;
    std::vector<std::string> completed;
    std::vector<SkillAssessmentTargetSetup> targets;
};

// The script sets rows 1 and 2, row 3 keeps the preset's 25, and row 4 is printed as disabled
// because only three targets are in use. sa-shots 4 3 means shots 4 and best 3, recorded as 4/3.
TEST_F(SkillsAssessmentSetupCommandsTest, AScriptSetsUpAThreeTargetGameAndPrintsIt)
{
    Open();
    testing::internal::CaptureStdout();
    const auto result = driver.RunText("sa-preset SkillsAssessment_PresetMixedShort\n"
                                       "sa-targets 3\n"
                                       "sa-target 1 90 PW\n"
                                       "sa-target 2 45 SW\n"
                                       "sa-shots 4 3\n"
                                       "sa-hand left\n"
                                       "sa-save Three\n"
                                       "sa-apply\n"
                                       "print-sa-setup\n");
    // The capture is closed before the first assertion, as one left open by an early return would
    // break the next capture.
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(result.exitStatus, 0) << result.message;
    EXPECT_EQ(completed, (std::vector<std::string>{"4/3 left"}));
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].Distance, 90.0f);
    EXPECT_EQ(targets[1].Distance, 45.0f);
    EXPECT_EQ(targets[2].Distance, 25.0f) << "the preset's third target";
    EXPECT_EQ(targets[1].ClubInfo.ClubName, std::optional<std::string>("SW"));
    EXPECT_NE(printed.find("sa-setup targets 3 shots 4 best 3 hand left preset Three unit yd lists locked"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("sa-target 3 25 "), std::string::npos) << printed;
    EXPECT_NE(printed.find("sa-target 4 135 UNDEFINED disabled"), std::string::npos) << printed;
}

// The last rows of a list lie below its view: the wheel brings them in before the press. The
// randomizer is reached through its entry of the preset list, its range slid and Generate pressed.
TEST_F(SkillsAssessmentSetupCommandsTest, ListRowsBelowTheViewAndTheRandomizerAreReachedByPresses)
{
    Open();
    // With both ends of the range at 100, the random distances have one possible value, so all ten
    // can be compared exactly.
    const auto result = driver.RunText("sa-targets 2\n"
                                       "sa-targets 10\n"
                                       "sa-randomize 100 100\n"
                                       "sa-apply\n");
    ASSERT_EQ(result.exitStatus, 0) << result.message;
    ASSERT_EQ(targets.size(), 10u);
    for (const SkillAssessmentTargetSetup& target : targets)
        EXPECT_EQ(target.Distance, 100.0f);
}

TEST_F(SkillsAssessmentSetupCommandsTest, RefusalsNameTheirCause)
{
    Open();
    struct Case
    {
        const char* script;
        const char* message;
    };
    // The cases share one open screen, and what a script changes stays for the next. The case with
    // sa-apply comes last because applying locks the lists, and sa-targets would then be refused
    // for that reason and not the one expected.
    for (const Case& c : {Case{"sa-target 11 100\n", "rows are 1 to 10"},
                          Case{"sa-target 1 400\n", "distances are 10 to 350"},
                          Case{"sa-target 1 100 NO SUCH CLUB\n", "is no club"},
                          Case{"sa-targets 11\n", "has no entry"},
                          Case{"sa-targets 2\nsa-target 3 100\n", "target row 3 is locked or not in use"},
                          Case{"sa-preset Nowhere\n", "the preset bar has no entry"},
                          Case{"sa-save SkillsAssessment_PresetLong\n", "cannot be used"},
                          Case{"sa-apply\nsa-targets 1\n", "the number-of-targets list is locked"}})
    {
        const auto result = driver.RunText(c.script);
        EXPECT_EQ(result.exitStatus, 1) << c.script;
        EXPECT_NE(result.message.find(c.message), std::string::npos) << c.script << result.message;
    }
}

} // namespace
