#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/UiBuilder.h"
#include "engine/anim/PageBook.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextureImage.h"
#include "game/gameplay/PageCurlView.h"
#include "tests/support/Fixture.h"

namespace {

using engine::Color;
using engine::Color32;

constexpr float kW = 60, kH = 40;
constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kYellow{255, 255, 0, 255};
constexpr Color32 kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

// A book of three papers whose pages are plain colours: the back of paper 0 green, paper 1 red in front and blue
// behind, the front of paper 2 yellow. The two faces of paper 1 carry a black strip along their left edge and a
// white one along their right edge, so each face shows which way it lies.
class PageCurlViewTest : public testsupport::EngineTest {
protected:
    PageCurlViewTest() {
        engine::Canvas& canvas = content::ui::RootCanvas("Canvas", 0);
        engine::RectTransform& rt = content::ui::Rect("Book", canvas.GetTransform(), {100, 100, 2 * kW, kH});
        book = &rt.GetGameObject().AddComponent<engine::PageBook>();
        book->SetPageSize({kW, kH});
        book->SetAutoTurnTime(0.2f);
        view = &rt.GetGameObject().AddComponent<Dev::Scripts::GamePlay::PageCurlView>();
        view->book = book;
        const Color colours[6] = {Color::white(), {0, 1, 0, 1}, {1, 0, 0, 1},
                                  {0, 0, 1, 1},   {1, 1, 0, 1}, Color::white()};
        for (int side = 0; side < 6; ++side) {
            const bool left = side % 2 == 1;
            engine::SpriteImage& page =
                content::ui::Panel("Side" + std::to_string(side), rt, {left ? 0 : kW, 0, kW, kH}, colours[side]);
            if (side == 2 || side == 3) {
                content::ui::Panel("LeftEdge", page.GetTransform(), {0, 0, 4, kH}, Color::black());
                content::ui::Panel("RightEdge", page.GetTransform(), {kW - 4, 0, 4, kH}, Color::white());
            }
            view->sides.push_back(&page.GetGameObject());
        }
        book->SetPaperCount(3);
        book->SetFlippableRange(1, 2);
        view->overlay =
            &content::ui::Rect("Curl", rt, {0, 0, 2 * kW, kH}).GetGameObject().AddComponent<engine::TextureImage>();
        Frames(1);
    }

    const engine::Texture& Sheet() const { return *view->overlay->GetTexture(); }
    std::vector<Color32> SheetPixels() const {
        std::vector<Color32> all;
        for (int y = 0; y < static_cast<int>(kH); ++y) {
            for (int x = 0; x < static_cast<int>(2 * kW); ++x) {
                all.push_back(Sheet().GetPixel(x, y));
            }
        }
        return all;
    }

    // The kinds of pixel met along the middle row from the spine outward on one half, each run once: a plain
    // page colour by its initial (k, w for the strips), a darkened one by its initial in capitals.
    std::string RowFromSpine(bool rightHalf) const {
        std::string kinds;
        const int y = static_cast<int>(kH) / 2;
        for (int k = 0; k < static_cast<int>(kW); ++k) {
            const int x = rightHalf ? static_cast<int>(kW) + k : static_cast<int>(kW) - 1 - k;
            const Color32 c = Sheet().GetPixel(x, y);
            char kind = '?';
            const std::pair<Color32, char> plain[] = {{kRed, 'r'},    {kBlue, 'b'},  {kGreen, 'g'},
                                                      {kYellow, 'y'}, {kBlack, 'k'}, {kWhite, 'w'}};
            for (const auto& [colour, name] : plain) {
                kind = c == colour ? name : kind;
            }
            if (kind == '?' && c.a == 255) {
                kind = c.r > 150 && c.g > 150 ? (c.b > 150 ? 'W' : 'Y')
                       : c.r > 150            ? 'R'
                       : c.g > 150            ? 'G'
                       : c.b > 150            ? 'B'
                                              : '?';
            }
            if (kinds.empty() || kinds.back() != kind) {
                kinds += kind;
            }
        }
        return kinds;
    }

    engine::PageBook* book = nullptr;
    Dev::Scripts::GamePlay::PageCurlView* view = nullptr;
    testsupport::CallLog log; // outlives the engine, whose teardown its probes still write to
};

TEST_F(PageCurlViewTest, TheSheetFoldsOverTheUncoveredPagesWithItsFacesMirrored) {
    struct Case {
        bool forward;
        const char* sheetHalf; // from the spine: the flat face darkening toward the fold, the folded face from its
                               // outer edge, the shadow on the page beneath
        Color32 otherHalf;
    };
    // Forward: the front lies flat from its left edge and the back folds over from its left (outer) edge.
    // Backward: the back lies flat from its right edge and the front folds over from its right edge.
    const Case cases[] = {{true, "krRkBY", kGreen}, {false, "wbBWRG", kYellow}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward ? "forward" : "backward");
        book->SetCurrentPaper(c.forward ? 1 : 2);
        Frames(1);
        ASSERT_TRUE(c.forward ? book->DragRightPageToPoint({kW, 0, 0}) : book->DragLeftPageToPoint({-kW, 0, 0}));
        c.forward ? book->FollowPointRightToLeft({0.4f * kW, 0, 0}) : book->FollowPointLeftToRight({-0.4f * kW, 0, 0});
        Frames(1);
        ASSERT_TRUE(view->overlay->GetGameObject().ActiveSelf());
        // The pages rest while the overlay shows the whole spread.
        for (const auto& side : view->sides) {
            EXPECT_FALSE(side->ActiveSelf()) << side->Name();
        }
        EXPECT_EQ(RowFromSpine(c.forward), c.sheetHalf);
        for (int y = 0; y < static_cast<int>(kH); ++y) {
            for (int k = 0; k < static_cast<int>(kW); ++k) {
                ASSERT_EQ(Sheet().GetPixel(c.forward ? k : static_cast<int>(kW) + k, y), c.otherHalf) << k << ", " << y;
            }
        }
        // A frame without movement leaves the sheet as it is.
        const uint64_t version = Sheet().Version();
        Frames(1);
        EXPECT_EQ(Sheet().Version(), version);
        c.forward ? book->FollowPointRightToLeft({0.5f * kW, 0, 0}) : book->FollowPointLeftToRight({-0.5f * kW, 0, 0});
        Frames(1);
        EXPECT_GT(Sheet().Version(), version);

        book->ReleasePage();
        for (int i = 0; i < 60 && book->IsTurning(); ++i) {
            Frames(1);
        }
        ASSERT_FALSE(book->IsTurning());
        EXPECT_FALSE(view->overlay->GetGameObject().ActiveSelf());
        const int paper = book->DisplayedPaper();
        for (size_t side = 0; side < view->sides.size(); ++side) {
            const int s = static_cast<int>(side);
            EXPECT_EQ(view->sides[side]->ActiveSelf(), s == 2 * paper - 1 || s == 2 * paper) << s;
        }
    }
}

// A turn starts with the sheet nearly flat, so it takes only what its fold shows of the far face and the page it
// uncovers, and the rest when the fold moves on. Each frame must look as it would with every picture whole: a turn
// that starts at a corner shows the same pixels as one that reached that corner from elsewhere. Stretched
// pictures on the far pages check that a part drawn alone matches the whole.
TEST_F(PageCurlViewTest, ATurnShowsTheSameSheetWhereverItStarted) {
    engine::Image pattern(7, 5, engine::PixelFormat::Rgba32);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            pattern.SetPixel(x, y, {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60), 90, 255});
        }
    }
    engine::Texture& texture = Eng().CreateAsset<engine::Texture>("Pattern");
    texture.SetPixels(pattern);
    engine::Sprite& sprite = engine::Sprite::Create(texture, {0, 0, 7, 5});
    for (int side : {1, 2, 3, 4}) {
        engine::SpriteImage& picture = content::ui::Panel(
            "Picture", view->sides[static_cast<size_t>(side)]->GetTransform(), {6, 3, kW - 13, kH - 9}, Color::white());
        picture.SetSprite(&sprite);
    }
    struct Case {
        bool forward;
        float x, y; // the corner on the page plane, from the sheet's outer corner inward
    };
    const Case cases[] = {{true, 0, 0},         {true, 0.5f, 0.5f},  {true, 2.4f, 0.5f}, {true, 0.4f * kW, 0},
                          {true, 0.9f * kW, 6}, {false, 0.5f, 0.5f}, {false, 3, 1},      {false, 0.6f * kW, 3}};
    auto follow = [&](bool forward, float x, float y) {
        forward ? book->FollowPointRightToLeft({kW - x, y, 0}) : book->FollowPointLeftToRight({-kW + x, y, 0});
    };
    auto start = [&](bool forward, float x, float y) {
        book->SetCurrentPaper(forward ? 1 : 2);
        Frames(1);
        ASSERT_TRUE(forward ? book->DragRightPageToPoint({kW - x, y, 0}) : book->DragLeftPageToPoint({-kW + x, y, 0}));
        follow(forward, x, y);
    };
    auto finish = [&] {
        book->CompleteTurn();
        Frames(2);
        ASSERT_FALSE(book->IsTurning());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.forward ? "forward " : "backward ") << c.x << ", " << c.y);
        start(c.forward, c.x, c.y);
        Frames(1);
        const std::vector<Color32> started = SheetPixels();
        finish();
        // A turn that started elsewhere and has folded far enough to need every picture whole first.
        start(c.forward, 0.3f * kW, 1);
        Frames(1);
        follow(c.forward, 1.6f * kW, 0.5f * kH);
        Frames(1);
        follow(c.forward, c.x, c.y);
        Frames(1);
        EXPECT_EQ(SheetPixels(), started);
        finish();
    }
    // A flat sheet shows its face on its own half.
    start(true, 0, 0);
    Frames(1);
    EXPECT_EQ(Sheet().GetPixel(static_cast<int>(kW) + 1, 1), kBlack);
    EXPECT_EQ(Sheet().GetPixel(static_cast<int>(2 * kW) - 2, 1), kWhite);
    finish();
}

// A swipe starts with a press: while it is held the view takes the two pages in view, one a frame, so the frame the
// turn starts in has only the far pages to take, and shows the same pixels.
TEST_F(PageCurlViewTest, APressTakesTheSpreadAheadAndTheTurnItStartsLooksTheSame) {
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "backward");
        auto turn = [&](bool pressed) {
            book->SetCurrentPaper(forward ? 1 : 2);
            Frames(1);
            if (pressed) {
                Input().InjectDown({100 + kW, 100 + kH / 2});
                Frames(2);
            }
            const int before = view->PicturesTaken();
            EXPECT_TRUE(forward ? book->DragRightPageToPoint({kW, 0, 0}) : book->DragLeftPageToPoint({-kW, 0, 0}));
            forward ? book->FollowPointRightToLeft({0.6f * kW, 0, 0})
                    : book->FollowPointLeftToRight({-0.6f * kW, 0, 0});
            Frames(1);
            const int taken = view->PicturesTaken() - before;
            const std::vector<Color32> shown = SheetPixels();
            book->CompleteTurn();
            if (pressed) {
                Input().InjectUp({100 + kW, 100 + kH / 2});
            }
            Frames(2);
            return std::pair{taken, shown};
        };
        const auto [plainTaken, plain] = turn(false);
        const auto [pressedTaken, pressed] = turn(true);
        EXPECT_EQ(pressedTaken, plainTaken - 2);
        EXPECT_EQ(pressed, plain);
    }
}

// A catalogue opened mid-frame (by a tap) draws in that frame: its hidden pages must not all be on, under the
// spread, until the next frame.
TEST_F(PageCurlViewTest, ABookSwitchedOnShowsOnlyItsSpreadAtOnce) {
    engine::GameObject& go = book->GetGameObject();
    go.SetActive(false);
    book->SetCurrentPaper(2);
    for (const auto& side : view->sides) {
        side->SetActive(true); // as a book's pages stand when it is built
    }
    go.SetActive(true);
    for (size_t side = 0; side < view->sides.size(); ++side) {
        const int s = static_cast<int>(side);
        EXPECT_EQ(view->sides[side]->ActiveSelf(), s == 3 || s == 4) << s;
    }
}

// Opened for the first time mid-frame, a book still lets the entries of every page set themselves up in its first
// start (a turn pictures hidden pages as they stand), and shows only its spread in every frame it draws.
TEST_F(PageCurlViewTest, ABookOpenedTheFirstTimeSetsUpEveryPageButShowsOnlyItsSpread) {
    engine::RectTransform& rt =
        content::ui::Rect("Second", book->GetTransform().Parent()->GetTransform(), {0, 0, 2 * kW, kH});
    rt.GetGameObject().SetActive(false);
    auto& second = rt.GetGameObject().AddComponent<engine::PageBook>();
    second.SetPageSize({kW, kH});
    auto& curl = rt.GetGameObject().AddComponent<Dev::Scripts::GamePlay::PageCurlView>();
    curl.book = &second;
    for (int side = 0; side < 6; ++side) {
        engine::SpriteImage& page =
            content::ui::Panel("Side" + std::to_string(side), rt, {0, 0, kW, kH}, Color::white());
        testsupport::AddProbe(page.GetGameObject(), log, std::to_string(side));
        curl.sides.push_back(&page.GetGameObject());
    }
    second.SetPaperCount(3);
    second.SetFlippableRange(1, 2);
    curl.overlay =
        &content::ui::Rect("Curl", rt, {0, 0, 2 * kW, kH}).GetGameObject().AddComponent<engine::TextureImage>();
    auto shown = [&] {
        std::string on;
        for (const auto& side : curl.sides) {
            on += side->ActiveSelf() ? '1' : '0';
        }
        return on;
    };
    rt.GetGameObject().SetActive(true);
    EXPECT_EQ(shown(), "011000") << "the spread of paper 1 at once";
    Frames(1);
    EXPECT_EQ(shown(), "011000");
    for (int side = 0; side < 6; ++side) {
        EXPECT_NE(std::find(log.begin(), log.end(), std::to_string(side) + ":Start"), log.end()) << side;
    }
}

} // namespace
