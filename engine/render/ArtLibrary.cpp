/*
 * Indexes the sprites of all atlases by name, makes their textures and sprites on demand and lets
 * go of page pixels that have fallen out of use. Open fills the index from the sidecars; Get looks
 * a name up there and builds the whole atlas behind it once. Two frame hooks drive the releasing:
 * one notes when the active scene changes, the other runs the due releases at the end of a frame.
 * Both compare a page's last use with a reading of the textures' shared use clock, so a release
 * rests on marks taken earlier.
 */
#include "engine/render/ArtLibrary.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/base/Exception.h"
#include "engine/render/PngReader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw IOException("Art: cannot read " + path.string());
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

ArtLibrary::ArtLibrary(Engine& engine) : engine_(engine) {
    engine_.AddPhaseHook(FramePhase::SceneActivation, [this] { AfterSceneActivation(); });
    engine_.AddPhaseHook(FramePhase::EndOfFrame, [this] { AtEndOfFrame(); });
}

ArtLibrary::~ArtLibrary() = default;

// Everything is gathered in locals and moved into the members at the end, so a throw on the way
// leaves the library as it was.
void ArtLibrary::Open(const std::string& root, int scale) {
    const fs::path base(root);
    if (scale != 1 && !fs::is_directory(base / (std::to_string(scale) + "x"))) {
        scale = 1;
    }
    const fs::path scaled = base / (std::to_string(scale) + "x");
    std::vector<Atlas> atlases;
    std::map<std::string, Entry, std::less<>> entries;
    std::istringstream list(ReadFile(base / "atlases.txt"));
    for (std::string name; std::getline(list, name);) {
        if (name.empty()) {
            continue;
        }
        Atlas atlas;
        atlas.name = name;
        const fs::path sidecar = scaled / (name + ".atlas.json");
        // Page names are relative to the sidecar, and an atlas name may hold a folder:
        // "figure/dress" at scale 2 looks for its pages in "2x/figure".
        atlas.directory = sidecar.parent_path().string();
        atlas.sheet = AtlasSheet::Parse(ReadFile(sidecar), sidecar.string());
        for (const std::string& page : atlas.sheet.pages) {
            if (!fs::is_regular_file(fs::path(atlas.directory) / page)) {
                throw IOException("Art: atlas '" + name + "' lacks its page " + page);
            }
        }
        for (size_t i = 0; i < atlas.sheet.sprites.size(); ++i) {
            const std::string& sprite = atlas.sheet.sprites[i].name;
            // atlases.size() is the index this atlas gets from the push_back below, so the entries
            // must be added before it. Names share one map, so they must be unique across all
            // atlases, not just within one.
            if (!entries.emplace(sprite, Entry{atlases.size(), i}).second) {
                throw SerializationException("Art: two pictures are named '" + sprite + "'");
            }
        }
        atlases.push_back(std::move(atlas));
    }
    atlases_ = std::move(atlases);
    entries_ = std::move(entries);
    root_ = root;
    scale_ = scale;
}

bool ArtLibrary::Has(std::string_view name) const {
    return entries_.find(name) != entries_.end();
}

const ArtLibrary::Entry& ArtLibrary::Find(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        throw KeyNotFoundException("Art: no picture '" + std::string(name) + "'" +
                                   (IsOpen() ? "" : " (the art library is not open)"));
    }
    return it->second;
}

Sprite& ArtLibrary::Get(std::string_view name) {
    const Entry& entry = Find(name);
    Atlas& atlas = atlases_[entry.atlas];
    Load(atlas);
    // The sprites were made in sidecar order, so the index of the sidecar entry also finds the
    // sprite.
    Sprite* sprite = atlas.sprites[entry.index].Get();
    if (!sprite) {
        throw MissingReferenceException("Art: the sprite '" + std::string(name) + "' was destroyed");
    }
    return *sprite;
}

const AtlasSpriteInfo& ArtLibrary::Info(std::string_view name) const {
    const Entry& entry = Find(name);
    return atlases_[entry.atlas].sheet.sprites[entry.index];
}

void ArtLibrary::Require(const std::vector<std::string>& names) const {
    std::string missing;
    for (const std::string& name : names) {
        if (!Has(name)) {
            missing += (missing.empty() ? "" : ", ") + name;
        }
    }
    if (!missing.empty()) {
        throw KeyNotFoundException("Art: missing pictures: " + missing);
    }
}

std::vector<std::string> ArtLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) {
        names.push_back(name);
    }
    return names;
}

// Unlike the private overload, which only makes the textures and sprites, this one also decodes
// the pixels.
void ArtLibrary::Load(std::string_view atlas) {
    for (Atlas& a : atlases_) {
        if (a.name == atlas) {
            Decode(a);
            return;
        }
    }
    throw KeyNotFoundException("Art: no atlas '" + std::string(atlas) + "'");
}

// Runs once per atlas. The members and the loaded flag are set last, so after a throw the next
// request starts over.
void ArtLibrary::Load(Atlas& atlas) {
    if (atlas.loaded) {
        return;
    }
    std::vector<Ref<Texture>> pages;
    for (size_t p = 0; p < atlas.sheet.pages.size(); ++p) {
        // Sized from the file's header; the pixels are decoded on first use.
        const std::string path = (fs::path(atlas.directory) / atlas.sheet.pages[p]).string();
        const PngReader::Size size = PngReader::ReadSize(path);
        Texture& texture = engine_.CreateAsset<Texture>(atlas.name + "#" + std::to_string(p));
        // The path is captured by value because the reader outlives this loop: it runs when pixels
        // are first needed, and again after a release.
        texture.SetPixelSource(size.width, size.height, [path] { return PngReader::ReadFile(path); });
        pages.emplace_back(&texture);
    }
    // Scaling the density with the sheet keeps sizes equal: 400 pixels at scale 2 span as many
    // units as 200 at scale 1.
    const float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit * static_cast<float>(atlas.sheet.scale);
    std::vector<Ref<Sprite>> sprites;
    for (const AtlasSpriteInfo& info : atlas.sheet.sprites) {
        // AtlasSheet::Parse has already checked the page number against the page list; the
        // rectangle can only be checked here, where the page's size is known.
        Texture& texture = *pages[info.page].Get();
        if (!RectInt{0, 0, texture.Width(), texture.Height()}.Contains(info.rect)) {
            throw SerializationException("Art: sprite '" + info.name + "' lies outside its page");
        }
        Sprite& sprite = Sprite::Create(texture,
                                        Rect(static_cast<float>(info.rect.x), static_cast<float>(info.rect.y),
                                             static_cast<float>(info.rect.width), static_cast<float>(info.rect.height)),
                                        {0, 0}, pixelsPerUnit);
        sprite.SetName(info.name);
        sprite.SetPivot(info.pivot);
        sprite.SetBorder({info.border.x, info.border.y, info.border.z, info.border.w});
        sprites.emplace_back(&sprite);
    }
    atlas.pages = std::move(pages);
    atlas.sprites = std::move(sprites);
    atlas.loaded = true;
}

void ArtLibrary::Decode(Atlas& atlas) {
    Load(atlas);
    for (const Ref<Texture>& page : atlas.pages) {
        if (const Texture* texture = page.Get()) {
            // Called for its effect, the decoding; the result is not needed.
            texture->PremultipliedPixels();
        }
    }
}

void ArtLibrary::AfterSceneActivation() {
    const Scene* scene = &engine_.ActiveScene();
    if (scene == scene_) {
        return;
    }
    // What was used before now belongs to the replaced scene, unless the new one uses it too.
    scene_ = scene;
    // Pages last used at or before this reading count as left over. If another scene takes over
    // before the release is due, both the mark and the due frame move on: a change at frame 100
    // releases at 110, but a further one at 105 puts that off to 115.
    sceneStart_ = Texture::UseClock();
    releaseFrame_ = engine_.FrameCount() + kReleaseDelayFrames;
}

void ArtLibrary::AtEndOfFrame() {
    if (releaseFrame_ >= 0 && engine_.FrameCount() >= releaseFrame_) {
        // -1 means no release is pending, so each scene change releases once.
        releaseFrame_ = -1;
        ReleaseUnusedSince(sceneStart_);
    }
    // Pages got ready for a screen that went without showing them, unless asked for or drawn since.
    while (!untaken_.empty() && untaken_.front().frame <= engine_.FrameCount()) {
        for (const Ref<Texture>& page : untaken_.front().pages) {
            Texture* texture = page.Get();
            if (texture && texture->IsPrefetching() && texture->LastUse() <= untaken_.front().clock) {
                texture->Release();
            }
        }
        untaken_.pop_front();
    }
    // A long scene (a contest with its dressing) moves on from what it showed: pages unused for a while go too.
    if (engine_.FrameCount() % kIdleFrames == 0) {
        // The mark dates from the previous pass, so a page stays for at least one whole interval
        // after its last use: one last used at frame 610 survives the pass at 1200 and goes at
        // 1800.
        ReleaseUnusedSince(idleMark_);
        idleMark_ = Texture::UseClock();
    }
}

void ArtLibrary::ReleaseUnused() {
    ReleaseUnusedSince(sceneStart_);
}

void ArtLibrary::DropUntaken(std::vector<Ref<Texture>> pages) {
    // The clock is read now, so any later use of a page shows as a higher reading and spares it
    // when the entry falls due.
    untaken_.push_back({engine_.FrameCount() + kUntakenDelayFrames, Texture::UseClock(), std::move(pages)});
}

void ArtLibrary::ReleaseUnusedSince(uint64_t clock) {
    bool released = false;
    for (Atlas& atlas : atlases_) {
        for (const Ref<Texture>& page : atlas.pages) {
            Texture* texture = page.Get();
            if (texture && texture->LastUse() <= clock) {
                // Must be asked before Release drops the pixels; the heap is trimmed only if some
                // page really held memory.
                released = released || texture->IsResident();
                texture->Release();
            }
        }
    }
#if defined(__GLIBC__)
    if (released) {
        malloc_trim(0); // freed pages sit in the heap's middle: hand them back to the system
    }
#endif
}

size_t ArtLibrary::ResidentBytes() const {
    size_t bytes = 0;
    for (const Atlas& atlas : atlases_) {
        for (const Ref<Texture>& page : atlas.pages) {
            // A page whose texture has been destroyed gives null and counts for nothing.
            if (const Texture* texture = page.Get()) {
                bytes += texture->ResidentBytes();
            }
        }
    }
    return bytes;
}

int ArtLibrary::ResidentPages() const {
    int pages = 0;
    for (const Atlas& atlas : atlases_) {
        for (const Ref<Texture>& page : atlas.pages) {
            const Texture* texture = page.Get();
            pages += texture && texture->IsResident() ? 1 : 0;
        }
    }
    return pages;
}

} // namespace engine
