/*
 * Turns a chapter number into a complete story scene. A builder per chapter creates the chapter
 * object with its dialogue path, sets up backdrop, cast, props and the princess's bubble, and
 * stores what the chapter logic needs in its component. BuildChapter picks the builder, then adds
 * the capture camera and the story interface to the same root. RegisterStory connects this to the
 * play scene through two hooks, one for the view camera and one for the chapter. Positions are
 * world units in a view 10.8 wide and 19.2 high, so anyone placed 15 units to the side waits out
 * of sight.
 */
#include "content/story/StoryChapters.h"

#include <array>
#include <exception>
#include <string>
#include <vector>

#include "content/scenes/Followers.h"
#include "content/scenes/PlayScene.h"
#include "engine/base/Exception.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/JsonDialogue.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "game/story/GameStory0.h"
#include "game/story/GameStory1.h"
#include "game/story/GameStory10.h"
#include "game/story/GameStory2.h"
#include "game/story/GameStory3.h"
#include "game/story/GameStory4.h"
#include "game/story/GameStory5.h"
#include "game/story/GameStory6.h"
#include "game/story/GameStory7.h"
#include "game/story/GameStory8.h"
#include "game/story/GameStory9.h"
#include "game/story/StoryServices.h"
#include "game/ui/GameScene/DoneGamePopup.h"

namespace content::story {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace gs = Dev::Scripts::GamePlay::GameStory;

namespace {

// World scale of the chapter characters, as the chapters set the princess's.
constexpr float kCharacterScale = 0.3f;
// Canvas units per world unit of the bubbles and floating texts: one reference pixel of the view each.
constexpr float kCanvasUnit = 0.01f;
// Height of a bubble's tail tip above the speaker's soles.
constexpr float kBubbleLift = 4.45f;

// From back to front, the world order is background, props, characters, bubbles at 30, compliments
// at 35, curtain at 40 and front props at 50. The gaps leave room for what lies between, such as
// the compliments at five above the bubbles.
constexpr int kBackgroundOrder = -100;
constexpr int kPropOrder = 15;
constexpr int kCharacterOrder = 20;
constexpr int kCurtainOrder = 40;
constexpr int kFrontOrder = 50;
constexpr int kBubbleCanvasOrder = 30;
// Above the coin canvas at 40 and below the loading screen at 100.
constexpr int kStoryCanvasOrder = 60;

// Splits a 0xRRGGBB number into channels from 0 to 1 with full opacity: 0x8C3F7E gives 140/255,
// 63/255 and 126/255, about 0.55, 0.25 and 0.49.
constexpr Color Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}
constexpr Color kInk = Hex(0x4A2E4F);
constexpr Color kPlum = Hex(0x8C3F7E);
constexpr Color kCream = Hex(0xFFF6EE);

/// Where the snapshot looks at the end of each chapter: the capture camera's centre and half height.
struct Framing {
    // `size` is half the visible height, so 7.2 shows 14.4 world units from top to bottom.
    float x, y, size;
};
// Indexed by chapter number, so the rows must stay in chapter order. A row missing at the end
// would still compile and leave a half height of 0. Chapter 5 looks at x 15.5 because it ends in
// the room that stands to the right of the hall.
constexpr std::array<Framing, kChapterCount> kFramings{{
    {0, -1.55f, 7.2f},
    {-0.8f, -1.55f, 7.2f},
    {0.1f, -0.8f, 7.6f},
    {0, 1.95f, 9.2f},
    {0.5f, 1.15f, 8.4f},
    {15.5f, -1.3f, 7.6f},
    {0.4f, -1.55f, 7.2f},
    {0, -2.6f, 7.6f},
    {-0.6f, -2.45f, 7.2f},
    {0, 1.95f, 9.2f},
    {3.2f, -0.65f, 14},
}};

// Names are relative to the story folder of the art library: "props/bubble" is looked up as
// "story/props/bubble".
engine::Sprite& Art(const std::string& name) {
    return engine::Engine::Current().GetService<engine::ArtLibrary>().Get("story/" + name);
}

engine::RectTransform& RectOf(GameObject& go) {
    return dynamic_cast<engine::RectTransform&>(go.GetTransform());
}

// The position is local to `parent`; as the chapter objects are neither moved nor scaled here, it
// can be read as chapter coordinates when the parent is a chapter.
engine::SpriteRenderer& SpriteObject(const std::string& name, Transform& parent, const std::string& art,
                                     Vector3 position, int order) {
    GameObject& go = GameObject::Create(name, parent);
    go.GetTransform().SetLocalPosition(position);
    auto& renderer = go.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(&Art(art));
    renderer.SetSortingOrder(order);
    return renderer;
}

// Takes the lower-left corner and size whatever the pivot, by moving the position along with it.
// The screenshot's {300, 476, 480, 480} with a centred pivot lands at {540, 716}; with the default
// pivot the position is the corner itself.
engine::RectTransform& UiRect(const std::string& name, Transform& parent, engine::Rect placement,
                              Vector2 pivot = {0, 0}) {
    engine::RectTransform& rt = RectOf(GameObject::CreateWith<engine::RectTransform>(name, &parent));
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot(pivot);
    rt.SetSizeDelta(placement.size());
    rt.SetAnchoredPosition(placement.min() + Vector2{placement.width * pivot.x, placement.height * pivot.y});
    return rt;
}

// Creates the label without words; they are filled in later. Long lines wrap, and the font may
// shrink to 80 percent of `size`, from 40 down to 32 for a bubble, before the text no longer fits.
engine::TextLabel& Text(const std::string& name, Transform& parent, engine::Rect placement, float size, Color color) {
    auto& text = UiRect(name, parent, placement).GetGameObject().AddComponent<engine::TextLabel>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(engine::Alignment::Center);
    text.SetWrapping(true);
    text.SetAutoSize(true);
    text.SetMinFontSize(size * 0.8f);
    text.SetRaycastTarget(false);
    return text;
}

/// A world canvas of `size` canvas units under `parent`, one reference pixel per unit on screen whatever the
/// parent's scale; `pivot` is the point at its local position.
engine::RectTransform& WorldCanvas(const std::string& name, Transform& parent, Vector3 worldOffset, Vector2 size,
                                   Vector2 pivot, float parentScale, int order) {
    // `parentScale` must be the real, uniform and non-zero scale of `parent`, because it is
    // divided out of both the offset and the size below. A wrong value moves and resizes the
    // canvas.
    GameObject& go = GameObject::CreateWith<engine::RectTransform>(name, &parent);
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    canvas.SetSortingOrder(order);
    engine::RectTransform& rt = RectOf(go);
    rt.SetSizeDelta(size);
    rt.SetPivot(pivot);
    // The parent multiplies local positions by its scale, so the offset is divided first: a lift
    // of 4.45 under a character scaled 0.3 becomes about 14.83 locally and 4.45 again in the
    // world.
    rt.SetLocalPosition(worldOffset * (1 / parentScale));
    // The same correction for the size: 0.01 / 0.3 is about 0.033 locally, which the parent brings
    // back to 0.01. A bubble of 440 units is then 4.4 world units wide.
    const float scale = kCanvasUnit / parentScale;
    rt.SetLocalScale({scale, scale, scale});
    return rt;
}

/// A speech bubble whose tail tip sits at `offset` (world units) from its parent's origin.
GameObject& Bubble(const std::string& name, Transform& parent, Vector3 offset, float parentScale = 1) {
    // The pivot is the middle of the lower edge, where the tail ends, so the offset places the tip
    // and the bubble grows upwards from it.
    engine::RectTransform& rt =
        WorldCanvas(name, parent, offset, {440, 250}, {0.5f, 0}, parentScale, kBubbleCanvasOrder);
    GameObject& go = rt.GetGameObject();
    auto& back = UiRect("Back", rt, {0, 0, 440, 250}).GetGameObject().AddComponent<engine::SpriteImage>();
    back.SetSprite(&Art("props/bubble"));
    back.SetRaycastTarget(false);
    // Leaves 24 units free at each side and 14 at the top, but 52 at the bottom, where the tail
    // is.
    Text("Text", rt, {24, 52, 392, 184}, 40, kInk);
    return go;
}

/// A character standing at `position` (soles), its bubble first under it, `bubbleX` world units to the side.
GameObject& Character(const std::string& name, Transform& parent, const std::string& art, Vector3 position,
                      float bubbleX = 0, float bubbleLift = kBubbleLift) {
    GameObject& go = GameObject::Create(name, parent);
    go.GetTransform().SetLocalPosition(position);
    // The bubble below is told this same scale; if the two differ, its size and height above the
    // soles go wrong.
    go.GetTransform().SetLocalScale({kCharacterScale, kCharacterScale, kCharacterScale});
    Bubble(name + "Bubble", go.GetTransform(), {bubbleX, bubbleLift, 0}, kCharacterScale);
    auto& renderer = go.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(&Art("chars/" + art));
    renderer.SetSortingOrder(kCharacterOrder);
    return go;
}

// Every folder passed here needs a picture named "background".
GameObject& Background(Transform& parent, const std::string& folder) {
    return SpriteObject("Background", parent, folder + "/background", {0, 0, 0}, kBackgroundOrder).GetGameObject();
}

/// The overlay of the chapter: skip button, writing page and flash, above the scene's interface.
// Returns the writing page, hidden until the snapshot.
GameObject& StoryInterface(Transform& chapter) {
    GameObject& go = GameObject::CreateWith<engine::RectTransform>("StoryCanvas", &chapter);
    auto& canvas = go.AddComponent<engine::Canvas>();
    // No render mode is set, unlike in WorldCanvas, so this canvas keeps the default mode and is
    // scaled from the screen reference below.
    canvas.SetSortingOrder(kStoryCanvasOrder);
    auto& scaler = go.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);
    go.AddComponent<engine::GraphicRaycaster>();
    Transform& root = go.GetTransform();

    // The chapter's end page: a dimmed back, the paper sheet, the picture and two texts, stretched
    // over the whole canvas by its anchors. The child names are what other code can find them by,
    // so treat them as fixed.
    GameObject& writing = GameObject::CreateWith<engine::RectTransform>("StoryWriting", &root);
    engine::RectTransform& page = RectOf(writing);
    page.SetAnchorMin({0, 0});
    page.SetAnchorMax({1, 1});
    page.SetSizeDelta({0, 0});
    // The dimmed back takes the touches, so nothing behind the page reacts.
    auto& dim = UiRect("Dim", page, {-200, -200, 1480, 2320}).GetGameObject().AddComponent<engine::SpriteImage>();
    // The back reaches 200 units past the reference on every side (1080 + 400 by 1920 + 400), so
    // it still covers screens of another shape. It is the one image of the page that keeps taking
    // touches.
    dim.SetColor({0.29f, 0.18f, 0.31f, 0.55f});
    // The page keeps below the medium-rectangle ad, which shows at the top from the snapshot on.
    auto& sheet = UiRect("Page", page, {60, 20, 960, 980}).GetGameObject().AddComponent<engine::SpriteImage>();
    // The sheet spans heights 20 to 1000 of 1920, which leaves the upper part of the screen free.
    sheet.SetSprite(&Art("props/page"));
    sheet.SetRaycastTarget(false);
    auto& shot = UiRect("Screenshot", page, {300, 476, 480, 480}, {0.5f, 0.5f})
                     .GetGameObject()
                     .AddComponent<engine::SpriteImage>();
    // No sprite is set here; the picture area is a 480 x 480 square and the snapshot has to be put
    // in later.
    shot.SetRaycastTarget(false);
    Text("StoryContentText", page, {130, 300, 820, 96}, 64, kPlum);
    Text("StoryDetailText", page, {160, 64, 680, 230}, 42, kInk);

    auto& skipImage =
        UiRect("SkipButton", root, {870, 36, 180, 108}).GetGameObject().AddComponent<engine::SpriteImage>();
    // This image does not switch off its raycast target as the sheet and the picture do, since the
    // button needs it to be pressed.
    skipImage.SetSprite(&Art("props/skip"));
    skipImage.GetGameObject().AddComponent<engine::Button>();

    // Hidden until the snapshot: the page must not cover the scene before its chapter starts.
    writing.SetActive(false);

    GameObject& flash = GameObject::CreateWith<engine::RectTransform>("FlashEffect", &root);
    engine::RectTransform& flashRect = RectOf(flash);
    flashRect.SetAnchorMin({0, 0});
    flashRect.SetAnchorMax({1, 1});
    // On stretched anchors this adds 400 to the parent's size, 200 on each side, so the flash
    // leaves no uncovered edge.
    flashRect.SetSizeDelta({400, 400});
    // White but fully transparent, and inactive below, so the flash shows nothing until its
    // opacity is raised.
    flash.AddComponent<engine::SpriteImage>().SetColor({1, 1, 1, 0});
    flash.SetActive(false);
    return writing;
}

// Sees the scene as the snapshot shall show it, independent of the player's view. It is not made
// the main camera, so a lookup of the main camera is not meant to end up here.
void CaptureCamera(Transform& chapter, const Framing& framing) {
    GameObject& go = GameObject::Create("CaptureCamera", chapter);
    go.GetTransform().SetLocalPosition({framing.x, framing.y, -10});
    auto& camera = go.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(framing.size);
    // Fills whatever part of the snapshot no sprite covers.
    camera.SetBackgroundColor(kCream);
}

/// The princess's bubble, where she says her lines.
GameObject& PrincessBubble(Transform& chapter, Vector2 where) {
    // Hangs on the chapter, not on a character: the princess is not created here, so the bubble is
    // placed by hand where she speaks and does not follow her. The chapter's scale is 1, so no
    // correction is needed.
    return Bubble("PrincessBubble", chapter, {where.x, where.y, 0});
}

// Reads the compliments of chapter 4 in the current language. The result is never empty, whatever
// happens to the file.
std::vector<std::string> ComplimentTexts() {
    std::vector<std::string> texts;
    try {
        const engine::JsonDialogue file = engine::JsonDialogue::ReadFile(DialoguePath(4));
        const std::string code = gs::story::LanguageCode();
        // Counts up until a number is missing, so the keys must run from 0 without gaps: with 0, 1
        // and 3 present, only the first two are read.
        for (int i = 0; file.Has("compliment_" + std::to_string(i)); ++i) {
            texts.push_back(file.Get("compliment_" + std::to_string(i), code));
        }
    } catch (const std::exception& e) {
        // A failed read is logged and not passed on, so the chapter is still built; compliments
        // read before the failure are kept.
        engine::Log::Error(std::string("Compliments not read: ") + e.what());
    }
    // A single star stands in, so that the chapter has at least one text to show.
    if (texts.empty()) {
        texts.push_back("\u2605");
    }
    return texts;
}

// Creates the one direct child that a builder adds to `parent`; everything else goes below it.
// BuildChapter relies on this to find the root. `T` and `n` must belong together, since the number
// decides both the object's name and its dialogue file.
template <class T> T& Chapter(Transform& parent, int n) {
    GameObject& go = GameObject::Create("GameStory" + std::to_string(n), parent);
    auto& chapter = go.AddComponent<T>();
    chapter.jsonFile = DialoguePath(n);
    return chapter;
}

// --- The eleven scenes -----------------------------------------------------------------------------

void Build0(Transform& parent) {
    auto& c = Chapter<gs::GameStory0>(parent, 0);
    Transform& t = c.GetTransform();
    c.bg = &Background(t, "town");
    // The view reaches 5.4 units to each side of its centre, so at x 15 she starts well outside
    // the right edge.
    c.stacy = &Character("Stacy", t, "stacy", {15, -3.5f, 0});
    // The bubble is looked up on the finished character, so this has to follow the Character call.
    c.stacyBublle = gs::GameStory::BubbleOf(c.stacy.Get());
    PrincessBubble(t, {-2, 0.95f});
}

void Build1(Transform& parent) {
    auto& c = Chapter<gs::GameStory1>(parent, 1);
    Transform& t = c.GetTransform();
    Background(t, "park");
    c.bella = &Character("Bella", t, "bella", {1.8f, -3.5f, 0});
    // Starts outside the left edge, while Bella is in view from the beginning.
    c.eric = &Character("Eric", t, "eric", {-15, -3.5f, 0});
    PrincessBubble(t, {-1, 0.95f});
}

void Build2(Transform& parent) {
    auto& c = Chapter<gs::GameStory2>(parent, 2);
    Transform& t = c.GetTransform();
    Background(t, "courtyard");
    c.stacy = &Character("Stacy", t, "stacy", {-16, -3, 0});
    c.eric = &Character("Eric", t, "eric", {1.2f, -3, 0});
    // A bubble is 4.4 wide, so centred on x 3.2 it would reach exactly the view's edge at 5.4. The
    // shift of -0.3 leaves a small margin.
    c.bella = &Character("Bella", t, "bella", {3.2f, -3, 0}, -0.3f);
    PrincessBubble(t, {-1, 1.45f});
}

void Build3(Transform& parent) {
    auto& c = Chapter<gs::GameStory3>(parent, 3);
    Transform& t = c.GetTransform();
    Background(t, "swimshop");
    // Shifted by -1.7, the bubble is centred on x 0.8 and spans -1.4 to 3.0, which keeps it well
    // inside the view.
    c.shopAssistant = &Character("ShopAssistant", t, "assistant", {2.5f, -1, 0}, -1.7f);
    c.shopAssistantBubble = gs::GameStory::BubbleOf(c.shopAssistant.Get());
    const char* names[] = {"swimsuit1", "swimsuit2", "swimsuit3"};
    // Runs parallel to `names`: entry i of both belongs to the same swimsuit, so keep their order
    // equal. The loop places them at x -2.6, 0 and 2.6.
    Ref<GameObject>* fields[] = {&c.swimsuit1, &c.swimsuit2, &c.swimsuit3};
    for (int i = 0; i < 3; ++i) {
        *fields[i] =
            &SpriteObject(names[i], t, std::string("props/") + names[i], {-2.6f + 2.6f * i, 6.5f, 0}, kPropOrder)
                 .GetGameObject();
    }
    PrincessBubble(t, {-3, 3.3f});
}

void Build4(Transform& parent) {
    auto& c = Chapter<gs::GameStory4>(parent, 4);
    Transform& t = c.GetTransform();
    Background(t, "stage");
    c.bella = &Character("Bella", t, "bella", {2.2f, -1.2f, 0});
    // The shift puts the bubble's centre at 3.1 and its right edge at 5.3, just inside the view.
    c.eric = &Character("Eric", t, "eric", {4.3f, -1.2f, 0}, -1.2f);
    // A fan in the crowd, off the left edge.
    c.leftBubble = &Bubble("LeftBubble", t, {-3.3f, -4.2f, 0});
    int i = 0;
    // Each text gets a plain holder at the chapter's origin with its canvas beneath. The chapter
    // receives the holders, so moving or hiding one takes the canvas with it.
    for (const std::string& text : ComplimentTexts()) {
        GameObject& holder = GameObject::Create("Compliment" + std::to_string(i++), t);
        engine::RectTransform& rt =
            WorldCanvas("Text", holder.GetTransform(), {0, 0, 0}, {520, 130}, {0.5f, 0.5f}, 1, kBubbleCanvasOrder + 5);
        engine::TextLabel& label = Text("Label", rt, {0, 0, 520, 130}, 72, Color::white());
        label.SetText("<b>" + text + "</b>");
        label.SetOutline(6, kPlum);
        c.complimentTexts.emplace_back(holder);
    }
    PrincessBubble(t, {-2.4f, 3.25f});
}

void Build5(Transform& parent, GameObject* view) {
    auto& c = Chapter<gs::GameStory5>(parent, 5);
    Transform& t = c.GetTransform();
    // Two backdrops side by side: the hall at the origin, where the view starts, and the room 13.5
    // units to the right, beyond the first view.
    SpriteObject("Hall", t, "party/hall", {0, 0, 0}, kBackgroundOrder);
    SpriteObject("Room", t, "party/room", {13.5f, 0, 0}, kBackgroundOrder);
    // Stacy and Eric speak together in the party room: their bubbles side by side, hers a little higher.
    c.stacy = &Character("Stacy", t, "stacy", {1.4f, -3.5f, 0}, 0.45f, kBubbleLift + 0.6f);
    c.eric = &Character("Eric", t, "eric", {3.2f, -3.5f, 0}, -1.6f);
    c.cake = &SpriteObject("Cake", t, "props/cake", {18.25f, -1.1f, 0}, kPropOrder).GetGameObject();
    // The curtain hides the back of the party room; the princess stops in front of it.
    engine::SpriteRenderer& curtain = SpriteObject("Curtain", t, "party/curtain", {17.3f, 0, 0}, kCurtainOrder);
    c.curtain = &curtain;
    // Without a view from the caller the chapter makes its own main camera, half height 9.6, so
    // its `camera` field is filled in either case.
    if (!view) {
        GameObject& own = GameObject::Create("ViewCamera", t);
        own.GetTransform().SetLocalPosition({0, 0, -10});
        auto& camera = own.AddComponent<engine::Camera>();
        camera.SetMain(true);
        camera.SetOrthographicSize(9.6f);
        view = &own;
    }
    // The chapter gets the camera's object, not the component, because going from hall to room
    // means moving the view.
    c.camera = view;
    PrincessBubble(t, {-3, 0.95f});
}

void Build6(Transform& parent) {
    auto& c = Chapter<gs::GameStory6>(parent, 6);
    Transform& t = c.GetTransform();
    Background(t, "dusk");
    c.bella = &Character("Bella", t, "bella", {1.5f, -3.5f, 0});
    c.eric = &Character("Eric", t, "eric", {3.4f, -3.5f, 0}, -0.6f);
    PrincessBubble(t, {-2.5f, 0.95f});
}

void Build7(Transform& parent) {
    auto& c = Chapter<gs::GameStory7>(parent, 7);
    Transform& t = c.GetTransform();
    Background(t, "picnic");
    // Eric and Stacy both start at x 15, outside the right edge; their bubbles lean to opposite
    // sides, 1.2 units apart, to overlap less.
    c.eric = &Character("Eric", t, "eric", {15, -4.4f, 0}, -0.7f);
    c.stacy = &Character("Stacy", t, "stacy", {15, -4.8f, 0}, 0.5f);
    PrincessBubble(t, {-2.8f, -0.35f});
}

void Build8(Transform& parent) {
    auto& c = Chapter<gs::GameStory8>(parent, 8);
    Transform& t = c.GetTransform();
    Background(t, "road");
    c.stacy = &Character("Stacy", t, "stacy", {1.2f, -4.5f, 0});
    c.edward = &Character("Edward", t, "edward", {15, -4.2f, 0}, 0.6f);
    // The front order draws the car over the characters at 20. It starts outside the view at the
    // same x as Edward.
    c.car = &SpriteObject("Car", t, "props/car", {15, -5, 0}, kFrontOrder).GetGameObject();
    PrincessBubble(t, {-2.5f, -0.05f});
}

void Build9(Transform& parent) {
    auto& c = Chapter<gs::GameStory9>(parent, 9);
    Transform& t = c.GetTransform();
    Background(t, "boutique");
    c.shopAssistant = &Character("ShopAssistant", t, "assistant", {2.8f, -1, 0}, -1.8f);
    c.shopAssistantBubble = gs::GameStory::BubbleOf(c.shopAssistant.Get());
    c.stacy = &Character("Stacy", t, "stacy", {-16, -1, 0});
    const char* names[] = {"dress1", "dress2", "dress3"};
    // Paired with `names` by index, as with the swimsuits in Build3.
    Ref<GameObject>* fields[] = {&c.dress1, &c.dress2, &c.dress3};
    for (int i = 0; i < 3; ++i) {
        *fields[i] =
            &SpriteObject(names[i], t, std::string("props/") + names[i], {-2.6f + 2.6f * i, 6.3f, 0}, kPropOrder)
                 .GetGameObject();
    }
    PrincessBubble(t, {-3, 3.3f});
}

void Build10(Transform& parent) {
    auto& c = Chapter<gs::GameStory10>(parent, 10);
    Transform& t = c.GetTransform();
    Background(t, "night");
    // 10.8 is one full view width, so this second backdrop begins beyond the first view. The
    // chapter's capture framing, with half height 14, is the widest of all and takes in part of
    // it.
    SpriteObject("FarStreet", t, "night/far", {10.8f, 0, 0}, kBackgroundOrder);
    c.stacy = &Character("Stacy", t, "stacy", {-15, -4.5f, 0}, -0.6f);
    c.edward = &Character("Edward", t, "edward", {2.2f, -4.5f, 0}, 0.6f);
    PrincessBubble(t, {-3.3f, -0.05f});
}

} // namespace

// Builds the path from a resource directory fixed at compile time; chapter 4 ends in
// "/dialogue/Story4.json". Whether the file exists is not checked here.
std::string DialoguePath(int chapter) {
    return std::string(GLIMMORA_RESOURCE_DIR) + "/dialogue/Story" + std::to_string(chapter) + ".json";
}

// Accepts chapters 0 to 10 and returns the new chapter's root. `view` may be null and is used by
// chapter 5 alone.
GameObject& BuildChapter(Transform& parent, int chapter, GameObject* view) {
    switch (chapter) {
    case 0:
        Build0(parent);
        break;
    case 1:
        Build1(parent);
        break;
    case 2:
        Build2(parent);
        break;
    case 3:
        Build3(parent);
        break;
    case 4:
        Build4(parent);
        break;
    case 5:
        Build5(parent, view);
        break;
    case 6:
        Build6(parent);
        break;
    case 7:
        Build7(parent);
        break;
    case 8:
        Build8(parent);
        break;
    case 9:
        Build9(parent);
        break;
    case 10:
        Build10(parent);
        break;
    default:
        // Thrown before anything is created, so a bad number leaves `parent` unchanged and does
        // not reach the table lookup below.
        throw engine::ArgumentOutOfRangeException("chapter " + std::to_string(chapter));
    }
    // The builder has just added the chapter as the last child of `parent`. Anything else added
    // there by a builder would make this pick the wrong object.
    Transform& root = parent.GetChild(parent.ChildCount() - 1);
    CaptureCamera(root, kFramings[static_cast<size_t>(chapter)]);
    GameObject& writing = StoryInterface(root);
    // While the chapter plays, what its end shows gets ready: the writing page and the result popup.
    GetFollowersReady(
        root.GetGameObject(),
        [page = Ref<GameObject>(&writing)] {
            // Runs after this function may have returned, which is why the page is captured as a
            // Ref by value and not through the local reference.
            std::vector<GameObject*> next = FirstOfEach<Dev::Scripts::UI::GameScene::DoneGamePopup>();
            next.push_back(page.Get());
            return next;
        },
        true);
    return root.GetGameObject();
}

void RegisterStory(engine::Engine& engine) {
    // The world needs a view; the chapters frame their scenes for this one.
    Hooks(engine).Add(PlayKind::Story, [](PlaySceneParts& parts) {
        // A scene that already has a camera keeps it; a second main camera would compete for the
        // view.
        if (parts.root.GetComponentInChildren<engine::Camera>(true)) {
            return;
        }
        GameObject& go = GameObject::Create("Main Camera", parts.root.GetTransform());
        go.GetTransform().SetLocalPosition({0, 0, -10});
        auto& camera = go.AddComponent<engine::Camera>();
        camera.SetMain(true);
        // Half of 19.2 world units, the height of 1920 reference pixels at 0.01 units each, so
        // bubbles appear at their intended pixel size.
        camera.SetOrthographicSize(9.6f);
    });
    Hooks(engine).SetChapter([](Transform& level, int chapter) {
        // Looked up when a chapter is built, not when the hook is registered, because the camera
        // belongs to the play scene. With none found, null is passed on and chapter 5 creates its
        // own.
        engine::Camera* view = engine::Camera::Main();
        BuildChapter(level, chapter, view ? &view->GetGameObject() : nullptr);
    });
}

} // namespace content::story
