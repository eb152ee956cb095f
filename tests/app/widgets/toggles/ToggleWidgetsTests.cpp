/*
 * Drives toggle add-on components and checks the colours, interactability, visible texts and
 * handler counts that result. The fixture supplies a canvas and one toggle that is off. A test
 * attaches a component, fills its public fields by hand and then lets it start, with Step() or by
 * activating its holder. Later changes come from SetIsOn or from TapOn, which plays the user. The
 * last three tests leave the fixture's toggle alone and exercise the change event of a difficulty
 * toggle they create themselves.
 */
#include "app/widgets/toggles/CustomDifficultyToggle.h"
#include "app/widgets/toggles/HistoryToggleControl.h"
#include "app/widgets/toggles/ToggleColorExtension.h"
#include "app/widgets/toggles/ToggleExtension.h"
#include "app/widgets/toggles/ToggleInteractableExtension.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace toggle_widget_tests
{

using engine::Color;

class ToggleWidgetsTest : public engine::testing::UiTest
{
  protected:
    ToggleWidgetsTest()
    {
        // The canvas comes first because the toggle, and later each graphic, is created under its
        // owner object.
        canvas = MakeCanvas();
        toggle = engine::DefaultControls::CreateToggle("Toggle", &canvas->Owner(), "Option");
        Place(toggle->GetComponent<engine::RectTransform>(), 100.0f, 100.0f, 160.0f, 20.0f);
        // Starting from a known off state makes the first SetIsOn(true) of a test a real change.
        toggle->SetIsOn(false);
    }

    engine::Image* MakeGraphic(const char* name)
    {
        return engine::DefaultControls::CreateImage(name, &canvas->Owner());
    }

    engine::Canvas* canvas = nullptr;
    engine::Toggle* toggle = nullptr;
};

TEST_F(ToggleWidgetsTest, ExtraCheckmarksFollowTheToggleFromCreation)
{
    toggle->SetIsOn(true);
    engine::Image* mark = MakeGraphic("Mark");
    auto* holder = engine::SceneObject::Create("Holder");
    // The holder stays inactive while the fields are filled, so the component has its toggle and
    // checkmarks by the time it is activated.
    holder->SetActive(false);
    auto* extension = holder->AddComponent<app::ToggleExtension>();
    extension->_toggle = toggle;
    extension->_additionalCheckmarks = {mark};
    holder->SetActive(true);
    EXPECT_EQ(mark->color, (Color{1, 1, 1, 1})) << "applied when created";
    TapOn(toggle->Owner());
    EXPECT_FALSE(toggle->IsOn());
    // Only the alpha goes from 1 to 0; the mark keeps its white colour.
    EXPECT_EQ(mark->color, (Color{1, 1, 1, 0}));
}

TEST_F(ToggleWidgetsTest, ColourExtensionAppliesOnAndOffColours)
{
    engine::Image* graphic = MakeGraphic("Graphic");
    auto* extension = toggle->Owner().AddComponent<app::ToggleColorExtension>();
    extension->_toggle = toggle;
    extension->_toggleGraphics = {graphic};
    extension->_onColor = Color{0, 1, 0, 1};
    extension->_offColor = Color{1, 0, 0, 1};
    Step();
    EXPECT_EQ(graphic->color, extension->_offColor) << "applied when it starts";
    // No Step() follows here: the new colour has to be in place as soon as SetIsOn returns.
    toggle->SetIsOn(true);
    EXPECT_EQ(graphic->color, extension->_onColor);
}

TEST_F(ToggleWidgetsTest, InteractableExtensionOnAToggleThatStartsOnLocksItAtOnce)
{
    // Switched on before the component exists, so the lock must come from the state found at the
    // start and not from a change.
    toggle->SetIsOn(true);
    toggle->Owner().AddComponent<app::ToggleInteractableExtension>()->_toggle = toggle;
    Step();
    EXPECT_FALSE(toggle->Interactable());
    TapOn(toggle->Owner());
    EXPECT_TRUE(toggle->IsOn()) << "the user cannot switch it off again";
    // Code can still switch a locked toggle, and going off makes it interactable again.
    toggle->SetIsOn(false);
    EXPECT_TRUE(toggle->Interactable());
}

TEST_F(ToggleWidgetsTest, HistoryToggleShowsOneOfTwoTexts)
{
    auto* active = engine::SceneObject::Create("Active", &canvas->Owner());
    auto* notActive = engine::SceneObject::Create("NotActive", &canvas->Owner());
    auto* control = toggle->Owner().AddComponent<app::HistoryToggleControl>();
    control->_toggle = toggle;
    control->_activeText = active;
    control->_notActiveText = notActive;
    Step();
    EXPECT_FALSE(active->ActiveSelf());
    EXPECT_TRUE(notActive->ActiveSelf());
    toggle->SetIsOn(true);
    EXPECT_TRUE(active->ActiveSelf());
    EXPECT_FALSE(notActive->ActiveSelf());
}

TEST_F(ToggleWidgetsTest, DifficultyToggleRaisesItsEventOnEveryChange)
{
    auto* difficulty =
        engine::SceneObject::Create("Hard", &canvas->Owner())->AddComponent<app::CustomDifficultyToggle>();
    difficulty->Difficulty = 3;
    int raised = 0;
    // The id returned by Add is the handle that Remove needs further down.
    const auto id = difficulty->OnToggleValueChangedEvent.Add([&raised]() { ++raised; });
    difficulty->SetIsOn(true);
    difficulty->SetIsOn(false);
    EXPECT_EQ(raised, 2) << "on and off";
    EXPECT_TRUE(difficulty->OnToggleValueChangedEvent.Remove(id));
    // This third change comes after the removal, so the counter must stay at 2.
    difficulty->SetIsOn(true);
    EXPECT_EQ(raised, 2);
}

TEST_F(ToggleWidgetsTest, DifficultyToggleTakesHandlersFromSeveralThreads)
{
    auto* difficulty =
        engine::SceneObject::Create("Easy", &canvas->Owner())->AddComponent<app::CustomDifficultyToggle>();
    std::atomic<int> raised = 0;
    std::vector<std::thread> adders;
    // Four threads add 50 handlers each, which makes the 200 expected below.
    for (int i = 0; i < 4; ++i)
        adders.emplace_back(
            [&]()
            {
                for (int j = 0; j < 50; ++j)
                    difficulty->OnToggleValueChangedEvent.Add([&raised]() { ++raised; });
            });
    // All adders must have finished before the count is read, or it could fall short of 200.
    for (auto& adder : adders)
        adder.join();
    EXPECT_EQ(difficulty->OnToggleValueChangedEvent.Count(), 200u);
    // One change calls each handler once, so the counter goes from 0 to 200.
    difficulty->SetIsOn(true);
    EXPECT_EQ(raised.load(), 200);
}

TEST_F(ToggleWidgetsTest, ACopiedDifficultyToggleRaisesOnlyItsOwnHandlers)
{
    auto* difficulty =
        engine::SceneObject::Create("Medium", &canvas->Owner())->AddComponent<app::CustomDifficultyToggle>();
    int original = 0;
    // Added before the copy is made; if Instantiate carried handlers over, `original` would become
    // 1 when the copy changes.
    difficulty->OnToggleValueChangedEvent.Add([&original]() { ++original; });
    auto* copy = engine::Instantiate(*difficulty, &canvas->Owner());
    int copied = 0;
    copy->OnToggleValueChangedEvent.Add([&copied]() { ++copied; });
    copy->SetIsOn(true);
    EXPECT_EQ(original, 0);
    EXPECT_EQ(copied, 1);
}

} // namespace toggle_widget_tests
