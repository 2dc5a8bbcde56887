// The art pipeline's build steps.
//
//   glimmora_art prepare --rsvg PATH --svg FILE --name NAME --scale S [--canvas] --out-dir DIR
//       renders one SVG, trims canvas pictures (and makes their catalogue icons), and leaves the
//       pictures and DIR/<name>.sprites.json for the packer;
//   glimmora_art pack --scale S --max-side N [--page-side P] --out SIDECAR LIST...
//       packs the prepared sprites of one atlas into pages of P (default N) next to SIDECAR, a picture
//       larger than P on a page of its own, and writes the sidecar;
//   glimmora_art names --list FILE --out HEADER
//       writes the header of picture-name constants, only when it changes.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "tools/art/ArtPipeline.h"

// Runs one build step per call, chosen by the first argument. The steps share no memory and meet
// only through files: prepare leaves pictures and a sprite list per SVG, pack reads those lists
// and pictures back to build pages and a sidecar, and names works from a plain text list alone.
// Parse splits the command line into Args, and each step pulls its options from there. Failures
// travel as exceptions up to main, which prints them and sets the exit code.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Options are kept by key without the leading dashes, and a repeated option keeps its last value.
// Get throws for a missing key, so a step tests Has first for anything optional.
struct Args {
    std::map<std::string, std::string> options;
    std::vector<std::string> rest;
    bool Has(const std::string& key) const { return options.count(key) != 0; }
    const std::string& Get(const std::string& key) const {
        auto it = options.find(key);
        if (it == options.end()) {
            throw art::ArtError("missing option --" + key);
        }
        return it->second;
    }
};

// Starts at 2 because argv[0] is the program and argv[1] the command. Keys listed in flags take no
// value; every other option consumes the next argument as it stands. For example "--scale 2
// a.json" gives scale = "2" and leaves a.json in rest.
Args Parse(int argc, char** argv, std::initializer_list<const char*> flags) {
    Args args;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--", 0) == 0) {
            std::string key = a.substr(2);
            bool flag = false;
            for (const char* f : flags) {
                flag = flag || key == f;
            }
            if (flag) {
                args.options[key] = "1";
            } else if (i + 1 < argc) {
                // Advancing i here keeps the value from being read again as an option or a list
                // file.
                args.options[key] = argv[++i];
            } else {
                throw art::ArtError("option " + a + " needs a value");
            }
        } else {
            args.rest.push_back(a);
        }
    }
    return args;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw art::ArtError(path + ": cannot be read");
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Writes through a temporary file so that an interrupted build never leaves half a file.
void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    const std::string temp = path + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename gives the file
        // its final name.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            throw art::ArtError(path + ": cannot be written");
        }
    }
    fs::rename(temp, path);
}

void WritePicture(const std::string& path, const art::Pixels& pixels) {
    fs::create_directories(fs::path(path).parent_path());
    const std::string temp = path + ".tmp.png";
    art::WritePng(temp, pixels);
    fs::rename(temp, path);
}

// Ten significant digits keep a fractional zoom close: 1280 / 300 is passed as 4.266666667, where
// the stream's default would give 4.26667. Whole values stay short, so 2 prints as "2".
std::string Number(double v) {
    std::ostringstream s;
    s.precision(10);
    s << v;
    return s.str();
}

/// Runs rsvg-convert directly (no shell, so no file name is ever read as a command); with `crop`, only that
/// part of the rendered picture (pixels at this zoom) is drawn.
art::Pixels Render(const std::string& rsvg, const std::string& svg, double zoom, const std::string& temp,
                   const std::string& name, std::optional<art::PixelRect> crop = std::nullopt) {
    std::vector<std::string> argv = {rsvg, "--format=png", "--zoom=" + Number(zoom), "--output=" + temp};
    if (crop) {
        argv.push_back("--page-width=" + std::to_string(crop->width) + "px");
        argv.push_back("--page-height=" + std::to_string(crop->height) + "px");
        // The offset is the negated crop corner, which moves that corner to the page origin: x =
        // 147 gives --left=-147px. A crop that starts outside the picture, at x = -3, gives
        // --left=3px and so a blank strip.
        argv.push_back("--left=" + std::to_string(-crop->x) + "px");
        argv.push_back("--top=" + std::to_string(-crop->y) + "px");
    }
    argv.push_back(svg);
    std::vector<char*> raw;
    // raw points into the strings of argv, so argv must not change from here until the process has
    // been started.
    for (std::string& a : argv) {
        raw.push_back(a.data());
    }
    raw.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so rsvg has to be a path to the program. It returns an
    // error number, with zero for success.
    if (posix_spawn(&pid, rsvg.c_str(), nullptr, nullptr, raw.data(), environ) != 0) {
        throw art::ArtError(name + ": cannot run " + rsvg);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A renderer ended by a signal counts as failed, just like one with a nonzero exit code.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw art::ArtError(name + ": rsvg-convert failed on " + svg);
    }
    art::Pixels pixels = art::ReadPng(temp);
    // Frees the name again, since Prepare passes the same temp path for its second render.
    fs::remove(temp);
    return pixels;
}

int Prepare(const Args& args) {
    const std::string svg = args.Get("svg");
    const std::string name = args.Get("name");
    const int scale = std::stoi(args.Get("scale"));
    const bool canvas = args.Has("canvas");
    const fs::path outDir = args.Get("out-dir");
    const art::SvgInfo info = art::ReadSvgInfo(ReadText(svg), name);
    if (canvas &&
        !(info.hasViewBox && info.viewBox == std::array<double, 4>{0, 0, art::kCanvasWidth, art::kCanvasHeight})) {
        throw art::ArtError(name + ": a figure picture needs viewBox=\"0 0 640 1600\"");
    }
    // The pictures are authored at reference pixels (width, height); a figure canvas is 640 x 1600.
    const double zoom = canvas ? scale * art::kCanvasWidth / info.width : scale;
    // Borders and pivots are given in user units, which the viewBox defines when there is one.
    // With width 100, a viewBox 50 wide and scale 2, the render is 200 pixels wide, so one unit is
    // 4 pixels and a border of 5 becomes 20.
    const double unitsWide = info.hasViewBox ? info.viewBox[2] : info.width;
    const std::string temp = (outDir / (name + ".render.png")).string();
    // A name may hold folders, as in "ui/button/primary", so the parent of the full path is
    // created and not just outDir.
    fs::create_directories(fs::path(temp).parent_path());
    art::Pixels rendered = Render(args.Get("rsvg"), svg, zoom, temp, name);
    const double pixelsPerUnit = rendered.width / unitsWide;

    std::vector<art::SpriteEntry> entries;
    art::SpriteEntry main;
    main.name = name;
    main.png = (outDir / (name + ".png")).string();
    if (info.border) {
        const double k = pixelsPerUnit;
        main.border = {std::round(info.border->left * k), std::round(info.border->bottom * k),
                       std::round(info.border->right * k), std::round(info.border->top * k)};
    }
    if (canvas) {
        const art::PixelRect drawn = art::DrawnBounds(rendered);
        // Must come before the icon arithmetic, which divides by the drawn width and height.
        if (drawn.Empty()) {
            throw art::ArtError(name + ": the picture draws nothing");
        }
        const art::Pixels trimmed = art::Crop(rendered, drawn);
        main.width = trimmed.width;
        main.height = trimmed.height;
        // Takes the height of the whole render, not of the trimmed picture, because the anchor is
        // measured on the full canvas.
        main.pivot = art::CanvasPivot(drawn, rendered.height, pixelsPerUnit);
        WritePicture(main.png, trimmed);

        // The icon comes from a render large enough that it only ever shrinks; only the drawn part (and a
        // pixel around it for the anti-aliased edge) is rendered again.
        const int side = art::kIconSide * scale;
        const double inner = side * (1 - 2 * art::kIconPadding);
        // The smaller ratio lets both sides fit. At scale 1 the inner square is 256 * 0.84 =
        // 215.04 pixels, so a drawn part of 100 x 80 gives min(2.15, 2.69) = 2.15.
        const double grow = std::min(inner / drawn.width, inner / drawn.height);
        art::Pixels source = trimmed;
        if (grow > 1) {
            // Rounding up to a whole factor keeps the region on whole pixels and the new render at
            // least as large as the icon needs. A growth of 2.15 gives k = 3, and a drawn part of
            // 100 x 80 becomes a region of 306 x 246.
            const int k = static_cast<int>(std::ceil(grow));
            const art::PixelRect region{(drawn.x - 1) * k, (drawn.y - 1) * k, (drawn.width + 2) * k,
                                        (drawn.height + 2) * k};
            const art::Pixels big = Render(args.Get("rsvg"), svg, zoom * k, temp, name, region);
            // Bounds are measured afresh to cut off the extra margin, which would otherwise shrink
            // the picture inside the icon.
            source = art::Crop(big, art::DrawnBounds(big));
        }
        art::SpriteEntry icon;
        icon.name = name + ".icon";
        icon.png = (outDir / (name + ".icon.png")).string();
        icon.width = icon.height = side;
        icon.pivot = {side / 2.0, side / 2.0};
        WritePicture(icon.png, art::MakeIcon(source, side));
        entries.push_back(main);
        entries.push_back(icon);
    } else {
        main.width = rendered.width;
        main.height = rendered.height;
        if (info.pivot) {
            // Flips y from top-down units to bottom-up pixels: a pivot at y = 30 with 2 pixels per
            // unit in a render 200 high gives 200 - 60 = 140.
            main.pivot = {info.pivot->x * pixelsPerUnit, rendered.height - info.pivot->y * pixelsPerUnit};
        } else {
            main.pivot = {rendered.width / 2.0, rendered.height / 2.0};
        }
        if (main.border.left + main.border.right > main.width || main.border.top + main.border.bottom > main.height) {
            throw art::ArtError(name + ": data-border is larger than the picture");
        }
        WritePicture(main.png, rendered);
        entries.push_back(main);
    }
    // Written last, so the list appears only after the pictures it names are in place.
    WriteText((outDir / (name + ".sprites.json")).string(), art::WriteSpriteList(entries));
    return 0;
}

int PackAtlas(const Args& args) {
    const fs::path sidecar = args.Get("out");
    const int maxSide = std::stoi(args.Get("max-side"));
    const int pageSide = args.Has("page-side") ? std::stoi(args.Get("page-side")) : maxSide;
    std::vector<art::SpriteEntry> sprites;
    for (const std::string& list : args.rest) {
        for (art::SpriteEntry& e : art::ReadSpriteList(ReadText(list))) {
            sprites.push_back(std::move(e));
        }
    }
    // Makes the packing independent of the order of the list files. It has to precede Pack, whose
    // placements are matched to sprites by index below.
    std::sort(sprites.begin(), sprites.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    const art::PackResult packed = art::Pack(sprites, std::min(pageSide, maxSide), maxSide, 2);

    // "ui.atlas.json" -> pages "ui_0.png", "ui_1.png", ...
    std::string stem = sidecar.filename().string();
    stem = stem.substr(0, stem.find('.'));
    art::AtlasSheet sheet;
    sheet.scale = std::stoi(args.Get("scale"));
    std::vector<art::Pixels> pages;
    for (auto [w, h] : packed.pageSizes) {
        pages.emplace_back(w, h);
        // The size is read before the new name is added, so numbering starts at 0 and equals the
        // page index.
        sheet.pages.push_back(stem + "_" + std::to_string(sheet.pages.size()) + ".png");
    }
    for (size_t i = 0; i < sprites.size(); ++i) {
        const art::SpriteEntry& s = sprites[i];
        const art::Placement& at = packed.placements[i];
        art::Pixels picture = art::ReadPng(s.png);
        // List and picture are separate files and can drift apart; Pack reserved room by the
        // list's size, and Blit needs the picture to fit it.
        if (picture.width != s.width || picture.height != s.height) {
            throw art::ArtError(s.name + ": its picture is not the size its list gives; rebuild it");
        }
        art::Blit(picture, pages[at.page], at.x, at.y);
        art::AtlasSprite out;
        out.name = s.name;
        out.page = at.page;
        out.x = at.x;
        // Turns the top-left corner into a lower-left one: on a page 512 high, a sprite 100 high
        // at y = 10 gets 512 - 110 = 402.
        out.y = pages[at.page].height - (at.y + s.height);
        out.width = s.width;
        out.height = s.height;
        out.pivot = s.pivot;
        out.border = s.border;
        sheet.sprites.push_back(out);
    }
    const fs::path dir = sidecar.parent_path();
    for (size_t p = 0; p < pages.size(); ++p) {
        WritePicture((dir / sheet.pages[p]).string(), pages[p]);
    }
    // Pages of an earlier, larger pack would otherwise linger.
    for (size_t p = pages.size();; ++p) {
        const fs::path stale = dir / (stem + "_" + std::to_string(p) + ".png");
        // remove returns false when there is no such file, which ends the loop at the first gap in
        // the numbering. Going from five pages to two deletes _2, _3 and _4 and stops at _5.
        if (!fs::remove(stale)) {
            break;
        }
    }
    WriteText(sidecar.string(), art::WriteSidecar(sheet));
    return 0;
}

int Names(const Args& args) {
    std::vector<std::string> names;
    std::istringstream in(ReadText(args.Get("list")));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            names.push_back(line);
        }
    }
    const std::string header = art::NamesHeader(names);
    const std::string out = args.Get("out");
    // An unchanged header keeps its modification time, so builds that go by timestamps do not
    // recompile what includes it. Existence is tested first because ReadText throws on a missing
    // file.
    if (!fs::exists(out) || ReadText(out) != header) {
        WriteText(out, header);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "prepare") {
            // canvas has to be named as a flag, or "--canvas --out-dir D" would take "--out-dir"
            // as its value.
            return Prepare(Parse(argc, argv, {"canvas"}));
        }
        if (command == "pack") {
            return PackAtlas(Parse(argc, argv, {}));
        }
        if (command == "names") {
            return Names(Parse(argc, argv, {}));
        }
        std::cerr << "usage: glimmora_art prepare|pack|names ...\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "art: " << e.what() << "\n";
        return 1;
    }
}
