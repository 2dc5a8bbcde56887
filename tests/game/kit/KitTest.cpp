/*
 * Builds single kit widgets on a root canvas, drives them with injected pointer events and
 * compares their geometry, sprites, colours and callbacks with fixed expectations. The fixture
 * opens the art and registers the fonts, and the tests then place widgets under its root
 * transform. Input takes effect only when frames run, so a test injects, steps and then reads.
 * Pointer callbacks share the click counter, and a parameterised suite reuses the same setup for
 * the text roles.
 */
#include <string>

#include <gtest/gtest.h>

#include "art/ArtNames.h"
#include "content/kit/Kit.h"
#include "content/kit/Palette.h"
#include "content/scenes/UiBuilder.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/FontAsset.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "tests/support/Fixture.h"

namespace {

using content::kit::ButtonStyle;
using engine::Vector2;

class KitTest : public testsupport::EngineTest {
protected:
    // Art and fonts come first because the test bodies look up both by name. The canvas is made
    // last, and its transform is the parent handed to each widget builder.
    KitTest() {
        Eng().GetService<engine::ArtLibrary>().Open(std::string(GLIMMORA_ASSET_DIR) + "/art", 1);
        content::kit::RegisterFonts(Eng());
        root = &content::ui::RootCanvas("Canvas", 0).GetTransform();
    }
    // Returns an address, so the sprite checks compare identity: a widget must show the very
    // object that the kit hands out for that name, not an equal copy.
    engine::Sprite* Art(std::string_view name) { return &content::kit::Picture(name); }
    /// Where a rectangle's centre is on the 1080 x 1920 screen (the canvas is the reference frame).
    Vector2 Centre(engine::RectTransform& rt) {
        engine::Vector3 corners[4];
        rt.GetWorldCorners(corners);
        // Corners 0 and 2 are diagonal, so their mean is the centre. A rectangle at (390, 885)
        // sized 300 x 150 has corners (390, 885) and (690, 1035), which gives (540, 960).
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    engine::Color32 PixelAt(Vector2 p) {
        auto& renderer = Eng().GetService<engine::SceneRenderer>();
        // Renders afresh so that the pixel shows the widget's present state and not an earlier
        // frame. The position is cut to whole pixels below.
        renderer.RenderFrame();
        return renderer.Frame()
            .ReadPixels(engine::RectInt{static_cast<int>(p.x), static_cast<int>(p.y), 1, 1})
            .GetPixel(0, 0);
    }

    engine::Transform* root = nullptr;
    int clicks = 0;
};

TEST_F(KitTest, APressDropsTheFaceOntoTheLipAndTheReleaseLiftsItAndClicks) {
    auto parts = content::kit::MakeButton("Play", *root, {390, 885, 300, 150}, ButtonStyle::Primary, "Play", "en",
                                          [this] { ++clicks; });
    Frames();
    const Vector2 restingCaption = Centre(*parts.caption->GetRectTransform());
    const Vector2 top{540, 1030}; // 5 px under the button's top: face while resting, nothing while pressed
    // Y grows upwards and the button ends at 885 + 150 = 1035, so y 1060 in the same column is 25
    // px clear of it.
    const engine::Color32 background = PixelAt({540, 1060});
    EXPECT_NE(PixelAt(top), background);

    Input().InjectDown({540, 960});
    Frames();
    EXPECT_TRUE(parts.look.IsPressed());
    // With a height of 140 and its centre at 955, the pressed face covers y 885 to 1025. At rest
    // the centre is 965, which covers 895 to 1035. The probe at 1030 therefore lies on the face
    // only at rest, and the caption has to travel the same 10 px.
    EXPECT_EQ(parts.face.GetRect().height, 140);
    EXPECT_EQ(Centre(parts.face).y, 960 - 5) << "the face takes the lip's place";
    EXPECT_EQ(Centre(*parts.caption->GetRectTransform()).y, restingCaption.y - 10);
    EXPECT_EQ(parts.look.faceImage->GetSprite(), Art(art::ui::button::primary_face_pressed));
    EXPECT_EQ(PixelAt(top), background);
    // The press alone must not report: the callback belongs to the release.
    EXPECT_EQ(clicks, 0);

    Input().InjectUp({540, 960});
    Frames();
    EXPECT_FALSE(parts.look.IsPressed());
    EXPECT_EQ(Centre(parts.face).y, 960 + 5);
    EXPECT_EQ(Centre(*parts.caption->GetRectTransform()), restingCaption);
    EXPECT_EQ(parts.look.faceImage->GetSprite(), Art(art::ui::button::primary_face));
    EXPECT_EQ(clicks, 1);
}

TEST_F(KitTest, ADisabledButtonIsGreyStaysUpAndTakesNoClick) {
    auto parts = content::kit::MakeCoinButton("Buy", *root, {390, 885, 300, 150}, ButtonStyle::Reward, "250",
                                              [this] { ++clicks; });
    // Sprites, icon material and interactability are checked before a frame runs, so disabling has
    // to apply them at once.
    parts.look.SetDisabled(true);
    EXPECT_FALSE(parts.button.Interactable());
    EXPECT_EQ(parts.look.faceImage->GetSprite(), Art(art::ui::button::disabled_face));
    EXPECT_EQ(parts.look.lipImage->GetSprite(), Art(art::ui::button::disabled_lip));
    EXPECT_EQ(parts.icon->GetMaterial(), engine::MaterialVariant::Grayscale);

    Input().InjectDown({540, 960});
    Frames();
    EXPECT_FALSE(parts.look.IsPressed());
    // 965 is the resting centre, so the face has not dropped although the pointer is held on it.
    EXPECT_EQ(Centre(parts.face).y, 960 + 5);
    Input().InjectUp({540, 960});
    Frames();
    EXPECT_EQ(clicks, 0);

    parts.look.SetDisabled(false);
    // The Reward face returns, so the button has to keep its style while it shows the grey one.
    EXPECT_EQ(parts.look.faceImage->GetSprite(), Art(art::ui::button::reward_face));
    EXPECT_EQ(parts.icon->GetMaterial(), engine::MaterialVariant::Normal);
    Input().InjectTap({540, 960});
    Frames();
    EXPECT_EQ(clicks, 1);
}

TEST_F(KitTest, APressThatLeavesTheButtonLiftsTheFaceWithoutAClick) {
    auto parts = content::kit::MakeButton("Later", *root, {390, 885, 300, 150}, ButtonStyle::Secondary, "Later", "en",
                                          [this] { ++clicks; });
    Input().InjectDown({540, 960});
    Frames();
    // Y 400 is far below the button's lower edge at 885. The pointer is also released there, so
    // the press ends outside and must not count as a click. A frame after each event keeps down,
    // move and up as separate steps.
    Input().InjectMove({540, 400});
    Frames();
    Input().InjectUp({540, 400});
    Frames();
    EXPECT_FALSE(parts.look.IsPressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(KitTest, APopupCardTitleIsBoldWhiteWithAPlumOutlineAndItsCloseButtonCloses) {
    auto card =
        content::kit::MakePopupCard("Card", *root, {60, 700, 960, 500}, "Daily Reward", "en", [this] { ++clicks; });
    EXPECT_EQ(card.title.OutlineWidth(), 4);
    EXPECT_EQ(card.title.OutlineColor(), content::kit::palette::kPlum);
    EXPECT_EQ(card.title.GetColor(), content::kit::palette::kWhite);
    EXPECT_EQ(card.title.FontSize(), 72);
    EXPECT_EQ(card.title.FontName(), content::kit::FontName(true, "en"));
    // Auto-sizing may shrink the title to 80 percent of its size and no further: 72 gives 57.6.
    EXPECT_FLOAT_EQ(card.title.MinFontSize(), 72 * 0.8f);
    Frames();
    // The tap point is read from the laid-out close button, so the test holds wherever the card
    // places it. The frame before this lets the layout settle.
    const Vector2 close = Centre(*dynamic_cast<engine::RectTransform*>(&card.close.GetTransform()));
    Input().InjectTap(close);
    Frames();
    EXPECT_EQ(clicks, 1);
}

// One row of the role table: the full size before any shrinking, and whether the role takes the
// language's bold font.
struct RoleCase {
    content::kit::TextRole role;
    float size;
    bool bold;
};

// Adds a parameter to the canvas fixture, so the body runs once per row, each time over all the
// listed languages.
class KitTextRoles : public KitTest, public ::testing::WithParamInterface<RoleCase> {};

TEST_P(KitTextRoles, SizeAndWeightFollowTheArtDirectionInEveryScript) {
    for (const char* language : {"en", "ko", "vi", "ru", "zh", "pt-BR"}) {
        engine::TextLabel& label =
            content::kit::Text("Label", *root, {0, 0, 400, 100}, "Text", GetParam().role, language);
        EXPECT_EQ(label.FontSize(), GetParam().size);
        EXPECT_EQ(label.FontName(), content::kit::FontName(GetParam().bold, language)) << language;
        EXPECT_TRUE(label.AutoSize());
        // The same 80 percent floor holds for each role, for example 54 to 43.2 and 40 to 32.
        EXPECT_FLOAT_EQ(label.MinFontSize(), GetParam().size * 0.8f);
    }
}

INSTANTIATE_TEST_SUITE_P(Roles, KitTextRoles,
                         ::testing::Values(RoleCase{content::kit::TextRole::Title, 72, true},
                                           RoleCase{content::kit::TextRole::Button, 54, true},
                                           RoleCase{content::kit::TextRole::Body, 42, false},
                                           RoleCase{content::kit::TextRole::Speech, 40, false},
                                           RoleCase{content::kit::TextRole::Price, 36, true}));

TEST_F(KitTest, BoldFontsAreTheBoldFacesOfTheLanguagesFamilies) {
    EXPECT_EQ(content::kit::FontName(false, "ko"), "Font_KO");
    EXPECT_EQ(content::kit::FontName(false, "zh"), "Font_ZH");
    EXPECT_EQ(content::kit::FontName(false, "vi"), "");
    for (const char* language : {"en", "ko", "zh"}) {
        const auto* font = Eng().LoadAsset<engine::FontAsset>(content::kit::FontName(true, language));
        // Stops the test here on a null font, because the next line reads through the pointer.
        ASSERT_NE(font, nullptr) << language;
        EXPECT_NE(font->Location().path.find("Bold"), std::string::npos) << font->Location().path;
    }
    const auto* korean = Eng().LoadAsset<engine::FontAsset>(content::kit::FontName(true, "ko"));
    const auto* chinese = Eng().LoadAsset<engine::FontAsset>(content::kit::FontName(true, "zh"));
    // One font collection file can hold several faces under a single path, so the index is what
    // tells the two apart.
    EXPECT_NE(korean->Location().faceIndex, chinese->Location().faceIndex) << "KR and SC are different faces";
}

TEST_F(KitTest, ASwitchFlipsSlidesItsKnobSwapsItsIconAndReports) {
    // Filled by the callback through a reference. Comparing the whole list with a single false
    // proves that the flip reports exactly once and that building the switch in its on state
    // reports nothing.
    std::vector<bool> changes;
    content::kit::ToggleSwitch& sw = content::kit::MakeToggle(
        "Music", *root, {390, 910, 300, 100}, art::ui::icons::music_on, art::ui::icons::music_off, true, "On", "Off",
        "en", [&](bool on) { changes.push_back(on); });
    EXPECT_EQ(sw.icon->GetSprite(), Art(art::ui::icons::music_on));
    // The knob starts at its on position without a frame, so the initial state is set and not
    // animated.
    EXPECT_EQ(sw.toggle->thumb->AnchoredPosition(), sw.toggle->onThumbPos);
    Frames();
    Input().InjectTap({615, 960}); // on the track
    Frames();
    EXPECT_FALSE(sw.IsOn());
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_EQ(sw.icon->GetSprite(), Art(art::ui::icons::music_off));
    EXPECT_EQ(sw.toggle->background->GetSprite(), Art(art::ui::toggle::track_off));
    // Icon and track swap straight after the tap, but the knob slides. It must have landed exactly
    // on its off position within 0.3 s.
    Eng().RunFor(0.3);
    EXPECT_EQ(sw.toggle->thumb->AnchoredPosition(), sw.toggle->offThumbPos);
}

TEST_F(KitTest, ATabShowsWhetherItIsSelected) {
    content::kit::KitTab& tab = content::kit::MakeTab("Shoes", *root, {0, 0, 220, 120}, "Shoes", "en", false);
    EXPECT_EQ(tab.image->GetSprite(), Art(art::ui::tab_off));
    // Selects the tab directly, without a pointer, and the new look must be there before another
    // frame runs.
    tab.OnSelected();
    EXPECT_TRUE(tab.IsSelected());
    EXPECT_EQ(tab.image->GetSprite(), Art(art::ui::tab_on));
    EXPECT_EQ(tab.label->GetColor(), content::kit::palette::kPlum);
}

TEST_F(KitTest, ACoinAmountSitsAfterItsCoinCentredInTheFace) {
    auto parts = content::kit::MakeCoinButton("Buy", *root, {390, 885, 300, 150}, ButtonStyle::Reward, "250", nullptr);
    Frames();
    const Vector2 coin = Centre(*parts.icon->GetRectTransform());
    const Vector2 amount = Centre(*parts.caption->GetRectTransform());
    EXPECT_LT(coin.x, amount.x);
    // Takes the coin as 72 wide, so its left edge is 36 before its centre. The right edge comes
    // from the caption's rectangle, which must therefore hug the amount. The midpoint has to be
    // the button's centre, 390 + 150 = 540.
    const float left = coin.x - 36, right = amount.x + parts.caption->GetRectTransform()->GetRect().width / 2;
    EXPECT_NEAR((left + right) / 2, 540, 1) << "the coin and the amount are centred together";
}

} // namespace
