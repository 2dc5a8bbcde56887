/*
 * Builds the whole story dress-up and checks what is on screen at the start, how a style book is
 * filled and where the bubbles float. The stored first-play flag decides the opening panel, picker
 * or clothes, so it has to be set before the scene is built. Some tests also call Shot, which
 * writes a picture when the gallery directory is set and otherwise returns without drawing.
 */
#include "engine/anim/PageBook.h"
#include "game/gameplay/EquipSlot.h"
#include "tests/game/dressup/DressUpSceneFixture.h"

namespace dressuptest {
namespace {

TEST_F(DressUpSceneTest, AFirstPlayShowsOnlyThePicker) {
    Build(true);
    EXPECT_TRUE(scene.picker->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.clothes->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.makeUp->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Dev::Scripts::GamePlay::ItemChosingController::isStory);
    Shot("picker");
    // A logged exception would not fail the test by itself, so the log is counted.
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(DressUpSceneTest, ALaterPlayOpensTheClothesWithTheStoredPrincess) {
    // Repeats the steps of Build by hand, because the princess value must be set after the assets
    // exist and before the scene reads it, and Build leaves no gap between the two.
    MakeAdServices();
    WaitForFirstLoads();
    MakeAssets();
    assets.firstPlay->SetValue(false);
    assets.princessValue->SetValue(2);
    scene = content::dressup::BuildStoryDressUp(assets);
    Frames(2);
    EXPECT_TRUE(scene.clothes->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.picker->GetGameObject().ActiveSelf());
    EXPECT_EQ(scene.princess->GetComponent<engine::SpriteRenderer>()->GetSprite(),
              scene.manager->princessSprites[2].Get());
    Shot("clothes_Dress");
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(DressUpSceneTest, AStyleBookHoldsItsPicturesFourToAPageInWholeSpreads) {
    Build(false);
    // Five names lead to pictures and the last does not. The book skips that one, hence five items
    // below, in the order of this list.
    const std::vector<std::string> pictures = {"figure/items/Dress_1", "figure/items/Hair_2",    "figure/items/Shoes_3",
                                               "figure/items/Skirt_4", "figure/items/Glasses_5", "not/a/picture"};
    engine::PageBook& book = content::dressup::BuildStyleBook(*scene.clothesBook, "party", pictures, assets.money);
    scene.clothesBook->CreateBook(book);
    Frames(2);
    const auto items = book.GetComponentsInChildren<Dev::Scripts::GamePlay::Item>(true);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0]->Type(), Dev::Scripts::GamePlay::EquipType::Dress);
    EXPECT_EQ(items[4]->Type(), Dev::Scripts::GamePlay::EquipType::Glasses);
    // Five items at four a page fill one page and start a second.
    EXPECT_EQ(book.PaperCount(), 2); // two pages: one spread
    // Tests the start of the key, so whatever follows the category name is left open.
    EXPECT_EQ(items[0]->UnlockId().rfind("item_status_party_1_Dress", 0), 0u);
    EXPECT_EQ(scene.clothesBook->book.Get(), &book);
}

TEST_F(DressUpSceneTest, TheContestBubblesFloatBesideTheFigureOnScreen) {
    Build(false);
    using Dev::Scripts::GamePlay::EquipType;
    // Indices into categoryBooks. The first item of each of these five books goes on the figure,
    // so that the slots queried below have something to show.
    const std::vector<int> categories = {0, 3, 4, 6, 7};
    for (int c : categories) {
        auto items =
            scene.categoryBooks[static_cast<size_t>(c)]->GetComponentsInChildren<Dev::Scripts::GamePlay::Item>(true);
        scene.princess->EquipItem(*items[0]);
    }
    Frames(2);
    std::vector<engine::Vector2> shown;
    for (EquipType type :
         {EquipType::Dress, EquipType::Hair, EquipType::Shoes, EquipType::Necklace, EquipType::Glasses}) {
        auto& slot = scene.princess->GetEquipSlotByType(type);
        slot.ShowBubble();
        // Also requires the parents to be active, which the bubble's own flag would not reveal.
        ASSERT_TRUE(slot.bubble->ActiveInHierarchy());
        const engine::Vector3 p = scene.camera->WorldToScreenPoint(slot.bubble->GetTransform().Position());
        const engine::Vector2 at{p.x, p.y};
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, 1080);
        EXPECT_GT(at.y, 700);
        EXPECT_LT(at.y, 1800);
        for (engine::Vector2 other : shown) {
            // Each bubble is measured against those placed before it, so five bubbles give 1 + 2 +
            // 3 + 4 = 10 comparisons and no pair is missed.
            EXPECT_GT((at - other).Magnitude(), 60) << ToString(type);
        }
        shown.push_back(at);
    }
    Shot("bubbles");
}

} // namespace
} // namespace dressuptest
