/*
 * Plays one whole session through injected input: picking a princess, dressing her, buying items
 * with coins and ads, applying make-up and reaching the story. Each stage builds on the state the
 * one before it left, such as the score, the money and the open panel, so steps can't be reordered
 * freely. At the end the engine restarts, and the stored money, the unlock keys and the sent
 * events are compared with what the session should have left.
 */
#include "engine/anim/PageBook.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteImage.h"
#include "framework/data_storage/GameData.h"
#include "game/gameplay/EquipSlot.h"
#include "tests/game/dressup/DressUpSceneFixture.h"

namespace dressuptest {
namespace {

using Dev::Scripts::GamePlay::EquipSlot;
using Dev::Scripts::GamePlay::EquipType;
using Dev::Scripts::GamePlay::Item;

class StoryPlayTest : public DressUpSceneTest {
protected:
    std::vector<Item*> BookItems(engine::PageBook& book) { return book.GetComponentsInChildren<Item>(true); }
    Item& ClothesItem(int category, int index) { return *BookItems(*scene.categoryBooks[category])[index]; }
    Item& MakeUpItem(int index) { return *BookItems(*scene.makeUpPages)[index]; }
    void OpenTab(int category) {
        // The tab is found by its object name, built from the type's name, so renaming a tab in
        // the scene breaks this lookup.
        Tap(ScreenOf(
            scene.clothes->GetTransform().Find("Tab_" + std::string(ToString(TabType(category))))->GetTransform()));
        Frames(2);
    }
    // The position in this table is the index of the category's book, so its order must match
    // categoryBooks: 3 is Hair and 4 is Shoes. The index must be 0 to 9.
    static EquipType TabType(int category) {
        static constexpr EquipType kTabs[] = {EquipType::Dress,
                                              EquipType::Skirt,
                                              EquipType::Body,
                                              EquipType::Hair,
                                              EquipType::Shoes,
                                              EquipType::Sock,
                                              EquipType::Necklace,
                                              EquipType::Glasses,
                                              EquipType::LeftHandAccessory,
                                              EquipType::RightHandAccessory};
        return kTabs[category];
    }
    /// Tap an item, then drag its copy onto the figure and wait for the equip to finish.
    void Wear(Item& item, engine::Vector2 onto) {
        // The position is read once, before the tap, and the drag starts from that same spot on
        // the entry.
        const engine::Vector2 at = ScreenOf(item.GetTransform());
        Tap(at);
        Eng().RunFor(0.3);
        Drag(at, onto);
        // Long enough to outlast the closed input after a drop, so the next gesture is accepted.
        Eng().RunFor(1.7);
    }
    // Presses, moves in six equal steps with a frame after each, then releases, so the book sees a
    // gradual drag. With dx = -300 each step is 50 to the left, from 460 down to 160; a negative
    // dx turns forward.
    void SwipeBook(float dx) {
        const engine::Vector2 from{460, 745};
        Input().InjectDown(from);
        Frames(1);
        for (int i = 1; i <= 6; ++i) {
            Input().InjectMove({from.x + dx * static_cast<float>(i) / 6, from.y});
            Frames(1);
        }
        Input().InjectUp({from.x + dx, from.y});
        Frames(1);
    }
    // A key that was never stored reads as 0 and so counts as locked.
    bool Unlocked(const std::string& key) { return Eng().Prefs().GetInt(key, 0) == 1; }
    int Score() { return scene.princess->Score(); }
};

TEST_F(StoryPlayTest, AFirstPlayFromThePickerToTheChapterKeepsExactlyTheMoneyAndUnlocksExpected) {
    // Unlike the panel tests, this scene opens on the picker, and the clothes panel appears only
    // after a choice.
    Build(true);
    // The picker: a tap on the middle card chooses princess 0.
    Eng().RunFor(0.5);
    Tap(ScreenOf(scene.picker->characters[0]->GetTransform()));
    Frames(2);
    EXPECT_EQ(assets.princessValue->Value(), 0);
    EXPECT_TRUE(scene.clothes->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.picker->GetGameObject().ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "True"));
    Shot("clothes_first_page");

    // Three garments onto the princess.
    const engine::Vector2 body = ScreenOf(scene.princess->GetTransform()) + engine::Vector2{0, 600};
    Wear(ClothesItem(0, 0), body);
    EXPECT_TRUE(ClothesItem(0, 0).IsUsing());
    EXPECT_EQ(Score(), 1);
    EXPECT_TRUE(scene.clothes->nextButton->ActiveSelf());
    OpenTab(3);
    Wear(ClothesItem(3, 1), body);
    OpenTab(4);
    Wear(ClothesItem(4, 0), body);
    // Dress, hair and shoes count one point each.
    EXPECT_EQ(Score(), 3);
    EXPECT_TRUE(ClothesItem(3, 1).IsUsing());
    EXPECT_TRUE(ClothesItem(4, 0).IsUsing());

    // A press on the worn shoes takes them off.
    Eng().RunFor(0.5);
    EquipSlot& shoes = scene.princess->GetEquipSlotByType(EquipType::Shoes);
    // The princess's transform is at her feet, so a small offset is enough to hit the shoes.
    const engine::Vector2 feet = ScreenOf(scene.princess->GetTransform()) + engine::Vector2{-20, 12};
    Tap(feet);
    EXPECT_FALSE(shoes.HaveItem());
    EXPECT_FALSE(ClothesItem(4, 0).IsUsing());
    EXPECT_EQ(Score(), 2);

    // Buying: enough money pays; too little asks for a rewarded ad, whose reward unlocks for free.
    OpenTab(0);
    SetMoney(1000);
    Item& coinDress = ClothesItem(0, 2); // 50 coins
    Tap(ScreenOf(coinDress.GetTransform()));
    // 1000 less the price of 50. The tap that buys doesn't also pick the dress up, as the
    // selection check below shows.
    EXPECT_EQ(Money(), 950);
    EXPECT_TRUE(Unlocked(coinDress.UnlockId()));
    EXPECT_FALSE(coinDress.IsSelect());
    // 100 is below the price of 120, so the tap leads to an ad instead, and the money must still
    // be 100 after the reward.
    SetMoney(100);
    Item& giftDress = ClothesItem(0, 5); // 120 coins, page "4"
    // The key is checked literally because saved unlocks depend on it: a changed format would lose
    // them for existing players.
    ASSERT_EQ(giftDress.UnlockId(), "item_status_4_Dress");
    Tap(ScreenOf(giftDress.GetTransform()));
    Eng().RunFor(3.0);
    EXPECT_EQ(Money(), 100);
    EXPECT_TRUE(Unlocked("item_status_4_Dress"));
    // An ad-only item with the ad filling, then another with the ad failing.
    Item& adDress = ClothesItem(0, 3);
    Tap(ScreenOf(adDress.GetTransform()));
    Eng().RunFor(3.0);
    EXPECT_TRUE(Unlocked(adDress.UnlockId()));
    // From here a rewarded ad fails to display, so the next item must stay locked and cost
    // nothing.
    Settings().mediation.rewarded.failToDisplay = true;
    Eng().RunFor(1.0);
    Item& failedDress = ClothesItem(0, 6);
    Tap(ScreenOf(failedDress.GetTransform()));
    Eng().RunFor(3.0);
    EXPECT_FALSE(Unlocked(failedDress.UnlockId()));
    EXPECT_EQ(Money(), 100);

    // On to make-up: lips and blush sit on the second spread.
    Tap(ScreenOf(scene.clothes->nextButton->GetTransform()));
    Frames(2);
    EXPECT_TRUE(scene.makeUp->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.clothes->GetGameObject().ActiveSelf());
    SwipeBook(-300);
    // The turn goes on after the release; the current paper is read once it has had time to
    // finish.
    Eng().RunFor(1.5);
    EXPECT_EQ(scene.makeUpPages->CurrentPaper(), 2);

    const engine::Vector2 face = ScreenOf(scene.princess->GetTransform()) + engine::Vector2{0, 760};
    Item& blush = MakeUpItem(12);
    // Guards the bare index: if the book's items were reordered, the test would stop here instead
    // of failing later for an unclear reason.
    ASSERT_EQ(blush.Type(), EquipType::Blush);
    Tap(ScreenOf(blush.GetTransform()));
    Eng().RunFor(0.6);
    EXPECT_FALSE(scene.makeUp->CanCheck()); // still dipping
    // While dipping, the brush has already left its holder. Input opens by 0.6 + 0.8 = 1.4 s after
    // the tap.
    EXPECT_NE(scene.brush->GetTransform().Parent(), scene.makeUp->BrushHolder());
    Eng().RunFor(0.8);
    EXPECT_TRUE(scene.makeUp->CanCheck());
    Shot("makeup_brush_lifted");
    Drag(ScreenOf(blush.GetTransform()), face);
    Eng().RunFor(4.0);
    EquipSlot& blushSlot = scene.princess->GetEquipSlotByType(EquipType::Blush);
    EXPECT_EQ(blushSlot.CurrentItem(), &blush);
    EXPECT_EQ(blushSlot.Renderer()->GetColor(), engine::Color::white());
    // After the blush is applied the brush returns to its holder by itself.
    EXPECT_EQ(scene.brush->GetTransform().Parent(), scene.makeUp->BrushHolder());
    EXPECT_TRUE(scene.makeUp->CanCheck());

    Item& lip = MakeUpItem(8);
    ASSERT_EQ(lip.Type(), EquipType::Lip);
    Wear(lip, face);
    Eng().RunFor(1.0);
    EXPECT_EQ(scene.princess->GetEquipSlotByType(EquipType::Lip).CurrentItem(), &lip);

    // Back to the clothes: the outfit and the score stay.
    Tap(ScreenOf(scene.makeUp->preButton->GetTransform()));
    Frames(2);
    EXPECT_TRUE(scene.clothes->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.makeUp->GetGameObject().ActiveSelf());
    // Still 2, for the dress and the hair: blush and lips add nothing to the score.
    EXPECT_EQ(Score(), 2);
    EXPECT_TRUE(ClothesItem(0, 0).IsUsing());
    Tap(ScreenOf(scene.clothes->nextButton->GetTransform()));
    Frames(2);
    Tap(ScreenOf(scene.makeUp->nextButton->GetTransform()));
    Frames(2);
    EXPECT_TRUE(scene.gameStory->ActiveSelf());
    EXPECT_FALSE(scene.makeUp->GetGameObject().ActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);

    // What is stored, then again after a restart.
    const std::vector<std::string> unlocked = {coinDress.UnlockId(), "item_status_4_Dress", adDress.UnlockId()};
    const std::string locked = failedDress.UnlockId();
    Restart();
    EXPECT_EQ(Sorvane::DataStorage::GameData::Get<Sorvane::DataType::ShortDouble>("money", {}).Value(), 100);
    for (const std::string& key : unlocked) {
        EXPECT_EQ(Eng().Prefs().GetInt(key, 0), 1) << key;
    }
    // Stricter than reading 0: the failed ad must not have written the key at all.
    EXPECT_FALSE(Eng().Prefs().HasKey(locked));
    EXPECT_EQ(SentEvents("DollPick1").size(), 1u);
    // One item was paid for with coins. The two ad unlocks are the gift dress and the ad-only
    // dress; the failed ad sends no such event.
    EXPECT_EQ(SentEvents("Unlockdiamon_Story_Page").size(), 1u);
    EXPECT_EQ(SentEvents("Unlockads_Story_Page").size(), 2u);
}

} // namespace
} // namespace dressuptest
