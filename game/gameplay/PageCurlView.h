#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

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

    void OnStart() override;
    void OnLateUpdate() override;

    /// The spread of `paper`: the back of the paper before on the left, its front on the right.
    void ShowSpread(int paper);
    /// Draws the spread of the running turn into the overlay; public for benchmarks.
    void DrawTurn();

private:
    engine::GameObject* Side(int index) const;
    /// The side's subtree drawn into an image of one page's pixel size, alpha premultiplied as drawn.
    engine::Image Snapshot(int side);

    int turnPaper_ = -1;
    bool turnForward_ = false;
    /// The sheet's two faces (premultiplied, as the snapshot reads them) and the pages beneath it (straight alpha,
    /// as the overlay's texture takes them).
    engine::Image front_, back_, underLeft_, underRight_, frame_;
    /// The fold last drawn, so a frame without movement costs nothing.
    bool drawn_ = false;
    float drawnX_ = 0, drawnY_ = 0, drawnProgress_ = 0;
    engine::Ref<engine::Texture> texture_;
};

} // namespace Dev::Scripts::GamePlay
