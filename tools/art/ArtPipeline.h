#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Build-time steps of the art pipeline: read what an SVG declares, trim canvas pictures to their drawn
// bounds, make catalogue icons, pack sprites into atlas pages and write the atlas sidecar.
//
// Pixel rows here are top row first, as in PNG files and SVG; the sidecar speaks the engine's convention
// (origin at the lower-left corner, y up), and the conversion happens once, when it is written.
namespace art {

/// Thrown for any fault of an input picture; the message names the picture.
class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Vec2 {
    double x = 0;
    double y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

/// Insets of a nine-sliced picture in pixels, in the engine's order: left, bottom, right, top.
struct Border {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
    friend bool operator==(const Border&, const Border&) = default;
};

/// What the root element of an SVG declares.
struct SvgInfo {
    double width = 0;
    double height = 0;
    /// min-x, min-y, width, height; all zero when absent.
    std::array<double, 4> viewBox{};
    bool hasViewBox = false;
    /// `data-border`: CSS order (top, right, bottom, left; one, two or four values), user units.
    std::optional<Border> border;
    /// `data-pivot`: "x y" in user units from the top-left corner.
    std::optional<Vec2> pivot;
};

/// Reads the root `<svg>` element's attributes; throws ArtError naming `name` when there is none or a
/// value does not parse.
SvgInfo ReadSvgInfo(const std::string& svgText, const std::string& name);

/// RGBA pixels with straight alpha, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    Pixels() = default;
    Pixels(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* At(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

/// A rectangle of whole pixels, top-left origin.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// The smallest rectangle holding every pixel with any alpha; empty for a fully transparent picture.
PixelRect DrawnBounds(const Pixels& pixels);
Pixels Crop(const Pixels& pixels, PixelRect rect);
/// Copies `source` into `target` with its top-left corner at (x, y); it must fit.
void Blit(const Pixels& source, Pixels& target, int x, int y);

/// The figure canvas every body and wearable picture shares (user units) and the point its sprites pivot
/// on: between the soles, so a figure placed on a floor line stands on it.
inline constexpr double kCanvasWidth = 640;
inline constexpr double kCanvasHeight = 1600;
inline constexpr Vec2 kCanvasAnchor{320, 1560};
/// Catalogue icons: square, the picture fitted inside an 8 % margin on every side.
inline constexpr double kIconPadding = 0.08;
inline constexpr int kIconSide = 256;

/// The pivot, in pixels from the trimmed picture's lower-left corner, that puts a picture trimmed to
/// `trimmed` (pixels of a canvas rendered `pixelsPerUnit` pixels per user unit) back at its place: the
/// canvas anchor lands on the sprite's position.
Vec2 CanvasPivot(PixelRect trimmed, double canvasHeightPixels, double pixelsPerUnit, Vec2 anchorUnits = kCanvasAnchor);

/// A square icon of `side` pixels: `picture` scaled (down, by area; or up, bilinearly) to fit inside the
/// padding and centred.
Pixels MakeIcon(const Pixels& picture, int side, double padding = kIconPadding);

/// One sprite on its way into an atlas.
struct SpriteEntry {
    std::string name;
    /// The picture file (trimmed, top row first).
    std::string png;
    int width = 0;
    int height = 0;
    /// Pixels from the sprite's lower-left corner.
    Vec2 pivot;
    Border border;
};

/// Where the packer put a sprite: page and the picture's top-left corner on it.
struct Placement {
    int page = 0;
    int x = 0;
    int y = 0;
};

struct PackResult {
    std::vector<Placement> placements;
    /// Used size of every page.
    std::vector<std::array<int, 2>> pageSizes;
};

/// Packs rectangles (width, height) into as few pages of at most `pageSide` square as it can, `gap` pixels
/// apart. A rectangle larger than `pageSide` gets a page of its own; throws ArtError naming a sprite with a
/// side above `maxSide`. Small pages keep a scene's memory close to what it draws: the engine holds whole
/// pages.
PackResult Pack(const std::vector<SpriteEntry>& sprites, int pageSide, int maxSide, int gap);

/// A packed sprite as the sidecar lists it: engine convention (rectangle origin at the page's lower-left
/// corner).
struct AtlasSprite {
    std::string name;
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Vec2 pivot;
    Border border;
    friend bool operator==(const AtlasSprite&, const AtlasSprite&) = default;
};

struct AtlasSheet {
    /// Pixels per reference pixel (1 or 2).
    int scale = 1;
    /// Page file names, relative to the sidecar.
    std::vector<std::string> pages;
    std::vector<AtlasSprite> sprites;
};

std::string WriteSidecar(const AtlasSheet& sheet);

/// The prepared sprites of one picture, as the per-picture step leaves them for the packer.
std::string WriteSpriteList(const std::vector<SpriteEntry>& entries);
std::vector<SpriteEntry> ReadSpriteList(const std::string& json);

/// A C++ header declaring every picture name as a constant in namespaces after its folders
/// ("ui/button/primary" is `art::ui::button::primary`), so that a reference to a missing picture fails to
/// compile with its name. Throws ArtError when two names map to the same identifier.
std::string NamesHeader(std::vector<std::string> names);

Pixels ReadPng(const std::string& path);
void WritePng(const std::string& path, const Pixels& pixels);

} // namespace art
