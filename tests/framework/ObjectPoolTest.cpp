/*
 * Drives the object pool through pre-spawning, hand-out, give-back, misuse, bulk clearing and
 * particle-triggered return, inside a running engine fixture. Templates carry a probe component
 * that writes each entity step to a log shared by the fixture, so tests compare exact sequences
 * and not just end states. The fixture registers templates and creates the pool asset but leaves
 * it uninitialized, so tests fill poolDatas first where they want pre-spawned instances, then call
 * Initialize. Logs are cleared just before the step under test to drop setup noise. Destruction is
 * deferred, so a frame is run before checking that an object is dead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "framework/core/BaseMono.h"
#include "framework/object_pooling/PooledObjectId.h"
#include "framework/object_pooling/PooledParticleCallback.h"
#include "framework/object_pooling/Pools.h"
#include "tests/support/Fixture.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using Sorvane::ObjectPooling::Pools;
using testsupport::CallLog;

namespace {

/// Records "<tag>:<Operation>" for the entity steps the pool drives, and the object's name when destroyed.
class PoolProbe : public Sorvane::Core::BaseMono {
public:
    // Both log pointers may stay null, in which case the probe records nothing.
    CallLog* calls = nullptr;
    // Kept apart from the step log so that names of destroyed objects do not disturb the exact
    // step sequences compared by the tests.
    CallLog* destroyed = nullptr;
    std::string tag;

    void DoEnable() override { Record("DoEnable"); }
    void Initialize() override { Record("Initialize"); }
    void CleanUp() override { Record("CleanUp"); }
    void DoDisable() override { Record("DoDisable"); }
    void OnDestroy() override {
        if (destroyed) {
            // Uses the object's current name, not the tag, so a test can rename instances of one
            // template and still tell them apart here.
            destroyed->push_back(GetGameObject().Name());
        }
    }

private:
    void Record(const char* what) {
        if (calls) {
            calls->push_back(tag + ":" + what);
        }
    }
};

class ObjectPoolTest : public testsupport::EngineTest {
protected:
    ObjectPoolTest() {
        // "Coin": an entity on the root and one on an inactive child.
        coin = &Eng().RegisterTemplate("Coin", [this]() -> GameObject& {
            auto& root = GameObject::Create("Coin");
            AddProbe(root, "Coin");
            auto& inner = GameObject::Create("Inner", root.GetTransform());
            // Deactivated before its probe is added, so the child's enable step is never expected
            // in the logs. Its CleanUp and Initialize are, which shows that the pool reaches
            // inactive children too.
            inner.SetActive(false);
            AddProbe(inner, "Inner");
            return root;
        });
        plain = &Eng().RegisterTemplate("Plain", [this]() -> GameObject& {
            auto& root = GameObject::Create("Plain");
            AddProbe(root, "Plain");
            return root;
        });
        pools = &Eng().CreateAsset<Pools>("Pools");
    }

    void AddProbe(GameObject& go, const std::string& tag) {
        auto& probe = go.AddComponent<PoolProbe>();
        // The fields are filled only after AddComponent returns, so a step that ran during
        // AddComponent would find null logs and leave no trace.
        probe.calls = &calls;
        probe.destroyed = &destroyed;
        probe.tag = tag;
    }

    // A missing queue and an empty one both give 0. Tests that care about the difference call
    // FindQueue themselves.
    size_t Waiting(const engine::Template* prefab) const {
        const Pools::Queue* queue = pools->FindQueue(prefab);
        return queue ? queue->size() : 0;
    }
    bool IsWaiting(const engine::Template* prefab, GameObject& obj) const {
        const Pools::Queue* queue = pools->FindQueue(prefab);
        return queue && std::find(queue->begin(), queue->end(), Ref<GameObject>(obj)) != queue->end();
    }
    // Counts instead of just searching, so that an instance listed twice as active would be
    // caught.
    size_t TimesActive(GameObject& obj) const {
        const auto& active = pools->ActivePool();
        return static_cast<size_t>(std::count(active.begin(), active.end(), Ref<GameObject>(obj)));
    }
    // Looks at root objects only, in all loaded scenes, so an object with a parent is never
    // counted.
    int ObjectsNamed(const std::string& name) {
        int n = 0;
        for (engine::Scene* scene : Eng().LoadedScenes()) {
            for (auto& root : scene->RootObjects()) {
                n += root->Name() == name ? 1 : 0;
            }
        }
        return n;
    }

    // Not owned: these point at objects the engine returned by reference.
    engine::Template* coin = nullptr;
    engine::Template* plain = nullptr;
    Pools* pools = nullptr;
    CallLog calls;
    CallLog destroyed;
};

// --- Initialize ---------------------------------------------------------------------------------

class ObjectPoolPreSpawnTest : public ObjectPoolTest, public ::testing::WithParamInterface<int> {};

TEST_P(ObjectPoolPreSpawnTest, InitializeMakesTheContainerAndPreSpawnsOnceThroughTheGiveBackStep) {
    const int preSpawn = GetParam();
    // A negative count must behave like zero: for -1 the expected number is max(-1, 0) = 0, with
    // no queue made.
    const size_t expected = static_cast<size_t>(std::max(preSpawn, 0));
    pools->poolDatas = {{coin, preSpawn}};
    pools->Initialize();

    ASSERT_NE(pools->Container(), nullptr);
    GameObject& container = pools->Container()->GetGameObject();
    EXPECT_EQ(container.Name(), "Pool");
    EXPECT_EQ(container.GetScene(), Eng().KeepAliveScene());
    EXPECT_EQ(Waiting(coin), expected);
    EXPECT_TRUE(pools->ActivePool().empty());
    // A template's queue is made only when one of its instances is first given back.
    ASSERT_EQ(pools->FindQueue(coin) != nullptr, expected > 0);
    // The conditional yields a copy in both cases, which lives as long as the loop. The empty
    // queue avoids dereferencing null when nothing was pre-spawned.
    for (const auto& ref : expected > 0 ? *pools->FindQueue(coin) : Pools::Queue()) {
        EXPECT_FALSE(ref->ActiveSelf());
        EXPECT_EQ(ref->Parent(), &container);
        ASSERT_NE(ref->GetComponent<Sorvane::ObjectPooling::PooledObjectId>(), nullptr);
        EXPECT_EQ(ref->GetComponent<Sorvane::ObjectPooling::PooledObjectId>()->prefab, coin);
    }
    // Each new instance was enabled when made, then cleaned up once (inactive child included) and put away.
    CallLog once{"Coin:DoEnable", "Coin:CleanUp", "Inner:CleanUp", "Coin:DoDisable"};
    CallLog all;
    // One instance must finish all its steps before the next begins: for a count of 3 the log is
    // the same four entries three times over, twelve in all.
    for (size_t i = 0; i < expected; ++i) {
        all.insert(all.end(), once.begin(), once.end());
    }
    EXPECT_EQ(calls, all);

    // With the log emptied, any step caused by a second Initialize would show up. The call must
    // leave the container and the queue as they were.
    calls.clear();
    pools->Initialize();
    EXPECT_EQ(ObjectsNamed("Pool"), 1);
    EXPECT_EQ(pools->Container(), &container.GetTransform());
    EXPECT_EQ(Waiting(coin), expected);
    EXPECT_TRUE(calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, ObjectPoolPreSpawnTest, ::testing::Values(-1, 0, 1, 3));

TEST_F(ObjectPoolTest, ReloadingTheAssetLetsInitializeRunAgain) {
    pools->Initialize();
    EXPECT_TRUE(pools->Initialized());
    Eng().ReloadAsset(*pools);
    EXPECT_FALSE(pools->Initialized());
    pools->Initialize();
    EXPECT_TRUE(pools->Initialized());
    // Reloading resets the initialized state but leaves the first container in place, so the
    // second Initialize adds another one beside it.
    EXPECT_EQ(ObjectsNamed("Pool"), 2);
}

TEST_F(ObjectPoolTest, ContainerAndWaitingInstancesSurviveASceneLoadWhileSpawnedOnesGoWithTheirScene) {
    pools->poolDatas = {{coin, 2}};
    pools->Initialize();
    // Of the two pre-spawned instances one is handed out and one stays queued. Both are held as
    // Ref, because liveness is asked after one of them has been destroyed.
    Ref<GameObject> spawned = pools->Spawn(coin, nullptr, false);
    Ref<GameObject> waiting = pools->FindQueue(coin)->front();

    Eng().RegisterScene("Next", [] {});
    Eng().LoadScene("Next");
    Frames(1);

    EXPECT_NE(pools->Container(), nullptr);
    EXPECT_TRUE(waiting.IsAlive());
    EXPECT_FALSE(spawned.IsAlive());
}

// --- Spawn --------------------------------------------------------------------------------------

/// preSpawn, with a parent.
using SpawnCase = std::tuple<int, bool>;
class ObjectPoolSpawnTest : public ObjectPoolTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(ObjectPoolSpawnTest, SpawnHandsOutTheFrontInstanceOrOneNewOneUnderTheParentOrInTheActiveScene) {
    auto [preSpawn, withParent] = GetParam();
    pools->poolDatas = {{coin, preSpawn}};
    pools->Initialize();
    // Without pre-spawning there is no queue yet, so FindQueue would return null and must not be
    // dereferenced.
    Ref<GameObject> front = preSpawn > 0 ? pools->FindQueue(coin)->front() : Ref<GameObject>();
    GameObject& parent = GameObject::Create("Parent");
    parent.GetTransform().SetPosition({5, 0, 0});
    // Moved after pre-spawning, so waiting instances move along with the container. The parent
    // sits elsewhere, at (5, 0, 0), so a position wrongly taken from the parent would differ from
    // the kept (1, 2, 0).
    pools->Container()->SetPosition({1, 2, 0});

    GameObject& obj = pools->Spawn(coin, withParent ? &parent.GetTransform() : nullptr, false);

    if (preSpawn > 0) {
        EXPECT_EQ(&obj, front.Get());
    } else {
        EXPECT_NE(obj.GetComponent<Sorvane::ObjectPooling::PooledObjectId>(), nullptr);
    }
    EXPECT_EQ(Waiting(coin), static_cast<size_t>(preSpawn > 0 ? preSpawn - 1 : 0));
    // The queue exists even when nothing was pre-spawned, because a new instance passes through
    // the give-back step before it is handed out. That is also why 0 still ends with an empty
    // queue, as 1 does.
    EXPECT_NE(pools->FindQueue(coin), nullptr);
    EXPECT_EQ(TimesActive(obj), 1u);
    EXPECT_EQ(pools->ActivePool().size(), 1u);
    EXPECT_TRUE(obj.ActiveInHierarchy());
    EXPECT_EQ(obj.Parent(), withParent ? &parent : nullptr);
    // Holds without a parent as well: the instance must leave the container's keep-alive scene, or
    // it would outlive the scene it is used in.
    EXPECT_EQ(obj.GetScene(), &Eng().ActiveScene());
    // The world position it had under the container is kept.
    engine::Vector3 expected = preSpawn > 0 ? engine::Vector3{1, 2, 0} : engine::Vector3{0, 0, 0};
    EXPECT_EQ(obj.GetTransform().Position(), expected);
}

INSTANTIATE_TEST_SUITE_P(QueueAndParent, ObjectPoolSpawnTest,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Bool()));

class ObjectPoolInitializeFlagTest : public ObjectPoolTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ObjectPoolInitializeFlagTest, SpawnInitializesEveryEntityInHierarchyOrderAfterEnablingOnlyWhenAsked) {
    const bool initialize = GetParam();
    pools->poolDatas = {{coin, 1}};
    pools->Initialize();
    // Drops the steps logged while pre-spawning, so only those of Spawn remain.
    calls.clear();

    pools->Spawn(coin, nullptr, initialize);

    const CallLog expected =
        initialize ? CallLog{"Coin:DoEnable", "Coin:Initialize", "Inner:Initialize"} : CallLog{"Coin:DoEnable"};
    EXPECT_EQ(calls, expected);
}

INSTANTIATE_TEST_SUITE_P(Flag, ObjectPoolInitializeFlagTest, ::testing::Bool());

TEST_F(ObjectPoolTest, TypedSpawnReturnsTheComponentOfTheHandedOutInstance) {
    pools->Initialize();
    PoolProbe* first = pools->Spawn<PoolProbe>(coin, nullptr, false);
    ASSERT_NE(first, nullptr);
    // The component comes from the root, not from the child, which has a probe of the same type
    // tagged "Inner".
    EXPECT_EQ(first->tag, "Coin");
    // A fresh hand-out is appended to the active list, so the latest one is at the back.
    EXPECT_EQ(&first->GetGameObject(), pools->ActivePool().back().Get());

    PoolProbe* second = pools->Spawn<PoolProbe>(coin, nullptr, false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);

    pools->DeSpawn(first->GetGameObject(), false);
    pools->DeSpawn(second->GetGameObject(), false);
    EXPECT_EQ(pools->Spawn<PoolProbe>(coin, nullptr, false), first); // first in, first out

    // A template without T still hands out its instance.
    EXPECT_EQ(pools->Spawn<engine::ParticleSystem>(coin, nullptr, false), nullptr);
    EXPECT_EQ(pools->ActivePool().size(), 2u);
}

// --- DeSpawn ------------------------------------------------------------------------------------

TEST_F(ObjectPoolTest, DeSpawnCleansUpDeactivatesAndQueuesAtTheBack) {
    pools->poolDatas = {{coin, 1}};
    pools->Initialize();
    // The first call takes the pre-spawned instance and the second has to make a new one.
    GameObject& a = pools->Spawn(coin, nullptr, false);
    GameObject& b = pools->Spawn(coin, nullptr, false);
    calls.clear();

    // Given back in the reverse of hand-out order, so the queue order b, a can only come from the
    // order of the DeSpawn calls.
    pools->DeSpawn(b, false);
    pools->DeSpawn(a, false);

    EXPECT_EQ(calls, (CallLog{"Coin:CleanUp", "Inner:CleanUp", "Coin:DoDisable", "Coin:CleanUp", "Inner:CleanUp",
                              "Coin:DoDisable"}));
    EXPECT_TRUE(pools->ActivePool().empty());
    ASSERT_EQ(Waiting(coin), 2u);
    EXPECT_EQ(pools->FindQueue(coin)->front().Get(), &b);
    EXPECT_EQ(pools->FindQueue(coin)->back().Get(), &a);
    for (GameObject* obj : {&a, &b}) {
        EXPECT_FALSE(obj->ActiveSelf());
        EXPECT_EQ(obj->Parent(), &pools->Container()->GetGameObject());
    }
}

TEST_F(ObjectPoolTest, DeSpawnWithDestroyCleansUpThenDestroysWithoutQueueing) {
    pools->Initialize();
    GameObject& obj = pools->Spawn(coin, nullptr, false);
    Ref<GameObject> ref(obj);
    calls.clear();

    pools->DeSpawn(obj, true);

    // No disable step yet: the object is cleaned up at once, but it is destroyed, and thereby
    // disabled, only when the next frame runs.
    EXPECT_EQ(calls, (CallLog{"Coin:CleanUp", "Inner:CleanUp"}));
    EXPECT_TRUE(pools->ActivePool().empty());
    // The queue was made when the instance was first created, and destroying that instance leaves
    // it there, empty.
    ASSERT_NE(pools->FindQueue(coin), nullptr);
    EXPECT_EQ(Waiting(coin), 0u);
    Frames(1);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(calls.back(), "Coin:DoDisable");
}

struct MisuseCase {
    // Becomes part of the test name, so it must be unique and hold only characters that GoogleTest
    // accepts there.
    const char* name;
    /// Returns the object to give back, after any setup.
    GameObject& (*prepare)(Pools& pools, const engine::Template* prefab);
    // Starts with a space because it is appended to the object's name, as in "Stranger is not a
    // pooled object!".
    const char* suffix;
};

class ObjectPoolMisuseTest : public ObjectPoolTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(ObjectPoolMisuseTest, MisusedDeSpawnLogsTheObjectNameAndChangesNothing) {
    pools->poolDatas = {{coin, 1}};
    pools->Initialize();
    // Setup may itself spawn and give back, so it has to run before the state is recorded and the
    // log cleared.
    GameObject& obj = GetParam().prepare(*pools, coin);
    const bool wasActive = obj.ActiveSelf();
    GameObject* parent = obj.Parent();
    const size_t waiting = Waiting(coin);
    const size_t active = pools->ActivePool().size();
    calls.clear();

    pools->DeSpawn(obj, false);

    EXPECT_TRUE(log.Contains(LogLevel::Error, obj.Name() + GetParam().suffix));
    // Exactly one error also proves that the valid calls made during setup logged none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(obj.ActiveSelf(), wasActive);
    EXPECT_EQ(obj.Parent(), parent);
    EXPECT_EQ(Waiting(coin), waiting);
    EXPECT_EQ(pools->ActivePool().size(), active);
}

INSTANTIATE_TEST_SUITE_P(Cases, ObjectPoolMisuseTest,
                         ::testing::Values(MisuseCase{"MadeWithoutThePool",
                                                      [](Pools&, const engine::Template*) -> GameObject& {
                                                          return GameObject::Create("Stranger");
                                                      },
                                                      " is not a pooled object!"},
                                           MisuseCase{"GivenBackTwice",
                                                      [](Pools& p, const engine::Template* prefab) -> GameObject& {
                                                          // The first give-back is valid and puts the instance
                                                          // back in the queue. Only the second one, made by
                                                          // the test, is the misuse.
                                                          GameObject& obj = p.Spawn(prefab, nullptr, false);
                                                          p.DeSpawn(obj, false);
                                                          return obj;
                                                      },
                                                      " is not in active pool!"},
                                           MisuseCase{"StillWaiting",
                                                      [](Pools& p, const engine::Template* prefab) -> GameObject& {
                                                          // Relies on the test pre-spawning one instance;
                                                          // otherwise there would be no queue to read from.
                                                          return *p.FindQueue(prefab)->front();
                                                      },
                                                      " is not in active pool!"}),
                         [](const ::testing::TestParamInfo<MisuseCase>& info) { return std::string(info.param.name); });

// --- DespawnAll and DestroyAll ------------------------------------------------------------------

TEST_F(ObjectPoolTest, DespawnAllThenDestroyAllLeavesOnlyDeadEntriesAndNoQueues) {
    // The plain template comes first, so its queue is made first. This order decides the
    // destruction order checked at the end.
    pools->poolDatas = {{plain, 1}, {coin, 1}};
    pools->Initialize();
    pools->FindQueue(plain)->front()->SetName("P0");
    pools->FindQueue(coin)->front()->SetName("C0");
    GameObject& holder = GameObject::Create("Holder");
    GameObject& gone = pools->Spawn(coin, &holder.GetTransform(), false); // C0
    Ref<GameObject> goneRef(gone);
    GameObject& c1 = pools->Spawn(coin, nullptr, false);
    c1.SetName("C1");
    GameObject& p1 = pools->Spawn(plain, nullptr, false); // P0
    GameObject& p2 = pools->Spawn(plain, nullptr, false);
    p2.SetName("P2");
    // Destroying the parent takes the spawned child with it behind the pool's back, which leaves a
    // dead entry in the active list.
    engine::Destroy(holder);
    Frames(1);
    ASSERT_FALSE(goneRef.IsAlive());
    // Removes the entry written when C0 went down with its parent, leaving only what DestroyAll
    // causes.
    destroyed.clear();

    // The active list is C0 (dead), C1, P0, P2. Walking it in order queues C1 for the coin
    // template, then P0 and P2 for the plain one.
    pools->DespawnAll();
    // Given back in hand-out order; the destroyed instance is skipped and stays listed.
    ASSERT_EQ(Waiting(coin), 1u);
    EXPECT_EQ(pools->FindQueue(coin)->front().Get(), &c1);
    ASSERT_EQ(Waiting(plain), 2u);
    EXPECT_EQ(pools->FindQueue(plain)->front().Get(), &p1);
    ASSERT_EQ(pools->ActivePool().size(), 1u);
    // A Ref to a destroyed object still compares equal to another Ref to the same object, so the
    // dead entry can be identified.
    EXPECT_EQ(pools->ActivePool().front(), goneRef);

    pools->DestroyAll();
    // The queues are gone at once, while the instances themselves are destroyed only in the frame
    // that follows.
    EXPECT_TRUE(pools->WaitPool().empty());
    EXPECT_EQ(pools->FindQueue(coin), nullptr);
    Frames(1);
    // Queues in the order their templates were first seen, each front to back.
    EXPECT_EQ(destroyed, (CallLog{"P0", "P2", "C1"}));
    ASSERT_EQ(pools->ActivePool().size(), 1u);
    EXPECT_FALSE(pools->ActivePool().front().IsAlive());
    EXPECT_NE(pools->Container(), nullptr);

    // Still initialised: nothing is pre-spawned again, and a spawn makes a new instance on demand.
    pools->Initialize();
    EXPECT_EQ(Waiting(coin), 0u);
    GameObject& fresh = pools->Spawn(coin, nullptr, false);
    EXPECT_EQ(TimesActive(fresh), 1u);
}

// --- Particle give-back -------------------------------------------------------------------------

TEST_F(ObjectPoolTest, ParticleObjectIsGivenBackOneFrameAfterItsParticlesStop) {
    engine::Template& spark = Eng().RegisterTemplate("Spark", [this]() -> GameObject& {
        auto& root = GameObject::Create("Spark");
        auto& particles = root.AddComponent<engine::ParticleSystem>();
        particles.SetDuration(0.05f);
        // A looping system would not end by itself, and the wait below would run out.
        particles.SetLoop(false);
        // Needed so that the callback component is told when the particles stop; that notice is
        // what starts the give-back.
        particles.SetStopAction(engine::ParticleStopAction::Callback);
        root.AddComponent<Sorvane::ObjectPooling::PooledParticleCallback>().pools = pools;
        return root;
    });
    pools->Initialize();
    GameObject& obj = pools->Spawn(&spark, nullptr, false);
    auto* particles = obj.GetComponent<engine::ParticleSystem>();
    // No explicit play call is made: being handed out is enough to start the particles.
    ASSERT_TRUE(particles->IsPlaying());

    int frames = 0;
    // The cap of 60 frames turns a system that never stops into a failed assertion instead of an
    // endless loop.
    while (particles->IsPlaying() && frames < 60) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(particles->IsPlaying());
    // In the frame where the particles stop, the object is still active and listed. The give-back
    // comes one frame later.
    EXPECT_TRUE(obj.ActiveSelf());
    EXPECT_EQ(TimesActive(obj), 1u);

    Frames(1);
    EXPECT_FALSE(obj.ActiveSelf());
    EXPECT_TRUE(IsWaiting(&spark, obj));
    EXPECT_TRUE(pools->ActivePool().empty());
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0u);

    // Handed out again, it plays again and comes back again.
    pools->Spawn(&spark, nullptr, false);
    EXPECT_TRUE(particles->IsPlaying());
    // The same number of frames as the first run needed, plus one for the delayed give-back: 4
    // frames of play would mean 5 here. It counts on both runs lasting equally long.
    Frames(frames + 1);
    EXPECT_TRUE(IsWaiting(&spark, obj));
}

} // namespace
