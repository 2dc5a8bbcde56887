/*
 * Builds the battle play scene: style picker, dress-up and make-up pages, score screen with its
 * rivals, and the win and lose pictures. RegisterContest hooks in BuildBattle, which takes its
 * parts from the dress-up builder, creates a BattleModeController and hands it the screens through
 * its fields. The rivals stand in the world rather than under the score panel, so StageLink
 * switches them along with it. GetScreensReady comes last, because it reads the controller's
 * fields and finds the rival stage by name.
 */
#include "content/battle/ContestScene.h"

#include <string>
#include <utility>
#include <vector>

#include "content/GameAssets.h"
#include "content/dressup/DressUpArt.h"
#include "content/dressup/DressUpScene.h"
#include "content/dressup/Figure.h"
#include "content/kit/Kit.h"
#include "content/scenes/Followers.h"
#include "content/scenes/GameUi.h"
#include "content/scenes/PlayScene.h"
#include "content/scenes/UiBuilder.h"
#include "engine/anim/PageBook.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "framework/variables/IntegerVariable.h"
#include "game/battle/BattleModeController.h"
#include "game/battle/CompetitorBubble.h"
#include "game/battle/FashionScore.h"
#include "game/battle/StyleRandomizer.h"
#include "game/gameplay/ClothesChosingController.h"
#include "game/gameplay/EquipSlot.h"
#include "game/gameplay/FlipBook.h"
#include "game/gameplay/MakeUpController.h"
#include "game/gameplay/PrincessController.h"
#include "game/ui/FontController.h"
#include "game/ui/GameScene/BattleDonePopup.h"

namespace content::battle {

using Dev::Scripts::GamePlay::EquipSlot;
using Dev::Scripts::GamePlay::EquipType;
using namespace Dev::Scripts::GamePlay::Battle;
using engine::GameObject;
using engine::RectTransform;

namespace {

// The figure canvas is 100 world units to 1 reference pixel's hundredth: the score screen stands the two
// contestants with their soles on the screen's middle line, each at half size, 2.6 units off the centre.
constexpr float kSide = 2.6f;
// Scales the whole rival stage, so offsets given in figure units shrink with it: 3.3 units beside
// her become 1.65 in the world.
constexpr float kContestScale = 0.5f;
constexpr float kBubbleScale = 0.016f;
constexpr float kBubbleColumnX = -3.3f; // figure units, outside her arm
constexpr float kBubbleTopY = 14.6f;
constexpr float kBubbleStep = 1.75f;

// One style of the contest, holding what both the picker's cards and the style's book are built
// from.
struct Style {
    const char* key;
    const char* picture;
    /// The catalogue pages of the style's book: category and page group.
    std::vector<std::pair<std::string, std::string>> pages;
    /// The two looks of the style's cards, left and right (catalogue pictures worn over a princess).
    std::vector<const char*> left;
    // Drawn in listed order over the body and underwear, so the order here decides which garment
    // covers which.
    std::vector<const char*> right;
};

// Both BuildPicker and BuildBattle loop over this list, so index i stands for the same style in
// leftStyles, rightStyles and the controller's styleBooks. Adding or moving a style here keeps the
// three in step; reordering one of them elsewhere would pair a card with the wrong book.
const std::vector<Style>& Styles() {
    static const std::vector<Style> styles{
        {"style_gala",
         "contest/style_gala",
         {{"Hair", "hair_1"},
          {"Shoes", "shoes_1"},
          {"Dress", "dresses_1"},
          {"Dress", "dresses_3"},
          {"Hair", "hair_2"},
          {"Shoes", "shoes_2"},
          {"Necklace", "necklaces_1"},
          {"LeftHandAccessory", "bags_left_1"}},
         {"figure/items/Hair_1", "figure/items/Shoes_1", "figure/items/Dress_1", "figure/items/Necklace_1"},
         {"figure/items/Hair_5", "figure/items/Shoes_4", "figure/items/Dress_8", "figure/items/LeftHandAccessory_2"}},
        // Both books open on hair and shoes; the garments follow on the next spread.
        {"style_street",
         "contest/style_street",
         {{"Hair", "hair_3"},
          {"Shoes", "shoes_3"},
          {"Skirt", "skirts_1"},
          {"Body", "tops_1"},
          {"Skirt", "skirts_2"},
          {"Body", "tops_2"},
          {"Sock", "socks_1"},
          {"Glasses", "glasses_1"}},
         {"figure/items/Hair_9", "figure/items/Shoes_9", "figure/items/Skirt_2", "figure/items/Body_3",
          "figure/items/Glasses_2"},
         {"figure/items/Hair_12", "figure/items/Shoes_13", "figure/items/Sock_1", "figure/items/Skirt_6",
          "figure/items/Body_9"}},
    };
    return styles;
}

/// The opponents' outfits: catalogue pictures each worn and shown in a bubble.
const std::vector<std::vector<std::pair<EquipType, const char*>>>& Outfits() {
    // The order inside an outfit is the order of its bubbles from the top down. In the first, Hair
    // sits at y 14.6, Dress at 12.85, Shoes at 11.1 and Necklace at 9.35, in figure units.
    static const std::vector<std::vector<std::pair<EquipType, const char*>>> outfits{
        {{EquipType::Hair, "figure/items/Hair_6"},
         {EquipType::Dress, "figure/items/Dress_5"},
         {EquipType::Shoes, "figure/items/Shoes_6"},
         {EquipType::Necklace, "figure/items/Necklace_3"}},
        {{EquipType::Hair, "figure/items/Hair_10"},
         {EquipType::Body, "figure/items/Body_6"},
         {EquipType::Skirt, "figure/items/Skirt_9"},
         {EquipType::Shoes, "figure/items/Shoes_11"},
         {EquipType::Glasses, "figure/items/Glasses_5"}},
        {{EquipType::Hair, "figure/items/Hair_14"},
         {EquipType::Dress, "figure/items/Dress_12"},
         {EquipType::Shoes, "figure/items/Shoes_14"},
         {EquipType::RightHandAccessory, "figure/items/RightHandAccessory_4"}},
    };
    return outfits;
}

// Numbers run from 0 to count - 1, so "rival_name_" with 5 gives rival_name_0 to rival_name_4. The
// string table needs an entry for each of them.
std::vector<std::string> Keys(const char* prefix, int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back(prefix + std::to_string(i));
    }
    return keys;
}

// Looks the texts up at the time of the call and hands back plain strings, so a later change of
// language does not reach them. Labels made with ui::Localize take a key instead.
std::vector<std::string> Texts(const std::vector<std::string>& keys) {
    std::vector<std::string> out;
    for (const std::string& key : keys) {
        out.push_back(engine::Localization::Current().GetString(assets::kUiTable, key));
    }
    return out;
}

// Casts by reference, so an object whose transform is not a RectTransform throws std::bad_cast.
// Use it on objects created with CreateWith<RectTransform>.
RectTransform& RectOf(GameObject& go) {
    return dynamic_cast<RectTransform&>(go.GetTransform());
}

/// A text in the body font of the selected language, set by code.
engine::TextLabel& PlainText(const std::string& name, engine::Transform& parent, engine::Rect placement, float size,
                             engine::Color color) {
    engine::TextLabel& label = ui::Label(name, parent, placement, "", size, color);
    label.SetWrapping(true);
    label.GetGameObject().AddComponent<Dev::Scripts::UI::FontController>();
    return label;
}

/// The sorting order of the princess's slot of `type`, so a worn picture layers as on her.
int OrderOf(const Dev::Scripts::GamePlay::PrincessController& princess, EquipType type) {
    // Slots are found by name among the princess's transforms, so the name must equal
    // ToString(type). If the slot or its renderer is missing, the order falls back to 5.
    if (engine::Transform* slot = princess.GetTransform().Find(std::string(ToString(type)))) {
        if (auto* renderer = slot->GetGameObject().GetComponent<engine::SpriteRenderer>()) {
            return renderer->SortingOrder();
        }
    }
    return 5;
}

/// A world bubble like the player's: a small canvas with a round backing and the item inside.
GameObject& WorldBubble(const std::string& name, engine::Transform& parent, engine::Vector3 local) {
    // The backing image goes on the holder itself and the item image on a child. BuildOpponents
    // relies on that order when it takes the second SpriteImage it finds.
    GameObject& holder = GameObject::CreateWith<RectTransform>(name, &parent);
    auto& canvas = holder.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    canvas.SetSortingOrder(40);
    RectTransform& rect = RectOf(holder);
    rect.SetSizeDelta({100, 100});
    rect.SetLocalScale({kBubbleScale, kBubbleScale, kBubbleScale});
    rect.SetLocalPosition(local);
    auto& back = holder.AddComponent<engine::SpriteImage>();
    back.SetSprite(dressup::Art("dressup/bubble"));
    back.SetRaycastTarget(false);
    GameObject& inner = GameObject::CreateWith<RectTransform>("BubbleImage", &holder.GetTransform());
    inner.AddComponent<engine::SpriteImage>().SetRaycastTarget(false);
    return holder;
}

// With side 1 the column stands at x -3.3, left of the player; with side -1 it stands at 3.3,
// right of the opponent. Index counts down from the top: index 2 on side -1 gives (3.3, 11.1, 0).
engine::Vector3 BubbleAt(int index, float side) {
    return {side * kBubbleColumnX, kBubbleTopY - kBubbleStep * static_cast<float>(index), 0};
}

/// A style card: the framed picture, a princess wearing the look, and the style's name.
GameObject& StyleCard(const std::string& name, engine::Transform& slot, const Style& style,
                      const std::vector<const char*>& look, int body) {
    engine::SpriteImage& frame = ui::Picture(name, slot, {0, 0, 460, 760}, style.picture);
    frame.SetRaycastTarget(false);
    RectTransform& model = ui::Rect("Model", frame.GetTransform(), {34, 34, 392, 560});
    // Layers are created from back to front: body, underwear, then the look. Putting the body
    // later would lay it over the clothes.
    std::vector<std::string> layers{"figure/princess/body_" + std::to_string(body), "figure/princess/underwear"};
    for (const char* item : look) {
        layers.emplace_back(item);
    }
    // Whole-canvas pictures at the soles pivot: each lands where it was drawn on the 640 x 1600 canvas.
    const float k = 540.0f / 1600.0f;
    for (const std::string& picture : layers) {
        // dressup::Art gives a pointer that is tested for null, so a missing picture costs the
        // card one layer. The Art of GameAssets, used for the picker's backdrop, throws instead.
        engine::Sprite* sprite = dressup::Art(picture);
        if (!sprite) {
            continue;
        }
        RectTransform& layer = ui::Rect(picture, model, {0, 0, 1, 1});
        auto& image = layer.GetGameObject().AddComponent<engine::SpriteImage>();
        image.SetSprite(sprite);
        image.SetRaycastTarget(false);
        // Has to follow SetSprite and precede the reading of SizeDelta below, since the pivot is
        // worked out from the native size.
        image.SetNativeSize();
        const engine::Vector2 pivot = sprite->Pivot();
        const engine::Vector2 size = layer.SizeDelta();
        // The sprite's pivot is in picture units and the rect wants a fraction of its size: a
        // pivot of 320, 80 on a 640 x 1600 picture becomes 0.5, 0.05. The tests keep a zero size
        // from dividing, falling back to the middle of the lower edge.
        layer.SetPivot({size.x > 0 ? pivot.x / size.x : 0.5f, size.y > 0 ? pivot.y / size.y : 0});
        layer.SetAnchorMin({0.5f, 0});
        layer.SetAnchorMax({0.5f, 0});
        layer.SetAnchoredPosition({0, 70});
        layer.SetLocalScale({k, k, 1});
    }
    ui::Localize(kit::Text("Name", frame.GetTransform(), {20, 600, 420, 130}, "", kit::TextRole::Title), style.key,
                 true);
    return frame.GetGameObject();
}

// Fills the panel with two slots, left and right, each holding one card per style at the same
// place, so the picker can show them in turn. The slot itself takes the click, whichever card is
// showing.
StyleRandomizer& BuildPicker(engine::Transform& panels) {
    RectTransform& root = ui::Fill("ChooseStyle", panels);
    GameObject& go = root.GetGameObject();
    // It fades out over the live dress-up page: as one picture, that costs one full-screen draw a frame.
    go.AddComponent<engine::CanvasGroup>().SetFlattened(true);
    auto& backdrop = go.AddComponent<engine::SpriteImage>();
    backdrop.SetSprite(&Art("ui/battle_bg"));
    auto& picker = go.AddComponent<StyleRandomizer>();

    engine::SpriteImage& prompt = ui::Picture("PickStyle", root, {160, 1500, 760, 150}, "contest/pick_style");
    ui::Localize(
        kit::Text("Text", prompt.GetTransform(), {40, 24, 680, 110}, "", kit::TextRole::Title, "en", {1, 1, 1, 1}),
        "contest_pick_style", true);
    picker.pickStyle = &prompt;

    const std::vector<Style>& styles = Styles();
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        RectTransform& slot = ui::Rect(left ? "StyleLeft" : "StyleRight", root, {left ? 60.f : 560.f, 600, 460, 760});
        auto& hit = slot.GetGameObject().AddComponent<engine::SpriteImage>();
        // Fully transparent, there to give the button an area to be hit on. The card frames, their
        // layers and the mark have their raycast turned off, so they do not take the click from
        // it.
        hit.SetColor({1, 1, 1, 0});
        auto& button = slot.GetGameObject().AddComponent<engine::Button>();
        engine::Ref<StyleRandomizer> ref(&picker);
        // The listener holds a Ref and tests it, so a click after the picker is destroyed does
        // nothing. `left` is copied, as the loop variable is gone by the time of the click.
        button.OnClick().AddListener([ref, left] {
            if (ref) {
                ref->ChooseStyle(left);
            }
        });
        // The body number is (i + side) % 3: the first style shows bodies 0 and 1, the second 1
        // and 2, so the two cards of a style are worn by different figures.
        for (size_t i = 0; i < styles.size(); ++i) {
            const Style& style = styles[i];
            GameObject& card = StyleCard(std::string(style.key) + (left ? "_left" : "_right"), slot, style,
                                         left ? style.left : style.right, static_cast<int>(i + side) % 3);
            ui::CentrePivot(card.GetTransform());
            (left ? picker.leftStyles : picker.rightStyles).emplace_back(&card);
        }
        // Made after the cards in the same slot, which puts it in front of whichever one is shown.
        engine::SpriteImage& mark =
            ui::Picture(left ? "PickLeft" : "PickRight", slot, {310, 650, 150, 150}, "contest/pick_mark");
        mark.SetRaycastTarget(false);
        (left ? picker.pickLeft : picker.pickRight) = &mark;
    }
    return picker;
}

/// Shows a world object with the score screen: the opponent's stage belongs to the contest, not to the dress-up.
class StageLink : public engine::Behaviour {
public:
    // Held as a Ref and tested in both methods, which covers a stage that is not set yet when
    // OnEnable runs as well as one already destroyed at scene end.
    engine::Ref<GameObject> stage;
    void OnEnable() override {
        if (stage) {
            stage->SetActive(true);
        }
    }
    void OnDisable() override {
        if (stage) {
            stage->SetActive(false);
        }
    }
};

/// The opponents stand on the right: one of the figures, one of the outfits over it, each outfit's bubbles in a
/// column beside her.
void BuildOpponents(FashionScore& score, engine::Transform& world,
                    const Dev::Scripts::GamePlay::PrincessController& princess) {
    // Creates everything hidden under one stage object and lists the figures and outfits in the
    // score component. Figures and outfits are separate children of the stage, so any figure can
    // be shown with any outfit.
    GameObject& stage = GameObject::Create("Opponent", world);
    stage.SetActive(false);
    // The stage was switched off above and comes on when the score screen is next enabled with
    // this link in place.
    score.GetGameObject().AddComponent<StageLink>().stage = &stage;
    // Children are placed in figure units under this offset and scale, so the bubble column at x
    // 3.3 ends up at 2.6 + 3.3 x 0.5 = 4.25 in world units.
    stage.GetTransform().SetPosition({kSide, 0, 0});
    stage.GetTransform().SetLocalScale({kContestScale, kContestScale, 1});
    auto& doll = stage.AddComponent<engine::SpriteRenderer>();
    doll.SetSprite(dressup::Art("figure/princess/body_0"));
    doll.SetColor({0.55f, 0.25f, 0.49f, 0.55f}); // a plum silhouette while nobody is found
    score.doll = &doll;
    for (int i = 0; i < 3; ++i) {
        GameObject& figure = GameObject::Create("Rival" + std::to_string(i), stage.GetTransform());
        figure.AddComponent<engine::SpriteRenderer>().SetSprite(
            dressup::Art("figure/contest/rival_" + std::to_string(i)));
        figure.SetActive(false);
        score.characters.emplace_back(&figure);
    }
    const auto& outfits = Outfits();
    for (size_t i = 0; i < outfits.size(); ++i) {
        GameObject& outfit = GameObject::Create("Outfit" + std::to_string(i), stage.GetTransform());
        int index = 0;
        for (const auto& [type, picture] : outfits[i]) {
            engine::Sprite* sprite = dressup::Art(picture);
            GameObject& worn = GameObject::Create(std::string(ToString(type)), outfit.GetTransform());
            auto& renderer = worn.AddComponent<engine::SpriteRenderer>();
            renderer.SetSprite(sprite);
            // Borrowed from the player's own slots, so a rival's clothes overlap in the same order
            // as hers without a second table to maintain.
            renderer.SetSortingOrder(OrderOf(princess, type));
            GameObject& bubble =
                WorldBubble("Bubble_" + std::string(ToString(type)), outfit.GetTransform(), BubbleAt(index++, -1));
            // Authored with its picture in place: nothing calls DoEnable.
            if (sprite) {
                // Element 0 is the round backing on the bubble itself and element 1 the
                // BubbleImage child. The true argument takes in inactive objects, which matters
                // because the stage is already switched off.
                FitBubbleImage(*bubble.GetComponentsInChildren<engine::SpriteImage>(true)[1], *sprite);
            }
            bubble.AddComponent<CompetitorBubble>().sprite = sprite;
        }
        // Hidden once its items and bubbles are in place; the same index in score.outfits leads
        // back to the entry in Outfits.
        outfit.SetActive(false);
        score.outfits.emplace_back(&outfit);
    }
}

/// A column of three score cards under a contestant and her total beneath them.
void ScoreColumn(RectTransform& parent, float x, bool player, FashionScore& score) {
    // Picks the player's or the rival's list, so one function fills both sides. The cards stand
    // side by side: for x 40 they start at 50, 200 and 350, each 140 wide with 10 between them,
    // and the total below runs from 130 to 430.
    auto& cards = player ? score.playerScoreTMPs : score.botScoreTMPs;
    for (int i = 0; i < 3; ++i) {
        engine::SpriteImage& card = ui::Picture((player ? "PlayerCard" : "BotCard") + std::to_string(i), parent,
                                                {x + 10 + static_cast<float>(i) * 150, 560, 140, 178},
                                                player ? "contest/card" : "contest/card_bot");
        ui::CentrePivot(card.GetTransform());
        ui::Label("Score", card.GetTransform(), {0, 10, 140, 130}, "0", 78, ui::palette::kPlum)
            .SetFontName(kit::FontName(true, "en"));
        // Cards start hidden while the total stays on. The list holds the card objects, so showing
        // one brings its number with it.
        card.GetGameObject().SetActive(false);
        cards.emplace_back(&card.GetGameObject());
    }
    engine::SpriteImage& total =
        ui::Picture(player ? "PlayerTotal" : "BotTotal", parent, {x + 90, 400, 300, 120}, "contest/total");
    engine::TextLabel& text = ui::Label("Total", total.GetTransform(), {0, 8, 300, 104}, "0", 72, {1, 1, 1, 1});
    text.SetFontName(kit::FontName(true, "en"));
    (player ? score.playerTotalScoreTMP : score.botTotalScoreTMP) = &text;
}

GameObject& SpeechBubble(const std::string& name, RectTransform& parent, engine::Rect placement, bool tailLeft) {
    engine::SpriteImage& bubble =
        ui::Picture(name, parent, placement, tailLeft ? "contest/speech_left" : "contest/speech_right");
    bubble.SetRaycastTarget(false);
    // The side with the tail gets the wider margin in the 410 wide bubble: 62 left and 30 right
    // with the tail on the left, and the reverse otherwise.
    PlainText("Text", bubble.GetTransform(), {tailLeft ? 62.f : 30.f, 16, 318, 168},
              kit::TextSize(kit::TextRole::Speech), ui::palette::kInk);
    return bubble.GetGameObject();
}

// Fills the FashionScore component with all it shows and passes the win and lose pictures to the
// controller instead. Names and dialogue lines are read in the language selected at build time.
FashionScore& BuildContest(PlaySceneParts& parts, const Dev::Scripts::GamePlay::PrincessController& princess,
                           BattleModeController& flow) {
    RectTransform& root = ui::Fill("FashionScore", parts.panels);
    auto& score = root.GetGameObject().AddComponent<FashionScore>();
    score.names = Texts(RivalNameKeys());
    score.botDialogue = Texts(RivalLineKeys());
    score.playerDialogue = Texts(PlayerLineKeys());

    // Each spot is 420 wide, so taking off 210 centres the two on x 280 and 800. The name plates,
    // 380 wide from 90 and 610, share those centres, so move them together.
    for (float x : {280.0f - 210, 800.0f - 210}) {
        ui::Picture("Spot", root, {x, 915, 420, 90}, "contest/spot").SetRaycastTarget(false);
    }
    engine::SpriteImage& you = ui::Picture("PlayerPlate", root, {90, 790, 380, 96}, "contest/plate");
    ui::Localize(kit::Text("Name", you.GetTransform(), {40, 8, 300, 80}, "", kit::TextRole::Button, "en", {1, 1, 1, 1}),
                 "contest_you", true);
    engine::SpriteImage& plate = ui::Picture("OpponentPlate", root, {610, 790, 380, 96}, "contest/plate");
    // Unlike the player's plate this one has no string key, as the name is set by code once there
    // is an opponent.
    score.opponentName = &PlainText("Name", plate.GetTransform(), {40, 8, 300, 80}, 48, {1, 1, 1, 1});

    engine::SpriteImage& finding = ui::Picture("Finding", root, {220, 200, 640, 130}, "contest/finding");
    ui::Localize(kit::Text("Text", finding.GetTransform(), {120, 10, 500, 100}, "", kit::TextRole::Body),
                 "contest_finding", false);
    score.Finding = &finding.GetGameObject();
    engine::SpriteImage& vs = ui::Picture("VS", root, {400, 1200, 280, 280}, "contest/vs");
    score.VS = &vs.GetGameObject();

    // Both speech bubbles use the same rectangle and differ in the side of the tail, so showing
    // the two at once would lay one over the other.
    score.botDialogueTMP = &SpeechBubble("BotDialogue", root, {330, 1570, 410, 200}, false);
    score.playerDialogueTMP = &SpeechBubble("PlayerDialogue", root, {330, 1570, 410, 200}, true);

    ScoreColumn(root, 40, true, score);
    ScoreColumn(root, 560, false, score);

    engine::Button& skip = ui::KitButton("Skip", root, {340, 170, 400, 150}, 2, "contest_skip", "ui/icons/play");
    engine::Ref<FashionScore> ref(&score);
    skip.OnClick().AddListener([ref] {
        if (ref) {
            ref->Skip();
        }
    });
    score.skipBtn = &skip.GetGameObject();

    BuildOpponents(score, parts.world, princess);
    // Authored hidden: shown by the contest as it goes.
    for (GameObject* go :
         {score.VS.Get(), score.skipBtn.Get(), score.botDialogueTMP.Get(), score.playerDialogueTMP.Get()}) {
        // Finding is not in this list, so it is visible when the screen first opens. The score
        // cards were hidden by ScoreColumn.
        go->SetActive(false);
    }

    for (bool win : {true, false}) {
        // Children of the panels rather than of the score screen, so hiding that screen does not
        // take them away.
        engine::SpriteImage& picture = ui::Picture(win ? "WinImage" : "LoseImage", parts.panels, {180, 300, 720, 410},
                                                   win ? "contest/win" : "contest/lose");
        picture.SetRaycastTarget(false);
        ui::Localize(
            kit::Text("Text", picture.GetTransform(), {90, 22, 540, 110}, "", kit::TextRole::Title, "en", {1, 1, 1, 1}),
            win ? "contest_win" : "contest_lose", true);
        (win ? flow.winImage : flow.loseImage) = &picture.GetGameObject();
    }
    return score;
}

/// Stacks the player's shown bubbles in a column beside her, in slot order, so the reveal fills it from the top
/// without gaps for the slots she leaves empty.
class BubbleColumn : public engine::Behaviour {
public:
    // Kept in the order PlaceBubbles finds the slots, which is the order from the top of the
    // column down.
    std::vector<engine::Ref<GameObject>> bubbles;
    // Index moves on for shown bubbles alone: with the first and third of three on, they stand at
    // y 14.6 and 12.85. Working late in the frame, it places bubbles switched on during that
    // frame's updates as well.
    void OnLateUpdate() override {
        int index = 0;
        for (const auto& bubble : bubbles) {
            if (bubble && bubble->ActiveSelf()) {
                bubble->GetTransform().SetLocalPosition(BubbleAt(index++, 1));
            }
        }
    }
};

// Inactive slots are searched too, so one that is empty now still has its bubble in the column for
// later. Slots that cannot show a bubble, or have none, are left out. The scale matches the
// rivals' bubbles.
void PlaceBubbles(Dev::Scripts::GamePlay::PrincessController& princess) {
    auto& column = princess.GetGameObject().AddComponent<BubbleColumn>();
    for (EquipSlot* slot : princess.GetGameObject().GetComponentsInChildren<EquipSlot>(true)) {
        if (!slot->CanShowBubble() || !slot->bubble) {
            continue;
        }
        slot->bubble->GetTransform().SetLocalScale({kBubbleScale, kBubbleScale, kBubbleScale});
        column.bubbles.emplace_back(slot->bubble.Get());
    }
}

// Each screen of the contest gets what follows it ready while it is shown: the style picker the dress-up with
// every style's book, the dress-up the make-up, the make-up the contest with its rivals, the contest its end.
// (What a screen got ready and nothing drew is dropped once it hides: a screen that shows some of it later keeps
// it ready itself.)
void GetScreensReady(const BattleModeController& flow, engine::Transform& world) {
    using engine::Ref;
    // Collects the dress-up page and each style's book, since which book will open is not known
    // while the picker is up. A missing book goes in as a null entry.
    std::vector<Ref<GameObject>> dressing{flow.clothesChosing};
    for (const Ref<engine::PageBook>& book : flow.styleBooks) {
        dressing.emplace_back(book ? &book->GetGameObject() : nullptr);
    }
    // Wraps a list of screens in a function that resolves the Refs when it is called, not here. An
    // object destroyed in between comes back as null, so the receiver has to accept null entries.
    auto all = [](std::vector<Ref<GameObject>> screens) {
        return [screens] {
            std::vector<GameObject*> found;
            for (const Ref<GameObject>& screen : screens) {
                found.push_back(screen.Get());
            }
            return found;
        };
    };
    // Matches the name given in BuildOpponents; renaming the stage there would make this null, and
    // the rivals would drop out of the lists below without an error.
    engine::Transform* rivals = world.Find("Opponent");
    GetFollowersReady(*flow.chooseStyle, all(dressing));
    // The picker's own cards take turns while it shuffles; a mark shows the one picked.
    if (auto* picker = flow.chooseStyle->GetComponent<StyleRandomizer>()) {
        std::vector<Ref<GameObject>> cards = picker->leftStyles;
        cards.insert(cards.end(), picker->rightStyles.begin(), picker->rightStyles.end());
        for (const Ref<engine::SpriteImage>& mark : {picker->pickLeft, picker->pickRight}) {
            cards.emplace_back(mark ? &mark->GetGameObject() : nullptr);
        }
        // A second list for the same screen: the first prepares what comes after the picker, this
        // one what the picker itself will show.
        GetFollowersReady(*flow.chooseStyle, all(cards));
    }
    GetFollowersReady(*flow.clothesChosing, all({flow.makeUp}));
    GetFollowersReady(*flow.makeUp,
                      all({&flow.fashionScore->GetGameObject(), rivals ? &rivals->GetGameObject() : nullptr}), true);
    // The contest keeps its rivals ready until they come on, and gets its end ready.
    GetFollowersReady(
        flow.fashionScore->GetGameObject(),
        [end = all({flow.winImage, flow.loseImage, rivals ? &rivals->GetGameObject() : nullptr})] {
            std::vector<GameObject*> found = end();
            // Looked up when the list is asked for rather than captured here, so the popup need
            // not exist while the battle is being built.
            found.push_back(FirstOfEach<Dev::Scripts::UI::GameScene::BattleDonePopup>().front());
            return found;
        },
        true);
}

// The order matters: the dress-up supplies the princess, pages and books used by the later steps,
// BuildContest sets the end pictures and the rival stage, and BuildPicker sets chooseStyle.
// GetScreensReady dereferences several of these fields, so it has to stay last.
void BuildBattle(PlaySceneParts& parts) {
    dressup::DressUp dressUp = dressup::BuildPlayDressUp(parts);
    GameObject& flowObject = GameObject::Create("BattleModeController", parts.root.GetTransform());
    auto& flow = flowObject.AddComponent<BattleModeController>();
    flow.clothesChosing = &dressUp.clothes->GetGameObject();
    flow.makeUp = &dressUp.makeUp->GetGameObject();
    flow.flipBook = dressUp.clothesBook;
    flow.princessValue =
        engine::Engine::Current().LoadAsset<Sorvane::Variables::IntegerVariable>(assets::kChosenPrincess);
    // The position in the list is the body number, and the chosenPrincess variable loaded above
    // starts at 0.
    for (int i = 0; i < 3; ++i) {
        flow.princessSprites.emplace_back(dressup::Art("figure/princess/body_" + std::to_string(i)));
    }
    // The style's book is the whole catalogue of the contest: the category tabs would swap it out.
    for (engine::PageBook* book : dressUp.categoryBooks) {
        book->GetGameObject().SetActive(false);
        // Drops a five-character prefix, so a book named Book_Hair leads to the tab Tab_Hair. A
        // name shorter than five characters would make substr throw; a tab that is not found is
        // passed over.
        const std::string type = book->GetGameObject().Name().substr(5);
        if (engine::Transform* tab = dressUp.clothes->GetTransform().Find("Tab_" + type)) {
            tab->GetGameObject().SetActive(false);
        }
    }
    for (const Style& style : Styles()) {
        // One book per style, in the order of Styles, built from the dress-up's clothes book and
        // the style's own page list.
        flow.styleBooks.emplace_back(&dressup::BuildStyleBook(*dressUp.clothesBook, std::string("Book_") + style.key,
                                                              style.pages, &parts.money));
    }
    PlaceBubbles(*dressUp.princess);
    flow.fashionScore = &BuildContest(parts, *dressUp.princess, flow);
    flow.chooseStyle = &BuildPicker(parts.panels).GetGameObject();
    GetScreensReady(flow, parts.world);
}

} // namespace

// Built on the first call and returned by reference from then on, as are the two lists below.
// BuildContest turns the keys into texts, so the count given here is the number of names a rival
// can draw from.
const std::vector<std::string>& RivalNameKeys() {
    static const std::vector<std::string> keys = Keys("rival_name_", 5);
    return keys;
}
const std::vector<std::string>& RivalLineKeys() {
    static const std::vector<std::string> keys = Keys("rival_line_", 4);
    return keys;
}
const std::vector<std::string>& PlayerLineKeys() {
    static const std::vector<std::string> keys = Keys("player_line_", 4);
    return keys;
}

// Stores the builder without running it, so nothing of the contest is created at registration. It
// needs RegisterGameAssets to have run first, which is the order RegisterContent keeps.
void RegisterContest(engine::Engine& engine) {
    Hooks(engine).Add(PlayKind::Battle, [](PlaySceneParts& parts) { BuildBattle(parts); });
}

} // namespace content::battle
