/*
 * Checks the engine's table of 32 layer names and the bit masks built from it. Names are
 * registered by index, looked up in both directions and combined into masks with one bit per
 * layer, and a restarted engine goes back to the built-in names.
 */
#include <gtest/gtest.h>

#include "engine/physics/Layers.h"
#include "tests/support/Fixture.h"

using namespace engine;

namespace {

class LayersTest : public testsupport::EngineTest {};

TEST_F(LayersTest, BuiltInLayersAreDefaultAndUi) {
    Layers& layers = Layers::Current();
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.NameToLayer("UI"), 5);
    EXPECT_EQ(layers.NameToLayer("Princess"), -1);
    // Unnamed layers read back as "", yet looking up "" must not find one of them.
    EXPECT_EQ(layers.NameToLayer(""), -1);
    EXPECT_EQ(layers.LayerToName(5), "UI");
    EXPECT_EQ(layers.LayerToName(6), "");
    // Reading a name outside 0 to 31 gives "", whereas setting one throws.
    EXPECT_EQ(layers.LayerToName(40), "");
}

TEST_F(LayersTest, ContentRegistersNamesThatMasksThenUse) {
    Layers& layers = Layers::Current();
    layers.SetLayerName(8, "Princess");
    layers.SetLayerName(31, "Top");
    EXPECT_EQ(layers.NameToLayer("Princess"), 8);
    EXPECT_EQ(layers.NameToLayer("princess"), -1) << "names are case-sensitive";
    EXPECT_EQ(layers.GetMask("Princess"), 1 << 8);
    // Unknown names add no bit, so the result is 256 + 1 = 257.
    EXPECT_EQ(layers.GetMask("Princess", "Default", "Missing"), (1 << 8) | 1);
    EXPECT_EQ(layers.GetMask({"UI", "Princess"}), (1 << 8) | (1 << 5));
    // Layer 31 is the sign bit of the 32-bit mask, so a valid mask can be negative; test it by
    // bit, not with "> 0".
    EXPECT_EQ(layers.GetMask("Top"), static_cast<int32_t>(0x80000000u));
    EXPECT_TRUE(Layers::MaskContains(layers.GetMask("Top"), 31));
    EXPECT_FALSE(Layers::MaskContains(layers.GetMask("Top"), 30));
    EXPECT_FALSE(Layers::MaskContains(Layers::kAllLayers, 32));
    EXPECT_FALSE(Layers::MaskContains(Layers::kAllLayers, -1));

    // An empty name frees the layer again.
    layers.SetLayerName(8, "");
    EXPECT_EQ(layers.NameToLayer("Princess"), -1);
    EXPECT_EQ(layers.GetMask("Princess"), 0);
    EXPECT_THROW(layers.SetLayerName(32, "Nope"), ArgumentOutOfRangeException);
    EXPECT_THROW(layers.SetLayerName(-1, "Nope"), ArgumentOutOfRangeException);
}

TEST_F(LayersTest, EachEngineStartsFromTheBuiltInTable) {
    Layers::Current().SetLayerName(8, "Princess");
    Restart();
    // Current() is asked again after the restart, since the table belongs to the running engine.
    EXPECT_EQ(Layers::Current().NameToLayer("Princess"), -1);
    EXPECT_EQ(Layers::Current().NameToLayer("UI"), 5);
}

} // namespace
