#include "tools/art/ArtPipeline.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>
#include <png.h>

namespace art {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// The attributes of the first `<svg` element: name -> raw value.
std::map<std::string, std::string> RootAttributes(const std::string& text, const std::string& name) {
    size_t at = 0;
    while (true) {
        at = text.find("<svg", at);
        if (at == std::string::npos) {
            throw ArtError(name + ": no <svg> element");
        }
        const char after = at + 4 < text.size() ? text[at + 4] : '\0';
        if (IsSpace(after) || after == '>' || after == '/') {
            break;
        }
        at += 4;
    }
    std::map<std::string, std::string> attributes;
    size_t i = at + 4;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) {
            ++i;
        }
        if (i >= text.size()) {
            break;
        }
        if (text[i] == '>' || text[i] == '/') {
            return attributes;
        }
        const size_t nameStart = i;
        while (i < text.size() && text[i] != '=' && !IsSpace(text[i]) && text[i] != '>') {
            ++i;
        }
        std::string key = text.substr(nameStart, i - nameStart);
        while (i < text.size() && IsSpace(text[i])) {
            ++i;
        }
        if (i >= text.size() || text[i] != '=') {
            attributes[key] = "";
            continue;
        }
        ++i;
        while (i < text.size() && IsSpace(text[i])) {
            ++i;
        }
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) {
            throw ArtError(name + ": attribute '" + key + "' of <svg> has no quoted value");
        }
        const char quote = text[i++];
        const size_t end = text.find(quote, i);
        if (end == std::string::npos) {
            throw ArtError(name + ": unterminated attribute '" + key + "' of <svg>");
        }
        attributes[key] = text.substr(i, end - i);
        i = end + 1;
    }
    throw ArtError(name + ": unterminated <svg> element");
}

std::vector<double> Numbers(const std::string& value, const std::string& what, const std::string& name) {
    std::vector<double> out;
    std::string token;
    std::string text = value;
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream words(text);
    while (words >> token) {
        char* end = nullptr;
        const double v = std::strtod(token.c_str(), &end);
        std::string unit(end);
        if (end == token.c_str() || !(unit.empty() || unit == "px") || !std::isfinite(v)) {
            throw ArtError(name + ": " + what + " '" + value + "' is not a list of numbers");
        }
        out.push_back(v);
    }
    return out;
}

double Length(const std::map<std::string, std::string>& attributes, const char* key, const std::string& name) {
    auto it = attributes.find(key);
    if (it == attributes.end()) {
        return 0;
    }
    std::vector<double> v = Numbers(it->second, key, name);
    if (v.size() != 1 || v[0] <= 0) {
        throw ArtError(name + ": " + key + " '" + it->second + "' is not a positive length in pixels");
    }
    return v[0];
}

struct Premultiplied {
    int width = 0;
    int height = 0;
    std::vector<float> p; // r, g, b, a per pixel, premultiplied, 0..255
};

Premultiplied ToPremultiplied(const Pixels& in) {
    Premultiplied out{in.width, in.height, std::vector<float>(in.rgba.size())};
    for (size_t i = 0; i < in.rgba.size(); i += 4) {
        const float a = in.rgba[i + 3];
        for (int c = 0; c < 3; ++c) {
            out.p[i + c] = in.rgba[i + c] * a / 255.0f;
        }
        out.p[i + 3] = a;
    }
    return out;
}

Pixels ToStraight(const Premultiplied& in) {
    Pixels out(in.width, in.height);
    for (size_t i = 0; i < in.p.size(); i += 4) {
        const float a = in.p[i + 3];
        if (a <= 0) {
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            out.rgba[i + c] = static_cast<uint8_t>(std::clamp(std::lround(in.p[i + c] * 255.0f / a), 0L, 255L));
        }
        out.rgba[i + 3] = static_cast<uint8_t>(std::clamp(std::lround(a), 0L, 255L));
    }
    return out;
}

/// The taps of one axis resampled from `from` to `to` samples: area coverage when shrinking, linear
/// when growing.
struct Weights {
    std::vector<std::vector<std::pair<int, float>>> taps;
};

Weights AxisWeights(int from, int to) {
    Weights w;
    w.taps.resize(to);
    const double ratio = static_cast<double>(from) / to;
    for (int t = 0; t < to; ++t) {
        if (ratio >= 1) {
            const double lo = t * ratio;
            const double hi = lo + ratio;
            for (int s = static_cast<int>(std::floor(lo)); s < std::min<double>(from, std::ceil(hi)); ++s) {
                const double cover = std::min<double>(hi, s + 1) - std::max<double>(lo, s);
                if (cover > 0) {
                    w.taps[t].emplace_back(s, static_cast<float>(cover / ratio));
                }
            }
        } else {
            const double centre = (t + 0.5) * ratio - 0.5;
            const int s0 = static_cast<int>(std::floor(centre));
            const float f = static_cast<float>(centre - s0);
            w.taps[t].emplace_back(std::clamp(s0, 0, from - 1), 1 - f);
            w.taps[t].emplace_back(std::clamp(s0 + 1, 0, from - 1), f);
        }
    }
    return w;
}

Premultiplied Resize(const Premultiplied& in, int width, int height) {
    const Weights wx = AxisWeights(in.width, width);
    const Weights wy = AxisWeights(in.height, height);
    Premultiplied mid{width, in.height, std::vector<float>(static_cast<size_t>(width) * in.height * 4)};
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < width; ++x) {
            float* o = &mid.p[(static_cast<size_t>(y) * width + x) * 4];
            for (auto [s, k] : wx.taps[x]) {
                const float* i = &in.p[(static_cast<size_t>(y) * in.width + s) * 4];
                for (int c = 0; c < 4; ++c) {
                    o[c] += i[c] * k;
                }
            }
        }
    }
    Premultiplied out{width, height, std::vector<float>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (auto [s, k] : wy.taps[y]) {
            for (int x = 0; x < width; ++x) {
                const float* i = &mid.p[(static_cast<size_t>(s) * width + x) * 4];
                float* o = &out.p[(static_cast<size_t>(y) * width + x) * 4];
                for (int c = 0; c < 4; ++c) {
                    o[c] += i[c] * k;
                }
            }
        }
    }
    return out;
}

const std::set<std::string>& Keywords() {
    static const std::set<std::string> words = {
        "alignas",  "alignof",  "and",       "asm",      "auto",     "bool",      "break",    "case",   "catch",
        "char",     "class",    "const",     "continue", "default",  "delete",    "do",       "double", "else",
        "enum",     "explicit", "export",    "extern",   "false",    "float",     "for",      "friend", "goto",
        "if",       "inline",   "int",       "long",     "mutable",  "namespace", "new",      "not",    "operator",
        "or",       "private",  "protected", "public",   "register", "return",    "short",    "signed", "sizeof",
        "static",   "struct",   "switch",    "template", "this",     "throw",     "true",     "try",    "typedef",
        "typename", "union",    "unsigned",  "using",    "virtual",  "void",      "volatile", "while",  "xor",
        "art",      "engine",   "std"};
    return words;
}

std::string Identifier(const std::string& part) {
    std::string id;
    for (char c : part) {
        id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    if (id.empty() || std::isdigit(static_cast<unsigned char>(id[0]))) {
        id = "n" + id;
    }
    if (Keywords().count(id)) {
        id += '_';
    }
    return id;
}

struct NameNode {
    std::map<std::string, NameNode> children;
    std::string value; // the picture name when this node is a constant
};

void EmitNode(const NameNode& node, std::string& out) {
    for (const auto& [id, child] : node.children) {
        if (!child.value.empty()) {
            out += "inline constexpr std::string_view " + id + " = \"" + child.value + "\";\n";
        }
    }
    for (const auto& [id, child] : node.children) {
        if (child.value.empty()) {
            out += "namespace " + id + " {\n";
            EmitNode(child, out);
            out += "} // namespace " + id + "\n";
        }
    }
}

} // namespace

SvgInfo ReadSvgInfo(const std::string& svgText, const std::string& name) {
    const std::map<std::string, std::string> attributes = RootAttributes(svgText, name);
    SvgInfo info;
    if (auto it = attributes.find("viewBox"); it != attributes.end()) {
        std::vector<double> v = Numbers(it->second, "viewBox", name);
        if (v.size() != 4 || v[2] <= 0 || v[3] <= 0) {
            throw ArtError(name + ": viewBox '" + it->second + "' needs four numbers with a positive size");
        }
        std::copy(v.begin(), v.end(), info.viewBox.begin());
        info.hasViewBox = true;
    }
    info.width = Length(attributes, "width", name);
    info.height = Length(attributes, "height", name);
    if (info.width == 0) {
        info.width = info.viewBox[2];
    }
    if (info.height == 0) {
        info.height = info.viewBox[3];
    }
    if (info.width <= 0 || info.height <= 0) {
        throw ArtError(name + ": the <svg> element declares no size (width and height, or a viewBox)");
    }
    if (auto it = attributes.find("data-border"); it != attributes.end()) {
        std::vector<double> v = Numbers(it->second, "data-border", name);
        if (v.size() == 1) {
            v = {v[0], v[0], v[0], v[0]};
        } else if (v.size() == 2) {
            v = {v[0], v[1], v[0], v[1]};
        }
        if (v.size() != 4 || *std::min_element(v.begin(), v.end()) < 0) {
            throw ArtError(name + ": data-border '" + it->second + "' needs 1, 2 or 4 lengths (top right bottom left)");
        }
        info.border = Border{v[3], v[2], v[1], v[0]};
    }
    if (auto it = attributes.find("data-pivot"); it != attributes.end()) {
        std::vector<double> v = Numbers(it->second, "data-pivot", name);
        if (v.size() != 2) {
            throw ArtError(name + ": data-pivot '" + it->second + "' needs two numbers (x y)");
        }
        info.pivot = Vec2{v[0], v[1]};
    }
    return info;
}

PixelRect DrawnBounds(const Pixels& pixels) {
    int minX = pixels.width, minY = pixels.height, maxX = -1, maxY = -1;
    for (int y = 0; y < pixels.height; ++y) {
        const uint8_t* row = pixels.At(0, y);
        for (int x = 0; x < pixels.width; ++x) {
            if (row[x * 4 + 3] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = y;
            }
        }
    }
    if (maxX < 0) {
        return {};
    }
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Pixels Crop(const Pixels& pixels, PixelRect rect) {
    Pixels out(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y) {
        std::copy_n(pixels.At(rect.x, rect.y + y), static_cast<size_t>(rect.width) * 4, out.At(0, y));
    }
    return out;
}

void Blit(const Pixels& source, Pixels& target, int x, int y) {
    for (int row = 0; row < source.height; ++row) {
        std::copy_n(source.At(0, row), static_cast<size_t>(source.width) * 4, target.At(x, y + row));
    }
}

Vec2 CanvasPivot(PixelRect trimmed, double canvasHeightPixels, double pixelsPerUnit, Vec2 anchorUnits) {
    // The anchor in canvas pixels, measured from the canvas's lower-left corner.
    const double anchorX = anchorUnits.x * pixelsPerUnit;
    const double anchorY = canvasHeightPixels - anchorUnits.y * pixelsPerUnit;
    // The trimmed picture's lower-left corner on the same canvas.
    const double left = trimmed.x;
    const double bottom = canvasHeightPixels - (trimmed.y + trimmed.height);
    return {anchorX - left, anchorY - bottom};
}

Pixels MakeIcon(const Pixels& picture, int side, double padding) {
    Pixels icon(side, side);
    if (picture.width <= 0 || picture.height <= 0) {
        return icon;
    }
    const double inner = side * (1 - 2 * padding);
    const double fit = std::min(inner / picture.width, inner / picture.height);
    const int width = std::max(1, static_cast<int>(std::lround(picture.width * fit)));
    const int height = std::max(1, static_cast<int>(std::lround(picture.height * fit)));
    const Pixels scaled = ToStraight(Resize(ToPremultiplied(picture), width, height));
    Blit(scaled, icon, (side - width) / 2, (side - height) / 2);
    return icon;
}

PackResult Pack(const std::vector<SpriteEntry>& sprites, int pageSide, int maxSide, int gap) {
    struct Segment {
        int x, y, width;
    };
    struct Page {
        std::vector<Segment> skyline;
        int usedWidth = 0, usedHeight = 0;
        bool alone = false;
    };
    std::vector<size_t> order(sprites.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::tie(sprites[b].height, sprites[b].width) < std::tie(sprites[a].height, sprites[a].width);
    });

    std::vector<Page> pages;
    PackResult result;
    result.placements.resize(sprites.size());
    for (size_t index : order) {
        const SpriteEntry& s = sprites[index];
        if (s.width > maxSide || s.height > maxSide) {
            throw ArtError(s.name + ": " + std::to_string(s.width) + " x " + std::to_string(s.height) +
                           " is larger than an atlas page (" + std::to_string(maxSide) + ")");
        }
        if (s.width > pageSide || s.height > pageSide) {
            // A picture larger than a shared page gets one of its own, so it is in memory only while drawn.
            pages.push_back(Page{{}, s.width, s.height, true});
            result.placements[index] = {static_cast<int>(pages.size() - 1), 0, 0};
            continue;
        }
        // Each rectangle takes its gap on the right and top; the page's own edges need none.
        const int bound = pageSide + gap;
        const int w = s.width + gap;
        const int h = s.height + gap;
        bool placed = false;
        for (size_t p = 0; p <= pages.size() && !placed; ++p) {
            if (p == pages.size()) {
                pages.push_back(Page{{Segment{0, 0, bound}}});
            }
            Page& page = pages[p];
            if (page.alone) {
                continue;
            }
            // Bottom-left skyline: the lowest top edge, then the leftmost.
            int bestTop = bound + 1, bestX = 0, bestY = 0;
            size_t bestSegment = 0;
            for (size_t i = 0; i < page.skyline.size(); ++i) {
                const int x = page.skyline[i].x;
                if (x + w > bound) {
                    break;
                }
                int y = 0, covered = 0;
                for (size_t j = i; j < page.skyline.size() && covered < w; ++j) {
                    y = std::max(y, page.skyline[j].y);
                    covered += page.skyline[j].width;
                }
                if (y + h <= bound && y + h < bestTop) {
                    bestTop = y + h;
                    bestX = x;
                    bestY = y;
                    bestSegment = i;
                }
            }
            if (bestTop > bound) {
                continue;
            }
            // Raise the skyline under the new rectangle.
            std::vector<Segment> next(page.skyline.begin(), page.skyline.begin() + bestSegment);
            next.push_back({bestX, bestTop, w});
            for (size_t j = bestSegment; j < page.skyline.size(); ++j) {
                const Segment& seg = page.skyline[j];
                const int end = seg.x + seg.width;
                if (end <= bestX + w) {
                    continue;
                }
                const int start = std::max(seg.x, bestX + w);
                next.push_back({start, seg.y, end - start});
            }
            std::vector<Segment> merged;
            for (const Segment& seg : next) {
                if (!merged.empty() && merged.back().y == seg.y) {
                    merged.back().width += seg.width;
                } else {
                    merged.push_back(seg);
                }
            }
            page.skyline = std::move(merged);
            page.usedWidth = std::max(page.usedWidth, bestX + s.width);
            page.usedHeight = std::max(page.usedHeight, bestY + s.height);
            result.placements[index] = {static_cast<int>(p), bestX, bestY};
            placed = true;
        }
    }
    for (const Page& page : pages) {
        result.pageSizes.push_back({std::max(1, page.usedWidth), std::max(1, page.usedHeight)});
    }
    return result;
}

std::string WriteSidecar(const AtlasSheet& sheet) {
    // One sprite a line, so that a change of one picture is one changed line.
    std::string out = "{\n\"scale\": " + std::to_string(sheet.scale) +
                      ",\n\"pages\": " + nlohmann::json(sheet.pages).dump() + ",\n\"sprites\": [";
    for (size_t i = 0; i < sheet.sprites.size(); ++i) {
        const AtlasSprite& s = sheet.sprites[i];
        nlohmann::ordered_json e;
        e["name"] = s.name;
        e["page"] = s.page;
        e["rect"] = {s.x, s.y, s.width, s.height};
        e["pivot"] = {s.pivot.x, s.pivot.y};
        e["border"] = {s.border.left, s.border.bottom, s.border.right, s.border.top};
        out += (i ? ",\n " : "\n ") + e.dump();
    }
    return out + "\n]}\n";
}

std::string WriteSpriteList(const std::vector<SpriteEntry>& entries) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SpriteEntry& s : entries) {
        nlohmann::ordered_json e;
        e["name"] = s.name;
        e["png"] = s.png;
        e["size"] = {s.width, s.height};
        e["pivot"] = {s.pivot.x, s.pivot.y};
        e["border"] = {s.border.left, s.border.bottom, s.border.right, s.border.top};
        list.push_back(std::move(e));
    }
    return list.dump(1) + "\n";
}

std::vector<SpriteEntry> ReadSpriteList(const std::string& json) {
    std::vector<SpriteEntry> out;
    for (const auto& e : nlohmann::json::parse(json)) {
        SpriteEntry s;
        s.name = e.at("name").get<std::string>();
        s.png = e.at("png").get<std::string>();
        s.width = e.at("size").at(0).get<int>();
        s.height = e.at("size").at(1).get<int>();
        s.pivot = {e.at("pivot").at(0).get<double>(), e.at("pivot").at(1).get<double>()};
        const auto& b = e.at("border");
        s.border = {b.at(0).get<double>(), b.at(1).get<double>(), b.at(2).get<double>(), b.at(3).get<double>()};
        out.push_back(std::move(s));
    }
    return out;
}

std::string NamesHeader(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    NameNode root;
    for (const std::string& name : names) {
        NameNode* node = &root;
        std::string path;
        size_t start = 0;
        while (true) {
            const size_t slash = name.find('/', start);
            const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            NameNode& child = node->children[Identifier(part)];
            if (slash == std::string::npos) {
                if (!child.value.empty() || !child.children.empty()) {
                    throw ArtError(name + ": its constant name collides with " +
                                   (child.value.empty() ? "a folder" : "'" + child.value + "'"));
                }
                child.value = name;
                break;
            }
            if (!child.value.empty()) {
                throw ArtError(name + ": its folder collides with the picture '" + child.value + "'");
            }
            node = &child;
            start = slash + 1;
        }
    }
    std::string out = "// Made by the art pipeline from the pictures under content/art; do not edit.\n"
                      "#pragma once\n#include <string_view>\n\nnamespace art {\n";
    EmitNode(root, out);
    out += "} // namespace art\n";
    return out;
}

Pixels ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        throw ArtError(path + ": " + image.message);
    }
    image.format = PNG_FORMAT_RGBA;
    Pixels pixels(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) {
        std::string message = image.message;
        png_image_free(&image);
        throw ArtError(path + ": " + message);
    }
    return pixels;
}

void WritePng(const std::string& path, const Pixels& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.rgba.data(), 0, nullptr)) {
        throw ArtError(path + ": " + image.message);
    }
}

} // namespace art
