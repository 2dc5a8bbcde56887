#include <gtest/gtest.h>

#include <string>

#include "framework/pattern/MonoSingleton.h"
#include "framework/pattern/Singleton.h"
#include "tests/support/Fixture.h"

using engine::GameObject;
using engine::Ref;

// A named namespace: the temporary object's name carries the full dotted type name.
namespace SingletonSamples {

/// Uses the base creation step; counts its enables.
class Controller : public Root::Scripts::Pattern::MonoSingleton<Controller> {
public:
    int enables = 0;
    void DoEnable() override { ++enables; }
};

/// Replaces the creation step without calling the base one, so it never registers itself.
class Unregistered : public Root::Scripts::Pattern::MonoSingleton<Unregistered> {
protected:
    void OnCreate() override {}
};

/// Reads Instance while it is being disabled, as a component torn down at quit might.
class LateReader : public engine::Behaviour {
public:
    Controller** seen = nullptr;
    void OnDisable() override { *seen = Controller::Instance(); }
};

class Switches : public Singleton<Switches> {
public:
    inline static int inits = 0;
    void Init() override { ++inits; }
};

} // namespace SingletonSamples

namespace {

using SingletonSamples::Controller;
using SingletonSamples::Switches;
using SingletonSamples::Unregistered;

class SingletonTest : public testsupport::EngineTest {
protected:
    SingletonTest() { Switches::inits = 0; }

    template <class T> size_t Count() { return Eng().FindObjectsOfType<T>(true).size(); }
};

TEST_F(SingletonTest, TheFirstCreatedIsTheInstanceAndADuplicateDestroysItsObjectInsideItsCreation) {
    auto& first = GameObject::Create("First").AddComponent<Controller>();
    GameObject& second = GameObject::Create("Second");
    Ref<GameObject> secondRef(second);
    auto& duplicate = second.AddComponent<Controller>();
    EXPECT_FALSE(secondRef.IsAlive());
    EXPECT_EQ(Controller::Instance(), &first);
    EXPECT_EQ(first.enables, 1);
    (void)duplicate; // destroyed before its enable sequence could run
    EXPECT_EQ(Count<Controller>(), 1u);
}

// A singleton first asked for by a component of the scene being replaced lives on in the next scene.
TEST_F(SingletonTest, AnInstanceMadeFromADestroyCallbackDuringASceneChangeWorksInTheNextScene) {
    struct Asker : engine::Behaviour {
        Ref<Controller>* got = nullptr;
        void OnDestroy() override { *got = Controller::Instance(); }
    };
    Ref<Controller> asked;
    Eng().RegisterScene("Old", [&] { GameObject::Create("asker").AddComponent<Asker>().got = &asked; });
    Eng().RegisterScene("New", [] { GameObject::Create("other"); });
    Eng().LoadScene("Old");
    Frames(1);
    Eng().LoadScene("New");
    Frames(2);
    ASSERT_TRUE(asked); // the one handed out during the teardown
    Controller* made = Controller::Instance();
    EXPECT_EQ(made, asked.Get());
    EXPECT_EQ(made->GetGameObject().GetScene(), &Eng().ActiveScene());
    EXPECT_TRUE(made->IsActiveAndEnabled());
    EXPECT_EQ(made->enables, 1);
    EXPECT_EQ(Count<Controller>(), 1u);
}

TEST_F(SingletonTest, InstanceMakesOneTemporaryObjectNamedWithTheFullTypeName) {
    Controller* made = Controller::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().Name(), "Temp Instance of SingletonSamples.Controller");
    EXPECT_EQ(made->enables, 1);
    EXPECT_EQ(Controller::Instance(), made);
    EXPECT_EQ(Count<Controller>(), 1u);
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedTheNextCallFindsAnotherActiveOne) {
    auto& placed = GameObject::Create("Placed").AddComponent<Unregistered>();
    EXPECT_EQ(Unregistered::Instance(), &placed);
    engine::DestroyImmediate(&placed.GetGameObject());
    GameObject& inactive = GameObject::Create("Inactive");
    inactive.AddComponent<Unregistered>();
    inactive.SetActive(false);
    auto& active = GameObject::Create("Active").AddComponent<Unregistered>();
    EXPECT_EQ(Unregistered::Instance(), &active);
}

TEST_F(SingletonTest, WithOnlyAnInactiveInstanceLeftATemporaryOneIsMade) {
    auto& first = GameObject::Create("First").AddComponent<Controller>();
    GameObject& inactive = GameObject::Create("Inactive");
    inactive.SetActive(false);
    inactive.AddComponent<Controller>(); // created only on activation, so not a duplicate yet
    engine::DestroyImmediate(&first.GetGameObject());

    Controller* made = Controller::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().Name(), "Temp Instance of SingletonSamples.Controller");
    EXPECT_EQ(Count<Controller>(), 2u);
}

TEST_F(SingletonTest, TheDestructionStepForgetsOnlyTheRegisteredInstance) {
    auto& first = GameObject::Create("First").AddComponent<Controller>();
    GameObject& late = GameObject::Create("Late");
    late.SetActive(false);
    late.AddComponent<Controller>();
    engine::DestroyImmediate(&first.GetGameObject());
    late.SetActive(true); // its creation now finds nobody registered
    Controller* registered = late.GetComponent<Controller>();
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(Controller::Instance(), registered);
}

TEST_F(SingletonTest, AfterTheQuitStepInstanceIsNoneEvenWithTheObjectAlive) {
    auto& first = GameObject::Create("First").AddComponent<Controller>();
    static_cast<engine::Behaviour&>(first).OnApplicationQuit();
    EXPECT_TRUE(Ref<Controller>(first).IsAlive());
    EXPECT_EQ(Controller::Instance(), nullptr);
    EXPECT_EQ(Count<Controller>(), 1u); // neither found nor made
}

TEST_F(SingletonTest, DuringTheQuitTeardownInstanceMakesNothing) {
    Controller* seen = reinterpret_cast<Controller*>(1);
    GameObject::Create("Reader").AddComponent<SingletonSamples::LateReader>().seen = &seen;
    Eng().Quit();
    EXPECT_EQ(seen, nullptr);
}

TEST_F(SingletonTest, PlainSingletonInitsOnceAndADuplicateGoesAtTheEndOfTheFrame) {
    auto& first = GameObject::Create("First").AddComponent<Switches>();
    GameObject& second = GameObject::Create("Second");
    second.AddComponent<Switches>();
    Ref<GameObject> secondRef(second);
    EXPECT_TRUE(secondRef.IsAlive());
    EXPECT_EQ(Switches::Instance.Get(), &first);
    Frames(1);
    EXPECT_FALSE(secondRef.IsAlive());
    EXPECT_EQ(Switches::inits, 1);
    EXPECT_EQ(Switches::Instance.Get(), &first);

    engine::DestroyImmediate(&first.GetGameObject());
    EXPECT_FALSE(Switches::Instance.IsAlive());
    EXPECT_EQ(Switches::Instance.Get(), nullptr);
}

} // namespace
