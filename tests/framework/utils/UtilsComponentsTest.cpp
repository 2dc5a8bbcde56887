/*
 * Checks small helpers built on engine objects, among them delayed calls, component look-up,
 * bounds, transform copying, mirroring, awaiting a web request and finding fields by type. Tests
 * build a few game objects, call a helper and read the state back from the engine. The timed ones
 * step the engine with Frames and compare counters before and after, which pins down the frame in
 * which a callback runs. Callbacks capture those local counters by reference, so their routines
 * have to finish or lose their owner before the test body ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/WebClient.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "framework/utils/Bounds.h"
#include "framework/utils/ComponentExtension.h"
#include "framework/utils/FlipXExtension.h"
#include "framework/utils/HingeJoint.h"
#include "framework/utils/IRenderer.h"
#include "framework/utils/LayerMaskExtension.h"
#include "framework/utils/NavigationAgent.h"
#include "framework/utils/NavmeshExtension.h"
#include "framework/utils/ParticleExtension.h"
#include "framework/utils/ReflectionUtils.h"
#include "framework/utils/SceneObjectExtension.h"
#include "framework/utils/StoreUtils.h"
#include "framework/utils/TransformExtensions.h"
#include "framework/utils/WebRequestExtensions.h"
#include "framework/utils/WheelJoint.h"
#include "tests/framework/utils/NearVector.h"
#include "tests/support/Fixture.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using namespace Sorvane::Utils;
using utilstest::NearQuat;
using utilstest::NearVec;

namespace {

class UtilsComponentsTest : public testsupport::EngineTest {
protected:
    // Delays are started on a component, so the tests need an object that carries one as the
    // owner.
    testsupport::Probe& MakeProbe(const std::string& name = "Owner") {
        return GameObject::Create(name).AddComponent<testsupport::Probe>();
    }
};

// --- Delays ----------------------------------------------------------------------------------------------

TEST_F(UtilsComponentsTest, DelayInSecondsWaitsOnScaledOrRealTime) {
    auto& owner = MakeProbe();
    int scaled = 0, real = 0;
    ComponentExtension::Delay(owner, 0.5f, false, [&] { ++scaled; });
    ComponentExtension::Delay(owner, 0.5f, true, [&] { ++real; });
    Frames(24); // 0.4 s
    EXPECT_EQ(scaled + real, 0);
    // The total is now 32 frames, about 0.53 s at 60 frames a second, just past the delay of 0.5
    // s.
    Frames(8);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);

    Eng().SetTimeScale(0);
    ComponentExtension::Delay(owner, 0.5f, false, [&] { ++scaled; });
    ComponentExtension::Delay(owner, 0.5f, true, [&] { ++real; });
    // Forty frames are about 0.67 s of real time, enough for the second delay but not for the one
    // on scaled time.
    Frames(40);
    EXPECT_EQ(scaled, 1) << "scaled time stands still at time scale 0";
    EXPECT_EQ(real, 2);
}

TEST_F(UtilsComponentsTest, DelayInFramesCountsFramesAndZeroCallsAtOnce) {
    auto& owner = MakeProbe();
    int calls = 0;
    ComponentExtension::Delay(owner, 3, [&] { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    // No Frames call follows, so the callback must have run before Delay returned.
    ComponentExtension::Delay(owner, 0, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(UtilsComponentsTest, WaitUntilCallsBackTheFrameAfterTheConditionHolds) {
    auto& owner = MakeProbe();
    bool ready = false;
    int calls = 0;
    ComponentExtension::WaitUntil(owner, [&] { return ready; }, [&] { ++calls; });
    Frames(5);
    EXPECT_EQ(calls, 0);
    ready = true;
    Frames(1);
    EXPECT_EQ(calls, 1);
    // The condition still holds in these frames, but the wait has ended and must not call back
    // again.
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilsComponentsTest, DelaysWithoutACallbackEndQuietlyAndDelaysOfADestroyedOwnerNeverCall) {
    auto& owner = MakeProbe();
    // The empty callback must be tolerated: the routine ends after its one frame without trying to
    // call it.
    auto handle = ComponentExtension::Delay(owner, 1, {});
    Frames(2);
    EXPECT_FALSE(Eng().IsRoutineRunning(handle.id));

    auto& doomed = MakeProbe("Doomed");
    int calls = 0;
    ComponentExtension::Delay(doomed, 0.1f, false, [&] { ++calls; });
    // The condition already holds, yet the count must stay 0. WaitUntil therefore does not call
    // back at once, and the owner is gone before the next frame.
    ComponentExtension::WaitUntil(doomed, [] { return true; }, [&] { ++calls; });
    engine::DestroyImmediate(doomed.GetGameObject());
    Frames(30);
    EXPECT_EQ(calls, 0);
    // The callbacks must be dropped without an exception being logged, not merely fail to run.
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

// --- Component look-up and bounds ------------------------------------------------------------------------

TEST_F(UtilsComponentsTest, GetComponentNoAllocFindsTheFirstComponentOfTheTypeOrOfASubclass) {
    auto& go = GameObject::Create("Thing");
    // The order of adding matters below. The camera comes first, so the look-up for Behaviour, a
    // base class of both camera and probe, has to return the camera.
    auto& cam = go.AddComponent<engine::Camera>();
    auto& first = go.AddComponent<testsupport::Probe>();
    go.AddComponent<testsupport::EarlyProbe>();
    EXPECT_EQ(SceneObjectExtension::GetComponentNoAlloc<testsupport::Probe>(go), &first);
    EXPECT_EQ(SceneObjectExtension::GetComponentNoAlloc<engine::Behaviour>(go), &cam);
    // The same look-up with the type passed as a run-time value. The transform counts as a
    // component too.
    EXPECT_EQ(SceneObjectExtension::GetComponentNoAlloc(go, SceneObjectExtension::ComponentType::Of<engine::Transform>()),
              &go.GetTransform());
    EXPECT_EQ(SceneObjectExtension::GetComponentNoAlloc<engine::ParticleSystem>(go), nullptr);
    // The shared list is empty again: a later look-up does not see the earlier hits.
    auto& other = GameObject::Create("Other");
    EXPECT_EQ(SceneObjectExtension::GetComponentNoAlloc<testsupport::Probe>(other), nullptr);
}

/// A drawing component with fixed world bounds.
class BoxRenderer : public engine::Component, public IRenderer {
public:
    BoxRenderer(Bounds b, bool particles) : bounds(b), particles_(particles) {}
    Bounds GetBounds() const override { return bounds; }
    bool IsParticleRenderer() const override { return particles_; }
    Bounds bounds;

private:
    bool particles_;
};

TEST_F(UtilsComponentsTest, GetBoundsJoinsTheRenderersOfTheObjectAndItsActiveChildrenButNotParticles) {
    auto& root = GameObject::Create("Root");
    // Bounds takes a centre and a full size, so this box runs from 9 to 11 on each axis.
    root.AddComponent<BoxRenderer>(Bounds({10, 10, 10}, {2, 2, 2}), false);
    auto& child = GameObject::Create("Child", root.GetTransform());
    // Spans 13 to 15 in x and 8 to 12 in y, which sets the maximum in x and both limits in y of
    // the union.
    child.AddComponent<BoxRenderer>(Bounds({14, 10, 10}, {2, 4, 2}), false);
    // Placed far out on the negative side: if particles counted, the minimum in x would drop to
    // -50.5.
    child.AddComponent<BoxRenderer>(Bounds({-50, 0, 0}, {1, 1, 1}), true);
    auto& hidden = GameObject::Create("Hidden", root.GetTransform());
    hidden.AddComponent<BoxRenderer>(Bounds({100, 0, 0}, {1, 1, 1}), false);
    // An inactive child is left out; otherwise its box at x = 100 would stretch the maximum.
    hidden.SetActive(false);

    const Bounds b = TransformExtensions::GetBounds(root.GetTransform());
    // The union starts at the first renderer, not at the origin.
    EXPECT_TRUE(NearVec(b.Min(), {9, 8, 9}));
    EXPECT_TRUE(NearVec(b.Max(), {15, 12, 11}));

    auto& empty = GameObject::Create("Empty");
    // With no renderer to start from, the result is a box of zero size at the origin.
    const Bounds none = TransformExtensions::GetBounds(empty.GetTransform());
    EXPECT_TRUE(NearVec(none.center, {}));
    EXPECT_TRUE(NearVec(none.Size(), {}));
}

// --- Transforms ------------------------------------------------------------------------------------------

TEST_F(UtilsComponentsTest, ResetLocalAndCopyTouchOnlyWhatTheyAreAskedFor) {
    auto& parent = GameObject::Create("Parent");
    // The scaled parent makes local and world values differ, so the test can tell which one is
    // copied. The local position (1, 2, 3) is (2, 4, 6) in the world, and the local scale 3 is 6.
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& source = GameObject::Create("Source", parent.GetTransform());
    source.GetTransform().SetLocalPosition({1, 2, 3});
    source.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    source.GetTransform().SetLocalScale({3, 3, 3});

    struct CopyCase {
        bool position, rotation, scale, lossy;
    };
    // Each part is switched on alone to show that the others stay as they were. The lossy flag
    // selects the world scale of the source, 6, in place of its local scale, 3.
    for (CopyCase c : {CopyCase{true, false, false, false}, CopyCase{false, true, false, false},
                       CopyCase{false, false, true, false}, CopyCase{false, false, true, true}}) {
        auto& t = GameObject::Create("Copy").GetTransform();
        // A starting position that no copy would produce, so an untouched position is
        // recognisable.
        t.SetPosition({-1, -1, -1});
        TransformExtensions::Copy(t, source.GetTransform(), c.position, c.rotation, c.scale, c.lossy);
        EXPECT_TRUE(NearVec(t.Position(), c.position ? Vector3{2, 4, 6} : Vector3{-1, -1, -1}));
        EXPECT_TRUE(NearQuat(t.Rotation(), c.rotation ? Quaternion::Euler(0, 90, 0) : Quaternion::identity()));
        EXPECT_TRUE(NearVec(t.LocalScale(), !c.scale ? Vector3::one() : c.lossy ? Vector3{6, 6, 6} : Vector3{3, 3, 3}));
    }

    // Position and rotation are reset, but the local scale of 3 is kept.
    TransformExtensions::ResetLocal(source.GetTransform());
    EXPECT_TRUE(NearVec(source.GetTransform().LocalPosition(), {}));
    EXPECT_TRUE(NearQuat(source.GetTransform().LocalRotation(), Quaternion::identity()));
    EXPECT_TRUE(NearVec(source.GetTransform().LocalScale(), {3, 3, 3}));
    EXPECT_TRUE(NearVec(Vector3(TransformExtensions::position2D(source.GetTransform())), {}));
}

TEST_F(UtilsComponentsTest, DORotateQuaternionXZTurnsToFaceThePointOnTheGroundPlaneAndIsOwnedByTheTransform) {
    auto& t = GameObject::Create("Turner").GetTransform();
    t.SetPosition({1, 0, 1});
    // The height of the target is ignored. From (1, 0, 1) to (3, 7, 1) the direction on the ground
    // is +X, a quarter turn from the initial +Z.
    engine::Tween tween = TransformExtensions::DORotateQuaternionXZ(t, {3, 7, 1}, 0.5f);
    EXPECT_TRUE(tween.IsActive());
    // About 0.2 s into a turn of 0.5 s, so the transform must face neither the start nor the end
    // direction.
    Frames(12);
    const Vector3 halfway = t.Rotation() * Vector3::forward();
    EXPECT_FALSE(NearVec(halfway, {0, 0, 1}, 1e-2f));
    EXPECT_FALSE(NearVec(halfway, {1, 0, 0}, 1e-2f));
    Frames(30);
    EXPECT_TRUE(NearVec(t.Rotation() * Vector3::forward(), {1, 0, 0}, 1e-3f));
    EXPECT_FALSE(tween.IsActive());

    auto& other = GameObject::Create("Other").GetTransform();
    TransformExtensions::DORotateQuaternionXZ(other, {5, 0, 0}, 0.5f);
    // Killing by transform finds exactly one tween, which shows that the turn is registered under
    // the transform. The frames that follow must then leave the rotation untouched.
    EXPECT_EQ(engine::Tweens::Kill(other), 1);
    Frames(40);
    EXPECT_TRUE(NearQuat(other.Rotation(), Quaternion::identity()));
}

TEST_F(UtilsComponentsTest, FlipXMirrorsCollidersJointsAndTransforms) {
    auto& go = GameObject::Create("Flip");
    auto& poly = go.AddComponent<engine::PolygonCollider2D>();
    poly.SetPathCount(2);
    // Two paths of different length show that each one is mirrored, not just the first. Only x
    // changes sign and the order of the points stays.
    poly.SetPath(0, {{1, 0}, {2, 1}, {-3, 2}});
    poly.SetPath(1, {{4, 4}});
    FlipXExtension::FlipX(poly);
    EXPECT_EQ(poly.GetPath(0), (std::vector<Vector2>{{-1, 0}, {-2, 1}, {3, 2}}));
    EXPECT_EQ(poly.GetPath(1), (std::vector<Vector2>{{-4, 4}}));

    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetOffset({1.5f, -2});
    FlipXExtension::FlipX(box);
    EXPECT_EQ(box.Offset(), Vector2(-1.5f, -2));

    // For joints the mirrored quantity is the motor speed, because a mirrored motor turns the
    // other way.
    HingeJoint hinge{120};
    WheelJoint wheel{-30};
    FlipXExtension::FlipX(hinge);
    FlipXExtension::FlipX(wheel);
    EXPECT_EQ(hinge.motorSpeed, -120);
    EXPECT_EQ(wheel.motorSpeed, 30);

    engine::Transform& t = go.GetTransform();
    t.SetLocalPosition({2, 3, 4});
    t.SetLocalRotation(Quaternion::Euler(0, 0, 30));
    // Mirroring a transform negates the local x position and reverses the turn about z, so 30
    // degrees become -30.
    FlipXExtension::FlipX(t);
    EXPECT_TRUE(NearVec(t.LocalPosition(), {-2, 3, 4}));
    EXPECT_TRUE(NearQuat(t.LocalRotation(), Quaternion::Euler(0, 0, -30)));
    // Mirroring twice gives the original back.
    FlipXExtension::FlipX(t);
    EXPECT_TRUE(NearQuat(t.LocalRotation(), Quaternion::Euler(0, 0, 30)));
}

// --- Small queries ---------------------------------------------------------------------------------------

TEST_F(UtilsComponentsTest, ParticleSortingOrderMovesTheWholeActiveEffect) {
    auto& root = GameObject::Create("Effect");
    auto& a = root.AddComponent<engine::ParticleSystem>();
    a.SetSortingOrder(2);
    auto& b = GameObject::Create("Spark", root.GetTransform()).AddComponent<engine::ParticleSystem>();
    b.SetSortingOrder(-5);
    auto& off = GameObject::Create("Off", root.GetTransform());
    off.SetActive(false);
    auto& c = off.AddComponent<engine::ParticleSystem>();
    c.SetSortingOrder(1);
    // The value is added to each order and does not replace it, so the layering inside the effect
    // survives: 2 becomes 12 and -5 becomes 5. The system on the inactive child keeps its 1.
    ParticleExtension::SetSortingOrder(a, 10);
    EXPECT_EQ(a.SortingOrder(), 12);
    EXPECT_EQ(b.SortingOrder(), 5);
    EXPECT_EQ(c.SortingOrder(), 1);
    ParticleExtension::SetStopAction(b, engine::ParticleStopAction::Destroy);
    EXPECT_EQ(b.StopAction(), engine::ParticleStopAction::Destroy);
}

TEST_F(UtilsComponentsTest, ToGameObjectLayerIsTheHighestBitOfTheMask) {
    // Only the highest set bit counts: 0b1100 has bits 2 and 3 and gives 3. Negative masks have
    // the sign bit set and give 31, and an empty mask gives -1.
    const std::pair<int32_t, int> cases[] = {{1, 0},  {2, 1},   {256, 8}, {0b1100, 3}, {0x7FFFFFFF, 30},
                                             {0x40000000, 30}, {std::numeric_limits<int32_t>::min(), 31},
                                             {-1, 31}, {0, -1}};
    for (auto [mask, layer] : cases) {
        EXPECT_EQ(LayerMaskExtension::ToGameObjectLayer(mask), layer) << mask;
    }
}

TEST_F(UtilsComponentsTest, AnAgentReachesItsDestinationWithinStoppingDistancePlusThreshold) {
    // The limit is 1.0 + 0.5 and must be undercut: 1.4 counts as arrived, 1.5 does not. These sums
    // are exact in binary, so rounding does not blur the boundary. With the first field true the
    // answer is no, even at distance 0.
    EXPECT_TRUE(NavmeshExtension::IsReachDestination({false, 1.4f, 1.0f}, 0.5f));
    EXPECT_FALSE(NavmeshExtension::IsReachDestination({false, 1.5f, 1.0f}, 0.5f));
    EXPECT_FALSE(NavmeshExtension::IsReachDestination({true, 0.0f, 1.0f}, 0.5f));
}

TEST_F(UtilsComponentsTest, OpenStoreWritesTheStoreAddressOfTheApplication) {
    Eng().GetAppInfo().SetIdentifier("com.example.dressup");
    StoreUtils::OpenStore();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "market://details?id=com.example.dressup"));
}

// --- Web awaiter -----------------------------------------------------------------------------------------

class WebWaiter : public engine::Behaviour {
public:
    int resumed = 0;
    // The request is taken by value, so the coroutine frame owns it. A reference could dangle once
    // the routine is suspended and the caller has gone on.
    engine::Routine Wait(std::shared_ptr<engine::WebRequest> request) {
        co_await WebRequestExtensions::GetAwaiter(std::move(request));
        ++resumed;
    }
};

class WebAwaiterTest : public UtilsComponentsTest {
protected:
    /// An offline client: requests fail at the next poll without touching the network.
    std::shared_ptr<engine::WebRequest> Request() {
        // The client must be offline before the request is made, so that it ends quickly and the
        // same way on each machine.
        engine::WebClient::Current().SetOffline(true);
        return engine::WebClient::Current().Get("http://127.0.0.1:9/picture");
    }
};

TEST_F(WebAwaiterTest, TheStoredContinuationRunsOnceWhenTheRequestIsDoneEvenAfterTheAwaiterIsGone) {
    auto request = Request();
    int calls = 0;
    {
        // The inner block destroys the awaiter while the request is still running, so the
        // continuation has to be kept alive by something other than the awaiter.
        WebRequestAwaiter awaiter = WebRequestExtensions::GetAwaiter(request);
        EXPECT_FALSE(awaiter.IsCompleted());
        awaiter.OnCompleted([&] { ++calls; });
        EXPECT_EQ(calls, 0);
    }
    Frames(1);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(calls, 1);
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(WebAwaiterTest, AContinuationGivenAfterCompletionRunsAtOnceAndAReplacedOneNever) {
    auto request = Request();
    WebRequestAwaiter awaiter(request);
    int first = 0, second = 0, late = 0;
    awaiter.OnCompleted([&] { ++first; });
    // There is room for one continuation: the second takes the place of the first, which is then
    // never called.
    awaiter.OnCompleted([&] { ++second; });
    Frames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(awaiter.IsCompleted());
    // Nothing is left to wait for, so the continuation runs inside this call, with no frame in
    // between.
    awaiter.OnCompleted([&] { ++late; });
    EXPECT_EQ(late, 1);
}

TEST_F(WebAwaiterTest, ARoutineAwaitingTheRequestResumesWhenItIsDone) {
    auto& waiter = GameObject::Create("Waiter").AddComponent<WebWaiter>();
    auto request = Request();
    // The routine runs up to the await and is suspended there, so the counter stays at 0 until the
    // request is done.
    waiter.StartRoutine(waiter.Wait(request));
    EXPECT_EQ(waiter.resumed, 0);
    Frames(3);
    EXPECT_EQ(waiter.resumed, 1);
    // Already done: no wait at all.
    waiter.StartRoutine(waiter.Wait(request));
    // No Frames call comes before this check, so StartRoutine itself ran the routine to its end.
    EXPECT_EQ(waiter.resumed, 2);
}

// --- Reflection ------------------------------------------------------------------------------------------

struct Animal {
    virtual ~Animal() = default;
};
struct Cat : Animal {};
struct Lion : Cat {};

TEST_F(UtilsComponentsTest, GetFieldRecursiveSearchesTheTypeThenItsBasesWithTheFlagsItIsGiven) {
    using F = BindingFlags;
    // C++ has no built-in list of fields, so the test declares them by hand for types that are
    // empty. The second template argument names the base, giving the chain Lion, Cat, Animal that
    // the search climbs.
    ReflectionUtils::DeclareType<Animal>({{"name", typeid(void), F::Public | F::Instance},
                                          {"secret", typeid(void), F::NonPublic | F::Instance},
                                          {"count", typeid(void), F::Public | F::Static}});
    ReflectionUtils::DeclareType<Cat, Animal>({{"name", typeid(void), F::NonPublic | F::Instance}});
    ReflectionUtils::DeclareType<Lion, Cat>({{"mane", typeid(void), F::Public | F::Instance}});

    struct Case {
        const char* field;
        BindingFlags flags;
        // Null means that no field should be found. A pointer is used because type_info cannot be
        // copied; the objects behind typeid live until the program ends.
        const std::type_info* declaredBy;
    };
    // The nearest type with a field that fits the flags wins. "name" is non-public in Cat and
    // public in Animal: asked for public only, the search passes Cat and ends at Animal; with
    // non-public allowed it stops at Cat. Visibility alone is not enough: "mane" with Public but
    // neither Instance nor Static finds nothing.
    const Case cases[] = {
        {"mane", F::Public | F::Instance, &typeid(Lion)},
        {"secret", F::NonPublic | F::Instance, &typeid(Animal)},
        {"secret", F::Public | F::Instance, nullptr},
        {"name", F::Public | F::Instance, &typeid(Animal)},
        {"name", F::NonPublic | F::Instance, &typeid(Cat)},
        {"name", F::Public | F::NonPublic | F::Instance, &typeid(Cat)},
        {"count", F::Public | F::Static, &typeid(Animal)},
        {"count", F::Public | F::Instance, nullptr},
        {"mane", F::Public, nullptr},
        {"tail", F::Public | F::NonPublic | F::Instance | F::Static, nullptr},
    };
    for (const Case& c : cases) {
        const FieldInfo* f = ReflectionUtils::GetFieldRecursive(typeid(Lion), c.field, c.flags);
        if (!c.declaredBy) {
            EXPECT_EQ(f, nullptr) << c.field;
            continue;
        }
        // A fatal assertion, because the next lines dereference the pointer.
        ASSERT_NE(f, nullptr) << c.field;
        EXPECT_EQ(f->Name, c.field);
        EXPECT_EQ(f->DeclaringType, std::type_index(*c.declaredBy)) << c.field;
    }
    // A type that was not declared gives null as well.
    EXPECT_EQ(ReflectionUtils::GetFieldRecursive(typeid(int), "name", F::Public | F::Instance), nullptr);
}

} // namespace
