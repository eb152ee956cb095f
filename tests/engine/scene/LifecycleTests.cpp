#include "engine/EngineTestSupport.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Lifecycle.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <utility>

namespace engine::testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Runs a callback from one hook, to change the tree in the middle of a pass.
class Hooked : public Component
{
  public:
    std::function<void(Hooked&)> onAwake;
    std::function<void(Hooked&)> onUpdate;

  protected:
    void Awake() override
    {
        if (onAwake)
            onAwake(*this);
    }
    void Update() override
    {
        if (onUpdate)
            onUpdate(*this);
    }
};

class LifecycleTest : public EngineTest
{
  protected:
    // Frames here are far shorter than the fixed step unless a test sets it.
    LifecycleTest() { Time::SetFixedDeltaTime(10.0f); }

    Recorder* AddRecorder(SceneObject& object, const std::string& label)
    {
        return object.AddComponent<Recorder>(journal, label);
    }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFramesAndFixedSteps)
{
    Time::SetFixedDeltaTime(0.02f);
    SceneObject* object = SceneObject::Create("a");
    AddRecorder(*object, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    journal.clear();

    Step(0.015); // below the 0.02 s fixed step: no fixed update yet
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    journal.clear();

    Step(0.015); // 0.03 s accumulated: one step
    EXPECT_THAT(journal, ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
    journal.clear();

    object->SetActive(false);
    Step();
    object->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnEnable"));
}

TEST_F(LifecycleTest, StartComesBeforeTheFirstFixedStepOfAFrame)
{
    Time::SetFixedDeltaTime(0.02f);
    SceneObject* object = SceneObject::Create("a");
    AddRecorder(*object, "a");
    journal.clear();
    Step(0.05);
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveParentHoldsAwakeUntilActivation)
{
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("child", parent);
    AddRecorder(*parent, "p");
    AddRecorder(*child, "c");
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    Step();
    EXPECT_THAT(journal, IsEmpty());

    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"));
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"));
    journal.clear();

    // Awake runs once only: switching off and on again only disables and enables.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateJoinsFromTheNextPass)
{
    SceneObject* spawner = SceneObject::Create("spawner");
    auto* hooked = spawner->AddComponent<Hooked>();
    Step();
    bool spawned = false;
    hooked->onUpdate = [this, &spawned](Hooked&)
    {
        if (!std::exchange(spawned, true))
            AddRecorder(*SceneObject::Create("new"), "new");
    };
    Step();
    EXPECT_THAT(journal, ElementsAre("new.Awake", "new.OnEnable", "new.Start", "new.LateUpdate"));
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("new.Update", "new.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentWaitsForStartAndSkipsUpdates)
{
    SceneObject* object = SceneObject::Create("a");
    Recorder* recorder = AddRecorder(*object, "a");
    recorder->SetEnabled(false);
    journal.clear();
    Steps(2);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(recorder->IsActiveAndEnabled());

    recorder->SetEnabled(true);
    Step();
    EXPECT_THAT(journal, ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame)
{
    SceneObject* victim = SceneObject::Create("victim");
    AddRecorder(*victim, "v");
    const Ref<SceneObject> victimRef(victim);
    auto* killer = SceneObject::Create("killer")->AddComponent<Hooked>();
    Step();
    journal.clear();

    killer->onUpdate = [victim](Hooked&) { Destroy(victim); };
    Step();
    // Still updated in the frame it was destroyed in, then disabled and destroyed.
    EXPECT_THAT(journal, ElementsAre("v.Update", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"));
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(SceneObject::Find("victim"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDisablesTheWholeTreeBeforeDestroyingIt)
{
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent);
    AddRecorder(*parent, "p");
    AddRecorder(*child, "c");
    const Ref<SceneObject> childRef(child);
    journal.clear();
    DestroyImmediate(parent);
    EXPECT_THAT(journal, ElementsAre("p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, NeverWokenComponentGetsNoDestroyHook)
{
    SceneObject* object = SceneObject::Create("sleeper");
    object->SetActive(false);
    AddRecorder(*object, "s");
    DestroyImmediate(object);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(LifecycleTest, ObjectDestroyedInTheMiddleOfAPassIsSkipped)
{
    auto* first = SceneObject::Create("first")->AddComponent<Hooked>();
    SceneObject* second = SceneObject::Create("second");
    AddRecorder(*second, "s");
    Step();
    journal.clear();
    first->onUpdate = [second](Hooked&) { DestroyImmediate(second); };
    Step();
    EXPECT_THAT(journal, ElementsAre("s.OnDisable", "s.OnDestroy"));
}

TEST_F(LifecycleTest, ComponentThatDestroysItsObjectWhileWakingIsNotReturned)
{
    SceneObject* object = SceneObject::Create("a");
    auto* first = object->AddComponent<Hooked>();
    (void)first;
    struct SelfDestroying : Component
    {
        void Awake() override { DestroyImmediate(&Owner()); }
    };
    const Ref<SceneObject> ref(object);
    EXPECT_EQ(object->AddComponent<SelfDestroying>(), nullptr);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheNextComponentStillUpdates)
{
    auto* failing = SceneObject::Create("failing")->AddComponent<Hooked>();
    failing->onUpdate = [](Hooked&) { throw std::runtime_error("boom"); };
    AddRecorder(*SceneObject::Create("after"), "after");
    Step();
    EXPECT_TRUE(Logged("Exception in Update of engine::testing::(anonymous namespace)::Hooked on \"failing\": boom"));
    EXPECT_THAT(journal, ::testing::Contains("after.Update"));
}

TEST_F(LifecycleTest, RemoveComponentDestroysItAtTheEndOfTheFrame)
{
    SceneObject* object = SceneObject::Create("a");
    AddRecorder(*object, "a");
    Step();
    journal.clear();
    EXPECT_TRUE(object->RemoveComponent<Recorder>());
    EXPECT_NE(object->GetComponent<Recorder>(), nullptr);
    Step();
    EXPECT_THAT(journal, ElementsAre("a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(object->RemoveComponent<Recorder>());
}

TEST_F(LifecycleTest, QuitReachesEveryWokenComponentOnce)
{
    AddRecorder(*SceneObject::Create("a"), "a");
    SceneObject* kept = SceneObject::Create("kept");
    AddRecorder(*kept, "k");
    DontDestroyOnLoad(kept);
    SceneObject* asleep = SceneObject::Create("asleep");
    asleep->SetActive(false);
    AddRecorder(*asleep, "z");
    journal.clear();

    int quitting = 0;
    GetEngine().Quitting.Subscribe([&quitting] { ++quitting; });
    GetEngine().Quit();
    GetEngine().Quit();
    EXPECT_THAT(journal, ::testing::UnorderedElementsAre("a.OnApplicationQuit", "k.OnApplicationQuit"));
    EXPECT_EQ(quitting, 1);
    EXPECT_TRUE(GetEngine().IsQuitRequested());
}

TEST_F(LifecycleTest, EngineShutdownDestroysEverythingWithHooks)
{
    AddRecorder(*SceneObject::Create("a"), "a");
    journal.clear();
    {
        // A second engine while one exists is a broken rule.
        EXPECT_THROW(Engine another, AssertionFailure);
    }
    SceneObject* kept = SceneObject::Create("kept");
    DontDestroyOnLoad(kept);
    AddRecorder(*kept, "k");
    journal.clear();
    // The fixture's engine goes at the end of the test; check the hooks by hand here.
    GetEngine().Scenes().UnloadAll();
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnDestroy", "k.OnDisable", "k.OnDestroy"));
}

/// Updates only while awake; counts its updates.
class Sleeper : public Component
{
  public:
    int updates = 0;
    void Sleep(bool asleep) { SetAsleepIn(LifecycleHook::Update, asleep); }

  protected:
    void Update() override { ++updates; }
};

// A pass walks only the components that do something in it, however many others sit in the
// scene, and keeps them in the order they were added.
TEST_F(LifecycleTest, PassesWalkOnlyComponentsThatWorkInThem)
{
    ComponentRegistry& registry = GetEngine().Components();
    Step();
    const std::size_t updating = registry.PassSize(LifecycleHook::Update);
    const std::size_t late = registry.PassSize(LifecycleHook::LateUpdate);

    // Components with the base's empty hooks, switched-off ones and sleeping ones cost nothing.
    for (int i = 0; i < 50; ++i)
        SceneObject::Create("idle")->AddComponent<Hooked>(); // Update only
    AddRecorder(*SceneObject::Create("off"), "off")->SetEnabled(false);
    auto* sleeper = SceneObject::Create("sleeper")->AddComponent<Sleeper>();
    sleeper->Sleep(true);
    Steps(2);
    EXPECT_EQ(registry.PassSize(LifecycleHook::Update), updating + 50);
    EXPECT_EQ(registry.PassSize(LifecycleHook::LateUpdate), late) << "Hooked leaves the late pass once called";
    EXPECT_EQ(sleeper->updates, 0);

    // Woken or switched on again, each takes its place back from the next pass.
    sleeper->Sleep(false);
    Step();
    EXPECT_EQ(sleeper->updates, 1);
    auto* first = AddRecorder(*SceneObject::Create("first"), "first");
    AddRecorder(*SceneObject::Create("second"), "second");
    Step();
    first->SetEnabled(false);
    first->SetEnabled(true);
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("first.Update", "second.Update", "first.LateUpdate", "second.LateUpdate"))
        << "a component switched off and on keeps its place; one never on stays out";
}

} // namespace
} // namespace engine::testing
