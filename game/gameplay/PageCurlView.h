#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/RectInt.h"
#include "engine/render/RenderTarget.h"

namespace engine {
class GameObject;
class PageBook;
class Texture;
class TextureImage;
} // namespace engine

namespace Dev::Scripts::GamePlay {

/// Draws a page-curl book: the pages of the open spread as they are, and while a page turns the whole spread on
/// an overlay: the pages the sheet uncovers, and over them the turning sheet, its front and back clipped at the fold
/// line, with a shadow along the fold and under the lifted page. Every page of a turn is a picture taken as it
/// starts, so the spread costs one copy a frame however much the pages hold.
/// Page sides are interface subtrees; side 2p is the front of paper p, side 2p + 1 its back.
class PageCurlView : public engine::Behaviour {
public:
    /// After the catalogue entries, so that every entry of the book has set itself up before the hidden pages go.
    static constexpr int kExecutionOrder = 10;

    engine::Ref<engine::PageBook> book;
    std::vector<engine::Ref<engine::GameObject>> sides;
    /// Covers both pages; the turning sheet is drawn into its texture.
    engine::Ref<engine::TextureImage> overlay;

    void OnEnable() override;
    void OnStart() override;
    void OnLateUpdate() override;

    /// The spread of `paper`: the back of the paper before on the left, its front on the right.
    void ShowSpread(int paper);
    /// Draws the spread of the running turn into the overlay; public for benchmarks.
    void DrawTurn();
    /// How many page pictures it has taken (for tests and benchmarks).
    int PicturesTaken() const { return picturesTaken_; }

private:
    engine::GameObject* Side(int index) const;
    /// The side's subtree drawn into `into` (an image of one page's pixel size, whose buffer is reused), alpha
    /// premultiplied as drawn. Only the pixels inside `clip` are drawn when it is not empty.
    void Snapshot(int side, engine::Image& into, const engine::RectInt& clip = {});
    /// Takes what the fold of the corner as it stands shows of the sheet's far face and of the page it uncovers.
    void TakeFarPages(bool startFrame);
    /// While a press that may become a swipe is held, takes the two pages in view, one a frame, so that the frame
    /// the turn starts in finds them.
    void TakeSpreadAhead();

    int turnPaper_ = -1;
    bool turnForward_ = false;
    /// The far face and the page beneath it wait until the fold shows them: a turn starts with the sheet lying
    /// flat, so its first frame takes the two pages in view and of the other two only the pixels its fold shows.
    engine::RectInt farFaceTaken_, farPageTaken_;
    bool farAll_ = false;
    bool flatOpaque_ = false;
    /// The sheet's two faces (premultiplied, as the snapshot reads them) and the pages beneath it (straight alpha,
    /// as the overlay's texture takes them). They, the target pages are drawn into and the overlay's texture keep
    /// their buffers from turn to turn: fresh ones would cost the frames their first touch.
    engine::Image front_, back_, underLeft_, underRight_;
    engine::RenderTarget target_;
    /// The spread's two pages taken during the current press (premultiplied), for paper `aheadPaper_`.
    engine::Image aheadLeft_, aheadRight_;
    int aheadPaper_ = -1;
    int picturesTaken_ = 0;
    bool hideAfterStart_ = false;
    bool aheadLeftTaken_ = false, aheadRightTaken_ = false;
    /// The fold last drawn, so a frame without movement costs nothing.
    bool drawn_ = false;
    float drawnX_ = 0, drawnY_ = 0, drawnProgress_ = 0;
    engine::Ref<engine::Texture> texture_;
};

} // namespace Dev::Scripts::GamePlay
