#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/AtlasSheet.h"
#include "engine/render/Sprite.h"

namespace engine {

/// The built art of one engine: atlases of sprites by name ("ui/panel"). A build leaves, under one root
/// folder, "atlases.txt" (one atlas name a line) and per scale "<scale>x/<atlas>.atlas.json" beside its
/// pages. Opening reads every sidecar and checks every page is there, so a hole shows at start-up, not
/// on screen. An atlas's sprites are made the first time one of them is asked for; a page's pixels are
/// decoded only when something first draws or reads them, and once a scene has replaced the last one the
/// pages it has not used are released (they decode again when used), as are pages a long scene has not used
/// for a while. So a scene holds the pages it draws, not every page whose pictures it names.
///
/// Sprites of a 2x atlas have 200 pixels per unit, so they take the same canvas and world size as the
/// 1x ones.
class ArtLibrary : public EngineService {
public:
    explicit ArtLibrary(Engine& engine);
    ~ArtLibrary() override;

    /// Reads the atlases under `root` at `scale` (falls back to 1 when the build has no such scale).
    /// Throws IOException naming what is missing, SerializationException for a broken sidecar.
    void Open(const std::string& root, int scale);
    bool IsOpen() const { return !root_.empty(); }
    int Scale() const { return scale_; }
    /// The art scale for a screen of that height: 2 once it is well above the 1920 reference.
    static int ScaleForScreenHeight(int pixels) { return pixels > 2400 ? 2 : 1; }

    bool Has(std::string_view name) const;
    /// The sprite of that name, its atlas loaded on first use; throws KeyNotFoundException naming it.
    Sprite& Get(std::string_view name);
    /// Its sidecar entry (rectangle, pivot and border insets in atlas pixels); throws like Get.
    const AtlasSpriteInfo& Info(std::string_view name) const;
    /// Throws KeyNotFoundException naming every picture of `names` the build has not made.
    void Require(const std::vector<std::string>& names) const;
    /// Every sprite name, sorted.
    std::vector<std::string> Names() const;
    /// Decodes the pages of an atlas now ("ui", "figure/dress"); throws KeyNotFoundException for an
    /// unknown atlas.
    void Load(std::string_view atlas);
    /// Pages got ready for a screen that is gone (see PicturePrefetch): those of them still waiting to be drawn,
    /// and neither drawn nor asked for again, are dropped a few frames from now (so the screen that replaced it
    /// can take what it shows).
    void DropUntaken(std::vector<Ref<Texture>> pages);
    /// Releases every page not used since the current scene became active. Runs by itself a few frames after
    /// a scene has replaced another (so the pages the new scene shows at once stay).
    void ReleaseUnused();
    /// Bytes of decoded page pixels held now.
    size_t ResidentBytes() const;
    /// Pages whose pixels are in memory now.
    int ResidentPages() const;

private:
    struct Atlas {
        std::string name;
        std::string directory;
        AtlasSheet sheet;
        bool loaded = false;
        std::vector<Ref<Texture>> pages;
        std::vector<Ref<Sprite>> sprites;
    };
    struct Entry {
        size_t atlas = 0;
        size_t index = 0;
    };

    const Entry& Find(std::string_view name) const;
    void Load(Atlas& atlas);
    void Decode(Atlas& atlas);
    void AfterSceneActivation();
    void AtEndOfFrame();
    void ReleaseUnusedSince(uint64_t clock);

    static constexpr int64_t kReleaseDelayFrames = 10;
    static constexpr int64_t kUntakenDelayFrames = 30;

public:
    /// Every this many frames, pages not used since the last such pass are released (so after 10 to 20 s at
    /// 60 frames a second).
    static constexpr int64_t kIdleFrames = 600;

private:
    Engine& engine_;
    std::string root_;
    int scale_ = 1;
    std::vector<Atlas> atlases_;
    std::map<std::string, Entry, std::less<>> entries_;
    // The scene seen last, the use clock when it became active and the frame that releases what it left.
    const Scene* scene_ = nullptr;
    uint64_t sceneStart_ = 0;
    int64_t releaseFrame_ = -1;
    uint64_t idleMark_ = 0;
    struct Untaken {
        int64_t frame;
        uint64_t clock;
        std::vector<Ref<Texture>> pages;
    };
    std::deque<Untaken> untaken_;
};

} // namespace engine
