/*
 * Tests the life of a catalogue item: its stored key, its price tag or ad icon, unlocking by money
 * or rewarded ad, and being picked, worn or put back. A recording panel stands in for the real
 * controller and counts the picks that reach it. Items pass through Ready before use, which runs a
 * frame and then connects the panel. A tap on a locked item unlocks it, and it takes a further tap
 * to pick it.
 */
#include "engine/platform/PreferenceStore.h"
#include "game/gameplay/ItemChosingController.h"
#include "tests/game/dressup/DressUpFixture.h"

namespace dressuptest {
namespace {

/// A panel that records picks; it takes everything else from the base.
class RecordingPanel : public Dev::Scripts::GamePlay::ItemChosingController {
public:
    void Init() override { canCheck = true; }
    // Sets haveItem as well as counting, because the item consults the panel's state and refuses
    // further picks while something is carried.
    void SelectItem(Item& item) override {
        haveItem = true;
        currentItem = &item;
        ++picks;
    }
    void SetBusy(bool busy) { canCheck = !busy; }
    int picks = 0;
};

class ItemTest : public DressUpTest {
protected:
    void SetUp() override {
        MakeAdServices();
        WaitForFirstLoads();
        panel = &engine::GameObject::Create("Panel").AddComponent<RecordingPanel>();
    }
    // The frame comes first so that the item has started before it gets its controller. Changes
    // that must be in place at the start, such as a scale, belong before this call.
    Item& Ready(Item& item) {
        Frames(1);
        item.SetController(panel);
        return item;
    }
    // A key that was never written reads as 0, the same as locked. Use HasKey where that
    // difference matters.
    int Stored(const Item& item) { return Eng().Prefs().GetInt(item.UnlockId(), 0); }
    bool TagShown(const Item& item) { return item.priceFrame->ActiveSelf(); }
    bool AdIconShown(const Item& item) { return item.AdsIcon->ActiveSelf(); }
    double MoneyNow() { return Money().Value().Value(); }
    RecordingPanel* panel = nullptr;
};

TEST_F(ItemTest, KeysNameTheGroupTheCategoryAndTheSuffix) {
    // The key joins group and category, and ownKey appends a 1, so the second dress does not share
    // its unlock with the first.
    Item& shared = Ready(Entry(EquipType::Dress, "4", 100));
    Item& own = Ready(Entry(EquipType::Dress, "4", 100, false, true));
    EXPECT_EQ(shared.UnlockId(), "item_status_4_Dress");
    EXPECT_EQ(own.UnlockId(), "item_status_4_Dress1");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "item_status_4_Dress"));
}

TEST_F(ItemTest, AFreeItemHasNoTagNorIconAndATapPicksIt) {
    Item& item = Ready(Entry(EquipType::Hair));
    EXPECT_FALSE(TagShown(item));
    EXPECT_FALSE(AdIconShown(item));
    item.Choose();
    EXPECT_TRUE(item.IsSelect());
    EXPECT_EQ(panel->picks, 1);
    // A free item is picked without an unlock being written.
    EXPECT_FALSE(Eng().Prefs().HasKey(item.UnlockId()));
}

TEST_F(ItemTest, BuyingWithExactMoneyUnlocksSavesAndDoesNotPick) {
    // Balance equals price, which pins the comparison: having exactly enough is enough, and the
    // money ends at 0.
    SetMoney(100);
    Item& item = Ready(Entry(EquipType::Shoes, "2", 100));
    EXPECT_TRUE(TagShown(item));
    EXPECT_FALSE(AdIconShown(item));
    item.Choose();
    EXPECT_EQ(MoneyNow(), 0);
    EXPECT_EQ(Stored(item), 1);
    EXPECT_FALSE(TagShown(item));
    EXPECT_FALSE(item.IsSelect());
    EXPECT_EQ(panel->picks, 0);
    Advance(0.5);
    EXPECT_EQ(SentEvents("Unlockdiamon_Story_Page").size(), 1u);
    // The item is unlocked now, so this tap picks it and costs nothing more.
    item.Choose();
    EXPECT_TRUE(item.IsSelect());
    EXPECT_EQ(MoneyNow(), 0);
}

TEST_F(ItemTest, TheUnlockIsStoredBeforeThePriceIsTaken) {
    SetMoney(300);
    Item& item = Ready(Entry(EquipType::Skirt, "2", 120));
    // The money write saves the data file; at that moment the unlock must already be durable.
    struct Witness : Sorvane::Events::IEventListener<Sorvane::DataType::ShortDouble> {
        std::string dir, key;
        // Starts at -1 so that a listener that never ran can be told from one that ran and found
        // no unlock, which gives 0.
        int stored = -1;
        void OnEventRaised(Sorvane::DataType::ShortDouble) override {
            // A separate store opened on the same directory sees what is on disk, not values the
            // running store holds in memory.
            engine::PreferenceStore reopened;
            reopened.Open(dir);
            stored = reopened.GetInt(key, 0);
        }
    } witness;
    witness.dir = dataDir;
    witness.key = item.UnlockId();
    // The listener is called only if the variable raises its event, so this has to be on before
    // the purchase.
    Money().isRaiseEvent = true;
    Money().AddListener(&witness);
    item.Choose();
    // The witness lives on the stack, so it must be unregistered before the test returns or the
    // variable would keep a dangling pointer.
    Money().RemoveListener(&witness);
    EXPECT_EQ(witness.stored, 1);
    EXPECT_EQ(MoneyNow(), 180);
}

struct AdCase {
    const char* name;
    double money;
    int32_t price;
    bool ads;
    // False makes the ad fail to display, whereas a false reward lets it show and close without
    // paying out.
    bool fill;
    bool reward;
    bool unlocked;
};
class AdUnlock : public ItemTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AdUnlock, UnlocksOnlyOnARewardAndNeverSpends) {
    const AdCase& c = GetParam();
    // The ad outcome is set before the tap, since the tap is what requests the ad.
    Settings().mediation.rewarded.closeWithoutReward = !c.reward;
    if (!c.fill) {
        Settings().mediation.rewarded.failToDisplay = true;
    }
    SetMoney(c.money);
    Item& item = Ready(Entry(EquipType::Necklace, "3", c.price, c.ads));
    EXPECT_FALSE(TagShown(item));
    EXPECT_TRUE(AdIconShown(item));
    item.Choose();
    Advance(3.0);
    EXPECT_EQ(MoneyNow(), c.money);
    EXPECT_EQ(Stored(item), c.unlocked ? 1 : 0);
    EXPECT_EQ(AdIconShown(item), !c.unlocked);
    EXPECT_EQ(SentEvents("Unlockads_Story_Page").size(), c.unlocked ? 1u : 0u);
    // An ad unlock does not pick the item either, just like a purchase.
    EXPECT_FALSE(item.IsSelect());
}

// 99 against a price of 100 falls back to the ad, and the 99 stay untouched. With ads set, 1000
// against 50 still goes to the ad.
INSTANTIATE_TEST_SUITE_P(Outcomes, AdUnlock,
                         ::testing::Values(AdCase{"TooLittleMoney", 99, 100, false, true, true, true},
                                           AdCase{"AdOnlyWithPlentyOfMoney", 1000, 50, true, true, true, true},
                                           AdCase{"AdFails", 0, 0, true, false, true, false},
                                           AdCase{"RewardWithheld", 0, 0, true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemTest, AnAdThatNeverClosesLeavesTheItemLockedAndThePanelUsable) {
    Settings().mediation.rewarded.neverClose = true;
    Item& locked = Ready(Entry(EquipType::Glasses, "3", 0, true));
    Item& free = Ready(Entry(EquipType::Hair, "3"));
    locked.Choose();
    Advance(10.0);
    EXPECT_EQ(Stored(locked), 0);
    // Ten seconds on, the ad is still open, yet the panel accepts a pick from another item.
    free.Choose();
    EXPECT_TRUE(free.IsSelect());
}

TEST_F(ItemTest, ItemsWithoutSuffixShareOneUnlock) {
    SetMoney(500);
    Item& a = Ready(Entry(EquipType::Sock, "5", 50));
    Item& b = Ready(Entry(EquipType::Sock, "5", 80));
    // Pays 50 of 500 for the first sock. The second has the same key, so it is open without its 80
    // being charged, and 450 remain.
    a.Choose();
    EXPECT_TRUE(b.IsUnlocked());
    EXPECT_EQ(MoneyNow(), 450);
}

TEST_F(ItemTest, TapsOnWornCarriedOrWhileCarryingOrBusyDoNothing) {
    Item& first = Ready(Entry(EquipType::Hair, "6"));
    Item& second = Ready(Entry(EquipType::Shoes, "6"));
    first.Choose();
    // Taps the carried item again and then another item while the first is carried. Neither may
    // reach the panel, so the count stays at 1.
    first.Choose();
    second.Choose();
    EXPECT_EQ(panel->picks, 1);
    EXPECT_FALSE(second.IsSelect());
    first.EquipItem();
    EXPECT_TRUE(first.IsUsing());
    first.Choose();
    EXPECT_EQ(panel->picks, 1);
}

TEST_F(ItemTest, UnChooseOnlyActsOnACarriedOrWornItem) {
    Item& item = Ready(Entry(EquipType::Hair, "7"));
    engine::GameObject& thumb = item.GetTransform().GetChild(0).GetGameObject();
    // Hidden by hand so that an UnChoose that acted on an idle item would give itself away by
    // showing the picture again.
    thumb.SetActive(false);
    item.UnChoose();
    EXPECT_FALSE(thumb.ActiveSelf());
    item.Choose();
    item.UnChoose();
    EXPECT_TRUE(thumb.ActiveSelf());
    EXPECT_FALSE(item.IsSelect());
}

TEST_F(ItemTest, TagAndIconKeepTheirSizeOnAScaledItem) {
    Item& item = Entry(EquipType::Hair, "8", 100);
    item.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    Ready(item);
    // The local scale makes up for the parent: 1.5 * 0.5 = 0.75 for the tag and 1.02 * 0.5 = 0.51
    // for the icon.
    EXPECT_FLOAT_EQ(item.priceFrame->GetTransform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(item.AdsIcon->GetTransform().LocalScale().x, 1.02f);
}

TEST_F(ItemTest, AMoneyChangeAloneDoesNotRefreshTheTag) {
    SetMoney(100);
    Item& item = Ready(Entry(EquipType::Body, "9", 100));
    // Drops the balance below the price after the tag was chosen, with nothing that would make the
    // item look again.
    SetMoney(10);
    EXPECT_TRUE(TagShown(item));
    item.Choose(); // the stale tag leads to the ad path
    Advance(3.0);
    EXPECT_EQ(MoneyNow(), 10);
    EXPECT_EQ(Stored(item), 1);
}

} // namespace
} // namespace dressuptest
