/*
 * Resolves file locations, font assets and missing characters to open faces. Each route ends in
 * Open for a location, which caches faces by path and index and owns them until the library is
 * destroyed. Find turns a family into such a location and loads fontconfig when first needed.
 * FallbackFor relies on that: its search for the game's own faces goes through Find, which leaves
 * the configuration ready for the wider search over installed fonts. Both hits and misses of that
 * search are remembered.
 */
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/base/Exception.h"
#include "engine/base/Log.h"
#include "engine/render/FontAsset.h"
#include "engine/render/FontFace.h"
#include "engine/render/FontFaceImpl.h"

namespace engine {

namespace {

// The length check must come first, because std::equal reads as many characters from `b` as `a`
// has. The casts matter as well: std::tolower is undefined for negative char values.
bool SameFamily(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// `faces` owns the faces, while `fallbacks` and `gameFaces` merely point into it. Those pointers
// hold because no face is removed before the library goes.
struct FontLibrary::Impl {
    FT_Library freetype = nullptr;
    // Made on the first lookup: loading the configuration and its caches costs far more than opening a face.
    FcConfig* fontconfig = nullptr;
    // The key is the path as written, so two spellings of one file open two faces.
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces;
    // Per primary face and character: the face that stands in (null: none has it).
    std::map<std::pair<const FontFace*, char32_t>, FontFace*> fallbacks;
    std::vector<FontFace*> gameFaces;
    // Set even when no game face is installed, so the lookup runs once.
    bool gameFacesFound = false;

    // FT_Done_FreeType also releases faces still open, so a FontFace destroyed after it would
    // release its face a second time.
    ~Impl() {
        faces.clear(); // the faces go before the FreeType library that made them
        if (freetype) {
            FT_Done_FreeType(freetype);
        }
        if (fontconfig) {
            FcConfigDestroy(fontconfig);
        }
    }
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->freetype) != 0) {
        throw InvalidOperationException("Cannot start FreeType");
    }
}

FontLibrary::FontLibrary(Engine&) : FontLibrary() {}

FontLibrary::~FontLibrary() = default;

size_t FontLibrary::OpenFaceCount() const {
    return impl_->faces.size();
}

FontFace& FontLibrary::Open(const FontLocation& location) {
    auto key = std::make_pair(location.path, location.faceIndex);
    if (auto it = impl_->faces.find(key); it != impl_->faces.end()) {
        return *it->second;
    }
    FT_Face face = nullptr;
    // FreeType maps the file and reads only the tables it needs, so a large collection opens quickly.
    FT_Error error = FT_New_Face(impl_->freetype, location.path.c_str(), location.faceIndex, &face);
    if (error != 0 || !face) {
        // Nothing has been cached at this point, so a later call for the same location tries the
        // file again.
        throw IOException("Cannot open font face " + std::to_string(location.faceIndex) + " of " + location.path +
                          " (FreeType error " + std::to_string(error) + ")");
    }
    if (!face->charmap) {
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    }
    auto impl = std::make_unique<FontFace::Impl>();
    // From here the Impl owns the FreeType face and closes it in its destructor.
    impl->face = face;
    // The constructor is private and the library a friend, which std::make_unique is not; hence
    // the plain new.
    std::unique_ptr<FontFace> made(new FontFace(std::move(impl), location.path, location.faceIndex));
    // Without this link the face's own FallbackFor returns null.
    made->library_ = this;
    // Taken before the pointer moves into the map; the move transfers ownership but leaves the
    // face at the same address.
    FontFace& ref = *made;
    impl_->faces.emplace(std::move(key), std::move(made));
    return ref;
}

FontFace* FontLibrary::FallbackFor(char32_t character, const FontFace& primary) {
    const auto key = std::make_pair(&primary, character);
    // A stored null counts as an answer too, so a character nobody has is neither searched for nor
    // logged again for this primary face.
    if (auto it = impl_->fallbacks.find(key); it != impl_->fallbacks.end()) {
        return it->second;
    }
    if (!impl_->gameFacesFound) {
        impl_->gameFacesFound = true;
        // The order is the priority: a character that both the Chinese and the Korean face have is
        // drawn with the Chinese one. Families that are not installed are left out.
        for (const char* code : {"en", "zh", "ko"}) {
            const FamilyRequest request = FamilyForLanguage(code);
            if (std::optional<FontLocation> location = Find(request.family, request.language)) {
                impl_->gameFaces.push_back(&Open(*location));
            }
        }
    }
    FontFace* found = nullptr;
    for (FontFace* face : impl_->gameFaces) {
        if (face != &primary && face->HasGlyph(character)) {
            found = face;
            break;
        }
    }
    // Null here means that Find could not load the configuration, in which case only the game
    // faces were tried.
    if (!found && impl_->fontconfig) {
        // Any installed Noto face whose character set has it, best match first.
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* chars = FcCharSetCreate();
        FcCharSetAddChar(chars, static_cast<FcChar32>(character));
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
        // The pattern keeps its own reference to the set, so the local one can go.
        FcCharSetDestroy(chars);
        // fontconfig expects both substitutions, the configured rules and then the defaults,
        // before a pattern is sorted or matched.
        FcConfigSubstitute(impl_->fontconfig, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // FcFalse turns trimming off. Trimming drops fonts that add no characters beyond those
        // ranked before them, which could remove a Noto face merely because another family covers
        // the same text.
        FcFontSet* set = FcFontSort(impl_->fontconfig, pattern, FcFalse, nullptr, &result);
        FcPatternDestroy(pattern);
        for (int i = 0; set && i < set->nfont && !found; ++i) {
            FcChar8* family = nullptr;
            FcChar8* file = nullptr;
            FcCharSet* covered = nullptr;
            int index = 0;
            // Searching backwards from position 0 makes rfind a prefix test, so "Noto Serif"
            // passes and "My Noto" does not. Only the first family name listed is tested.
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch ||
                FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
                std::string_view(reinterpret_cast<const char*>(family)).rfind("Noto", 0) != 0) {
                continue;
            }
            // The cheap check against fontconfig's data comes before opening, as each opened face
            // stays in the library. `covered`, `family` and `file` belong to the font set, which
            // must outlive the loop.
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &covered) != FcResultMatch ||
                !FcCharSetHasChar(covered, static_cast<FcChar32>(character))) {
                continue;
            }
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            try {
                FontFace& face = Open(FontLocation{reinterpret_cast<const char*>(file), index});
                // The candidate may be the primary face itself, since Open returns the cached one.
                // The face's own charmap has the last word on whether the character is there.
                if (&face != &primary && face.HasGlyph(character)) {
                    found = &face;
                }
            } catch (const IOException&) {
                // An unreadable file is skipped; the next candidate may do.
            }
        }
        if (set) {
            FcFontSetDestroy(set);
        }
    }
    char code[16];
    // Pads to at least four digits: U+0041, but U+1F600.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    Log::Warning("Font '" + primary.FamilyName() + "' has no glyph for " + code +
                 (found ? "; drawn with '" + found->FamilyName() + "'" : "; no installed Noto face has it"));
    // Stores null as well, which is what limits the warning to once per primary face and
    // character.
    impl_->fallbacks.emplace(key, found);
    return found;
}

// An explicit file is final: if it cannot be opened, the exception passes through and the family
// is not tried.
FontFace& FontLibrary::Open(const FontAsset& asset) {
    if (!asset.Location().path.empty()) {
        return Open(asset.Location());
    }
    if (std::optional<FontLocation> found = Find(asset.Family(), asset.Language())) {
        return Open(*found);
    }
    throw IOException("Font '" + asset.Name() + "': no installed family '" + asset.Family() + "'" +
                      (asset.Language().empty() ? "" : " for language " + asset.Language()));
}

std::optional<FontLocation> FontLibrary::Find(const std::string& family, const std::string& language) {
    if (!impl_->fontconfig) {
        // A failed load leaves the pointer null, so the next call tries again.
        impl_->fontconfig = FcInitLoadConfigAndFonts();
        if (!impl_->fontconfig) {
            return std::nullopt;
        }
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!language.empty()) {
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(language.c_str()));
        FcPatternAddLangSet(pattern, FC_LANG, langs);
        FcLangSetDestroy(langs);
    }
    // Asks for the regular upright face; bold and italic are synthesised from it when glyphs are
    // rasterised.
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(impl_->fontconfig, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(impl_->fontconfig, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        return std::nullopt;
    }
    std::optional<FontLocation> out;
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int index = 0;
    // fontconfig always answers with something; only a face of the asked family counts.
    bool familyMatches = false;
    // A face can list several family names, for instance in different languages, so all are
    // compared. If "Noto Sans" is not installed, fontconfig may offer another sans family; no name
    // matches then and the result is empty.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i) {
        familyMatches = familyMatches || SameFamily(reinterpret_cast<const char*>(matchedFamily), family);
    }
    if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // `file` points into `match`, so the path is copied into the location before the pattern
        // is destroyed. The index stays 0 when the pattern has none.
        out = FontLocation{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return out;
}

// Codes are compared exactly, case included. The result can differ from the code because
// fontconfig has its own language names: "zh" becomes "zh-cn" and "pt-BR" becomes "pt".
FontLibrary::FamilyRequest FontLibrary::FamilyForLanguage(std::string_view code) {
    if (code == "ko") {
        return {"Noto Sans CJK KR", "ko"};
    }
    if (code == "zh") {
        return {"Noto Sans CJK SC", "zh-cn"};
    }
    if (code == "pt-BR") {
        return {"Noto Sans", "pt"};
    }
    // Other codes pass through unchanged: "vi" asks for Noto Sans with language "vi".
    return {"Noto Sans", std::string(code)};
}

} // namespace engine
