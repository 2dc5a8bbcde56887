#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/render/FontLocation.h"

namespace engine {

class FontAsset;
class FontFace;

/// The faces of one engine: finds installed fonts through fontconfig, opens each face once through FreeType and
/// keeps it (and its glyph atlases) until the library goes.
class FontLibrary : public EngineService {
public:
    /// An installed family and the language it must cover, as fontconfig names them.
    struct FamilyRequest {
        std::string family;
        std::string language;
    };

    FontLibrary();
    explicit FontLibrary(Engine& engine);
    ~FontLibrary() override;

    /// Opens a face of a font file once; later calls give the same face. Throws IOException.
    FontFace& Open(const FontLocation& location);
    FontFace& Open(const std::string& path, int faceIndex = 0) { return Open(FontLocation{path, faceIndex}); }
    /// The asset's file and index when it has them, else its family looked up; throws IOException when neither
    /// gives a face.
    FontFace& Open(const FontAsset& asset);

    /// The installed face of a family (case does not matter) that covers the language when one is given; none
    /// when no installed family has that name.
    std::optional<FontLocation> Find(const std::string& family, const std::string& language = "");
    /// The family the game's text uses for a language code: Noto Sans for en, vi, ru, pt-BR (and anything else),
    /// the Korean and Simplified Chinese faces of Noto Sans CJK for ko and zh.
    static FamilyRequest FamilyForLanguage(std::string_view code);

    /// A face other than `primary` that has the character: the game's Noto faces first, then any installed Noto
    /// face fontconfig knows to cover it; null when none does. The first time `primary` lacks a character the
    /// log gets a warning naming both.
    FontFace* FallbackFor(char32_t character, const FontFace& primary);

    size_t OpenFaceCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
