/*
 * Assembles the dress-up from code: the figure, a clothes panel with one book per category, a
 * make-up panel with a single book, and for the story a princess picker and the manager that runs
 * the screens. The catalogue JSON drives the books; each page's entries are stamped with their
 * category's type before BuildBook turns them into faces of a page-curl book. BuildDressUp makes
 * the common part and fills a DressUp with pointers to what it made, and BuildStoryDressUp adds
 * the picker and flow on top. Components that read their references on enabling go through
 * AddConfigured, so those references must exist beforehand.
 */
#include "content/dressup/DressUpScene.h"

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/dressup/CatalogueEntry.h"
#include "content/dressup/DressUpArt.h"
#include "content/dressup/Figure.h"
#include "content/dressup/SparkleBurst.h"
#include "content/scenes/Followers.h"
#include "content/scenes/GameUi.h"
#include "content/scenes/UiBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PageBook.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/platform/JsonInput.h"
#include "engine/render/Camera.h"
#include "engine/render/SliderFill.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureImage.h"
#include "framework/variables/BooleanVariable.h"
#include "framework/variables/IntegerVariable.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "framework/variables/ShortDoubleVariableListener.h"
#include "game/gameplay/ChoosePrincessController.h"
#include "game/gameplay/ClothesChosingController.h"
#include "game/gameplay/FlipBook.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/MakeUpController.h"
#include "game/gameplay/PageCurlView.h"
#include "game/gameplay/PrincessController.h"
#include "game/ui/MoneyBar.h"
#include "game/ui/SampleAnim.h"
#include "game/ui/UICheckScale.h"
#include "game/ui/game_scene/Tutohand.h"
#include "game/ui/game_scene/Tutorial.h"
#include "game/utils/ScreenFlash.h"
#include "game/utils/ZoomEffect.h"

namespace content::dressup {

using namespace Dev::Scripts::GamePlay;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Layout of the 1080 x 1920 reference frame.
constexpr float kCameraSize = 9.6f; // half the view's height in world units, as the play scenes frame it
// Shared by the figure's world position and the clothes drop area, so that both move together. The
// drop area starts 20 pixels lower, at 780, and reaches up to 1700.
constexpr float kSoleY = 800;       // the figure's soles, in reference pixels from the bottom
// Wide enough for two pages side by side: 2 x 430 leaves 20 free at each side, and a page height
// of 540 leaves 30 above and below.
constexpr engine::Rect kBookArea{20, 160, 900, 600}; // above the banner
constexpr Vector2 kPage{430, 540};

/// Adds a component that reads its references when enabled, with the references set first.
template <class T, class Configure> T& AddConfigured(GameObject& go, Configure configure) {
    // Adding to an active object would enable the component before `configure` has run. The
    // earlier active state is put back afterwards, so an object that was inactive stays so and its
    // component is enabled only when someone activates it. Other components on the same object go
    // through the same switch, so call this before they hold running state.
    const bool active = go.ActiveSelf();
    go.SetActive(false);
    T& component = go.AddComponent<T>();
    configure(component);
    go.SetActive(active);
    return component;
}

// The cast is to a reference, so an object with a plain Transform raises std::bad_cast instead of
// giving null. Use it on UI objects only.
RectTransform& RectOf(GameObject& go) {
    return dynamic_cast<RectTransform&>(go.GetTransform());
}

/// A rectangle centred on `at` in its parent's rectangle.
RectTransform& Centered(const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size,
                        Vector2 anchor = {0.5f, 0.5f}) {
    RectTransform& rt = RectOf(GameObject::CreateWith<RectTransform>(name, &parent));
    rt.SetAnchorMin(anchor);
    rt.SetAnchorMax(anchor);
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return rt;
}

// Pictures are decoration unless `raycast` is set, so they do not take presses meant for what lies
// beneath. Buttons, tabs and the book's cover ask for true. A missing picture leaves the image
// with a null sprite and logs an error line.
engine::SpriteImage& Picture(const std::string& name, engine::Transform& parent, engine::Rect placement,
                             const std::string& art, bool raycast = false) {
    auto& image = ui::Rect(name, parent, placement).GetGameObject().AddComponent<engine::SpriteImage>();
    image.SetSprite(Art(art));
    image.SetRaycastTarget(raycast);
    return image;
}

// The background picture is the raycast target and the glyph on it is not, so the whole pill
// reacts. The glyph takes 70% of the height and sits a little above the middle: on a pill 100 high
// it is 70 square and raised by 4.
engine::Button& PillButton(const std::string& name, engine::Transform& parent, engine::Rect placement,
                           const std::string& art, const std::string& icon) {
    engine::SpriteImage& image = Picture(name, parent, placement, art, true);
    auto& button = image.GetGameObject().AddComponent<engine::Button>();
    const float side = placement.height * 0.7f;
    auto& glyph = Centered("Icon", image.GetTransform(), {0, placement.height * 0.04f}, {side, side})
                      .GetGameObject()
                      .AddComponent<engine::SpriteImage>();
    glyph.SetSprite(Art(icon));
    glyph.SetRaycastTarget(false);
    return button;
}

// Reads and parses the file again on each call, so a caller that needs several sections should
// keep the result. Failure gives an empty object rather than a null value, because json's value()
// throws on anything but an object, while on an empty one it returns the caller's default.
nlohmann::json Catalogue() {
    const std::string path = std::string(GLIMMORA_RESOURCE_DIR) + "/catalogue.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    std::string error;
    // A file that could not be opened leaves the stream failed, which skips the parse and keeps
    // `error` empty, so the log line then ends without a reason. A parse failure appends its
    // message.
    if (!in || !engine::JsonInput::Parse(text.str(), path, doc, error)) {
        engine::Log::Error("The catalogue could not be read" + (error.empty() ? std::string() : ": " + error));
        return nlohmann::json::object();
    }
    return doc;
}

// The match is exact, including case, against the text ToString gives for each type. An empty or
// unknown name falls back to EquipSlot, so an entry with such a type is still built.
EquipType TypeNamed(const std::string& name) {
    for (EquipType type : kAllEquipTypes) {
        if (ToString(type) == name) {
            return type;
        }
    }
    return EquipType::EquipSlot;
}

// The guiding hand on the floating copy: pressed while an item is held, let go when it is released.
engine::Animator& GuidingHand(engine::Transform& copy) {
    RectTransform& anchor = Centered("HandAnchor", copy, {0, 0}, {10, 10});
    // With a size of 120 x 168 and this offset, the hand's upper-left corner falls at (0, -6),
    // just under the middle of the carried item.
    RectTransform& handRect = Centered("Hand", anchor, {60, -90}, {120, 168});
    auto& image = handRect.GetGameObject().AddComponent<engine::SpriteImage>();
    image.SetSprite(Art("dressup/hand"));
    image.SetRaycastTarget(false);
    auto& animator = handRect.GetGameObject().AddComponent<engine::Animator>();
    animator.AddState("Idle");
    animator.AddState("Hold");
    animator.AddState("Release");
    // State names are capitalised while the parameters that lead to them are lower case; code that
    // drives the hand has to use the lower-case ones. Both can be reached from any state, so no
    // order between them is required.
    animator.AddAnyStateTransition("Hold", "hold");
    animator.AddAnyStateTransition("Release", "release");
    // The listener may be called after the hand is gone, so it holds a checked reference instead
    // of a raw pointer.
    engine::Ref<RectTransform> hand(&handRect);
    animator.OnStateEntered().AddListener([hand](std::string state) {
        if (hand) {
            // Just "Hold" shrinks the hand; "Idle" and "Release" both bring it back to full size.
            const float scale = state == "Hold" ? 0.86f : 1.0f;
            engine::Tweens::Scale(*hand, scale, 0.12f).SetEase(engine::Ease::OutBack);
        }
    });
    return animator;
}

// The floating copy of the carried item, with the guiding hand and the burst played on each equip.
engine::SpriteImage& FloatingCopy(engine::Transform& panel, bool withLipImage) {
    // The copy floats above the panel, so neither it nor its lip picture may be a raycast target:
    // they would be hit in place of the drop area under the pointer.
    RectTransform& rt = Centered("ItemSelected", panel, {0, 0}, {200, 200});
    auto& copy = rt.GetGameObject().AddComponent<engine::SpriteImage>();
    copy.SetRaycastTarget(false);
    // Requested by the make-up panel and not by the clothes panel. It starts inactive, so lipstick
    // code has to switch it on.
    if (withLipImage) {
        auto& lip = Centered("LipImage", rt, {0, 0}, {140, 210}).GetGameObject().AddComponent<engine::SpriteImage>();
        lip.SetRaycastTarget(false);
        lip.GetGameObject().SetActive(false);
    }
    GuidingHand(rt);
    RectTransform& burst = Centered("Sparkles", rt, {0, 0}, {10, 10});
    auto& particles = burst.GetGameObject().AddComponent<engine::ParticleSystem>();
    // Without this, activating the copy could set off the burst on its own; it has to be started
    // explicitly. It also runs once, for 0.6 seconds, instead of looping. SparkleBurst sits on the
    // same object and gets its picture here.
    particles.SetPlayOnEnable(false);
    particles.SetLoop(false);
    particles.SetDuration(0.6f);
    auto& sparkles = burst.GetGameObject().AddComponent<SparkleBurst>();
    sparkles.sparkle = Art("dressup/sparkle");
    return copy;
}

// Hidden through zero alpha instead of being inactive, and its raycast setting is left alone,
// unlike that of the pictures. The child's name matters: the tutorial finds its target by looking
// up "CheckPrincess" in the clothes panel.
engine::SpriteImage& DropArea(engine::Transform& panel, const std::string& name, engine::Rect placement) {
    auto& area = ui::Rect(name, panel, placement).GetGameObject().AddComponent<engine::SpriteImage>();
    area.SetColor({1, 1, 1, 0});
    return area;
}

// A book of pages of four entries: papers 0 .. n/2, the spreads from paper 1 on; the two outer faces stay blank.
engine::PageBook& BuildBook(const std::string& name, engine::Transform& holder, const nlohmann::json& pages,
                            Sorvane::Variables::ShortDoubleVariable* money, std::vector<Item*>* made) {
    // The rectangle starts at x = 450 - 430 = 20. Its pivot then moves to the middle of the lower
    // edge, which is the spine's foot, so the position is given anew as (450, 30) and the book
    // stays where it was.
    RectTransform& rt = ui::Rect(name, holder, {kBookArea.width / 2 - kPage.x, 30, 2 * kPage.x, kPage.y});
    rt.SetPivot({0.5f, 0});
    rt.SetAnchoredPosition({kBookArea.width / 2, 30});
    GameObject& go = rt.GetGameObject();
    auto& book = go.AddComponent<engine::PageBook>();
    book.SetPageSize(kPage);
    book.SetAutoTurnTime(0.4f);
    const int pageCount = static_cast<int>(pages.size());
    // Four pages need 4 / 2 + 1 = 3 papers, hence six sides: pages 0 to 3 become sides 1 to 4, and
    // sides 0 and 5 are blank. An even page count is what keeps both outer faces blank; with three
    // pages there are two papers, and the last page lands on outer side 3.
    const int papers = pageCount / 2 + 1;

    auto& view = go.AddComponent<PageCurlView>();
    view.book = &book;
    const EntryArt art{Art("dressup/entry"), Art("dressup/price_tag"), Art("dressup/ads_icon")};
    for (int side = 0; side < 2 * papers; ++side) {
        // Side s is shown on the left when odd, on the right when even; page k of the catalogue is side k + 1.
        const int page = side - 1;
        const bool left = side % 2 == 1;
        const std::string group =
            page >= 0 && page < pageCount ? pages[static_cast<size_t>(page)].value("group", "") : "Blank";
        RectTransform& face = ui::Rect(group, rt, {left ? 0 : kPage.x, 0, kPage.x, kPage.y});
        auto& paper = face.GetGameObject().AddComponent<engine::SpriteImage>();
        paper.SetSprite(Art("dressup/paper"));
        // Blank faces are added too, before the `continue` below, because the position in this
        // list has to equal the side number.
        view.sides.push_back(&face.GetGameObject());
        if (page < 0 || page >= pageCount) {
            continue;
        }
        RectTransform& grid = ui::Rect("Grid", face, {0, 0, kPage.x, kPage.y});
        const auto& items = pages[static_cast<size_t>(page)]["items"];
        // A page has room for a grid of two by two; entries past the fourth are left out without a
        // message.
        for (size_t k = 0; k < items.size() && k < 4; ++k) {
            const auto& entry = items[k];
            EntrySpec spec;
            // The type comes from the caller, which copies it from the category into each entry
            // beforehand. An entry that was not stamped and has no type of its own would end up as
            // EquipSlot.
            spec.type = TypeNamed(entry.value("type", ""));
            spec.worn = Art(entry.value("picture", ""));
            // An entry without an icon of its own shows the worn picture as its thumbnail.
            spec.icon = entry.contains("icon") ? Art(entry.value("icon", "")) : spec.worn;
            spec.price = entry.value("price", 0);
            spec.ads = entry.value("ads", false);
            spec.ownKey = entry.value("ownKey", false);
            const float cell = 180;
            const float x = 26 + static_cast<float>(k % 2) * (cell + 18);
            // y counts from the page's foot, so rows go down as k grows. Entry 0 sits at (26, 540
            // - 40 - 224 = 276) and entry 3 at (26 + 198 = 224, 540 - 40 - 448 = 52). The 44
            // between rows leaves space for price tags, which overhang their entry's lower edge.
            const float y = kPage.y - 40 - static_cast<float>(k / 2 + 1) * (cell + 44);
            Item& item = BuildEntry(grid, std::string(ToString(spec.type)) + "_" + std::to_string(k),
                                    {x, y, cell, cell}, spec, art, money);
            if (made) {
                made->push_back(&item);
            }
        }
    }
    book.SetPaperCount(papers);
    // Paper 0 would leave a blank outer face in view, so turning stays between 1 and papers - 1.
    // With four pages that is 1 to 2, showing sides 1 and 2, then 3 and 4.
    book.SetFlippableRange(1, papers - 1);
    // The corners the scripted drag runs between: the outer lower corners of the two pages.
    ui::Rect("LeftCorner", rt, {0, 0, 1, 1});
    // The two corner objects are looked up by name by the panels, so renaming either one breaks
    // the link to FlipBook.
    ui::Rect("RightCorner", rt, {2 * kPage.x - 1, 0, 1, 1});
    auto& curl =
        ui::Rect("Curl", rt, {0, 0, 2 * kPage.x, kPage.y}).GetGameObject().AddComponent<engine::TextureImage>();
    // The overlay covers both pages, so it has to let presses through to the entries below.
    curl.SetRaycastTarget(false);
    view.overlay = &curl;
    return book;
}

// Makes the cover and its FlipBook but no book. The caller builds a book inside `holderOut` and
// then sets the flip's `book`, `leftCorner` and `rightCorner`. The cover is a raycast target
// because pointer-down and drag on it are what reach FlipBook.
FlipBook& BookHolder(engine::Transform& panel, const std::string& name, ItemChosingController* owner,
                     GameObject*& holderOut) {
    engine::SpriteImage& cover = Picture(name, panel, kBookArea, "dressup/cover", true);
    holderOut = &cover.GetGameObject();
    auto& flip = cover.GetGameObject().AddComponent<FlipBook>();
    // Stays null for a null owner, as the make-up panel passes, and also for an owner that is some
    // other kind of controller.
    flip.controller = dynamic_cast<ClothesChosingController*>(owner);
    auto& trigger = cover.GetGameObject().AddComponent<engine::PointerEventTrigger>();
    trigger.AddEntry(engine::PointerEventKind::Down).AddListener(flip, &FlipBook::OnPointDownX);
    trigger.AddEntry(engine::PointerEventKind::Drag).AddListener(flip, &FlipBook::OnDragX);
    return flip;
}

void MoneyCounter(engine::Transform& parent, engine::Rect placement, Sorvane::Variables::ShortDoubleVariable* money) {
    engine::SpriteImage& back = Picture("MoneyBar", parent, placement, "dressup/button_plum");
    Picture("Coin", back.GetTransform(), {10, 8, 80, 80}, "dressup/coin");
    engine::TextLabel& text =
        ui::Label("MoneyText", back.GetTransform(), {96, 12, 190, 72}, "0", 48, engine::Color::white());
    auto& bar = back.GetGameObject().AddComponent<Dev::Scripts::UI::MoneyBar>();
    bar.txt = &text;
    // Without a money variable no listener is added and the text stays at "0". With one, the
    // listener is set up while the object is inactive, so its variable, `setOnEnable` and response
    // are in place when it is first enabled.
    if (money) {
        AddConfigured<Sorvane::Variables::ShortDoubleVariableListener>(back.GetGameObject(), [&](auto& listener) {
            listener.event = money;
            listener.setOnEnable = true;
            listener.response.AddListener(bar, &Dev::Scripts::UI::MoneyBar::OnChange);
        });
    }
}

// The clothes panel: figure drop area, score bar, tabs, one book per category and the next button.
ClothesChosingController& ClothesPanel(engine::Canvas& canvas, engine::Transform& layer, const nlohmann::json& books,
                                       Sorvane::Variables::ShortDoubleVariable* money, DressUp& out) {
    // Order matters here: the drop area comes before the tutorial that looks it up, and the books
    // before the tabs' listeners and the flip's starting book. Books and tabs share one index,
    // which is also the category's position in the catalogue.
    RectTransform& panel = ui::Fill("ClothesChosing", layer);
    auto& controller = panel.GetGameObject().AddComponent<ClothesChosingController>();
    controller.canvas = &canvas;
    controller.raycaster = canvas.GetGameObject().GetComponent<engine::GraphicRaycaster>();
    DropArea(panel, "CheckPrincess", {300, kSoleY - 20, 480, 920});

    // Score bar with a heart at its start.
    RectTransform& bar = ui::Rect("ScoreBar", panel, {90, 1660, 360, 52});
    auto& barBack = bar.GetGameObject().AddComponent<engine::SpriteImage>();
    barBack.SetSprite(Art("dressup/slider_back"));
    barBack.SetRaycastTarget(false);
    auto& slider = bar.GetGameObject().AddComponent<engine::Slider>();
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    engine::SpriteImage& fill = Picture("Fill", bar, {0, 8, 400, 36}, "dressup/slider_fill");
    fill.GetGameObject().AddComponent<engine::SliderFill>().SetSlider(&slider);
    Picture("Heart", bar, {-50, -22, 96, 96}, "dressup/heart");
    controller.scoreSlider = &slider;

    GameObject* holder = nullptr;
    FlipBook& flip = BookHolder(panel, "Catalogue", &controller, holder);
    out.clothesBook = &flip;

    // Tabs down the right edge, each showing its category's first picture.
    std::vector<engine::SpriteImage*> tabs;
    for (size_t i = 0; i < books.size(); ++i) {
        const auto& spec = books[i];
        const std::string type = spec.value("type", "");
        // A copy, since the catalogue is const and the type has to be written into each entry: the
        // JSON holds it once per category, while BuildBook reads it per entry.
        nlohmann::json pages = spec["pages"];
        for (auto& page : pages) {
            for (auto& item : page["items"]) {
                item["type"] = type;
            }
        }
        engine::PageBook& book = BuildBook("Book_" + type, holder->GetTransform(), pages, money, nullptr);
        // One book is visible at a time, beginning with category 0; its tab gets the matching "on"
        // picture below.
        book.GetGameObject().SetActive(i == 0);
        out.categoryBooks.push_back(&book);

        // Tabs are 90 high on a step of 96, so they keep a gap of 6: the first is at 1620, the
        // second at 1524.
        const float y = 1620 - static_cast<float>(i) * 96;
        engine::SpriteImage& tab =
            Picture("Tab_" + type, panel, {956, y, 100, 90}, i == 0 ? "dressup/tab_on" : "dressup/tab", true);
        tabs.push_back(&tab);
        // Each category needs at least one page with at least one entry, because the first picture
        // becomes the tab's icon.
        const std::string first = pages[0]["items"][0].value("picture", "");
        auto& icon =
            Centered("Icon", tab.GetTransform(), {0, 0}, {72, 72}).GetGameObject().AddComponent<engine::SpriteImage>();
        icon.SetSprite(Art(first));
        icon.SetRaycastTarget(false);
        if (engine::Sprite* s = icon.GetSprite(); s && s->PixelHeight() > 0) {
            const float aspect = s->PixelWidth() / s->PixelHeight();
            // The longer edge becomes 76: a picture of 100 x 200 has an aspect of 0.5 and is shown
            // at 38 x 76. Without a usable sprite the icon keeps its 72 square.
            RectOf(icon.GetGameObject()).SetSizeDelta(aspect > 1 ? Vector2{76, 76 / aspect} : Vector2{76 * aspect, 76});
        }
        tab.GetGameObject().AddComponent<engine::Button>();
    }
    // A tab shows its book in the holder; the others are put away.
    for (size_t i = 0; i < tabs.size(); ++i) {
        // A second loop, because each listener captures the complete lists of books and tabs,
        // which exist only once the first loop has finished.
        auto* button = tabs[i]->GetGameObject().GetComponent<engine::Button>();
        button->OnClick().RemoveAllListeners();
        engine::Ref<FlipBook> flipRef(&flip);
        engine::PageBook* book = out.categoryBooks[i];
        std::vector<engine::Ref<engine::PageBook>> all(out.categoryBooks.begin(), out.categoryBooks.end());
        std::vector<engine::Ref<engine::SpriteImage>> tabRefs(tabs.begin(), tabs.end());
        button->OnClick().AddListener([flipRef, book = engine::Ref<engine::PageBook>(book), all, tabRefs, i] {
            // A tap during a page turn is ignored, as it would otherwise put away the book that is
            // being turned. The references are checked because the listener can outlive the
            // objects.
            if (!flipRef || !book || flipRef->IsPageFlipping()) {
                return;
            }
            // The chosen book is put away along with the others; nothing here activates it again,
            // so showing it is up to CreateBook.
            for (const auto& b : all) {
                if (b) {
                    b->GetGameObject().SetActive(false);
                }
            }
            flipRef->CreateBook(*book);
            for (size_t k = 0; k < tabRefs.size(); ++k) {
                if (tabRefs[k]) {
                    tabRefs[k]->SetSprite(Art(k == i ? "dressup/tab_on" : "dressup/tab"));
                }
            }
        });
    }
    // Starts on the same book that the loop left active, with that book's own corners. This needs
    // at least one category.
    flip.book = out.categoryBooks.front();
    flip.leftCorner = out.categoryBooks.front()->GetTransform().Find("LeftCorner");
    flip.rightCorner = out.categoryBooks.front()->GetTransform().Find("RightCorner");

    engine::Button& next =
        PillButton("NextButton", panel, {700, 780, 220, 100}, "dressup/button_rose", "dressup/arrow");
    next.GetGameObject().AddComponent<Dev::Scripts::Utils::ZoomEffect>();
    controller.nextButton = &next.GetGameObject();
    controller.itemSelected = &FloatingCopy(panel, false);

    // The tutorial: drag hints from the first entry to the princess, then the swipe hints over the book.
    RectTransform& tutorial = ui::Fill("Tutorial", panel);
    engine::SpriteImage& hand1 = Picture("DragHand", tutorial, {0, 0, 120, 168}, "dressup/hand");
    RectTransform& swipe = ui::Rect("SwipeHint", tutorial, {kBookArea.x, kBookArea.y + 200, kBookArea.width, 240});
    engine::SpriteImage& swipeHand = Picture("Hand", swipe, {0, 0, 120, 168}, "dressup/hand");
    auto& swipeRect = RectOf(swipeHand.GetGameObject());
    swipeRect.SetAnchorMin({0.5f, 0.5f});
    swipeRect.SetAnchorMax({0.5f, 0.5f});
    swipeRect.SetPivot({0.5f, 0.5f});
    auto& tutohand = AddConfigured<Dev::Scripts::UI::GameScene::Tutohand>(swipe.GetGameObject(), [&](auto& hint) {
        hint.hideOnDone = true;
        hint.hand = &swipeRect;
    });
    auto& tut = tutorial.GetGameObject().AddComponent<Dev::Scripts::UI::GameScene::Tutorial>();
    tut.hand1 = &hand1.GetTransform();
    tut.book = &flip;
    // The drag hint starts from the first entry found in the first category's book, so that book
    // must not be empty.
    tut.item = &out.categoryBooks.front()->GetComponentsInChildren<Item>(true).front()->GetTransform();
    tut.tutohand = &tutohand;
    tut.princess = &panel.GetTransform().Find("CheckPrincess")->GetTransform();
    out.tutorial = &tut;
    return controller;
}

// Unlike the clothes, the make-up categories are joined into one book, so there are no tabs. The
// controller is not handed to the FlipBook, whose `controller` stays null here.
MakeUpController& MakeUpPanel(engine::Canvas& canvas, engine::Transform& layer, const nlohmann::json& books,
                              Sorvane::Variables::ShortDoubleVariable* money, DressUp& out) {
    RectTransform& panel = ui::Fill("MakeUp", layer);
    auto& controller = panel.GetGameObject().AddComponent<MakeUpController>();
    controller.canvas = &canvas;
    controller.raycaster = canvas.GetGameObject().GetComponent<engine::GraphicRaycaster>();
    DropArea(panel, "CheckPrincess", {360, 1400, 360, 320});

    GameObject* holder = nullptr;
    // The book's cover is where carried make-up goes back.
    FlipBook& flip = BookHolder(panel, "CheckItem", nullptr, holder);
    out.makeUpBook = &flip;
    nlohmann::json pages = nlohmann::json::array();
    for (const auto& spec : books) {
        // Taken by value so the type can be written in. Pages keep the catalogue's order, category
        // after category: two categories of two pages each give one book of four pages on three
        // papers.
        for (auto page : spec["pages"]) {
            for (auto& item : page["items"]) {
                item["type"] = spec.value("type", "");
            }
            pages.push_back(page);
        }
    }
    engine::PageBook& book = BuildBook("Book_MakeUp", holder->GetTransform(), pages, money, nullptr);
    out.makeUpPages = &book;
    flip.book = &book;
    flip.leftCorner = book.GetTransform().Find("LeftCorner");
    flip.rightCorner = book.GetTransform().Find("RightCorner");

    // The brush rests on its tray beside the book; its pivot is the tip, which dips into the pot.
    Picture("BrushTray", panel, {700, 784, 220, 70}, "dressup/brush_holder");
    RectTransform& brushHolder = ui::Rect("BrushHolder", panel, {896, 836, 1, 1});
    RectTransform& brush = Centered("ChalkBrush", brushHolder, {0, 0}, {250, 84});
    // The pivot is 0.92 x 250 = 230 from the brush's left end, and the tip's centre is at 125 +
    // 100 = 225. Moving the brush to a point therefore brings its tip there, not its middle. The
    // position is set again because the pivot has changed, which puts the tip on the one-pixel
    // holder.
    brush.SetPivot({0.92f, 0.5f});
    brush.SetAnchoredPosition({0, 0});
    auto& handle = brush.GetGameObject().AddComponent<engine::SpriteImage>();
    handle.SetSprite(Art("dressup/brush"));
    handle.SetRaycastTarget(false);
    auto& tip = Centered("Tip", brush, {100, 0}, {72, 72}).GetGameObject().AddComponent<engine::SpriteImage>();
    tip.SetSprite(Art("dressup/brush_tip"));
    tip.SetRaycastTarget(false);
    controller.chalkBrush = &brush;
    out.brush = &brush.GetGameObject();

    controller.preButton =
        &PillButton("PreButton", panel, {24, 900, 170, 100}, "dressup/button_mint", "dressup/arrow_back");
    controller.nextButton =
        &PillButton("NextButton", panel, {886, 900, 170, 100}, "dressup/button_rose", "dressup/arrow");
    controller.itemSelected = &FloatingCopy(panel, true);

    // The flash that closes the dress-up when the story begins.
    auto& flashImage = ui::Fill("Flash", panel).GetGameObject().AddComponent<engine::SpriteImage>();
    // This sheet fills the panel even while invisible, so as a raycast target it could take
    // presses meant for the buttons and the book.
    flashImage.SetRaycastTarget(false);
    flashImage.SetColor({1, 1, 1, 0});
    auto& flash = panel.GetGameObject().AddComponent<Dev::Scripts::Utils::ScreenFlash>();
    flash.flashImage = &flashImage;
    controller.nextButton->OnClick().AddListener(flash, &Dev::Scripts::Utils::ScreenFlash::FlashScreen);
    return controller;
}

} // namespace

// Picks whole catalogue pages by (type, group) and keeps the order of the request, not that of the
// catalogue. A pair that matches nothing adds nothing, and a pair that matches several pages adds
// each of them. The finished book is returned inactive under the flip's object, so the caller
// decides when it is shown.
engine::PageBook& BuildStyleBook(FlipBook& flipBook, const std::string& name,
                                 const std::vector<std::pair<std::string, std::string>>& pages,
                                 Sorvane::Variables::ShortDoubleVariable* money) {
    const nlohmann::json catalogue = Catalogue();
    nlohmann::json chosen = nlohmann::json::array();
    for (const auto& [type, group] : pages) {
        for (const auto& spec : catalogue.value("clothes", nlohmann::json::array())) {
            if (spec.value("type", "") != type) {
                continue;
            }
            for (nlohmann::json page : spec["pages"]) {
                if (page.value("group", "") == group) {
                    for (auto& item : page["items"]) {
                        item["type"] = type;
                    }
                    chosen.push_back(page);
                }
            }
        }
    }
    engine::PageBook& book = BuildBook(name, flipBook.GetTransform(), chosen, money, nullptr);
    book.GetGameObject().SetActive(false);
    return book;
}

// Collects from the object tree at the moment of the call, so entries of a book built later need a
// new call.
std::vector<Item*> ItemsOf(const GameObject& panel) {
    return panel.GetComponentsInChildren<Item>(true);
}

// Each field of `place` is optional by itself: no world means an own camera and room, no canvas an
// own canvas with a money counter, and no panels the canvas itself as parent. The panel builders
// receive `out` and fill in its books, brush and tutorial, while the figure, the controllers and
// an own camera are set here. Both panels are left active; choosing which one shows is not done
// here.
DressUp BuildDressUp(const DressUpAssets& assets, const DressUpPlace& place) {
    DressUp out;
    // Inside a play scene the frame's camera and stage are used; on its own the dress-up brings a camera and room.
    if (!place.world) {
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(kCameraSize);
        camera.SetMain(true);
        camera.SetBackgroundColor({0.98f, 0.94f, 0.96f, 1});
        out.camera = &camera;
        GameObject& roomObject = GameObject::Create("Room");
        auto& room = roomObject.AddComponent<engine::SpriteRenderer>();
        room.SetSprite(Art("dressup/background"));
        room.SetSortingOrder(-1000);
        if (engine::Sprite* picture = room.GetSprite(); picture && picture->BoundsSize().y > 0) {
            // Fits the room by height alone: the view is 19.2 units high, so a picture 24 units
            // high is scaled by 0.8. The check above keeps a missing or flat picture from causing
            // a division by zero.
            const float roomScale = 2 * kCameraSize / picture->BoundsSize().y;
            roomObject.GetTransform().SetLocalScale({roomScale, roomScale, 1});
        }
    }
    // 19.2 units over 1920 pixels gives 0.01 units per reference pixel. With the soles at 800 and
    // the middle at 960, the figure stands at y = -1.6. Changing the camera size without this
    // factor would part the figure from its drop area.
    const float unitsPerPixel = 2 * kCameraSize / 1920.0f;

    out.princess = &BuildFigure(place.world, [](const std::string& name) { return Art(name); });
    out.princess->GetTransform().SetPosition({0, (kSoleY - 960) * unitsPerPixel, 0});

    const nlohmann::json catalogue = Catalogue();
    engine::Canvas& canvas = place.canvas ? *place.canvas : ui::RootCanvas("DressUpCanvas", 0);
    engine::Transform& layer = place.panels ? *place.panels : canvas.GetTransform();
    out.clothes = &ClothesPanel(canvas, layer, catalogue.value("clothes", nlohmann::json::array()), assets.money, out);
    out.makeUp = &MakeUpPanel(canvas, layer, catalogue.value("makeup", nlohmann::json::array()), assets.money, out);
    if (!place.canvas) {
        MoneyCounter(canvas.GetTransform(), {24, 1800, 300, 96}, assets.money);
    }
    layer.GetGameObject().AddComponent<Dev::Scripts::UI::UICheckScale>().scaleValue = 1;
    layer.GetGameObject().AddComponent<SampleAnim>(); // an inert sample; it removes itself
    return out;
}

namespace {

// The first play's picker: three cards in a carousel, card 0 in the middle.
ChoosePrincessController& Picker(DressUp& built, Sorvane::Variables::IntegerVariable* princessValue) {
    // Above the dress-up canvas and below the cards, whose own orders are 2 and 3.
    engine::Canvas& canvas = ui::RootCanvas("ChoosePrincess", 1);
    GameObject& root = canvas.GetGameObject();
    // Made first, so that the title, cards and touch sheet follow it among the canvas's children.
    auto& dim = ui::Fill("Backdrop", canvas.GetTransform()).GetGameObject().AddComponent<engine::SpriteImage>();
    dim.SetSprite(Art("dressup/background"));
    Picture("TitlePanel", canvas.GetTransform(), {120, 1560, 840, 190}, "dressup/button_rose");
    engine::TextLabel& title =
        ui::Label("Title", canvas.GetTransform(), {150, 1590, 780, 150}, "", 72, engine::Color::white());
    title.SetAutoSize(true);
    title.SetMinFontSize(48);
    ui::Localize(title, "picker_title", true);
    auto& picker = root.AddComponent<ChoosePrincessController>();
    picker.choosingSprite = Art("dressup/card_on");
    picker.notChoosingSprite = Art("dressup/card_off");
    picker.princessValue = princessValue;
    // These are centres, so half the card width of 400 is taken off below. The middle card spans
    // 340 to 740 and its neighbours 660 to 1060 and 20 to 420, so each neighbour overlaps it by
    // 80; that is why card 0 needs the higher sorting order.
    const float xs[] = {540, 860, 220}; // card 0 in the middle, card 1 right, card 2 left
    for (int i = 0; i < 3; ++i) {
        RectTransform& card =
            ui::Rect("Princess" + std::to_string(i), canvas.GetTransform(), {xs[i] - 200, 560, 400, 700});
        auto& cardCanvas = card.GetGameObject().AddComponent<engine::Canvas>();
        cardCanvas.SetOverrideSorting(true);
        cardCanvas.SetSortingOrder(i == 0 ? 3 : 2);
        auto& frame = card.GetGameObject().AddComponent<engine::SpriteImage>();
        frame.SetSprite(i == 0 ? picker.choosingSprite.Get() : picker.notChoosingSprite.Get());
        frame.SetRaycastTarget(true);
        // The whole princess, scaled into the card: her body and the defaults she wears, each picture placed by
        // its pivot (the soles point), so that they stack as on the figure.
        const std::string layers[] = {"figure/princess/body_" + std::to_string(i), "figure/princess/underwear",
                                      "figure/princess/crop_top", "figure/princess/eyes_default"};
        engine::Sprite* body = Art(layers[0]);
        // One factor, taken from the body, serves the other layers too, or they would no longer
        // fit her: a body 1200 pixels tall gives 0.5, and eyes 40 wide become 20. Without a usable
        // body the layers keep their pixel size.
        const float k = body && body->PixelHeight() > 0 ? 600 / body->PixelHeight() : 1;
        for (const std::string& layer : layers) {
            engine::Sprite* picture = Art(layer);
            if (!picture || picture->PixelWidth() <= 0 || picture->PixelHeight() <= 0) {
                continue;
            }
            RectTransform& rt =
                Centered("Figure", card, {0, -300}, {picture->PixelWidth() * k, picture->PixelHeight() * k});
            // The sprite's pivot is in pixels and the rectangle's is a fraction: (200, 0) in a
            // picture of 400 x 1200 becomes (0.5, 0). With that point 300 below the middle of a
            // card 700 high, the soles stand 50 above its lower edge.
            rt.SetPivot({picture->Pivot().x / picture->PixelWidth(), picture->Pivot().y / picture->PixelHeight()});
            rt.SetAnchoredPosition({0, -300});
            auto& image = rt.GetGameObject().AddComponent<engine::SpriteImage>();
            image.SetSprite(picture);
            image.SetRaycastTarget(false);
        }
        // The position in this list is the princess's number: it matches her body picture here and
        // the order of `princessSprites` in the manager, so the three have to change together.
        picker.characters.emplace_back(&card.GetGameObject());
    }
    // One transparent sheet over the screen passes down, up and click to the picker, so a swipe
    // need not begin on a card. The cards themselves have no handlers.
    auto& trigger = ui::Fill("Touch", canvas.GetTransform()).GetGameObject();
    auto& catcher = trigger.AddComponent<engine::SpriteImage>();
    catcher.SetColor({1, 1, 1, 0});
    auto& events = trigger.AddComponent<engine::PointerEventTrigger>();
    events.AddEntry(engine::PointerEventKind::Down).AddListener(picker, &ChoosePrincessController::OnPointerDownCheck);
    events.AddEntry(engine::PointerEventKind::Up).AddListener(picker, &ChoosePrincessController::OnPointerUpCheck);
    events.AddEntry(engine::PointerEventKind::Click).AddListener(picker, &ChoosePrincessController::ChooseCharacter);

    RectTransform& hint = ui::Rect("SwipeHint", canvas.GetTransform(), {0, 380, 1080, 200});
    engine::SpriteImage& hand = Picture("Hand", hint, {0, 0, 120, 168}, "dressup/hand");
    auto& handRect = RectOf(hand.GetGameObject());
    handRect.SetAnchorMin({0.5f, 0.5f});
    handRect.SetAnchorMax({0.5f, 0.5f});
    handRect.SetPivot({0.5f, 0.5f});
    hand.GetGameObject().SetActive(false);
    auto& tutohand = AddConfigured<Dev::Scripts::UI::GameScene::Tutohand>(
        hint.GetGameObject(), [&](auto& swipeHint) { swipeHint.hand = &handRect; });
    picker.tutohand = &tutohand;
    built.picker = &picker;
    return picker;
}

} // namespace

// Builds the shared dress-up first, then the picker, and the manager last, because the manager is
// given the objects of the other three screens. The result owns nothing: its pointers refer to
// objects that live in the scene.
DressUp BuildStoryDressUp(const DressUpAssets& assets, const DressUpPlace& place, engine::GameObject* gameStory) {
    DressUp out = BuildDressUp(assets, place);
    ChoosePrincessController& picker = Picker(out, assets.princessValue);
    if (place.root) {
        picker.GetTransform().SetParent(place.root, false);
    }
    // Without a story object an empty one is created, so the manager and the last follower link
    // below have something to point at.
    out.gameStory = gameStory ? gameStory : &GameObject::Create("GameStory");
    GameObject& flow = place.root ? GameObject::Create("GameManager", *place.root) : GameObject::Create("GameManager");
    // The manager's object is inactive while this runs, so the screens, variables and three body
    // sprites are set before it is enabled.
    auto& manager = AddConfigured<GameManager>(flow, [&](GameManager& m) {
        m.firstPlay = assets.firstPlay;
        m.choosePrincess = &out.picker->GetGameObject();
        m.clothesChosing = &out.clothes->GetGameObject();
        m.makeUp = &out.makeUp->GetGameObject();
        m.gameStory = out.gameStory;
        m.princessValue = assets.princessValue;
        for (int i = 0; i < 3; ++i) {
            m.princessSprites.emplace_back(Art("figure/princess/body_" + std::to_string(i)));
        }
    });
    out.manager = &manager;
    // Each screen gets the one after it ready while it is shown.
    const std::pair<GameObject*, GameObject*> followers[] = {
        {&out.picker->GetGameObject(), &out.clothes->GetGameObject()},
        {&out.clothes->GetGameObject(), &out.makeUp->GetGameObject()},
        {&out.makeUp->GetGameObject(), out.gameStory}};
    for (const auto& [screen, next] : followers) {
        // The callback outlives this function and its local array, so it captures its own checked
        // reference to the next screen by value. Should that screen be destroyed by then, the list
        // holds a null pointer.
        GetFollowersReady(
            *screen, [follower = engine::Ref<GameObject>(next)] { return std::vector<GameObject*>{follower.Get()}; });
    }
    return out;
}

// Gathers single entries by picture name and packs them four to a page in the order given. Five
// pictures make pages of four and one; nine make three pages plus a blank one. A picture the
// catalogue lacks is passed over, and one that appears several times is added for each appearance,
// because the search does not stop at the first match.
engine::PageBook& BuildStyleBook(FlipBook& holder, const std::string& style, const std::vector<std::string>& pictures,
                                 Sorvane::Variables::ShortDoubleVariable* money) {
    // Each picture keeps its catalogue entry (category, price, ad flag); its pages are the style's own groups.
    const nlohmann::json catalogue = Catalogue();
    nlohmann::json pages = nlohmann::json::array();
    for (const std::string& picture : pictures) {
        for (const auto& book : catalogue.value("clothes", nlohmann::json::array())) {
            for (const auto& page : book["pages"]) {
                for (auto entry : page["items"]) {
                    if (entry.value("picture", "") != picture) {
                        continue;
                    }
                    entry["type"] = book.value("type", "");
                    // Opens a page at the start and whenever the last one is full. Page names
                    // count from one, such as the style's name followed by "_1".
                    if (pages.empty() || pages.back()["items"].size() == 4) {
                        pages.push_back({{"group", style + "_" + std::to_string(pages.size() + 1)},
                                         {"items", nlohmann::json::array()}});
                    }
                    pages.back()["items"].push_back(entry);
                }
            }
        }
    }
    // A book needs whole spreads: an odd last page gets a blank partner.
    if (pages.size() % 2 == 1) {
        // With three pages BuildBook would make two papers, putting the third page on the outer
        // back face. The fourth, empty page raises that to three papers, so page three opens on
        // the left of the second spread.
        pages.push_back(
            {{"group", style + "_" + std::to_string(pages.size() + 1)}, {"items", nlohmann::json::array()}});
    }
    engine::PageBook& book = BuildBook("Book_" + style, holder.GetTransform(), pages, money, nullptr);
    // Starts hidden, as the holder may already be showing another book.
    book.GetGameObject().SetActive(false);
    return book;
}

} // namespace content::dressup
