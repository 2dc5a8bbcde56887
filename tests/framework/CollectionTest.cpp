/*
 * Exercises the list behaviour of collections created as engine assets: adding, removing, indexed
 * access, text form and what loading does to their contents. Elements are compared by identity
 * through references to freshly created game objects. Most tests build a collection directly,
 * while the loading test registers authoring callbacks and lets the engine produce the asset,
 * because the clearing it checks happens on load and reload.
 */
#include <gtest/gtest.h>

#include "framework/collections/ObjectCollection.h"
#include "framework/collections/TickCollection.h"
#include "framework/core/BaseTickMono.h"
#include "tests/support/Fixture.h"

using engine::GameObject;
using engine::Object;
using engine::Ref;
using Sorvane::Collections::ITick;
using Sorvane::Collections::ObjectCollection;
using Sorvane::Collections::TickCollection;

namespace {

using CollectionTest = testsupport::EngineTest;

TEST_F(CollectionTest, AddKeepsDuplicatesAndRemoveTakesOnlyTheFirstOccurrence) {
    auto& objects = Eng().CreateAsset<ObjectCollection>("Objects");
    Ref<Object> a(&GameObject::Create("a"));
    Ref<Object> b(&GameObject::Create("b"));
    objects.Add(a);
    objects.Add(b);
    objects.Add(a);
    EXPECT_EQ(objects.Count(), 3);
    // Takes the entry at 0 from {a, b, a}, so the later a moves to index 1.
    objects.Remove(a);
    EXPECT_EQ(objects.ToArray(), (std::vector<Ref<Object>>{b, a}));
    EXPECT_EQ(objects.IndexOf(a), 1);

    // An object that was never added leaves the list as it was, with no exception expected.
    objects.Remove(Ref<Object>(&GameObject::Create("stranger")));
    EXPECT_EQ(objects.Count(), 2);
    EXPECT_FALSE(objects.Contains(nullptr));
    EXPECT_EQ(objects.IndexOf(nullptr), -1);
}

TEST_F(CollectionTest, IndexedOperationsActOnTheListAndRejectPositionsOutsideIt) {
    auto& objects = Eng().CreateAsset<ObjectCollection>("Objects");
    Ref<Object> a(&GameObject::Create("a"));
    Ref<Object> b(&GameObject::Create("b"));
    objects.Insert(0, a);
    objects.Insert(0, b);
    // Insert accepts an index equal to the count: with two elements, position 2 appends. Position
    // 3 on a list of two is rejected further down.
    objects.Insert(2, b);
    EXPECT_EQ(objects.ToArray(), (std::vector<Ref<Object>>{b, a, b}));
    objects.RemoveAt(0);
    // The removal left {a, b}; writing through the index replaces the b without changing the
    // count.
    objects[1] = a;
    EXPECT_EQ(objects.ToArray(), (std::vector<Ref<Object>>{a, a}));
    EXPECT_THROW(objects[2], engine::ArgumentOutOfRangeException);
    EXPECT_THROW(objects.RemoveAt(-1), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(objects.Insert(3, a), engine::ArgumentOutOfRangeException);
}

TEST_F(CollectionTest, TextNamesTheElementTypeAndTheCount) {
    auto& ticks = Eng().CreateAsset<TickCollection>("Ticks");
    auto& go = GameObject::Create("t");
    for (int i = 0; i < 3; ++i) {
        ticks.Add(&go.AddComponent<Sorvane::Core::BaseTickMono>());
    }
    EXPECT_EQ(ticks.ToString(), "Collection<Sorvane.Collections.ITick>(3)");
    EXPECT_EQ(Eng().CreateAsset<ObjectCollection>("Objects").ToString(), "Collection<engine.Object>(0)");
    EXPECT_EQ(TickCollection::Type(), typeid(ITick));
}

TEST_F(CollectionTest, LoadingEmptiesTheListOnlyWhenClearOnPlayIsSet) {
    Ref<Object> authored(&GameObject::Create("authored"));
    // This callback leaves clearOnPlay alone, so the expected count of 0 relies on the flag being
    // on by default.
    Eng().RegisterAsset<ObjectCollection>("Cleared", [authored](ObjectCollection& c) { c.Add(authored); });
    Eng().RegisterAsset<ObjectCollection>("Kept", [authored](ObjectCollection& c) {
        c.clearOnPlay = false;
        c.Add(authored);
    });
    EXPECT_EQ(Eng().LoadAsset<ObjectCollection>("Cleared")->Count(), 0);
    auto* kept = Eng().LoadAsset<ObjectCollection>("Kept");
    EXPECT_EQ(kept->Count(), 1);

    auto* cleared = Eng().LoadAsset<ObjectCollection>("Cleared");
    cleared->Add(authored);
    // A reload clears again, dropping an entry added after the first load.
    Eng().ReloadAsset(*cleared);
    EXPECT_EQ(cleared->Count(), 0);
}

} // namespace
