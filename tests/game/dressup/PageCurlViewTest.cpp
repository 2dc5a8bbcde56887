#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/UiBuilder.h"
#include "engine/anim/PageBook.h"
#include "engine/core/GameObject.h"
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

} // namespace
