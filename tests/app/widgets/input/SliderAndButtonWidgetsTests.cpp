/*
 * Drives sliders and buttons through simulated pointer input and checks the values, colours,
 * clicks and cursor that result. The slider fixture builds a standard slider and swaps in the
 * component under test, so that the geometry stays known and a value can be turned into a screen
 * position. The button fixture prepares one button with an extra graphic and a click counter, and
 * some tests add further objects beside it. Injected input and newly added components take effect
 * when a frame is stepped, so the order of wiring, stepping and checking matters.
 */
#include "app/core/ExtensionsMethods.h"
#include "app/widgets/input/AlphaButton.h"
#include "app/widgets/input/HypertextButton.h"
#include "app/widgets/input/MouseCursor.h"
#include "app/widgets/input/MultipleImageButton.h"
#include "app/widgets/toggles/CustomSwitch.h"
#include "app/widgets/toggles/SliderElementsColorChanger.h"
#include "app/widgets/toggles/SliderToggle.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace slider_button_tests
{

using engine::Color;
using engine::Vector2;

/// A slider of 220 x 20 at (100, 100) whose handle area 110..310 maps to 0..1.
class SliderWidgetsTest : public engine::testing::UiTest
{
  protected:
    SliderWidgetsTest() { canvas = MakeCanvas(); }
    // The handler is static and the one set by a test captures a local vector, so it is cleared
    // here even if that test stops early on a failed assertion.
    ~SliderWidgetsTest() override { app::CustomSwitch::SetRangeHandednessHandler({}); }

    /// A toolkit slider whose component is replaced by `T`, keeping its parts.
    template <typename T> T* MakeSwitch()
    {
        // The toolkit slider is used for its parts only. Their pointers are copied before it goes,
        // and it is destroyed at once so that two sliders never answer the same press. Whole
        // numbers are turned off because the tests need values such as 0.5 to be kept.
        engine::Slider* slider = engine::DefaultControls::CreateSlider("Switch", &canvas->Owner());
        Place(slider->GetComponent<engine::RectTransform>(), 100.0f, 100.0f, 220.0f, 20.0f);
        auto* replacement = slider->Owner().AddComponent<T>();
        replacement->fillRect = slider->fillRect;
        replacement->handleRect = slider->handleRect;
        replacement->targetGraphic = slider->targetGraphic;
        replacement->wholeNumbers = false;
        engine::DestroyImmediate(slider);
        return replacement;
    }

    // Value 0 lies at x = 110, 0.5 at 210 and 1 at 310. The fixed y of 110 is the middle of the
    // bar, which spans 100 to 120.
    static Vector2 At(float value) { return {110.0f + 200.0f * value, 110.0f}; }

    engine::Canvas* canvas = nullptr;
};

TEST_F(SliderWidgetsTest, EveryPressAndReleaseFlipsTheSwitch)
{
    auto* toggle = MakeSwitch<app::SliderToggle>();
    toggle->SetValue(1.0f);
    // Both taps land on the same midpoint and give opposite results, so it is the value before the
    // press that decides and not the place that was hit.
    TapAt(At(0.5f));
    EXPECT_FLOAT_EQ(toggle->Value(), 0.0f) << "a tap at 1 sets 0";
    TapAt(At(0.5f));
    EXPECT_FLOAT_EQ(toggle->Value(), 1.0f);

    Drag(At(1.0f), At(0.3f));
    EXPECT_FLOAT_EQ(toggle->Value(), 0.0f) << "a drag from 1 to 0.3 ends at 0";

    // The switch stands at 0 after the previous drag. The end of the range is the delicate case,
    // since the pointer itself arrives at 1 and the flip must not turn that back to 0.
    Drag(At(0.0f), At(1.0f));
    EXPECT_FLOAT_EQ(toggle->Value(), 1.0f) << "a drag from 0 to exactly 1 stays at 1";
}

TEST_F(SliderWidgetsTest, ASwitchThatTakesNoInputDoesNotFlip)
{
    auto* toggle = MakeSwitch<app::SliderToggle>();
    toggle->SetInteractable(false);
    TapAt(At(0.5f));
    EXPECT_FLOAT_EQ(toggle->Value(), 0.0f);
}

TEST_F(SliderWidgetsTest, PlayerSwitchTellsTheRunningRangeTheHandedness)
{
    std::vector<bool> told;
    app::CustomSwitch::SetRangeHandednessHandler([&told](bool isLefty) { told.push_back(isLefty); });
    auto* player = MakeSwitch<app::CustomSwitch>();
    player->_isPlayer = true;
    // The first report comes from starting up and not from a change of value, so a frame has to
    // pass before `told` has an entry.
    Step();
    ASSERT_EQ(told, (std::vector<bool>{true})) << "the current value once when it starts: 0 is left-handed";
    player->SetValue(1.0f);
    // Only a full 1 counts as right-handed here: 0 gives true, 1 gives false and 0.5 gives true
    // again.
    player->SetValue(0.5f);
    EXPECT_EQ(told, (std::vector<bool>{true, false, true})) << "0.5 still counts as left-handed";

    auto* other = MakeSwitch<app::CustomSwitch>();
    Step();
    other->SetValue(1.0f);
    EXPECT_EQ(told.size(), 3u) << "a switch that is not the player's tells nothing";

    app::CustomSwitch::SetRangeHandednessHandler({});
    // The value really changes here, from 0.5 to 1, so the switch does reach the point of
    // reporting and has to cope with an empty handler.
    player->SetValue(1.0f);
    EXPECT_EQ(told.size(), 3u) << "outside a range nothing happens";
}

TEST_F(SliderWidgetsTest, ElementColoursCountOnlyAFullValueAsOn)
{
    engine::Slider* slider = engine::DefaultControls::CreateSlider("Slider", &canvas->Owner());
    auto* enabled = engine::DefaultControls::CreateImage("Enabled", &canvas->Owner());
    auto* disabled = engine::DefaultControls::CreateImage("Disabled", &canvas->Owner());
    auto* background = engine::DefaultControls::CreateImage("Background", &canvas->Owner());
    auto* holder = engine::SceneObject::Create("Holder");
    // The holder stays inactive until the slider already stands at 0.99. The colours must then
    // come from reading the current value on activation, since no change follows to trigger them.
    holder->SetActive(false);
    auto* changer = holder->AddComponent<app::SliderElementsColorChanger>();
    changer->_slider = slider;
    changer->_enabledElements = {enabled};
    changer->_disabledElements = {disabled};
    changer->_background = background;
    changer->_enabledColor = Color{0, 1, 0, 1};
    changer->_disabledColor = Color{0.5f, 0.5f, 0.5f, 1};
    slider->SetValue(0.99f);
    holder->SetActive(true);
    // Below 1 the two groups swap colours: the enabled elements get the disabled colour and the
    // other way round. At exactly 1 each group gets its own.
    EXPECT_EQ(enabled->color, changer->_disabledColor) << "0.99 shows the off colours";
    EXPECT_EQ(disabled->color, changer->_enabledColor);
    // The background does not use the two colours set above; it has its own pair, one for off and
    // one for on.
    EXPECT_EQ(background->color, Color::FromBytes(174, 52, 0, 255));
    slider->SetValue(1.0f);
    EXPECT_EQ(enabled->color, changer->_enabledColor);
    EXPECT_EQ(disabled->color, changer->_disabledColor);
    EXPECT_EQ(background->color, Color::FromBytes(123, 193, 68, 255));
}

class ButtonWidgetsTest : public engine::testing::UiTest
{
  protected:
    ButtonWidgetsTest()
    {
        canvas = MakeCanvas();
        auto* object = engine::SceneObject::Create("Button", &canvas->Owner());
        Place(object->AddComponent<engine::RectTransform>(), 100.0f, 100.0f, 160.0f, 40.0f);
        target = object->AddComponent<engine::Image>();
        // The extra image is a separate graphic beside `target`, and the button tints it only
        // because it is listed in AdditionalGraphics.
        extra = engine::DefaultControls::CreateImage("Extra", object);
        button = object->AddComponent<app::MultipleImageButton>();
        button->targetGraphic = target;
        button->AdditionalGraphics = {extra};
        button->colors.selectedColor = Color{0.2f, 0.4f, 0.6f, 0.8f};
        button->colors.pressedColor = Color{0.1f, 0.1f, 0.1f, 1.0f};
        button->onClick.AddListener([this]() { ++clicks; });
        Step();
    }

    engine::Canvas* canvas = nullptr;
    engine::Image* target = nullptr;
    engine::Image* extra = nullptr;
    app::MultipleImageButton* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonWidgetsTest, SelectedButtonTintsItsExtraGraphicsWithTheSelectedColour)
{
    button->Select();
    // Several frames give the tint time to reach its final colour. A check straight after Select
    // could catch it part of the way.
    Steps(10);
    EXPECT_EQ(button->CurrentSelectionState(), engine::Selectable::SelectionState::Selected);
    EXPECT_TRUE(app::ExtensionsMethods::NearEquals(extra->Tint(), button->colors.selectedColor, 4)) << "alpha included";
    EXPECT_TRUE(app::ExtensionsMethods::NearEquals(extra->Tint(), target->Tint(), 4));
}

TEST_F(ButtonWidgetsTest, OnlySetDisabledStopsTheClick)
{
    // Two separate states are at work. Being non-interactable alone does not stop a click on this
    // button, so the count goes to 1.
    button->SetInteractable(false);
    TapOn(button->Owner());
    EXPECT_EQ(clicks, 1) << "not interactable but not disabled still clicks";

    // Disabling blocks both the pointer and the submit path, and it also drives the interactable
    // flag. Lifting it turns that flag on again, even though SetInteractable(false) was called
    // earlier.
    button->SetDisabled(true);
    EXPECT_FALSE(button->Interactable());
    TapOn(button->Owner());
    button->OnSubmit();
    EXPECT_EQ(clicks, 1);

    button->SetDisabled(false);
    EXPECT_TRUE(button->Interactable());
    button->OnSubmit();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonWidgetsTest, ATransitionOtherThanTheColourTintIsReported)
{
    button->transition = engine::Selectable::Transition::SpriteSwap;
    // The transition type is not examined when it is assigned; selecting the button starts a
    // transition, and that is what logs the message.
    button->Select();
    EXPECT_TRUE(Logged("only the colour-tint transition is supported"));
}

TEST_F(ButtonWidgetsTest, HypertextButtonUnderlinesAndSwapsTheCursorWhileThePointerIsOver)
{
    auto* object = engine::SceneObject::Create("Link", &canvas->Owner());
    Place(object->AddComponent<engine::RectTransform>(), 400.0f, 100.0f, 160.0f, 40.0f);
    object->AddComponent<engine::Image>();
    auto* line = engine::DefaultControls::CreateImage("Underline", object);
    auto* link = object->AddComponent<app::HypertextButton>();
    link->_hyperLine = line;
    link->_mouseCursor = engine::Texture2D::Filled(16, 16, engine::Color32{255, 255, 255, 255});
    link->colors.highlightedColor = Color{0.1f, 0.3f, 0.9f, 1.0f};
    Step();

    // (480, 120) is the centre of the link, which spans 400 to 560 by 100 to 140. The later move
    // to (700, 500) is outside it and must undo both effects, leaving the underline fully
    // transparent.
    GetEngine().Input().Inject(engine::InputEvent::Pointer(engine::InputEventType::PointerMove, {480.0f, 120.0f}));
    Step();
    EXPECT_EQ(line->color, link->colors.highlightedColor);
    EXPECT_EQ(app::MouseCursor::Picture(), link->_mouseCursor);
    EXPECT_EQ(app::MouseCursor::HotSpot(), Vector2(0.0f, 0.0f));

    GetEngine().Input().Inject(engine::InputEvent::Pointer(engine::InputEventType::PointerMove, {700.0f, 500.0f}));
    Step();
    EXPECT_EQ(line->color, (Color{0, 0, 0, 0}));
    EXPECT_TRUE(app::MouseCursor::IsSystemCursor());
}

// A picture whose left half is clear over a button: with its alpha threshold, taps on the clear
// half reach the button below, taps on the opaque half stop at the picture.
TEST_F(ButtonWidgetsTest, AnAlphaButtonLetsTapsOnClearTexelsThrough)
{
    // Columns 0 and 1 have alpha 0.05, under the threshold of 0.1, and columns 2 and 3 have alpha
    // 1.
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(x, y, Color{1.0f, 1.0f, 1.0f, x < 2 ? 0.05f : 1.0f});
    auto* below = engine::SceneObject::Create("Below", &canvas->Owner());
    Place(below->AddComponent<engine::RectTransform>(), 400.0f, 100.0f, 200.0f, 100.0f);
    below->AddComponent<engine::Image>();
    int belowClicks = 0;
    below->AddComponent<engine::Button>()->onClick.AddListener([&belowClicks] { ++belowClicks; });
    // Placed over exactly the same area as the button below and created after it, so the picture
    // is the first to be hit.
    auto* picture = engine::SceneObject::Create("Picture", &canvas->Owner());
    Place(picture->AddComponent<engine::RectTransform>(), 400.0f, 100.0f, 200.0f, 100.0f);
    picture->AddComponent<engine::Image>()->sprite = engine::Sprite::FromTexture(texture);
    auto* alpha = picture->AddComponent<app::AlphaButton>();
    int pictureClicks = 0;
    picture->AddComponent<engine::Button>()->onClick.AddListener([&pictureClicks] { ++pictureClicks; });
    Step();
    EXPECT_EQ(alpha->AlphaThreshold, 0.1f);

    // x = 450 is a quarter of the way across the 200 wide picture, which falls in the clear
    // columns. The second tap at 550 is three quarters across, in the opaque ones.
    TapAt({450.0f, 150.0f});
    EXPECT_EQ(belowClicks, 1) << "the clear half lets the tap through";
    EXPECT_EQ(pictureClicks, 0);
    TapAt({550.0f, 150.0f});
    EXPECT_EQ(pictureClicks, 1) << "the opaque half takes it";
    EXPECT_EQ(belowClicks, 1);
}

} // namespace slider_button_tests
