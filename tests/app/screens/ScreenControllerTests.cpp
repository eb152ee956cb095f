/*
 * Checks how the screen controller moves between screens through ShowScreen, Back and the back
 * key, and how dropdowns, a dialog, back buttons and blur take part. The fixture puts four
 * inactive screens under one canvas and adds the controller to that canvas object. Tests then show
 * screens, go back or press the key, and read the current screen, the history size and the hidden
 * flags. The blur manager is static state shared by the tests, so it is reset before and after
 * each one. Key presses take effect only when a frame is stepped, and the time between them
 * decides whether the application quits.
 */
#include "accounts/UserDialogView.h"
#include "app/screens/BlurManager.h"
#include "app/screens/BlurredBackground.h"
#include "app/screens/EscapableDropdown.h"
#include "app/screens/ScreenController.h"
#include "engine/EngineTestSupport.h"
#include "engine/input/InputQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

namespace screen_tests
{

// The screens need no behaviour of their own. Each is a separate type because ShowScreen looks a
// screen up by its type.
class MenuScreen : public engine::Cloneable<MenuScreen, app::UIScreen>
{
};

class SettingsScreen : public engine::Cloneable<SettingsScreen, app::UIScreen>
{
  public:
    // Returning false refuses to close, which lets a test hold the screen open against the back
    // key.
    bool OnClose() override { return mayClose; }
    bool mayClose = true;
};

// Derives from SettingsScreen, so a lookup for SettingsScreen matches two screens and the name or
// the order has to decide between them.
class DetailSettingsScreen : public engine::Cloneable<DetailSettingsScreen, SettingsScreen>
{
};

class HudScreen : public engine::Cloneable<HudScreen, app::UIScreen>
{
};

// The fixture never adds this screen, so asking for it takes the path where no screen of the type
// is found.
class NeverShownScreen : public engine::Cloneable<NeverShownScreen, app::UIScreen>
{
};

/// A toolkit dropdown (template, caption, items) turned into an escapable one.
app::EscapableDropdown* MakeEscapableDropdown(engine::SceneObject* canvas)
{
    auto* plain = engine::DefaultControls::CreateDropdown("Dropdown", canvas);
    auto& object = plain->Owner();
    // These references are read before DestroyImmediate, because plain must not be touched
    // afterwards. Only the component is replaced; the template, caption and item objects stay and
    // are handed to the new dropdown.
    auto templateRect = plain->templateRect;
    auto caption = plain->captionText;
    auto itemText = plain->itemText;
    auto background = plain->targetGraphic;
    engine::DestroyImmediate(plain);
    auto* dropdown = object.AddComponent<app::EscapableDropdown>();
    dropdown->targetGraphic = background;
    dropdown->templateRect = templateRect;
    dropdown->captionText = caption;
    dropdown->itemText = itemText;
    // Two options are the least that will do, since a test picks the item at index 1.
    dropdown->AddOptions(std::vector<std::string>{"Driver", "Iron 7"});
    return dropdown;
}

class FakeDialog : public engine::Cloneable<FakeDialog, accounts::UserDialogView>
{
  public:
    bool OnClose() override { return mayClose; }
    bool mayClose = true;
};

// Has no content because the blur tests only compare its address with what BlurManager::Top
// returns.
class FakeImage : public engine::Cloneable<FakeImage>
{
};

class ScreenControllerTest : public engine::testing::EngineTest
{
  protected:
    ScreenControllerTest()
    {
        // An entry left on the static blur stack would otherwise show up in the stack checks of a
        // later test.
        app::BlurManager::Reset();
        auto* root = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        menu = AddScreen<MenuScreen>(root, "Menu");
        settings = AddScreen<SettingsScreen>(root, "Settings");
        detail = AddScreen<DetailSettingsScreen>(root, "Detail");
        // Only this screen gets a name here, so a request for "Detail" can be told apart from a
        // request by type alone.
        detail->NameOfScreen = "Detail";
        hud = AddScreen<HudScreen>(root, "Hud");
        // Added once the screens exist under the same root. They are inactive by then, and the
        // controller is still expected to find all four.
        controller = root->AddComponent<app::ScreenController>();
        // Counting the event lets a test tell a quit from an ordinary back press.
        GetEngine().Quitting.Subscribe([this] { ++quits; });
    }
    ~ScreenControllerTest() override { app::BlurManager::Reset(); }

    template <typename T> T* AddScreen(engine::SceneObject* parent, const std::string& name)
    {
        auto* object = engine::SceneObject::Create(name, parent);
        auto* screen = object->AddComponent<T>();
        // Switched off after the component is added, so an active screen later on means that the
        // controller showed it.
        object->SetActive(false);
        return screen;
    }

    /// One frame with a back-key press, `seconds` after the previous frame.
    void PressBack(double seconds = 0.1)
    {
        // Queued before the step so that this frame handles the press.
        GetEngine().Input().PressBack();
        Step(seconds);
    }

    MenuScreen* menu = nullptr;
    SettingsScreen* settings = nullptr;
    DetailSettingsScreen* detail = nullptr;
    HudScreen* hud = nullptr;
    app::ScreenController* controller = nullptr;
    int quits = 0;
};

TEST_F(ScreenControllerTest, CollectsScreensAndBecomesInstance)
{
    EXPECT_EQ(app::ScreenController::Instance(), controller);
    EXPECT_EQ(controller->Screens().size(), 4u);
}

TEST_F(ScreenControllerTest, PushKeepsThePreviousScreenVisibleAndInTheHistory)
{
    ASSERT_EQ(controller->ShowScreen<MenuScreen>(), menu);
    EXPECT_EQ(controller->HistorySize(), 0u) << "nothing current, nothing pushed";
    ASSERT_EQ(controller->ShowScreen<SettingsScreen>(), settings);
    EXPECT_EQ(controller->HistorySize(), 1u);
    EXPECT_TRUE(menu->Owner().ActiveSelf());
    EXPECT_FALSE(menu->IsHidden());
    EXPECT_TRUE(controller->IsScreenActive<SettingsScreen>());
}

TEST_F(ScreenControllerTest, PushWithHidingHidesThePreviousScreen)
{
    controller->ShowScreen<MenuScreen>();
    controller->ShowScreen<SettingsScreen>(true);
    EXPECT_TRUE(menu->IsHidden());
    EXPECT_FALSE(menu->Owner().ActiveSelf());
}

TEST_F(ScreenControllerTest, NamedScreenWinsAndAnUnknownNameIsRefused)
{
    // By type alone the settings screen would come first; the name makes the lookup pass over it
    // to the derived screen.
    EXPECT_EQ(controller->ShowScreen<SettingsScreen>(false, app::ShowScreenMode::Push, "Detail"), detail);
    EXPECT_EQ(controller->NeedCopyOfScreen<SettingsScreen>(""), settings) << "no name: the first of the type";
    EXPECT_EQ(controller->NeedCopyOfScreen<MenuScreen>("Detail"), nullptr) << "a named screen of another type";

    // Asked for a screen it does not have, the controller says so and shows nothing else.
    EXPECT_EQ(controller->ShowScreen<app::UIScreen>(false, app::ShowScreenMode::Push, "Nobody"), nullptr);
    // The refused request leaves the state of the first call: detail is current, and the history
    // is empty because nothing was current before it.
    EXPECT_EQ(controller->CurrentScreen(), detail);
    EXPECT_EQ(controller->HistorySize(), 0u);
    EXPECT_FALSE(menu->Owner().ActiveSelf());
    EXPECT_FALSE(settings->Owner().ActiveSelf());
}

TEST_F(ScreenControllerTest, UnknownTypeChangesNothing)
{
    controller->ShowScreen<MenuScreen>();
    // Hiding is requested here, yet the menu must stay visible: the lookup has to fail before the
    // current screen is touched.
    EXPECT_EQ(controller->ShowScreen<NeverShownScreen>(true), nullptr);
    EXPECT_EQ(controller->CurrentScreen(), menu);
    EXPECT_EQ(controller->HistorySize(), 0u);
    EXPECT_FALSE(menu->IsHidden());
}

TEST_F(ScreenControllerTest, HudModeReturnsTheScreenWithoutShowingIt)
{
    controller->ShowScreen<MenuScreen>();
    controller->ShowScreen<SettingsScreen>();
    EXPECT_EQ(controller->ShowScreen<HudScreen>(false, app::ShowScreenMode::HUD), hud);
    EXPECT_FALSE(hud->Owner().ActiveSelf());
    // The settings screen stops being current but is not pushed, so the history still holds just
    // the menu from the earlier push.
    EXPECT_EQ(controller->CurrentScreen(), nullptr);
    EXPECT_EQ(controller->HistorySize(), 1u);
}

TEST_F(ScreenControllerTest, ClearHistoryForgetsTheHistoryAndHidesTheCurrentScreen)
{
    controller->ShowScreen<MenuScreen>();
    controller->ShowScreen<SettingsScreen>();
    // Before this call settings is current and the menu is in the history. The hiding flag reaches
    // settings only, and the menu stays visible although the controller no longer tracks it.
    controller->ShowScreen<HudScreen>(true, app::ShowScreenMode::ClearHistory);
    EXPECT_EQ(controller->HistorySize(), 0u);
    EXPECT_TRUE(settings->IsHidden());
    EXPECT_FALSE(menu->IsHidden()) << "screens of the history are forgotten, not hidden";
}

TEST_F(ScreenControllerTest, BackHidesTheCurrentScreenAndReturnsToTheHistoryTop)
{
    controller->ShowScreen<MenuScreen>();
    controller->ShowScreen<SettingsScreen>();
    EXPECT_TRUE(controller->Back());
    EXPECT_TRUE(settings->IsHidden());
    EXPECT_EQ(controller->CurrentScreen(), menu);
    // Back has taken the menu off the history, which is why the next call finds nothing to return
    // to.
    EXPECT_EQ(controller->PrevScreen(), menu);
    EXPECT_FALSE(controller->Back()) << "history empty: the menu is hidden and nothing is taken";
    EXPECT_TRUE(menu->IsHidden());
}

TEST_F(ScreenControllerTest, ForceHideAllHidesCurrentAndHistory)
{
    controller->ShowScreen<MenuScreen>();
    controller->ShowScreen<SettingsScreen>();
    controller->ForceHideAll();
    EXPECT_TRUE(menu->IsHidden());
    EXPECT_TRUE(settings->IsHidden());
    EXPECT_EQ(controller->HistorySize(), 0u);
    EXPECT_EQ(controller->CurrentScreen(), settings) << "the reference is kept, hidden";
}

TEST_F(ScreenControllerTest, BackKeyClosesDropdownThenDialogThenScreen)
{
    // Every press below comes 1 s after the frame before it, beyond the half-second window, so no
    // two of them count as a double press and quits has to stay 0.
    controller->ShowScreen<MenuScreen>();
    controller->ShowScreen<SettingsScreen>();
    auto* dropdown = MakeEscapableDropdown(&controller->Owner());
    auto* dialog = engine::SceneObject::Create("Dialog")->AddComponent<FakeDialog>();
    controller->SetActiveUserDialogView(dialog);
    dropdown->Show();
    Step();
    ASSERT_EQ(controller->ActiveDropdown(), dropdown) << "an open list registers itself";

    PressBack(1.0); // the list fades out and goes after 0.15 s
    Steps(20);
    EXPECT_EQ(controller->ActiveDropdown(), nullptr);
    EXPECT_TRUE(dialog->Owner().ActiveSelf());
    EXPECT_FALSE(settings->IsHidden());
    PressBack(1.0);
    EXPECT_FALSE(dialog->Owner().ActiveSelf());
    EXPECT_FALSE(settings->IsHidden()) << "the dialog stays registered but the screen waits for the next press";

    dialog->mayClose = false; // a dialog that refuses does not stop the screen rule
    // The dialog is already inactive but still registered. Its refusal lets the press through to
    // settings, which is hidden, and the menu comes off the history.
    PressBack(1.0);
    EXPECT_TRUE(settings->IsHidden());
    EXPECT_EQ(controller->CurrentScreen(), menu);
    EXPECT_EQ(quits, 0);
}

TEST_F(ScreenControllerTest, EscapableDropdownReturnsToItsNormalLookWhenItsListGoesOrItIsSelected)
{
    auto* dropdown = MakeEscapableDropdown(&controller->Owner());
    ASSERT_NE(dropdown->targetGraphic.Get(), nullptr);
    // The selected and pressed tints differ clearly from the normal one, so a fade to either would
    // fail the comparisons below.
    dropdown->colors.selectedColor = engine::Color{0.2f, 0.4f, 0.6f, 1.0f};
    dropdown->colors.pressedColor = engine::Color{0.9f, 0.1f, 0.1f, 1.0f};
    const engine::Color normal = dropdown->colors.normalColor;
    Step();

    dropdown->Select(); // keyboard focus: the plain dropdown would fade to the selected tint
    // The frames give a tint fade time to run, so the check does not just read the starting
    // colour.
    Steps(10);
    EXPECT_EQ(dropdown->targetGraphic->Tint(), normal);

    dropdown->Show();
    Step();
    auto* list = dropdown->ListObject();
    ASSERT_NE(list, nullptr);
    // Picking an item closes the list (it is destroyed after its fade) and selects the control again.
    list->GetComponentsInChildren<engine::Toggle>()[1]->SetIsOn(true);
    // The list object outlives the pick until its fade ends, so ListObject is null only after
    // these frames.
    Steps(20);
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(dropdown->ListObject(), nullptr);
    EXPECT_EQ(dropdown->targetGraphic->Tint(), normal);
}

TEST_F(ScreenControllerTest, BackButtonsCarryOneBackActionAtATime)
{
    auto* button = engine::DefaultControls::CreateButton("Back", &settings->Owner(), "Back");
    settings->AddBackButton(&button->Owner());
    controller->ShowScreen<MenuScreen>();
    controller->ShowScreen<SettingsScreen>(true);
    controller->ShowScreen<DetailSettingsScreen>(false);
    // The history holds the menu and then settings, with detail current.
    ASSERT_EQ(controller->HistorySize(), 2u);

    // If the back action were attached twice, this click would go back two screens, leaving an
    // empty history and the menu current.
    button->onClick.Invoke();
    EXPECT_EQ(controller->HistorySize(), 1u) << "one click goes back one screen";
    EXPECT_EQ(controller->CurrentScreen(), settings);

    // Setting the action again replaces it instead of adding a second listener.
    int replaced = 0;
    settings->SetBackButtonListener([&replaced] { ++replaced; });
    button->onClick.Invoke();
    EXPECT_EQ(replaced, 1);
    // The size is unchanged, so the earlier back action did not run beside the new one.
    EXPECT_EQ(controller->HistorySize(), 1u);
}

TEST_F(ScreenControllerTest, DoublePressWithinHalfASecondQuits)
{
    controller->ShowScreen<MenuScreen>();
    auto* dropdown = MakeEscapableDropdown(&controller->Owner());
    dropdown->Show();
    Step();
    PressBack(1.0); // closes the dropdown: counts as the first press
    // 12 frames of 0.02 s make 0.24 s, and the next press adds 0.05 s. The presses are thus 0.29 s
    // apart: long enough for the list to go, short enough to count as a double press.
    Steps(12, 0.02); // the list is gone after 0.15 s of real time
    ASSERT_EQ(controller->ActiveDropdown(), nullptr);
    PressBack(0.05); // hides the menu, nothing to go back to: quits
    EXPECT_TRUE(menu->IsHidden());
    EXPECT_EQ(quits, 1);
}

TEST_F(ScreenControllerTest, PressesFurtherApartThanHalfASecondDoNotQuit)
{
    controller->ShowScreen<MenuScreen>();
    settings->mayClose = false;
    controller->ShowScreen<SettingsScreen>();
    PressBack(1.0);
    // This press is 0.6 s after the first, so it does not quit, but it becomes the new reference.
    // The third comes 0.4 s after it and quits; measured from the first press the gap would be 1.0
    // s and nothing would happen.
    PressBack(0.6);
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(settings->IsHidden()) << "a refusing screen stays";
    PressBack(0.4);
    EXPECT_EQ(quits, 1) << "a refusing screen's press counts towards quitting";
}

TEST_F(ScreenControllerTest, AnimatedScreenMovesItsBlurBesideItAndBackWhenHidden)
{
    auto* blurObject = engine::SceneObject::Create("Blur", &settings->Owner());
    blurObject->SetActive(false);
    auto* image = blurObject->AddComponent<FakeImage>();
    auto* blur = blurObject->AddComponent<app::BlurredBackground>();
    blur->SetImage(image);
    settings->SetAnimated(true);

    controller->ShowScreen<MenuScreen>();
    controller->ShowScreen<SettingsScreen>();
    // The blur began as a child of settings. Showing the animated screen makes it a sibling, one
    // index below the screen.
    EXPECT_EQ(blurObject->Parent(), settings->Owner().Parent());
    EXPECT_EQ(blurObject->SiblingIndex() + 1, settings->Owner().SiblingIndex()) << "drawn right behind the screen";
    EXPECT_EQ(app::BlurManager::Top(), image);

    bool finished = false;
    // Registered while the image is still on the blur stack, so the action has to wait until going
    // back empties the stack.
    app::BlurManager::AddActionOnFinishBlur([&finished] { finished = true; });
    controller->Back();
    Step();
    EXPECT_EQ(blurObject->Parent(), &settings->Owner());
    EXPECT_EQ(app::BlurManager::StackSize(), 0u);
    EXPECT_TRUE(finished) << "waiting code learns that the screen has gone";
}

} // namespace screen_tests
