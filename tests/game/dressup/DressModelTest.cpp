/*
 * Checks how the figure's slots put items on and take them off, and what that does to the score,
 * the default clothes, the bubbles and the hit shapes. Items come from the fixture's Entry and go
 * on through the figure's EquipItem, after which the tests read the slot and the item. A frame
 * runs between building an item and wearing it, and two more where a collider has to follow the
 * new picture. The parameterised suites hold the outfit exclusions and the box offsets as tables.
 */
#include <functional>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SpriteImage.h"
#include "tests/game/dressup/DressUpFixture.h"

namespace dressuptest {
namespace {

class DressModelTest : public DressUpTest {
protected:
    // The frame after building lets the figure's components start before a test touches its slots.
    void SetUp() override {
        princess = &Figure();
        Frames(1);
    }
    EquipSlot& Slot(EquipType type) { return princess->GetEquipSlotByType(type); }
    // Builds a new item on every call, so calling it twice for one type replaces the first item
    // instead of wearing it again.
    Item& Worn(EquipType type) {
        Item& item = Entry(type);
        Frames(1);
        princess->EquipItem(item);
        return item;
    }
    PrincessController* princess = nullptr;
};

// Each row starts from what is worn, puts one item on and checks what comes off, what stays and the defaults.
struct ExclusionCase {
    const char* name;
    std::vector<EquipType> before;
    EquipType put;
    // Must be a subset of the types in before. The test looks each one up in its map, and a
    // missing type would give a null item there.
    std::vector<EquipType> removed;
    bool cropTop;
    bool underwear;
    // Change caused by the last item alone, including what it pushes off, not the total score.
    int scoreChange;
};

class DressExclusions : public DressModelTest, public ::testing::WithParamInterface<ExclusionCase> {};

TEST_P(DressExclusions, TakeOffWhatTheNewItemExcludesAndRefreshTheDefaults) {
    const ExclusionCase& c = GetParam();
    std::map<EquipType, Item*> before;
    for (EquipType type : c.before) {
        before[type] = &Worn(type);
    }
    // Read after the starting outfit is on, so the points for those items drop out of the
    // difference.
    const int score = princess->Score();
    Item& item = Entry(c.put);
    Frames(1);
    princess->EquipItem(item);

    EXPECT_TRUE(item.IsUsing());
    EXPECT_EQ(Slot(c.put).CurrentItem(), &item);
    EXPECT_EQ(Slot(c.put).Renderer()->GetSprite(), item.GetEquipSprite());
    // Both sides of the link are checked: the item no longer counts as worn and its slot is empty.
    for (EquipType type : c.removed) {
        EXPECT_FALSE(before[type]->IsUsing()) << ToString(type);
        EXPECT_FALSE(Slot(type).HaveItem()) << ToString(type);
    }
    EXPECT_EQ(Shown(princess->cropTop), c.cropTop);
    EXPECT_EQ(Shown(princess->underwear), c.underwear);
    EXPECT_EQ(princess->Score() - score, c.scoreChange);
}

// A worn piece counts one point, so a dress replacing top and skirt goes from 2 to 1, a change of
// -1, and a top replacing a dress gives 0. A default shows where nothing covers it: a top hides
// the crop top and leaves the underwear, a skirt does the reverse, and a dress hides both.
// SameCategoryReplaces lists nothing as removed because that slot is not empty afterwards but
// holds the new shoes.
INSTANTIATE_TEST_SUITE_P(
    Outfits, DressExclusions,
    ::testing::Values(
        ExclusionCase{"DressOverTopAndSkirt",
                      {EquipType::Body, EquipType::Skirt},
                      EquipType::Dress,
                      {EquipType::Body, EquipType::Skirt},
                      false,
                      false,
                      -1},
        ExclusionCase{"TopOverDress", {EquipType::Dress}, EquipType::Body, {EquipType::Dress}, false, true, 0},
        ExclusionCase{"SkirtOverDress", {EquipType::Dress}, EquipType::Skirt, {EquipType::Dress}, true, false, 0},
        ExclusionCase{"SameCategoryReplaces", {EquipType::Shoes}, EquipType::Shoes, {}, true, true, 0},
        ExclusionCase{"DressOnBareFigure", {}, EquipType::Dress, {}, false, false, 1},
        ExclusionCase{"HairLeavesTheDefaults", {EquipType::Body}, EquipType::Hair, {}, false, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DressModelTest, TheBareFigureShowsBothDefaultsAndEveryCategoryHasASlot) {
    EXPECT_TRUE(Shown(princess->cropTop));
    EXPECT_TRUE(Shown(princess->underwear));
    for (EquipType type : Dev::Scripts::GamePlay::kAllEquipTypes) {
        EXPECT_EQ(Slot(type).Type(), type);
        EXPECT_EQ(Slot(type).GetGameObject().Layer(), content::dressup::kPrincessLayer);
    }
    EXPECT_EQ(princess->Score(), 0);
}

TEST_F(DressModelTest, AReplacedItemGoesBackToItsCatalogueWithTheScoreUnchanged) {
    Item& first = Worn(EquipType::Shoes);
    EXPECT_EQ(princess->Score(), 1);
    // The old shoes give back their point and the new ones earn it, so the score stays at 1.
    Item& second = Worn(EquipType::Shoes);
    EXPECT_FALSE(first.IsUsing());
    EXPECT_TRUE(second.IsUsing());
    EXPECT_EQ(princess->Score(), 1);
}

TEST_F(DressModelTest, RemovingFromAnEmptySlotChangesNothing) {
    // The worn top brings the score to 1, so a point wrongly taken for the empty shoe slot would
    // be visible. The shoe slot has no default picture, which leaves its sprite null.
    Worn(EquipType::Body);
    Slot(EquipType::Shoes).RemoveItem();
    EXPECT_EQ(princess->Score(), 1);
    EXPECT_EQ(Slot(EquipType::Shoes).Renderer()->GetSprite(), nullptr);
}

TEST_F(DressModelTest, RemovingShowsTheDefaultPictureAndKeepsTheLastHitShape) {
    EquipSlot& eyes = Slot(EquipType::Eyes);
    engine::Sprite* fallback = eyes.defaultSprite.Get();
    ASSERT_NE(fallback, nullptr);
    Item& item = Entry(EquipType::Eyes);
    Frames(1);
    princess->EquipItem(item);
    Frames(2);
    auto* polygon = eyes.GetComponent<engine::PolygonCollider2D>();
    // Copies the path, so the later comparison is with the shape as it was while the item was
    // worn.
    const std::vector<engine::Vector2> worn = polygon->GetPath(0);
    eyes.RemoveItem();
    // Gives the collider the same two frames it had after equipping, so a shape that changed late
    // would be noticed.
    Frames(2);
    EXPECT_EQ(eyes.Renderer()->GetSprite(), fallback);
    EXPECT_EQ(polygon->GetPath(0), worn);
}

TEST_F(DressModelTest, AnItemWithoutAWornPictureWearsItsCataloguePicture) {
    // The last argument leaves the worn picture out of the entry, and the slot falls back to the
    // catalogue icon.
    Item& item = Entry(EquipType::Necklace, "1", 0, false, false, false);
    Frames(1);
    princess->EquipItem(item);
    EXPECT_EQ(Slot(EquipType::Necklace).Renderer()->GetSprite(), item.GetItemSprite());
}

TEST_F(DressModelTest, MakeUpSlotsNeverChangeTheScore) {
    EquipSlot& lip = Slot(EquipType::Lip);
    ASSERT_FALSE(lip.haveScore);
    Worn(EquipType::Lip);
    EXPECT_EQ(princess->Score(), 0);
    // Removal is checked as well, since a slot that ignored its flag only here would drive the
    // score to -1.
    lip.RemoveItem();
    EXPECT_EQ(princess->Score(), 0);
}

TEST_F(DressModelTest, TheBubbleScalesTheLongerSideTo65) {
    EquipSlot& skirt = Slot(EquipType::Skirt);
    Item& item = Entry(EquipType::Skirt);
    // 260 is the longer side, so the scale is 65 / 260 = 0.25 on the axes checked. The picture is
    // swapped before the item goes on, because the slot takes it from the item then.
    item.equipSprite = &Picture("tall", 130, 260);
    Frames(1);
    princess->EquipItem(item);
    skirt.ShowBubble();
    EXPECT_TRUE(skirt.bubble->ActiveSelf());
    EXPECT_EQ(skirt.bubbleImage->GetSprite(), item.equipSprite.Get());
    EXPECT_FLOAT_EQ(skirt.bubbleImage->GetTransform().LocalScale().x, 0.25f);
    EXPECT_FLOAT_EQ(skirt.bubbleImage->GetTransform().LocalScale().z, 0.25f);
}

TEST_F(DressModelTest, ASlotThatMayNotShowItsBubbleShowsNothing) {
    EquipSlot& eyes = Slot(EquipType::Eyes);
    ASSERT_FALSE(eyes.CanShowBubble());
    eyes.ShowBubble();
    EXPECT_FALSE(eyes.bubble->ActiveSelf());
}

TEST_F(DressModelTest, HitShapesFollowTheWornPicture) {
    EquipSlot& shoes = Slot(EquipType::Shoes);
    auto& box = shoes.GetGameObject().AddComponent<engine::BoxCollider2D>();
    // With the pivot in the lower left corner, 100 x 50 pixels become a box of 1 x 0.5 units whose
    // centre lies half its size away, at (0.5, 0.25).
    Picture("shoe", 100, 50, {0, 0});
    Item& item = Entry(EquipType::Shoes);
    item.equipSprite = sprites["shoe"];
    shoes.OnStart(); // finds the box added after the first frame, as authoring would have it
    Frames(1);
    princess->EquipItem(item);
    Frames(2);
    EXPECT_EQ(box.Size(), (engine::Vector2{1.0f, 0.5f}));
    EXPECT_EQ(box.Offset(), (engine::Vector2{0.5f, 0.25f}));
    auto* polygon = shoes.GetComponent<engine::PolygonCollider2D>();
    // The polygon has to take over as many paths as the sprite has physics shapes.
    EXPECT_EQ(polygon->PathCount(), sprites["shoe"]->GetPhysicsShapeCount());
}

struct BoxCase {
    engine::Vector2 pivot;
    engine::Vector2 offset;
};
// Needs no figure, because BoxFor works out size and offset from the sprite alone.
class BoxOffsets : public DressUpTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxOffsets, CoverTheSpriteWhateverItsPivot) {
    engine::Sprite& sprite = Picture("box", 200, 100, GetParam().pivot);
    engine::Vector2 size, offset;
    // The 200 x 100 picture measures 2 x 1 units, and the offset is (0.5 - pivot) times that size.
    // Pivot (0, 0) gives (1, 0.5), the centre gives (0, 0), and (1, 1) gives (-1, -0.5).
    EquipSlot::BoxFor(sprite, size, offset);
    EXPECT_EQ(size, (engine::Vector2{2, 1}));
    EXPECT_NEAR(offset.x, GetParam().offset.x, 1e-6);
    EXPECT_NEAR(offset.y, GetParam().offset.y, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Pivots, BoxOffsets,
                         ::testing::Values(BoxCase{{0, 0}, {1, 0.5f}}, BoxCase{{0.5f, 0.5f}, {0, 0}},
                                           BoxCase{{1, 1}, {-1, -0.5f}}));

} // namespace
} // namespace dressuptest
