#include "app/core/MonoSingleton.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace monosingleton_tests
{

struct Counters
{
    int initialize = 0;
    int ownSetUp = 0;
};
inline Counters counters;

class Panel : public app::MonoSingleton<Panel>
{
  protected:
    void Initialize() override { ++counters.initialize; }
};

class SpecialPanel : public Panel
{
};

class SingletonHolder : public app::MonoSingleton<SingletonHolder>
{
};

/// Follows the pattern of the application's single-instance classes: a duplicate destroys its
/// object, the first one keeps its object across scene loads and does its own set-up.
class Overlay : public app::MonoSingleton<Overlay>
{
  protected:
    void Awake() override
    {
        if (IsSingletonInitialized)
        {
            if (MInstance != nullptr && &MInstance->Owner() != &Owner())
                engine::Destroy(&Owner());
            return;
        }
        MonoSingleton::Awake();
        if (mDontDestroy)
            engine::DontDestroyOnLoad(&Owner());
        ++counters.ownSetUp;
    }
    void Initialize() override { ++counters.initialize; }
};

/// Reads the overlay in its creation hook, before the overlay of the same scene has woken.
class EarlyReader : public engine::Component
{
  protected:
    void Awake() override { found = Overlay::Singleton(); }

  public:
    Overlay* found = nullptr;
};

} // namespace monosingleton_tests

namespace
{

using namespace monosingleton_tests;

class MonoSingletonTest : public engine::testing::EngineTest
{
  protected:
    MonoSingletonTest()
    {
        counters = {};
        callbacksBefore = app::MonoSingletonUtility::ClearCallback().Count();
        GetEngine().Scenes().Register("Lookup", 1,
                                      [](engine::Scene&)
                                      {
                                          engine::SceneObject::Create("Reader")->AddComponent<EarlyReader>();
                                          engine::SceneObject::Create("Overlay")->AddComponent<Overlay>();
                                      });
        GetEngine().Scenes().Register(
            "WithOverlay", 2, [](engine::Scene&) { engine::SceneObject::Create("Overlay")->AddComponent<Overlay>(); });
    }

    [[nodiscard]] std::size_t NewClearCallbacks() const
    {
        return app::MonoSingletonUtility::ClearCallback().Count() - callbacksBefore;
    }

    std::size_t callbacksBefore = 0;
};

TEST_F(MonoSingletonTest, ReadWithoutAComponentCreatesAndNamesOne)
{
    EXPECT_FALSE(Panel::IsSingletonInitialized);
    Panel* panel = Panel::Singleton();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Panel::IsSingletonInitialized);
    EXPECT_EQ(panel->Owner().Name(), "Temp Instance of monosingleton_tests::Panel Singleton DontDestroy");
    EXPECT_EQ(counters.initialize, 1);
    EXPECT_EQ(Panel::Singleton(), panel);
    EXPECT_EQ(NewClearCallbacks(), 1u);

    // A class whose name already holds "Singleton" only gets " DontDestroy".
    EXPECT_EQ(SingletonHolder::Singleton()->Owner().Name(),
              "Temp Instance of monosingleton_tests::SingletonHolder DontDestroy");
}

TEST_F(MonoSingletonTest, LookupBeforeTheCreationHookSkipsTheSetUp)
{
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Lookup"));
    auto* reader = engine::SceneObject::Find("Reader")->GetComponent<EarlyReader>();
    auto* overlayObject = engine::SceneObject::Find("Overlay");
    ASSERT_NE(reader->found, nullptr);
    EXPECT_EQ(&reader->found->Owner(), overlayObject);
    EXPECT_TRUE(Overlay::IsSingletonInitialized);

    // The overlay's own creation hook saw the flag: no set-up, no renaming, no clearing callback,
    // and it did not destroy itself.
    Step();
    EXPECT_EQ(counters.initialize, 0);
    EXPECT_EQ(counters.ownSetUp, 0);
    EXPECT_EQ(overlayObject->Name(), "Overlay");
    EXPECT_EQ(NewClearCallbacks(), 0u);
    EXPECT_EQ(engine::SceneObject::Find("Overlay"), overlayObject);
}

TEST_F(MonoSingletonTest, DestroyedDuplicateEmptiesTheClassUntilTheNextRead)
{
    auto* first = engine::SceneObject::Create("First")->AddComponent<Overlay>();
    EXPECT_EQ(Overlay::MInstance, first);
    EXPECT_EQ(counters.ownSetUp, 1);

    ASSERT_TRUE(GetEngine().Scenes().LoadScene("WithOverlay")); // brings a second overlay
    Step();                                                     // which destroys its object at the frame's end
    EXPECT_EQ(engine::SceneObject::Find("Overlay"), nullptr);
    EXPECT_EQ(Overlay::MInstance, nullptr);
    EXPECT_FALSE(Overlay::IsSingletonInitialized);

    EXPECT_EQ(Overlay::Singleton(), first); // found again by lookup
    EXPECT_TRUE(Overlay::IsSingletonInitialized);
    EXPECT_EQ(counters.ownSetUp, 1);
    EXPECT_EQ(counters.initialize, 1);
}

TEST_F(MonoSingletonTest, ClearSingletonsClearsEachRegisteredClass)
{
    EXPECT_NO_THROW(app::MonoSingletonUtility::ClearSingletons());

    Panel::Singleton();
    SingletonHolder::Singleton();
    EXPECT_EQ(NewClearCallbacks(), 2u);
    app::MonoSingletonUtility::ClearSingletons();
    EXPECT_EQ(Panel::MInstance, nullptr);
    EXPECT_FALSE(Panel::IsSingletonInitialized);
    EXPECT_EQ(SingletonHolder::MInstance, nullptr);
    EXPECT_FALSE(SingletonHolder::IsSingletonInitialized);
    EXPECT_EQ(NewClearCallbacks(), 0u);
}

TEST_F(MonoSingletonTest, DestroyedInstanceLeavesNoClearingCallback)
{
    Panel* panel = Panel::Singleton();
    engine::DestroyImmediate(&panel->Owner());
    EXPECT_EQ(Panel::MInstance, nullptr);
    EXPECT_EQ(NewClearCallbacks(), 0u);
    EXPECT_NO_THROW(app::MonoSingletonUtility::ClearSingletons());
}

TEST_F(MonoSingletonTest, InheritedSingletonWithoutAComponent)
{
    EXPECT_EQ(Panel::GetInheritedSingleton<SpecialPanel>(false), nullptr);
    EXPECT_FALSE(Panel::IsSingletonInitialized);

    SpecialPanel* special = Panel::GetInheritedSingleton<SpecialPanel>(true);
    ASSERT_NE(special, nullptr);
    EXPECT_TRUE(Panel::IsSingletonInitialized);
    EXPECT_TRUE(Panel::IsSingleReallyInitialized<SpecialPanel>());
    EXPECT_EQ(Panel::GetActualSingletonType(), std::type_index(typeid(SpecialPanel)));
}

} // namespace
