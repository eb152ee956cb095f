/*
 * Exercises the set-up controls for distance, club and swing, from the hold-to-repeat timing to
 * the texts, colours and events they produce. The controls are wired by hand without a full HUD,
 * and the pickers share one club panel whose buttons show the effect of a choice. The distance
 * slider takes its units from the logged-in user when it starts, so login has to come before the
 * first step. Login state and the club picker's event are static, and tests that touch them must
 * clean up.
 */
#include "accounts/LoginManager.h"
#include "app/settings/UserSettings.h"
#include "data/User.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/ClubSelectionPanel.h"
#include "hud/views/ClubSelectionToggle.h"
#include "hud/views/DistanceSlider.h"
#include "hud/views/HoldRepeat.h"
#include "hud/views/SwingSelectionDropdown.h"
#include "hud/views/SwingTypes.h"
#include "simulation/clubs/Club.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using engine::testing::EngineTest;

// Holding for 2 s at 60 frames a second: nothing for 0.8 s, then 20 steps a second (24 in the
// remaining 1.2 s, give or take the frame on which the accumulator crosses 1).
TEST(HoldRepeatTest, RepeatsAfterTheDelayAtTwentyStepsASecond)
{
    hud::HoldRepeat hold;
    hold.Press(true, 0.0f);
    int steps = 0;
    int stepsBeforeDelay = 0;
    for (int frame = 1; frame <= 120; ++frame)
    {
        const float now = static_cast<float>(frame) / 60.0f;
        // Tick gets both the current time, for the delay, and the frame length, for the rate, and
        // returns the steps due in that frame, which may be none.
        steps += hold.Tick(now, 1.0f / 60.0f);
        // Keeps the last total from before the delay ran out, so a single early step would show up
        // below.
        if (now < hud::HoldRepeat::StartChangingDelay)
            stepsBeforeDelay = steps;
    }
    EXPECT_EQ(stepsBeforeDelay, 0);
    EXPECT_NEAR(steps, 24, 1);
    hold.Release(true);
    // A whole second passes in this call, enough for 20 steps if the hold were still active.
    EXPECT_EQ(hold.Tick(3.0f, 1.0f), 0);
}

class DistanceSliderTest : public EngineTest
{
  protected:
    // The metric test logs a user in through static state, which would otherwise turn the next
    // guest test metric.
    ~DistanceSliderTest() override { accounts::LoginManager::ClearLoginState(); }

    // A separate method rather than constructor work, so that a test can log in beforehand or
    // assign a value before the first Step starts the slider.
    hud::DistanceSlider& MakeSlider()
    {
        auto* canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        auto* object = engine::SceneObject::Create("Distance", canvas);
        auto* slider = object->AddComponent<hud::DistanceSlider>();
        text = engine::DefaultControls::CreateText("Text", object, "");
        slider->_distanceTxt = text;
        slider->OnDistanceChangedEvent.Subscribe([this](int distance) { reported.push_back(distance); });
        return *slider;
    }

    engine::Text* text = nullptr;
    std::vector<int> reported;
};

TEST_F(DistanceSliderTest, AGuestGetsYardsAndStartsAt155)
{
    hud::DistanceSlider& slider = MakeSlider();
    Step();
    // The range is 10 to 300 yards and the start value 155 is its midpoint.
    EXPECT_FLOAT_EQ(slider.MinMaxDistance().x, 10.0f);
    EXPECT_FLOAT_EQ(slider.MinMaxDistance().y, 300.0f);
    EXPECT_EQ(slider.CurrentDistance(), 155);
    EXPECT_EQ(text->text, "155");
}

// The start value is converted like the range: 155 yards is 141.73 m, shown as 142.
TEST_F(DistanceSliderTest, AMetricUserGetsMetresAndTheConvertedStart)
{
    auto user = std::make_shared<data::User>();
    user->Settings().IsMetricDistancesEnabled = true;
    accounts::LoginManager::SetCurrentUser(user);
    accounts::LoginManager::SetUserLoggedIn(true);
    hud::DistanceSlider& slider = MakeSlider();
    Step();
    // The limits are converted without rounding, 10 × 0.9144 and 300 × 0.9144; only the current
    // distance is a whole number.
    EXPECT_NEAR(slider.MinMaxDistance().x, 9.144f, 1e-4f);
    EXPECT_NEAR(slider.MinMaxDistance().y, 274.32f, 1e-3f);
    EXPECT_EQ(slider.CurrentDistance(), 142);
}

TEST_F(DistanceSliderTest, AssignedValuesRoundHalvesToEvenAndKeepTheStartAway)
{
    hud::DistanceSlider& slider = MakeSlider();
    // Assigned before the first Step, so the slider starts with a value already stored. 154.5 goes
    // down to 154 and 155.5 up to 156, which together tell rounding to even from plain rounding up
    // or down.
    slider.AssignDistanceSliderValue(154.5f);
    Step();
    EXPECT_EQ(slider.CurrentDistance(), 154) << "the start must not overwrite a stored value";
    slider.AssignDistanceSliderValue(155.5f);
    EXPECT_EQ(slider.CurrentDistance(), 156);
    slider.AssignDistanceSliderValue(155.5f);
    EXPECT_EQ(reported.back(), 156) << "an assignment reports also an unchanged value";
    // At the upper limit a further increase has no effect.
    slider.AssignDistanceSliderValue(300.0f);
    slider.OnIncreaseDistanceBtnClicked();
    EXPECT_EQ(slider.CurrentDistance(), 300);
}

TEST(SwingTypesTest, TextsAndColours)
{
    EXPECT_EQ(hud::SwingTypesExtensions::GetSwingTypeString(hud::SwingTypes::Half), "1/2");
    EXPECT_EQ(hud::SwingTypesExtensions::GetSwingTypeString(hud::SwingTypes::ThreeQuarters), "3/4");
    // The colour is packed as red, green, blue, alpha, so this is A6, FB, 3C and fully opaque. A
    // value outside the enum falls back to opaque white.
    EXPECT_EQ(hud::SwingTypesExtensions::GetSwingTypeColor(hud::SwingTypes::Half), 0xA6FB3CFFu);
    EXPECT_EQ(hud::SwingTypesExtensions::GetSwingTypeColor(static_cast<hud::SwingTypes>(9)), 0xFFFFFFFFu);
    // The short text is read from the method and not written out, so the check is about the
    // brackets and holds whatever the wording.
    const std::string pitch = hud::SwingTypesExtensions::GetSwingTypeString(hud::SwingTypes::OneQuarter);
    EXPECT_EQ(hud::SwingTypesExtensions::GetSwingTypeFullString(hud::SwingTypes::OneQuarter), "(" + pitch + ")");
    EXPECT_NE(hud::SwingTypesExtensions::GetSwingTypeFullString(hud::SwingTypes::Full)
                  .find(hud::SwingTypesExtensions::GetSwingTypeString(hud::SwingTypes::Full)),
              std::string::npos);
}

class SetupPickerTest : public EngineTest
{
  protected:
    SetupPickerTest()
    {
        canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        auto* panelObject = engine::SceneObject::Create("ClubPanel", canvas);
        panel = panelObject->AddComponent<hud::ClubSelectionPanel>();
        // One toggle for each iron, and the lists are filled before BindButtons runs, since Toggle
        // itself gives a button no club.
        for (std::size_t i = 0; i < simulation::Club::IronInfos().size(); ++i)
            panel->_ironButtons.emplace_back(Toggle(*panelObject));
        panel->_userClubButtons.emplace_back(Toggle(*panelObject));
        panel->BindButtons({});
    }

    hud::ClubSelectionToggle* Toggle(engine::SceneObject& parent)
    {
        auto* button = engine::DefaultControls::CreateButton("Club", &parent, "");
        auto* toggle = button->Owner().AddComponent<hud::ClubSelectionToggle>();
        toggle->_toggle = button;
        return toggle;
    }

    hud::ClubSelectionDropdown& Picker()
    {
        auto* button = engine::DefaultControls::CreateButton("Picker", canvas, "");
        auto* picker = button->Owner().AddComponent<hud::ClubSelectionDropdown>();
        picker->_button = button;
        // The label is the text that CreateButton placed below the button; passing true also finds
        // it when inactive.
        picker->_clubName = button->Owner().GetComponentInChildren<engine::Text>(true);
        picker->_selectionPanel = panel;
        picker->BlockClubSelection = true;
        return *picker;
    }

    // Also false when no iron button carries the name, so a false result means blocked only for a
    // club that is among the irons.
    bool Selectable(std::string_view clubName) const
    {
        for (const auto& button : panel->_ironButtons)
            if (button->Club.ClubName == std::string(clubName))
                return button->_toggle->Interactable();
        return false;
    }

    engine::SceneObject* canvas = nullptr;
    hud::ClubSelectionPanel* panel = nullptr;
};

TEST_F(SetupPickerTest, TheEmptyClubChangesNothingAndBlockingFollowsTheChoice)
{
    hud::ClubSelectionDropdown& picker = Picker();
    int changes = 0;
    const auto handle = hud::ClubSelectionDropdown::OnValueChanged().Subscribe([&] { ++changes; });
    // An empty ClubInfo stands for no choice: it raises no event and leaves the picker empty.
    picker.OnClubSelected(simulation::ClubInfo{});
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(picker.ClubInfo(), simulation::ClubInfo{});
    picker.OnClubSelected(simulation::Club::GetClubInfoByName("7 IRON"));
    picker.OnClubSelected(simulation::Club::GetClubInfoByName("8 IRON"));
    EXPECT_EQ(changes, 2);
    // Choosing the 8 iron releases the 7 iron, so only the picker's current club is blocked on the
    // panel.
    EXPECT_TRUE(Selectable("7 IRON"));
    EXPECT_FALSE(Selectable("8 IRON"));
    // The event is static and the handler refers to a local counter, so leaving it subscribed
    // would let a later test call into a dead stack frame.
    hud::ClubSelectionDropdown::OnValueChanged().Unsubscribe(handle);
}

TEST_F(SetupPickerTest, ALongNameIsCutToFifteenCharactersAndDots)
{
    hud::ClubSelectionDropdown& picker = Picker();
    simulation::ClubInfo club = simulation::Club::GetClubInfoByName("7 IRON");
    club.ClubBrand = "Longbrand";
    club.ClubModel = "Model";
    picker.OnClubSelected(club);
    const std::string shown = picker._clubName->text;
    // 15 characters and three dots make 18. The length is asserted first because substr(15) throws
    // on a string shorter than that.
    ASSERT_EQ(shown.size(), 18u) << shown;
    EXPECT_EQ(shown.substr(15), "...");
    // The expected start comes from the club's own name with a limit of 100, so the test does not
    // depend on how brand, model and club are joined.
    EXPECT_EQ(shown.substr(0, 15), club.GetLimitedFullNameString(100).substr(0, 15));
}

TEST_F(SetupPickerTest, ChoosingHalfShowsItsTextFillAndColour)
{
    auto* button = engine::DefaultControls::CreateButton("Swing", canvas, "");
    auto* picker = button->Owner().AddComponent<hud::SwingSelectionDropdown>();
    picker->_itemName = button->Owner().GetComponentInChildren<engine::Text>(true);
    picker->_swingTypeFill = engine::DefaultControls::CreateImage("Fill", &button->Owner());
    picker->OnSwingSelected(hud::SwingTypes::Half);
    EXPECT_EQ(picker->_itemName->text, "1/2");
    EXPECT_FLOAT_EQ(picker->_swingTypeFill->FillAmount(), 0.5f);
    // The packed colour is split into channels from 0 to 1; 0xA6 is 166, and 166 / 255 is about
    // 0.651.
    EXPECT_NEAR(picker->_swingTypeFill->color.r, 0xA6 / 255.0f, 1e-6f);
    EXPECT_NEAR(picker->_swingTypeFill->color.g, 0xFB / 255.0f, 1e-6f);
    EXPECT_NEAR(picker->_swingTypeFill->color.b, 0x3C / 255.0f, 1e-6f);
    ASSERT_TRUE(picker->SwingType().has_value());
    EXPECT_EQ(*picker->SwingType(), hud::SwingTypes::Half);
}

} // namespace
