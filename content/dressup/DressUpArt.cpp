#include "content/dressup/DressUpArt.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PngReader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace content::dressup {

namespace {

constexpr float kCanvasHeight = 1600;
constexpr engine::Vector2 kCanvasOrigin{320, 1560}; // between the soles, from the canvas's top-left

struct Decoded {
    engine::Image pixels;
    engine::Vector2 pivot; // fraction of the picture
    bool ok = false;
};

bool OnFigureCanvas(const std::string& name) {
    const bool figure = name.rfind("figure/", 0) == 0 || name.rfind("items/", 0) == 0;
    return figure && name.find("_icon") == std::string::npos;
}

// The drawn part of a canvas picture, with its pivot at the canvas origin.
Decoded Trim(engine::Image image) {
    Decoded out;
    const int w = image.Width(), h = image.Height();
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = image.Row(y);
        for (int x = 0; x < w; ++x) {
            if (row[x * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return out;
    }
    const int cw = x1 - x0 + 1, ch = y1 - y0 + 1;
    engine::Image crop(cw, ch, engine::PixelFormat::Rgba32);
    for (int y = 0; y < ch; ++y) {
        std::memcpy(crop.Row(y), image.Row(y0 + y) + x0 * 4, static_cast<size_t>(cw) * 4);
    }
    // Rows are stored bottom-up, so y0 counts from the bottom of the canvas.
    const float scale = static_cast<float>(h) / kCanvasHeight;
    const engine::Vector2 origin{kCanvasOrigin.x * scale, (kCanvasHeight - kCanvasOrigin.y) * scale};
    out.pivot = {(origin.x - static_cast<float>(x0)) / static_cast<float>(cw),
                 (origin.y - static_cast<float>(y0)) / static_cast<float>(ch)};
    out.pixels = std::move(crop);
    out.ok = true;
    return out;
}

// Decoded pictures are plain immutable pixel data, kept for the process so that every engine (every test) does not
// decode the catalogue again.
const Decoded& Load(const std::string& name) {
    static std::mutex lock;
    static std::unordered_map<std::string, Decoded> cache;
    std::lock_guard<std::mutex> guard(lock);
    auto found = cache.find(name);
    if (found != cache.end()) {
        return found->second;
    }
    Decoded decoded;
    try {
        engine::Image image =
            engine::PngReader::ReadFile(ArtDirectory() + "/" + name + ".png").Converted(engine::PixelFormat::Rgba32);
        if (OnFigureCanvas(name)) {
            decoded = Trim(std::move(image));
        } else {
            decoded.pixels = std::move(image);
            decoded.pivot = {0.5f, 0.5f};
            decoded.ok = true;
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Missing picture " + name + ": " + e.what());
    }
    return cache.emplace(name, std::move(decoded)).first->second;
}

} // namespace

std::string ArtDirectory() {
    return std::string(GLIMMORA_ASSET_DIR) + "/art/dressup";
}

engine::Sprite* DressUpArt::Get(const std::string& name) {
    auto found = sprites_.find(name);
    if (found != sprites_.end() && found->second) {
        return found->second.Get();
    }
    const Decoded& decoded = Load(name);
    if (!decoded.ok) {
        return nullptr;
    }
    auto& texture = engine::Engine::Current().CreateAsset<engine::Texture>(name);
    texture.SetPixels(decoded.pixels);
    const auto w = static_cast<float>(decoded.pixels.Width()), h = static_cast<float>(decoded.pixels.Height());
    engine::Sprite& sprite = engine::Sprite::Create(texture, {0, 0, w, h}, decoded.pivot);
    sprites_[name] = &sprite;
    return &sprite;
}

} // namespace content::dressup
