/*
 * Checks that savers put controls back to the state they had when their container took a snapshot.
 * Each control is placed under a saver object on the screen, the container collects the savers
 * once with GetAllSavers, and the tests then save, change the controls and return them. The
 * controls differ in whether the return raises their change event and in whether there was any
 * state to save.
 */
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "hud/settings/UISaversContainer.h"
#include "hud/settings/UIValueSavers.h"
#include "hud/views/DistanceSlider.h"
#include "hud/views/SwingSelectionDropdown.h"

#include <gtest/gtest.h>

namespace
{

/// A screen with a container whose savers sit beside their controls.
class UIValueSaversTest : public engine::testing::EngineTest
{
  protected:
    UIValueSaversTest()
    {
        canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        screen = engine::SceneObject::Create("Screen", canvas);
        container = screen->AddComponent<hud::UISaversContainer>();
    }

    // Puts the saver under the screen, where the container can collect it, and the control under
    // the saver, where the saver can find it. Call it before GetAllSavers. The control moves in
    // only after the component is added, so the saver has to look it up later than that.
    template <typename Saver> Saver& SaverFor(engine::SceneObject& control)
    {
        auto* saver = engine::SceneObject::Create("Saver", screen)->AddComponent<Saver>();
        control.SetParent(&saver->Owner());
        return *saver;
    }

    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* screen = nullptr;
    hud::UISaversContainer* container = nullptr;
};

// The savers find their controls among their children; the slider comes back silently, the
// toggle through its change event.
TEST_F(UIValueSaversTest, SlidersReturnSilentlyAndTogglesNotify)
{
    engine::Slider* slider = engine::DefaultControls::CreateSlider("Slider", canvas);
    engine::Toggle* toggle = engine::DefaultControls::CreateToggle("Toggle", canvas, "");
    SaverFor<hud::SliderValueSaver>(slider->Owner());
    SaverFor<hud::ToggleValueSaver>(toggle->Owner());
    container->GetAllSavers();
    slider->SetValue(0.25f);
    toggle->SetIsOn(false);
    container->SaveUISavers();
    int sliderEvents = 0;
    int toggleEvents = 0;
    // The listeners are attached after the save, and the changes below use the silent setters, so
    // the counters see only what the return raises.
    slider->onValueChanged.AddListener([&](float) { ++sliderEvents; });
    toggle->onValueChanged.AddListener([&](bool) { ++toggleEvents; });
    slider->SetValueWithoutNotify(0.75f);
    toggle->SetIsOnWithoutNotify(true);
    container->ReturnUISavers();
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(sliderEvents, 0);
    EXPECT_EQ(toggleEvents, 1);
}

// Restores without a snapshot, or of a snapshot taken before the slider was set up, change nothing.
TEST_F(UIValueSaversTest, DistanceAndSwingPickersRestoreOnlyRealSnapshots)
{
    auto* distanceObject = engine::SceneObject::Create("Distance", canvas);
    auto* distance = distanceObject->AddComponent<hud::DistanceSlider>();
    auto* swingObject = engine::SceneObject::Create("Swing", canvas);
    auto* swing = swingObject->AddComponent<hud::SwingSelectionDropdown>();
    auto& distanceSaver = SaverFor<hud::DistanceSliderValueSaver>(*distanceObject);
    SaverFor<hud::SwingSelectionDropdownValueSaver>(*swingObject);
    container->GetAllSavers();

    container->SaveUISavers(); // the slider has not started: no snapshot of it
    EXPECT_FALSE(distanceSaver.saverInit);
    Step();
    distance->AssignDistanceSliderValue(200.0f);
    // With no snapshot of the slider, the 200 just assigned has to survive, and the swing picker,
    // saved while nothing was selected, stays without a selection.
    container->ReturnUISavers();
    EXPECT_EQ(distance->CurrentDistance(), 200);
    EXPECT_FALSE(swing->SwingType().has_value());

    swing->OnSwingSelected(hud::SwingTypes::Full);
    // Both pickers now have a state to save, 200 and Full. The values 120 and Half set next differ
    // from it, so the return has visible work to do.
    container->SaveUISavers();
    distance->AssignDistanceSliderValue(120.0f);
    swing->OnSwingSelected(hud::SwingTypes::Half);
    container->ReturnUISavers();
    EXPECT_EQ(distance->CurrentDistance(), 200);
    EXPECT_EQ(swing->SwingType(), hud::SwingTypes::Full);
}

} // namespace
