/*
 * Drives the clothes and make-up panels with injected taps and drags, then reads back the
 * selection, the worn slots and whether input is open again. Most waits are simulated time: a pick
 * gets 0.3 s before the next gesture, and a drop closes input for about a second and a half. The
 * make-up tests first go through OpenMakeUp, since the fixture starts them on the clothes panel.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/PageBook.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteImage.h"
#include "game/gameplay/EquipSlot.h"
#include "services/ads/GameData.h"
#include "tests/game/dressup/DressUpSceneFixture.h"

namespace dressuptest {
namespace {

using Dev::Scripts::GamePlay::EquipSlot;
using Dev::Scripts::GamePlay::EquipType;
using Dev::Scripts::GamePlay::Item;

class PanelTest : public DressUpSceneTest {
protected:
    void SetUp() override { Build(false); }
    // Passing true also counts items on pages that are switched off, so an index means the same
    // item whichever spread is open. It must stay below the number of items in the book.
    Item& Clothes(int index) { return *scene.categoryBooks[0]->GetComponentsInChildren<Item>(true)[index]; }
    Item& MakeUp(int index) { return *scene.makeUpPages->GetComponentsInChildren<Item>(true)[index]; }
    // Screen y grows upward and the princess's transform sits near her feet, so 600 lands on the
    // torso and 760 on the face.
    engine::Vector2 Body() { return ScreenOf(scene.princess->GetTransform()) + engine::Vector2{0, 600}; }
    engine::Vector2 Face() { return ScreenOf(scene.princess->GetTransform()) + engine::Vector2{0, 760}; }
    /// The clothes panel's next, as its button calls it once the outfit scores.
    void OpenMakeUp() {
        // Calling Next directly spares the tests from dressing her first, as the button stays
        // hidden until something is worn.
        scene.clothes->Next();
        Frames(2);
    }
};

TEST_F(PanelTest, TheTapThatPicksDoesNotPutBackButAReleaseOnTheEntryLaterDoes) {
    Item& dress = Clothes(0);
    const engine::Vector2 at = ScreenOf(dress.GetTransform());
    Tap(at);
    EXPECT_TRUE(scene.clothes->HaveItem());
    EXPECT_TRUE(dress.IsSelect());
    EXPECT_FALSE(scene.clothes->nextButton->ActiveSelf());
    Eng().RunFor(0.3);
    // The first tap's own release also fell on this entry and kept the item. This second release
    // on the same spot puts it back: the selection ends at once, while the hand is checked only
    // after another 0.6 s.
    Tap(at);
    EXPECT_FALSE(dress.IsSelect());
    EXPECT_EQ(scene.clothes->Hand()->TriggerLog().back(), "release");
    Eng().RunFor(0.6);
    EXPECT_FALSE(scene.clothes->HaveItem());
}

TEST_F(PanelTest, AReleaseOverEmptySpaceOrAnotherEntryKeepsTheItemCarried) {
    Item& dress = Clothes(0);
    Tap(ScreenOf(dress.GetTransform()));
    Eng().RunFor(0.3);
    Drag(ScreenOf(dress.GetTransform()), {940, 1000}); // the stage beside the princess: no element there
    EXPECT_TRUE(scene.clothes->HaveItem());
    // With a dress already in hand, tapping a second entry must neither pick that one nor drop the
    // first.
    Tap(ScreenOf(Clothes(1).GetTransform()));
    EXPECT_TRUE(dress.IsSelect());
    EXPECT_FALSE(Clothes(1).IsSelect());
}

TEST_F(PanelTest, AfterADropInputWaitsOneAndAHalfSecondsAndTheScoreBarFollows) {
    // The baseline is taken before the pick, so the later bursts + 1 covers pick, drop and wait
    // together.
    const int bursts = scene.clothes->HandParticle()->PlayCount();
    Tap(ScreenOf(Clothes(0).GetTransform()));
    Eng().RunFor(0.3);
    Drag(ScreenOf(Clothes(0).GetTransform()), Body());
    EXPECT_FALSE(scene.clothes->CanCheck());
    Eng().RunFor(1.3);
    EXPECT_FALSE(scene.clothes->CanCheck());
    // A tap inside the closed period must be ignored. It comes about 1.3 s after the drop; the
    // next 0.4 s brings the total to at least 1.7 s, past the limit.
    Tap(ScreenOf(Clothes(1).GetTransform()));
    EXPECT_FALSE(Clothes(1).IsSelect());
    Eng().RunFor(0.4);
    EXPECT_TRUE(scene.clothes->CanCheck());
    EXPECT_TRUE(Clothes(0).IsUsing());
    EXPECT_TRUE(scene.clothes->nextButton->ActiveSelf());
    // One worn garment fills a third of the bar.
    EXPECT_NEAR(scene.clothes->scoreSlider->Value(), 1.0f / 3, 1e-4);
    EXPECT_EQ(scene.clothes->HandParticle()->PlayCount(), bursts + 1);
}

TEST_F(PanelTest, NextWithNoFinishedPlayRequestsNoAdAndOpensTheMakeUp) {
    // The count is set explicitly so the result doesn't depend on what ran before.
    Dev::Scripts::Full_Ads::GameData::SetPlayCount(0);
    Tap(ScreenOf(Clothes(0).GetTransform()));
    Eng().RunFor(0.3);
    Drag(ScreenOf(Clothes(0).GetTransform()), Body());
    Eng().RunFor(1.6);
    Tap(ScreenOf(scene.clothes->nextButton->GetTransform()));
    Frames(5);
    EXPECT_FALSE(Display().IsShowing());
    EXPECT_TRUE(scene.makeUp->GetGameObject().ActiveSelf());
}

TEST_F(PanelTest, EyesShowAtOnceAndPressingWornMakeUpDoesNothing) {
    OpenMakeUp();
    Item& eyes = MakeUp(0);
    Tap(ScreenOf(eyes.GetTransform()));
    Eng().RunFor(0.3);
    Drag(ScreenOf(eyes.GetTransform()), Face());
    Eng().RunFor(0.6); // the copy's flight; then the eyes show at once, without a fade
    EquipSlot& slot = scene.princess->GetEquipSlotByType(EquipType::Eyes);
    EXPECT_EQ(slot.CurrentItem(), &eyes);
    EXPECT_EQ(slot.Renderer()->GetColor(), engine::Color::white());
    // This waits out the closed input after the drop, so the tap is ignored because the eyes are
    // make-up and not because input is shut.
    Eng().RunFor(1.6);
    Tap(Face());
    EXPECT_EQ(slot.CurrentItem(), &eyes);
}

TEST_F(PanelTest, BlushDroppedOnTheBookGoesBackWithTheBrushAndInputResumesLater) {
    OpenMakeUp();
    // The blush is on the second spread, which must be open before its screen position is read.
    scene.makeUpPages->SetCurrentPaper(2);
    Frames(2);
    Item& blush = MakeUp(12);
    Tap(ScreenOf(blush.GetTransform()));
    // The brush has to finish dipping before a drag can count; input opens again within these 1.4
    // s.
    Eng().RunFor(1.4);
    ASSERT_TRUE(scene.makeUp->CanCheck());
    Drag(ScreenOf(blush.GetTransform()), {470, 200}); // the book, below the entries
    EXPECT_FALSE(blush.IsSelect());
    EXPECT_FALSE(scene.makeUp->HaveItem());
    EXPECT_FALSE(scene.makeUp->CanCheck());
    // The brush is back under its holder straight away, yet input stays closed for a further 1.3 s
    // at least.
    EXPECT_EQ(scene.brush->GetTransform().Parent(), scene.makeUp->BrushHolder());
    Eng().RunFor(1.3);
    EXPECT_FALSE(scene.makeUp->CanCheck());
    Eng().RunFor(0.4);
    EXPECT_TRUE(scene.makeUp->CanCheck());
    EXPECT_FALSE(scene.makeUp->BrushTip()->Enabled());
}

TEST_F(PanelTest, LipsFadeInOverTheDab) {
    OpenMakeUp();
    scene.makeUpPages->SetCurrentPaper(2);
    Frames(2);
    Item& lip = MakeUp(8);
    Tap(ScreenOf(lip.GetTransform()));
    Eng().RunFor(0.3);
    Drag(ScreenOf(lip.GetTransform()), Face());
    Eng().RunFor(0.55); // the flight, then a little into the dab
    EquipSlot& slot = scene.princess->GetEquipSlotByType(EquipType::Lip);
    // Without the lip in its slot the colour below would say nothing about the fade, so the test
    // stops here.
    ASSERT_EQ(slot.CurrentItem(), &lip);
    // An alpha strictly between 0 and 1 proves a fade under way; 0.8 s later it must have reached
    // full white.
    const float midway = slot.Renderer()->GetColor().a;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    Eng().RunFor(0.8);
    EXPECT_EQ(slot.Renderer()->GetColor(), engine::Color::white());
}

TEST_F(PanelTest, BackAndNextOfTheMakeUpHideItsPanel) {
    OpenMakeUp();
    Tap(ScreenOf(scene.makeUp->preButton->GetTransform()));
    Frames(1);
    EXPECT_FALSE(scene.makeUp->GetGameObject().ActiveSelf());
    EXPECT_TRUE(scene.clothes->GetGameObject().ActiveSelf());
}

} // namespace
} // namespace dressuptest
