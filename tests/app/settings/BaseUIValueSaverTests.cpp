/*
 * Exercises savers that remember a control's value and put it back. A saver first needs its
 * control, either assigned or found below its own object by GetBaseComponent; SaveValue and
 * ReturnValue then copy between that control and the saved value. The tests also cover what
 * copying an object tree does to the reference.
 */
#include "app/settings/BaseUIValueSaver.h"
#include "app/widgets/layout/FpsCounterStarter.h"
#include "engine/EngineTestSupport.h"

namespace app::test
{
namespace
{

class FakeSlider : public engine::Cloneable<FakeSlider>
{
  public:
    float value = 0.0f;
};

// BaseUIValueSaver is passed as the base that Cloneable builds on, so the saver can be copied with
// its object and still be used through the saver interface. Both overrides dereference
// _uiComponent, so it must be set before they run.
class SliderSaver : public engine::Cloneable<SliderSaver, BaseUIValueSaver<FakeSlider, float>>
{
  public:
    void SaveValue() override { _savedValue = _uiComponent->value; }
    void ReturnValue() override { _uiComponent->value = _savedValue; }
};

class BaseUIValueSaverTests : public engine::testing::EngineTest
{
};

TEST_F(BaseUIValueSaverTests, FindsTheFirstControlBelowItInactiveOnesIncluded)
{
    engine::SceneObject* root = engine::SceneObject::Create("Saver");
    engine::SceneObject* hidden = engine::SceneObject::Create("Hidden", root);
    // The inactive object is the first child and "Later" the second, so a search that skipped
    // inactive objects would return the wrong slider.
    hidden->SetActive(false);
    auto* hiddenSlider = hidden->AddComponent<FakeSlider>();
    engine::SceneObject::Create("Later", root)->AddComponent<FakeSlider>();

    auto* saver = root->AddComponent<SliderSaver>();
    EXPECT_EQ(saver->SavedValue(), 0.0f); // the value type's default before any save
    // The calls go through the base without type arguments, as code holding savers of different
    // value types would make them.
    BaseUIValueSaver<>& base = *saver;
    base.GetBaseComponent();
    EXPECT_EQ(saver->_uiComponent.Get(), hiddenSlider);

    hiddenSlider->value = 0.25f;
    base.SaveValue();
    // Moves the slider away from the saved 0.25, so the final check can pass only if ReturnValue
    // wrote it back.
    hiddenSlider->value = 0.75f;
    base.ReturnValue();
    EXPECT_EQ(hiddenSlider->value, 0.25f);
}

TEST_F(BaseUIValueSaverTests, KeepsAControlSetUpWithTheScreen)
{
    engine::SceneObject* root = engine::SceneObject::Create("Saver");
    // A slider the search would find, there to show that an assigned control is kept even when it
    // lies outside the saver's own tree.
    engine::SceneObject::Create("Below", root)->AddComponent<FakeSlider>();
    auto* elsewhere = engine::SceneObject::Create("Elsewhere")->AddComponent<FakeSlider>();

    auto* saver = root->AddComponent<SliderSaver>();
    saver->_uiComponent = elsewhere;
    saver->GetBaseComponent();
    EXPECT_EQ(saver->_uiComponent.Get(), elsewhere);
}

TEST_F(BaseUIValueSaverTests, StaysEmptyWithoutAControl)
{
    auto* saver = engine::SceneObject::Create("Saver")->AddComponent<SliderSaver>();
    saver->GetBaseComponent();
    EXPECT_EQ(saver->_uiComponent.Get(), nullptr);
}

TEST_F(BaseUIValueSaverTests, CopiedSaverKeepsTheCopiedControl)
{
    engine::SceneObject* root = engine::SceneObject::Create("Panel");
    auto* slider = engine::SceneObject::Create("Slider", root)->AddComponent<FakeSlider>();
    auto* saver = root->AddComponent<SliderSaver>();
    saver->_uiComponent = slider;

    // Copying the panel copies its slider too, and the reference must move to that new slider. If
    // it still pointed at the old one, the copy would save and restore the original panel's
    // control.
    SliderSaver* copy = engine::Instantiate(*saver);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->_uiComponent.Get(), slider);
    EXPECT_EQ(copy->_uiComponent.Get(), copy->Owner().FindChild("Slider")->GetComponent<FakeSlider>());
}

TEST_F(BaseUIValueSaverTests, FpsCounterStartsHidden)
{
    engine::SceneObject* counter = engine::SceneObject::Create("Fps");
    // Adding the component is enough to deactivate its own object; no frame has to pass.
    counter->AddComponent<FpsCounterStarter>();
    EXPECT_FALSE(counter->ActiveSelf());
}

} // namespace
} // namespace app::test
